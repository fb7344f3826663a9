/*
 * Exercises MainFrame's static lock list: a MainLocker enters itself on construction and leaves on
 * destruction, and the newest entry alone decides which window getLockException returns, null when
 * that locker was given none.
 */
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "mainframe/MainFrame.h"

TEST(MainFrameLock, LockersRegisterForTheirScope) {
    EXPECT_FALSE(MainFrame::isLocked());
    EXPECT_EQ(MainFrame::getLockException(), nullptr);
    // The tests only compare this pointer, so a made-up address will do.
    wxWindow* dialog = reinterpret_cast<wxWindow*>(0x1000);
    {
        MainFrame::MainLocker outer;
        EXPECT_TRUE(MainFrame::isLocked());
        EXPECT_EQ(MainFrame::getLockException(), nullptr);
        {
            MainFrame::MainLocker inner(dialog);
            EXPECT_EQ(MainFrame::getLockException(), dialog);
        }
        // The one before is the newest again.
        EXPECT_TRUE(MainFrame::isLocked());
        EXPECT_EQ(MainFrame::getLockException(), nullptr);
    }
    EXPECT_FALSE(MainFrame::isLocked());
}

TEST(MainFrameLock, RegisteringTwiceAndRemovingOnceLeavesNoEntry) {
    {
        MainFrame::MainLocker locker;
        // The constructor has already entered this locker, so this is the duplicate; the
        // destructor later removes an entry that is gone.
        MainFrame::addLock(&locker);
        MainFrame::removeLock(&locker);
        EXPECT_FALSE(MainFrame::isLocked());
    }
    EXPECT_FALSE(MainFrame::isLocked());
}
