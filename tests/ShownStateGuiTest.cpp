// What the real main window shows follows what there is, under a window
// manager and driven by the display's real pointer and keys: a clicked row
// and the view it fills, a row's hover tool bar goes with the pointer, the knobs and the memo button go with the
// selection, a file chooser's name follows the chosen type, and the
// selection view's filter shows the project that was opened.
#include <wx/filedlg.h>

#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Constants.h"
#include "commands/PassageCommand.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/ToolPopup.h"
#include "editor/Block.h"
#include "editor/Selection.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/VnButton.h"
#include "mainframe/ToolBar.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "support/RealMainWindow.h"
#include "views/SelectiveViewArea.h"
#include "views/ViewArea.h"

// The name in a file chooser's name field, from the toolkit (linked through
// the program's interface library; its headers are not on the tests' path).
extern "C" char* gtk_file_chooser_get_current_name(void* chooser);
extern "C" void g_free(void* memory);

namespace fs = boost::filesystem;

namespace {

wxString uiText(const char* key) { return languagePrefs->GetPref(key); }

class ShownState : public vntest::RealMainWindow {
protected:
    boost::shared_ptr<Code> mother() const {
        for (const auto& c : Project::getActiveProject()->getRootCode()->getDescendants())
            if (c->getName() == L"Mother") return c;
        return nullptr;
    }
    // A command of the tool bar's menus, sent from inside the window as the
    // menus send it.
    void command(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(frame->getToolBar());
        frame->getToolBar()->GetEventHandler()->ProcessEvent(event);
        vntest::pumpEvents(20);
    }
    // A second project file: one text (of that title and content) and a code.
    fs::path secondProject(const std::wstring& name, const std::wstring& words = L"A later talk.") {
        const fs::path file = work.file(fs::path(name + L".vnq3").string());
        auto project = ProjectRegistry::create();
        DocumentRegistry::insert(DocumentRegistry::createText(name, {words}, project), -1, project, false);
        CodeRegistry::create(project->getRootCode(), L"Sister", -1, false);
        EXPECT_TRUE(ProjectFileWriter::save(project, file));
        // Removed without a bulk clear: the panels of the running program
        // empty themselves when any project's registries are cleared.
        ProjectRegistry::remove(project);
        return file;
    }
    boost::shared_ptr<Text> interview() const {
        for (const auto& t : DocumentRegistry::getAllTexts(Project::getActiveProject()))
            if (t->getTitle() == L"Interview") return t;
        return nullptr;
    }
    bool showsTheInterview() const {
        Block* first = editor()->getStartBlock();
        return first && first->getDocument() == interview();
    }
    // Opens the text "Interview" by a click on its row, unless it is open.
    void openTheText() {
        if (showsTheInterview()) return;
        TextLabel* row = frame->getTextManager()->findTextLabel(interview());
        ASSERT_NE(row, nullptr) << "the text list has no row for the text";
        clickAt(centreOf(row));
        ASSERT_TRUE(vntest::pumpUntil([&] { return showsTheInterview(); }, WAIT));
    }
    void selectTheFirstWords();
    void merge(const fs::path& other);
};

using ShownStateWithWindowManager = vntest::WithWindowManager<ShownState>;

// The share of the window's pixels on the screen that have the colour.
double shareOfColour(const wxImage& screen, const wxWindow* window, const wxColour& colour) {
    const wxImage part = vntest::cropToWindow(screen, window);
    if (!part.IsOk()) return 0;
    long same = 0;
    for (int y = 0; y < part.GetHeight(); ++y)
        for (int x = 0; x < part.GetWidth(); ++x)
            same += wxColour(part.GetRed(x, y), part.GetGreen(x, y), part.GetBlue(x, y)) == colour;
    return static_cast<double>(same) / (part.GetWidth() * part.GetHeight());
}

// The window's pixels on the screen dark enough to be letters.
long darkPixels(const wxImage& screen, const wxWindow* window) {
    const wxImage part = vntest::cropToWindow(screen, window);
    long dark = 0;
    if (!part.IsOk()) return 0;
    for (int y = 0; y < part.GetHeight(); ++y)
        for (int x = 0; x < part.GetWidth(); ++x)
            dark += part.GetRed(x, y) + part.GetGreen(x, y) + part.GetBlue(x, y) < 300;
    return dark;
}

// Whether the window shows the same pixels on both screens.
bool samePixels(const wxImage& one, const wxImage& other, const wxWindow* window) {
    const wxImage a = vntest::cropToWindow(one, window);
    const wxImage b = vntest::cropToWindow(other, window);
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// A click on a row puts on the screen what it did, painted by the toolkit
// once the click's work is done: the row in its selected colour and the
// view with what the click opened (a text in the text view) or chose (the
// code's coded words in the selection view, the code in its filter).
TEST_F(ShownStateWithWindowManager, AClickedRowShowsSelectedAndTheViewWhatTheClickBrought) {
    auto* selection = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION));
    ASSERT_NE(selection, nullptr);
    PassageCommand::createNewCodingCommand(text(), Range(0, 5), mother())->execute();
    struct Case {
        const char* what;
        int view;
        std::function<EntityLabel*()> row;
        std::function<bool()> done;
        Editor* shows;
        wxWindow* alsoChanges;
    };
    const std::vector<Case> cases = {
        {"text row in the text view", ViewId::TEXT, [&] { return frame->getTextManager()->findTextLabel(text()); },
         [&] { return editor()->getStartBlock() != nullptr; }, editor(), nullptr},
        {"code row in the selection view", ViewId::SELECTION,
         [&] { return frame->getCodeManager()->findLabel(mother()); },
         [&] { return selection->getEditorA()->getStartBlock() != nullptr; }, selection->getEditorA(),
         selection->getFilterA()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->getViewSelector()->setSelectedView(c.view);
        vntest::pumpEvents(300);
        EntityLabel* row = c.row();
        ASSERT_NE(row, nullptr);
        // Away from the row's middle, where its hover tool bar comes.
        const wxPoint on(row->GetScreenRect().x + row->GetSize().x / 4, centreOf(row).y);
        moveTo(on);
        vntest::pumpEvents(200);
        const wxImage before = vntest::grabScreen(work.file("before.png").string());
        ASSERT_TRUE(before.IsOk());
        EXPECT_LT(shareOfColour(before, row, row->getBackgroundSelectedClr()), 0.1);
        EXPECT_EQ(darkPixels(before, c.shows), 0);

        clickAt(on);
        ASSERT_TRUE(vntest::pumpUntil(c.done, WAIT));
        ASSERT_TRUE(vntest::pumpUntil([&] { return row->isSelected(); }, WAIT));
        // Painted once the display has drawn the row and the view.
        wxImage after;
        vntest::pumpUntil(
            [&] {
                after = vntest::grabScreen(work.file("after.png").string());
                return after.IsOk() && shareOfColour(after, row, row->getBackgroundSelectedClr()) > 0.5 &&
                       darkPixels(after, c.shows) > 50;
            },
            WAIT);
        ASSERT_TRUE(after.IsOk());
        EXPECT_GT(shareOfColour(after, row, row->getBackgroundSelectedClr()), 0.5) << "the row is not shown selected";
        EXPECT_GT(darkPixels(after, c.shows), 50) << "the view shows no words";
        if (c.alsoChanges) EXPECT_FALSE(samePixels(before, after, c.alsoChanges)) << "the filter shows no change";
    }
}

// The caret leaves the screen with the focus: a click into the code tree
// takes the focus from the text view's editor, and only its caret (and the
// caret's line) is painted again.
TEST_F(ShownStateWithWindowManager, TheCaretGoesFromTheScreenWithTheFocus) {
    ASSERT_NO_FATAL_FAILURE(openTheText());
    Editor* shown = editor();
    clickAt(centreOf(shown));
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == shown; }, WAIT));
    const auto caretOnScreen = [&](const wxImage& screen) {
        const wxRect caret = shown->getCaretRect();
        long black = 0;
        for (int y = caret.y; y < caret.GetBottom(); ++y)
            black += vntest::colourOnScreen(screen, shown, wxPoint(caret.x, y)) == *wxBLACK;
        return black > 0;
    };
    bool seen = false;
    for (int attempt = 0; attempt < 10 && !seen; ++attempt) {
        ASSERT_TRUE(vntest::pumpUntil([&] { return shown->isCaretVisible(); }, WAIT));
        vntest::pumpEvents(30);
        seen = shown->isCaretVisible() && caretOnScreen(vntest::grabScreen(work.file("caret.png").string()));
    }
    ASSERT_TRUE(seen) << "the caret never showed";
    ASSERT_GT(shown->getCaretRect().height, 0);

    CodeLabel* row = frame->getCodeManager()->findLabel(mother());
    ASSERT_NE(row, nullptr);
    clickAt(wxPoint(row->GetScreenRect().x + row->GetSize().x / 4, centreOf(row).y));
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() != shown; }, WAIT));
    vntest::pumpEvents(700);
    EXPECT_FALSE(shown->isCaretVisible());
    EXPECT_FALSE(caretOnScreen(vntest::grabScreen(work.file("no-caret.png").string()))) << "the caret stayed";
    EXPECT_GT(darkPixels(vntest::grabScreen(work.file("words.png").string()), shown), 50) << "the words went";
}

