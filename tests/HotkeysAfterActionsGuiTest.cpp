// The global hotkeys after the actions that take the keyboard focus away
// from where it was: a dragged row, a dialog that goes, an editor whose text
// goes. Real start-ups on a home and a project folder with non-ASCII letters,
// real pointer and keys on the test's display, with a window manager and
// without one; after each action, and again after a recent project was
// opened from there, Ctrl+Z undoes and Ctrl+F2 switches the view at once.
#include <gtest/gtest.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <X11/keysym.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commands/CodeCommand.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/TextEditDlg.h"
#include "dialogs/TextToolPopup.h"
#include "dialogs/ToolPopup.h"
#include "dialogs/VnLastFilesMenuPopup.h"
#include "dialogs/VnMenuPopup.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "gui/VnDialog.h"
#include "gui/VnTextCtrl.h"
#include "CrashGuard.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ToolBar.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/GroupLabel.h"
#include "panels/GroupManager.h"
#include "panels/GroupToolPopup.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "support/ChildProgram.h"
#include "support/GuiTestUtils.h"
#include "support/Hands.h"
#include "support/ProgramStart.h"
#include "support/RealDialogs.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"
#include "utils/Converter.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

// After every toolkit header: Xlib's macros would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = boost::filesystem;

namespace {

constexpr int WAIT = 15000;

fs::path operator/(const fs::path& dir, const std::wstring& name) { return dir / fs::path(Converter::wstr2str(name)); }

class HotkeysAfterActions : public ::testing::Test {
protected:
    void SetUp() override {
        home = root.path() / std::wstring(L"H\u00F6m\u00E9 \u0130\u011F");
        folder = root.path() / std::wstring(L"Pr\u00FCfung \u00C4rzte");
        fs::create_directories(home);
        fs::create_directories(folder);
        program.emplace(home);
        program->writePreferences("LANGUAGE=en\n");
        projectFile = folder / std::wstring(L"Studie M\u00FCller.vnq3");
        auto project = ProjectRegistry::create();
        for (const wchar_t* title : {L"ID1", L"ID2"}) {
            auto text = DocumentRegistry::createText(std::wstring(title),
                                                     {std::wstring(L"Words of ") + title + L" to be coded."}, project);
            DocumentRegistry::insert(text, -1, project, false);
        }
        CodeRegistry::create(project->getRootCode(), L"Mother", -1, false);
        GroupRegistry::create(L"Pair", project, -1, false);
        ASSERT_TRUE(ProjectFileWriter::save(project, projectFile));
        ProjectRegistry::clearRegistries(project);
        ProjectRegistry::remove(project);
        emptyExchange = folder / std::wstring(L"Leer \u00DCbung.qdpx");
        fs::copy_file(vntest::testData("loader/refi-qda/damaged/empty-project.qdpx"), emptyExchange);
        textFile = folder / std::wstring(L"Interview 13 \u00E4.txt");
        vntest::writeFileBytes(textFile, "The thirteenth talk\n");
    }
    void TearDown() override {
        vntest::ModalAnswers::clear();
        vntest::FileAnswers::clear();
        if (program) program->stop();
    }

