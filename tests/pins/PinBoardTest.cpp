// The pin board: pins side by side, overflow into the pop-up and back,
// flashing, swapping with a pop-up entry, closing and clearing.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include "controllers/SearchBarEditorController.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "gui/VnButton.h"
#include "pins/PaintedEntity.h"
#include "pins/Pin.h"
#include "pins/PinBoard.h"
#include "pins/PinPopup.h"
#include "PinTestSupport.h"
#include "support/GuiProjectFixture.h"

namespace {

// Drives a real pin board through its calls, button events and clicks on the pop-up's canvas, then
// compares the items on the board with those in the pop-up. SetUp fixes the width at 900, which
// holds three pins; the expected splits between board and pop-up rest on this. Closing and
// resizing finish in the event loop, so tests pump events until the expected state is reached. The
// board is a shared instance, so TearDown destroys it and waits until it is gone. The test outside
// the fixture sets up and clears its own project.
class PinBoardTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        // The fixture comes first, so its project exists before the board is made.
        GuiProjectFixture::SetUp();
        board = PinBoard::getInstance(nullptr);
        board->Show(true);
        resizeTo(900);
    }
    void TearDown() override {
        // Each test gets a new board: the old one is forgotten when destroyed.
        board->Destroy();
        vntest::pumpUntil([this] { return !wxTheApp->IsScheduledForDestruction(board); });
        GuiProjectFixture::TearDown();
    }
    void resizeTo(int width) {
        // The qualified call goes straight to wxFrame's version.
        board->wxFrame::SetSize(width, PinBoard::INITIAL_HEIGHT);
        // The board notes its new size while handling events; returning earlier would let a test
        // see the old arrangement.
        vntest::pumpUntil([&] { return board->getLastSize().x == width; });
    }
    // Lists the items from left to right, so tests can compare contents and order without holding
    // on to Pin pointers.
    std::vector<Pinable> boardItems() const {
        std::vector<Pinable> items;
        for (Pin* pin : board->getPins()) items.push_back(pin->getPinable());
        return items;
    }
    // Adds n new memos in order. At width 900 the first three become pins and the rest go to the
    // pop-up: for n = 5 the board holds t[0] to t[2], the pop-up t[3] and t[4].
    std::vector<boost::shared_ptr<Text>> pinTexts(int n) {
        std::vector<boost::shared_ptr<Text>> texts;
        for (int i = 0; i < n; ++i) {
            texts.push_back(addText(L"T" + std::to_wstring(i), L"Some words in a memo"));
            board->addPinable(Pinable(texts.back()));
        }
        return texts;
    }
    static Pinable P(const boost::shared_ptr<Text>& t) { return Pinable(t); }

    PinBoard* board = nullptr;
};

TEST_F(PinBoardTest, AnEmptyBoardShowsOnlyItsMessageAndTheCloseButton) {
    EXPECT_TRUE(board->getMessagePanel()->IsShown());
    EXPECT_FALSE(board->getPinPanel()->IsShown());
    EXPECT_FALSE(board->getClearAllButton()->IsShown());
    EXPECT_TRUE(board->getCloseButton()->IsShown());
    // The width is 900 from SetUp, so one pin is 300 wide.
    EXPECT_EQ(board->GetSize().x, 3 * board->getPinWidth());
}

TEST_F(PinBoardTest, AFourthItemOverflowsIntoThePopupBelowTheLastPin) {
    auto t = pinTexts(3);
    EXPECT_TRUE(board->IsShown());
    EXPECT_EQ(boardItems(), (std::vector<Pinable>{P(t[0]), P(t[1]), P(t[2])}));
    // The pop-up buttons stay hidden as long as the pop-up is empty.
    for (Pin* pin : board->getPins()) EXPECT_FALSE(pin->getPinPopupButton()->IsShown());
    EXPECT_TRUE(board->getClearAllButton()->IsShown());

    auto code = addCode(L"C");
    board->addPinable(Pinable(code));
    EXPECT_EQ(board->getPins().size(), 3u);
    EXPECT_EQ(board->getPinPopup()->getPinables(), std::vector<Pinable>{Pinable(code)});
    for (Pin* pin : board->getPins()) EXPECT_TRUE(pin->getPinPopupButton()->IsShown());
    EXPECT_TRUE(board->getPinPopup()->IsShown());
    EXPECT_EQ(board->getPopupOpener(), board->getPins().back());

    // While the pop-up holds an entry, new items go there even with room.
    board->getPins()[0]->close();
    // close() is only a request that the event loop carries out. Once the pop-up is empty, its one
    // entry has moved to the freed place.
    vntest::pumpUntil([&] { return board->getPinPopup()->isEmpty(); });
    auto late = addText(L"Late");
    board->addPinable(Pinable(late));
    EXPECT_EQ(board->getPins().size(), 3u);
    EXPECT_TRUE(board->getPinPopup()->contains(Pinable(late)));
}

