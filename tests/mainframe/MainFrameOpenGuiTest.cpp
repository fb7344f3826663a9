// Opening files in the main window: the selection check, texts, projects,
// REFI-QDA import with its save offer, the merge of a second project, the
// recovery after a crash and the list of running instances.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "Main.h"
#include "commands/CommandRegistry.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "dialogs/MessageDlg.h"
#include "import/TextImporter.h"
#include "loader/ProjectFileWriter.h"
#include "loader/RefiExport.h"
#include "loader/RefiProjectLoader.h"
#include "loader/RefiTestSupport.h"
#include "loader/XmlLoader.h"
#include "mainframe/MainFrameFixture.h"
#include "dialogs/VnMenuPopup.h"
#include "mainframe/ToolBar.h"
#include "panels/TextManager.h"
#include "utils/signals/ActionSignal.h"
#include "views/ViewArea.h"
#include "views/ViewSelector.h"

// POSIX leaves the declaration of environ to the program; Child passes it on so that the spawned
// process gets this test's environment.
extern char** environ;

namespace fs = boost::filesystem;

namespace {

// Follows the project's path in the window title, or "New project" while the project has no file.
const wxString TITLE_SUFFIX = " - varnolith 3.4.5";

// Base of the tests here. It builds input files below the temporary folder, queues answers for the
// file dialogs and reads back the state of the open project. Answers must be queued before the
// call that opens the dialog, because that call runs the dialog to its end.
class OpenFilesTest : public vntest::MainFrameFixture {
protected:
    // With both preferences at 1 the tests count only the dialogs they are about. The code book
    // test sets HIDE_REFI_IMPORT_HINT back to 0 for one round to see the hint appear.
    void SetUp() override {
        MainFrameFixture::SetUp();
        mainPrefs->ChangePref("FUSION_PROJECT_HINT", "1");
        mainPrefs->ChangePref("HIDE_REFI_IMPORT_HINT", "1");
    }