    // ---- the program
    void startWith(const std::vector<std::string>& args) {
        ASSERT_TRUE(program->start(args));
        frame = program->frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsShownOnScreen() && frame->isInitialised(); }, WAIT));
        ASSERT_TRUE(vntest::pumpUntilSeen(frame, WAIT)) << "the main window is not on the screen";
    }
    boost::shared_ptr<Project> project() const { return Project::getActiveProject(); }
    boost::shared_ptr<Text> textNamed(const std::wstring& title) const {
        for (const auto& text : DocumentRegistry::getAllTexts(project()))
            if (text->getTitle() == title) return text;
        return nullptr;
    }
    boost::shared_ptr<Code> firstCode() const {
        const auto codes = project()->getRootCode()->getDescendants();
        return codes.empty() ? nullptr : *codes.begin();
    }
    Editor* editor() const {
        auto* view = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
        return view ? view->getEditor() : nullptr;
    }
    Document* shownDocument() const {
        Block* first = editor() ? editor()->getStartBlock() : nullptr;
        return first ? first->getDocument().get() : nullptr;
    }
    int shownView() const { return frame->getViewSelector()->getSelectedViewId(); }

    // ---- the hands
    void moveTo(const wxPoint& screen) { hands.moveTo(screen); }
    void click(wxWindow* window) { hands.click(window); }
    static wxPoint centreOf(wxWindow* w) { return vntest::Hands::centreOf(w); }
    // Opens the load menu by resting on its button and clicks the entry.
    void loadMenu(int id) {
        wxWindow* opener = frame->getToolBar()->getButton(ToolBar::LOAD_BUTTON_ID);
        VnMenuPopup* menu = frame->getToolBar()->getLoadMenu();
        const wxRect button = opener->GetScreenRect();
        moveTo(wxPoint(button.GetRight() + 5, button.GetBottom() + 200));
        moveTo(centreOf(opener));
        if (!vntest::pumpUntil([&] { return menu->IsShown(); }, 1500)) click(opener);
        ASSERT_TRUE(vntest::pumpUntil([&] { return menu->IsShown(); }, WAIT)) << "the load menu";
        wxWindow* entry = nullptr;
        for (wxWindow* item : menu->getMenuItems())
            if (item->GetId() == id && !entry) entry = item;
        ASSERT_NE(entry, nullptr) << "load menu entry " << id;
        moveTo(wxPoint(button.x + button.width / 2, button.GetBottom() - 1));
        wxWeakRef<wxWindow> alive(menu);
        click(entry);
        ASSERT_TRUE(vntest::pumpUntil([&] { return !alive || !alive->IsShown(); }, WAIT))
            << "the click on the entry did not close the load menu";
    }
    void openText(const std::wstring& title) {
        TextLabel* row = frame->getTextManager()->findTextLabel(textNamed(title));
        ASSERT_NE(row, nullptr) << "the row of " << title;
        click(row);
        ASSERT_TRUE(vntest::pumpUntil([&] { return shownDocument() == textNamed(title).get(); }, WAIT));
    }

    // ---- the actions
    void codeByDraggingARowOntoASelection() {
        ASSERT_NO_FATAL_FAILURE(openText(L"ID2"));
        const auto text = textNamed(L"ID2");
        editor()->addSelection(text, 0, 5);
        vntest::pumpEvents(100);
        CodeLabel* row = frame->getCodeManager()->findLabel(firstCode());
        ASSERT_NE(row, nullptr);
        hands.drag(centreOf(row), centreOf(editor()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return PassageRegistry::getCodings(text).size() == 1; }, WAIT));
    }
    void dropATextRowOnAGroupsAddButton() {
        GroupManager* groups = frame->getGroupManager();
        const auto group = GroupRegistry::getAllGroups(project()).front();
        const auto text = textNamed(L"ID1");
        GroupLabel* groupRow = groups->findGroupLabel(group);
        TextLabel* from = frame->getTextManager()->findTextLabel(text);
        ASSERT_NE(groupRow, nullptr);
        ASSERT_NE(from, nullptr);
        hands.drag(centreOf(from), centreOf(groupRow), false);
        GroupToolPopup* tools = groups->getToolPopup();
        wxWindow* add = ToolPopup::getItemFromSizer(GroupToolPopup::ADD_ID, tools->getDragItemSizer());
        if (!add) add = ToolPopup::getItemFromSizer(GroupToolPopup::ADD_ID, tools->getItemSizer());
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return tools->IsShown() && add->IsShownOnScreen(); }, WAIT));
        moveTo(centreOf(add));
        hands.release();
        ASSERT_TRUE(vntest::pumpUntil([&] { return group->getMember().size() == 1; }, WAIT));
    }
    void openAnEmptyExchangeFileAndMakeACode() {
        // The hint before the import is answered by a click on its button,
        // the save-as question that follows the import is cancelled.
        vntest::FileAnswers::pushPaths({wxString::FromUTF8(emptyExchange.string())});
        {
            vntest::RealDialogAnswer hint([&](VnDialog& shown) { clickButton(shown, MessageDlg::ID_OK); });
            ASSERT_NO_FATAL_FAILURE(loadMenu(MainFrame::ID_OPEN_PROJECT));
            ASSERT_TRUE(vntest::pumpUntil([&] { return !textNamed(L"ID1") && !firstCode(); }, WAIT));
            EXPECT_TRUE(hint.dialogSeen()) << "no hint before the import";
            EXPECT_TRUE(hint.answeredByKeys()) << "the click did not answer the hint";
        }
        click(frame->getCodeManager()->getNewCodeButton());
        ASSERT_TRUE(vntest::pumpUntil([&] { return firstCode() != nullptr; }, WAIT));
        CodeEditDlg* dlg = frame->getCodeManager()->getCodeDlg();
        ASSERT_TRUE(vntest::pumpUntil([&] { return dlg->IsShown(); }, WAIT));
        // The name is typed as soon as the dialog is seen, as the dialog
        // opened with its field focused: the keys must reach it without a
        // click.
        vntest::pumpUntilSeen(dlg, WAIT);
        vntest::pumpUntil([&] { return dlg->IsActive(); }, WAIT);
        const std::wstring name = keys.layout() == "de" ? L"S\u00F6hne" : L"Sons";
        keys.type(L'a', vntest::RealKeys::CTRL);
        for (wchar_t c : name) ASSERT_TRUE(keys.type(c)) << "no key for it";
        keys.pressSymbol(XK_Return);
        ASSERT_TRUE(vntest::pumpUntil([&] { return !dlg->IsShown(); }, WAIT)) << "Return did not close the dialog";
        EXPECT_EQ(firstCode()->getName(), name) << "the keys did not reach the code dialog";
    }
    // With ID2 open, a text imported (the text view shows it) and the import
    // undone by the hotkey.
    void undoATextImport() {
        ASSERT_NO_FATAL_FAILURE(openText(L"ID2"));
        vntest::FileAnswers::pushPaths({wxString::FromUTF8(textFile.string())});
        ASSERT_NO_FATAL_FAILURE(loadMenu(MainFrame::ID_OPEN_PROJECT));
        const std::wstring imported = L"Interview 13 \u00E4";
        ASSERT_TRUE(vntest::pumpUntil([&] { return textNamed(imported) != nullptr; }, WAIT));
        ASSERT_TRUE(vntest::pumpUntil([&] { return shownDocument() == textNamed(imported).get(); }, WAIT));
        restOnTheEditor();
        keys.type(L'z', vntest::RealKeys::CTRL);
        ASSERT_TRUE(vntest::pumpUntil([&] { return textNamed(imported) == nullptr; }, WAIT)) << "Ctrl+Z";
    }

    // ---- the check
    // The pointer rests on the editor, where a hover opens nothing: without a
    // window manager the keyboard follows the pointer.
    void restOnTheEditor() {
        if (Editor* ed = editor(); ed && ed->IsShownOnScreen()) moveTo(centreOf(ed) + wxPoint(0, 3));
    }
    // One step to undo, made without the pointer or the keyboard; Ctrl+Z
    // takes it back, Ctrl+F2 shows the selection view, Ctrl+F1 the text view.
    void hotkeysReachTheMainWindow(const std::string& when) {
        SCOPED_TRACE(when);
        restOnTheEditor();
        const auto code = firstCode();
        ASSERT_NE(code, nullptr);
        const std::wstring name = code->getName();
        CodeCommand::createRenameCodeCommand(code, name + L" 2")->execute();
        vntest::pumpEvents(100);
        CommandStack* stack = CommandRegistry::getCommandStack(project()).get();
        ASSERT_NE(stack, nullptr);
        const int redo = stack->getRedoCount();
        keys.type(L'z', vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return stack->getRedoCount() == redo + 1; }, WAIT))
            << "Ctrl+Z undid nothing; the focus is " << focusName();
        EXPECT_EQ(code->getName(), name);
        const int before = shownView();
        const int wanted = before == ViewId::SELECTION ? ViewId::TEXT : ViewId::SELECTION;
        keys.pressSymbol(wanted == ViewId::SELECTION ? XK_F2 : XK_F1, vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return shownView() == wanted; }, WAIT))
            << "Ctrl+F2 switched nothing; the focus is " << focusName();
        keys.pressSymbol(XK_F1, vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return shownView() == ViewId::TEXT; }, WAIT))
            << "Ctrl+F1 switched nothing; the focus is " << focusName();
    }
    static std::string focusName() {
        wxWindow* focus = wxWindow::FindFocus();
        return focus ? typeid(*focus).name() : "nowhere";
    }
    void openTheRecentProject() {
        // A changed project asks first: its changes are not kept, answered
        // once the question has the keyboard, as a user's click would.
        vntest::ModalAnswers::pushAction([](VnDialog& question) {
            vntest::pumpUntil([&] { return question.IsActive(); }, WAIT);
            return MainFrame::ANSWER_DISCARD;
        });
        // The project is read anew: its code is another object.
        const auto before = firstCode();
        ASSERT_NO_FATAL_FAILURE(loadMenu(VnLastFilesMenuPopup::FILE_ID));
        ASSERT_TRUE(vntest::pumpUntil(
            [&] {
                return firstCode() && firstCode() != before && frame->getCurProjectFile() == projectFile.wstring() &&
                       textNamed(L"ID2") != nullptr;
            },
            WAIT))
            << "the recent project was not opened";
        vntest::ModalAnswers::clear();
    }
    // A lock file of a run that ended without shutting down, with the
    // project as its last save.
    void leaveACrashedRun() const {
        fs::create_directories(program->autosaveDir());
        vntest::writeFileBytes(program->autosaveDir() / "999999999.lock",
                               "DIRTY_STATE=CLEAN\nLAST_PROJECT=" + projectFile.string() +
                                   "\nLAST_SAVE=" + projectFile.string() + "\n");
    }

    // A real click on the dialog's button at its place on the screen.
    void clickButton(VnDialog& dialog, int id) {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr) << "no button " << id;
        click(button);
    }
    // A real start after a crash: the question whether to open the last
    // project is answered by the hands.
    void recoverAnsweredBy(std::function<void(VnDialog&)> answer) {
        leaveACrashedRun();
        vntest::RealDialogAnswer question(std::move(answer));
        ASSERT_NO_FATAL_FAILURE(startWith({}));
        ASSERT_TRUE(question.dialogSeen()) << "no recovery question";
        ASSERT_TRUE(question.answeredByKeys()) << "the hands did not answer the recovery question";
        ASSERT_NE(textNamed(L"ID2"), nullptr) << "nothing recovered";
    }

    void everyActionLeavesTheHotkeysWorking(const std::string& layout);

    vntest::Hands hands;
    vntest::TempDir root;
    fs::path home, folder, projectFile, emptyExchange, textFile;
    std::optional<vntest::ProgramStart> program;
    MainFrame* frame = nullptr;
    vntest::RealKeys keys;
};

