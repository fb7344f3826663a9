// A researcher's day on the real main window, built by the real start-up and
// driven by pointer and key events only: import, code tree, codings, memos,
// groups, views, exports read back by outside readers, save and reopen, a
// merge, and undo and redo of everything.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <boost/filesystem.hpp>

#include <functional>
#include <string>
#include <vector>

#include "Constants.h"
#include "CrashGuard.h"
#include "Main.h"
#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "data/Code.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/VnLastFilesMenuPopup.h"
#include "loader/ProjectFileWriter.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/LanguageDlg.h"
#include "dialogs/VnMenuPopup.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/PassageHandler.h"
#include "editor/Selection.h"
#include "gui/VnButton.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ToolBar.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/ToolPopup.h"
#include "gui/VnTextCtrl.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "panels/TextLabel.h"
#include "panels/GroupLabel.h"
#include "panels/GroupManager.h"
#include "panels/GroupToolPopup.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/TextEditDlg.h"
#include "dialogs/TextToolPopup.h"
#include "data/Comment.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "panels/TextManager.h"
#include "export/DocxTestSupport.h"
#include "loader/RefiTestSupport.h"
#include "support/GuiTestUtils.h"
#include "support/Hands.h"
#include "support/PointerLock.h"
#include "support/RegistryDump.h"
#include "support/TestUtils.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/SelectorTab.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/Selector.h"
#include "views/SelectorElement.h"
#include "views/TableViewArea.h"
#include "filters/gui/SearchFilter.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/DropDownCtrl.h"
#include "gui/VnCanvas.h"
#include "pins/CodeAssignmentDlg.h"
#include "pins/CodingToolPopup.h"
#include "pins/Pin.h"
#include "pins/PinBoard.h"
#include "loader/VnProjectLoader.h"
#include "statistics/gui/PaintedCell.h"
#include "statistics/TableData.h"
#include "statistics/gui/Table.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;