    // The name may contain folders, such as "in/c.txt"; they are created first because opening a
    // file for writing does not create them.
    fs::path write(const std::string& name, const std::string& content) {
        const fs::path path = dir.file(name);
        fs::create_directories(path.parent_path());
        vntest::writeFileBytes(path, content);
        return path;
    }
    // The copy's name is free, so a fixture can be given an extension in other letter case, as
    // styles.rtf becomes b.RTF.
    fs::path copyFixture(const std::string& fixture, const std::string& name) {
        return write(name, vntest::readFileBytes(vntest::testData(fixture)));
    }
    // A project file of its own with texts of these titles and contents,
    // written without touching the open project.
    fs::path writeProject(const std::string& name, const std::vector<std::pair<std::wstring, std::wstring>>& texts,
                          const std::vector<std::wstring>& codes = {}) {
        // Builds the texts and codes in a second registered project, saves it and removes it
        // again, so that later only the file carries them. A failed save is recorded as a test
        // failure, but the path is still returned.
        auto project = ProjectRegistry::create();
        for (const auto& [title, content] : texts)
            DocumentRegistry::insert(DocumentRegistry::createText(title, {content}, project), -1, project, false);
        for (const std::wstring& code : codes) CodeRegistry::create(project->getRootCode(), code, -1, false);
        const fs::path path = dir.file(name);
        fs::create_directories(path.parent_path());
        EXPECT_TRUE(ProjectFileWriter::save(project, path));
        ProjectRegistry::remove(project);
        return path;
    }
    // Enters the text through the registry and not through a command. The merge tests depend on
    // this: after it there is still nothing to undo.
    void addText(const std::wstring& title, const std::wstring& content) {
        auto project = Project::getActiveProject();
        DocumentRegistry::insert(DocumentRegistry::createText(title, {content}, project), -1, project, false);
    }
    // Tests compare the whole list, so the order of the texts, missing ones and duplicates all
    // count.
    std::vector<std::wstring> textTitles() const {
        std::vector<std::wstring> titles;
        for (const auto& text : DocumentRegistry::getAllTexts(Project::getActiveProject()))
            titles.push_back(text->getTitle());
        return titles;
    }
    // Gives the names in the order in which getCodes lists them, so a comparison covers order as
    // well as content.
    std::vector<std::wstring> codeNames() const {
        std::vector<std::wstring> names;
        for (const auto& code : Project::getActiveProject()->getCodes()) names.push_back(code->getName());
        return names;
    }
    // Turns paths into the array of UTF-8 decoded strings that a file dialog or a drop hands to
    // openProjectOrText.
    static wxArrayString paths(std::initializer_list<fs::path> list) {
        wxArrayString result;
        for (const fs::path& p : list) result.Add(wxString::FromUTF8(p.string()));
        return result;
    }
    // Queues one accepted file dialog answer. The directory is the file's parent folder, since the
    // open dialog's handler stores the chosen directory as LAST_PATH.
    void choose(const fs::path& file) {
        FileChooser::Choice choice;
        choice.accepted = true;
        choice.paths.Add(wxString::FromUTF8(file.string()));
        choice.directory = wxString::FromUTF8(file.parent_path().string());
        vntest::FileAnswers::push(choice);
    }
    // Hands the event straight to the tool bar's handler, which processes it before returning, so
    // results can be checked on the next line. No real button is involved: a disabled entry would
    // not stop the command.
    void sendCommand(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(frame->getToolBar());
        frame->getToolBar()->GetEventHandler()->ProcessEvent(event);
    }
    bool dirty() const { return Project::getActiveProject()->isDirty(); }
    // Needs at least one dialog shown since the last clear, because back() on an empty list is
    // undefined. Where that is in doubt, assert on the count or the list first.
    const wxString& lastShown() const { return vntest::ModalAnswers::shownTitles().back(); }
};

// Several files are accepted only if they are all docx, rtf or txt; a project or code book has to
// stand alone.
TEST_F(OpenFilesTest, SelectionHoldsOneProjectOrOnlyTexts) {
    struct Case {
        std::vector<const char*> files;
        bool valid;
    };
    // The extension is compared without regard to case and taken from the file name only:
    // "/d/folder.txt/README" has none, although its folder looks like a text. An empty selection
    // is refused too.
    const Case cases[] = {
        {{"/d/a.docx", "/d/b.RTF", "/d/c.txt"}, true},
        {{"/d/study.vnq3"}, true},
        {{"/d/old.vn"}, true},
        {{"/d/study.QDPX"}, true},
        {{"/d/codes.qdc"}, true},
        {{"/d/study.vnq3", "/d/notes.txt"}, false},
        {{"/d/a.qdc", "/d/b.qdc"}, false},
        {{"/d/notes.doc"}, false},
        {{"/d/a.txt", "/d/paper.pdf"}, false},
        {{"/d/README"}, false},
        {{"/d/folder.txt/README"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        wxArrayString files;
        for (const char* f : c.files) files.Add(f);
        // The message must not read files[0] in the empty case, hence the choice of "(none)".
        EXPECT_EQ(MainFrame::isValidFileSelection(files), c.valid) << (c.files.empty() ? "(none)" : c.files[0]);
    }
}

TEST_F(OpenFilesTest, TheOpenDialogImportsTextsOfAnyLetterCase) {
    const fs::path a = copyFixture("import/styles.docx", "in/a.docx");
    const fs::path b = copyFixture("import/styles.rtf", "in/b.RTF");
    const fs::path c = write("in/c.txt", "plain words\n");
    // Filled in by hand because choose() takes a single file and this answer holds three.
    FileChooser::Choice choice;
    choice.accepted = true;
    choice.paths = paths({a, b, c});
    choice.directory = wxString::FromUTF8(dir.file("in").string());
    vntest::FileAnswers::push(choice);
    sendCommand(MainFrame::ID_OPEN_PROJECT);

    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    const FileChooser::Request& request = vntest::FileAnswers::requests()[0];
    EXPECT_EQ(request.message, "Open project / Import text");
    // The dialog starts in the temporary folder while the answer names its subfolder "in", so the
    // LAST_PATH check below can tell the old value from the new one.
    EXPECT_EQ(request.defaultDir, wxString::FromUTF8(dir.path().string()));
    EXPECT_EQ(request.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR | wxFD_MULTIPLE);
    EXPECT_TRUE(request.wildcard.StartsWith("varnolith project (*.vnq3, *.vn), text documents"));
    // Six descriptions and six patterns make twelve fields, and twelve fields have eleven
    // separators between them.
    EXPECT_EQ(request.wildcard.Freq('|'), 11) << "six descriptions, each with its pattern";
    // Brackets list both cases of each letter, so the pattern also finds .QDPX where file patterns
    // are matched by case.
    EXPECT_TRUE(request.wildcard.EndsWith("REFI-QDA Project (*.qdpx)|*.[qQ][dD][pP][xX]"));

    EXPECT_EQ(textTitles().size(), 3u);
    EXPECT_EQ(mainPrefs->GetPref(LAST_PATH), wxString::FromUTF8(dir.file("in").string()));
    EXPECT_TRUE(frame->getCurProjectFile().empty()) << "texts join the open project";
    // The text view shows the first imported text.
    const auto selected = frame->getTextManager()->getSelections();
    // The size is asserted before front() is used; the selection holds weak pointers, so the entry
    // is locked before it is compared.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front().lock(), DocumentRegistry::getAllTexts(Project::getActiveProject()).front());
}

TEST_F(OpenFilesTest, TheOpenHotkeyShowsTheOpenDialog) {
    // No answer is queued, so the dialog counts as cancelled; the recorded request alone shows
    // that the hotkey reached it.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'O';
    key.SetControlDown(true);
    frame->onKeyDown(key);
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    EXPECT_EQ(vntest::FileAnswers::requests()[0].message, "Open project / Import text");
}

TEST_F(OpenFilesTest, TextsImportedInAnotherViewAreNotSelected) {
    // Leaving the text view first is the point here: the import must add the text without touching
    // the selection, whereas the dialog test above expects the first text to be selected.
    frame->getViewSelector()->setSelectedView(ViewId::SUMMARY);
    frame->openProjectOrText(paths({write("a.txt", "words\n")}));
    EXPECT_EQ(textTitles().size(), 1u);
    EXPECT_TRUE(frame->getTextManager()->getSelections().empty());
}

TEST_F(OpenFilesTest, AnInvalidOrIncompleteSelectionOpensNothing) {
    // This text stands for the open project's content; finding it alone at the end shows that
    // neither call replaced the project or added to it.
    addText(L"Kept", L"kept words");
    const fs::path study = writeProject("study.vnq3", {{L"Study", L"words"}});
    const fs::path notes = write("notes.txt", "notes\n");
    const fs::path first = write("first.txt", "first\n");

    // Both files exist and would open on their own, so only their combination can be the reason
    // for the refusal.
    frame->openProjectOrText(paths({study, notes}));
    EXPECT_EQ(lastShown(), wxString::FromUTF8("Invalid file selection. Choose either:\nexactly one project\n"
                                              "or several texts (docx/rtf/txt)"));
    EXPECT_TRUE(frame->getCurProjectFile().empty());

    // A chosen project that went away opens nothing.
    frame->openProjectOrText(paths({dir.file("deleted.vnq3")}));
    // The message gives the file name without its folder.
    EXPECT_EQ(lastShown(), "File deleted.vnq3 does not exist at specified location!");
    EXPECT_TRUE(frame->getCurProjectFile().empty());
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Kept"});
}

// A chosen text that went away, or that is no file (a link to a device), is
// reported by its name; the other chosen texts are imported, from the open
// dialog and from the text menu alike.
TEST_F(OpenFilesTest, AChosenTextThatCannotBeReadLeavesTheOthers) {
    // The readable texts stand on both sides of the missing one, which shows that the import goes
    // on after a failure and keeps the order.
    const fs::path first = write("first.txt", "first\n");
    const fs::path last = write("last.txt", "last\n");
    const fs::path device = dir.file("device.txt");
    // The link exists and can be opened, but /dev/zero yields bytes without end. A check for mere
    // existence would let it through and the read would not finish.
    fs::create_symlink("/dev/zero", device);

    frame->openProjectOrText(paths({first, dir.file("deleted.txt"), last}));
    EXPECT_EQ(lastShown(), "File deleted.txt does not exist at specified location!");
    EXPECT_EQ(textTitles(), (std::vector<std::wstring>{L"first", L"last"}));

    FileChooser::Choice choice;
    choice.accepted = true;
    choice.paths = paths({device, first});
    choice.directory = wxString::FromUTF8(dir.path().string());
    vntest::FileAnswers::push(choice);
    // The title list still holds the message of the first part, so the count is taken here to
    // prove that the text menu adds exactly one.
    const size_t shown = vntest::ModalAnswers::shownTitles().size();
    wxCommandEvent event(wxEVT_MENU, MainFrame::ID_IMPORT_TEXT);
    frame->onTextMenu(event);
    ASSERT_EQ(vntest::ModalAnswers::shownTitles().size(), shown + 1);
    EXPECT_EQ(lastShown(), "File device.txt does not exist at specified location!");
    // "first.txt" is imported a second time and its title is taken, so the new text becomes
    // "first_1"; the existing text is not replaced.
    EXPECT_EQ(textTitles(), (std::vector<std::wstring>{L"first", L"last", L"first_1"}));
}

// A text file of more bytes than a text has positions (sparse: it takes no
// room on the disk) is refused unread, dropped or chosen in the text menu,
// by a message that says so; the other files are imported.
TEST_F(OpenFilesTest, ATextFileTooLargeForATextIsSaidToBe) {
    const fs::path huge = write("huge.txt", "");
    // Growing the file by resize leaves a hole instead of written data. The size is two bytes over
    // the limit, so the refusal has to come from the file's size.
    fs::resize_file(huge, TextImporter::MAX_FILE_SIZE + 2);
    const fs::path other = write("other.txt", "other\n");
    const std::string said = "The file 'huge.txt' is too large to be imported: a text can hold at most 2 GB.";

    // The oversized file comes first; "other" arriving afterwards proves that the refusal does not
    // end the import.
    frame->openProjectOrText(paths({huge, other}));
    ASSERT_FALSE(vntest::ModalAnswers::shownTitles().empty());
    EXPECT_EQ(lastShown().utf8_string(), said);
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"other"});

    FileChooser::Choice choice;
    choice.accepted = true;
    // Only the oversized file is chosen this time, so the list of texts must stay exactly as the
    // first import left it.
    choice.paths = paths({huge});
    choice.directory = wxString::FromUTF8(dir.path().string());
    vntest::FileAnswers::push(choice);
    const size_t shown = vntest::ModalAnswers::shownTitles().size();
    wxCommandEvent event(wxEVT_MENU, MainFrame::ID_IMPORT_TEXT);
    frame->onTextMenu(event);
    ASSERT_EQ(vntest::ModalAnswers::shownTitles().size(), shown + 1);
    EXPECT_EQ(lastShown().utf8_string(), said);
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"other"});
}