void HotkeysAfterActions::everyActionLeavesTheHotkeysWorking(const std::string& layout) {
    ASSERT_TRUE(keys.setLayout(layout));
    struct Case {
        const char* name;
        // How the program starts: the project on the command line when empty.
        std::function<void()> start;
        std::function<void()> act;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {"a code row dragged onto a selection", {}, [&] { codeByDraggingARowOntoASelection(); }},
        {"a text row dropped on a group's add button", {}, [&] { dropATextRowOnAGroupsAddButton(); }},
        {"the recovery question answered by a click on yes",
         [&] { recoverAnsweredBy([&](VnDialog& shown) { clickButton(shown, MessageDlg::ID_YES); }); }, nothing},
        {"the recovery question answered by the return key",
         [&] { recoverAnsweredBy([&](VnDialog&) { keys.pressSymbol(XK_Return); }); }, nothing},
        {"an empty exchange file opened and a code made", {}, [&] { openAnEmptyExchangeFileAndMakeACode(); }},
        {"a text import undone", {}, [&] { undoATextImport(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vntest::ModalAnswers::clear();
        if (c.start)
            ASSERT_NO_FATAL_FAILURE(c.start());
        else
            ASSERT_NO_FATAL_FAILURE(startWith({projectFile.string()}));
        ASSERT_NO_FATAL_FAILURE(c.act());
        hotkeysReachTheMainWindow(std::string("after ") + c.name);
        ASSERT_NO_FATAL_FAILURE(openTheRecentProject());
        hotkeysReachTheMainWindow(std::string("after a recent project opened after ") + c.name);
        program->stop();
    }
}

TEST_F(HotkeysAfterActions, WithoutAWindowManager) { everyActionLeavesTheHotkeysWorking("us"); }

TEST_F(HotkeysAfterActions, WithAWindowManager) {
    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start()) << "openbox did not start";
    everyActionLeavesTheHotkeysWorking("de");
}

// The program's own process, on the test's display.
namespace child {

// The shown frame of the process whose size the window manager may not
// change (minimum = maximum): the question; 0 while there is none.
::Window fixedSizeFrameOf(Display* display, ::Window window, long pid, int depth = 0) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    ::Window found = 0;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long owner = 0;
        if (pidAtom && XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                          &items, &after, &data) == Success && data) {
            if (items == 1) owner = *reinterpret_cast<long*>(data);
            XFree(data);
        }
        XSizeHints hints;
        long supplied = 0;
        if (owner == pid && XGetWMNormalHints(display, children[i], &hints, &supplied) &&
            (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == hints.max_width &&
            hints.min_width > 50)
            found = children[i];
        else if (depth < 2)
            found = fixedSizeFrameOf(display, children[i], pid, depth + 1);
    }
    if (children) XFree(children);
    return found;
}

// The process whose window holds the display's keyboard focus (the window
// or one around it names it); 0 for none, and where the keyboard follows the
// pointer.
long focusOwner(Display* display) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    for (int depth = 0; pidAtom && focus != None && focus != PointerRoot && depth < 32; ++depth) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long owner = 0;
        if (XGetWindowProperty(display, focus, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success && data) {
            if (items == 1) owner = *reinterpret_cast<long*>(data);
            XFree(data);
        }
        if (owner) return owner;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root) return 0;
        focus = parent;
    }
    return 0;
}

