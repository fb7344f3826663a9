/*
 * Checks one row of the code list: its count and name texts, the colour bar that widens near the
 * pointer, recolouring through the colour dialog, and dragging. Style bits passed to the row
 * switch these features on. The row reports to its parent by button events whose integer tells
 * what happened, and the fixture collects those numbers. Dialogs are answered from a queue that is
 * filled before the click, and the drag state is shared by the process, so it is cleared after
 * each test.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>
#include <vector>

#include "commands/CommandRegistry.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "dialogs/ColourDlg.h"
#include "gui/DragClipboard.h"
#include "panels/CodeLabel.h"
#include "style/SharedStyle.h"
#include "support/GuiProjectFixture.h"
#include "support/PointerLock.h"

namespace {

// Hands a made-up mouse event straight to the window's handlers, so its effect is complete on
// return. A motion event counts as a drag only if a button is held, which leftDown supplies.
void send(wxWindow* w, wxEventType type, wxPoint at, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(event);
}

class CodeLabelTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        vntest::ModalAnswers::clear();
        frame = new wxFrame(nullptr, wxID_ANY, "codes", wxPoint(60, 60), wxSize(420, 300));
        parent = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(420, 300));
        parent->SetBackgroundColour(wxColour(71, 71, 71));
        // Stands in for the list that normally holds the rows. By the checks below, 1 is a click,
        // 2 a double click, 3 entering and 4 leaving.
        parent->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            if (e.GetId() == CodeLabel::WINDOW_ID) received.push_back(e.GetInt());
        });
        frame->Show();
        vntest::pumpEvents(30);
    }
    // The drag is cancelled and its object forgotten while the rows still exist; both are
    // process-wide, and the next test would otherwise start with a pointer to a destroyed row.
    void TearDown() override {
        ExtendedMouseEvents::cancelDrag();
        DragClipboard::forget(DragClipboard::getDragObject());
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    // The parent window owns the row, so the plain pointer stays valid until the frame goes or the
    // row is destroyed. Rows are placed 50 pixels apart at a height of 44, so they never overlap:
    // the first starts at 10, the second at 60.
    CodeLabel* row(const boost::shared_ptr<Code>& code, int style) {
        auto* label = new CodeLabel(code, parent, 1, style);
        label->activateSilentDC();
        label->SetSize(0, 10 + 50 * static_cast<int>(rows++), 400, 44);
        return label;
    }

    wxFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    std::vector<int> received;
    size_t rows = 0;
    // Moving the real pointer also reports entering and leaving rows.
    int clicks() const { return static_cast<int>(std::count(received.begin(), received.end(), 1)); }
};

constexpr int COUNT = EntityLabel::LABEL_SHOW_COUNT;
constexpr int SUB = EntityLabel::LABEL_SUBCODE_CODINGS;
constexpr int BAR = EntityLabel::LABEL_COLOUR_BAR;
constexpr int DRAG = EntityLabel::LABEL_DRAG_SOURCE;

}  // namespace

TEST_F(CodeLabelTest, CountTextAndName) {
    auto text = addText(L"Interview");
    auto parentCode = addCode(L"Emotions");
    auto child = addCode(L"Joy", parentCode);
    auto grandChild = addCode(L"Delight", child);
    // Own codings are 12, 20 and 10 from top to bottom. The bracket holds the sum of all levels
    // below without the code itself: 20 + 10 = 30 for Emotions and 10 for Joy.
    addCodings(parentCode, text, 12);
    for (int i = 0; i < 20; ++i) addCoding(child, text, 30 + i * 2);
    auto other = addText(L"Second");
    addCodings(grandChild, other, 10);
    struct Case {
        boost::shared_ptr<Code> code;
        int style;
        const char* count;
    };
    const Case cases[] = {
        {parentCode, COUNT | SUB, "12 (30)"},
        {parentCode, SUB, "(30)"},
        {parentCode, COUNT, "12"},
        {parentCode, 0, ""},
        {grandChild, COUNT | SUB, "10"},  // a leaf never brackets
        {child, COUNT | SUB | 0x002 | 0x080, "20 (10)"},
    };
    for (const Case& c : cases) {
        CodeLabel* label = row(c.code, c.style);
        EXPECT_EQ(label->createCountLabel(), wxString(c.count)) << c.count;
    }
    EXPECT_EQ(row(child, 0)->getName(), wxString("Joy"));
    const wxString path = row(child, EntityLabel::LABEL_SHOW_PATH)->getName();
    EXPECT_EQ(path, wxString(child->getPath()));
    EXPECT_TRUE(path.StartsWith("Emotions"));

    // The memo code counts the project's comments, whatever its style.
    auto comment = PassageRegistry::create(text, Range(1, 2), NullMemo::getShPtr());
    comment->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), {L"note"}));
    PassageRegistry::insert(comment, false);
    CodeLabel* memoRow = row(project->getMemoCode(), 18);
    EXPECT_EQ(memoRow->getCurItemCount(), 1);
    EXPECT_EQ(row(CodeRegistry::getNullCode(), 18)->getName(), wxString("Memo"));

    // Switching the sub-code count on recounts; off clears the bit only.
    CodeLabel* switched = row(parentCode, COUNT);
    // The sum is not worked out while its bit is off, so it reads 0 although the sub-codes have 30
    // codings.
    EXPECT_EQ(switched->getSubCodeCodingCount(), 0);
    switched->enableChildCodingCount(true);
    EXPECT_EQ(switched->createCountLabel(), wxString("12 (30)"));
    switched->enableChildCodingCount(false);
    EXPECT_EQ(switched->createCountLabel(), wxString("12"));

    // A code that is gone: empty name, count 0, no association.
    auto gone = boost::make_shared<Code>(L"Gone");
    CodeLabel* goneRow = row(gone, COUNT);
    // The code was put in no registry, so the reset drops its last owner. The empty name below
    // shows that the row itself does not keep its code alive.
    boost::weak_ptr<Code> weak = gone;
    gone.reset();
    goneRow->refreshItemCount();
    EXPECT_EQ(goneRow->getName(), wxString());
    EXPECT_EQ(goneRow->getCurItemCount(), 0);
    // Two expired pointers must not count as the same code, or rows of different deleted codes
    // would match each other.
    EXPECT_FALSE(goneRow->isAssociatedWith(weak));
    EXPECT_TRUE(switched->isAssociatedWith(parentCode));
}

TEST_F(CodeLabelTest, BarWidensNearThePointer) {
    vntest::PointerLock lock;
    CodeLabel* label = row(addCode(L"Family"), BAR | COUNT);
    EXPECT_EQ(label->getCurrentBarWidth(), 8);
    // Distances right of the bar's current right edge, and the width that follows.
    struct Case {
        int distance;
        int width;
    };
    // Distances up to 18 give 10, those up to 38 give 9, and from 39 on the bar is back at 8. Each
    // limit is tested on both sides.
    for (const Case& c : {Case{0, 10}, Case{18, 10}, Case{19, 9}, Case{38, 9}, Case{39, 8}}) {
        // Worked out anew in each round, because the previous round may have changed the width:
        // after the first case the right edge lies 2 pixels further right.
        const int right = label->getColourBarRect().x + label->getCurrentBarWidth();
        send(label, wxEVT_MOTION, wxPoint(right + c.distance, 20), false);
        EXPECT_EQ(label->getCurrentBarWidth(), c.width) << "distance " << c.distance;
    }
    // A point on the bar itself, left of the right edge, counts as near too.
    send(label, wxEVT_MOTION, wxPoint(3, 20), false);
    EXPECT_EQ(label->getCurrentBarWidth(), 10);
    send(label, wxEVT_LEAVE_WINDOW, wxPoint(500, 20), false);
    EXPECT_EQ(label->getCurrentBarWidth(), 8);
    // Without the bit the bar keeps its width.
    CodeLabel* plain = row(addCode(L"Work"), COUNT);
    send(plain, wxEVT_MOTION, wxPoint(9, 20), false);
    EXPECT_EQ(plain->getCurrentBarWidth(), 8);
}

TEST_F(CodeLabelTest, ColourBarClickRecolours) {
    vntest::PointerLock lock;
    auto code = addCode(L"Emotions");
    auto child = addCode(L"Joy", code);
    auto grandChild = addCode(L"Delight", child);
    const wxColour red = CLR_CODE_PALETTE[14];
    const wxColour green = CLR_CODE_PALETTE[18];
    CodeLabel* label = row(code, BAR | COUNT | DRAG);
    vntest::pumpEvents(30);
    // onSingleClick takes no position, so the real pointer is moved onto the bar first and the
    // events are pumped for the move to arrive.
    auto clickBar = [&] {
        label->WarpPointer(3, 20);
        vntest::pumpEvents(20);
        label->onSingleClick();
    };
    // Queues an answer that runs when the colour dialog opens: it finds the swatch of that colour
    // and returns its id, as a press on it would. The colour is captured by value because pick has
    // returned by then. If no swatch matches, the dialog counts as cancelled and the colour checks
    // fail.
    auto pick = [](const wxColour& colour) {
        vntest::ModalAnswers::pushAction([colour](VnDialog& dialog) {
            auto& dlg = dynamic_cast<ColourDlg&>(dialog);
            for (VnButton* swatch : dlg.getSwatches())
                if (swatch->getInnerClr() == colour) return swatch->GetId();
            return VnDialog::RESULT_CANCELLED;
        });
    };
    const wxColour start = code->getColour();

    // Cancelled: nothing changes.
    vntest::ModalAnswers::push(VnDialog::RESULT_CANCELLED);
    clickBar();
    EXPECT_EQ(code->getColour(), start);
    // A cancelled dialog may not leave an empty step on the undo stack either.
    EXPECT_FALSE(CommandRegistry::canUndo(project));
    EXPECT_EQ(label->getColourDlg(), nullptr);

    // The whole tree shares one colour: recoloured without a question.
    pick(red);
    clickBar();
    // The cancelled dialog and this one make two; a question would have made it three.
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 2);
    EXPECT_EQ(code->getColour(), red);
    EXPECT_EQ(grandChild->getColour(), red);
    EXPECT_EQ(clicks(), 0);

    // Sub-codes differ: the question decides (NO recolours the code alone).
    child->setColour(green);
    pick(CLR_CODE_PALETTE[0]);
    // Queued after the pick because the question follows the colour dialog. Two more dialogs bring
    // the count from 2 to 4. The answer 231 further down recolours the whole tree instead.
    vntest::ModalAnswers::push(232);
    clickBar();
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 4);
    EXPECT_EQ(code->getColour(), CLR_CODE_PALETTE[0]);
    EXPECT_EQ(child->getColour(), green);
    pick(CLR_CODE_PALETTE[1]);
    vntest::ModalAnswers::push(231);
    clickBar();
    EXPECT_EQ(child->getColour(), CLR_CODE_PALETTE[1]);
    EXPECT_EQ(grandChild->getColour(), CLR_CODE_PALETTE[1]);

    // Every sub-code already has the picked colour: no question.
    const int shown = vntest::ModalAnswers::shownCount();
    // Only the top code differs now. What counts is whether the sub-codes differ from the picked
    // colour, not from their parent, so just the colour dialog appears.
    code->setColour(green);
    pick(CLR_CODE_PALETTE[1]);
    clickBar();
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), shown + 1);
    EXPECT_EQ(code->getColour(), CLR_CODE_PALETTE[1]);

    // A click away from the bar, or on a row without the bit, is a row click.
    label->WarpPointer(200, 20);
    vntest::pumpEvents(20);
    label->onSingleClick();
    CodeLabel* noBar = row(addCode(L"Work"), COUNT);
    noBar->WarpPointer(3, 20);
    vntest::pumpEvents(20);
    noBar->onSingleClick();
    vntest::pumpEvents(20);
    // One click beside the bar and one at the bar's place on a row without the bit. The
    // recolouring clicks before them reported nothing, so the total is 2.
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), shown + 1);
}

TEST_F(CodeLabelTest, RowEventsAreQueuedAndDragsGoThroughTheClipboard) {
    vntest::PointerLock lock;
    auto code = addCode(L"Family");
    CodeLabel* label = row(code, COUNT | DRAG);
    label->onDoubleClick();
    send(label, wxEVT_ENTER_WINDOW, wxPoint(5, 5), false);
    send(label, wxEVT_LEAVE_WINDOW, wxPoint(5, 5), false);
    EXPECT_TRUE(received.empty());  // queued, not sent
    vntest::pumpEvents(30);
    // The pump delivers the events in the order in which they were raised: double click, enter,
    // leave.
    EXPECT_EQ(received, (std::vector<int>{2, 3, 4}));

    send(label, wxEVT_LEFT_DOWN, wxPoint(40, 20), true);
    // Moving 30 pixels with the button held turns the press into a drag, and the row becomes the
    // drag object and is selected.
    send(label, wxEVT_MOTION, wxPoint(70, 20), true);
    ASSERT_EQ(DragClipboard::getDragObject(), label);
    EXPECT_TRUE(DragClipboard::isDragingFor(DRAG_CODE));
    EXPECT_TRUE(label->isSelected());
    DragClipboard::clear();
    EXPECT_FALSE(label->isSelected());
    ExtendedMouseEvents::cancelDrag();

    // Destroying the dragged row ends the drag first.
    send(label, wxEVT_LEFT_DOWN, wxPoint(40, 20), true);
    send(label, wxEVT_MOTION, wxPoint(70, 20), true);
    ASSERT_EQ(DragClipboard::getDragObject(), label);
    // A child window is deleted at once by Destroy, so the clipboard has to let go of the row
    // during this call; the next line checks it without pumping. The pointer label may not be used
    // from here on.
    label->Destroy();
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    EXPECT_FALSE(DragClipboard::isDraging());
    ExtendedMouseEvents::cancelDrag();

    // A row without the drag bit never becomes the drag object.
    CodeLabel* fixed = row(code, COUNT);
    send(fixed, wxEVT_LEFT_DOWN, wxPoint(40, 20), true);
    send(fixed, wxEVT_MOTION, wxPoint(70, 20), true);
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    ExtendedMouseEvents::cancelDrag();
}