TEST_F(OpenFilesTest, ADropOpensLikeTheDialogButKeepsTheLastFolder) {
    // The project lies in a subfolder so that its folder differs from the current LAST_PATH;
    // otherwise an unwanted change of the preference would go unnoticed.
    const fs::path study = writeProject("elsewhere/study.vnq3", {{L"Study", L"words"}});
    frame->openProjectOrText(paths({study}));
    EXPECT_EQ(frame->getCurProjectFile(), study.wstring());
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Study"});
    // openProjectOrText by itself leaves LAST_PATH alone; only the way through the dialog below
    // changes it.
    EXPECT_EQ(mainPrefs->GetPref(LAST_PATH), wxString::FromUTF8(dir.path().string()));

    // Through the dialog the folder is remembered.
    choose(study);
    sendCommand(MainFrame::ID_OPEN_PROJECT);
    EXPECT_EQ(mainPrefs->GetPref(LAST_PATH), wxString::FromUTF8(dir.file("elsewhere").string()));
}

// The code book is imported as a new project and offered for saving under
// codes_qdc; saved it is clean, cancelled it stays changed and is offered
// again under the same name.
TEST_F(OpenFilesTest, ACodeBookBecomesANewProjectOfferedForSaving) {
    // The code book is exported from a project that is removed before the import, so the code
    // names found later can only come from the file.
    auto book = ProjectRegistry::create();
    CodeRegistry::create(book->getRootCode(), L"Emotions", -1, false);
    CodeRegistry::create(book->getRootCode(), L"Places", -1, false);
    const fs::path qdc = dir.file("codes.qdc");
    ASSERT_EQ(RefiExport::writeQdcFile(book, qdc), RefiExport::Result::OK);
    ProjectRegistry::remove(book);

    struct Case {
        // Whether the save dialog gets an answer; without one it counts as cancelled.
        bool save;
        // Whether the notice about converting REFI files is switched on for the round.
        bool hint;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.save ? "saved" : "cancelled");
        // The saved round leaves a project with a file name open. A new project, together with the
        // cleared dialog records, lets the second round start nameless and count from zero.
        frame->newProject();
        mainPrefs->ChangePref("HIDE_REFI_IMPORT_HINT", c.hint ? "0" : "1");
        vntest::ModalAnswers::clear();
        vntest::FileAnswers::clear();
        // The answer carries no extension: saving appends .vnq3, and the checks below look for
        // codes_qdc.vnq3.
        if (c.save) vntest::FileAnswers::pushPaths({wxString::FromUTF8(dir.file("codes_qdc").string())});
        frame->openProjectOrText(paths({qdc}));

        EXPECT_EQ(vntest::ModalAnswers::shownCount(), c.hint ? 1 : 0);
        if (c.hint) EXPECT_TRUE(lastShown().StartsWith("On project load the REFI file will be converted"));
        // The offer to save has to come exactly once, and without the user asking for it.
        ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
        EXPECT_EQ(vntest::FileAnswers::requests()[0].defaultFile, "codes_qdc");
        EXPECT_EQ(codeNames(), (std::vector<std::wstring>{L"Emotions", L"Places"}));
        EXPECT_EQ(dirty(), !c.save);
        if (c.save) {
            EXPECT_TRUE(fs::exists(dir.file("codes_qdc.vnq3")));
            EXPECT_EQ(frame->getCurProjectFile(), dir.file("codes_qdc.vnq3").wstring());
        } else {
            EXPECT_TRUE(frame->getCurProjectFile().empty());
            EXPECT_EQ(frame->GetTitle(), "New project" + TITLE_SUFFIX);
            // Asks for a name again. No answer is queued, so this save is cancelled as well and
            // the project must stay changed; back() picks this second request, not the one made by
            // the import.
            frame->saveProject(true);
            EXPECT_EQ(vntest::FileAnswers::requests().back().defaultFile, "codes_qdc");
            EXPECT_TRUE(dirty());
        }
    }
}

TEST_F(OpenFilesTest, AnUnreadableExchangeFileLeavesAnEmptyNamelessProject) {
    // The old text is expected to be gone at the end: unlike a missing file, one that turns out
    // unreadable has already replaced the open project by an empty one.
    addText(L"Old", L"old words");
    const fs::path broken = write("broken.QDPX", "not an archive");
    frame->openProjectOrText(paths({broken}));
    // The name is shown with the letter case it has on disk, although the type was recognised from
    // an upper-case extension.
    EXPECT_EQ(lastShown(), "The file 'broken.QDPX' is either corrupted or does not match the supported format");
    EXPECT_TRUE(textTitles().empty());
    EXPECT_TRUE(frame->getCurProjectFile().empty());
    EXPECT_TRUE(vntest::FileAnswers::requests().empty()) << "no save is offered";
}