// A new board as the program makes it, under a window manager whose frame
// takes a few pixels of the window: three pins stay, a fourth item goes to
// the pop-up, and every pin's pop-up button shows, the pop-up covering none.
TEST(NewPinBoard, ThreePinsStayUnderAWindowFrameAndTheFourthOverflows) {
    // Declared outside the inner block, so texts and preferences outlive the board.
    vntest::UiTextsAndPrefs texts;
    auto project = ProjectRegistry::create();
    // The active project is global, so the previous one is kept and put back at the end.
    auto previous = Project::getActiveProject();
    Project::setActiveProject(project);
    {
        // The inner block ends the life of board and items before the registries are cleared.
        PinBoard* board = PinBoard::getInstance(nullptr);
        board->Show(true);
        vntest::pumpEvents(50);
        std::vector<boost::shared_ptr<Text>> items;
        for (int i = 0; i < 4; ++i) {
            items.push_back(DocumentRegistry::createText(L"T" + std::to_wstring(i), {L"Some words in a memo"}, project));
            DocumentRegistry::insert(items.back(), -1, project, false);
        }
        for (int i = 0; i < 3; ++i) board->addPinable(Pinable(items[static_cast<size_t>(i)]));
        ASSERT_EQ(board->getPins().size(), 3u);
        // Reports a size smaller than the window, as a frame would cause. A board of exactly three
        // pin widths, 900, would report 896, and the third pin must still stay.
        wxSizeEvent framed(board->GetSize() - wxSize(4, 20));
        // ProcessEvent() handles the event before it returns, so the pins can be checked at once.
        board->GetEventHandler()->ProcessEvent(framed);
        EXPECT_EQ(board->getPins().size(), 3u);
        board->addPinable(Pinable(items[3]));
        vntest::pumpEvents(50);
        ASSERT_EQ(board->getPins().size(), 3u);
        EXPECT_TRUE(board->getPinPopup()->contains(Pinable(items[3])));
        for (Pin* pin : board->getPins()) {
            VnButton* more = pin->getPinPopupButton();
            // IsShownOnScreen() also needs the button's parents to be visible, which IsShown()
            // would not tell.
            EXPECT_TRUE(more->IsShownOnScreen());
            // The button must lie wholly inside its pin, not be cut off at the edge.
            EXPECT_TRUE(wxRect(pin->GetClientSize()).Contains(more->GetRect()));
            // The pop-up hangs from the last button, sharing its bottom row.
            if (board->getPinPopup()->IsShown())
                EXPECT_LE(board->getPinPopup()->GetScreenRect().Intersect(more->GetScreenRect()).GetHeight(), 1);
        }
        board->Destroy();
        vntest::pumpUntil([board] { return !wxTheApp->IsScheduledForDestruction(board); });
    }
    ProjectRegistry::clearRegistries(project);
    Project::setActiveProject(previous);
}

TEST_F(PinBoardTest, PinningTwiceGivesOnePinAndFlashesIt) {
    auto t = pinTexts(2);
    // Waits out any flash left from adding the two memos, so the one checked below belongs to the
    // repeated item.
    vntest::pumpUntil([&] { return !board->isHighlightTimerRunning(); });
    board->addPinable(P(t[0]));
    ASSERT_EQ(board->getPins().size(), 2u);
    Pin* pin = board->getPins()[0];
    // The cast makes both sides pointers to the same base type.
    EXPECT_EQ(board->getHighlighted(), static_cast<Highlightable*>(pin));
    EXPECT_TRUE(board->isHighlightTimerRunning());
    EXPECT_EQ(pin->getEditor()->GetBackgroundColour(), Pin::HIGHLIGHT_COLOUR);
    // pumpUntil() returns whether the condition was met, so a flash that never ends fails here.
    EXPECT_TRUE(vntest::pumpUntil([&] { return !board->isHighlightTimerRunning(); }));
    EXPECT_EQ(board->getHighlighted(), nullptr);
    // A memo pin returns to the memo colour, not to white.
    EXPECT_EQ(pin->getEditor()->GetBackgroundColour(), wxColour(255, 252, 206));
}

TEST_F(PinBoardTest, NarrowingMovesPinsOutOneByOneAndWideningBringsOneBack) {
    auto t = pinTexts(4);
    resizeTo(600);
    EXPECT_EQ(boardItems(), (std::vector<Pinable>{P(t[0]), P(t[1])}));
    // Pins leave from the right and are appended: t[2] lands behind t[3], which was already there.
    EXPECT_EQ(board->getPinPopup()->getPinables(), (std::vector<Pinable>{P(t[3]), P(t[2])}));
    // There is room for more pins now, but one resize brings back one entry, the last one.
    resizeTo(1500);
    EXPECT_EQ(boardItems(), (std::vector<Pinable>{P(t[0]), P(t[1]), P(t[2])}));
    EXPECT_EQ(board->getPinPopup()->getPinables(), std::vector<Pinable>{P(t[3])});
    // The same width again moves nothing.
    board->rearrangeFor(board->getLastSize());
    EXPECT_EQ(board->getPins().size(), 3u);
}

