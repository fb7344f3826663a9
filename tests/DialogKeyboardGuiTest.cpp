// Every dialog, menu and pop-up of the main window, opened as a user opens it
// (real clicks under a window manager, on a US and a German layout), holds
// the keyboard the moment it is on the screen: Escape reaches it, and so does
// Return where it has a default button. Once it has gone the keyboard is back
// in the main window, whose view hotkeys answer at once.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <X11/keysym.h>

#include <boost/filesystem.hpp>

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Pinable.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/TextEditDlg.h"
#include "dialogs/TextToolPopup.h"
#include "dialogs/VnLastFilesMenuPopup.h"
#include "dialogs/VnMenuPopup.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/DropDownCtrl.h"
#include "gui/VnDialog.h"
#include "gui/VnTextCtrl.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ToolBar.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "panels/GroupManager.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "pins/CodeAssignmentDlg.h"
#include "pins/CodingToolPopup.h"
#include "pins/Pin.h"
#include "pins/PinBoard.h"
#include "pins/PinPopup.h"
#include "preferences/PreferenceDlg.h"
#include "statistics/gui/Table.h"
#include "support/GuiTestUtils.h"
#include "support/Hands.h"
#include "support/RealDialogs.h"
#include "support/RealKeys.h"
#include "support/RealMainWindow.h"
#include "views/SelectiveViewArea.h"
#include "views/TableViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;

namespace {

class DialogKeyboard : public vntest::WithWindowManager<vntest::RealMainWindow> {
protected:
    void SetUp() override {
        // The project a merge takes in: one text of another title.
        second = work.file("Second.vnq3");
        auto project = ProjectRegistry::create();
        auto other = DocumentRegistry::createText(std::wstring(L"Other"), {std::wstring(L"Other words.")}, project);
        DocumentRegistry::insert(other, -1, project, false);
        ASSERT_TRUE(ProjectFileWriter::save(project, second));
        ProjectRegistry::clearRegistries(project);
        ProjectRegistry::remove(project);
        // One whose "Interview" has other words, and a text of its own.
        differing = work.file("Differing.vnq3");
        project = ProjectRegistry::create();
        for (const wchar_t* title : {L"Interview", L"Extra"}) {
            auto t = DocumentRegistry::createText(std::wstring(title), {std::wstring(L"Other words.")}, project);
            DocumentRegistry::insert(t, -1, project, false);
        }
        ASSERT_TRUE(ProjectFileWriter::save(project, differing));
        ProjectRegistry::clearRegistries(project);
        ProjectRegistry::remove(project);
        WithWindowManager<vntest::RealMainWindow>::SetUp();
        // "Plain" of the text coded with Mother: its underline opens the
        // coding pop-up.
        ASSERT_FALSE(HasFatalFailure());
        auto coding = PassageRegistry::create(text(), Range(0, 5), mother());
        PassageRegistry::insert(coding, true);
        vntest::pumpEvents(200);
    }