// Texts the archive names but does not hold are listed after the save.
TEST_F(OpenFilesTest, TextsLeftOutOfAnImportAreListedAfterTheSave) {
    auto exported = ProjectRegistry::create();
    for (const wchar_t* title : {L"Kept", L"Lost"})
        DocumentRegistry::insert(DocumentRegistry::createText(title, {L"words"}, exported), -1, exported, false);
    CodeRegistry::create(exported->getRootCode(), L"Joy", -1, false);
    const fs::path full = dir.file("full.qdpx");
    ASSERT_EQ(RefiExport::writeQdpxFile(exported, full), RefiExport::Result::OK);
    ProjectRegistry::remove(exported);
    std::vector<std::pair<std::string, std::string>> withoutSources;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    // The project document stays in the archive and still names both texts, but their contents are
    // missing.
    for (const auto& [name, bytes] : vntest::zipEntries(vntest::readFileBytes(full)))
        if (name.rfind("sources/", 0) != 0) withoutSources.emplace_back(name, bytes);
    const fs::path study = write("study.qdpx", vntest::makeZip(withoutSources));

    // Answering the save offer lets the test check that the project gets its file even though
    // texts were left out.
    vntest::FileAnswers::pushPaths({wxString::FromUTF8(dir.file("study_qdpx").string())});
    frame->openProjectOrText(paths({study}));
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    EXPECT_EQ(vntest::FileAnswers::requests()[0].defaultFile, "study_qdpx");
    EXPECT_EQ(frame->getCurProjectFile(), dir.file("study_qdpx.vnq3").wstring());
    EXPECT_EQ(codeNames(), std::vector<std::wstring>{L"Joy"});
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    // Lost texts are reported one per line in the order in which the project lists them.
    EXPECT_TRUE(lastShown().StartsWith("Import finished with the following warnings:\nCould not import text: Kept\n"
                                       "Could not import text: Lost"))
        << lastShown();
}

// What a damaged archive drops is listed after the save is offered: the
// texts it cut off and the comment whose note went with them.
TEST_F(OpenFilesTest, EverythingACutArchiveDropsIsListed) {
    const fs::path cut = copyFixture("loader/refi-qda/damaged/cut-in-half.qdpx", "cut.qdpx");
    // No answer is queued for the save offer, so it is cancelled; the single dialog counted below
    // is therefore the list of warnings.
    frame->openProjectOrText(paths({cut}));
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"First"});
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    // The whole text is compared, not just its start, so an extra or repeated warning would fail
    // the test too.
    EXPECT_EQ(lastShown().utf8_string(), "Import finished with the following warnings:\nCould not import text: Second\n"
                                         "Could not import text: Third\nCould not import note: Comment on First\n");
}

TEST_F(OpenFilesTest, AProjectDocumentTooLargeIsSaidToBe) {
    const fs::path large = copyFixture("loader/refi-qda/damaged/oversized-document.qdpx", "large.qdpx");
    frame->openProjectOrText(paths({large}));
    // The general message comes first and the reason follows on a line of its own;
    // RefusedFilesSayWhy checks the same form for other reasons.
    EXPECT_EQ(lastShown(), "The file 'large.qdpx' is either corrupted or does not match the supported format\n"
                           "The project document in the archive is too large to be read.");
    EXPECT_TRUE(vntest::FileAnswers::requests().empty()) << "no save is offered";
}

// Where the reader knows why it refused a file, the user is told below the
// file's name: when the file is opened and when it is to be merged.
TEST_F(OpenFilesTest, RefusedFilesSayWhy) {
    std::string deepCodes = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<CodeBook xmlns=\"urn:QDA-XML:codebook:1.0\" origin=\"other\"><Codes>";
    // One formatted element takes 76 characters and the terminating null, so it fits. The twelve
    // hex digits keep each guid at full length and different from the others.
    char code[120];
    // Counting up to and including the limit opens one Code element more than the permitted depth,
    // on top of the two elements around them. None is closed: the reader has to stop at the depth
    // before it meets the missing end tags.
    for (size_t i = 0; i <= RefiProjectLoader::MAX_ELEMENT_DEPTH; ++i) {
        std::snprintf(code, sizeof code, "<Code guid=\"00000000-0000-4000-8000-%012zx\" name=\"c\" isCodable=\"true\">", i);
        deepCodes += code;
    }
    std::string lying = vntest::makeZip({{"project.qde", vntest::qdeDocument("")}});
    // The entry's declared size is changed to 10 bytes while its content stays, so the two no
    // longer agree.
    vntest::declareSize(lying, "project.qde", 10);
    std::string nestedRuns;
    // Word documents are read with XmlLoader's own depth limit, which is why this loop does not
    // use the constant of the REFI reader.
    for (size_t i = 0; i <= XmlLoader::MAX_ELEMENT_DEPTH; ++i) nestedRuns += "<w:r>";
    const std::string deepDocx = vntest::makeZip(
        {{"word/document.xml",
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
              nestedRuns}});
    const std::string nested = "The elements of the file are nested too deeply to be read.";
    const std::string damaged =
        "The project document in the archive is damaged: its size or checksum does not match its content.";
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
        // True sends the file through the merge command, false opens it directly; both ways have
        // to give the same message.
        bool merge;
    } cases[] = {
        {"deep.qdc", deepCodes, nested, false},
        {"lying.qdpx", lying, damaged, false},
        {"deep.docx", deepDocx, nested, false},
        {"merged.qdc", deepCodes, nested, true},
        {"merged.qdpx", lying, damaged, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the message dialogs are cleared per round. File dialog requests pile up, so the
        // rows that merge must stay behind those that open: a merge leaves a request that would
        // fail the check for "no save is offered".
        vntest::ModalAnswers::clear();
        const fs::path file = write(c.name, c.bytes);
        if (c.merge) {
            choose(file);
            sendCommand(MainFrame::ID_FUSION_PROJECT);
        } else {
            frame->openProjectOrText(paths({file}));
        }
        ASSERT_GE(vntest::ModalAnswers::shownCount(), 1);
        EXPECT_EQ(lastShown().utf8_string(), "The file '" + std::string(c.name) +
                                                 "' is either corrupted or does not match the supported format\n" +
                                                 c.reason);
        // Merging asks for its file through a dialog, so a request is expected there and the check
        // applies to plain opening only.
        EXPECT_TRUE(vntest::FileAnswers::requests().empty() || c.merge) << "no save is offered";
    }
}

