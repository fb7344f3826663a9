#pragma once
// A tour of the real main window: every view, the side panels, the rows'
// tool bars, the tool-bar menus, the pop-ups, the pin board, the edit
// dialogs with the colour pop-up, the preferences tabs and the other dialogs
// are shown one after the other, with a stop at each
// where the caller looks at what is shown (a screenshot, the texts).
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "PreferenceManager.h"
#include "commands/FusionProjectCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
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
#include "mainframe/MainFrame.h"
#include "mainframe/ToolBar.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "panels/GroupLabel.h"
#include "panels/GroupManager.h"
#include "panels/GroupToolPopup.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "dialogs/TextToolPopup.h"
#include "pins/CodeAssignmentDlg.h"
#include "pins/CommentPopup.h"
#include "pins/CommentSelector.h"
#include "pins/PinBoard.h"
#include "pins/PinPopup.h"
#include "preferences/PreferenceDlg.h"
#include "support/GuiTestUtils.h"
#include "support/ProjectGenerator.h"
#include "views/SelectiveViewArea.h"
#include "editor/Selection.h"
#include "views/TextViewArea.h"
#include "filters/gui/SelectiveFilter.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace vntest {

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

// The tour's project: a small generated project with a few names of the
// lengths users give, written to the file. False when it could not be written.
inline bool writeTourProject(const boost::filesystem::path& file) {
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
    const bool saved = ProjectFileWriter::save(generated.project, file);
    vnbench::discardProject(generated);
    return saved;
}

