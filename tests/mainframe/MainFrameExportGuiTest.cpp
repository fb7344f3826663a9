// The main window's export commands: choosers, proposals, extensions, the
// report on the status line and in dialogs, what is left on disk when an
// export fails, the print page and the REFI-QDA files as outside readers see
// them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <regex>

#include "controllers/StatusController.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "export/DocxTestSupport.h"
#include "loader/RefiTestSupport.h"
#include "mainframe/MainFrameFixture.h"
#include "mainframe/ToolBar.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "utils/UrlLauncher.h"
#include "views/ViewArea.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;

namespace {

// Drives the export commands as a user would: an answer for the file chooser is queued, a toolbar
// command is sent, and then the chooser's request, the status line, the dialogs and the folder are
// examined. The clock is fixed and links are recorded instead of opened, so names with a time and
// opened pages can be compared exactly.
class ExportCommandTest : public vntest::MainFrameFixture {
protected:
    void SetUp() override {
        MainFrameFixture::SetUp();
        // The proposals for the selection view contain date and time. This moment, 5 March 2024 at
        // 14:07, appears in them as 2024-03-05_1407.
        MainFrame::setClock([] { return wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 33); });
        vntest::LaunchedUrls::clear();
        // The dash is a marker: a test that still finds it knows that the command wrote nothing to
        // the status line.
        status("-");
    }
    // Takes back what is shared by the whole process, so that a handler or clock set in one test
    // does not reach the next, and leaves the base class for last.
    void TearDown() override {
        MainFrame::setClock({});
        UrlLauncher::setHandler({});
        vntest::LaunchedUrls::install();
        MainFrameFixture::TearDown();
    }

    static boost::shared_ptr<Project> project() { return Project::getActiveProject(); }
    boost::shared_ptr<Text> addText(const std::wstring& title, const std::wstring& content = L"some words here") {
        auto text = DocumentRegistry::createText(title, {content}, project());
        DocumentRegistry::insert(text, -1, project(), false);
        return text;
    }
    // The code is fetched as the most recent one, so nothing may create another code between the
    // two calls.
    boost::shared_ptr<Code> addCode(const std::wstring& name) {
        CodeRegistry::create(project()->getRootCode(), name, -1, false);
        return CodeRegistry::getRecent();
    }
    // Gives the project a file name without writing one there.
    void nameProject(const std::string& name) {
        // The queued path answers the chooser that saving opens. ASSERT leaves only this helper
        // when it fails, and the calling test goes on.
        vntest::FileAnswers::pushPaths({wxString(dir.file(name).string())});
        ASSERT_TRUE(frame->saveProject(true));
    }
    // The next chooser is accepted with the path and filter index.
    static void choose(const fs::path& path, int filterIndex = 0) {
        // The answer waits for the next chooser. A command sent without one gets a cancelled
        // chooser, which some tests use on purpose.
        vntest::FileAnswers::pushPaths({wxString::FromUTF8(path.string())}, filterIndex);
    }
    // Sends the command as a toolbar button would. ProcessEvent runs the handler before it
    // returns, so the results can be checked on the next line.
    void send(int commandId) {
        wxCommandEvent event(wxEVT_BUTTON, commandId);
        event.SetEventObject(frame->getToolBar());
        frame->getToolBar()->GetEventHandler()->ProcessEvent(event);
    }
    static void status(const wxString& text) { StatusController::getInstance().setStatusText(text, 0); }
    static wxString lastStatus() { return StatusController::getInstance().getLastText(); }
    static size_t requestCount() { return vntest::FileAnswers::requests().size(); }
    // Needs at least one request so far, because back() on an empty list is undefined.
    static const FileChooser::Request& lastRequest() { return vntest::FileAnswers::requests().back(); }
    static std::vector<wxString> dialogs() {
        const auto& shown = vntest::ModalAnswers::shownTitles();
        return {shown.begin(), shown.end()};
    }
    // The names in the folder, sorted.
    static std::vector<std::string> filesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no fixed order, so they are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    wxString lastPath() const { return mainPrefs->GetPref(LAST_PATH); }
};