// An exported project without sources or codes: its save may be cancelled
// and made later through the save entry.
TEST_F(OpenFilesTest, AnImportedProjectWithoutSourcesCanBeSaved) {
    const fs::path empty = copyFixture("loader/refi-qda/damaged/empty-project.qdpx", "empty.qdpx");
    frame->openProjectOrText(paths({empty}));
    // The one request is the save offered after the import. It had no answer, so the project stays
    // changed and nameless.
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    EXPECT_TRUE(dirty());
    // The menu is searched for the entry because sendCommand bypasses it: the save below would
    // work even if the user could not click the entry.
    wxWindow* entry = nullptr;
    for (wxWindow* item : frame->getToolBar()->getSaveMenu()->getMenuItems())
        if (item->GetId() == MainFrame::ID_SAVE_PROJECT) entry = item;
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->IsEnabled()) << "the save entry takes no click";
    // This answers the second save dialog, which opens because the cancelled first one left the
    // project without a file.
    vntest::FileAnswers::pushPaths({wxString::FromUTF8(dir.file("empty_qdpx").string())});
    sendCommand(MainFrame::ID_SAVE_PROJECT);
    EXPECT_TRUE(fs::exists(dir.file("empty_qdpx.vnq3")));
    EXPECT_FALSE(dirty());
}

// A project file whose codings, comment and group member point past their
// text or at no code or text opens all the same, and the window says what
// it left out; the file's name is taken as for any project.
TEST_F(OpenFilesTest, WhatAProjectLoadSkipsIsListedAfterTheLoad) {
    // The text "abcdef" has the positions 0 to 5. The coding at 0 with length 2 stays; the one at
    // 6 starts past the end, and "t_0" names a text where a code is needed. The comment would
    // reach 3 + 9 = 12. In the group, "t_0" is a valid member and "k" is a code. That leaves one
    // skipped item of each kind.
    const fs::path file = write("study.vnq3",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<vn:project xmlns:vn=\"http://www.varnolith.org/2020/varnolith\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith vnq3-project.xsd\">"
        "<vn:texts><vn:text id=\"t_0\" title=\"Interview\"><vn:content><vn:p>abcdef</vn:p></vn:content>"
        "<vn:codings><vn:coding start=\"0\" length=\"2\" code=\"k\"/><vn:coding start=\"6\" length=\"1\" code=\"k\"/>"
        "<vn:coding start=\"1\" length=\"1\" code=\"t_0\"/></vn:codings>"
        "<vn:comments><vn:comment start=\"3\" length=\"9\"><vn:content/></vn:comment></vn:comments>"
        "</vn:text></vn:texts>"
        "<vn:codes><vn:code id=\"k\" name=\"Joy\" pos=\"0\"/></vn:codes>"
        "<vn:groups><vn:group name=\"Wave 1\"><vn:member ref=\"t_0\"/><vn:member ref=\"k\"/></vn:group>"
        "</vn:groups></vn:project>\n");
    frame->openProjectOrText(paths({file}));
    EXPECT_EQ(frame->getCurProjectFile(), file.wstring());
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Interview"});
    // Leaving items out does not mark the project as changed, so closing it right after the load
    // asks for no save.
    EXPECT_FALSE(dirty());
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    // The number in brackets counts the skipped items of one text or group, and the name in front
    // says which one.
    EXPECT_EQ(lastShown().utf8_string(),
              "The project was loaded with the following warnings:\n"
              "Codings outside their text skipped: Interview (1)\n"
              "Codings of no known code skipped: Interview (1)\n"
              "Comments outside their text skipped: Interview (1)\n"
              "Group members that name no text skipped: Wave 1 (1)\n");
}

// ---- merge

class ProjectMergeCommandTest : public OpenFilesTest {
protected:
    // The open project gets one text and is then marked clean, so a dirty flag or an undo step
    // seen by a test must come from the merge.
    void SetUp() override {
        OpenFilesTest::SetUp();
        addText(L"Interview A", L"same words");
        CommandRegistry::setDirty(false);
    }
    // The project made by the merge's loader is gone from every registry.
    void expectSecondProjectGone() {
        // The removed project can still be had from getRecent, which allows asking the registries
        // what they keep for it. The two assertions end the helper before it uses a null pointer
        // or examines the open project by mistake.
        auto second = ProjectRegistry::getRecent();
        ASSERT_TRUE(second);
        ASSERT_NE(second, Project::getActiveProject());
        EXPECT_TRUE(DocumentRegistry::getAllTexts(second).empty());
        EXPECT_TRUE(second->getCodes().empty());
        EXPECT_FALSE(CommandRegistry::getCommandStack(second));
        EXPECT_FALSE(ProjectRegistry::isEntered(second));
    }
};

TEST_F(ProjectMergeCommandTest, NothingIsMergedWhenTheCommandStops) {
    // Same title but other words than the open project's text: this is what makes the merge ask
    // about differences after the label.
    const fs::path same = writeProject("same.vnq3", {{L"Interview A", L"other words"}});
    // The copy's content is a valid project, so in its row the file name alone can be what stops
    // the merge.
    fs::copy_file(same, dir.file("project.VNQ3"));
    write("broken.vnq3", "<not a project");
    struct Case {
        const char* name;
        fs::path file;
        // Answers are used up in the order of the dialogs: first the label, then the differences.
        std::vector<int> answers;
        // The start of the last dialog's text, or null where the row does not check it.
        const char* lastDialog;
    };
    const Case cases[] = {
        {"file dialog cancelled", fs::path(), {}, nullptr},
        {"upper-case extension", dir.file("project.VNQ3"), {}, nullptr},
        {"unreadable", dir.file("broken.vnq3"), {}, "The file 'broken.vnq3'"},
        {"label cancelled", same, {MessageDlg::ID_CANCEL}, "Fusion identifier"},
        {"differences cancelled", same, {MessageDlg::ID_OK, MessageDlg::ID_CANCEL}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vntest::ModalAnswers::clear();
        for (int answer : c.answers) vntest::ModalAnswers::push(answer);
        // Without a path no choice is queued, and the file dialog counts as cancelled.
        if (!c.file.empty()) choose(c.file);
        sendCommand(MainFrame::ID_FUSION_PROJECT);
        EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Interview A"});
        EXPECT_FALSE(dirty());
        EXPECT_FALSE(CommandRegistry::canUndo());
        if (c.lastDialog) EXPECT_TRUE(lastShown().StartsWith(c.lastDialog)) << lastShown();
        // These two rows stop before anything is loaded, so no dialog appears and there is no
        // second project to look for. The other rows have created one, and it must be cleared
        // away.
        if (c.file.empty() || c.file == dir.file("project.VNQ3"))
            EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);
        else
            expectSecondProjectGone();
    }
    // From here on the checks look at the last round, because each round clears the message
    // dialogs. The rows' order matters: the final one has to be the one that reaches both dialogs.
    EXPECT_EQ(vntest::FileAnswers::requests().back().message, wxString::FromUTF8("Merge project…"));
    // Unlike the open dialog this one lacks wxFD_MULTIPLE, so just one project can be chosen.
    EXPECT_EQ(vntest::FileAnswers::requests().back().style, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 2) << "label and differences dialogs";
}