namespace {

// The cast is unchecked, so the test binary must have created a Varnolith, or a class derived from
// it, as its wxTheApp before a test of this file runs.
Varnolith* app() { return static_cast<Varnolith*>(wxTheApp); }

// Generous: under load everything is several times slower.
constexpr int WAIT = 15000;

using vntest::Hands;

// Fixture that carries one project through the steps of the day. The steps are not independent:
// each finds its codes by name and its texts by index in what the earlier ones left behind. An
// ASSERT leaves just the function it stands in, so a failed helper returns normally to its caller.
// That is why the steps and the test ask HasFatalFailure() after a helper that may have given up,
// instead of going on with a half-built project.
class ResearcherDay : public ::testing::Test {
protected:
    // Cuts the run off from the user's own settings before any start-up. The three variables are
    // remembered and unset, and HOME alone is set again, to the temporary directory. The two XDG
    // variables stay unset, so that they cannot lead a lookup out of that directory.
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            wxString value;
            // The members of a braced list are evaluated from left to right: wxGetEnv() fills
            // value before the third member copies it. Building the entry through a function call
            // with ordinary arguments would lose that guarantee.
            saved.push_back({name, wxGetEnv(name, &value), value});
            wxUnsetEnv(name);
        }
        wxSetEnv("HOME", home.path().string());
        // These pointers mark what was there before the first start. dropStartPreferences()
        // compares against them to tell a start's own objects from the ones that must outlive the
        // test.
        oldMain = mainPrefs;
        oldLanguage = languagePrefs;
        // Takes the current log target out without deleting it; SetActiveTarget() hands the old
        // one back. From here the fixture has to return it, which TearDown does.
        oldLog = wxLog::SetActiveTarget(nullptr);
    }
    // Also runs after a step has failed half way, so it assumes neither a main window nor empty
    // answer queues. The window goes first, then the preferences made by the start, and the
    // environment comes back last, after the shut-down has run with the temporary HOME.
    void TearDown() override {
        vntest::ModalAnswers::clear();
        vntest::FileAnswers::clear();
        // stop() sets the main frame to null, so a test that has already shut the program down
        // does not run OnExit() a second time here.
        if (app()->getMainFrame()) stop();
        // SetActiveTarget() returns the target that was active until now, possibly one made during
        // the run, and that one is deleted. The target saved in SetUp goes back in and is not
        // touched. Deleting null is harmless if there was none.
        delete wxLog::SetActiveTarget(oldLog);
        app()->setMainFrame(nullptr);
        CrashGuard::getInstance()->setPath({});
        dropStartPreferences();
        // A variable that was not set before is unset again rather than set to an empty string,
        // since programs may tell the two apart.
        for (const auto& s : saved) {
            if (s.set)
                wxSetEnv(s.name, s.value);
            else
                wxUnsetEnv(s.name);
        }
    }

    // The real start-up; the first one asks for the language (English).
    void start() {
        // The argument list holds the program's name and nothing else, so no project file is named
        // on the command line and each start begins without one.
        static char name[] = "varnolith";
        static char* argv[] = {name, nullptr};
        app()->argc = 1;
        app()->argv.Init(1, argv);
        vntest::ModalAnswers::clear();
        // The answer is queued on the first start alone. Home stays the same for the whole test,
        // so a second start finds the language chosen before; an answer queued then would be left
        // over and go to the next message that asks something.
        if (firstStart) vntest::ModalAnswers::push(LanguageDlg::FIRST_LANGUAGE_ID + 1);
        firstStart = false;
        dropStartPreferences();
        // The qualified name switches off virtual dispatch: Varnolith's own OnInit() runs even
        // when wxTheApp is of a derived class that overrides it.
        ASSERT_TRUE(app()->Varnolith::OnInit());
        frame = dynamic_cast<MainFrame*>(app()->getMainFrame());
        ASSERT_NE(frame, nullptr);
        // Being visible is not enough for the steps that follow: the frame must also report itself
        // initialised before pointer events are sent to it.
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsShownOnScreen() && frame->isInitialised(); }, WAIT));
        vntest::pumpEvents(200);
    }
    // Each start makes preferences and interface texts of its own; the next
    // start or the end of the test lets them go.
    void dropStartPreferences() {
        // Deletes an object only when it differs from the one found in SetUp, then puts the old
        // pointer back. A second call therefore finds both equal and does nothing, which lets
        // start() and TearDown both call it.
        if (mainPrefs != oldMain) delete mainPrefs;
        mainPrefs = oldMain;
        if (languagePrefs != oldLanguage) delete languagePrefs;
        languagePrefs = oldLanguage;
    }
    // The shut-down after the main window closed.
    void stop() {
        // The weak reference empties itself when the window is destroyed. It is taken before
        // OnExit() so that afterwards it shows whether the window is still there and has to be
        // destroyed here.
        wxWeakRef<wxWindow> gone(app()->getMainFrame());
        app()->OnExit();
        if (gone) gone->Destroy();
        // Destroy() on a top-level window only queues the deletion, which happens while events are
        // processed. Without this pumping the old window would still exist when the next start
        // builds its own.
        vntest::pumpUntil([&] { return !gone; }, WAIT);
        app()->setMainFrame(nullptr);
        frame = nullptr;
    }

    // Asks for the active project on each call instead of keeping it: New project, a restart and
    // opening a file can each put another one in its place.
    boost::shared_ptr<Project> project() const { return Project::getActiveProject(); }
    // Returns a copy in the registry's order. An index such as texts()[2] therefore stays
    // meaningful only as long as no text is inserted before it. The shared pointers keep the texts
    // alive after the list has changed.
    std::vector<boost::shared_ptr<Text>> texts() const {
        const auto all = DocumentRegistry::getAllTexts(project());
        return {all.begin(), all.end()};
    }
    // The whole project as one string. The steps compare two of these to show that undo, redo, or
    // saving and reopening brought back the same state, without checking each part on its own.
    std::wstring dump() const { return vntest::dumpProject(project()); }
    std::wstring emptyDump;

    // Null when the view is missing or of another class. editor() does not check for that, so it
    // needs a started program with its frame set.
    TextViewArea* textView() const {
        return dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
    }
    Editor* editor() const { return textView()->getEditor(); }

    // Opens a menu of the tool bar by resting the pointer on its button, then
    // clicks the entry.
    void chooseFromMenu(wxWindow* opener, VnMenuPopup* menu, int id) {
        const wxRect button = opener->GetScreenRect();
        // Five pixels right of the button and 200 below it. If the pointer already rested on the
        // button from an earlier step, the next move would bring no enter event and the menu would
        // not open by hovering.
        hands.moveTo(wxPoint(button.GetRight() + 5, button.GetBottom() + 200));
        hands.moveTo(Hands::centreOf(opener));
        // Hovering gets 1.5 seconds; if the menu has not come by then, a click asks for it. The
        // full wait follows in either case, and its failure ends the helper.
        if (!vntest::pumpUntil([&] { return menu->IsShown(); }, 1500)) hands.click(opener);
        ASSERT_TRUE(vntest::pumpUntil([&] { return menu->IsShown(); }, WAIT)) << "menu of button " << opener->GetId();
        wxWindow* entry = nullptr;
        // The first entry with the id wins. That matters where several entries could share one id.
        for (wxWindow* item : menu->getMenuItems())
            if (item->GetId() == id && !entry) entry = item;
        ASSERT_NE(entry, nullptr) << "menu entry " << id;
        // Leave the button downwards, into the menu.
        hands.moveTo(wxPoint(button.x + button.width / 2, button.GetBottom() - 1));
        // The entry may close the main window and the menu with it.
        wxWeakRef<wxWindow> alive(menu);
        hands.click(entry);
        // The result is dropped on purpose: an emptied reference means that the menu was
        // destroyed, which is as good an end as a hidden one. Asking the raw menu pointer instead
        // could touch a deleted window.
        vntest::pumpUntil([&] { return !alive || !alive->IsShown(); }, WAIT);
    }
    void mainMenu(int id) { chooseFromMenu(toolBar()->getButton(ToolBar::MAIN_BUTTON_ID), toolBar()->getMainMenu(), id); }
    void loadMenu(int id) { chooseFromMenu(toolBar()->getButton(ToolBar::LOAD_BUTTON_ID), toolBar()->getLoadMenu(), id); }
    ToolBar* toolBar() const { return frame->getToolBar(); }
    // Clicks the view's tab.
    void showView(int viewId) {
        // Looks the tab up anew on each call, because a restart builds another selector. The view
        // counts as shown once the selector reports it as selected, not when the click returns.
        ViewSelector* selector = frame->getViewSelector();
        wxWindow* tab = nullptr;
        for (wxWindow* t : selector->getTabs())
            if (t->GetId() == viewId) tab = t;
        ASSERT_NE(tab, nullptr) << "tab of view " << viewId;
        hands.click(tab);
        ASSERT_TRUE(vntest::pumpUntil([&] { return selector->getSelectedViewId() == viewId; }, WAIT))
            << "view " << viewId;
        vntest::pumpEvents(100);
    }

    // The paths lie in work, not in home, so the day's documents do not mix with the preferences
    // that the program keeps under HOME.
    fs::path file(const std::string& name) const { return fs::path(work.path().string()) / name; }
    // Queues a single answer that holds all the paths, as if the user had marked several files in
    // one chooser. Three calls with one path each would instead answer three choosers.
    void choosePaths(const std::vector<fs::path>& paths) {
        std::vector<wxString> list;
        for (const auto& p : paths) list.push_back(wxString::FromUTF8(p.string()));
        vntest::FileAnswers::pushPaths(list);
    }

    CodeManager* codeManager() const { return frame->getCodeManager(); }
    // The row is looked up each time and not kept, since the panel may rebuild its rows when the
    // tree changes. The result can be null.
    CodeLabel* row(const boost::shared_ptr<Code>& code) const { return codeManager()->findLabel(code); }
    // Compares the exact name, capitals included, and returns the first match among all levels
    // below the root, or null. The null lets callers wait for a code to appear by polling this
    // method.
    boost::shared_ptr<Code> codeNamed(const std::wstring& name) const {
        for (const auto& c : project()->getRootCode()->getDescendants())
            if (c->getName() == name) return c;
        return nullptr;
    }
    // Describes each coding as start, end and code name, for instance "0-5 Mother". The lines are
    // sorted as text and not by number: "16-22 x" would come before "6-15 Work". Expected lists
    // have to be written in that order.
    std::vector<std::wstring> codings(const boost::shared_ptr<Document>& doc) const {
        std::vector<std::wstring> out;
        for (const auto& c : PassageRegistry::getCodings(doc))
            out.push_back(std::to_wstring(c->getStart()) + L"-" + std::to_wstring(c->getEnd()) + L" " +
                          c->getCode()->getName());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Where a press puts the caret before `position` of the document the
    // editor shows first, found through the editor's own hit test.
    static wxPoint screenPointOf(Editor* ed, int position) {
        // Works out the point by asking the editor and not by measuring text, so it holds for any
        // font and scale. It first finds the band of pixel rows whose left and right ends enclose
        // the position, then walks along the middle of that band. The position has to be visible:
        // nothing is scrolled, and otherwise wxDefaultPosition comes back.
        const wxSize client = ed->GetClientSize();
        const int shift = ed->getLineSpace() / 2;  // the editor's own offset for presses
        // Turns a client point into a document position: the block's start plus the offset within
        // the block, or -1 where the hit test finds no block. The position does not say which
        // document it belongs to, so a second document in the same editor could give the same
        // number.
        auto at = [&](int x, int y) {
            Block* block = nullptr;
            wxRect rect;
            const int offset = ed->getCaretForClick(wxPoint(x, y + shift), block, rect);
            return block && offset >= 0 ? block->getStart() + offset : -1;
        };
        // Tests a pixel row by its two ends, one pixel in from the left and two from the right. A
        // line that runs from position 40 to 95 holds position 60 because 40 <= 60 <= 95.
        auto holds = [&](int y) { return at(1, y) <= position && position <= at(client.x - 2, y); };
        for (int y = 1; y < client.y; y += 1) {
            if (!holds(y)) continue;
            int last = y;
            while (last + 1 < client.y && holds(last + 1)) ++last;
            // Uses the middle of the band because its first and last rows border on the
            // neighbouring lines, where a rounding of one pixel could hit the wrong one.
            const int middle = (y + last) / 2;
            int first = -1, end = -1;
            // Several neighbouring pixels lead to the same caret position. If x from 40 to 47 all
            // give the wanted one, the press goes to 43, well away from both edges. The loop stops
            // at the first pixel after the run.
            for (int x = 0; x < client.x; ++x) {
                if (at(x, middle) == position) {
                    if (first < 0) first = x;
                    end = x;
                } else if (first >= 0) {
                    break;
                }
            }
            if (first >= 0) return ed->ClientToScreen(wxPoint((first + end) / 2, middle));
            // The band enclosed the position but no pixel on its middle row gave it exactly, so
            // the search goes on below the band instead of testing its remaining rows again.
            y = last;
        }
        return wxDefaultPosition;
    }
    // Clicks the underline row beneath the character at `position`: the
    // place where a press picks the coding there.
    void clickUnderline(int position) {
        // The points before the character and before the next one enclose it, so their mean x lies
        // on the character itself. This needs both on the same line: for the last character of a
        // wrapped line the mean would fall somewhere else.
        Editor* ed = editor();
        const wxPoint before = ed->ScreenToClient(screenPointOf(ed, position));
        const wxPoint after = ed->ScreenToClient(screenPointOf(ed, position + 1));
        Block* block = nullptr;
        wxRect caret;
        ed->getCaretForClick(before, block, caret);
        // The caret rectangle is in the coordinates of the scrolled page; taking off the top of
        // the view rectangle gives client coordinates. The extra 2 pixels reach from the bottom of
        // the line into the row of the underlines.
        const int y = caret.y + caret.height + 2 - ed->getViewRect().y;
        hands.clickAt(ed->ClientToScreen(wxPoint((before.x + after.x) / 2, y)));
    }
    // Selects the range [from, to) of the editor's first document by dragging.
    void selectByDragging(int from, int to) {
        // Both ends are worked out before the button goes down, because the text may be redrawn or
        // scrolled during the drag. The two assertions catch an end that is not visible, which
        // would otherwise drag to a meaningless point.
        const wxPoint a = screenPointOf(editor(), from);
        const wxPoint b = screenPointOf(editor(), to);
        ASSERT_NE(a, wxDefaultPosition);
        ASSERT_NE(b, wxDefaultPosition);
        hands.drag(a, b);
        // Waits for exactly one selection with exactly these ends. One character too many would
        // make every range checked later wrong, so it is reported here with the ranges that were
        // found. The lambda in the message runs only on failure.
        ASSERT_TRUE(vntest::pumpUntil(
            [&] {
                const auto& list = editor()->getSelections();
                return list.size() == 1 && list.back()->getStart() == from && list.back()->getEnd() == to;
            },
            WAIT))
            << "selection " << from << "-" << to << " wanted, got " << [&] {
                   std::string got;
                   for (const auto& sel : editor()->getSelections())
                       got += std::to_string(sel->getStart()) + "-" + std::to_string(sel->getEnd()) + " ";
                   return got;
               }();
    }
    // Types a name into the shown code dialog and confirms it with Return.
    void nameCodeInDialog(const std::string& name) {
        // Expects that the code exists already and its dialog is on the way; it does not open the
        // dialog. Ctrl+A marks the name standing in the field, so the typed one replaces it
        // instead of being added to it.
        CodeEditDlg* dlg = codeManager()->getCodeDlg();
        ASSERT_TRUE(vntest::pumpUntil([&] { return dlg->IsShown(); }, WAIT)) << "code dialog for " << name;
        vntest::pumpEvents(100);
        hands.click(dlg->getNameField());
        hands.key('A', wxMOD_CONTROL);
        hands.type(name);
        hands.key(WXK_RETURN);
        ASSERT_TRUE(vntest::pumpUntil([&] { return !dlg->IsShown(); }, WAIT)) << "code dialog for " << name;
    }
    // Clicks into a memo editor and types its text.
    void writeMemo(Editor* memoEditor, const std::string& words) {
        // Types at the caret and does not clear the editor. The exact comparisons made afterwards
        // therefore need a memo that was empty before.
        ASSERT_TRUE(vntest::pumpUntil([&] { return memoEditor->IsShownOnScreen(); }, WAIT));
        // On a busy display a dialog's activation can come after a click made
        // as it appears, and hand the keyboard back to the dialog's first
        // field: the click waits for the activation, and is made once more
        // when the focus went elsewhere all the same, as a user would.
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(memoEditor));
        // A parent that is not a top-level window counts as active, so there is nothing to wait
        // for. This wait may run out without failing the test; the focus check further down
        // decides.
        vntest::pumpUntil([&] { return top == nullptr || top->IsActive(); }, 3000);
        hands.click(memoEditor);
        if (!vntest::pumpUntil([&] { return memoEditor->HasFocus(); }, 3000)) hands.click(memoEditor);
        // Typed only once the click has given the editor the keyboard: on a
        // busy display the focus can come later than the click's return.
        ASSERT_TRUE(vntest::pumpUntil([&] { return memoEditor->HasFocus(); }, WAIT));
        hands.type(words);
    }
    // An owner without a memo can hold the registry's shared null memo instead of a null pointer.
    // Both give an empty string here, as does a null owner, so this can be polled while the memo
    // is still being created.
    static std::wstring memoText(const boost::shared_ptr<Memoable>& owner) {
        auto memo = owner ? owner->getMemo() : nullptr;
        return memo && memo != DocumentRegistry::getNullMemo() ? memo->getContent() : std::wstring();
    }
    // A new subcode through the hover tool bar of the parent's row.
    void newSubcode(const boost::shared_ptr<Code>& parent, const std::string& name) {
        CodeLabel* label = row(parent);
        ASSERT_NE(label, nullptr);
        hands.moveTo(Hands::centreOf(label) + wxPoint(0, 1));
        CodeToolPopup* popup = codeManager()->getToolPopup();
        // One tool bar serves all rows, so it being visible is not enough: it may still belong to
        // the row the pointer crossed on the way. A click made too early would put the subcode
        // under another parent.
        ASSERT_TRUE(vntest::pumpUntil(
            [&] { return popup->IsShown() && popup->getAssignedCode().lock() == parent; }, WAIT));
        wxWindow* plus = ToolPopup::getItemFromSizer(CodeToolPopup::NEW_SUBCODE_ID, popup->getItemSizer());
        ASSERT_NE(plus, nullptr);
        // Counted before the click, so that the wait afterwards sees the growth and not a subcode
        // that was there already. The code is created by the click itself, and its name is given
        // after that.
        const int before = parent->getChildCount();
        hands.click(plus);
        ASSERT_TRUE(vntest::pumpUntil([&] { return parent->getChildCount() == before + 1; }, WAIT));
        nameCodeInDialog(name);
    }

    // ---- the steps
    void importTexts();
    void buildCodeTreeAndCode();
    void commentMemosAndGroup();
    void writeProjectMemo(const std::string& words);
    void undoAndRedoEverything();
    void exportAndReadBack();
    void searchViewsAndTables();
    template <typename View>
    View* view(int id) const {
        // Null when the view has another class. The callers use the result at once, so id and View
        // must belong together.
        return dynamic_cast<View*>(frame->getViewPanelArea()->getView(id));
    }
    // The words an editor shows, block after block.
    static std::wstring shownWords(Editor* ed) {
        // Each block ends with a bar, which shows where the editor splits its text: "bold|" is a
        // block with exactly that word, while "bold both|" would be one longer block.
        std::wstring out;
        for (Block* b = ed->getStartBlock(); b; b = b->getNextBlock())
            out += b->getDocument()->getContent().substr(b->getStart(), b->getLength()) + L"|";
        return out;
    }
    // The label of the value cell in the row and column, or "?" when none.
    static std::string cellLabel(Table* table, int row, int column) {
        // Goes through the painted areas instead of the table's data, so the test reads what a
        // researcher would see. Painted things that are not cells fail the cast and are skipped.
        // The "?" for a missing cell differs from "-", the label that a cell without a coding
        // shows.
        for (const PaintedScope& scope : table->getValueScopes()) {
            auto* cell = dynamic_cast<PaintedCell*>(scope.getPainted());
            if (cell && cell->getType() == PaintedCell::VALUE && cell->getRow() == row && cell->getColumn() == column)
                return cell->getLabel().utf8_string();
        }
        return "?";
    }
    static int rowOf(Table* table, DataItem* item) {
        // Finds the row by the item's id, since the order of rows is not fixed by the test. Only
        // the first 64 are looked at, far more than this project has; -1 stands for an unknown
        // item or a table without data yet.
        TableData* data = table->getTableData();
        for (int r = 0; data && r < 64; ++r)
            if (data->getRowItem(r) == item->getId()) return r;
        return -1;
    }
    static int columnOf(Table* table, DataItem* item) {
        TableData* data = table->getTableData();
        for (int c = 0; data && c < 64; ++c)
            if (data->getColItem(c) == item->getId()) return c;
        return -1;
    }
    // The painted rectangle is in the canvas's virtual coordinates, so its middle goes through the
    // canvas's conversion to the screen. A missing cell is recorded as a failure but does not stop
    // the caller, whose next wait will then fail too.
    void clickCell(Table* table, int row, int column) {
        for (const PaintedScope& scope : table->getValueScopes()) {
            auto* cell = dynamic_cast<PaintedCell*>(scope.getPainted());
            if (!cell || cell->getType() != PaintedCell::VALUE || cell->getRow() != row || cell->getColumn() != column)
                continue;
            const wxRect r = scope.getRect();
            hands.clickAt(table->getValueCanvas()->virtualToScreenPos(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
            return;
        }
        ADD_FAILURE() << "no cell " << row << "," << column;
    }
    // Runs an entry of the export menu answered with a chosen file; the
    // chooser must have taken the answer.
    void exportTo(int id, const fs::path& chosen, int filterIndex = 0) {
        // Starts from an empty queue so that the count of requests below covers this export alone.
        // The filter index picks the file type in the chooser: for the text view 0 gives DOCX and
        // 1 gives RTF. An answer that nobody asked for is cleared at the end and cannot reach the
        // next chooser.
        vntest::FileAnswers::clear();
        vntest::FileAnswers::pushPaths({wxString::FromUTF8(chosen.string())}, filterIndex);
        chooseFromMenu(toolBar()->getButton(ToolBar::EXPORT_BUTTON_ID), toolBar()->getExportMenu(), id);
        EXPECT_EQ(vntest::FileAnswers::requests().size(), 1u) << "export " << id << " asked no file";
        vntest::FileAnswers::clear();
    }
    // The error stream is joined to the output, so a failing tool's message appears in the report.
    // A status other than 0 is recorded without stopping the test, and the output is returned all
    // the same. Paths put into the command need their own quotes.
    static std::string run(const std::string& command) {
        std::string output;
        const int status = vntest::runCommand(command + " 2>&1", output);
        EXPECT_EQ(status, 0) << command << "\n" << output;
        return output;
    }
    void saveReopenAndMerge();
    void toolButton(int id) { hands.click(toolBar()->getButton(id)); }

    // Kept across the restart within a test: the second start reads the language and the recent
    // projects that the first one left here.
    vntest::TempDir home;
    vntest::TempDir work;
    Hands hands;
    // Set by start() and null after stop(). Between the two, the helpers that go through the frame
    // must not be used.
    MainFrame* frame = nullptr;
    bool firstStart = true;

private:
    struct Saved {
        const char* name;
        // Tells a variable that was not set from one that was set to an empty string.
        bool set;
        wxString value;
    };
    std::vector<Saved> saved;
    PreferenceManager* oldMain = nullptr;
    PreferenceManager* oldLanguage = nullptr;
    wxLog* oldLog = nullptr;
};

// 1. A new project; a .docx, an .rtf and a .txt imported in one choice.
void ResearcherDay::importTexts() {
    mainMenu(MainFrame::ID_NEW_PROJECT);
    ASSERT_TRUE(texts().empty());
    // The state to which undoing everything has to lead back. It is taken after New project and
    // before the import, so the import itself belongs to what must be undone.
    emptyDump = dump();

    fs::copy_file(vntest::testData("import/styles.docx"), file("styles.docx"));
    fs::copy_file(vntest::testData("import/scripts.rtf"), file("scripts.rtf"));
    vntest::writeFileBytes(file("notes.txt"), "Field notes after the second interview\nThe garden was quiet\n");
    // The order of this list is the order in which the texts must appear, and the later steps rely
    // on it: index 0 is the coded text, 1 is the second member of the group, 2 is the one with the
    // word "garden".
    choosePaths({file("styles.docx"), file("scripts.rtf"), file("notes.txt")});
    loadMenu(MainFrame::ID_OPEN_PROJECT);
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u) << "one chooser for all three texts";
    ASSERT_TRUE(vntest::pumpUntil([&] { return texts().size() == 3; }, WAIT));
    EXPECT_EQ(texts()[0]->getTitle(), L"styles");
    EXPECT_EQ(texts()[1]->getTitle(), L"scripts");
    EXPECT_EQ(texts()[2]->getTitle(), L"notes");
    ASSERT_TRUE(vntest::pumpUntil([&] { return frame->getTextManager()->getTextLabels().size() == 3; }, WAIT));
    // The first text is in the editor.
    ASSERT_TRUE(vntest::pumpUntil(
        [&] {
            Block* first = editor()->getStartBlock();
            return first && first->getDocument().get() == texts()[0].get();
        },
        WAIT));
    // The later ranges are counted in these 26 characters: "Plain" is 0-5, "bold" 6-10, "both"
    // 11-15, "italic" 16-22 and "end" 23-26. Another opening text would shift every selection and
    // coding in the steps.
    EXPECT_EQ(texts()[0]->getContent().substr(0, 26), L"Plain bold both italic end");
}