// The tool bar of a code row goes as soon as the pointer leaves the row,
// wherever it goes: into the next panel, onto the border beside the code
// tree, or off the window altogether.
TEST_F(ShownStateWithWindowManager, TheHoverToolBarOfACodeRowGoesWhenThePointerLeavesIt) {
    // Room beside the window, as on a desktop where it is not maximised.
    frame->SetSize(wxRect(200, 100, 1200, 800));
    ASSERT_TRUE(vntest::pumpUntil([&] { return frame->GetScreenRect().x >= 150; }, WAIT));
    vntest::pumpUntilSeen(frame);
    CodeManager* codes = frame->getCodeManager();
    CodeLabel* row = codes->findLabel(mother());
    ASSERT_NE(row, nullptr);
    ToolPopup* bar = codes->getToolPopup();
    const wxRect rowRect = row->GetScreenRect();
    const wxRect window = frame->GetScreenRect();
    const wxRect panel = codes->GetScreenRect();
    struct Away {
        const char* where;
        wxPoint to;
    };
    const Away aways[] = {
        {"the text list", centreOf(frame->getTextManager())},
        {"the border right of the code tree", wxPoint(panel.GetRight() + 2, rowRect.y + rowRect.height / 2)},
        {"below the row, inside the code tree", wxPoint(rowRect.x + rowRect.width / 2, rowRect.GetBottom() + 40)},
        {"left of the window", wxPoint(window.x - 60, rowRect.y + rowRect.height / 2)},
        {"above the window", wxPoint(rowRect.x + rowRect.width / 2, window.y - 60)},
    };
    for (const Away& away : aways) {
        SCOPED_TRACE(away.where);
        moveTo(centreOf(row));
        ASSERT_TRUE(vntest::pumpUntil([&] { return bar->getAssignedLabel() == row && bar->IsShown(); }, WAIT));
        moveTo(away.to);
        EXPECT_TRUE(vntest::pumpUntil([&] { return bar->getAssignedLabel() == nullptr && !bar->IsShown(); }, 2000))
            << "the tool bar stayed with the pointer at " << away.to.x << ", " << away.to.y;
    }
}