TEST_F(ProjectMergeCommandTest, AMergeIsOneUndoStep) {
    const fs::path other =
        writeProject("other.vnq3", {{L"Interview A", L"same words"}, {L"Interview B", L"new words"}}, {L"Joy"});
    // A fixed clock makes the name of the copy predictable: 7 March 2024, 09:05 becomes
    // "_2024-03-07_0905". Nothing stands before the first underscore because the open project has
    // no file name.
    MainFrame::setClock([] { return wxDateTime(7, wxDateTime::Mar, 2024, 9, 5); });
    vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the label; no differences to show
    choose(other);
    sendCommand(MainFrame::ID_FUSION_PROJECT);
    // The clock is static and would outlive this test, so it is taken back as soon as the merge is
    // done.
    MainFrame::setClock(nullptr);

    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1);
    // "Interview A" has the same words on both sides and stays a single text; only "Interview B"
    // is added.
    EXPECT_EQ(textTitles(), (std::vector<std::wstring>{L"Interview A", L"Interview B"}));
    EXPECT_EQ(codeNames(), std::vector<std::wstring>{L"Joy"});
    EXPECT_TRUE(dirty());
    EXPECT_EQ(lockValue("DIRTY_STATE"), "DIRTY");
    EXPECT_TRUE(frame->getCurProjectFile().empty());
    // The copy written before the merge holds the project without it.
    const fs::path before = autosaveDir() / "_2024-03-07_0905.vnq3";
    ASSERT_TRUE(fs::exists(before));
    // A search of the raw file is enough, since the title of the merged text may not occur in it
    // at all.
    EXPECT_EQ(vntest::readFileBytes(before).find("Interview B"), std::string::npos);
    expectSecondProjectGone();

    CommandRegistry::undo();
    // A single undo takes back the text and the code together, and afterwards nothing is left to
    // undo. A merge recorded in several steps would fail here.
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Interview A"});
    EXPECT_TRUE(codeNames().empty());
    EXPECT_FALSE(CommandRegistry::canUndo());
    // Redone from what the merge kept, although the second project is gone.
    CommandRegistry::redo();
    EXPECT_EQ(textTitles(), (std::vector<std::wstring>{L"Interview A", L"Interview B"}));
    EXPECT_EQ(codeNames(), std::vector<std::wstring>{L"Joy"});
}

// What the load of the second project left out is listed before the merge
// asks for its label; the rest of it is merged.
TEST_F(ProjectMergeCommandTest, WhatTheSecondProjectsLoadSkipsIsListedFirst) {
    // The second coding names the text "t_0" as its code and is skipped; the first is valid, so
    // the warning counts one.
    const fs::path native = write("skips.vnq3",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<vn:project xmlns:vn=\"http://www.varnolith.org/2020/varnolith\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith vnq3-project.xsd\">"
        "<vn:texts><vn:text id=\"t_0\" title=\"Interview B\"><vn:content><vn:p>abcdef</vn:p></vn:content>"
        "<vn:codings><vn:coding start=\"0\" length=\"2\" code=\"k\"/><vn:coding start=\"1\" length=\"1\" code=\"t_0\"/>"
        "</vn:codings></vn:text></vn:texts>"
        "<vn:codes><vn:code id=\"k\" name=\"Joy\" pos=\"0\"/></vn:codes><vn:groups/></vn:project>\n");
    const fs::path exchange = copyFixture("loader/refi-qda/damaged/cut-in-half.qdpx", "cut.qdpx");
    struct Case {
        const char* name;
        fs::path file;
        std::string warnings;
        // Titles expected after the merge: the open project's own text first, then those that the
        // load could keep.
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {"project file", native,
         "The project was loaded with the following warnings:\nCodings of no known code skipped: Interview B (1)\n",
         {L"Interview A", L"Interview B"}},
        {"exchange archive", exchange,
         "Import finished with the following warnings:\nCould not import text: Second\n"
         "Could not import text: Third\nCould not import note: Comment on First\n",
         {L"Interview A", L"First"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vntest::ModalAnswers::clear();
        vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the warnings
        vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the label
        choose(c.file);
        sendCommand(MainFrame::ID_FUSION_PROJECT);
        const auto& shown = vntest::ModalAnswers::shownTitles();
        // Two dialogs and no more: the warnings, then the label. The texts have different titles,
        // so no differences dialog follows.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].utf8_string(), c.warnings);
        EXPECT_TRUE(shown[1].StartsWith("Fusion identifier")) << shown[1];
        EXPECT_EQ(textTitles(), c.texts);
        // Puts the open project back to its single text, on which the next round's expected titles
        // are based.
        CommandRegistry::undo();
        EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Interview A"});
    }
}

// ---- recovery

class ProjectRecoveryTest : public OpenFilesTest {
protected:
    // Counts how often the window announces that a recovered project took back its own path. It
    // expects zero for a project without a file and one for a named project.
    struct PathListener : ActionListener {
        int recovered = 0;
        SlotResult onRecovered(MainFrameActionSlotData) {
            ++recovered;
            return NEXT_SLOT;
        }
    };
};

TEST_F(ProjectRecoveryTest, ANeverSavedProjectReturnsNameless) {
    // The copy's name starts with the underscore, as it does for a project that was never given a
    // file.
    const fs::path copy = writeProject("autosave/_2024-03-07_0905.vnq3", {{L"Lost", L"lost words"}});
    PathListener listener;
    frame->connectMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER, &PathListener::onRecovered,
                                  &listener);
    // The first argument is the autosave copy to load and the second the project's own file, empty
    // here because there was none.
    frame->recoverProject(LockfileData(copy.string(), "", true));

    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Lost"});
    EXPECT_EQ(frame->GetTitle(), "New project" + TITLE_SUFFIX);
    EXPECT_TRUE(dirty());
    // The lock file names the copy again right after the recovery, so another crash before the
    // first save would still find it.
    EXPECT_EQ(lockValue("LAST_SAVE"), copy.string());
    EXPECT_EQ(lockValue("LAST_PROJECT"), "");
    EXPECT_EQ(lockValue("DIRTY_STATE"), "DIRTY");
    EXPECT_EQ(listener.recovered, 0) << "the copy stays first among the recent projects";
    // Without a file of its own the project cannot be saved silently: the autosave copy must not
    // be taken for its file.
    sendCommand(MainFrame::ID_SAVE_PROJECT);
    EXPECT_EQ(vntest::FileAnswers::requests().size(), 1u) << "the first save asks for a name";
    // The listener lives on the stack, so it has to be disconnected before the test returns; the
    // window would otherwise keep a pointer to a destroyed object.
    frame->disconnectMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER,
                                     &PathListener::onRecovered, &listener);
}