    // ---- the hands
    void click(wxWindow* window) {
        // Apart from the last click by more than the double-click time.
        vntest::pumpEvents(700);
        clickAt(centreOf(window));
    }
    VnMenuPopup* openMenu(int buttonId, VnMenuPopup* menu) {
        click(frame->getToolBar()->getButton(buttonId));
        EXPECT_TRUE(vntest::pumpUntil([&] { return menu->IsShownOnScreen(); }, WAIT)) << "the menu did not open";
        return menu;
    }
    void clickEntry(VnMenuPopup* menu, int id) {
        for (wxWindow* entry : menu->getMenuItems())
            if (entry->GetId() == id) return click(entry);
        ADD_FAILURE() << "no menu entry " << id;
    }
    // The tool bar that a row shows under the pointer, and its button.
    void clickRowTool(wxWindow* row, ToolPopup* tools, int id) {
        moveTo(centreOf(row));
        wxWindow* button = nullptr;
        ASSERT_TRUE(vntest::pumpUntil(
            [&] {
                button = ToolPopup::getItemFromSizer(id, tools->getItemSizer());
                return tools->getAssignedLabel() == row && button && button->IsShownOnScreen();
            },
            WAIT))
            << "the row's tool bar did not come";
        click(button);
    }
    void openTheTextDialog() {
        TextLabel* row = frame->getTextManager()->findTextLabel(text());
        ASSERT_NE(row, nullptr);
        clickRowTool(row, frame->getTextManager()->getToolPopup(), ToolPopup::EDIT_ID);
    }
    boost::shared_ptr<Code> codeNamed(const std::wstring& name) const {
        for (const auto& c : Project::getActiveProject()->getRootCode()->getDescendants())
            if (c->getName() == name) return c;
        return nullptr;
    }
    boost::shared_ptr<Code> mother() const { return codeNamed(L"Mother"); }
    // A click on the underline of the coding under "Plain", in the text
    // view, opens the editor's coding pop-up.
    void openTheCodingPopup() {
        // A click on a chosen row would unchoose the text.
        TextLabel* row = frame->getTextManager()->findTextLabel(text());
        ASSERT_NE(row, nullptr);
        if (!frame->getTextManager()->isSelected(text())) click(row);
        Editor* ed = editor();
        ASSERT_TRUE(vntest::pumpUntil([&] { return ed && ed->IsShownOnScreen(); }, WAIT));
        vntest::pumpUntilSeen(ed);
        wxPoint underline(-1, -1);
        // Found once the editor has laid the coded text out.
        vntest::pumpUntil(
            [&] {
                const wxSize client = ed->GetClientSize();
                const int lineSpace = ed->getLineSpace();
                for (int y = 0; y < client.y && underline.y < 0; ++y)
                    for (int x = ed->getViewRect().x + 1; x < client.x / 2 && underline.y < 0; x += 2) {
                        Block* block = nullptr;
                        wxRect rect;
                        const int inner = ed->getCaretForClick(wxPoint(x, y), block, rect);
                        if (!block || inner < 0) continue;
                        int position = block->getStart() + inner;
                        if (rect.x > x && position > 0) --position;
                        const int inView = y + ed->getViewRect().y;
                        const int lineBottom = rect.y + rect.height;
                        if (position >= 1 && position < 4 && lineBottom <= inView && inView < lineBottom - 1 + lineSpace)
                            underline = wxPoint(x, y);
                    }
                return underline.y >= 0;
            },
            WAIT);
        ASSERT_GE(underline.y, 0) << "no underline below the coding";
        vntest::pumpEvents(700);
        clickAt(ed->ClientToScreen(underline));
        ASSERT_TRUE(vntest::pumpUntil([&] { return ed->getCodeAssignmentDlg()->IsShownOnScreen(); }, WAIT))
            << "the coding pop-up did not open";
    }
    // The pin button of the coding's row in the coding pop-up.
    void pinFromTheCodingPopup() {
        ASSERT_NO_FATAL_FAILURE(openTheCodingPopup());
        CodeAssignmentDlg* popup = editor()->getCodeAssignmentDlg();
        wxWindow* pinButton = nullptr;
        for (wxWindow* child : popup->getContentPanel()->GetChildren())
            if (auto* tools = dynamic_cast<CodingToolPopup*>(child))
                pinButton = ToolPopup::getItemFromSizer(CodingToolPopup::COMMENT_ID, tools->getItemSizer());
        ASSERT_NE(pinButton, nullptr) << "no pin button in the coding pop-up";
        ASSERT_TRUE(vntest::pumpUntil([&] { return pinButton->IsShownOnScreen(); }, WAIT));
        vntest::pumpUntilSeen(pinButton);
        click(pinButton);
    }
    CodeLabel* motherRow() const { return frame->getCodeManager()->findLabel(mother()); }
    // The view, shown with its hotkey.
    void showView(int viewId, unsigned long fKey) {
        ViewSelector* views = frame->getViewSelector();
        if (views->getSelectedViewId() != viewId) keys.pressSymbol(fKey, vntest::RealKeys::CTRL);
        ASSERT_TRUE(vntest::pumpUntil([&] { return views->getSelectedViewId() == viewId; }, WAIT))
            << "the view did not come";
        wxWindow* view = frame->getViewPanelArea()->getView(viewId);
        ASSERT_TRUE(vntest::pumpUntil([&] { return view && view->IsShownOnScreen(); }, WAIT));
    }
    // A drop-down's list opened with a click on its arrow while its field
    // does not hold the keyboard; with `down`, Down then highlights the
    // next option.
    void openDropDownList(DropDownCtrl* dropDown, bool down) {
        ASSERT_NE(dropDown, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return dropDown->getOpenButton()->IsShownOnScreen(); }, WAIT));
        ASSERT_NE(wxWindow::FindFocus(), dropDown->getTextCtrl()->getTextCtrl()) << "the field has the focus already";
        click(dropDown->getOpenButton());
        ASSERT_TRUE(vntest::pumpUntil([&] { return dropDown->getPopup()->IsShownOnScreen(); }, WAIT))
            << "the list did not open";
        if (!down) return;
        keys.pressSymbol(XK_Down);
        ASSERT_TRUE(vntest::pumpUntil([&] { return dropDown->getPendingOption() != nullptr; }, WAIT))
            << "Down did not reach the list; the focus is " << focusName();
    }
    bool hasText(const std::wstring& title) const {
        for (const auto& t : DocumentRegistry::getAllTexts(Project::getActiveProject()))
            if (t->getTitle() == title) return true;
        return false;
    }

    static std::string focusName() {
        wxWindow* focus = wxWindow::FindFocus();
        return focus ? typeid(*focus).name() : "nowhere";
    }

    // The keyboard is the main window's: Ctrl+F2 shows the selection view,
    // Ctrl+F1 the text view.
    void keyboardIsBackInTheMainWindow() {
        EXPECT_TRUE(vntest::pumpUntil([&] { return vntest::hasDisplayFocus(frame); }, WAIT))
            << "the display's keyboard focus is not in the main window";
        ViewSelector* views = frame->getViewSelector();
        keys.pressSymbol(XK_F2, vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return views->getSelectedViewId() == ViewId::SELECTION; }, WAIT))
            << "Ctrl+F2 switched nothing; the focus is " << focusName();
        keys.pressSymbol(XK_F1, vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return views->getSelectedViewId() == ViewId::TEXT; }, WAIT))
            << "Ctrl+F1 switched nothing; the focus is " << focusName();
    }

    void everyDialogTakesTheKeys(const std::string& layout);

    fs::path second, differing;
};

