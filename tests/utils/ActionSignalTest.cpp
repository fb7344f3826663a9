/*
 * Drives the typed action holders through their connect, notify and disconnect methods, mostly on
 * an editor holder and at the end on several others. Listeners derive from ActionListener and note
 * each call in a log or a counter, so a test can compare which slots ran, in what order, and what
 * the notification returned. Lifetime is tested too: listeners and holders are destroyed in either
 * order, once in the middle of a delivery. A log is declared before the recorders that write to
 * it, because they hold only a pointer to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "utils/signals/ActionObserveables.h"

namespace {

// An announcing class as the widgets are: it derives from its holder.
class FakeEditor : public EditorActionObserveable {
public:
    // A member that only FakeEditor has, so that reading it through the sender shows the downcast
    // reached the whole object.
    int id = 7;
};

// A listener that records every call and answers from a script.
class Recorder : public ActionListener {
public:
    // The log must outlive the recorder. The default answer lets the slots behind this one run, so
    // only tests about breaking need to pass another.
    explicit Recorder(std::vector<std::string>* log, std::string name, SlotResult answer = NEXT_SLOT)
        : log(log), name(std::move(name)), answer(answer) {}

    SlotResult onAction(EditorActionSlotData) {
        log->push_back(name);
        return answer;
    }
    // A second slot of the same signature. Its suffix in the log tells it apart from onAction on
    // the same listener, and it passes on whatever the scripted answer is.
    SlotResult onOther(EditorActionSlotData) {
        log->push_back(name + ":other");
        return NEXT_SLOT;
    }

    // Not owned. Several recorders share one log, which is what makes the order across listeners
    // visible.
    std::vector<std::string>* log;
    std::string name;
    SlotResult answer;
};

}  // namespace

// Nobody answers here, so the notifier gets the same result as when every slot has passed the
// action on.
TEST(ActionSignal, WithoutSlotsTheResultIsNextSlot) {
    FakeEditor editor;
    EXPECT_EQ(editor.notifyEditorAction(EditorAction::ACTIVE), NEXT_SLOT);
    VnButtonActionObserveable button;
    EXPECT_EQ(button.notifyVnButtonAction(VnButtonAction::PRESSED), NEXT_SLOT);
}

TEST(ActionSignal, SlotsRunInConnectionOrderUntilOneBreaks) {
    // The i-th answer belongs to the i-th listener connected; called holds the names expected in
    // the log, in order.
    struct Case {
        std::vector<SlotResult> answers;
        std::vector<std::string> called;
        SlotResult result;
    };
    // In the first row a passes on, b breaks and c is not reached, so the log is a, b. In the
    // third row the first slot already ends the delivery.
    const std::vector<Case> cases = {
        {{NEXT_SLOT, BREAK_HANDLING, NEXT_SLOT}, {"a", "b"}, BREAK_HANDLING},
        {{NEXT_SLOT, NEXT_SLOT, NEXT_SLOT}, {"a", "b", "c"}, NEXT_SLOT},
        {{BREAK_HANDLING, NEXT_SLOT}, {"a"}, BREAK_HANDLING},
        // A value outside the enumeration passes on like NEXT_SLOT.
        {{static_cast<SlotResult>(5), NEXT_SLOT}, {"a", "b"}, NEXT_SLOT},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        FakeEditor editor;
        // The signal is given the address of each listener, so the recorders are held by pointer:
        // growing the vector moves the pointers, not the recorders.
        std::vector<std::unique_ptr<Recorder>> listeners;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            // The name comes from the index: 0 gives "a", 1 gives "b", matching the names in the
            // table.
            listeners.push_back(std::make_unique<Recorder>(&log, std::string(1, char('a' + i)), c.answers[i]));
            editor.connectEditorAction(EditorAction::SELECTIONS_CREATED, &Recorder::onAction, listeners.back().get());
        }
        EXPECT_EQ(editor.notifyEditorAction(EditorAction::SELECTIONS_CREATED), c.result);
        EXPECT_EQ(log, c.called);
    }
}

// Connections are not merged: two equal ones are two slots, and each gets its own call.
TEST(ActionSignal, SameMemberConnectedTwiceRunsTwice) {
    std::vector<std::string> log;
    FakeEditor editor;
    Recorder r(&log, "r");
    editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &r);
    editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &r);
    editor.notifyEditorAction(EditorAction::ACTIVE);
    EXPECT_EQ(log, (std::vector<std::string>{"r", "r"}));
}

TEST(ActionSignal, ActionsAreIndependentAndValuesArePositions) {
    std::vector<std::string> log;
    FakeEditor editor;
    Recorder r7(&log, "7"), r9(&log, "9");
    editor.connectEditorAction(EditorAction::TIMESTAMP_CLICKED, &Recorder::onAction, &r7);
    editor.connectEditorAction(EditorAction::ALL_MEMOS_SHOWN, &Recorder::onAction, &r9);

    // Connecting by name and notifying by number pins the enumeration: ALL_MEMOS_SHOWN must be 9
    // and TIMESTAMP_CLICKED 7. An enumerator inserted before them would make this test fail.
    editor.notifyEditorAction(static_cast<EditorAction>(9));
    EXPECT_EQ(log, (std::vector<std::string>{"9"}));
    editor.notifyEditorAction(static_cast<EditorAction>(7));
    EXPECT_EQ(log, (std::vector<std::string>{"9", "7"}));
    // No slot is connected to ACTIVE, so the log stays at two entries.
    editor.notifyEditorAction(EditorAction::ACTIVE);
    EXPECT_EQ(log.size(), 2u);
}

TEST(ActionSignal, SlotDataCarriesTheSender) {
    struct Listener : ActionListener {
        SlotResult onActive(EditorActionSlotData data) {
            // The cast gives null if the sender is no FakeEditor, so the comparison with the
            // editor's address below checks type and identity at once.
            seen = dynamic_cast<FakeEditor*>(data.sender);
            return NEXT_SLOT;
        }
        FakeEditor* seen = nullptr;
    } listener;
    FakeEditor editor;
    editor.connectEditorAction(EditorAction::ACTIVE, &Listener::onActive, &listener);
    editor.notifyEditorAction(EditorAction::ACTIVE);
    // Must stop the test on failure, because the next line dereferences the pointer.
    ASSERT_EQ(listener.seen, &editor);
    EXPECT_EQ(listener.seen->id, 7);
}

TEST(ActionSignal, SlotMayNotifyActionsOfItsOwnHolder) {
    // Slots run without the signal's lock: nested notifications of another
    // action and of the same action must not block.
    struct Listener : ActionListener {
        SlotResult onSelectionsCreated(EditorActionSlotData data) {
            calls.push_back("created");
            static_cast<FakeEditor*>(data.sender)->notifyEditorAction(EditorAction::ACTIVE);
            return NEXT_SLOT;
        }
        SlotResult onActive(EditorActionSlotData data) {
            calls.push_back("active");
            // Notifies its own action again until the third call: depth becomes 1 and 2, which
            // recurse, then 3, which does not. Together with the first entry from
            // onSelectionsCreated this gives one "created" and three "active".
            if (++depth < 3) static_cast<FakeEditor*>(data.sender)->notifyEditorAction(EditorAction::ACTIVE);
            return NEXT_SLOT;
        }
        // Each call adds one more slot to the signal being delivered. If the added slots joined
        // the running delivery, each would add another and the notification would never return.
        SlotResult onLate(EditorActionSlotData) {
            editor->connectEditorAction(EditorAction::FOCUS_SET, &Listener::onLate, this);
            return NEXT_SLOT;
        }
        std::vector<std::string> calls;
        int depth = 0;
        FakeEditor* editor = nullptr;
    } listener;
    FakeEditor editor;
    // Has to be set before FOCUS_SET is notified, since onLate connects through this pointer and
    // not through the sender.
    listener.editor = &editor;
    editor.connectEditorAction(EditorAction::SELECTIONS_CREATED, &Listener::onSelectionsCreated, &listener);
    editor.connectEditorAction(EditorAction::ACTIVE, &Listener::onActive, &listener);
    editor.connectEditorAction(EditorAction::FOCUS_SET, &Listener::onLate, &listener);

    EXPECT_EQ(editor.notifyEditorAction(EditorAction::SELECTIONS_CREATED), NEXT_SLOT);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"created", "active", "active", "active"}));
    // Connecting from inside a slot to the signal being delivered works too.
    EXPECT_EQ(editor.notifyEditorAction(EditorAction::FOCUS_SET), NEXT_SLOT);
}

TEST(ActionSignal, DestroyedListenerIsNeverCalled) {
    std::vector<std::string> log;
    FakeEditor editor;
    Recorder stays(&log, "stays");
    {
        Recorder gone(&log, "gone");
        // The listener that goes away is connected first and to two actions, so its end must clear
        // both signals and still leave the slot behind it in place.
        editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &gone);
        editor.connectEditorAction(EditorAction::FOCUS_SET, &Recorder::onOther, &gone);
        editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &stays);
    }
    editor.notifyEditorAction(EditorAction::ACTIVE);
    editor.notifyEditorAction(EditorAction::FOCUS_SET);
    EXPECT_EQ(log, (std::vector<std::string>{"stays"}));
}

TEST(ActionSignal, ListenerDeletedByAnEarlierSlotIsSkipped) {
    std::vector<std::string> log;
    FakeEditor editor;
    auto victim = std::make_unique<Recorder>(&log, "victim");
    struct Killer : ActionListener {
        SlotResult onActive(EditorActionSlotData) {
            // Resets the test's own unique_ptr through its address, so the victim is deleted once
            // and the owner is left empty.
            target->reset();
            return NEXT_SLOT;
        }
        std::unique_ptr<Recorder>* target = nullptr;
    } killer;
    killer.target = &victim;
    // The killer must be connected before the victim: the victim then dies after the delivery has
    // begun but before its turn. The empty log shows that its slot was passed over.
    editor.connectEditorAction(EditorAction::ACTIVE, &Killer::onActive, &killer);
    editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, victim.get());
    EXPECT_EQ(editor.notifyEditorAction(EditorAction::ACTIVE), NEXT_SLOT);
    EXPECT_TRUE(log.empty());
}

TEST(ActionSignal, HolderDestroyedBeforeItsListeners) {
    std::vector<std::string> log;
    Recorder r(&log, "r");
    {
        FakeEditor editor;
        editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &r);
    }
    // The listener outlives the holder; ending its connections later is harmless.
    r.disconnectActionSlots();
    // There is no value to compare; getting here without a crash is the check.
    SUCCEED();
}

TEST(ActionSignal, DisconnectByMemberAndListener) {
    std::vector<std::string> log;
    FakeEditor editor;
    Recorder a(&log, "a"), b(&log, "b");
    editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &a);
    editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &a);
    editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onOther, &a);
    editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &b);
    // One call removes both connections of this member on a. The other member of a and the same
    // member on b stay, so member and listener must both match.
    editor.disconnectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &a);
    editor.notifyEditorAction(EditorAction::ACTIVE);
    EXPECT_EQ(log, (std::vector<std::string>{"a:other", "b"}));
}

TEST(ActionSignal, RestartStartsAgainAtTheFirstSlotAndIsBounded) {
    struct Listener : ActionListener {
        SlotResult first(EditorActionSlotData) {
            ++firstCalls;
            return NEXT_SLOT;
        }
        SlotResult restartOnce(EditorActionSlotData) {
            // The counter is compared before it is raised: the first call sees 0 and restarts, the
            // second sees 1 and passes on.
            return restarts++ < 1 ? RESTART_HANDLING : NEXT_SLOT;
        }
        SlotResult alwaysRestart(EditorActionSlotData) { return RESTART_HANDLING; }
        int firstCalls = 0, restarts = 0;
    } l;
    FakeEditor editor;
    editor.connectEditorAction(EditorAction::ACTIVE, &Listener::first, &l);
    editor.connectEditorAction(EditorAction::ACTIVE, &Listener::restartOnce, &l);
    EXPECT_EQ(editor.notifyEditorAction(EditorAction::ACTIVE), NEXT_SLOT);
    // One call in the pass that was restarted and one in the pass that ran to the end.
    EXPECT_EQ(l.firstCalls, 2);

    // The same listener serves the second half, so its count has to start again from zero.
    l.firstCalls = 0;
    editor.connectEditorAction(EditorAction::FOCUS_SET, &Listener::first, &l);
    editor.connectEditorAction(EditorAction::FOCUS_SET, &Listener::alwaysRestart, &l);
    EXPECT_EQ(editor.notifyEditorAction(EditorAction::FOCUS_SET), BREAK_HANDLING);
    // The first pass plus MAX_RESTARTS repeated ones. When the limit is used up the notification
    // ends with BREAK_HANDLING, although no slot returned that.
    EXPECT_EQ(l.firstCalls, vn::signals::MAX_RESTARTS + 1);
}

TEST(ActionSignal, ExceptionFromASlotReachesTheNotifier) {
    std::vector<std::string> log;
    struct Thrower : ActionListener {
        SlotResult onActive(EditorActionSlotData) { throw std::runtime_error("slot failed"); }
    } thrower;
    FakeEditor editor;
    Recorder later(&log, "later");
    editor.connectEditorAction(EditorAction::ACTIVE, &Thrower::onActive, &thrower);
    editor.connectEditorAction(EditorAction::ACTIVE, &Recorder::onAction, &later);
    // The exception also ends the delivery: the slot connected after the thrower is not called, so
    // the log stays empty.
    EXPECT_THROW(editor.notifyEditorAction(EditorAction::ACTIVE), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST(ActionSignal, UnknownActionValues) {
    std::vector<std::string> log;
    FakeEditor editor;
    Recorder r(&log, "r");
    // Notifying with a value outside the enumeration behaves like an action without slots, for 10
    // as for -1. Connecting to such a value throws instead, so a listener cannot be attached where
    // it would never be called.
    EXPECT_EQ(editor.notifyEditorAction(static_cast<EditorAction>(10)), NEXT_SLOT);
    EXPECT_EQ(editor.notifyEditorAction(static_cast<EditorAction>(-1)), NEXT_SLOT);
    EXPECT_THROW(editor.connectEditorAction(static_cast<EditorAction>(10), &Recorder::onAction, &r),
                 std::out_of_range);
}

TEST(ActionSignal, InheritedSlotsAndLastValueOfEachHolder) {
    // A slot declared in a base class of the listener.
    struct Base : ActionListener {
        SlotResult onScrolled(ScrollPanelWindowActionSlotData) {
            ++calls;
            return BREAK_HANDLING;
        }
        int calls = 0;
    };
    struct Derived : Base {};
    Derived d;
    ScrollPanelWindowActionObserveable panel;
    // Naming the slot through Derived still gives a pointer to a member of Base, so connecting
    // must accept a listener whose class only inherits the slot.
    panel.connectScrollPanelWindowAction(ScrollPanelWindowAction::SCROLLED, &Derived::onScrolled, &d);
    EXPECT_EQ(panel.notifyScrollPanelWindowAction(ScrollPanelWindowAction::SCROLLED), BREAK_HANDLING);
    EXPECT_EQ(d.calls, 1);

    // Every slot here breaks, so BREAK_HANDLING from a notification proves that the slot ran;
    // without one the result would be NEXT_SLOT.
    struct Any : ActionListener {
        SlotResult canvas(VnCanvasActionSlotData) { return BREAK_HANDLING; }
        SlotResult search(SearchActionSlotData) { return BREAK_HANDLING; }
        SlotResult mainFrame(MainFrameActionSlotData) { return BREAK_HANDLING; }
    } any;
    VnCanvasActionObserveable canvas;
    canvas.connectVnCanvasAction(VnCanvasAction::PAINTED_LEFT, &Any::canvas, &any);
    // Connected by name and notified by number, as for the two holders below: the result holds
    // only if PAINTED_LEFT has the value 7.
    EXPECT_EQ(canvas.notifyVnCanvasAction(static_cast<VnCanvasAction>(7)), BREAK_HANDLING);
    SearchActionObserveable search;
    search.connectSearchAction(SearchAction::DEACTIVATE, &Any::search, &any);
    EXPECT_EQ(search.notifySearchAction(static_cast<SearchAction>(7)), BREAK_HANDLING);
    MainFrameActionObserveable frame;
    frame.connectMainFrameAction(MainFrameAction::PPI_CHANGED, &Any::mainFrame, &any);
    EXPECT_EQ(frame.notifyMainFrameAction(static_cast<MainFrameAction>(3)), BREAK_HANDLING);
}