// ---- choosers, proposals and extensions

TEST_F(ExportCommandTest, ReportChoosersAddTheChosenTypesExtensionCaseSensitively) {
    addText(L"Interview");
    struct Case {
        int command;
        const char* chosen;
        int filter;
        const char* written;
    };
    // The reports accept only the lower-case extension: "results.DOCX" becomes
    // "results.DOCX.docx". The table export takes "table.XLSX" as complete. The filter index
    // decides between the types, so "results" with index 1 becomes "results.rtf".
    const Case cases[] = {
        {MainFrame::ID_EXPORT_RESULTS, "results", 0, "results.docx"},
        {MainFrame::ID_EXPORT_RESULTS, "results.DOCX", 0, "results.DOCX.docx"},
        {MainFrame::ID_EXPORT_RESULTS, "again.docx", 0, "again.docx"},
        {MainFrame::ID_EXPORT_RESULTS, "results", 1, "results.rtf"},
        {MainFrame::ID_EXPORT_MEMOS_AND_COMMENTS, "memos", 0, "memos.docx"},
        {MainFrame::ID_EXPORT_MEMOS_AND_COMMENTS, "memos.rtf", 1, "memos.rtf"},
        {MainFrame::ID_EXPORT_DISTRIBUTION, "table", 0, "table.xlsx"},
        {MainFrame::ID_EXPORT_DISTRIBUTION, "table.XLSX", 0, "table.XLSX"},
        {MainFrame::ID_EXPORT_ALL_TEXTS, "texts", 0, "texts.zip"},
        {MainFrame::ID_QDPX_EXPORT, "project", 0, "project.qdpx"},
        {MainFrame::ID_QDPX_EXPORT, "project.qdpx", 0, "project.qdpx"},
    };
    // Without this preference the REFI-QDA export would show its hint, and the check for no
    // dialogs at the end would fail.
    mainPrefs->ChangePref(HIDE_REFI_HINT, "1");
    for (const Case& c : cases) {
        // The difference of the addresses is the index of the case, which works only because c is
        // a reference into the array. A folder for each case makes its listing show what that
        // export alone has written.
        const fs::path folder = dir.file("out") / std::to_string(&c - cases);
        fs::create_directories(folder);
        status("-");
        choose(folder / c.chosen, c.filter);
        send(c.command);
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{c.written}) << c.chosen;
        EXPECT_EQ(lastStatus(), "Export finished") << c.chosen;
    }
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(ExportCommandTest, ChoosersShowTitleTypesAndTheProposalOfTheProjectFile) {
    struct Case {
        int command;
        const char* title;
        const char* wildcard;
        const char* proposalNew;
        const char* proposalNamed;
    };
    // Without a project file the two reports still propose a name, while the other three propose
    // none. With Study.vnq3 every proposal starts with the file's stem.
    const Case cases[] = {
        {MainFrame::ID_EXPORT_RESULTS, "Export code system and phrases",
         "Word document (*.docx)|*.docx|Rich Text Format (*.rtf)|*.rtf", "Code system and phrases",
         "Study - Code system and phrases"},
        {MainFrame::ID_EXPORT_MEMOS_AND_COMMENTS, "Export memos and comments",
         "Word document (*.docx)|*.docx|Rich Text Format (*.rtf)|*.rtf", "Memos and comments",
         "Study - Memos and comments"},
        {MainFrame::ID_EXPORT_DISTRIBUTION, "Export quote and frequency table", "Excel (*.xlsx)|*.xlsx", "",
         "Study - Table.xlsx"},
        {MainFrame::ID_EXPORT_ALL_TEXTS, "Export all texts",
         "Word documents (*.docx) as ZIP (*.zip)|*.zip|Rich Text Format (*.rtf) as ZIP (*.zip)|*.zip", "",
         "Study - All texts"},
        {MainFrame::ID_QDPX_EXPORT, "Save project", "REFI-QDA Project (*.qdpx)|*.qdpx|REFI-QDA Codebook (*.qdc)|*.qdc",
         "", "Study"},
    };
    // The unnamed round has to come first, because a name once given to the project is not taken
    // back.
    for (bool named : {false, true}) {
        if (named) nameProject("Study.vnq3");
        status("-");
        // Read after the project is named, so the comparison covers only the cancelled export
        // choosers.
        const wxString before = lastPath();
        for (const Case& c : cases) {
            const size_t asked = requestCount();
            send(c.command);  // cancelled
            // Makes sure this command asked exactly once. Otherwise the checks below would look at
            // the request of the command before.
            ASSERT_EQ(requestCount(), asked + 1) << c.title;
            EXPECT_EQ(lastRequest().message, c.title);
            EXPECT_EQ(lastRequest().wildcard, c.wildcard) << c.title;
            EXPECT_EQ(lastRequest().defaultFile, named ? c.proposalNamed : c.proposalNew) << c.title;
            EXPECT_EQ(lastRequest().defaultDir, before);
            EXPECT_TRUE(lastRequest().style & wxFD_SAVE);
            EXPECT_TRUE(lastRequest().style & wxFD_OVERWRITE_PROMPT);
        }
        EXPECT_EQ(lastPath(), before) << "a cancelled chooser keeps the folder";
        EXPECT_EQ(lastStatus(), "-") << "a cancelled chooser reports nothing";
    }
    EXPECT_TRUE(dialogs().empty());
}

