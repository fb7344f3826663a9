/*
 * Exercises how events are handed to registered catchers, above all when the list of catchers
 * changes while an event is under way. Each catcher appends its letter to a shared log, so one
 * string shows who was asked and in which order. An optional action lets a catcher register,
 * remove or destroy others, or start a second dispatch, in the middle of its own turn. The
 * registry is shared by the whole process, so the tests use fresh event types and compare sizes
 * with a starting value.
 */
#include <gtest/gtest.h>
#include <wx/event.h>

#include <functional>
#include <memory>
#include <string>

#include "GlobalEventManager.h"

namespace {

// A catcher that records its name in a shared log and runs an optional action
// before answering.
struct Recorder : GlobalEventCatcher {
    Recorder(std::string name, std::string& log, bool result = true)
        : name(std::move(name)), log(log), result(result) {}
    bool handleEvent(wxEvent&) override {
        log += name;
        // Runs after the name is logged and before the answer is given, so a change to the list
        // takes effect while the dispatch is still waiting for this catcher.
        if (action) action();
        return result;
    }
    std::string name;
    // A reference, so all recorders of a test write into one string. That string must outlive
    // them; the fixture's member does.
    std::string& log;
    bool result;
    std::function<void()> action;
};

class GlobalEventManagerTest : public ::testing::Test {
protected:
    // A fresh event type per test keeps the tests apart.
    int type = wxNewEventType();
    std::string log;
    bool dispatch() {
        wxCommandEvent event(type);
        return GlobalEventManager::handleEvent(event);
    }
};

}  // namespace

TEST_F(GlobalEventManagerTest, NoCatcherLetsTheEventPass) {
    EXPECT_TRUE(dispatch());
    Recorder a("A", log);
    GlobalEventManager::registerCatcher(&a, type, false);
    GlobalEventManager::deregisterCatcher(&a, type);
    EXPECT_TRUE(dispatch());  // an emptied list
    EXPECT_EQ(log, "");
}

TEST_F(GlobalEventManagerTest, AskedInOrderUntilOneConsumes) {
    // B answers false, which consumes the event, so C is not reached.
    Recorder a("A", log), b("B", log, false), c("C", log);
    for (auto* r : {&a, &b, &c}) GlobalEventManager::registerCatcher(r, type, false);
    EXPECT_FALSE(dispatch());
    EXPECT_EQ(log, "AB");

    b.result = true;
    log.clear();
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(log, "ABC");
}

TEST_F(GlobalEventManagerTest, CatcherPutFirstDuringDispatchIsAskedOnceAndNoOneTwice) {
    Recorder a("A", log), b("B", log), c("C", log), d("D", log);
    for (auto* r : {&a, &b, &c}) GlobalEventManager::registerCatcher(r, type, false);
    // The list becomes D, A, B, C during A's turn. D still gets its turn, next after A, and A is
    // not asked again although it has moved back one place.
    a.action = [&] { GlobalEventManager::registerCatcher(&d, type, true); };
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(log, "ADBC");
}

TEST_F(GlobalEventManagerTest, CatcherAppendedDuringDispatchIsReached) {
    Recorder a("A", log), b("B", log), e("E", log);
    GlobalEventManager::registerCatcher(&a, type, false);
    GlobalEventManager::registerCatcher(&b, type, false);
    // The end of the list must not be fixed when the dispatch starts, or E would be missed.
    a.action = [&] { GlobalEventManager::registerCatcher(&e, type, false); };
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(log, "ABE");
}

TEST_F(GlobalEventManagerTest, DeregisteringDuringDispatchAsksEveryOtherCatcherOnce) {
    Recorder a("A", log), b("B", log), c("C", log);
    for (auto* r : {&a, &b, &c}) GlobalEventManager::registerCatcher(r, type, false);

    // Once A is gone, B stands in the first place. Simply stepping on to the second place would
    // skip B and log "AC".
    a.action = [&] { GlobalEventManager::deregisterCatcher(&a); };
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(log, "ABC");

    // B removes C, which is then not asked.
    log.clear();
    // A is no longer registered, so this dispatch starts with B.
    b.action = [&] { GlobalEventManager::deregisterCatcher(&c, type); };
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(log, "B");
}

TEST_F(GlobalEventManagerTest, NestedDispatchDoesNotHideARemovalFromTheOuterOne) {
    // A removes itself and then causes a dispatch of another event; B, which
    // moved into A's place, must still see the outer event.
    const int other = wxNewEventType();
    Recorder a("A", log), b("B", log), c("C", log), x("x", log);
    for (auto* r : {&a, &b, &c}) GlobalEventManager::registerCatcher(r, type, false);
    GlobalEventManager::registerCatcher(&x, other, false);
    // The nested dispatch runs between the removal and the outer loop's next step. If the outer
    // loop lost track of the removal, it would go on to C and log "AxC".
    a.action = [&] {
        GlobalEventManager::deregisterCatcher(&a);
        wxCommandEvent nested(other);
        GlobalEventManager::handleEvent(nested);
    };
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(log, "AxBC");
}

TEST_F(GlobalEventManagerTest, RegistrationIsUniquePerTypeAndKeepsItsPlace) {
    Recorder a("A", log), b("B", log);
    // Taken as a baseline because the registry may already hold catchers from elsewhere in the
    // process.
    const int before = GlobalEventManager::size();
    GlobalEventManager::registerCatcher(&a, type, false);
    GlobalEventManager::registerCatcher(&b, type, false);
    GlobalEventManager::registerCatcher(&b, type, true);  // already there: stays second
    GlobalEventManager::registerCatcher(&a, type, false);
    EXPECT_EQ(GlobalEventManager::size(), before + 2);
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(log, "AB");

    GlobalEventManager::deregisterCatcher(&b, type);
    GlobalEventManager::deregisterCatcher(&b, type);  // absent: nothing happens
    EXPECT_EQ(GlobalEventManager::size(), before + 1);
}

TEST_F(GlobalEventManagerTest, DestroyedCatcherIsGoneFromEveryType) {
    const int other = wxNewEventType();
    const int before = GlobalEventManager::size();
    Recorder a("A", log);
    {
        Recorder doomed("D", log);
        GlobalEventManager::registerCatcher(&doomed, type, false);
        GlobalEventManager::registerCatcher(&doomed, other, true);
        GlobalEventManager::registerCatcher(&a, type, false);
        // The size counts registrations, not catchers: one recorder under two types plus another
        // under one type makes three.
        EXPECT_EQ(GlobalEventManager::size(), before + 3);
    }
    EXPECT_EQ(GlobalEventManager::size(), before + 1);
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(log, "A");
    // Sent by hand because dispatch() covers only the fixture's own type. A stale entry for the
    // destroyed recorder would be called here.
    wxCommandEvent event(other);
    EXPECT_TRUE(GlobalEventManager::handleEvent(event));
}

TEST_F(GlobalEventManagerTest, CatcherDestroyingAnotherDuringDispatch) {
    Recorder a("A", log);
    // Held by pointer so that A's action can destroy it in mid-dispatch, just before its turn
    // would come.
    auto b = std::make_unique<Recorder>("B", log);
    Recorder c("C", log);
    GlobalEventManager::registerCatcher(&a, type, false);
    GlobalEventManager::registerCatcher(b.get(), type, false);
    GlobalEventManager::registerCatcher(&c, type, false);
    a.action = [&] { b.reset(); };
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(log, "AC");
}