// 2a. A code tree of three levels by the panel's own buttons; a coding by a
// click on a code row, one by dragging a row onto a selection, one resized by
// its handle.
void ResearcherDay::buildCodeTreeAndCode() {
    hands.click(codeManager()->getNewCodeButton());
    // The button creates the code before its name is known, so the count rises first and the
    // dialog is filled in afterwards. Waiting for the name instead would not end.
    ASSERT_TRUE(vntest::pumpUntil([&] { return project()->getRootCode()->getChildCount() == 1; }, WAIT));
    nameCodeInDialog("Family");
    ASSERT_NE(codeNamed(L"Family"), nullptr);
    newSubcode(codeNamed(L"Family"), "Parents");
    ASSERT_NE(codeNamed(L"Parents"), nullptr);
    newSubcode(codeNamed(L"Parents"), "Mother");
    auto mother = codeNamed(L"Mother");
    ASSERT_NE(mother, nullptr);
    EXPECT_EQ(mother->getPath(), L"Family \u2014 Parents \u2014 Mother");
    hands.click(codeManager()->getNewCodeButton());
    ASSERT_TRUE(vntest::pumpUntil([&] { return project()->getRootCode()->getChildCount() == 2; }, WAIT));
    nameCodeInDialog("Work");
    auto work = codeNamed(L"Work");
    ASSERT_NE(work, nullptr);

    const auto text = texts()[0];
    // "Plain" coded by a click on the row of Mother ...
    selectByDragging(0, 5);
    ASSERT_FALSE(HasFatalFailure());
    // With a selection in the editor, a click on a row codes that selection. This is why the
    // selection is confirmed first: without one the same click would make no coding.
    hands.click(row(mother));
    ASSERT_TRUE(vntest::pumpUntil([&] { return PassageRegistry::getCodings(text).size() == 1; }, WAIT));
    EXPECT_EQ(codings(text), std::vector<std::wstring>{L"0-5 Mother"});

    // ... "bold both" by dragging the row of Work onto the selection ...
    selectByDragging(6, 15);
    ASSERT_FALSE(HasFatalFailure());
    // Position 10 lies inside the selection 6-15, so the row is dropped on selected text. The
    // coding takes the whole selection and not the place of the drop, as the expected "6-15 Work"
    // shows.
    hands.drag(Hands::centreOf(row(work)), screenPointOf(editor(), 10));
    ASSERT_TRUE(vntest::pumpUntil([&] { return PassageRegistry::getCodings(text).size() == 2; }, WAIT));
    EXPECT_EQ(codings(text), (std::vector<std::wstring>{L"0-5 Mother", L"6-15 Work"}));

    // ... and Mother's coding widened to "Plain bold" by its end knob.
    clickUnderline(2);
    PassageHandler& handler = editor()->getPassageHandler();
    // The handle must belong to Mother's coding and not to one shown earlier, and its end knob
    // must have been laid out: a width of 0 would give the drag no target.
    ASSERT_TRUE(vntest::pumpUntil(
        [&] {
            auto coding = boost::dynamic_pointer_cast<Coding>(handler.getPassage());
            return coding && coding->getCode() == mother && handler.getEndRect().width > 0;
        },
        WAIT))
        << "the handle on Mother's coding";
    vntest::pumpEvents(100);
    const wxRect knob = handler.getEndRect();
    hands.drag(editor()->ClientToScreen(wxPoint(knob.x + knob.width / 2, knob.y + knob.height / 2)),
               screenPointOf(editor(), 10));
    // Dragging the knob to position 10 turns 0-5 into 0-10. Mother now overlaps Work's 6-15 in
    // 6-10, the word "bold". The selection with AND and the intersection table both rest on this
    // overlap later.
    ASSERT_TRUE(vntest::pumpUntil(
        [&] { return codings(text) == std::vector<std::wstring>{L"0-10 Mother", L"6-15 Work"}; }, WAIT))
        << testing::PrintToString(codings(text));
}

