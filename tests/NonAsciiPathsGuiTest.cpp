// Folders, file names and a home directory in the letters of the program's
// users: the real start-up on a home such as "hömé İğ", then per name a new
// project with imported texts, save, save as, the recent projects, the
// autosave copy, every export and a merge; and one run killed and recovered.
// Every file must exist under its own name and open in an outside reader.
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <clocale>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CrashGuard.h"
#include "PreferenceManager.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/LanguageDlg.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/VnLastFilesMenuPopup.h"
#include "export/DocxTestSupport.h"
#include "loader/ProjectFileWriter.h"
#include "loader/RefiTestSupport.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ToolBar.h"
#include "support/ChildEnvironment.h"
#include "support/ChildProgram.h"
#include "support/GuiTestUtils.h"
#include "support/ProgramStart.h"
#include "support/TestUtils.h"
#include "utils/Converter.h"

namespace fs = boost::filesystem;

namespace {

constexpr int WAIT = 15000;

struct Name {
    const char* language;
    const wchar_t* folder;
    const wchar_t* file;
};

// Written as code points, so that the table is the same in every editor.
const Name NAMES[] = {
    {"German", L"Pr\u00FCfung \u00C4rzte", L"Studie M\u00FCller Stra\u00DFe"},
    {"French", L"\u00C9tudes \u00E0 Orl\u00E9ans", L"Entretien \u00E9l\u00E8ve No\u00EBl"},
    {"Turkish", L"Ara\u015Ft\u0131rma \u0130zmir", L"I\u011Fd\u0131r \u015Fehri \u0131l\u0131k"},
    {"Portuguese", L"Pesquisa S\u00E3o Jo\u00E3o", L"Avalia\u00E7\u00E3o Cora\u00E7\u00E3o"},
    {"emoji", L"Notizen \U0001F4DD", L"Gespr\u00E4ch \U0001F600"},
    {"CJK", L"\u7814\u7A76\u8CC7\u6599", L"\u8A2A\u8AC7 \u6771\u4EAC"},
};

std::string utf8(const std::wstring& text) { return Converter::wstr2str(text); }
fs::path operator/(const fs::path& dir, const std::wstring& name) { return dir / fs::path(utf8(name)); }
wxString shown(const fs::path& path) { return wxString::FromUTF8(path.string()); }
std::wstring wide(const fs::path& path) { return Converter::str2wstr(path.string()); }

std::string run(const std::string& command) {
    std::string output;
    const int status = vntest::runCommand(command + " 2>&1", output);
    EXPECT_EQ(status, 0) << command << "\n" << output;
    return output;
}

// The entry names of a ZIP archive as an outside reader decodes them, one a
// line: without the archive's UTF-8 flag they would come out as CP437.
std::string zipNamesAsOutsider(const fs::path& archive) {
    return run("/usr/bin/python3 -c 'import sys, zipfile\nfor n in zipfile.ZipFile(sys.argv[1]).namelist(): "
               "print(n)' '" +
               archive.string() + "'");
}

std::vector<std::wstring> textTitles() {
    std::vector<std::wstring> titles;
    for (const auto& text : DocumentRegistry::getAllTexts(Project::getActiveProject()))
        titles.push_back(text->getTitle());
    return titles;
}

using vntest::ChildProgram;
using vntest::waitFor;

class NonAsciiPaths : public ::testing::Test {
protected:
    NonAsciiPaths()
        : homeDir(base.path() / std::wstring(L"h\u00F6m\u00E9 \u0130\u011F \u00E7a")),
          plainLocale({{std::string("LC_ALL"), std::string("C")}}),
          program(homeDir) {
        fs::create_directories(homeDir);
    }

    MainFrame* frame() const { return program.frame(); }
    // A command of the tool bar's menus, sent from inside the window as the
    // menus send it.
    void command(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(frame()->getToolBar());
        frame()->getToolBar()->GetEventHandler()->ProcessEvent(event);
        vntest::pumpEvents(20);
    }
    // A command whose file chooser takes the path.
    void commandWithFile(int id, const fs::path& chosen, int filterIndex = 0) {
        vntest::FileAnswers::clear();
        vntest::FileAnswers::pushPaths({shown(chosen)}, filterIndex);
        command(id);
        EXPECT_EQ(vntest::FileAnswers::requests().size(), 1u) << "command " << id << " asked no file";
        vntest::FileAnswers::clear();
    }
    std::string lockValue(const std::string& key) const { return CrashGuard::getInstance()->readMap()[key]; }
    void startProgram() {
        vntest::ModalAnswers::clear();
        ASSERT_TRUE(program.start());
        ASSERT_NE(frame(), nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame()->IsShownOnScreen() && frame()->isInitialised(); }, WAIT));
    }
    void walk(const Name& name);

    vntest::TempDir base;
    const fs::path homeDir;
    // An environment that names no UTF-8 locale (the program and its
    // children run in it): the letters must come through all the same.
    vntest::EnvironmentScope plainLocale;
    vntest::ProgramStart program;
};

