// The pin board with a text comment, a code comment and a range pin, its
// overflow pop-up open below the last pin, an editor's coding pop-up with
// two coding rows and a comment row, and a comment selector whose owners
// overflow into its pop-up, open above the three-dot button. With VN_SCREENSHOT_DIR set the screen is
// saved there as "pins.png" (scripts/screenshot-pins).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"
#include "data/Memo.h"
#include "editor/Editor.h"
#include "gui/VnButton.h"
#include "pins/CodeAssignmentDlg.h"
#include "pins/CommentArea.h"
#include "pins/CommentPopup.h"
#include "pins/CommentSelector.h"
#include "pins/PinBoard.h"
#include "pins/PinPopup.h"
#include "style/SharedStyle.h"
#include "support/GuiProjectFixture.h"

class PinsScreenshot : public vntest::GuiProjectFixture {};

// Builds the whole scene in one project, checks that the pop-ups are really open, and then takes
// the picture. Events are pumped after each group of windows, because later steps rely on the
// layout of the earlier ones.
TEST_F(PinsScreenshot, BoardPopupAndCodingPopup) {
    auto anna = addText(L"Interview with Anna",
                        L"I grew up in a small village by the sea. My parents ran the bakery, and every "
                        L"morning before school I helped to carry the bread to the shop.");
    auto joy = addCode(L"Joy");
    joy->setColour(CLR_CODE_PALETTE[4]);
    auto family = addCode(L"Family");
    family->setColour(CLR_CODE_PALETTE[9]);
    auto work = addCode(L"Work");
    // The second number of a range is its length. Family covers 0 to 40, Joy 20 to 50, and the two
    // comments 10 to 30 and 25 to 35, so all four passages contain position 27, where the coding
    // pop-up is filled below.
    PassageCommand::createNewCodingCommand(anna, Range(0, 40), family)->execute();
    PassageCommand::createNewCodingCommand(anna, Range(20, 30), joy)->execute();
    PassageCommand::createNewCommentCommand(anna, Range(10, 20))->execute();
    PassageCommand::createNewCommentCommand(anna, Range(25, 10))->execute();

    DocumentCommand::createNewMemoCommand(anna, L"Anna is the baker's daughter; she speaks freely about her family.", {0})
        ->execute();
    DocumentCommand::createNewMemoCommand(family, L"Parents, siblings and the wider family.", {0})->execute();

    PinBoard* board = PinBoard::getInstance(nullptr);
    board->Show(true);
    board->SetPosition(wxPoint(20, 20));
    board->addPinable(Pinable(anna));
    board->addPinable(Pinable(family));
    board->addPinable(Pinable(DocRange(anna, Range(38, 60))));
    board->addPinable(Pinable(joy));
    board->addPinable(Pinable(work));
    // The board needs its pins laid out before the overflow list can be opened at the last of
    // them.
    vntest::pumpEvents(300);
    board->showPopupOnLastPin();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(1000, 560), wxSize(560, 400));
    auto* editor = new Editor(frame, wxID_ANY, wxDefaultPosition, wxSize(560, 400));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(editor, 1, wxEXPAND);
    frame->Show();
    // The editor gets its text first and is rendered afterwards; the coding pop-up is then filled
    // from the passages found at position 27.
    editor->addText(anna, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
    vntest::pumpEvents(100);
    CodeAssignmentDlg* popup = editor->getCodeAssignmentDlg();
    popup->setPassages(PassageRegistry::getPassages(anna, Range(27, 1)));
    popup->SetPosition(wxPoint(1060, 680));
    popup->Show(true);
    vntest::pumpEvents(300);

    // A comment selector too narrow for its owners.
    auto* strip = new wxFrame(nullptr, wxID_ANY, "comments", wxPoint(20, 900), wxSize(640, 60));
    strip->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* selector = new CommentSelector(strip, CommentArea::SELECTOR_ID);
    strip->GetSizer()->Add(selector, 0, wxEXPAND);
    strip->Show();
    strip->Layout();
    CommentSelectorData owners;
    // Six texts and two codes make eight owners, more than a strip 640 wide can show.
    for (int i = 1; i <= 6; ++i) owners.commentOwners.push_back(addText(L"Interview " + std::to_wstring(i)));
    owners.commentOwners.push_back(family);
    owners.commentOwners.push_back(joy);
    selector->setData(owners);
    // The three-dot button appears once the selector has found out that its owners don't fit, so
    // the test waits for it instead of for a fixed time.
    ASSERT_TRUE(vntest::pumpUntil([&] { return selector->getMoreButton()->IsShown(); }));
    // The event goes straight to the handler, so no pointer is needed to open the pop-up.
    wxCommandEvent more(wxEVT_BUTTON, CommentSelector::MORE_BUTTON_ID);
    selector->onPopupSelection(more);
    vntest::pumpEvents(300);

    // Four passages give three rows: one for each of the two codes and a single one for both
    // comments.
    EXPECT_EQ(popup->getLabels().size(), 3u);
    EXPECT_TRUE(board->getPinPopup()->IsShown());
    EXPECT_TRUE(selector->getCommentPopup()->IsShown());
    EXPECT_FALSE(selector->getCommentPopup()->isEmpty());
    vntest::screenshotIfRequested("pins");

    // The coding pop-up comes from the editor and is just hidden here. Destroying the frame takes
    // the editor with it, and the last pumping lets the deletions finish before the fixture takes
    // down the project.
    popup->Hide();
    strip->Destroy();
    frame->Destroy();
    board->Destroy();
    vntest::pumpEvents(50);
}