// 2b. A comment with its memo, memos on a text, a code and the project, and a
// group of two texts.
void ResearcherDay::commentMemosAndGroup() {
    const auto first = texts()[0];
    // A comment on "italic" through the memo button beside the selection.
    // A click on the empty end of the page drops the handle and its memo
    // button first.
    hands.clickIn(editor(), wxPoint(editor()->GetClientSize().x / 2, editor()->GetClientSize().y - 10));
    // The same button serves each selection. It has to be gone first, or the wait for it after the
    // next selection would be met at once by the old one, at its old place.
    ASSERT_TRUE(vntest::pumpUntil([&] { return !editor()->getMemoButton()->IsShown(); }, WAIT));
    selectByDragging(16, 22);
    ASSERT_FALSE(HasFatalFailure());
    VnButton* memoButton = editor()->getMemoButton();
    ASSERT_TRUE(vntest::pumpUntil([&] { return memoButton->IsShownOnScreen(); }, WAIT));
    hands.click(memoButton);
    // The click alone creates the comment, still without words. Its memo is filled by the typing
    // that follows, without another click into an editor.
    ASSERT_TRUE(vntest::pumpUntil(
        [&] { return PassageRegistry::getComments(boost::static_pointer_cast<Document>(first)).size() == 1; },
        WAIT));
    hands.moveTo(Hands::centreOf(editor()));
    hands.type("Slanted on purpose");
    const auto comment = PassageRegistry::getComments(boost::static_pointer_cast<Document>(first)).front();
    EXPECT_EQ(comment->getStart(), 16);
    EXPECT_EQ(comment->getEnd(), 22);
    ASSERT_TRUE(vntest::pumpUntil([&] { return memoText(comment) == L"Slanted on purpose"; }, WAIT))
        << memoText(comment);

    // The memo of the third text, through the edit button of its row.
    const auto second = texts()[1];
    const auto third = texts()[2];
    TextLabel* textRow = frame->getTextManager()->findTextLabel(third);
    ASSERT_NE(textRow, nullptr);
    hands.moveTo(Hands::centreOf(textRow) + wxPoint(0, 1));
    TextToolPopup* textTools = frame->getTextManager()->getToolPopup();
    // The tool bar is shared by the text rows, so its text is compared as well; otherwise the edit
    // button could open the dialog of a neighbouring text.
    ASSERT_TRUE(vntest::pumpUntil(
        [&] { return textTools->IsShown() && textTools->getAssignedText().lock() == third; }, WAIT));
    hands.click(ToolPopup::getItemFromSizer(ToolPopup::EDIT_ID, textTools->getItemSizer()));
    TextEditDlg* textDlg = frame->getTextManager()->getTextEditDlg();
    ASSERT_TRUE(vntest::pumpUntil([&] { return textDlg->IsShown(); }, WAIT));
    writeMemo(textDlg->getMemoEditor(), "Recorded in the kitchen");
    hands.click(textDlg->getOkButton());
    ASSERT_TRUE(vntest::pumpUntil([&] { return !textDlg->IsShown(); }, WAIT));
    EXPECT_EQ(memoText(third), L"Recorded in the kitchen");

    // The memo of a code, through the edit entry of its hover tool bar.
    auto work = codeNamed(L"Work");
    hands.moveTo(Hands::centreOf(row(work)) + wxPoint(0, 1));
    CodeToolPopup* codeTools = codeManager()->getToolPopup();
    ASSERT_TRUE(vntest::pumpUntil(
        [&] { return codeTools->IsShown() && codeTools->getAssignedCode().lock() == work; }, WAIT));
    hands.click(ToolPopup::getItemFromSizer(CodeToolPopup::MORE_ID, codeTools->getItemSizer()));
    VnMenuPopup* editMenu = codeTools->getEditMenu();
    // The menu pointer was read after the click on the entry that opens it and may still be null,
    // hence the check inside the wait.
    ASSERT_TRUE(vntest::pumpUntil([&] { return editMenu && editMenu->IsShown(); }, WAIT));
    wxWindow* editEntry = nullptr;
    for (wxWindow* item : editMenu->getMenuItems())
        if (item->GetId() == CodeToolPopup::EDIT_ID) editEntry = item;
    ASSERT_NE(editEntry, nullptr);
    hands.click(editEntry);
    CodeEditDlg* codeDlg = codeManager()->getCodeDlg();
    // The dialog is the one used before to name the new codes. Checking its code makes sure that
    // the memo goes to Work and not to the code edited last.
    ASSERT_TRUE(vntest::pumpUntil([&] { return codeDlg->IsShown() && codeDlg->getCode().lock() == work; }, WAIT));
    writeMemo(codeDlg->getMemoEditor(), "Paid and unpaid");
    hands.click(codeDlg->getOkButton());
    ASSERT_TRUE(vntest::pumpUntil([&] { return !codeDlg->IsShown(); }, WAIT));
    EXPECT_EQ(memoText(work), L"Paid and unpaid");

    // A group of the first two texts: an empty group from the plus menu, then
    // each text row dragged onto the group's ADD button.
    GroupManager* groups = frame->getGroupManager();
    chooseFromMenu(groups->getNewGroupButton(), groups->getNewGroupMenu(), GroupManager::GROUP_EMPTY_ID);
    ASSERT_TRUE(vntest::pumpUntil([&] { return GroupRegistry::getAllGroups(project()).size() == 1; }, WAIT));
    // The group exists as soon as the menu entry is chosen; the dialog only names it and gives it
    // a memo. The pointer taken here therefore stays good for the checks after OK.
    const auto group = GroupRegistry::getAllGroups(project()).front();
    GroupEditDlg* groupDlg = groups->getGroupEditDlg();
    ASSERT_TRUE(vntest::pumpUntil([&] { return groupDlg->IsShown(); }, WAIT));
    vntest::pumpEvents(100);
    hands.click(groupDlg->getNameField());
    hands.key('A', wxMOD_CONTROL);
    hands.type("Pair");
    writeMemo(groupDlg->getMemoEditor(), "The first two talks");
    hands.click(groupDlg->getOkButton());
    ASSERT_TRUE(vntest::pumpUntil([&] { return !groupDlg->IsShown(); }, WAIT));
    EXPECT_EQ(group->getName(), L"Pair");
    for (const auto& member : {first, second}) {
        SCOPED_TRACE(member->getTitle());
        // The row is looked up again for each member, since taking in the first text may have
        // rebuilt the panel's rows.
        GroupLabel* groupRow = groups->findGroupLabel(group);
        ASSERT_NE(groupRow, nullptr);
        TextLabel* from = frame->getTextManager()->findTextLabel(member);
        ASSERT_NE(from, nullptr);
        // With false the mouse button stays down at the end of the drag. The ADD button appears
        // only while a text is held over the group, so it can be aimed at only in this state, and
        // release() makes the drop.
        hands.drag(Hands::centreOf(from), Hands::centreOf(groupRow), false);
        GroupToolPopup* groupTools = groups->getToolPopup();
        // The button is looked for among the items shown during a drag first, then among the
        // ordinary ones. It must also be visible on the screen before the pointer goes there.
        wxWindow* add = ToolPopup::getItemFromSizer(GroupToolPopup::ADD_ID, groupTools->getDragItemSizer());
        if (!add) add = ToolPopup::getItemFromSizer(GroupToolPopup::ADD_ID, groupTools->getItemSizer());
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return groupTools->IsShown() && add->IsShownOnScreen(); }, WAIT));
        hands.moveTo(Hands::centreOf(add));
        hands.release();
        ASSERT_TRUE(vntest::pumpUntil([&] { return group->contains(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(member))); }, WAIT));
    }
    EXPECT_EQ(group->getMember().size(), 2u);
}