// One project's day under the name.
void NonAsciiPaths::walk(const Name& name) {
    const fs::path folder = base.path() / std::wstring(name.folder);
    const std::wstring stem = name.file;
    fs::create_directories(folder);
    command(MainFrame::ID_NEW_PROJECT);

    // Texts through the chooser and dropped on the window.
    fs::copy_file(vntest::testData("import/styles.docx"), folder / (stem + L" 2.docx"));
    vntest::writeFileBytes(folder / (stem + L" 1.txt"), "Field notes " + utf8(stem) + "\n");
    vntest::writeFileBytes(folder / (stem + L" 3.rtf"), "{\\rtf1\\ansi Dropped text}");
    vntest::FileAnswers::pushPaths({shown(folder / (stem + L" 1.txt")), shown(folder / (stem + L" 2.docx"))});
    command(MainFrame::ID_IMPORT_TEXT);
    auto* drop = dynamic_cast<wxFileDropTarget*>(frame()->GetDropTarget());
    ASSERT_NE(drop, nullptr);
    wxArrayString dropped;
    dropped.Add(shown(folder / (stem + L" 3.rtf")));
    drop->OnDropFiles(10, 10, dropped);
    vntest::pumpEvents(50);
    const std::vector<std::wstring> imported{stem + L" 1", stem + L" 2", stem + L" 3"};
    ASSERT_EQ(textTitles(), imported) << testing::PrintToString(vntest::ModalAnswers::shownTitles());
    CodeRegistry::create(Project::getActiveProject()->getRootCode(), stem + L" Code", -1, false);

    // Save (a new project asks for a name), the lock file, the title.
    const fs::path project = folder / (stem + L".vnq3");
    commandWithFile(MainFrame::ID_SAVE_PROJECT, project);
    ASSERT_TRUE(fs::exists(project));
    EXPECT_EQ(frame()->getCurProjectFile(), wide(project));
    EXPECT_EQ(frame()->GetTitle(), shown(project) + " - varnolith 3.4.5");
    EXPECT_EQ(lockValue("LAST_PROJECT"), project.string());
    EXPECT_EQ(lockValue("LAST_SAVE"), project.string());

    // The autosave copy: the project's name, blanks as underscores.
    Project::getActiveProject()->setDirty(true);
    frame()->autosave(false);
    const fs::path copy = lockValue("LAST_SAVE");
    std::wstring copyStart = stem;
    for (wchar_t& c : copyStart)
        if (c == L' ') c = L'_';
    EXPECT_EQ(copy.parent_path(), program.autosaveDir());
    EXPECT_EQ(copy.filename().string().rfind(utf8(copyStart + L"_"), 0), 0u) << copy;
    EXPECT_TRUE(fs::exists(copy)) << copy;

    // Save as under a second name.
    const fs::path second = folder / (stem + L" v2.vnq3");
    commandWithFile(MainFrame::ID_SAVE_PROJECT_AS, second);
    ASSERT_TRUE(fs::exists(second));
    EXPECT_EQ(lockValue("LAST_PROJECT"), second.string());

    // Every export, under names of the same letters.
    const fs::path out = folder / std::wstring(L"Export " + stem);
    fs::create_directories(out);
    {
        SCOPED_TRACE("text view as DOCX and RTF");
        commandWithFile(MainFrame::ID_EXPORT_CURRENT_VIEW, out / (stem + L".docx"), 0);
        ASSERT_TRUE(fs::exists(out / (stem + L".docx")));
        vntest::readAsOutsider(out / (stem + L".docx"));
        commandWithFile(MainFrame::ID_EXPORT_CURRENT_VIEW, out / (stem + L" rtf"), 1);
        ASSERT_TRUE(fs::exists(out / (stem + L" rtf.rtf")));
        EXPECT_EQ(vntest::readFileBytes(out / (stem + L" rtf.rtf")).rfind("{\\rtf1", 0), 0u);
        // Opened by an outside reader under its own name.
        const fs::path profile = fs::temp_directory_path() / fs::unique_path("office-%%%%%%%%");
        const fs::path converted = out / std::wstring(L"converted");
        run("timeout 110 soffice -env:UserInstallation=file://" + profile.string() +
            " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir '" + converted.string() + "' '" +
            (out / (stem + L" rtf.rtf")).string() + "'");
        fs::remove_all(profile);
        ASSERT_TRUE(fs::exists(converted / (stem + L" rtf.txt")));
        const std::string read = vntest::readFileBytes(converted / (stem + L" rtf.txt"));
        EXPECT_NE(read.find(utf8(stem)), std::string::npos) << read;
    }
    {
        SCOPED_TRACE("codes and memos as DOCX");
        commandWithFile(MainFrame::ID_EXPORT_RESULTS, out / (stem + L" codes.docx"), 0);
        vntest::readAsOutsider(out / (stem + L" codes.docx"));
        commandWithFile(MainFrame::ID_EXPORT_MEMOS_AND_COMMENTS, out / (stem + L" memos.docx"), 0);
        vntest::readAsOutsider(out / (stem + L" memos.docx"));
    }
    {
        SCOPED_TRACE("XHTML");
        vntest::LaunchedUrls::clear();
        command(MainFrame::ID_XHTML_EXPORT);
        ASSERT_TRUE(vntest::pumpUntil([] { return !vntest::LaunchedUrls::all().empty(); }, WAIT));
        const fs::path page = wxFileName::URLToFileName(vntest::LaunchedUrls::all().back()).GetFullPath().utf8_string();
        ASSERT_TRUE(fs::exists(page)) << page;
        run("xmllint --valid --nonet --noout '" + page.string() + "'");
    }
    {
        SCOPED_TRACE("distribution table as XLSX");
        commandWithFile(MainFrame::ID_EXPORT_DISTRIBUTION, out / (stem + L".xlsx"), 0);
        const std::string cells = run("/usr/bin/python3 " VN_SOURCE_DIR "/tests/export/xlsx_check.py '" +
                                      (out / (stem + L".xlsx")).string() + "'");
        EXPECT_NE(cells.find(utf8(stem)), std::string::npos) << cells;
    }
    {
        SCOPED_TRACE("all texts as ZIP");
        commandWithFile(MainFrame::ID_EXPORT_ALL_TEXTS, out / (stem + L" texts"), 0);
        ASSERT_TRUE(fs::exists(out / (stem + L" texts.zip")));
        EXPECT_EQ(zipNamesAsOutsider(out / (stem + L" texts.zip")),
                  utf8(L"1 - " + stem + L" 1.docx\n2 - " + stem + L" 2.docx\n3 - " + stem + L" 3.docx\n"));
    }
    {
        SCOPED_TRACE("REFI-QDA project and code book");
        commandWithFile(MainFrame::ID_QDPX_EXPORT, out / stem, 0);
        ASSERT_TRUE(fs::exists(out / (stem + L".qdpx")));
        const auto entries = vntest::zipEntries(vntest::readFileBytes(out / (stem + L".qdpx")));
        ASSERT_TRUE(entries.count("project.qde"));
        std::string report;
        EXPECT_TRUE(vntest::validatesAgainstPublished(entries.at("project.qde"), "Project.xsd", report)) << report;
        EXPECT_NE(entries.at("project.qde").find("name=\"" + utf8(stem) + "\""), std::string::npos);
        commandWithFile(MainFrame::ID_QDPX_EXPORT, out / (stem + L" book"), 1);
        ASSERT_TRUE(fs::exists(out / (stem + L" book.qdc")));
        const std::string book = vntest::readFileBytes(out / (stem + L" book.qdc"));
        EXPECT_TRUE(vntest::validatesAgainstPublished(book, "Codebook.xsd", report)) << report;
        EXPECT_NE(book.find(utf8(stem + L" Code")), std::string::npos);
    }

    // A second project merged in.
    const fs::path other = folder / (stem + L" B.vnq3");
    {
        auto project2 = ProjectRegistry::create();
        DocumentRegistry::insert(DocumentRegistry::createText(stem + L" B", {L"A later talk"}, project2), -1, project2,
                                 false);
        ASSERT_TRUE(ProjectFileWriter::save(project2, other));
        ProjectRegistry::remove(project2);
    }
    vntest::ModalAnswers::clear();
    vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the hint
    vntest::ModalAnswers::push(MessageDlg::ID_OK);  // the label of the merged texts
    commandWithFile(MainFrame::ID_FUSION_PROJECT, other);
    EXPECT_EQ(textTitles().size(), 4u) << testing::PrintToString(vntest::ModalAnswers::shownTitles());
    vntest::ModalAnswers::clear();
    command(MainFrame::ID_SAVE_PROJECT);
    EXPECT_FALSE(Project::getActiveProject()->isDirty());

    // The next start offers the project among the recent ones; choosing it
    // there opens it.
    program.stop();
    startProgram();
    ASSERT_FALSE(HasFatalFailure());
    VnLastFilesMenuPopup* recent = frame()->getToolBar()->getLoadMenu();
    ASSERT_FALSE(recent->getPaths().empty());
    EXPECT_EQ(recent->getPaths().front(), shown(second));
    wxCommandEvent chosen(wxEVT_BUTTON, recent->GetId());
    chosen.SetString(recent->getPaths().front());
    recent->GetParent()->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_TRUE(vntest::pumpUntil([&] { return frame()->getCurProjectFile() == wide(second); }, WAIT));
    EXPECT_EQ(textTitles().size(), 4u);
    EXPECT_EQ(lockValue("LAST_PROJECT"), second.string());
}

