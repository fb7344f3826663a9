/*
 * Exercises a label row inside a real frame: its sizes, colours, repainting, click reports and
 * drag state. A test subclass supplies the name and count and tallies the calls made into it, so a
 * test can tell a kept result from a fresh one. The fixture puts one label under a panel that
 * records the integer of its button events; tests call the label directly or feed it mouse events.
 * Paints and click reports arrive later, so those tests pump the event loop before checking. The
 * drag clipboard is static state shared between tests, so teardown resets it.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

#include "Fonts.h"
#include "gui/DragClipboard.h"
#include "gui/EntityLabel.h"
#include "support/PointerLock.h"
#include "support/GuiTestUtils.h"

namespace {

// A row kind for the tests: its name, count and drag behaviour are set here.
class TestLabel : public EntityLabel {
public:
    TestLabel(wxWindow* parent, const wxString& name, int maxLines = 1, int style = 0)
        : EntityLabel(parent, wxID_ANY, maxLines, wxDefaultPosition, wxDefaultSize, style), name(name) {
        // The panels hand their labels a measuring context; here each has its own.
        activateSilentDC();
    }
    wxString getName() override { return name; }
    DragObjectType getType() override { return DRAG_CODE; }
    // Copies the count set by the test into the base's itemCount, so a changed count shows only
    // after the base asks for an update.
    void updateItemCount() override {
        ++countUpdates;
        itemCount = count;
    }
    wxString createCountLabel() override { return emptyCount ? wxString() : EntityLabel::createCountLabel(); }
    // Registers the label in the shared clipboard as well as switching its look; the drag test at
    // the end relies on both.
    void onDragBegin(wxMouseEvent&) override {
        DragClipboard::setDragObject(this);
        setDragMode(true);
    }
    void onDragEnd() override { ++dragEnds; }
    // Tallies measuring passes only, so that drawing passes do not disturb the numbers the caching
    // test compares.
    wxSize renderLabels(wxDC* dc, bool measureOnly, const wxSize& size) override {
        if (measureOnly) ++measures;
        return EntityLabel::renderLabels(dc, measureOnly, size);
    }
    void draw() override {
        ++paints;
        EntityLabel::draw();
    }
    wxString name;
    int count = 0;
    int countUpdates = 0;
    int paints = 0;
    int dragEnds = 0;
    int measures = 0;
    bool emptyCount = false;
};

// Handles the event synchronously, without the system queue: the label's handlers have run when
// this returns. The button state is set by hand because a constructed mouse event starts with no
// button down.
void send(wxWindow* w, wxEventType type, wxPoint at, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(event);
}

struct LabelTest : ::testing::Test {
    // Presses held by other tests would reach these windows as real motions.
    vntest::PointerLock lock;
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "labels", wxPoint(80, 80), wxSize(400, 300));
        parent = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
        parent->SetBackgroundColour(wxColour(71, 71, 71));
        // Keeps arrival order, so tests can check both which codes came and in what sequence.
        parent->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { received.push_back(e.GetInt()); });
        label = new TestLabel(parent, "Family");
        // The height of 44 is the row height that the centring and minimum height checks calculate
        // with.
        label->SetSize(0, 0, 300, 44);
        label->setBackgroundSelectedClr(wxColour(247, 107, 50));
        label->setBackgroundDisabledClr(wxColour(204, 213, 224));
        label->setLabelTextClr(wxColour(179, 178, 178));
        label->setLabelTextSelectedClr(*wxWHITE);
        label->setLabelTextDisabledClr(wxColour(120, 120, 120));
        frame->Show();
        vntest::pumpEvents(50);
    }
    void TearDown() override {
        // Ends a drag that a failed assertion may have left running, then drops whatever object is
        // still registered, so the next test starts without either.
        ExtendedMouseEvents::cancelDrag();
        DragClipboard::forget(DragClipboard::getDragObject());
    }
    wxDC* dc() { return label->getSilentDc(); }

    wxFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    TestLabel* label = nullptr;
    std::vector<int> received;
};

}  // namespace

// The count column is at least as wide as "000": 7 takes the reserve, 12345 takes its own wider
// extent, and an empty text takes no room at all, not even the reserve.
TEST_F(LabelTest, CountKeepsItsReserveWidth) {
    label->setStyle(EntityLabel::SHOW_COUNT);
    ASSERT_NE(dc(), nullptr);
    dc()->SetFont(label->determineCountFont());
    const int reserve = dc()->GetTextExtent("000").x;
    label->setCurItemCount(7);
    EXPECT_EQ(label->renderCount(dc(), true, label->GetSize()).x, reserve);
    label->setCurItemCount(12345);
    // Selects the font again so that the expected extent does not depend on what renderCount left
    // in the context.
    dc()->SetFont(label->determineCountFont());
    EXPECT_EQ(label->renderCount(dc(), true, label->GetSize()).x, dc()->GetTextExtent("12345").x);
    label->emptyCount = true;
    EXPECT_EQ(label->renderCount(dc(), true, label->GetSize()), wxSize(0, 0));
}

TEST_F(LabelTest, NameIsCentredInTheRow) {
    dc()->SetFont(label->determineNameFont());
    const int h = dc()->GetTextExtent("Family").y;
    // Integer division can lose a pixel: a text 17 high gives y = 13 and a measured height of 17 +
    // 26 = 43, while the best height below is still 44.
    const int y = (44 - h) / 2;
    const wxSize measured = label->renderName(dc(), true, 1000);
    EXPECT_EQ(measured.y, h + 2 * y);
    EXPECT_EQ(measured.x, dc()->GetTextExtent("Family").x);
    EXPECT_EQ(label->getNameXPos(), 16);
    // The best size of a label without maximum width: one line plus margins,
    // and the count with its indent in front when shown.
    label->InvalidateBestSize();
    EXPECT_EQ(label->GetBestSize(), wxSize(measured.x + 32, 44));
    label->setStyle(EntityLabel::SHOW_COUNT);
    label->setCurItemCount(12);
    label->InvalidateBestSize();
    dc()->SetFont(label->determineCountFont());
    // The best width uses the real extent of "12", not the "000" reserve. With a count 14 wide and
    // a name 45 wide it is 14 + 16 + 45 + 32 = 107.
    EXPECT_EQ(label->GetBestSize().x, dc()->GetTextExtent("12").x + 16 + measured.x + 32);
}

TEST_F(LabelTest, LooksFollowSelectionDragModeAndTheOwnEnabledFlag) {
    // With no state set, the background is the parent's colour from the fixture.
    EXPECT_EQ(label->determineBackgroundColor(), wxColour(71, 71, 71));
    EXPECT_EQ(label->determineTextColor(), wxColour(179, 178, 178));
    label->Enable(false);
    EXPECT_EQ(label->determineBackgroundColor(), wxColour(204, 213, 224));
    EXPECT_EQ(label->determineTextColor(), wxColour(120, 120, 120));
    label->setSelected(true, false);
    // The label is still disabled here, so this shows that selection takes precedence over the
    // disabled colours.
    EXPECT_EQ(label->determineBackgroundColor(), wxColour(247, 107, 50));
    EXPECT_EQ(label->determineTextColor(), *wxWHITE);
    label->setSelected(false, false);
    label->Enable(true);
    // A disabled parent does not make the label itself disabled.
    parent->Enable(false);
    EXPECT_EQ(label->determineBackgroundColor(), wxColour(71, 71, 71));
    parent->Enable(true);
    label->setDragMode(true);
    // Drag mode alone gives the selected background; the selection was taken back above.
    EXPECT_EQ(label->determineBackgroundColor(), wxColour(247, 107, 50));
}

TEST_F(LabelTest, SelectingWithoutRefreshPaintsNothingUntilAsked) {
    // Drains paints still pending from showing the frame; otherwise they would be counted after
    // the snapshot.
    vntest::pumpEvents(50);
    const int before = label->paints;
    label->setSelected(true, false);
    vntest::pumpEvents(100);
    EXPECT_EQ(label->paints, before);
    // Drag mode asks for the repaint that the selection left out, and the paint comes through the
    // event loop, hence the wait.
    label->setDragMode(true);
    EXPECT_TRUE(vntest::pumpUntil([&] { return label->paints > before; }, 1000));
}

TEST_F(LabelTest, CountIsRecomputedOnlyWhenTheShownStateChanges) {
    label->count = 4;
    const int before = label->countUpdates;
    // The label is already shown, so this changes nothing and must not recompute; hiding and
    // showing again below count once each.
    label->Show(true);
    EXPECT_EQ(label->countUpdates, before);
    label->Show(false);
    EXPECT_EQ(label->countUpdates, before + 1);
    EXPECT_EQ(label->getCurItemCount(), 4);
    label->Show(true);
    EXPECT_EQ(label->countUpdates, before + 2);
}

TEST_F(LabelTest, ClicksAndThePointerReachTheParentAsButtonEvents) {
    for (int i = 0; i < 3; ++i) {
        send(label, wxEVT_LEFT_DOWN, {20, 20}, true);
        send(label, wxEVT_LEFT_UP, {20, 20}, false);
    }
    // Shorter than the delay before clicks are reported, so nothing may have arrived yet.
    vntest::pumpEvents(50);
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(vntest::pumpUntil([&] { return !received.empty(); }, 1500));
    // Leaves time for a surplus event: three quick clicks must give the single code 2, not one
    // event per click or a 1 beforehand.
    vntest::pumpEvents(50);
    EXPECT_EQ(received, std::vector<int>{2});
    received.clear();
    send(label, wxEVT_LEFT_DOWN, {20, 20}, true);
    send(label, wxEVT_LEFT_UP, {20, 20}, false);
    ASSERT_TRUE(vntest::pumpUntil([&] { return !received.empty(); }, 1500));
    EXPECT_EQ(received, std::vector<int>{1});
    received.clear();
    // Entering and leaving are reported as 3 and 4, in that order and without the click delay.
    send(label, wxEVT_ENTER_WINDOW, {5, 5}, false);
    send(label, wxEVT_LEAVE_WINDOW, {5, 5}, false);
    vntest::pumpEvents(30);
    EXPECT_EQ(received, (std::vector<int>{3, 4}));
}

TEST_F(LabelTest, MultiLineLabelFitsItsMinimumHeightToTheWrappedName) {
    auto* wrapped = new TestLabel(parent, "A rather long code name that needs more than one line", 3);
    wrapped->SetSize(0, 50, 120, 44);
    const wxSize measured = wrapped->renderLabels(wrapped->getSilentDc(), true, wxSize(120, 44));
    // The name must really wrap, or the given height would already fit and the false result below
    // could not be expected.
    ASSERT_GT(measured.y, 44);
    // False means the given height did not match the wrapped text; the minimum size is set all the
    // same, and a second call at that height returns true.
    EXPECT_FALSE(wrapped->fixMinSize(wxSize(120, 44)));
    EXPECT_EQ(wrapped->GetMinSize(), measured);
    wrapped->SetSize(120, measured.y);
    EXPECT_TRUE(wrapped->fixMinSize(wxSize(120, measured.y)));
    // One line: the size event always goes on and the minimum height is the best height.
    EXPECT_TRUE(label->fixMinSize(wxSize(300, 44)));
    EXPECT_EQ(label->GetMinSize().y, 44);
}

TEST_F(LabelTest, RowIsMeasuredAgainOnlyWhenWidthNameCountOrLinesChange) {
    auto* row = new TestLabel(parent, "Short", 3, EntityLabel::SHOW_COUNT);
    const wxSize width(120, 44);
    row->fixMinSize(width);
    const int first = row->measures;
    EXPECT_EQ(row->GetMinSize().y, 44);
    // Laid out again unchanged: the kept measurement serves.
    row->fixMinSize(width);
    EXPECT_EQ(row->measures, first);

    // Shown and hidden rows are laid out at two widths in turn: both are kept.
    row->fixMinSize(wxSize(110, 44));
    EXPECT_EQ(row->measures, first + 1);
    row->fixMinSize(width);
    row->fixMinSize(wxSize(110, 44));
    // Going back to 120 and then 110 adds no pass, so measuring the second width did not push out
    // the first.
    EXPECT_EQ(row->measures, first + 1);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: the long name stays in place while the count and then the line limit
    // change.
    const std::vector<Change> changes = {
        {"width", [] {}},
        {"name", [&] { row->name = "A rather long code name that needs more than one line"; }},
        {"count", [&] { row->setCurItemCount(12345); }},
        {"lines", [&] { row->setMaxLines(2); }},
    };
    // Starts at a width not used above, as the measurements kept for 120 and 110 would otherwise
    // serve.
    int w = 100;
    for (const auto& change : changes) {
        change.apply();
        // The std::string makes this compare text; two plain char pointers would be compared by
        // address.
        const wxSize at = change.what == std::string("width") ? wxSize(w--, 44) : width;
        // Taken after the change is applied, so only the pass made by fixMinSize is counted.
        const int before = row->measures;
        row->fixMinSize(at);
        EXPECT_EQ(row->measures, before + 1) << change.what;
        // The qualified call goes past the counting override, so this reference measurement leaves
        // the tally alone.
        EXPECT_EQ(row->GetMinSize(), row->EntityLabel::renderLabels(row->getSilentDc(), true, at)) << change.what;
    }

    // The best size follows the name and the count as well.
    label->setStyle(EntityLabel::SHOW_COUNT);
    label->InvalidateBestSize();
    const int narrow = label->GetBestSize().x;
    // Assigning the field tells the base nothing, and wxWidgets keeps a best size until it is
    // invalidated, hence the call that follows.
    label->name = "Family and friends";
    label->InvalidateBestSize();
    const int wider = label->GetBestSize().x;
    EXPECT_GT(wider, narrow);
    label->setCurItemCount(12345);
    label->InvalidateBestSize();
    EXPECT_GT(label->GetBestSize().x, wider);
}

TEST_F(LabelTest, WordWiderThanTheRowIsCutOnOneLineNotBrokenOverLines) {
    // Three lines allowed, but "Feelings" alone is wider than the room: the
    // name stays on one line (one row high) and ends in the ellipsis.
    auto* narrow = new TestLabel(parent, "Feelings", 3);
    wxDC* measuring = narrow->getSilentDc();
    measuring->SetFont(narrow->determineNameFont());
    const wxSize word = measuring->GetTextExtent("Feelings");
    // Two thirds of the word's width, for example 40 for a word 60 wide, so the word cannot fit
    // whole.
    const int room = word.x * 2 / 3;
    const int y = (44 - word.y) / 2;
    const wxSize measured = narrow->renderName(measuring, true, room);
    EXPECT_EQ(measured.y, word.y + 2 * y);
    EXPECT_LE(measured.x, room);
    EXPECT_GT(measured.x, 0);
    // With room for the word, the same name needs no cut.
    EXPECT_EQ(narrow->renderName(measuring, true, word.x + 1).x, word.x);
    // Words that each fit still wrap between them, up to the line limit.
    narrow->name = "Feelings and hopes";
    measuring->SetFont(narrow->determineNameFont());
    // Room for the first word and its space but not for the next word as well, so the name needs a
    // second line.
    const int wide = measuring->GetTextExtent("Feelings ").x;
    EXPECT_GT(narrow->renderName(measuring, true, wide + 1).y, word.y + 2 * y);
}

TEST_F(LabelTest, DestroyedDragSourceLeavesTheClipboard) {
    // The press must come first: moving 20 pixels with the button held then starts the drag and
    // reaches onDragBegin.
    send(label, wxEVT_LEFT_DOWN, {20, 20}, true);
    send(label, wxEVT_MOTION, {40, 20}, true);
    ASSERT_TRUE(label->isDragging());
    ASSERT_EQ(DragClipboard::getDragObject(), label);
    EXPECT_TRUE(label->isInDragMode());
    // A child window is deleted at once, so the label must not be touched from here on; only the
    // clipboard is checked.
    label->Destroy();
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    EXPECT_FALSE(DragClipboard::isDraging());
    // Clearing must also cope with a clipboard whose source is already gone, and the pumping gives
    // late events time to run without the label.
    DragClipboard::clear();
    vntest::pumpEvents(400);
}