// 3. A word searched and autocoded; the selection view with two codes joined
// by AND; the summary of a code; frequencies and an intersection in the
// tables, a cell pinned, the pins on the pin board.
void ResearcherDay::searchViewsAndTables() {
    auto mother = codeNamed(L"Mother");
    auto work = codeNamed(L"Work");
    {
        SCOPED_TRACE("search and autocode");
        showView(ViewId::SEARCH);
        ASSERT_FALSE(HasFatalFailure());
        SearchFilter* search = view<SearchViewArea>(ViewId::SEARCH)->getFilter();
        hands.click(search->getInputCtrl());
        hands.type("garden");
        hands.click(search->getFindButton());
        // The word stands once in the three texts, in the second line of notes.txt. The autocoding
        // then makes a code with the searched word as its name and exactly one coding in that
        // text.
        ASSERT_TRUE(vntest::pumpUntil([&] { return search->getResultCount() == 1; }, WAIT))
            << search->getResultCount();
        hands.click(search->getAutoCodeButton());
        ASSERT_TRUE(vntest::pumpUntil([&] { return codeNamed(L"garden") != nullptr; }, WAIT));
        EXPECT_EQ(codings(texts()[2]).size(), 1u) << testing::PrintToString(codings(texts()[2]));
    }
    {
        SCOPED_TRACE("selection view: Mother AND Work");
        showView(ViewId::SELECTION);
        ASSERT_FALSE(HasFatalFailure());
        auto* selection = view<SelectiveViewArea>(ViewId::SELECTION);
        hands.click(row(mother));
        hands.click(row(work));
        SelectiveFilter* filter = selection->getFilterA();
        ASSERT_TRUE(vntest::pumpUntil([&] { return filter->getOperatorSelection() != nullptr; }, WAIT));
        hands.click(filter->getOperatorSelection()->getTextCtrl());
        // One step down from the operator shown at first leads to AND, and Return takes it. The
        // wait on the filter's data fails if the list has another order.
        hands.key(WXK_DOWN);
        hands.key(WXK_RETURN);
        ASSERT_TRUE(vntest::pumpUntil([&] { return filter->getFilterData().codeOperator == CodeFilterOperator::AND; },
                                      WAIT));
        // Mother covers 0-10 and Work 6-15, so together they leave 6-10. The first block must be
        // exactly "bold": with OR the text would begin at "Plain".
        ASSERT_TRUE(vntest::pumpUntil([&] { return shownWords(selection->getEditorA()).find(L"bold|") == 0; }, WAIT))
            << testing::PrintToString(shownWords(selection->getEditorA()));
    }
    {
        SCOPED_TRACE("summary of Work");
        showView(ViewId::SUMMARY);
        ASSERT_FALSE(HasFatalFailure());
        auto* summary = view<SummaryViewArea>(ViewId::SUMMARY);
        hands.click(row(work));
        ASSERT_TRUE(vntest::pumpUntil(
            [&] { return shownWords(summary->getEditor()).find(L"bold both") != std::wstring::npos; }, WAIT))
            << testing::PrintToString(shownWords(summary->getEditor()));
    }
    {
        SCOPED_TRACE("tables, a pinned cell and the pin board");
        showView(ViewId::TABLE);
        ASSERT_FALSE(HasFatalFailure());
        auto* tables = view<TableViewArea>(ViewId::TABLE);
        Table* frequencies = tables->getTextsCodesTable();
        ASSERT_TRUE(vntest::pumpUntil([&] { return frequencies->IsShownOnScreen(); }, WAIT));
        hands.click(frequencies->getAllTextsButton());
        hands.click(frequencies->getAllCodesButton());
        // Rows and columns appear some time after the two buttons were pressed, so the indices are
        // looked up again on each try. Until the item is there, -1 keeps the label from being
        // read.
        ASSERT_TRUE(vntest::pumpUntil(
            [&] {
                const int r = rowOf(frequencies, texts()[0].get());
                const int c = columnOf(frequencies, mother.get());
                return r >= 0 && c >= 0 && cellLabel(frequencies, r, c) == "1";
            },
            WAIT))
            << "frequency of Mother in styles";
        const int r = rowOf(frequencies, texts()[0].get());
        EXPECT_EQ(cellLabel(frequencies, r, columnOf(frequencies, work.get())), "1");
        // Work has no coding in the third text; such a cell shows a dash and not a 0.
        EXPECT_EQ(cellLabel(frequencies, rowOf(frequencies, texts()[2].get()), columnOf(frequencies, work.get())), "-");
        clickCell(frequencies, r, columnOf(frequencies, mother.get()));
        PinBoard* board = PinBoard::getInstance(nullptr);
        // A click on a value cell pins it. The count of pinned things and the count of pins shown
        // are waited for separately, because the board builds its pins after it has been told of
        // the new one.
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->getPinables().size() == 1; }, WAIT));
        // The board comes up with the new pin; closed by its own button.
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->IsShown() && board->getPins().size() == 1; }, WAIT));
        hands.click(board->getCloseButton());
        ASSERT_TRUE(vntest::pumpUntil([&] { return !board->IsShown(); }, WAIT));

        wxWindow* tab = nullptr;
        for (wxWindow* t : tables->getSelector()->getTabs())
            if (t->GetId() == TableViewArea::CODES_BY_CODES_TAB) tab = t;
        ASSERT_NE(tab, nullptr);
        hands.click(tab);
        Table* intersections = tables->getCodesCodesTable();
        ASSERT_TRUE(vntest::pumpUntil([&] { return intersections->IsShownOnScreen(); }, WAIT));
        hands.click(intersections->getAllCodesButton());
        // The two codings overlap in one stretch, 6-10, which makes the count 1.
        ASSERT_TRUE(vntest::pumpUntil(
            [&] {
                const int rr = rowOf(intersections, mother.get());
                const int c = columnOf(intersections, work.get());
                return rr >= 0 && c >= 0 && cellLabel(intersections, rr, c) == "1";
            },
            WAIT))
            << "Mother meets Work once";
        clickCell(intersections, rowOf(intersections, mother.get()), columnOf(intersections, work.get()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->getPinables().size() == 2; }, WAIT));
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->IsShown(); }, WAIT));
        hands.click(board->getCloseButton());
        ASSERT_TRUE(vntest::pumpUntil([&] { return !board->IsShown(); }, WAIT));

        // The pin board button shows both pins.
        hands.click(frame->FindWindow(MainFrame::PIN_BOARD_BUTTON_ID));
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->IsShown() && board->getPins().size() == 2; }, WAIT));
        vntest::screenshotIfRequested("researcher-day-3");
        hands.click(board->getCloseButton());
        ASSERT_TRUE(vntest::pumpUntil([&] { return !board->IsShown(); }, WAIT));
    }
}