struct Row {
    const char* name;
    unsigned long key;
    // The user's clicks that open it.
    std::function<void()> open;
    // The dialog shown without a modal run; none for a dialog that runs one
    // (it is answered inside the clicks that open it).
    std::function<VnDialog*()> shown;
    // What the key did, beyond closing the dialog.
    std::function<bool()> done;
    // The key that answers the question before it, when one comes first.
    unsigned long lead = 0;
    // The modifiers held with the key (RealKeys::Modifier).
    int modifiers = vntest::RealKeys::NONE;
};

std::string keyName(const Row& row) {
    std::string name = row.modifiers & vntest::RealKeys::CTRL ? "Ctrl+" : "";
    if (row.key == XK_Escape) return name + "Escape";
    if (row.key == XK_Return) return name + "Return";
    if (row.key >= XK_F1 && row.key <= XK_F12) return name + "F" + std::to_string(row.key - XK_F1 + 1);
    return name + std::to_string(row.key);
}

void DialogKeyboard::everyDialogTakesTheKeys(const std::string& layout) {
    ASSERT_TRUE(keys.setLayout(layout));
    ToolBar* bar = frame->getToolBar();
    auto menu = [&](int buttonId, VnMenuPopup* popup) {
        return Row{"", XK_Escape, [=, this] { openMenu(buttonId, popup); }, [=] { return popup; }, {}};
    };
    auto named = [](Row row, const char* name, unsigned long key) {
        row.name = name;
        row.key = key;
        return row;
    };
    auto preferences = [&] {
        VnMenuPopup* main = openMenu(ToolBar::MAIN_BUTTON_ID, bar->getMainMenu());
        clickEntry(main, MainFrame::ID_PREFERENCES);
    };
    auto newCode = [&] { click(frame->getCodeManager()->getNewCodeButton()); };
    auto codeDlg = [&]() -> VnDialog* { return frame->getCodeManager()->getCodeDlg(); };
    auto textDlg = [&]() -> VnDialog* { return frame->getTextManager()->getTextEditDlg(); };
    auto newGroup = [&] {
        GroupManager* groups = frame->getGroupManager();
        VnMenuPopup* popup = groups->getNewGroupMenu();
        click(groups->getNewGroupButton());
        ASSERT_TRUE(vntest::pumpUntil([&] { return popup->IsShownOnScreen(); }, WAIT));
        clickEntry(popup, GroupManager::GROUP_EMPTY_ID);
    };
    auto groupDlg = [&]() -> VnDialog* { return frame->getGroupManager()->getGroupEditDlg(); };
    auto mediaChooserCancelled = [&] {
        ASSERT_NO_FATAL_FAILURE(openTheTextDialog());
        TextEditDlg* dlg = frame->getTextManager()->getTextEditDlg();
        ASSERT_TRUE(vntest::pumpUntil([&] { return dlg->IsShownOnScreen(); }, WAIT));
        vntest::ShownFileChooser chooser;
        click(dlg->getChooseButton());
        EXPECT_TRUE(chooser.seen().seen) << "no media chooser";
    };
    auto merge = [&] {
        VnMenuPopup* load = openMenu(ToolBar::LOAD_BUTTON_ID, bar->getLoadMenu());
        clickEntry(load, MainFrame::ID_FUSION_PROJECT);
    };
    // The merge label question, after the second project was picked.
    auto mergeLabel = [&] {
        mainPrefs->ChangePref("FUSION_PROJECT_HINT", "1");
        vntest::FileAnswers::pushPaths({wxString::FromUTF8(second.string())});
        merge();
    };
    // The difference of the two "Interview" texts, after the label question.
    auto mergeDiffering = [&] {
        mainPrefs->ChangePref("FUSION_PROJECT_HINT", "1");
        vntest::FileAnswers::pushPaths({wxString::FromUTF8(differing.string())});
        merge();
    };
    auto colourBar = [&] {
        const wxRect row = motherRow()->GetScreenRect();
        vntest::pumpEvents(700);
        clickAt(wxPoint(row.x + 2, row.y + row.height / 2));
    };
    // The new codes of the rows before have changed the project.
    auto newProject = [&] {
        ASSERT_TRUE(Project::getActiveProject()->isDirty());
        clickEntry(openMenu(ToolBar::MAIN_BUTTON_ID, bar->getMainMenu()), MainFrame::ID_NEW_PROJECT);
    };
    // A code pinned as a user pins it: with the pin tool of its row.
    auto pinCode = [&](const std::wstring& name) {
        if (!codeNamed(name)) CodeRegistry::create(Project::getActiveProject()->getRootCode(), name, -1, true);
        const boost::shared_ptr<Code> code = codeNamed(name);
        ASSERT_NE(code, nullptr);
        CodeLabel* row = nullptr;
        ASSERT_TRUE(vntest::pumpUntil(
            [&] {
                row = frame->getCodeManager()->findLabel(code);
                return row && row->IsShownOnScreen();
            },
            WAIT))
            << "no row for the code";
        PinBoard* board = PinBoard::getInstance(nullptr);
        ASSERT_NO_FATAL_FAILURE(clickRowTool(row, frame->getCodeManager()->getToolPopup(), ToolPopup::PINBOARD_ID));
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->containsPinable(Pinable(code)); }, WAIT))
            << "the code was not pinned";
    };
    auto popup = [&]() -> VnDialog* { return PinBoard::getInstance(nullptr)->getPinPopup(); };
    // The board, opened with its button and three pins wide, overflows
    // with the fourth pin (pinned from here: the board covers the code
    // tree) and opens its pop-up below the last pin by itself.
    auto overflowOnTheBoard = [&] {
        PinBoard* board = PinBoard::getInstance(nullptr);
        ASSERT_FALSE(board->IsShown());
        click(frame->FindWindow(MainFrame::PIN_BOARD_BUTTON_ID));
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->IsShownOnScreen(); }, WAIT));
        vntest::pumpUntilSeen(board);
        for (const wchar_t* name : {L"Pinned 1", L"Pinned 2", L"Pinned 3", L"Pinned 4"}) {
            CodeRegistry::create(Project::getActiveProject()->getRootCode(), name, -1, true);
            board->addPinable(Pinable(codeNamed(name)));
            if (!board->getPinPopup()->isEmpty()) return;
            vntest::pumpEvents(300);
        }
        FAIL() << "the board never overflowed";
    };
    // A pinning while the full board is closed opens the board and its
    // pop-up together.
    auto overflowWithTheBoard = [&](const wchar_t* name) {
        PinBoard* board = PinBoard::getInstance(nullptr);
        ASSERT_FALSE(board->IsShown());
        ASSERT_FALSE(board->getPinPopup()->isEmpty());
        ASSERT_NO_FATAL_FAILURE(pinCode(name));
    };
    // The button of the last pin closes the pop-up the board opened and
    // opens it again below itself.
    auto toggledWithItsButton = [&] {
        ASSERT_NO_FATAL_FAILURE(overflowWithTheBoard(L"Pinned 6"));
        PinBoard* board = PinBoard::getInstance(nullptr);
        PinPopup* shown = board->getPinPopup();
        ASSERT_TRUE(vntest::pumpUntil([&] { return shown->IsShownOnScreen(); }, WAIT));
        ASSERT_FALSE(board->getPins().empty());
        wxWindow* button = board->getPins().back()->getPinPopupButton();
        click(button);
        ASSERT_TRUE(vntest::pumpUntil([&] { return !shown->IsShown(); }, WAIT)) << "the button did not close it";
        click(button);
        ASSERT_TRUE(vntest::pumpUntil([&] { return shown->IsShownOnScreen(); }, WAIT)) << "the button did not open it";
        vntest::pumpUntil(
            [&] {
                const wxRect at(button->GetScreenPosition(), button->GetSize());
                return shown->GetScreenPosition() == wxPoint(at.GetRight() + 1 - shown->GetSize().x, at.GetBottom());
            },
            WAIT);
        const wxRect at(button->GetScreenPosition(), button->GetSize());
        EXPECT_EQ(shown->GetScreenPosition(), wxPoint(at.GetRight() + 1 - shown->GetSize().x, at.GetBottom()))
            << "the pop-up does not hang from the button";
    };
    // The board button closes the board with its pop-up open; the next
    // press opens the board again.
    auto boardReopened = [&] {
        ASSERT_NO_FATAL_FAILURE(overflowWithTheBoard(L"Pinned 7"));
        PinBoard* board = PinBoard::getInstance(nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->getPinPopup()->IsShownOnScreen(); }, WAIT));
        wxWindow* button = frame->FindWindow(MainFrame::PIN_BOARD_BUTTON_ID);
        click(button);
        ASSERT_TRUE(vntest::pumpUntil([&] { return !board->IsShown() && !board->getPinPopup()->IsShown(); }, WAIT))
            << "the board button did not close the board and its pop-up";
        click(button);
    };
    // The board under the closed pop-up holds the keyboard: Escape closes it.
    auto boardClosesToo = [&] {
        PinBoard* board = PinBoard::getInstance(nullptr);
        EXPECT_TRUE(vntest::pumpUntil([&] { return vntest::hasDisplayFocus(board); }, WAIT))
            << "the keyboard did not go back to the pin board";
        keys.pressSymbol(XK_Escape);
        return vntest::pumpUntil([&] { return !board->IsShown(); }, WAIT);
    };
    // The code operator between two codes of the selection view's side A,
    // chosen by clicks on their rows.
    auto operatorDropDown = [&]() -> DropDownCtrl* {
        auto* view = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION));
        return view ? view->getFilterA()->getOperatorSelection() : nullptr;
    };
    auto operatorList = [&](bool down) {
        ASSERT_NO_FATAL_FAILURE(showView(ViewId::SELECTION, XK_F2));
        if (!operatorDropDown()) {
            if (!codeNamed(L"Father"))
                CodeRegistry::create(Project::getActiveProject()->getRootCode(), L"Father", -1, true);
            for (const wchar_t* name : {L"Mother", L"Father"}) {
                CodeLabel* row = nullptr;
                ASSERT_TRUE(vntest::pumpUntil(
                    [&] {
                        row = frame->getCodeManager()->findLabel(codeNamed(name));
                        return row && row->IsShownOnScreen();
                    },
                    WAIT));
                click(row);
            }
        }
        ASSERT_TRUE(vntest::pumpUntil([&] { return operatorDropDown() != nullptr; }, WAIT)) << "no operator";
        // The view gives the keyboard back to the field where it was last;
        // a click in the view's text takes it from there.
        if (wxWindow::FindFocus() == operatorDropDown()->getTextCtrl()->getTextCtrl()) {
            auto* view = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION));
            click(view->getEditorA());
            ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == view->getEditorA(); }, WAIT));
        }
        ASSERT_NO_FATAL_FAILURE(openDropDownList(operatorDropDown(), down));
    };
    auto operatorIs = [&](CodeFilterOperator op) {
        auto* view = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION));
        return view->getFilterA()->getFilterData().codeOperator == op;
    };
    // The table view's choice whether every code counts apart, opened after
    // a click on the text's row.
    auto aggregationDropDown = [&]() -> DropDownCtrl* {
        auto* view = dynamic_cast<TableViewArea*>(frame->getViewPanelArea()->getView(ViewId::TABLE));
        return view ? view->getTextsCodesTable()->getAggregationDropDown() : nullptr;
    };
    auto aggregationList = [&](bool down) {
        ASSERT_NO_FATAL_FAILURE(showView(ViewId::TABLE, XK_F5));
        TextLabel* row = frame->getTextManager()->findTextLabel(text());
        ASSERT_NE(row, nullptr);
        click(row);
        ASSERT_NO_FATAL_FAILURE(openDropDownList(aggregationDropDown(), down));
    };
    auto aggregatesByCodes = [&] {
        auto* option = dynamic_cast<TypedDropDownOption<bool>*>(aggregationDropDown()->getSelectedOption());
        return option && option->getValue();
    };
    auto inTheTextView = [&] { return frame->getViewSelector()->getSelectedViewId() == ViewId::TEXT; };
    const Row rows[] = {
        named(menu(ToolBar::MAIN_BUTTON_ID, bar->getMainMenu()), "the main menu", XK_Escape),
        named(menu(ToolBar::LOAD_BUTTON_ID, bar->getLoadMenu()), "the load menu", XK_Escape),
        named(menu(ToolBar::SAVE_BUTTON_ID, bar->getSaveMenu()), "the save menu", XK_Escape),
        named(menu(ToolBar::EXPORT_BUTTON_ID, bar->getExportMenu()), "the export menu", XK_Escape),
        {"the preferences", XK_Escape, preferences, [&]() -> VnDialog* { return frame->getPreferenceDlg(); }, {}},
        {"the code dialog of a new code", XK_Escape, newCode, codeDlg, {}},
        {"the code dialog of a new code", XK_Return, newCode, codeDlg, {}},
        {"the text dialog", XK_Escape, [&] { openTheTextDialog(); }, textDlg, {}},
        {"the text dialog", XK_Return, [&] { openTheTextDialog(); }, textDlg, {}},
        {"the text dialog after its media chooser was cancelled", XK_Escape, mediaChooserCancelled, textDlg, {}},
        {"the text dialog after its media chooser was cancelled", XK_Return, mediaChooserCancelled, textDlg, {}},
        {"the new text menu", XK_Escape,
         [&] {
             click(frame->getTextManager()->getNewTextButton());
             ASSERT_TRUE(vntest::pumpUntil([&] { return frame->getTextManager()->getNewTextMenu()->IsShown(); }, WAIT));
         },
         [&]() -> VnDialog* { return frame->getTextManager()->getNewTextMenu(); }, {}},
        {"the group dialog of a new group", XK_Escape, newGroup, groupDlg, {}},
        {"the group dialog of a new group", XK_Return, newGroup, groupDlg, {}},
        {"the pin board", XK_Escape, [&] { click(frame->FindWindow(MainFrame::PIN_BOARD_BUTTON_ID)); },
         [&]() -> VnDialog* { return PinBoard::getInstance(nullptr); }, {}},
        {"the coding pop-up", XK_Escape, [&] { openTheCodingPopup(); },
         [&]() -> VnDialog* { return editor()->getCodeAssignmentDlg(); }, {}},
        {"the pin board opened from the coding pop-up", XK_Escape, [&] { pinFromTheCodingPopup(); },
         [&]() -> VnDialog* { return PinBoard::getInstance(nullptr); }, {}},
        {"the overflow pop-up the pin board opens as it overflows", XK_Escape, overflowOnTheBoard, popup,
         boardClosesToo},
        {"the overflow pop-up opened with the pin board by a pinning", XK_Escape,
         [&] { overflowWithTheBoard(L"Pinned 5"); }, popup, boardClosesToo},
        {"the overflow pop-up closed and opened again with its button", XK_Escape, toggledWithItsButton, popup,
         boardClosesToo},
        {"the pin board closed with its overflow pop-up open and opened again", XK_Escape, boardReopened,
         [&]() -> VnDialog* { return PinBoard::getInstance(nullptr); }, {}},
        {"the edit menu of a code row", XK_Escape,
         [&] { clickRowTool(motherRow(), frame->getCodeManager()->getToolPopup(), CodeToolPopup::MORE_ID); },
         [&]() -> VnDialog* { return frame->getCodeManager()->getToolPopup()->getEditMenu(); }, {}},
        {"the colour pop-up of a code row", XK_Escape, colourBar, {}, {}},
        {"the colour pop-up of a code row", XK_Return, colourBar, {}, {}},
        {"the question whether to save the changes", XK_Escape, newProject, {}, [&] { return hasText(L"Interview"); }},
        {"the merge hint", XK_Escape, merge, {}, {}},
        {"the merge hint", XK_Return, merge, {}, {}},
        {"the merge label question", XK_Escape, mergeLabel, {}, [&] { return !hasText(L"Other"); }},
        {"the merge label question", XK_Return, mergeLabel, {}, [&] { return hasText(L"Other"); }},
        {"the merge's differences", XK_Escape, mergeDiffering, {}, [&] { return !hasText(L"Extra"); }, XK_Return},
        {"the merge's differences", XK_Return, mergeDiffering, {}, [&] { return hasText(L"Extra"); }, XK_Return},
        {"the code operator's list of the selection view", XK_Escape, [&] { operatorList(false); },
         [&]() -> VnDialog* { return operatorDropDown()->getPopup(); },
         [&] { return operatorIs(CodeFilterOperator::OR); }},
        {"the code operator's list of the selection view, after Down", XK_Return, [&] { operatorList(true); },
         [&]() -> VnDialog* { return operatorDropDown()->getPopup(); },
         [&] { return operatorIs(CodeFilterOperator::AND); }},
        {"the code operator's list of the selection view, left for the text view", XK_F1, [&] { operatorList(false); },
         [&]() -> VnDialog* { return operatorDropDown()->getPopup(); }, inTheTextView, 0, vntest::RealKeys::CTRL},
        {"the table view's count of the codes", XK_Escape, [&] { aggregationList(false); },
         [&]() -> VnDialog* { return aggregationDropDown()->getPopup(); }, [&] { return !aggregatesByCodes(); }},
        {"the table view's count of the codes, after Down", XK_Return, [&] { aggregationList(true); },
         [&]() -> VnDialog* { return aggregationDropDown()->getPopup(); }, aggregatesByCodes},
        {"the table view's count of the codes, left for the text view", XK_F1, [&] { aggregationList(false); },
         [&]() -> VnDialog* { return aggregationDropDown()->getPopup(); }, inTheTextView, 0, vntest::RealKeys::CTRL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + ", " + keyName(row) + ", layout " + layout);
        if (!row.shown) {
            // The keys go in once the dialog is on the screen and settled.
            bool displayFocus = false;
            std::optional<vntest::RealDialogAnswer> answer, lead;
            auto arm = [&] {
                answer.emplace([&](VnDialog&) { keys.pressSymbol(row.key); },
                               [&](VnDialog& dlg) { displayFocus = vntest::hasDisplayFocus(&dlg); });
            };
            if (row.lead)
                // Armed once the question before it has gone, so that it
                // answers only the dialog that follows.
                lead.emplace([&](VnDialog& question) {
                    wxWeakRef<VnDialog> alive(&question);
                    keys.pressSymbol(row.lead);
                    if (vntest::pumpUntil([&] { return !alive || !alive->IsShown(); }, WAIT)) arm();
                });
            else
                arm();
            ASSERT_NO_FATAL_FAILURE(row.open());
            if (lead) {
                ASSERT_TRUE(vntest::pumpUntil([&] { return lead->answeredByKeys(); }, WAIT))
                    << "the question before it did not take its key";
                ASSERT_TRUE(answer.has_value());
            }
            ASSERT_TRUE(vntest::pumpUntil([&] { return answer->dialogSeen(); }, WAIT)) << "the dialog did not open";
            vntest::pumpUntil([&] { return answer->answeredByKeys(); }, 5000);
            EXPECT_TRUE(answer->answeredByKeys())
                << "the key did not reach the dialog; the display's focus is "
                << (displayFocus ? "in the dialog" : "outside the dialog") << ", the program's on " << focusName();
        } else {
            ASSERT_NO_FATAL_FAILURE(row.open());
            VnDialog* dlg = row.shown();
            ASSERT_NE(dlg, nullptr);
            wxWeakRef<VnDialog> alive(dlg);
            ASSERT_TRUE(vntest::pumpUntil([&] { return dlg->IsShownOnScreen(); }, WAIT)) << "the dialog did not open";
            // The window manager places and focuses a new frame in steps of
            // its own: a user sees it only after they are done.
            vntest::pumpUntilSeen(dlg);
            const bool displayFocus = vntest::hasDisplayFocus(dlg);
            keys.pressSymbol(row.key, row.modifiers);
            EXPECT_TRUE(vntest::pumpUntil([&] { return !alive || !alive->IsShown(); }, WAIT))
                << "the key did not reach the dialog; the display's focus is "
                << (displayFocus ? "in the dialog" : "outside the dialog") << ", the program's on " << focusName();
            if (alive && alive->IsShown()) alive->Hide();
        }
        if (row.done) EXPECT_TRUE(row.done()) << "the key did not do its work";
        keyboardIsBackInTheMainWindow();
    }
}