// The toolkit's own dialog, as each export command builds it: it opens in
// the remembered folder with the proposed name, which holds no character a
// file name cannot hold.
TEST_F(ExportCommandTest, TheToolkitsChooserOpensInTheRememberedFolderWithTheProposal) {
    auto interview = addText(L"<Interview 3> a/b");
    nameProject("Study.vnq3");
    const fs::path folder = dir.file("last used");
    fs::create_directories(folder);
    mainPrefs->ChangePref(LAST_PATH, wxString::FromUTF8(folder.string()));
    std::vector<std::pair<wxString, wxString>> opened;
    // Records folder and name from the real dialog object, so a name the toolkit itself would cut
    // or change shows up here.
    vntest::NativeFileChooser native([&](wxFileDialog& dialog) {
        opened.emplace_back(dialog.GetDirectory(), dialog.GetFilename());
    });
    mainPrefs->ChangePref(HIDE_REFI_HINT, "1");
    for (int command : {MainFrame::ID_EXPORT_RESULTS, MainFrame::ID_EXPORT_MEMOS_AND_COMMENTS,
                        MainFrame::ID_EXPORT_DISTRIBUTION, MainFrame::ID_EXPORT_ALL_TEXTS, MainFrame::ID_QDPX_EXPORT})
        send(command);
    frame->getViewSelector()->setSelectedView(ViewId::TEXT);
    frame->getTextManager()->select(interview);
    // Lets the waiting events run, so that the text view shows the selected text before the export
    // asks for it.
    vntest::pumpEvents(20);
    send(MainFrame::ID_EXPORT_CURRENT_VIEW);
    // Five commands from the loop and the export of the text view.
    ASSERT_EQ(opened.size(), 6u);
    for (const auto& [directory, name] : opened) EXPECT_EQ(directory, wxString::FromUTF8(folder.string())) << name;
    // The characters <, > and / are each replaced by an underscore, so "<Interview 3> a/b" becomes
    // "_Interview 3_ a_b".
    EXPECT_EQ(opened.back().second, "Study - Text _Interview 3_ a_b");
    EXPECT_EQ(mainPrefs->GetPref(LAST_PATH), wxString::FromUTF8(folder.string()));
}