// 4. Exports of the text view (DOCX, RTF, XHTML), the codes with their
// quotes, the memos, all texts, the distribution table and the REFI-QDA
// project, each read back by an outside reader.
void ResearcherDay::exportAndReadBack() {
    const fs::path out = file("out");
    fs::create_directories(out);
    // The first exports write the view that is shown, and the step before this one ended in the
    // tables. Without the change back they would export another view.
    showView(ViewId::TEXT);
    ASSERT_FALSE(HasFatalFailure());

    {
        SCOPED_TRACE("text view as DOCX");
        exportTo(MainFrame::ID_EXPORT_CURRENT_VIEW, out / "textview.docx", 0);
        ASSERT_TRUE(fs::exists(out / "textview.docx"));
        const std::string paragraphs = vntest::readAsOutsider(out / "textview.docx");
        EXPECT_NE(paragraphs.find("italic"), std::string::npos) << paragraphs;
        // The comment's memo is shown open behind "italic".
        const std::string text = vntest::convertWithOffice(out / "textview.docx");
        // The memo's words stand in a paragraph of their own between "italic" and " end", at
        // position 22 where the comment ends. The line breaks and the space before "end" belong to
        // the expected text.
        EXPECT_NE(text.find("Plain bold both italic\nSlanted on purpose\n end"), std::string::npos) << text;
    }
    {
        SCOPED_TRACE("text view as RTF");
        // The path has no extension and the chooser's second filter is taken: the program has to
        // add ".rtf" itself, which the next check looks for.
        exportTo(MainFrame::ID_EXPORT_CURRENT_VIEW, out / "textview-rtf", 1);
        ASSERT_TRUE(fs::exists(out / "textview-rtf.rtf"));
        const fs::path rtf = out / "textview-rtf.rtf";
        const std::string text = vntest::convertWithOffice(rtf);
        EXPECT_NE(text.find("Plain bold both italic\nSlanted on purpose\n end"), std::string::npos) << text;
    }
    {
        SCOPED_TRACE("text view as XHTML");
        // This export asks for no file; it writes a page and opens it in the browser. The address
        // that the test support catches is the only way to find the page, so older addresses are
        // cleared first.
        vntest::LaunchedUrls::clear();
        chooseFromMenu(toolBar()->getButton(ToolBar::EXPORT_BUTTON_ID), toolBar()->getExportMenu(),
                       MainFrame::ID_XHTML_EXPORT);
        ASSERT_TRUE(vntest::pumpUntil([] { return !vntest::LaunchedUrls::all().empty(); }, WAIT));
        const fs::path page = wxFileName::URLToFileName(vntest::LaunchedUrls::all().back()).GetFullPath().utf8_string();
        // Checks the page against its document type, with the network switched off, so the
        // definition has to be available on the machine.
        run("xmllint --valid --nonet --noout '" + page.string() + "'");
        // The body's words without the code links behind coded passages.
        const std::string script =
            "import sys\n"
            "from lxml import etree\n"
            "doc = etree.parse(sys.argv[1], etree.XMLParser(load_dtd=False, no_network=True))\n"
            "ns = {'h': 'http://www.w3.org/1999/xhtml'}\n"
            "for a in doc.xpath('//h:body//h:a[@href]', namespaces=ns):\n"
            "    p = a.getparent()\n"
            "    t = a.tail\n"
            "    p.remove(a)\n"
            "body = doc.xpath('//h:body', namespaces=ns)[0]\n"
            "print(' '.join(''.join(body.itertext()).split()))\n";
        vntest::writeFileBytes(out / "words.py", script);
        const std::string words = run("/usr/bin/python3 '" + (out / "words.py").string() + "' '" + page.string() + "'");
        // The script joins the texts of neighbouring elements without a space and reduces each run
        // of white space to one. Therefore "italic" and the memo's first word stand together here,
        // unlike in the office formats.
        EXPECT_NE(words.find("Plain bold both italicSlanted on purpose end"), std::string::npos) << words;
        EXPECT_NE(words.find("3.1.1 Mother"), std::string::npos) << words;
    }
    {
        SCOPED_TRACE("codes and quotes");
        exportTo(MainFrame::ID_EXPORT_RESULTS, out / "codes.docx", 0);
        const std::string text = vntest::convertWithOffice(out / "codes.docx");
        for (const char* phrase : {"Mother", "Work", "Plain bold", "bold both"})
            EXPECT_NE(text.find(phrase), std::string::npos) << phrase << "\n" << text;
        // The text returned is not needed; the call makes a second, independent reader open the
        // file.
        vntest::readAsOutsider(out / "codes.docx");
    }
    {
        SCOPED_TRACE("memos and comments");
        exportTo(MainFrame::ID_EXPORT_MEMOS_AND_COMMENTS, out / "memos.docx", 0);
        const std::string text = vntest::convertWithOffice(out / "memos.docx");
        for (const char* phrase : {"Slanted on purpose", "Recorded in the kitchen", "Paid and unpaid"})
            EXPECT_NE(text.find(phrase), std::string::npos) << phrase << "\n" << text;
        vntest::readAsOutsider(out / "memos.docx");
    }
    {
        SCOPED_TRACE("all texts");
        exportTo(MainFrame::ID_EXPORT_ALL_TEXTS, out / "texts", 0);
        ASSERT_TRUE(fs::exists(out / "texts.zip"));
        const auto entries = vntest::zipEntryNames(vntest::readFileBytes(out / "texts.zip"));
        // One entry for each of the three texts. The archive is then unpacked by Python, an
        // outside tool, and not by the program's own code.
        EXPECT_EQ(entries.size(), 3u) << testing::PrintToString(entries);
        const fs::path unpacked = out / "texts";
        run("cd '" + out.string() + "' && /usr/bin/python3 -m zipfile -e texts.zip texts");
        for (const auto& name : entries) {
            // The length is tested first: for a name shorter than 5 characters the subtraction
            // would wrap round and substr() would throw.
            if (name.size() < 5 || name.substr(name.size() - 5) != ".docx") continue;
            const std::string paragraphs = vntest::readAsOutsider(unpacked / name);
            EXPECT_FALSE(paragraphs.empty()) << name;
        }
    }
    {
        SCOPED_TRACE("distribution table");
        exportTo(MainFrame::ID_EXPORT_DISTRIBUTION, out / "table.xlsx", 0);
        const std::string cells = run("/usr/bin/python3 " VN_SOURCE_DIR "/tests/export/xlsx_check.py '" +
                                      (out / "table.xlsx").string() + "'");
        for (const char* phrase : {"Mother", "Work", "styles"})
            EXPECT_NE(cells.find(phrase), std::string::npos) << phrase << "\n" << cells;
    }
    {
        SCOPED_TRACE("REFI-QDA project");
        exportTo(MainFrame::ID_QDPX_EXPORT, out / "day", 0);
        ASSERT_TRUE(fs::exists(out / "day.qdpx"));
        const auto entries = vntest::zipEntries(vntest::readFileBytes(out / "day.qdpx"));
        // This has to stop the step, because at() on a missing entry would throw.
        ASSERT_TRUE(entries.count("project.qde"));
        const std::string qde = entries.at("project.qde");
        std::string report;
        EXPECT_TRUE(vntest::validatesAgainstPublished(qde, "Project.xsd", report)) << report;
        for (const char* phrase : {"Mother", "Work", "Pair", "Slanted on purpose"})
            EXPECT_NE(qde.find(phrase), std::string::npos) << phrase;
        int sources = 0;
        std::string names;
        for (const auto& [name, bytes] : entries) {
            names += name + " ";
            // Counts the files under sources/. The entry "sources/" itself is 8 characters long
            // and is left out by the length test, so a bare directory does not count as a source.
            if (name.rfind("sources/", 0) == 0 && name.size() > 8) ++sources;
        }
        EXPECT_GE(sources, 3) << names;
    }
    vntest::ModalAnswers::clear();
}