// Whether the display's keyboard focus is on the window or inside it.
bool focusIsIn(Display* display, ::Window window) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    for (int depth = 0; focus != None && focus != PointerRoot && depth < 32; ++depth) {
        if (focus == window) return true;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == root) return false;
        focus = parent;
    }
    return false;
}

wxPoint centreOf(Display* display, ::Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    ::Window ignored = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &ignored);
    return {x + attributes.width / 2, y + attributes.height / 2};
}

}  // namespace child

// The program in a process of its own, started after a crash as the user
// starts it: the recovery question answered with the keyboard, then Ctrl+S
// saves the recovered project with its unsaved changes. With a window
// manager on a German layout and without one on a US layout.
TEST_F(HotkeysAfterActions, CtrlSSavesTheProjectRecoveredInTheProgramsOwnProcess) {
    struct Case {
        const char* layout;
        bool windowManager;
    };
    const std::string saved = vntest::readFileBytes(projectFile);
    for (const Case c : {Case{"de", true}, Case{"us", false}}) {
        SCOPED_TRACE(std::string(c.layout) + (c.windowManager ? " under openbox" : " without a window manager"));
        std::optional<vntest::WindowManager> manager;
        if (c.windowManager) ASSERT_TRUE(manager.emplace().start()) << "openbox did not start";
        ASSERT_TRUE(keys.setLayout(c.layout));
        program->writePreferences(std::string("LANGUAGE=") + c.layout + "\n");
        fs::remove_all(program->autosaveDir());
        fs::create_directories(program->autosaveDir());
        vntest::writeFileBytes(program->autosaveDir() / "999999999.lock",
                               "DIRTY_STATE=DIRTY\nLAST_PROJECT=" + projectFile.string() +
                                   "\nLAST_SAVE=" + projectFile.string() + "\n");
        vntest::writeFileBytes(projectFile, saved);

        vntest::ChildProgram running(home, {});
        ASSERT_GT(running.getPid(), 0) << "the program could not be started";
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        ::Window question = 0;
        vntest::waitFor([&] { return (question = child::fixedSizeFrameOf(display, DefaultRootWindow(display),
                                                                          running.getPid())) != 0; },
                        std::chrono::seconds(30));
        ASSERT_NE(question, 0u) << "no recovery question";
        // The eyes on the question once it has the keyboard; without a
        // window manager the keyboard follows the pointer.
        if (c.windowManager)
            EXPECT_TRUE(vntest::waitFor([&] { return child::focusIsIn(display, question); }, std::chrono::seconds(20)))
                << "the question does not have the keyboard";
        moveTo(child::centreOf(display, question));
        keys.pressSymbol(XK_Return);
        const fs::path lockFile = program->autosaveDir() / (std::to_string(running.getPid()) + ".lock");
        std::map<std::string, std::string> lock;
        const bool recovered = vntest::waitFor(
            [&] {
                lock = CrashGuard::readMap(lockFile.string());
                return lock["LAST_PROJECT"] == projectFile.string() && lock["DIRTY_STATE"] == "DIRTY" &&
                       !child::fixedSizeFrameOf(display, DefaultRootWindow(display), running.getPid());
            },
            std::chrono::seconds(20));
        // The keyboard back in the program's main window.
        if (c.windowManager && recovered)
            EXPECT_TRUE(vntest::waitFor([&] { return child::focusOwner(display) == running.getPid(); },
                                        std::chrono::seconds(20)))
                << "the main window does not have the keyboard";
        XCloseDisplay(display);
        ASSERT_TRUE(recovered) << "Return did not recover the project; lock: LAST_PROJECT=" << lock["LAST_PROJECT"]
                               << " DIRTY_STATE=" << lock["DIRTY_STATE"];
        keys.type(L's', vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::waitFor([&] { return CrashGuard::readMap(lockFile.string())["DIRTY_STATE"] == "CLEAN"; },
                                    std::chrono::seconds(10)))
            << "Ctrl+S saved nothing";
        EXPECT_TRUE(vntest::readFileBytes(projectFile) != saved) << "the project file was not written";
        running.kill();
    }
}