// Takes the tour of the main window, which shows the project loaded from the
// file. At each stop `stop` gets the stop's name while everything of the stop
// is shown; own modal dialogs are stopped at from inside their loop, through
// the scripted answers. Returns the number of stops.
inline int tourMainWindow(MainFrame* frame, const boost::filesystem::path& file,
                          const std::function<void(const std::string& name)>& atStop) {
    int count = 0;
    const auto stop = [&](const std::string& name) {
        ++count;
        atStop(name);
    };
    // Shows the dialog, stops and destroys it.
    const auto showAt = [&](wxWindow* window, const std::string& name) {
        window->Show(true);
        window->Raise();
        stop(name);
        EXPECT_TRUE(window->IsShown()) << name;
        window->Destroy();
        pumpEvents(50);
    };
    const auto selectView = [&](int viewId, const std::string& name) {
        frame->getViewSelector()->setSelectedView(viewId);
        pumpEvents(150);
        EXPECT_EQ(frame->getViewSelector()->getSelectedViewId(), viewId) << name;
        stop("view-" + name);
    };
    stop("opened-project");

    const auto project = Project::getActiveProject();
    const auto texts = DocumentRegistry::getAllTexts(project);
    EXPECT_FALSE(texts.empty());
    if (texts.empty()) return count;
    const auto text = texts.front();

    // --- the six views, the text view with a text open
    MainFrame::getTextManager()->select(text);
    auto* textView = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
    EXPECT_NE(textView, nullptr);
    if (!textView) return count;
    selectView(ViewId::TEXT, "text");
    selectView(ViewId::SELECTION, "selection");
    selectView(ViewId::SEARCH, "search");
    selectView(ViewId::SUMMARY, "summary");
    if (const auto groups = GroupRegistry::getAllGroups(project); !groups.empty())
        MainFrame::getGroupManager()->selectGroup(groups.front(), true, true);
    selectView(ViewId::GROUP, "group");
    selectView(ViewId::TABLE, "table");
    selectView(ViewId::TEXT, "text-again");

    // --- side panels: collapsed and shown again
    frame->getCollapseLeftBtn()->onPress();
    pumpEvents(150);
    stop("left-column-collapsed");
    if (frame->getExpandLeftBtn()->IsShown()) frame->getExpandLeftBtn()->onPress();
    pumpEvents(150);
    // The pointer on a row, where a user brings it before its tool bar shows.
    const auto pointAt = [](wxWindow* row) {
        const wxPoint centre = row->GetScreenRect().GetPosition() + wxPoint(40, row->GetSize().y / 2);
        row->WarpPointer(row->ScreenToClient(centre).x, row->ScreenToClient(centre).y);
        pumpEvents(100);
    };
    // The hover tool bar of a code row, with the pointer on the row.
    CodeManager* codes = MainFrame::getCodeManager();
    const auto firstCode = project->getRootCode()->getChildren().front();
    if (CodeLabel* row = codes->getCodeLabel(firstCode.get())) {
        pointAt(row);
        codes->getToolPopup()->setAssignedCode(firstCode);
        codes->getToolPopup()->assignToEntityLabel(row);
        stop("code-row-tool-bar");
        codes->getToolPopup()->removeAssignment();
    }
    // ... of a text row and of a group row.
    TextManager* textList = MainFrame::getTextManager();
    if (TextLabel* row = textList->findTextLabel(text)) {
        pointAt(row);
        textList->getToolPopup()->setAssignedText(text);
        textList->getToolPopup()->assignToEntityLabel(row);
        stop("text-row-tool-bar");
        textList->getToolPopup()->removeAssignment();
    }
    const auto groups = GroupRegistry::getAllGroups(project);
    GroupManager* groupPanel = MainFrame::getGroupManager();
    if (GroupLabel* row = groups.empty() ? nullptr : groupPanel->findGroupLabel(groups.front())) {
        pointAt(row);
        groupPanel->getToolPopup()->setAssignedGroup(groups.front());
        groupPanel->getToolPopup()->assignToEntityLabel(row);
        stop("group-row-tool-bar");
        groupPanel->getToolPopup()->removeAssignment();
    }
    // The pointer leaves the rows, as a user's would, so no row's tool tip
    // stays on screen in the later stops.
    {
        const wxRect area = frame->GetScreenRect();
        frame->WarpPointer(frame->ScreenToClient(area.GetBottomRight() - wxPoint(20, 20)).x,
                           frame->ScreenToClient(area.GetBottomRight() - wxPoint(20, 20)).y);
        pumpEvents(100);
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
        stop(name);
        EXPECT_TRUE(menu->IsShown()) << name;
        menu->Hide();
    }
    // The recent projects menu once more after its "Clear list" entry, as a
    // click on the entry sends it; then the list as it was.
    if (auto* load = dynamic_cast<VnLastFilesMenuPopup*>(bar->getLoadMenu())) {
        const std::vector<wxString> paths(load->getPaths().begin(), load->getPaths().end());
        wxCommandEvent clear(wxEVT_BUTTON, VnLastFilesMenuPopup::CLEAR_ID);
        load->GetEventHandler()->ProcessEvent(clear);
        pumpEvents(50);
        load->open();
        stop("recent-files-menu-cleared");
        load->Hide();
        for (auto it = paths.rbegin(); it != paths.rend(); ++it) load->addPath(*it);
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
        stop("coding-popup");
        assignment->Hide();
    }

    // --- a selection with its "Memo" button
    if (codings.size() > 3) {
        // Over the fourth coding, on a later line of its paragraph.
        const Range range = (*std::next(codings.begin(), 3))->getRange();
        const Range selected(range.getStart(), std::min(range.getLength(), 18));
        auto selection = boost::make_shared<Selection>(text, selected);
        editor->clearSelections();
        editor->addSelection(selection);
        editor->getPassageHandler().setPassage(selection);
        editor->Refresh();
        editor->Update();
        pumpEvents(100);
        editor->showMemoBut();
        stop("selection-memo-button");
        editor->clearSelections();
        editor->Refresh();
    }

    // --- the comment owners' pop-up of the selection view's comment area
    frame->getViewSelector()->setSelectedView(ViewId::SELECTION);
    pumpEvents(100);
    if (auto* selector = findShown<CommentSelector>(frame->getViewPanelArea())) {
        wxCommandEvent more(wxEVT_BUTTON, CommentSelector::MORE_BUTTON_ID);
        selector->onPopupSelection(more);
        stop("comment-popup");
        if (selector->getCommentPopup()) selector->getCommentPopup()->Hide();
    }
    // A drop-down of the view's filter, open; the filter shows its operator
    // only for more than one code, the table view always shows its own.
    DropDownCtrl* dropDown = findShown<DropDownCtrl>(frame->getViewPanelArea());
    if (!dropDown) {
        frame->getViewSelector()->setSelectedView(ViewId::TABLE);
        pumpEvents(100);
        dropDown = findShown<DropDownCtrl>(frame->getViewPanelArea());
    }
    EXPECT_NE(dropDown, nullptr);
    if (dropDown) {
        dropDown->getOpenButton()->onPress();
        stop("drop-down");
        if (dropDown->getPopup()) dropDown->getPopup()->Hide();
    }
    // The selection view's filter with two codes chosen: two chips and the
    // operator between them.
    frame->getViewSelector()->setSelectedView(ViewId::SELECTION);
    pumpEvents(100);
    if (auto* selection = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION))) {
        const auto topCodes = project->getRootCode()->getChildren();
        if (topCodes.size() >= 2) {
            CodeFilterData chosen = selection->getFilterA()->getCodeFilterData();
            chosen.codes = {topCodes.front(), *std::next(topCodes.begin())};
            selection->getFilterA()->setCodeFilterData(chosen);
            pumpEvents(150);
            stop("selection-two-chips");
            chosen.codes.clear();
            selection->getFilterA()->setCodeFilterData(chosen);
        }
    }
    frame->getViewSelector()->setSelectedView(ViewId::TEXT);

    // --- the pin board with its overflow pop-up: three pins, then the fourth
    // item that overflows
    PinBoard* board = PinBoard::getInstance(frame);
    board->SetPosition(frame->GetScreenPosition() + wxPoint(120, 120));
    board->Show(true);
    board->addPinable(Pinable(text));
    board->addPinable(Pinable(firstCode));
    board->addPinable(Pinable(DocRange(text, Range(10, 80))));
    if (!groups.empty()) {
        board->addPinable(Pinable(groups.front()));
        stop("pin-board-fourth-pin");
    }
    for (auto it = std::next(texts.begin()); it != texts.end() && std::distance(texts.begin(), it) < 5; ++it)
        board->addPinable(Pinable(*it));
    stop("pin-board");
    board->showPopupOnLastPin();
    stop("pin-popup");
    if (board->getPinPopup()) board->getPinPopup()->Hide();
    board->Hide();

    // --- edit dialogs
    auto* codeDlg = new CodeEditDlg(wxColour(4, 75, 155), frame);
    codeDlg->setCode(firstCode);
    codeDlg->SetPosition(frame->GetScreenPosition() + wxPoint(100, 100));
    codeDlg->Show(true);
    codeDlg->Raise();
    stop("code-edit-dialog");
    // Its colour pop-up, run as the dialog's colour button runs it.
    ModalAnswers::pushAction([&](VnDialog&) {
        stop("colour-dialog");
        return VnDialog::RESULT_CANCELLED;
    });
    codeDlg->selectClr();
    EXPECT_TRUE(codeDlg->IsShown());
    codeDlg->Destroy();
    pumpEvents(50);
    auto* textDlg = new TextEditDlg(frame);
    textDlg->setText(text);
    textDlg->SetPosition(frame->GetScreenPosition() + wxPoint(100, 100));
    showAt(textDlg, "text-edit-dialog");
    if (!groups.empty()) {
        GroupEditDlg* groupDlg = GroupEditDlg::create(frame);
        groupDlg->setGroup(groups.front());
        groupDlg->SetPosition(frame->GetScreenPosition() + wxPoint(100, 100));
        showAt(groupDlg, "group-edit-dialog");
    }

    // --- the preferences, each tab, and a drop-down of one of them open
    PreferenceDlg* preferences = frame->getPreferenceDlg();
    EXPECT_NE(preferences, nullptr);
    if (!preferences) return count;
    preferences->Show();
    std::vector<PreferenceTabButton*> tabs;
    for (wxWindow* child : preferences->getTabPanel()->GetChildren())
        if (auto* tab = dynamic_cast<PreferenceTabButton*>(child)) tabs.push_back(tab);
    EXPECT_FALSE(tabs.empty());
    bool dropDownShown = false;
    for (size_t i = 0; i < tabs.size(); ++i) {
        tabs[i]->onPress();
        stop("preferences-tab-" + std::to_string(i + 1));
        if (auto* dropDown = dropDownShown ? nullptr : findShown<DropDownCtrl>(preferences)) {
            dropDown->getOpenButton()->onPress();
            stop("preferences-drop-down");
            if (dropDown->getPopup()) dropDown->getPopup()->Hide();
            dropDownShown = true;
        }
    }
    preferences->Hide();

    // --- language, merge differences, update progress, messages
    showAt(new LanguageDlg(), "language-dialog");
    FusionProjectDifferenceDlg::DifferenceList differences;
    for (const auto& each : texts) {
        if (differences.size() == 12) break;
        differences.emplace_back(each, static_cast<int>(differences.size() % 3) + 2);
    }
    // Message dialogs lay themselves out when they are run. Two texts first,
    // whose paragraph texts wrap, then a list that scrolls.
    FusionProjectDifferenceDlg::DifferenceList twoTexts(differences.begin(), std::next(differences.begin(), 2));
    auto* mergeTwo = new FusionProjectDifferenceDlg(frame, twoTexts);
    mergeTwo->centreOn(frame);
    ModalAnswers::pushAction([&](VnDialog&) {
        stop("merge-differences-two-texts");
        return VnDialog::RESULT_CANCELLED;
    });
    mergeTwo->showModal();
    mergeTwo->Destroy();
    auto* merge = new FusionProjectDifferenceDlg(frame, differences);
    merge->centreOn(frame);
    ModalAnswers::pushAction([&](VnDialog&) {
        stop("merge-differences-dialog");
        return VnDialog::RESULT_CANCELLED;
    });
    merge->showModal();
    merge->Destroy();
    auto* update = new UpdateDlg();
    update->Centre();
    showAt(update, "update-dialog");
    // The recovery question is built as start-up builds it after a crash.
    struct Message {
        const char* key;
        bool question;
        const char* stop;
    };
    for (const Message& m : {Message{"OLD_FORMAT_HINT", false, "notification"},
                             Message{"SAVE_DIRTY_PROJECT", true, "question"},
                             Message{"LOAD_LAST_PROJECT", true, "recovery-question"}}) {
        MessageDlg* message = m.question ? MessageDlg::createQuestionDlg(frame, languagePrefs->GetPref(m.key))
                                         : MessageDlg::createNotificationDlg(frame, languagePrefs->GetPref(m.key));
        message->centreOn(frame);
        ModalAnswers::pushAction([&](VnDialog&) {
            stop(m.stop);
            return VnDialog::RESULT_CANCELLED;
        });
        message->showModal();
        message->Destroy();
    }
    // The merge's explanation and label questions, and the notice of a file
    // that cannot be loaded.
    ModalAnswers::pushAction([&](VnDialog&) {
        stop("merge-explanation-dialog");
        return VnDialog::RESULT_CANCELLED;
    });
    FusionProjectCommand::showExplanationDialog(frame);
    std::wstring label = L"B";
    ModalAnswers::pushAction([&](VnDialog&) {
        stop("merge-label-dialog");
        return VnDialog::RESULT_CANCELLED;
    });
    FusionProjectCommand::showIdentificatorDialog(frame, label);
    ModalAnswers::pushAction([&](VnDialog&) {
        stop("file-error-notice");
        return VnDialog::RESULT_CANCELLED;
    });
    frame->showFileErrorDlg(L"broken.vnq3");

    return count;
}

}  // namespace vntest