TEST_F(ExportCommandTest, AcceptedChoosersRememberTheFolderExceptAllTexts) {
    addText(L"Interview");
    mainPrefs->ChangePref(HIDE_REFI_HINT, "1");
    const int remembering[] = {MainFrame::ID_EXPORT_RESULTS, MainFrame::ID_EXPORT_DISTRIBUTION,
                               MainFrame::ID_QDPX_EXPORT};
    for (int command : remembering) {
        // The folder carries the command's number, so each command must store a new path and
        // cannot pass on the one left by the command before.
        const fs::path folder = dir.file("f" + std::to_string(command));
        fs::create_directories(folder);
        choose(folder / "x", 0);
        send(command);
        EXPECT_EQ(lastPath(), wxString(folder.string())) << command;
    }
    const wxString before = lastPath();
    fs::create_directories(dir.file("texts"));
    choose(dir.file("texts") / "all", 0);
    send(MainFrame::ID_EXPORT_ALL_TEXTS);
    // Shows that the chooser was accepted and the archive written, so the unchanged folder is not
    // the effect of a failure.
    EXPECT_TRUE(fs::exists(dir.file("texts") / "all.zip"));
    EXPECT_EQ(lastPath(), before);
}

// ---- the views

TEST_F(ExportCommandTest, CurrentViewFollowsTheShownView) {
    auto interview = addText(L"Interview 3");
    auto teachers = GroupRegistry::create(L"Teachers", project(), -1, true);
    auto pupils = GroupRegistry::create(L"Pupils", project(), -1, true);
    nameProject("Study.vnq3");
    ViewSelector* views = frame->getViewSelector();

    // The search and summary views have no export.
    for (int view : {ViewId::SEARCH, ViewId::SUMMARY}) {
        views->setSelectedView(view);
        // Counting the requests before and after proves that no chooser opened, which the last
        // request alone could not show.
        const size_t asked = requestCount();
        send(MainFrame::ID_EXPORT_CURRENT_VIEW);
        EXPECT_EQ(requestCount(), asked) << view;
    }

    views->setSelectedView(ViewId::SELECTION);
    send(MainFrame::ID_EXPORT_CURRENT_VIEW);
    EXPECT_EQ(lastRequest().message, "Export selection view");
    EXPECT_EQ(lastRequest().defaultFile, "Study - Selection 2024-03-05_1407");

    // The group view exports the first group selected in the group panel;
    // none selected: nothing.
    views->setSelectedView(ViewId::GROUP);
    frame->getGroupManager()->setSelections({});
    size_t asked = requestCount();
    send(MainFrame::ID_EXPORT_CURRENT_VIEW);
    EXPECT_EQ(requestCount(), asked);
    // Teachers was created first, but Pupils leads the selection and is the group exported. The
    // other group must not appear in the document.
    frame->getGroupManager()->setSelections({pupils, teachers});
    choose(dir.file("group"));
    send(MainFrame::ID_EXPORT_CURRENT_VIEW);
    EXPECT_EQ(lastRequest().message, "Export group view");
    EXPECT_EQ(lastRequest().defaultFile, "Study - Group Pupils");
    // Unlike the text view, which is written as RTF below, the group view offers Word only.
    EXPECT_EQ(lastRequest().wildcard, "Word document (*.docx)|*.docx");
    EXPECT_NE(vntest::readAsOutsider(dir.file("group.docx")).find("R - Pupils"), std::string::npos);
    EXPECT_EQ(vntest::readAsOutsider(dir.file("group.docx")).find("Teachers"), std::string::npos);

    // The text view: the text its filter shows.
    views->setSelectedView(ViewId::TEXT);
    frame->getTextManager()->select(interview);
    vntest::pumpEvents(20);
    choose(dir.file("text"), 1);
    send(MainFrame::ID_EXPORT_CURRENT_VIEW);
    EXPECT_EQ(lastRequest().message, "Export text view");
    EXPECT_EQ(lastRequest().defaultFile, "Study - Text Interview 3");
    const std::string rtf = vntest::readFileBytes(dir.file("text.rtf"));
    // With position 0, rfind looks only at the start of the string, so this tests that the file
    // begins with the RTF mark.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("some words here"), std::string::npos);
    EXPECT_EQ(lastStatus(), "Export finished");
}