TEST_F(ProjectRecoveryTest, ANamedChangedProjectReturnsUnderItsOwnFile) {
    // The two files hold different texts, so the checks can tell the autosaved state from the
    // state of the last real save.
    const fs::path study = writeProject("study.vnq3", {{L"Old state", L"old"}});
    const fs::path copy = writeProject("autosave/study_2024-03-07_0905.vnq3", {{L"New state", L"new"}});
    PathListener listener;
    frame->connectMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER, &PathListener::onRecovered,
                                  &listener);
    frame->recoverProject(LockfileData(copy.string(), study.string(), true));

    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(study.string()) + TITLE_SUFFIX);
    EXPECT_EQ(listener.recovered, 1);
    EXPECT_EQ(lockValue("LAST_PROJECT"), study.string());
    EXPECT_EQ(lockValue("DIRTY_STATE"), "DIRTY");
    // The cancel answer makes saveIfDirty return false and leaves the project changed, which the
    // plain save below needs.
    vntest::ModalAnswers::push(MainFrame::ANSWER_CANCEL);
    EXPECT_FALSE(frame->saveIfDirty());
    EXPECT_EQ(lastShown(), "The current project was modified. Do you want to save your changes?");

    // A plain save writes the lost run's project file, without a dialog.
    sendCommand(MainFrame::ID_SAVE_PROJECT);
    EXPECT_TRUE(vntest::FileAnswers::requests().empty());
    EXPECT_FALSE(dirty());
    // The recovered text has reached the project's own file, not the autosave copy it was loaded
    // from.
    EXPECT_NE(vntest::readFileBytes(study).find("New state"), std::string::npos);
    frame->disconnectMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER,
                                     &PathListener::onRecovered, &listener);
}

// Mended: the copy's path pushed the oldest entry out of the list, and the
// recovered project then took the copy's place with the list one shorter,
// its last key left holding a path twice.
TEST_F(ProjectRecoveryTest, TheRecentProjectsAreThoseBeforeTheCrashWithTheProjectOnTop) {
    // The list holds four paths, newest first. A project already in it moves to the top: c gives
    // c, a, b, d. An unknown one pushes the last out: e gives e, a, b, c. Only a project that was
    // never saved is listed by its copy.
    const fs::path copy = writeProject("autosave/study_2024-03-07_0905.vnq3", {{L"New state", L"new"}});
    const std::string a = "/u/a.vnq3", b = "/u/b.vnq3", c = "/u/c.vnq3", d = "/u/d.vnq3";
    struct Case {
        const char* what;
        // The project's own file as the lock file had it; empty means never saved.
        std::string original;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a project of the list", c, {c, a, b, d}},
        {"the newest project of the list", a, {a, b, c, d}},
        {"a project not in the list", "/u/e.vnq3", {"/u/e.vnq3", a, b, c}},
        {"a project never saved", "", {copy.string(), a, b, c}},
    };
    for (const Case& k : cases) {
        // Both tool bars list the projects before the crash.
        ToolBar* bars[] = {frame->getToolBar(), static_cast<ToolBar*>(frame->getVerticalToolBar())};
        // Paths are added oldest first because each goes to the top, so d, c, b, a ends as a, b,
        // c, d. Being four, they also push out whatever the previous round left in the list.
        for (ToolBar* bar : bars)
            for (const std::string& path : {d, c, b, a}) bar->addPath(path, false);
        frame->recoverProject(LockfileData(copy.string(), k.original, true));
        std::vector<std::string> listed, stored;
        for (const wxString& path : bars[1]->getRecentPaths()) listed.push_back(path.utf8_string());
        EXPECT_EQ(bars[0]->getRecentPaths(), bars[1]->getRecentPaths()) << k.what;
        // The list is also kept in the preferences LAST_PROJECT_01 to LAST_PROJECT_04; all four
        // keys are read so that a stale last one would show.
        for (int n = 1; n <= 4; ++n)
            stored.push_back(mainPrefs->GetPref(wxString::Format("LAST_PROJECT_0%d", n)).utf8_string());
        EXPECT_EQ(listed, k.expected) << k.what;
        EXPECT_EQ(stored, k.expected) << k.what;
        // Recovery leaves the project marked as changed; clearing the mark keeps this from
        // reaching into the next round.
        Project::getActiveProject()->setDirty(false);
    }
}

TEST_F(ProjectRecoveryTest, ACopyThatCannotBeLoadedAppliesNothing) {
    const fs::path study = writeProject("study.vnq3", {{L"Old state", L"old"}});
    const fs::path broken = write("autosave/broken.vnq3", "<broken");
    // The recovery data names a valid project file, but it may be taken over only once the copy
    // has loaded. Otherwise the empty window would stand under that path.
    frame->recoverProject(LockfileData(broken.string(), study.string(), true));
    EXPECT_TRUE(frame->getCurProjectFile().empty()) << "no later save may overwrite the project file";
    EXPECT_FALSE(dirty());
    EXPECT_EQ(lockValue("LAST_PROJECT"), "");
    EXPECT_TRUE(lastShown().StartsWith("The file 'broken.vnq3'"));
}

// ---- running instances