TEST_F(NonAsciiPaths, EveryFileKeepsItsName) {
    // Messages earlier tests of this process logged are shown now, not
    // counted among the start's dialogs.
    wxLog::FlushActive();
    vntest::ModalAnswers::clear();
    // The first start asks for the language (English) and keeps its settings
    // and log below the home directory; later starts find them there.
    vntest::ModalAnswers::push(LanguageDlg::FIRST_LANGUAGE_ID + 1);
    ASSERT_TRUE(program.start());
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1) << testing::PrintToString(vntest::ModalAnswers::shownTitles());
    ASSERT_NE(frame(), nullptr);
    ASSERT_TRUE(vntest::pumpUntil([&] { return frame()->isInitialised(); }, WAIT));
    // Characters convert as UTF-8; numbers stay classic.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(wxString(utf8(NAMES[2].file).c_str()), wxString(NAMES[2].file));
    EXPECT_EQ(CrashGuard::getInstance()->getLockFile(),
              (program.autosaveDir() / (std::to_string(::getpid()) + ".lock")).string());
    program.stop();
    EXPECT_TRUE(fs::exists(program.configDir() / "prefs.pref"));
    EXPECT_TRUE(fs::exists(program.configDir() / "hotkeys.pref"));
    EXPECT_NE(program.log().find("App started"), std::string::npos);
    EXPECT_NE(program.log().find(program.autosaveDir().string()), std::string::npos) << program.log();

    for (const Name& name : NAMES) {
        SCOPED_TRACE(name.language);
        startProgram();
        if (HasFatalFailure()) return;
        EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0) << "the language is asked only once";
        walk(name);
        program.stop();
        if (HasFatalFailure()) return;
    }
}

