/*
 * Checks who may change the mouse cursor and where the change lands. The tests call the manager's
 * setting operations and then read the window's cursor, the lock and a log of the application-wide
 * calls. A call with an owner takes the lock, and other callers are then ignored until reset or
 * setLock(nullptr) frees it. A null window sends the cursor through the toolkit to the whole
 * application, while a window's own cursor leaves no entry in the log. The manager is one shared
 * instance, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "GlobalEventManager.h"
#include "gui/CursorManager.h"
#include "support/GuiTestUtils.h"

namespace {

// Records the application-wide calls and passes them on to the toolkit.
struct RecordingToolkit : CursorManager::Toolkit {
    explicit RecordingToolkit(std::vector<std::string>& log) : log(log) {}
    void setApplicationCursor(const wxCursor& cursor) override {
        // An invalid cursor is how the application gets its default back, so it is logged under a
        // name of its own.
        log.push_back(cursor.IsOk() ? "app" : "app-default");
        lastApplicationCursor = cursor;
        Toolkit::setApplicationCursor(cursor);
    }
    void beginBusyCursor(const wxCursor* cursor) override {
        log.push_back("busy");
        Toolkit::beginBusyCursor(cursor);
    }
    void endBusyCursor() override {
        log.push_back("end-busy");
        Toolkit::endBusyCursor();
    }
    std::vector<std::string>& log;
    // Static, because the manager owns the toolkit and the tests keep no pointer to it.
    static inline wxCursor lastApplicationCursor;
};

class CursorManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs while the earlier toolkit is still in place, so clearing up old state does not
        // reach this test's log.
        manager->reset();
        manager->setToolkit(std::make_unique<RecordingToolkit>(log));
        log.clear();
        frame = new wxFrame(nullptr, wxID_ANY, "cursors");
        window = new wxPanel(frame);
        frame->Show();
    }
    void TearDown() override {
        manager->reset();
        // The recording toolkit refers to this fixture's log, and the manager lives on after the
        // fixture, so a plain toolkit replaces it first.
        manager->setToolkit(std::make_unique<CursorManager::Toolkit>());
        while (wxIsBusy()) wxEndBusyCursor();
    }
    static const wxCursor& stock(wxStockCursor id) { return CursorManager::stockCursor(id); }

    CursorManager* manager = CursorManager::getInstance();
    std::vector<std::string> log;
    wxFrame* frame = nullptr;
    wxWindow* window = nullptr;
    // Only the addresses serve as owners; the values are never read.
    int ownerA = 0, ownerB = 0;
};

}  // namespace

// A's call takes the lock, so B's call and the one without an owner leave the arrow in place. A
// itself may still change the cursor, and doing so does not give up the lock.
TEST_F(CursorManagerTest, OnlyTheLockOwnerChangesTheCursor) {
    manager->arrow(window, &ownerA);
    ASSERT_TRUE(manager->isLocked());
    manager->hand(window, &ownerB);
    manager->hand(window);
    EXPECT_TRUE(window->GetCursor().IsSameAs(stock(wxCURSOR_ARROW)));
    manager->hand(window, &ownerA);
    EXPECT_TRUE(window->GetCursor().IsSameAs(stock(wxCURSOR_HAND)));
    EXPECT_TRUE(manager->isLocked());
}

TEST_F(CursorManagerTest, WindowCursorWithoutOwnerLeavesTheManagerUnlocked) {
    manager->arrow(window);
    EXPECT_TRUE(window->GetCursor().IsSameAs(stock(wxCURSOR_ARROW)));
    EXPECT_FALSE(manager->isLocked());
    EXPECT_TRUE(log.empty());
}

TEST_F(CursorManagerTest, StockCursorsOfTheSettingOperations) {
    using Op = void (CursorManager::*)(wxWindow*, const void*);
    const std::vector<std::pair<Op, wxStockCursor>> table = {
        {&CursorManager::left, wxCURSOR_POINT_LEFT}, {&CursorManager::right, wxCURSOR_POINT_RIGHT},
        {&CursorManager::leftRight, wxCURSOR_SIZEWE}, {&CursorManager::topDown, wxCURSOR_SIZENS},
        {&CursorManager::hand, wxCURSOR_HAND},        {&CursorManager::text, wxCURSOR_IBEAM},
        {&CursorManager::arrow, wxCURSOR_ARROW},
    };
    // Called through a local: GCC 12 with -fsanitize=undefined miscompiles a
    // member-pointer call on an object reached through `this`.
    CursorManager* const cursors = manager;
    // The owner is null, so no call locks out the next one.
    for (const auto& [op, id] : table) {
        (cursors->*op)(window, nullptr);
        EXPECT_TRUE(window->GetCursor().IsSameAs(stock(id))) << id;
    }
}

TEST_F(CursorManagerTest, ApplicationWideCursorLocksUntilReset) {
    manager->leftRight(nullptr, &ownerA);
    EXPECT_TRUE(manager->isLocked());
    EXPECT_TRUE(RecordingToolkit::lastApplicationCursor.IsSameAs(stock(wxCURSOR_SIZEWE)));
    manager->reset();
    EXPECT_FALSE(manager->isLocked());
    EXPECT_EQ(log, (std::vector<std::string>{"app", "app-default"}));
}

// The second start while busy is not passed on to the toolkit, so a single end is enough. The text
// cursor set before survives, because the busy state never touched the window.
TEST_F(CursorManagerTest, ResetAfterBusyEndsItAndLeavesTheWindowAlone) {
    manager->text(window);
    manager->busy(window, &ownerA);
    EXPECT_TRUE(wxIsBusy());
    EXPECT_TRUE(manager->isLocked());
    manager->hand(window, &ownerB);  // ignored while A holds the lock
    manager->busy(window, &ownerA);  // a second start while busy
    manager->reset();
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(manager->isLocked());
    EXPECT_TRUE(window->GetCursor().IsSameAs(stock(wxCURSOR_IBEAM)));
    EXPECT_EQ(log, (std::vector<std::string>{"busy", "end-busy"}));
}

TEST_F(CursorManagerTest, BusyWithoutOwnerDoesNotLock) {
    manager->busy(window, nullptr);
    EXPECT_TRUE(wxIsBusy());
    EXPECT_FALSE(manager->isLocked());
    manager->reset();
    EXPECT_FALSE(wxIsBusy());
}

// The manager must notice that the window is gone. Reset then has no window to restore and sets
// the application's default instead.
TEST_F(CursorManagerTest, ResetOfADestroyedWindowsCursorGoesApplicationWide) {
    auto* doomed = new wxPanel(frame);
    manager->hand(doomed, &ownerA);
    delete doomed;
    manager->reset();
    EXPECT_FALSE(manager->isLocked());
    EXPECT_EQ(log, (std::vector<std::string>{"app-default"}));
}

TEST_F(CursorManagerTest, ResetRestoresTheDefaultOnTheLastWindow) {
    manager->hand(window, &ownerA);
    manager->reset();
    // The window is left with no cursor of its own, which reads back as an invalid one.
    EXPECT_FALSE(window->GetCursor().IsOk());
    EXPECT_TRUE(log.empty());
}

// An application-wide cursor would cover the window's, so it is taken back first: "app" from the
// first call, "app-default" from the second.
TEST_F(CursorManagerTest, WindowCursorClearsAnApplicationWideOne) {
    manager->hand(nullptr);  // application-wide, no lock
    manager->text(window);
    EXPECT_EQ(log, (std::vector<std::string>{"app", "app-default"}));
    EXPECT_TRUE(window->GetCursor().IsSameAs(stock(wxCURSOR_IBEAM)));
}

// Locks without setting a cursor: A is refused while B holds the lock, and a null owner frees it.
TEST_F(CursorManagerTest, SetLockTakesAndReleasesTheLockOnly) {
    manager->setLock(&ownerB);
    EXPECT_TRUE(manager->isLocked());
    manager->hand(window, &ownerA);
    EXPECT_FALSE(window->GetCursor().IsOk());
    manager->setLock(nullptr);
    EXPECT_FALSE(manager->isLocked());
    EXPECT_TRUE(log.empty());
}

// handleEvent returns true when the event may go on and false when it was consumed.
TEST_F(CursorManagerTest, SetCursorEventsAreConsumedOnlyWhileLocked) {
    wxSetCursorEvent event(5, 5);
    event.SetEventObject(window);
    EXPECT_TRUE(GlobalEventManager::handleEvent(event));

    manager->leftRight(nullptr, &ownerA);
    EXPECT_FALSE(GlobalEventManager::handleEvent(event));
    // The application-wide cursor shows through: the event carries none.
    EXPECT_FALSE(event.HasCursor());

    // A locked window cursor is kept as the pointer moves on.
    manager->hand(window, &ownerA);
    wxSetCursorEvent elsewhere(1, 1);
    elsewhere.SetEventObject(frame);
    // The event comes from the frame, not from the window the hand was set on, yet it is answered
    // with the hand.
    EXPECT_FALSE(GlobalEventManager::handleEvent(elsewhere));
    EXPECT_TRUE(elsewhere.GetCursor().IsSameAs(stock(wxCURSOR_HAND)));

    manager->reset();
    wxSetCursorEvent after(1, 1);
    EXPECT_TRUE(GlobalEventManager::handleEvent(after));
    EXPECT_FALSE(after.HasCursor());
}