// The project memo, written on its pin: a click on the underline of the
// comment opens the editor's coding pop-up, whose comment row pins the
// project's memo code; the pin shows the project memo.
void ResearcherDay::writeProjectMemo(const std::string& words) {
    const auto first = texts()[0];
    TextLabel* textRow = frame->getTextManager()->findTextLabel(first);
    ASSERT_NE(textRow, nullptr);
    // After reopening and undoing the merge the editor may show another text. The first one is
    // brought in by its row, as the positions used below are its own.
    hands.click(textRow);
    Editor* ed = editor();
    ASSERT_TRUE(vntest::pumpUntil(
        [&] { return ed->IsShownOnScreen() && shownWords(ed).find(L"italic") != std::wstring::npos; }, WAIT))
        << testing::PrintToString(shownWords(ed));
    const auto comments = PassageRegistry::getComments(boost::static_pointer_cast<Document>(first));
    ASSERT_EQ(comments.size(), 1u);
    const auto comment = comments.front();
    // The underlines run in the band just below the line of a character:
    // looked for below the middle of a character of the comment, as the
    // editor tells a click on them.
    CodeAssignmentDlg* popup = ed->getCodeAssignmentDlg();
    const wxPoint onText = ed->ScreenToClient(screenPointOf(ed, comment->getStart() + 2));
    const int lineSpace = ed->getLineSpace();
    wxPoint underline(-1, -1);
    for (int y = onText.y; y <= onText.y + 3 * lineSpace && underline.y < 0; ++y) {
        Block* block = nullptr;
        wxRect rect;
        const int inner = ed->getCaretForClick(wxPoint(onText.x, y), block, rect);
        if (!block || inner < 0) continue;
        // The hit test gives the caret nearest to the point. If that caret lies to the right of
        // the pointer, the character under the pointer is the one before it: caret 19 drawn right
        // of the point means character 18.
        int position = block->getStart() + inner;
        if (rect.x > onText.x && position > 0) --position;
        const int inView = y + ed->getViewRect().y;
        const int lineBottom = rect.y + rect.height;
        // The band starts at the bottom of the line and ends one pixel short of a line space below
        // it. With a bottom at 120 and a line space of 20, the rows 120 to 138 count. The first
        // row that fits is taken.
        if (position >= comment->getStart() && position < comment->getEnd() && lineBottom <= inView &&
            inView < lineBottom - 1 + lineSpace)
            underline = wxPoint(onText.x, y);
    }
    ASSERT_GE(underline.y, 0) << "no underline below the comment";
    hands.clickIn(ed, underline);
    ASSERT_TRUE(vntest::pumpUntil([&] { return popup->IsShown(); }, WAIT)) << "the coding pop-up over the comment";
    CodingToolPopup* commentTools = nullptr;
    for (wxWindow* child : popup->getContentPanel()->GetChildren())
        if (auto* tools = dynamic_cast<CodingToolPopup*>(child))
            if (tools->getPassage() == comment) commentTools = tools;
    ASSERT_NE(commentTools, nullptr) << "the comment's row";
    wxWindow* pinButton = ToolPopup::getItemFromSizer(CodingToolPopup::COMMENT_ID, commentTools->getItemSizer());
    ASSERT_NE(pinButton, nullptr);
    ASSERT_TRUE(vntest::pumpUntil([&] { return pinButton->IsShownOnScreen(); }, WAIT));
    hands.click(pinButton);

    PinBoard* board = PinBoard::getInstance(nullptr);
    const Pinable projectMemo(project()->getMemoCode());
    ASSERT_TRUE(vntest::pumpUntil([&] { return board->IsShown() && board->containsPinable(projectMemo); }, WAIT));
    Pin* pin = nullptr;
    for (Pin* p : board->getPins())
        if (p->getPinable() == projectMemo) pin = p;
    ASSERT_NE(pin, nullptr);
    ASSERT_NE(pin->getEditor(), nullptr);
    writeMemo(pin->getEditor(), words);
    // Widens each byte to one character, which is right only for plain ASCII words such as those
    // used here.
    const std::wstring expected(words.begin(), words.end());
    ASSERT_TRUE(vntest::pumpUntil([&] { return memoText(project()->getMemoCode()) == expected; }, WAIT))
        << memoText(project()->getMemoCode());
    hands.click(board->getCloseButton());
    ASSERT_TRUE(vntest::pumpUntil([&] { return !board->IsShown(); }, WAIT));
}