// A child process whose command name is the program's: a copy of sleep.
class Child {
public:
    // The process takes its command name from the executable's file name, so the program must be
    // called varnolith; argv carries the same name. posix_spawn wants non-const strings, hence the
    // casts. It returns an error number on failure, and pid is then set to -1 for end().
    Child(const fs::path& program, const char* seconds) {
        char* argv[] = {const_cast<char*>("varnolith"), const_cast<char*>(seconds), nullptr};
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) pid = -1;
    }
    // Runs also when a failed assertion leaves the test early, so no sleeping process stays
    // behind.
    ~Child() { end(); }
    void end() {
        // Covers a failed start and a second call. It must come before the kill: kill(-1) would
        // signal each process the user may signal, and kill(0) the whole process group.
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // By now waitpid has reaped the process; unreaped it would remain in the process table
        // under its number. The number is kept because the tests name a lock file after it.
        ended = pid;
        pid = -1;
    }
    pid_t pid = -1;
    pid_t ended = -1;
};

TEST_F(OpenFilesTest, RunningInstancesDecideWhichLockFilesAreOrphans) {
    const fs::path program = dir.file("bin/varnolith");
    fs::create_directories(program.parent_path());
    fs::copy_file("/bin/sleep", program);
    Child running(program, "60");
    Child gone(program, "60");
    ASSERT_GT(running.pid, 0);
    ASSERT_GT(gone.pid, 0);
    // Ended before the list is taken, so that its number belongs to no running instance.
    gone.end();

    // The list is a snapshot and is handed on to recoverAfterCrash below; the running child has to
    // stay alive until then.
    const std::vector<int64_t> pids = MainFrame::getRunningPIDs();
    auto listed = [&](int64_t pid) { return std::find(pids.begin(), pids.end(), pid) != pids.end(); };
    EXPECT_TRUE(listed(::getpid()));
    EXPECT_TRUE(listed(running.pid));
    EXPECT_FALSE(listed(gone.ended));

    // A lock file is named after the process that owns it, which is how the recovery tells orphans
    // from files still in use.
    const fs::path runningLock = dir.file(std::to_string(running.pid) + ".lock");
    const fs::path goneLock = dir.file(std::to_string(gone.ended) + ".lock");
    write(runningLock.filename().string(), "LAST_SAVE=/running.vnq3\n");
    write(goneLock.filename().string(), "DIRTY_STATE=DIRTY\nLAST_SAVE=/gone.vnq3\n");
    // Writes this process's own lock file as well. Its number is in the list, so the file must
    // survive the recovery.
    CrashGuard::getInstance()->write("DIRTY_STATE", "CLEAN");

    std::vector<std::string> offered;
    // The first callback agrees to the recovery, and the second collects what is offered instead
    // of loading it.
    Varnolith::recoverAfterCrash(
        pids, [] { return true; }, [&](const LockfileData& data) { offered.push_back(data.getSavePath().string()); });
    EXPECT_EQ(offered, std::vector<std::string>{"/gone.vnq3"});
    // The orphan is deleted once it has been dealt with, while the lock files of the two running
    // processes stay.
    EXPECT_FALSE(fs::exists(goneLock));
    EXPECT_TRUE(fs::exists(runningLock));
    EXPECT_TRUE(fs::exists(CrashGuard::getInstance()->getLockFile()));
}

// Mended: a project that another running instance had open was opened again
// without a word, and the last save silently won.
TEST_F(OpenFilesTest, AProjectThatAnotherRunningInstanceHasOpenAsksFirst) {
    const fs::path program = dir.file("bin/varnolith");
    fs::create_directories(program.parent_path());
    fs::copy_file("/bin/sleep", program);
    Child other(program, "60");
    // A second child that is ended at once supplies a process number whose lock file is an orphan.
    Child gone(program, "60");
    ASSERT_GT(other.pid, 0);
    ASSERT_GT(gone.pid, 0);
    gone.end();

    const fs::path study = writeProject("study.vnq3", {{L"Interview", L"words"}});
    const fs::path notes = writeProject("notes.vnq3", {{L"Notes", L"more words"}});
    // Writes the lock file of an instance that has the given project open. A second call for the
    // same number replaces the file, which moves that instance to another project.
    auto lockOf = [&](pid_t pid, const fs::path& project) {
        write(std::to_string(pid) + ".lock", "DIRTY_STATE=CLEAN\nLAST_PROJECT=" + project.string() +
                                                 "\nLAST_SAVE=" + project.string() + "\n");
    };
    // A lock file of an instance that runs no more, or of one that has
    // another project open, asks nothing.
    lockOf(gone.ended, study);
    lockOf(other.pid, notes);
    ASSERT_TRUE(frame->loadProject(study));
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);

    // The other instance has the project open (named however): Cancel opens
    // nothing and leaves the open project as it was.
    lockOf(other.pid, dir.file("bin/../study.vnq3"));
    // The other instance has just moved to the study project, so opening the notes asks nothing.
    // The study project opened above is left by this.
    ASSERT_TRUE(frame->loadProject(notes));
    addText(L"Unsaved", L"new words");
    // With unsaved changes two questions are due. Only one answer is queued and only one dialog
    // may appear, which shows that the running instance is asked about first and that Cancel ends
    // the load there.
    Project::getActiveProject()->setDirty(true);
    const wxString question = "The project '" + wxString::FromUTF8(study.string()) +
                              "' is already open in another running varnolith.";
    vntest::ModalAnswers::push(MainFrame::ANSWER_CANCEL);
    EXPECT_FALSE(frame->loadProject(study));
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1) << "asked before the unsaved changes";
    EXPECT_TRUE(lastShown().StartsWith(question)) << lastShown();
    EXPECT_EQ(frame->getCurProjectFile(), notes.wstring());
    EXPECT_EQ(textTitles(), (std::vector<std::wstring>{L"Notes", L"Unsaved"}));
    EXPECT_TRUE(dirty());
    // This process's own lock file still names the notes: a refused load must not claim the other
    // project.
    EXPECT_EQ(lockValue("LAST_PROJECT"), notes.string());

    // A file chosen in the open dialog is asked about alike; going on opens
    // the project here as well.
    Project::getActiveProject()->setDirty(false);
    vntest::ModalAnswers::push(MainFrame::ANSWER_CANCEL);
    frame->openProjectOrText(paths({study}));
    EXPECT_EQ(frame->getCurProjectFile(), notes.wstring());
    // In this dialog ANSWER_SAVE is the button that goes on, and the project is opened although
    // the other instance still has it.
    vntest::ModalAnswers::push(MainFrame::ANSWER_SAVE);
    frame->openProjectOrText(paths({study}));
    // One question from loadProject and two from openProjectOrText, cancelled and accepted, make
    // three.
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 3);
    EXPECT_TRUE(lastShown().StartsWith(question));
    EXPECT_EQ(frame->getCurProjectFile(), study.wstring());
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Interview"});
}

}  // namespace