TEST_F(ExportCommandTest, SelectionProposalWithoutProjectFileIsTheSuffixAlone) {
    frame->getViewSelector()->setSelectedView(ViewId::SELECTION);
    send(MainFrame::ID_EXPORT_CURRENT_VIEW);
    ASSERT_EQ(requestCount(), 1u);
    // There is no project name to put in front, so the separator " - " is dropped as well.
    EXPECT_EQ(lastRequest().defaultFile, "Selection 2024-03-05_1407");
}

TEST_F(ExportCommandTest, TableOfTheCurrentViewWithoutDataFailsAndLeavesNoFile) {
    frame->getViewSelector()->setSelectedView(ViewId::TABLE);
    choose(dir.file("view.xlsx"));
    send(MainFrame::ID_EXPORT_CURRENT_VIEW);
    EXPECT_EQ(lastRequest().message, "Export quote and frequency table");
    // The chosen name already had its extension, so this is the very path the export would have
    // written.
    EXPECT_FALSE(fs::exists(dir.file("view.xlsx")));
    EXPECT_EQ(lastStatus(), "Export failed.");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0],
              "Export failed. Please check the permissions of the directory as one possible reason.\n"
              "The table did not provide valid data");

    // The distribution table does not depend on the table view.
    auto code = addCode(L"Praise");
    auto text = addText(L"Interview");
    // The passage gives the distribution table data of its own, although the table view above had
    // none.
    PassageRegistry::insert(PassageRegistry::create(text, Range(0, 4), code), false);
    choose(dir.file("dist.xlsx"));
    send(MainFrame::ID_EXPORT_DISTRIBUTION);
    EXPECT_EQ(lastStatus(), "Export finished");
    std::string output;
    // A separate Python program reads the workbook, and its exit code 0 means success. 2>&1 puts
    // its error text into output, which is printed if the check fails.
    ASSERT_EQ(vntest::runCommand("/usr/bin/python3 " VN_SOURCE_DIR "/tests/export/xlsx_check.py '" +
                                     dir.file("dist.xlsx").string() + "' 2>&1",
                                 output),
              0)
        << output;
    EXPECT_NE(output.find("'Praise'"), std::string::npos) << output;
}

// ---- reports