// A completed selection dragged with the pointer over the first words of
// the open text: the selection with its knobs and the memo button.
void ShownState::selectTheFirstWords() {
    Editor* shown = editor();
    const wxRect block = shown->getBlockRect(shown->getStartBlock());
    ASSERT_FALSE(block.IsEmpty());
    const int y = block.y - shown->getViewRect().y + block.height / 2;
    const wxPoint from = shown->ClientToScreen(wxPoint(block.x + 2, y));
    moveTo(from);
    sim.MouseDown();
    for (int step = 1; step <= 8; ++step) moveTo(from + wxPoint(step * 8, 0));
    sim.MouseUp();
    vntest::pumpEvents(100);
    ASSERT_TRUE(vntest::pumpUntil([&] { return shown->getMemoButton()->IsShown(); }, WAIT))
        << "no memo button; selections " << shown->getSelections().size() << ", handle "
        << shown->getPassageHandler().isPassageSet();
    ASSERT_FALSE(shown->getSelections().empty());
    ASSERT_TRUE(shown->getPassageHandler().isPassageSet());
}

// Merges the project file in through the merge command, its hint and the
// label of the merged texts answered with OK.
void ShownState::merge(const fs::path& other) {
    const size_t codes = Project::getActiveProject()->getRootCode()->getDescendants().size();
    vntest::ModalAnswers::clear();
    vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the hint
    vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the label of the merged texts
    vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the differences, when there are any
    vntest::FileAnswers::clear();
    vntest::FileAnswers::pushPaths({wxString(other.string())});
    command(MainFrame::ID_FUSION_PROJECT);
    ASSERT_TRUE(vntest::pumpUntil(
        [&] { return Project::getActiveProject()->getRootCode()->getDescendants().size() > codes; }, WAIT))
        << testing::PrintToString(vntest::ModalAnswers::shownTitles());
    vntest::pumpEvents(300);
    vntest::FileAnswers::clear();
    vntest::ModalAnswers::clear();
}

