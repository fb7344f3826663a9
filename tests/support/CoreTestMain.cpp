// Entry of the test programs that run without a display.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "TestUtils.h"

int main(int argc, char** argv) {
    vntest::setUpProcessLocale();
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;  // the base library only: strings, files, date and time
    if (!wx.IsOk()) return 2;
    vntest::LaunchedUrls::install();
    return RUN_ALL_TESTS();
}