TEST_F(ExportCommandTest, ReportsReadBackWithOutsideReaders) {
    auto code = addCode(L"Praise");
    auto text = addText(L"Interview", L"the lesson was great");
    // In "the lesson was great" the word "lesson" starts at index 4 and has 6 letters, which is
    // the quote both reports must contain.
    PassageRegistry::insert(PassageRegistry::create(text, Range(4, 6), code), false);

    choose(dir.file("results"));
    send(MainFrame::ID_EXPORT_RESULTS);
    const std::string docx = vntest::readAsOutsider(dir.file("results.docx"));
    EXPECT_NE(docx.find("R - Praise"), std::string::npos) << docx;
    EXPECT_NE(docx.find("lesson"), std::string::npos) << docx;

    // The same base name is used again with the second filter, so results.rtf is written beside
    // results.docx.
    choose(dir.file("results"), 1);
    send(MainFrame::ID_EXPORT_RESULTS);
    const std::string rtf = vntest::convertWithOffice(dir.file("results.rtf"));
    EXPECT_NE(rtf.find("Praise"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("lesson"), std::string::npos) << rtf;
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(ExportCommandTest, DocxExporterWarningFinishesWithTheWarningNotice) {
    auto code = addCode(L"Praise");
    // A memo whose paragraph starts disagree with its separators.
    auto memo = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(code), L"one\u2029two", std::vector<int>{0});
    // The separator stands at index 3 and "two" starts at index 4, but the memo was given 0 as its
    // only paragraph start.
    DocumentRegistry::insert(memo, -1, project(), false);
    code->setMemo(memo);
    choose(dir.file("results"));
    send(MainFrame::ID_EXPORT_RESULTS);
    // A warning is not a failure: the file stays, the status line reports success, and the notice
    // is the only dialog.
    EXPECT_TRUE(fs::exists(dir.file("results.docx")));
    EXPECT_EQ(lastStatus(), "Export finished");
    EXPECT_EQ(dialogs(),
              std::vector<wxString>{"Technical errors occurred during export. Please check export results."});
}

TEST_F(ExportCommandTest, AllTextsRtfEntryWritesAZipOfRtfFiles) {
    addText(L"One", L"first");
    addText(L"Two", L"second");
    choose(dir.file("texts"), 1);
    send(MainFrame::ID_EXPORT_ALL_TEXTS);
    const std::string zip = vntest::readFileBytes(dir.file("texts.zip"));
    // Entries are numbered from 1 in the order of the texts, and the number keeps texts with equal
    // titles apart.
    EXPECT_EQ(vntest::zipEntryNames(zip), (std::vector<std::string>{"1 - One.rtf", "2 - Two.rtf"}));
    EXPECT_EQ(vntest::zipEntry(zip, "1 - One.rtf").rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(lastStatus(), "Export finished");
}

// ---- failures

TEST_F(ExportCommandTest, ExportsThatCannotWriteReportFailureAndLeaveNothing) {
    addText(L"Interview");
    addCode(L"Praise");
    // A folder nobody can write to, whatever the user's rights: a regular
    // file stands where the folder should be. And a target that is a folder.
    vntest::writeFileBytes(dir.file("blocker"), "not a folder");
    // The chosen name "taken" gets its extension first and only then meets the folder taken.docx.
    fs::create_directories(dir.file("taken.docx"));
    struct Case {
        int command;
        const char* chosen;
        int filter;
        bool saveFileError;  // the view and report choosers test the path
    };
    // Two ways to fail are covered. Where the path is tested first, the message speaks of the
    // destination; elsewhere the failure shows only during the export. "taken" belongs to the
    // second kind, although it uses a report chooser.
    const Case cases[] = {
        {MainFrame::ID_EXPORT_RESULTS, "blocker/results", 0, true},
        {MainFrame::ID_EXPORT_RESULTS, "blocker/results", 1, true},
        {MainFrame::ID_EXPORT_MEMOS_AND_COMMENTS, "blocker/memos", 0, true},
        {MainFrame::ID_EXPORT_MEMOS_AND_COMMENTS, "taken", 0, false},
        {MainFrame::ID_EXPORT_DISTRIBUTION, "blocker/table", 0, false},
        {MainFrame::ID_EXPORT_ALL_TEXTS, "blocker/texts", 0, false},
        {MainFrame::ID_EXPORT_ALL_TEXTS, "blocker/texts", 1, false},
        {MainFrame::ID_QDPX_EXPORT, "blocker/project", 0, false},
        {MainFrame::ID_QDPX_EXPORT, "blocker/codes", 1, false},
    };
    // Both hints are switched off so that the one dialog expected for each case is the failure
    // message.
    mainPrefs->ChangePref(HIDE_REFI_HINT, "1");
    mainPrefs->ChangePref(HIDE_QDC_HINT, "1");
    // Compared after every case, so a partly written or temporary file left in the folder would be
    // noticed.
    const std::vector<std::string> before = filesIn(dir.path());
    for (const Case& c : cases) {
        status("-");
        // Drops the dialogs of the case before, otherwise the count of one would hold only for the
        // first case.
        vntest::ModalAnswers::clear();
        choose(dir.file(c.chosen), c.filter);
        send(c.command);
        EXPECT_EQ(lastStatus(), "Export failed.") << c.chosen << " " << c.filter;
        ASSERT_EQ(dialogs().size(), 1u) << c.chosen << " " << c.filter;
        const char* expected = c.saveFileError ? "Could not write to destination." : "Export failed.";
        EXPECT_EQ(dialogs()[0].rfind(expected, 0), 0u) << dialogs()[0];
        EXPECT_EQ(filesIn(dir.path()), before) << c.chosen;
        EXPECT_TRUE(fs::is_directory(dir.file("taken.docx")));
        EXPECT_TRUE(fs::is_empty(dir.file("taken.docx")));
    }
    EXPECT_EQ(vntest::readFileBytes(dir.file("blocker")), "not a folder");
}

TEST_F(ExportCommandTest, FailedExportKeepsAFileThatWasThere) {
    vntest::writeFileBytes(dir.file("view.xlsx"), "earlier");
    choose(dir.file("view.xlsx"));
    // Called directly with the answer already queued. The earlier content must survive, so the
    // target may not be emptied before the table is known to be valid.
    frame->exportTable(true);  // no active table: the export fails
    EXPECT_EQ(lastStatus(), "Export failed.");
    EXPECT_EQ(vntest::readFileBytes(dir.file("view.xlsx")), "earlier");
}

// ---- print view

TEST_F(ExportCommandTest, PrintViewWritesAPrivatePageAndOpensIt) {
    auto text = addText(L"Interview", L"private words");
    frame->getTextManager()->select(text);
    send(MainFrame::ID_XHTML_EXPORT);
    // The link must have been handed over exactly once before its first entry is read.
    ASSERT_EQ(vntest::LaunchedUrls::all().size(), 1u);
    const wxString url = vntest::LaunchedUrls::all()[0];
    ASSERT_TRUE(url.StartsWith("file://")) << url;
    // The link is turned back into a path, which also undoes any encoding of special characters in
    // it.
    const fs::path page = wxFileName::URLToFileName(url).GetFullPath().utf8_string();
    EXPECT_EQ(page.extension(), ".html");
    EXPECT_EQ(page.filename().string().rfind("vnxhtml", 0), 0u);
    EXPECT_EQ(page.parent_path(), MainFrame::printPageFolder());
    struct stat info {};
    ASSERT_EQ(::stat(page.c_str(), &info), 0);
    // The mask removes the bits for the file type. What remains must be read and write for the
    // owner and nothing for others, since the page holds the text itself.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(page.parent_path().c_str(), &info), 0);
    // The folder is closed to other users too, so they cannot even list the names of the pages.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NE(vntest::readFileBytes(page).find("private words"), std::string::npos);

    // A browser that cannot be started is named on the status line.
    UrlLauncher::setHandler([](const wxString&, int) { return false; });
    send(MainFrame::ID_XHTML_EXPORT);
    EXPECT_EQ(lastStatus(), "Export as (X)HTML failed");
}

TEST_F(ExportCommandTest, PrintViewWithoutSelectedTextLeavesNoPage) {
    frame->getTextManager()->setSelections({});
    // The folder may already hold pages of other exports, so the number is compared instead of
    // expecting an empty folder.
    const size_t pagesBefore = filesIn(MainFrame::printPageFolder()).size();
    send(MainFrame::ID_XHTML_EXPORT);
    EXPECT_TRUE(vntest::LaunchedUrls::all().empty());
    EXPECT_EQ(filesIn(MainFrame::printPageFolder()).size(), pagesBefore);
}

// ---- REFI-QDA

TEST_F(ExportCommandTest, ProjectArchiveEntriesNameTheGuidsOfTheProjectDocument) {
    mainPrefs->ChangePref(HIDE_REFI_HINT, "1");
    // The name differs from the stem of the file chosen later, so the check for name="Study" can
    // tell which of the two was used.
    nameProject("Other name.vnq3");
    choose(dir.file("empty"));
    send(MainFrame::ID_QDPX_EXPORT);
    // An empty project still gets its document and the entry for the sources folder.
    EXPECT_EQ(vntest::zipEntryNames(vntest::readFileBytes(dir.file("empty.qdpx"))),
              (std::vector<std::string>{"project.qde", "sources/"}));
    EXPECT_TRUE(dialogs().empty()) << "the hint is switched off";
    EXPECT_EQ(lastStatus(), "Export finished");

    addText(L"One", L"first");
    addText(L"Two", L"second");
    addCode(L"Praise");
    choose(dir.file("Study"));
    send(MainFrame::ID_QDPX_EXPORT);
    const std::string zip = vntest::readFileBytes(dir.file("Study.qdpx"));
    const std::vector<std::string> names = vntest::zipEntryNames(zip);
    // The document, the folder entry, and two files for each of the two texts make six. The code
    // adds no entry.
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], "project.qde");
    EXPECT_EQ(names[1], "sources/");
    const std::string qde = vntest::zipEntry(zip, "project.qde");
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    // Entries come in pairs, the plain text first and the Word file after it, so the loop starts
    // at 2 and 4.
    for (size_t i = 2; i < 6; i += 2) {
        // "sources/" has 8 characters and a GUID 36: 32 hex digits and 4 hyphens.
        const std::string id = names[i].substr(8, 36);
        EXPECT_TRUE(std::regex_match(id, guid)) << names[i];
        EXPECT_EQ(names[i], "sources/" + id + ".txt");
        EXPECT_EQ(names[i + 1], "sources/" + id + ".docx");
        // The project document must refer to the same GUIDs the entries carry, or a reader could
        // not find the sources.
        EXPECT_NE(qde.find("internal://" + id + ".txt"), std::string::npos);
        EXPECT_NE(qde.find("internal://" + id + ".docx"), std::string::npos);
    }
    EXPECT_NE(qde.find("name=\"Study\""), std::string::npos) << "the chosen file's stem names the project";
    std::string report;
    EXPECT_TRUE(vntest::validatesAgainstPublished(qde, "Project.xsd", report)) << report;

    // A second export to the same path replaces the first archive.
    DocumentRegistry::remove(DocumentRegistry::getAllDocuments(project()).front());
    choose(dir.file("Study.qdpx"));
    send(MainFrame::ID_QDPX_EXPORT);
    // One text is left, so there are two fixed entries and one pair. Any entry kept from the first
    // archive would raise the number above 4.
    EXPECT_EQ(vntest::zipEntryNames(vntest::readFileBytes(dir.file("Study.qdpx"))).size(), 4u);
}