// A completed selection in the open text, then a second project merged in
// (and the merge undone and done again by the hotkeys): whatever the merge
// does to the open text, the knobs and the memo button are shown exactly
// when there is a selection for them.
TEST_F(ShownStateWithWindowManager, AMergeTakesTheSelectionsKnobsAndMemoButtonAlong) {
    struct Case {
        const char* name;
        std::wstring title, words;  // of the merged project's one text
        bool selectionView;         // the selection view shows the text
    };
    const Case cases[] = {
        {"the same text, fused into the open one", L"Interview", WORDS, false},
        {"a new text before the open one", L"Aaron", L"A later talk.", false},
        {"a new text after the open one", L"Zora", L"A later talk.", false},
        {"a text of the same title and other words", L"Interview", L"Other words entirely.", false},
        {"the same text while the selection view shows it", L"Interview", WORDS, true},
    };
    Editor* shown = editor();
    auto codeCount = [] { return Project::getActiveProject()->getRootCode()->getDescendants().size(); };
    auto consistent = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const bool selected = !shown->getSelections().empty();
        EXPECT_EQ(shown->getPassageHandler().isPassageSet(), selected)
            << "knobs " << shown->getPassageHandler().isPassageSet() << ", selections " << selected;
        EXPECT_EQ(shown->getMemoButton()->IsShown(), selected)
            << "memo button " << shown->getMemoButton()->IsShown() << ", selections " << selected;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openTheText());
        ASSERT_NO_FATAL_FAILURE(selectTheFirstWords());
        if (c.selectionView) {
            keys.pressSymbol(XK_F2, vntest::RealKeys::CTRL);
            ASSERT_TRUE(vntest::pumpUntil(
                [&] { return frame->getViewSelector()->getSelectedViewId() == ViewId::SELECTION; }, WAIT));
        }
        ASSERT_NO_FATAL_FAILURE(merge(secondProject(c.title, c.words)));
        if (c.selectionView) {
            keys.pressSymbol(XK_F1, vntest::RealKeys::CTRL);
            ASSERT_TRUE(
                vntest::pumpUntil([&] { return frame->getViewSelector()->getSelectedViewId() == ViewId::TEXT; }, WAIT));
        }
        consistent("after the merge");
        const size_t merged = codeCount();
        // The merge undone and done again by the hotkeys, each time with a
        // new selection before.
        moveTo(centreOf(shown));
        ASSERT_NO_FATAL_FAILURE(openTheText());
        ASSERT_NO_FATAL_FAILURE(selectTheFirstWords());
        keys.type(L'z', vntest::RealKeys::CTRL);
        vntest::pumpUntil([&] { return codeCount() < merged; }, WAIT);
        consistent("after the merge was undone");
        ASSERT_NO_FATAL_FAILURE(openTheText());
        ASSERT_NO_FATAL_FAILURE(selectTheFirstWords());
        keys.type(L'y', vntest::RealKeys::CTRL);
        vntest::pumpUntil([&] { return codeCount() == merged; }, WAIT);
        consistent("after the merge was done again");
        keys.type(L'z', vntest::RealKeys::CTRL);
        vntest::pumpUntil([&] { return codeCount() < merged; }, WAIT);
    }
}