TEST_F(PinBoardTest, ChoosingAPopupEntrySwapsItWithThePinThatOpenedThePopup) {
    auto t = pinTexts(5);
    Pin* second = board->getPins()[1];
    wxCommandEvent press(wxEVT_BUTTON, Pin::POPUP_BUTTON_ID);
    // The event's object tells the board which pin's button was pressed; the opener changes from
    // the last pin to the second.
    press.SetEventObject(second->getPinPopupButton());
    board->onPopupButton(press);
    ASSERT_EQ(board->getPopupOpener(), second);
    ASSERT_TRUE(board->getPinPopup()->IsShown());

    PinPopup* popup = board->getPinPopup();
    const PaintedScope placed = popup->getScopes()[0];  // t[3]
    auto* chip = dynamic_cast<PaintedEntity*>(placed.getPainted());
    // The click goes to the label, as the close mark would remove the entry. The chip's scope is
    // relative to the chip, so placed supplies its position in the canvas.
    vntest::clickCanvasAt(popup->getCanvas(), vntest::centreOf(placed, chip->getLabelScope()));
    // The two items trade places: t[3] takes the second place on the board and t[1] the first in
    // the pop-up. The others do not move.
    EXPECT_EQ(boardItems(), (std::vector<Pinable>{P(t[0]), P(t[3]), P(t[2])}));
    EXPECT_EQ(popup->getPinables(), (std::vector<Pinable>{P(t[1]), P(t[4])}));
    EXPECT_TRUE(popup->IsShown());
    // After the swap the opener is the pin now in the second place, so its button still belongs to
    // the open pop-up.
    EXPECT_EQ(board->getPopupOpener(), board->getPins()[1]);
    EXPECT_TRUE(board->getPins()[1]->getPinPopupButton()->IsShown());
    // The count stays at three, so the swap leaves no editor of a replaced pin behind.
    EXPECT_EQ(board->getSearchController()->getEditors().size(), 3u);
}

// A pin's button closes the pop-up it opened wherever the pop-up stands (the
// display's edge or a later layout may have put it elsewhere); the next
// press opens it below the button, and another pin's button moves it there.
TEST_F(PinBoardTest, APinsButtonClosesThePopupItOpenedWhereverItStands) {
    pinTexts(4);
    PinPopup* popup = board->getPinPopup();
    auto press = [&](Pin* pin) {
        wxCommandEvent event(wxEVT_BUTTON, Pin::POPUP_BUTTON_ID);
        event.SetEventObject(pin->getPinPopupButton());
        board->onPopupButton(event);
    };
    // Right edges are aligned. GetRight() is the last column inside the button, hence the + 1, and
    // GetBottom() its last row, so the two share one row. A button at 100, 50 of size 20 x 20 and
    // a pop-up 80 wide give 120 - 80 = 40 and 69.
    auto belowButtonOf = [&](Pin* pin) {
        const wxRect at(pin->getPinPopupButton()->GetScreenPosition(), pin->getPinPopupButton()->GetSize());
        return wxPoint(at.GetRight() + 1 - popup->GetSize().x, at.GetBottom());
    };
    Pin* last = board->getPins().back();
    Pin* first = board->getPins().front();
    ASSERT_TRUE(popup->IsShown());
    // Moves the pop-up away from its button, so the next press can only close it by knowing who
    // opened it.
    popup->SetPosition(popup->GetPosition() + wxPoint(-40, 30));
    press(last);
    EXPECT_FALSE(popup->IsShown());
    press(last);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetPosition(), belowButtonOf(last));
    // Another pin's button does not close the open pop-up but takes it over.
    press(first);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(board->getPopupOpener(), first);
    EXPECT_EQ(popup->GetPosition(), belowButtonOf(first));
    press(first);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(PinBoardTest, AClosedPinsPlaceTakesThePopupsLastEntry) {
    auto t = pinTexts(5);
    board->getPins()[1]->close();
    vntest::pumpUntil([&] { return board->getPinPopup()->size() == 1; });
    // The remaining pins close up to the left, and the pop-up's last entry, t[4], comes in at the
    // right end, not in the gap.
    EXPECT_EQ(boardItems(), (std::vector<Pinable>{P(t[0]), P(t[2]), P(t[4])}));
    EXPECT_EQ(board->getPinPopup()->getPinables(), std::vector<Pinable>{P(t[3])});

    // The last close mark in the pop-up hides the pins' pop-up buttons.
    PinPopup* popup = board->getPinPopup();
    const PaintedScope placed = popup->getScopes()[0];
    auto* chip = dynamic_cast<PaintedEntity*>(placed.getPainted());
    vntest::clickCanvasAt(popup->getCanvas(), vntest::centreOf(placed, chip->getCloseScope()));
    EXPECT_TRUE(popup->isEmpty());
    for (Pin* pin : board->getPins()) EXPECT_FALSE(pin->getPinPopupButton()->IsShown());
}