TEST_F(ExportCommandTest, CodeBookIsWrittenAloneAfterItsHint) {
    addText(L"One");
    addCode(L"Praise");
    // The second filter selects the codebook, which gets the extension .qdc and replaces the
    // project archive instead of joining it.
    choose(dir.file("codes"), 1);
    send(MainFrame::ID_QDPX_EXPORT);
    EXPECT_TRUE(fs::exists(dir.file("codes.qdc")));
    EXPECT_FALSE(fs::exists(dir.file("codes.qdpx")));
    std::string report;
    const std::string qdc = vntest::readFileBytes(dir.file("codes.qdc"));
    EXPECT_NE(qdc.find("Praise"), std::string::npos);
    EXPECT_TRUE(vntest::validatesAgainstPublished(qdc, "Codebook.xsd", report)) << report;
    // The codebook hint is not switched off in this test, so it is the one dialog expected, and
    // the export goes on after it.
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].rfind("Please be aware that the REFI-QDA Codebook format", 0), 0u) << dialogs()[0];
    EXPECT_EQ(lastStatus(), "Export finished");
}

TEST_F(ExportCommandTest, CodeBookWithoutCodesIsNotWritten) {
    // The project has no code here, and the check for that must come before the hint and before
    // any file is created.
    choose(dir.file("codes.qdc"), 1);
    send(MainFrame::ID_QDPX_EXPORT);
    EXPECT_FALSE(fs::exists(dir.file("codes.qdc")));
    EXPECT_EQ(lastStatus(), "Export failed.");
    ASSERT_EQ(dialogs().size(), 1u) << "no hint before the failure";
    EXPECT_NE(dialogs()[0].find("The project has no codes"), wxString::npos) << dialogs()[0];
}

}  // namespace