// The toolkit's own save chooser of the view export, as the export builds
// it: it proposes ".docx", and picking the RTF entry of its type list turns
// the name into ".rtf".
TEST_F(ShownStateWithWindowManager, TheViewExportNameFollowsTheChosenFileType) {
    ASSERT_NO_FATAL_FAILURE(openTheText());
    mainPrefs->ChangePref(LAST_PATH, wxString(work.path().string()));
    wxString proposed, afterTheType, backAgain;
    int types = 0;
    {
        vntest::NativeFileChooser real([&](wxFileDialog& dialog) {
            auto name = [&] {
                char* current = gtk_file_chooser_get_current_name(dialog.GetHandle());
                const wxString result = current ? wxString::FromUTF8(current) : wxString();
                g_free(current);
                return result;
            };
            types = static_cast<int>(wxSplit(dialog.GetWildcard(), '|').size() / 2);
            proposed = name();
            // The second entry of the type list, as the user picks it there.
            dialog.SetFilterIndex(1);
            afterTheType = name();
            dialog.SetFilterIndex(0);
            backAgain = name();
        });
        command(MainFrame::ID_EXPORT_CURRENT_VIEW);
    }
    ASSERT_EQ(types, 2) << "the chooser was not built";
    EXPECT_TRUE(proposed.EndsWith(".docx")) << proposed;
    EXPECT_EQ(afterTheType, proposed.BeforeLast('.') + ".rtf");
    EXPECT_EQ(backAgain, proposed);
}

// A code chosen in the selection view's filter, then another project
// opened: the filter shows the new project's empty state, with both
// invitations and no clear button.
TEST_F(ShownStateWithWindowManager, AfterOpenTheSelectionFilterShowsTheNewProject) {
    keys.pressSymbol(XK_F2, vntest::RealKeys::CTRL);
    ASSERT_TRUE(vntest::pumpUntil(
        [&] { return frame->getViewSelector()->getSelectedViewId() == ViewId::SELECTION; }, WAIT));
    auto* view = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION));
    ASSERT_NE(view, nullptr);
    SelectiveFilter* filter = view->getFilterA();
    CodeLabel* row = frame->getCodeManager()->findLabel(mother());
    ASSERT_NE(row, nullptr);
    clickAt(wxPoint(row->GetScreenRect().x + row->GetSize().x / 3, centreOf(row).y));
    ASSERT_TRUE(vntest::pumpUntil([&] { return !filter->getFilterData().codesEmpty(); }, WAIT)) << "no code chosen";
    ASSERT_TRUE(vntest::pumpUntil([&] { return filter->getResetButton()->IsShown(); }, WAIT));

    const fs::path other = secondProject(L"Other");
    vntest::ModalAnswers::clear();
    vntest::FileAnswers::clear();
    vntest::FileAnswers::pushPaths({wxString(other.string())});
    command(MainFrame::ID_OPEN_PROJECT);
    ASSERT_TRUE(vntest::pumpUntil([&] { return frame->getCurProjectFile() == other.wstring(); }, WAIT))
        << testing::PrintToString(vntest::ModalAnswers::shownTitles());
    vntest::pumpEvents(300);
    EXPECT_TRUE(filter->getFilterData().empty());
    EXPECT_FALSE(filter->getResetButton()->IsShown()) << "the clear button stayed";
    ASSERT_NE(filter->getTextsHint(), nullptr);
    ASSERT_NE(filter->getCodesHint(), nullptr);
    EXPECT_EQ(filter->getTextsHint()->GetLabel(), uiText("FILTER_TEXTS_AND_GROUPS"));
    EXPECT_EQ(filter->getCodesHint()->GetLabel(), uiText("FILTER_CODES"));
    vntest::FileAnswers::clear();
}

}  // namespace