// The text that was open before a text was imported is open and selected
// again when the import is undone by the hotkey.
TEST_F(HotkeysAfterActions, UndoingATextImportKeepsTheOpenText) {
    ASSERT_NO_FATAL_FAILURE(startWith({projectFile.string()}));
    ASSERT_NO_FATAL_FAILURE(undoATextImport());
    const auto open = textNamed(L"ID2");
    EXPECT_TRUE(vntest::pumpUntil([&] { return shownDocument() == open.get(); }, WAIT))
        << "the editor shows another text or none";
    const auto selected = frame->getTextManager()->getData().selections;
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front().lock(), open);
}

// The text a text import replaced is shown and chosen again by the undo of
// that import alone. Chosen again after other texts, or gone by the delete
// button of its row instead of an undo, the text leaves nothing chosen and
// the editor empty, whatever was shown before it came. Under a window
// manager, by real clicks and keys.
TEST_F(HotkeysAfterActions, OnlyTheUndoOfAnImportShowsAgainTheTextItReplaced) {
    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start()) << "openbox did not start";
    const std::wstring imported = L"Interview 13 \u00E4";
    const std::wstring unnamed = L"New text";
    auto importAText = [&] {
        vntest::FileAnswers::pushPaths({wxString::FromUTF8(textFile.string())});
        ASSERT_NO_FATAL_FAILURE(loadMenu(MainFrame::ID_OPEN_PROJECT));
        ASSERT_TRUE(vntest::pumpUntil([&] { return textNamed(imported) != nullptr; }, WAIT));
        ASSERT_TRUE(vntest::pumpUntil([&] { return shownDocument() == textNamed(imported).get(); }, WAIT));
    };
    auto undoTheImport = [&] {
        restOnTheEditor();
        keys.type(L'z', vntest::RealKeys::CTRL);
        ASSERT_TRUE(vntest::pumpUntil([&] { return textNamed(imported) == nullptr; }, WAIT)) << "Ctrl+Z";
    };
    // By the entry of the plus button's menu; its dialog closed by its button.
    auto makeANewText = [&] {
        TextManager* list = frame->getTextManager();
        VnMenuPopup* menu = list->getNewTextMenu();
        click(list->getNewTextButton());
        ASSERT_TRUE(vntest::pumpUntil([&] { return menu->IsShown(); }, WAIT)) << "the plus button's menu";
        wxWindow* entry = nullptr;
        for (wxWindow* item : menu->getMenuItems())
            if (item->GetId() == TextManager::NEW_TEXT_ID) entry = item;
        ASSERT_NE(entry, nullptr);
        click(entry);
        ASSERT_TRUE(vntest::pumpUntil([&] { return textNamed(unnamed) != nullptr; }, WAIT));
        TextEditDlg* dlg = list->getTextEditDlg();
        ASSERT_TRUE(vntest::pumpUntil([&] { return dlg->IsShownOnScreen(); }, WAIT));
        click(dlg->getOkButton());
        ASSERT_TRUE(vntest::pumpUntil([&] { return !dlg->IsShown(); }, WAIT));
        ASSERT_TRUE(vntest::pumpUntil([&] { return shownDocument() == textNamed(unnamed).get(); }, WAIT));
    };
    auto deleteByItsButton = [&](const std::wstring& title) {
        const auto text = textNamed(title);
        TextLabel* row = frame->getTextManager()->findTextLabel(text);
        ASSERT_NE(row, nullptr);
        moveTo(centreOf(row) + wxPoint(0, 1));
        TextToolPopup* tools = frame->getTextManager()->getToolPopup();
        ASSERT_TRUE(
            vntest::pumpUntil([&] { return tools->IsShown() && tools->getAssignedText().lock() == text; }, WAIT));
        click(ToolPopup::getItemFromSizer(ToolPopup::DELETE_ID, tools->getItemSizer()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return textNamed(title) == nullptr; }, WAIT)) << "not deleted";
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        const wchar_t* shown;  // chosen and shown afterwards; none: nothing
    };
    const Case cases[] = {
        {"an import undone", [&] {
             ASSERT_NO_FATAL_FAILURE(openText(L"ID2"));
             ASSERT_NO_FATAL_FAILURE(importAText());
             ASSERT_NO_FATAL_FAILURE(undoTheImport());
         }, L"ID2"},
        {"a new text chosen again after another one and deleted", [&] {
             ASSERT_NO_FATAL_FAILURE(openText(L"ID1"));
             ASSERT_NO_FATAL_FAILURE(makeANewText());
             ASSERT_NO_FATAL_FAILURE(openText(L"ID2"));
             ASSERT_NO_FATAL_FAILURE(openText(unnamed));
             ASSERT_NO_FATAL_FAILURE(deleteByItsButton(unnamed));
         }, nullptr},
        {"a new text deleted at once", [&] {
             ASSERT_NO_FATAL_FAILURE(openText(L"ID1"));
             ASSERT_NO_FATAL_FAILURE(makeANewText());
             ASSERT_NO_FATAL_FAILURE(deleteByItsButton(unnamed));
         }, nullptr},
        {"an imported text deleted at once", [&] {
             ASSERT_NO_FATAL_FAILURE(openText(L"ID2"));
             ASSERT_NO_FATAL_FAILURE(importAText());
             ASSERT_NO_FATAL_FAILURE(deleteByItsButton(imported));
         }, nullptr},
        {"an import undone after other texts were chosen", [&] {
             ASSERT_NO_FATAL_FAILURE(openText(L"ID2"));
             ASSERT_NO_FATAL_FAILURE(importAText());
             ASSERT_NO_FATAL_FAILURE(openText(L"ID1"));
             ASSERT_NO_FATAL_FAILURE(openText(imported));
             ASSERT_NO_FATAL_FAILURE(undoTheImport());
         }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startWith({projectFile.string()}));
        ASSERT_NO_FATAL_FAILURE(c.act());
        vntest::pumpEvents(500);
        const auto expected = c.shown ? textNamed(c.shown) : nullptr;
        EXPECT_TRUE(vntest::pumpUntil([&] { return shownDocument() == expected.get(); }, WAIT))
            << "the editor shows " << (shownDocument() ? "a text" : "nothing");
        std::vector<boost::shared_ptr<Text>> chosen;
        for (const auto& entry : frame->getTextManager()->getData().selections) chosen.push_back(entry.lock());
        EXPECT_EQ(chosen, expected ? std::vector<boost::shared_ptr<Text>>{expected}
                                   : std::vector<boost::shared_ptr<Text>>{});
        vntest::ModalAnswers::clear();
        program->stop();
    }
}

}  // namespace