// A run killed with the project open leaves its paths in the lock file; the
// next start offers the project and opens it under its own name.
TEST_F(NonAsciiPaths, AKilledRunIsRecovered) {
    program.writePreferences("LANGUAGE=en\n");
    const fs::path folder = base.path() / std::wstring(NAMES[2].folder);
    const fs::path projectFile = folder / (std::wstring(NAMES[5].file) + L".vnq3");
    fs::create_directories(folder);
    {
        auto project = ProjectRegistry::create();
        auto text = DocumentRegistry::createText(std::wstring(NAMES[3].file), {L"First answer."}, project);
        DocumentRegistry::insert(text, -1, project, false);
        ASSERT_TRUE(ProjectFileWriter::save(project, projectFile));
        ProjectRegistry::clearRegistries(project);
        ProjectRegistry::remove(project);
    }

    ChildProgram child(homeDir, {projectFile.string()});
    ASSERT_GT(child.getPid(), 0) << "the program could not be started";
    const fs::path lockFile = program.autosaveDir() / (std::to_string(child.getPid()) + ".lock");
    ASSERT_TRUE(waitFor([&] { return CrashGuard::readMap(lockFile.string())["LAST_PROJECT"] == projectFile.string(); },
                        std::chrono::seconds(90)))
        << "lock file: LAST_PROJECT=" << CrashGuard::readMap(lockFile.string())["LAST_PROJECT"] << "\nlog:\n"
        << program.log();
    EXPECT_EQ(CrashGuard::readMap(lockFile.string())["LAST_SAVE"], projectFile.string());
    child.kill();

    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    ASSERT_TRUE(program.start());
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_EQ(vntest::ModalAnswers::shownTitles().front(), languagePrefs->GetPref("LOAD_LAST_PROJECT"));
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(frame()->getCurProjectFile(), wide(projectFile));
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{NAMES[3].file});
    EXPECT_EQ(lockValue("LAST_PROJECT"), projectFile.string());
    EXPECT_FALSE(fs::exists(lockFile));
}

}  // namespace