// 6. Everything undone step by step by the tool bar's undo button down to the
// empty project, then redone by its redo button.
void ResearcherDay::undoAndRedoEverything() {
    // The complete state, to be compared once everything has been redone. Each click has to take
    // back one step; the limit of 500 ends the loop if a click has no effect and undo stays
    // possible for ever.
    const std::wstring full = dump();
    int steps = 0;
    while (CommandRegistry::canUndo() && steps < 500) {
        toolButton(ToolBar::UNDO_BUTTON_ID);
        ++steps;
    }
    EXPECT_FALSE(CommandRegistry::canUndo());
    EXPECT_EQ(dump(), emptyDump) << "after " << steps << " undo steps";
    int redone = 0;
    while (CommandRegistry::canRedo() && redone < 500) {
        toolButton(ToolBar::REDO_BUTTON_ID);
        ++redone;
    }
    // Each undone step must come back as one step. A redo that merged or lost a step shows here
    // even if the final state happened to be equal.
    EXPECT_EQ(redone, steps);
    EXPECT_EQ(dump(), full);
}

// 5. Save, close, reopen from the recent projects; then a second project
// merged in and the merge undone in one step.
void ResearcherDay::saveReopenAndMerge() {
    const fs::path saved = file("day.vnq3");
    vntest::FileAnswers::clear();
    choosePaths({saved});
    chooseFromMenu(toolBar()->getButton(ToolBar::SAVE_BUTTON_ID), toolBar()->getSaveMenu(),
                   MainFrame::ID_SAVE_PROJECT);
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u) << "the save chooser";
    ASSERT_TRUE(vntest::pumpUntil([&] { return fs::exists(saved); }, WAIT));
    // Saving must clear the mark for unsaved changes; otherwise closing the program below would
    // have to ask about them.
    EXPECT_FALSE(project()->isDirty());
    const std::wstring before = dump();

    // Closed through the main menu, the program started again.
    wxWeakRef<wxWindow> closing(frame);
    mainMenu(MainFrame::ID_EXIT);
    ASSERT_TRUE(vntest::pumpUntil([&] { return !closing; }, WAIT)) << "the main window closes";
    stop();
    start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(texts().empty());
    // The entry comes from the list of recent projects, which the first run stored under the
    // temporary home. The first entry with this id must be the file just saved.
    loadMenu(VnLastFilesMenuPopup::FILE_ID);
    ASSERT_TRUE(vntest::pumpUntil([&] { return frame->getCurProjectFile() == saved.wstring(); }, WAIT));
    EXPECT_EQ(dump(), before);

    // A second project, merged in and taken out again in one undo step.
    {
        // Built directly in the registries, not through the window, since only its file matters.
        // Its code "Work" has the same name as one in the open project, while "Health" is new. It
        // is removed after saving, so the merge reads it from the file alone.
        auto other = ProjectRegistry::create();
        DocumentRegistry::insert(DocumentRegistry::createText(L"Later talk", {L"A later talk about work"}, other), -1,
                                 other, false);
        CodeRegistry::create(other->getRootCode(), L"Work", -1, false);
        CodeRegistry::create(other->getRootCode(), L"Health", -1, false);
        ASSERT_TRUE(ProjectFileWriter::save(other, file("second.vnq3")));
        ProjectRegistry::remove(other);
    }
    vntest::FileAnswers::clear();
    choosePaths({file("second.vnq3")});
    vntest::ModalAnswers::clear();
    vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the hint, shown once
    vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the label of the merged texts
    loadMenu(MainFrame::ID_FUSION_PROJECT);
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    ASSERT_TRUE(vntest::pumpUntil([&] { return texts().size() == 4; }, WAIT))
        << testing::PrintToString(vntest::ModalAnswers::shownTitles());
    vntest::ModalAnswers::clear();
    EXPECT_NE(codeNamed(L"Health"), nullptr);
    EXPECT_NE(dump(), before);
    toolButton(ToolBar::UNDO_BUTTON_ID);
    ASSERT_TRUE(vntest::pumpUntil([&] { return texts().size() == 3; }, WAIT));
    EXPECT_EQ(dump(), before);
    // Reopening left the history empty and the merge added one step, so after a single undo
    // nothing may be left. This shows that the merge does not leave parts of itself as steps of
    // their own.
    EXPECT_FALSE(CommandRegistry::canUndo());

    // The project memo, saved with the project.
    writeProjectMemo("About the whole study");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(project()->isDirty());
    // No path is queued for this save: the project has its file already and is written to it.
    chooseFromMenu(toolBar()->getButton(ToolBar::SAVE_BUTTON_ID), toolBar()->getSaveMenu(),
                   MainFrame::ID_SAVE_PROJECT);
    ASSERT_TRUE(vntest::pumpUntil([&] { return !project()->isDirty(); }, WAIT)) << "saved again";
    // Reads the saved file into a project of its own, so the memo is checked as it stands on disk
    // and not as the open project remembers it. Whatever the loader prints is caught to keep it
    // out of the test's output.
    VnProjectLoader reread;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(reread.loadProject(saved));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(memoText(reread.getProject()->getMemoCode()), L"About the whole study");
    ProjectRegistry::clearRegistries(reread.getProject());
}

// One test for the whole day, since each step needs the results of the ones before. The check
// after every call ends the test at the first broken step, and the trace names it.
TEST_F(ResearcherDay, InEnglish) {
    start();
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("step 1: new project, import of three texts");
        importTexts();
        ASSERT_FALSE(HasFatalFailure());
    }
    {
        SCOPED_TRACE("step 2: code tree, codings, comment, memos, group");
        buildCodeTreeAndCode();
        ASSERT_FALSE(HasFatalFailure());
        commentMemosAndGroup();
        ASSERT_FALSE(HasFatalFailure());
    }
    {
        SCOPED_TRACE("step 3: search, views, tables and pins");
        searchViewsAndTables();
        ASSERT_FALSE(HasFatalFailure());
    }
    {
        SCOPED_TRACE("step 4: exports read back by outside readers");
        exportAndReadBack();
        ASSERT_FALSE(HasFatalFailure());
    }
    // The whole history is undone and redone before the save: a reopened
    // project starts with an empty history.
    {
        SCOPED_TRACE("step 6: undo everything, redo everything");
        undoAndRedoEverything();
        ASSERT_FALSE(HasFatalFailure());
    }
    {
        SCOPED_TRACE("step 5: save, close, reopen, merge and undo the merge");
        saveReopenAndMerge();
        vntest::screenshotIfRequested("researcher-day-2");
        ASSERT_FALSE(HasFatalFailure());
    }
}

}  // namespace
