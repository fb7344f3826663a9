// A tour of the real main window for review by eye (scripts/tour): a
// generated project is written to a file and opened the way the start-up
// opens a file named on the command line, in a window sized like the
// start-up sizes it; then every view, the side panels, the pin board, the
// dialogs and the pop-ups are shown one after the other. With
// VN_SCREENSHOT_DIR set, each is saved there as tour-NN-<name>.png.
#include <gtest/gtest.h>

#include <wx/display.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Main.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/FusionProjectDifferenceDlg.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/LanguageDlg.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/TextEditDlg.h"
#include "dialogs/UpdateDlg.h"
#include "dialogs/VnLastFilesMenuPopup.h"
#include "dialogs/VnMenuPopup.h"
#include "editor/Editor.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownPopup.h"
#include "gui/VnButton.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrameFixture.h"
#include "mainframe/ToolBar.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "pins/CodeAssignmentDlg.h"
#include "pins/CommentPopup.h"
#include "pins/CommentSelector.h"
#include "pins/PinBoard.h"
#include "pins/PinPopup.h"
#include "preferences/PreferenceDlg.h"
#include "style/SharedStyle.h"
#include "support/ProjectGenerator.h"
#include "views/TextViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

// The first shown window of the type below the root, depth first.
template <typename T>
T* findShown(wxWindow* root) {
    if (!root) return nullptr;
    for (wxWindow* child : root->GetChildren()) {
        if (!child->IsShown()) continue;
        if (auto* match = dynamic_cast<T*>(child)) return match;
        if (T* inner = findShown<T>(child)) return inner;
    }
    return nullptr;
}

class TourScreenshot : public vntest::MainFrameFixture {
protected:
    // Saves the screen as tour-NN-<name> (when screenshots are asked for).
    void shot(const std::string& name) {
        vntest::pumpEvents(250);
        char number[8];
        std::snprintf(number, sizeof number, "%02d", ++count);
        vntest::screenshotIfRequested("tour-" + std::string(number) + "-" + name);
    }
    // Shows the dialog, saves the screen and destroys it.
    void shotOf(wxWindow* window, const std::string& name) {
        window->Show(true);
        window->Raise();
        shot(name);
        EXPECT_TRUE(window->IsShown()) << name;
        window->Destroy();
        vntest::pumpEvents(50);
    }
    void selectView(int viewId, const std::string& name) {
        frame->getViewSelector()->setSelectedView(viewId);
        vntest::pumpEvents(150);
        EXPECT_EQ(frame->getViewSelector()->getSelectedViewId(), viewId) << name;
        shot("view-" + name);
    }

    int count = 0;
};