TEST_F(DialogKeyboard, OnAUSLayout) { everyDialogTakesTheKeys("us"); }

TEST_F(DialogKeyboard, OnAGermanLayout) { everyDialogTakesTheKeys("de"); }

}  // namespace

namespace {

// The main window in a language, maximised, under a window manager.
class ModalMessageKeys : public vntest::WithWindowManager<vntest::RealMainWindow>,
                         public ::testing::WithParamInterface<const char*> {
protected:
    std::string startPreferences() const override {
        return std::string("LANGUAGE=") + GetParam() + "\nWINDOW_MAXIMIZED=1\n";
    }

    // What the main window's and the editor's hotkeys change.
    struct Seen {
        std::size_t codes = 0, texts = 0;
        int view = 0;
        bool textList = false, codeTree = false, dirty = false;
        std::size_t selections = 0;
        bool operator==(const Seen&) const = default;
    };
    Seen seen() const {
        auto project = Project::getActiveProject();
        Seen s;
        s.codes = project->getRootCode()->getDescendants().size();
        s.texts = DocumentRegistry::getAllTexts(project).size();
        s.view = frame->getViewSelector()->getSelectedViewId();
        s.textList = frame->getTextManager()->IsShown();
        s.codeTree = frame->getCodeManager()->IsShown();
        s.dirty = project->isDirty();
        s.selections = editor() ? editor()->getSelections().size() : 0;
        return s;
    }

    // A double click on the word "words" of the text in the text view.
    void selectAWord() {
        TextLabel* row = frame->getTextManager()->findTextLabel(text());
        ASSERT_NE(row, nullptr);
        if (!frame->getTextManager()->isSelected(text())) clickAt(centreOf(row));
        Editor* ed = editor();
        ASSERT_TRUE(vntest::pumpUntil([&] { return ed && ed->IsShownOnScreen(); }, WAIT));
        vntest::pumpUntilSeen(ed);
        // Found once the editor has laid the text out where it stands (the
        // maximised window's size may come after the first layout): the
        // same place twice in a row.
        wxPoint word(-1, -1), onScreen(-1, -1);
        vntest::pumpUntil(
            [&] {
                const wxPoint before = onScreen;
                word = wxPoint(-1, -1);
                const wxSize client = ed->GetClientSize();
                for (int y = 0; y < client.y && word.y < 0; ++y)
                    for (int x = ed->getViewRect().x + 1; x < client.x / 2 && word.y < 0; x += 2) {
                        Block* block = nullptr;
                        wxRect rect;
                        const int inner = ed->getCaretForClick(wxPoint(x, y), block, rect);
                        const int inView = y + ed->getViewRect().y;
                        if (block && inner >= 0 && block->getStart() + inner == 8 && inView > rect.y + 2 &&
                            inView < rect.y + rect.height - 2)
                            word = {x, y};
                    }
                onScreen = word.y >= 0 ? ed->ClientToScreen(word) : wxPoint(-1, -1);
                return word.y >= 0 && onScreen == before;
            },
            WAIT);
        ASSERT_GE(word.y, 0) << "the word is nowhere in the editor";
        // The double click begins a click series of its own: each window
        // counts its clicks until 300 ms after the last one, and the row's
        // click and any earlier one in the editor are reported by then.
        ASSERT_TRUE(vntest::pumpUntil([&] { return !row->isClicked() && !ed->isClicked(); }, WAIT));
        moveTo(onScreen);
        sim.MouseDblClick();
        ASSERT_TRUE(vntest::pumpUntil([&] { return !ed->getSelections().empty(); }, WAIT)) << "no word selected";
        // The click's series over, so that the next keys are no part of it.
        ASSERT_TRUE(vntest::pumpUntil([&] { return !ed->isClicked(); }, WAIT));
    }
};

// While the copy hint is open, no hotkey of the main window or of the editor
// acts, whatever window manager and layout: the hint keeps the keyboard, and
// Return closes it; then the main window's keys answer again.
TEST_P(ModalMessageKeys, NoHotkeyActsWhileTheCopyHintIsOpen) {
    ASSERT_TRUE(keys.setLayout(std::string(GetParam()) == "de" ? "de" : "us"));
    ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsMaximized(); }, WAIT)) << "not maximised";
    ASSERT_NO_FATAL_FAILURE(selectAWord());
    const Seen before = seen();
    struct Key {
        const char* name;
        unsigned long symbol;
        int modifiers;
    };
    using K = vntest::RealKeys;
    const Key hotkeys[] = {
        {"the new-code key", XK_n, K::CTRL},        {"the selection view's key", XK_F2, K::CTRL},
        {"the text list's key", XK_comma, K::CTRL}, {"the code tree's key", XK_period, K::CTRL},
        {"the memo key", XK_m, K::CTRL | K::SHIFT}, {"the search key", XK_f, K::CTRL},
        {"the new-text key", XK_t, K::CTRL},        {"the editor's select-all key", XK_a, K::CTRL},
        {"the editor's bold key", XK_b, K::CTRL},   {"the save key", XK_s, K::CTRL},
    };
    MessageDlg* hint = nullptr;
    std::string layoutFaults;
    // Any other dialog that a key opens is closed again at once, and named.
    std::vector<std::string> opened;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (VnDialog* open : VnDialog::getOpenDialogs()) {
            if (open == hint || !open->IsShown()) continue;
            opened.push_back(typeid(*open).name());
            if (open->isModalRunning())
                open->answerModal(VnDialog::RESULT_CANCELLED);
            else
                open->Hide();
        }
    });
    vntest::RealDialogAnswer answer(
        [&](VnDialog& dialog) {
            guard.Start(50);
            for (const Key& key : hotkeys) {
                SCOPED_TRACE(key.name);
                keys.pressSymbol(key.symbol, key.modifiers);
                vntest::pumpEvents(300);
                EXPECT_TRUE(dialog.IsShown()) << "the hint closed";
                EXPECT_TRUE(opened.empty()) << "opened " << (opened.empty() ? "" : opened.front());
                opened.clear();
                EXPECT_TRUE(seen() == before) << "the key acted in the main window";
                EXPECT_TRUE(vntest::hasDisplayFocus(&dialog)) << "the hint lost the display's keyboard focus";
                EXPECT_EQ(wxWindow::FindFocus(), hint ? hint->findButton(MessageDlg::ID_OK) : nullptr)
                    << "the hint's OK lost the focus";
            }
            guard.Stop();
            keys.pressSymbol(XK_Return);
        },
        [&](VnDialog& dialog) {
            hint = dynamic_cast<MessageDlg*>(&dialog);
            if (hint) layoutFaults = vntest::messageDlgFaults(*hint, hint->findButton(MessageDlg::ID_OK));
        });
    keys.pressSymbol(XK_c, K::CTRL);
    ASSERT_TRUE(vntest::pumpUntil([&] { return answer.dialogSeen(); }, WAIT)) << "the copy hint did not open";
    vntest::pumpUntil([&] { return answer.answeredByKeys(); }, WAIT);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(layoutFaults, "");
    EXPECT_TRUE(answer.answeredByKeys()) << "Return did not close the hint";
    guard.Stop();
    EXPECT_TRUE(seen() == before) << "a key acted after the hint closed";

    // The keyboard is the main window's again.
    EXPECT_TRUE(vntest::pumpUntil([&] { return vntest::hasDisplayFocus(frame); }, WAIT));
    keys.pressSymbol(XK_F2, K::CTRL);
    EXPECT_TRUE(vntest::pumpUntil(
        [&] { return frame->getViewSelector()->getSelectedViewId() == ViewId::SELECTION; }, WAIT))
        << "Ctrl+F2 switched nothing after the hint";
}

INSTANTIATE_TEST_SUITE_P(Languages, ModalMessageKeys, ::testing::Values("de", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