TEST_F(PinBoardTest, ACloseRequestOfAPinThatLeftTheBoardMeanwhileIsIgnored) {
    auto t = pinTexts(4);
    board->getPins()[2]->close();
    // The third pin goes to the pop-up before the event loop has handled its close request.
    board->moveLastPinToPopup();
    vntest::pumpEvents(50);
    // The late request must neither remove t[2] from the pop-up nor close one of the two pins
    // left.
    EXPECT_EQ(boardItems(), (std::vector<Pinable>{P(t[0]), P(t[1])}));
    EXPECT_EQ(board->getPinPopup()->getPinables(), (std::vector<Pinable>{P(t[3]), P(t[2])}));
}

TEST_F(PinBoardTest, ClearingEmptiesBoardAndPopup) {
    // Both ways of clearing run on the same board, so the second round also shows that a cleared
    // board can be filled again.
    for (int round = 0; round < 2; ++round) {
        pinTexts(4);
        // The bar is shown first, so the check that clearing hides it means something.
        board->getSearchBar()->Show(true);
        if (round == 0)
            board->clear();
        else
            board->beforeClearRegistries(project.get());
        EXPECT_TRUE(board->getPins().empty());
        EXPECT_TRUE(board->getPinPopup()->isEmpty());
        EXPECT_EQ(board->getHighlighted(), nullptr);
        // Adding pins may have started a flash; with the pins gone, its timer must not run on.
        EXPECT_FALSE(board->isHighlightTimerRunning());
        EXPECT_FALSE(board->getSearchBar()->IsShown());
        EXPECT_FALSE(board->getSearchBar()->IsEnabled());
        EXPECT_TRUE(board->getMessagePanel()->IsShown());
        EXPECT_FALSE(board->getClearAllButton()->IsShown());
    }
}

TEST_F(PinBoardTest, PinEditorsAndTheBoardsSearchBarFollowTheOtherEditorsAndBars) {
    // Stands for the rest of the program: an editor and a search bar that do not belong to the
    // board.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "view");
    auto* viewEditor = new Editor(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    auto* viewBar = new SearchBar(frame);
    frame->Show();
    auto t = pinTexts(1);
    Editor* pinEditor = board->getPins()[0]->getEditor();

    viewEditor->activate(true);
    EXPECT_EQ(Editor::getActiveEditor(), viewEditor);
    pinEditor->activate(true);
    EXPECT_EQ(Editor::getActiveEditor(), pinEditor);
    // There is one active editor at a time, so activating the pin's editor also stops the caret in
    // the other.
    EXPECT_FALSE(viewEditor->isCaretTimerRunning());

    // The last term typed into any bar reaches the board's bar when it opens.
    SearchBarData typed = viewBar->getData();
    typed.searchString = L"bakery";
    viewBar->setData(typed);
    board->getSearchBar()->Show(true);
    EXPECT_EQ(board->getSearchBar()->getData().searchString, L"bakery");
    // Destroying the frame takes its editor and bar along; the pumping completes this before
    // TearDown.
    frame->Destroy();
    vntest::pumpEvents(20);
}

TEST_F(PinBoardTest, ABoardDestroyedWithItsParentIsForgotten) {
    // The board from SetUp has to go first, or getInstance() would return it and ignore the new
    // parent.
    board->Destroy();
    vntest::pumpUntil([this] { return !wxTheApp->IsScheduledForDestruction(board); });
    auto* frame = new wxFrame(nullptr, wxID_ANY, "parent");
    board = PinBoard::getInstance(frame);
    EXPECT_EQ(board->GetParent(), frame);
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    // The parent counts only when a board is created; later calls return the existing one.
    EXPECT_EQ(PinBoard::getInstance(other), board);
    other->Destroy();
    frame->Destroy();
    vntest::pumpEvents(50);
    // The old board went with its parent. The member gets a new one, which TearDown also needs.
    board = PinBoard::getInstance(nullptr);
    EXPECT_EQ(board->GetParent(), nullptr);
    board->addPinable(Pinable(addText(L"After")));
    EXPECT_EQ(board->getPins().size(), 1u);
}

}  // namespace
