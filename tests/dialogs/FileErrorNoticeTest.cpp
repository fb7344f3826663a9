// The importer's file errors shown as a notification dialog.
#include <gtest/gtest.h>

#include "commands/CommandRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "dialogs/FileErrorNotice.h"
#include "import/TextImporter.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

// The dialog opens inside import, so its answer is queued beforehand.
TEST(FileErrorNotice, NamesTheFileInADialog) {
    vntest::UiTextsAndPrefs texts;
    vntest::TempDir dir;
    // The content lacks the RTF header that the extension promises, which makes the import fail.
    vntest::writeFileBytes(dir.file("broken.rtf"), "no rtf");
    const auto project = ProjectRegistry::create();
    FileErrorNotice::install();
    vntest::ModalAnswers::push(5100);
    TextImporter importer(project, nullptr);
    EXPECT_FALSE(importer.import(dir.file("broken.rtf")));
    // The cleanup stands before the checks, because a failing ASSERT_EQ leaves the test at once
    // and would skip it.
    FileErrorNotice::uninstall();
    CommandRegistry::removeCommandStack(project);
    ProjectRegistry::clearRegistries(project);
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_EQ(vntest::ModalAnswers::shownTitles().front(),
              "The file 'broken.rtf' is either corrupted or does not match the supported format");
}