TEST_F(TourScreenshot, EveryViewPanelDialogAndPopup) {
    // A small generated project, with a few names of the lengths users give.
    vnbench::GeneratorOptions options;
    options.texts = 40;
    options.textLength = 1500;
    options.codes = 60;
    options.topLevelCodes = 10;
    options.codings = 3000;
    options.comments = 120;
    options.textMemos = 10;
    options.groups = 4;
    options.groupMembers = 8;
    vnbench::GeneratedProject generated = vnbench::generateProject(options);
    generated.codes[0]->setName(L"Feelings");
    generated.codes[1]->setName(L"Coping strategies during night shifts in the emergency ward");
    generated.codes[2]->setName(L"Selbstwirksamkeitserwartungen");
    generated.texts[0]->setTitle(L"Interview with a nurse about the first year on the ward");
    const boost::filesystem::path file = dir.file("tour.vnq3");
    ASSERT_TRUE(ProjectFileWriter::save(generated.project, file));
    vnbench::discardProject(generated);

    // Sized as the start-up sizes a first start's window, then the file opened.
    const wxRect display = wxDisplay(0u).GetGeometry();
    frame->SetSize(Varnolith::initialWindowSize(-1, -1, display.GetSize(), *frame->getScaledCollapseThreshold(),
                                                *frame->getScaledMinWidth()));
    frame->Centre();
    frame->refreshMainPanel();
    ASSERT_TRUE(frame->loadProject(file));
    vntest::pumpEvents(200);
    shot("opened-project");

    const auto project = Project::getActiveProject();
    const auto texts = DocumentRegistry::getAllTexts(project);
    ASSERT_FALSE(texts.empty());
    const auto text = texts.front();

    // --- the six views, the text view with a text open
    MainFrame::getTextManager()->select(text);
    auto* textView = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
    ASSERT_NE(textView, nullptr);
    selectView(ViewId::TEXT, "text");
    selectView(ViewId::SELECTION, "selection");
    selectView(ViewId::SEARCH, "search");
    selectView(ViewId::SUMMARY, "summary");
    const auto groups = GroupRegistry::getAllGroups(project);
    if (!groups.empty()) MainFrame::getGroupManager()->selectGroup(groups.front(), true, true);
    selectView(ViewId::GROUP, "group");
    selectView(ViewId::TABLE, "table");
    selectView(ViewId::TEXT, "text-again");

    // --- side panels: collapsed and shown again
    frame->getCollapseLeftBtn()->onPress();
    vntest::pumpEvents(150);
    shot("left-column-collapsed");
    if (frame->getExpandLeftBtn()->IsShown()) frame->getExpandLeftBtn()->onPress();
    vntest::pumpEvents(150);
    // The hover tool bar of a code row, with the pointer on the row.
    CodeManager* codes = MainFrame::getCodeManager();
    const auto firstCode = project->getRootCode()->getChildren().front();
    if (CodeLabel* row = codes->getCodeLabel(firstCode.get())) {
        const wxPoint centre = row->GetScreenRect().GetPosition() + wxPoint(40, row->GetSize().y / 2);
        row->WarpPointer(row->ScreenToClient(centre).x, row->ScreenToClient(centre).y);
        vntest::pumpEvents(100);
        codes->getToolPopup()->setAssignedCode(firstCode);
        codes->getToolPopup()->assignToEntityLabel(row);
        shot("code-row-tool-bar");
        codes->getToolPopup()->removeAssignment();
    }

    // --- tool-bar menus and the recent projects menu
    mainPrefs->ChangePref("LAST_PROJECT_01", wxString(file.string()));
    mainPrefs->ChangePref("LAST_PROJECT_02", "/home/researcher/archive/2023/longitudinal-study-of-hospital-nursing-"
                                             "staff/second-wave-interviews-coded-by-two-coders.vnq3");
    ToolBar* bar = frame->getToolBar();
    const std::vector<std::pair<VnMenuPopup*, std::string>> menus = {{bar->getMainMenu(), "main-menu"},
                                                                      {bar->getLoadMenu(), "recent-files-menu"},
                                                                      {bar->getSaveMenu(), "save-menu"},
                                                                      {bar->getExportMenu(), "export-menu"}};
    for (const auto& [menu, name] : menus) {
        if (!menu) continue;
        menu->open();
        shot(name);
        EXPECT_TRUE(menu->IsShown()) << name;
        menu->Hide();
    }

    // --- the coding pop-up of the editor over the first coding
    Editor* editor = textView->getEditor();
    const auto codings = PassageRegistry::getCodings(boost::shared_ptr<Document>(text));
    if (!codings.empty()) {
        const int at = codings.front()->getRange().getStart();
        CodeAssignmentDlg* assignment = editor->getCodeAssignmentDlg();
        assignment->setPassages(PassageRegistry::getPassages(text, Range(at, 1)));
        assignment->SetPosition(editor->GetScreenPosition() + wxPoint(80, 120));
        assignment->Show(true);
        shot("coding-popup");
        assignment->Hide();
    }

    // --- the comment owners' pop-up of the selection view's comment area
    frame->getViewSelector()->setSelectedView(ViewId::SELECTION);
    vntest::pumpEvents(100);
    if (auto* selector = findShown<CommentSelector>(frame->getViewPanelArea())) {
        wxCommandEvent more(wxEVT_BUTTON, CommentSelector::MORE_BUTTON_ID);
        selector->onPopupSelection(more);
        shot("comment-popup");
        if (selector->getCommentPopup()) selector->getCommentPopup()->Hide();
    }
    // A drop-down of the view's filter, open.
    if (auto* dropDown = findShown<DropDownCtrl>(frame->getViewPanelArea())) {
        dropDown->getOpenButton()->onPress();
        shot("drop-down");
        if (dropDown->getPopup()) dropDown->getPopup()->Hide();
    }
    frame->getViewSelector()->setSelectedView(ViewId::TEXT);

    // --- the pin board with its overflow pop-up
    PinBoard* board = PinBoard::getInstance(frame);
    board->SetPosition(frame->GetScreenPosition() + wxPoint(120, 120));
    board->Show(true);
    board->addPinable(Pinable(text));
    board->addPinable(Pinable(firstCode));
    board->addPinable(Pinable(DocRange(text, Range(10, 80))));
    if (!groups.empty()) board->addPinable(Pinable(groups.front()));
    for (auto it = std::next(texts.begin()); it != texts.end() && std::distance(texts.begin(), it) < 5; ++it)
        board->addPinable(Pinable(*it));
    shot("pin-board");
    board->showPopupOnLastPin();
    shot("pin-popup");
    if (board->getPinPopup()) board->getPinPopup()->Hide();
    board->Hide();

    // --- edit dialogs
    auto* codeDlg = new CodeEditDlg(wxColour(4, 75, 155), frame);
    codeDlg->setCode(firstCode);
    codeDlg->SetPosition(frame->GetScreenPosition() + wxPoint(100, 100));
    shotOf(codeDlg, "code-edit-dialog");
    auto* textDlg = new TextEditDlg(frame);
    textDlg->setText(text);
    textDlg->SetPosition(frame->GetScreenPosition() + wxPoint(100, 100));
    shotOf(textDlg, "text-edit-dialog");
    if (!groups.empty()) {
        GroupEditDlg* groupDlg = GroupEditDlg::create(frame);
        groupDlg->setGroup(groups.front());
        groupDlg->SetPosition(frame->GetScreenPosition() + wxPoint(100, 100));
        shotOf(groupDlg, "group-edit-dialog");
    }

    // --- the preferences, each tab, and a drop-down of one of them open
    PreferenceDlg* preferences = frame->getPreferenceDlg();
    ASSERT_NE(preferences, nullptr);
    preferences->Show();
    std::vector<PreferenceTabButton*> tabs;
    for (wxWindow* child : preferences->getTabPanel()->GetChildren())
        if (auto* tab = dynamic_cast<PreferenceTabButton*>(child)) tabs.push_back(tab);
    EXPECT_FALSE(tabs.empty());
    bool dropDownShown = false;
    for (size_t i = 0; i < tabs.size(); ++i) {
        tabs[i]->onPress();
        shot("preferences-tab-" + std::to_string(i + 1));
        if (auto* dropDown = dropDownShown ? nullptr : findShown<DropDownCtrl>(preferences)) {
            dropDown->getOpenButton()->onPress();
            shot("preferences-drop-down");
            if (dropDown->getPopup()) dropDown->getPopup()->Hide();
            dropDownShown = true;
        }
    }
    preferences->Hide();

    // --- language, merge differences, update progress, messages
    shotOf(new LanguageDlg(), "language-dialog");
    FusionProjectDifferenceDlg::DifferenceList differences;
    for (const auto& each : texts) {
        if (differences.size() == 12) break;
        differences.emplace_back(each, static_cast<int>(differences.size() % 3) + 2);
    }
    auto* merge = new FusionProjectDifferenceDlg(frame, differences);
    merge->centreOn(frame);
    shotOf(merge, "merge-differences-dialog");
    auto* update = new UpdateDlg();
    update->Centre();
    shotOf(update, "update-dialog");
    // Message dialogs lay themselves out when they are run.
    for (const auto& [key, question] : {std::pair<const char*, bool>{"OLD_FORMAT_HINT", false},
                                        std::pair<const char*, bool>{"SAVE_DIRTY_PROJECT", true}}) {
        MessageDlg* message = question ? MessageDlg::createQuestionDlg(frame, languagePrefs->GetPref(key))
                                       : MessageDlg::createNotificationDlg(frame, languagePrefs->GetPref(key));
        message->centreOn(frame);
        vntest::ModalAnswers::pushAction([&](VnDialog&) {
            shot(question ? "question" : "notification");
            return VnDialog::RESULT_CANCELLED;
        });
        message->showModal();
        message->Destroy();
    }

    EXPECT_GE(count, 25);
}

}  // namespace
