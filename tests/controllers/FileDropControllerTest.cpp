/*
 * Drops two paths on the panel of a ViewTestFrame and checks that the frame receives them in a
 * single open call.
 */
#include <gtest/gtest.h>

#include "controllers/FileDropPanelMainFrameController.h"
#include "gui/FileDropPanel.h"
#include "support/GuiProjectFixture.h"
#include "support/ViewTestFrame.h"

using FileDropController = vntest::GuiProjectFixture;

TEST_F(FileDropController, DroppedFilesReachTheOpenRoutineInOneList) {
    vntest::UiTextsAndPrefs texts;
    auto* frame = new vntest::ViewTestFrame();
    wxArrayString dropped;
    dropped.Add("/home/user/one.txt");
    dropped.Add("/home/user/two.txt");
    frame->fileDropPanel->OnDropFiles(10, 10, dropped);
    ASSERT_EQ(frame->openedPaths.size(), 1u);
    EXPECT_EQ(frame->openedPaths[0], dropped);
    // The panel's list is empty after delivery. If it kept the paths, the bare announcement below
    // would open both files again.
    EXPECT_TRUE(frame->fileDropPanel->getFileNames().IsEmpty());

    // An announcement with an empty list opens nothing.
    frame->fileDropPanel->notifyFileDropPanelAction(FileDropPanelAction::FILES_DROPPED);
    EXPECT_EQ(frame->openedPaths.size(), 1u);
    frame->Destroy();
    vntest::pumpEvents(10);
}
