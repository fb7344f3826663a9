#include <gtest/gtest.h>

#include "utils/Resources.h"

TEST(Resources, EmbeddedFilesAreReachableByPath) {
    EXPECT_FALSE(vn::resources::get("README.txt").empty());
    EXPECT_TRUE(vn::resources::get("no/such/file").empty());
}
