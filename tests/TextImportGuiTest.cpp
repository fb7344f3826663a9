// Texts coming into the running program: every way of choosing them (the
// command line, the open dialog, a drop, the text panel's "+" menu) takes
// the same import, and a file that cannot be read is named in FILE_ERROR
// while the other files of the same choice are imported.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <boost/filesystem.hpp>

#include <functional>

#include <string>
#include <vector>

#include "Main.h"
#include "PreferenceManager.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/VnMenuPopup.h"
#include "gui/VnButton.h"
#include "mainframe/MainFrame.h"
#include "panels/TextManager.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/TestUtils.h"

namespace fs = boost::filesystem;

namespace {

// The text is compared whole, so it matches only while the program runs in English and the damaged
// file keeps the name 'broken.docx'.
const std::string BROKEN_DOCX_ERROR =
    "The file 'broken.docx' is either corrupted or does not match the supported format";

// Gives each test a program with its own home folder, one unreadable file and one readable file.
// Answers to dialogs are queued beforehand, and the messages that appeared are read back through
// shown().
class TextImportTest : public ::testing::Test {
protected:
    // The preferences are written before any start so that the program finds them when it comes
    // up. Each test calls program.start() itself.
    void SetUp() override {
        vntest::ModalAnswers::clear();
        vntest::FileAnswers::clear();
        program.writePreferences("LANGUAGE=en\nHIDE_REFI_IMPORT_HINT=1\n");
        broken = dir.file("broken.docx");
        vntest::writeFileBytes(broken, vntest::readFileBytes(vntest::testData("import/damaged/broken.docx")));
        good = dir.file("good.txt");
        vntest::writeFileBytes(good, "good words\n");
    }
    // A failed ASSERT leaves a test early with the program still running, so it is stopped here.
    // After a test that stopped it already, this is a second stop.
    void TearDown() override {
        program.stop();
        vntest::ModalAnswers::clear();
        vntest::FileAnswers::clear();
    }

    MainFrame* frame() const { return program.frame(); }
    // Asks the registry for the texts of the active project, so the program must be running. An
    // imported good.txt is listed as L"good", without its extension.
    std::vector<std::wstring> titles() const {
        std::vector<std::wstring> out;
        for (const auto& text : DocumentRegistry::getAllTexts(Project::getActiveProject()))
            out.push_back(text->getTitle());
        return out;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const wxString& title : vntest::ModalAnswers::shownTitles()) out.push_back(title.utf8_string());
        return out;
    }
    static wxArrayString paths(std::initializer_list<fs::path> list) {
        wxArrayString result;
        for (const fs::path& p : list) result.Add(wxString::FromUTF8(p.string()));
        return result;
    }
    // Queues a single answer holding all the paths, which makes them one choice in one dialog. It
    // has to be called before the dialog opens.
    void chooseInTheNextDialog(std::initializer_list<fs::path> list) {
        std::vector<wxString> chosen;
        for (const fs::path& p : list) chosen.push_back(wxString::FromUTF8(p.string()));
        vntest::FileAnswers::pushPaths(chosen);
    }

    vntest::TempDir home;
    vntest::TempDir dir;
    // Declared after home because it takes that path; being destroyed first, it never outlives its
    // folder.
    vntest::ProgramStart program{home.path()};
    fs::path broken;
    fs::path good;
};

// With the real pointer: the "+" button of the text panel, then its entry
// "Import text(s)".
TEST_F(TextImportTest, TheTextPanelsMenuNamesABrokenFileAndImportsTheRest) {
    ASSERT_TRUE(program.start());
    TextManager* texts = frame()->getTextManager();
    ASSERT_NE(texts, nullptr);
    chooseInTheNextDialog({broken, good});
    // Forgets whatever the start displayed, so that shown() later holds just the messages of the
    // import.
    vntest::ModalAnswers::clear();

    const vntest::PointerLock lock;
    wxUIActionSimulator sim;
    // Clicks the middle of a window in screen coordinates: x = 100 with a width of 31 gives 115.
    // The wait lets the pointer arrive before the button goes down; if it does not within 2000 ms,
    // the click is made anyway and the checks further down have to catch it.
    const auto clickOn = [&sim](wxWindow* window) {
        const wxRect r = window->GetScreenRect();
        const wxPoint centre(r.x + r.width / 2, r.y + r.height / 2);
        sim.MouseMove(centre);
        vntest::pumpUntil([&] { return wxGetMousePosition() == centre; }, 2000);
        vntest::pumpEvents(30);
        sim.MouseClick();
        vntest::pumpEvents(80);
    };
    clickOn(texts->getNewTextButton());
    VnMenuPopup* menu = texts->getNewTextMenu();
    // The menu opens in response to events, so they are pumped until it is visible; its entries
    // have no usable screen position before that.
    ASSERT_TRUE(vntest::pumpUntil([&] { return menu->IsShown(); }, 3000));
    wxWindow* entry = nullptr;
    for (wxWindow* item : menu->getMenuItems())
        if (item->GetId() == TextManager::IMPORT_TEXT_ID) entry = item;
    ASSERT_NE(entry, nullptr);
    clickOn(entry);
    // The result is not tested here: after a timeout the comparison of titles() fails and shows
    // what is there.
    vntest::pumpUntil([&] { return !titles().empty(); }, 5000);

    // One request means that both files came from the same dialog.
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    EXPECT_EQ(shown(), std::vector<std::string>{BROKEN_DOCX_ERROR});
    EXPECT_EQ(titles(), std::vector<std::wstring>{L"good"});
    // The selection holds weak pointers, hence the lock(). The newly imported text must be the
    // only one selected.
    const auto selected = texts->getSelections();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front().lock()->getTitle(), L"good");
}

// The command line, the open dialog, a drop and the text menu: the same
// files give the same texts and the same report.
TEST_F(TextImportTest, EveryWayOfChoosingTextsImportsAlike) {
    struct Way {
        const char* name;
        std::function<void()> choose;
    };
    // The table is built before the program starts. Each function calls frame() only when it runs,
    // so it reaches the window of the current start.
    const Way ways[] = {
        {"open dialog",
         [this] {
             chooseInTheNextDialog({broken, good});
             wxCommandEvent event(wxEVT_BUTTON, MainFrame::ID_OPEN_PROJECT);
             frame()->onMainMenu(event);
         }},
        {"drop", [this] { frame()->openProjectOrText(paths({broken, good})); }},
        {"text menu",
         [this] {
             chooseInTheNextDialog({broken, good});
             TextManager* texts = frame()->getTextManager();
             wxCommandEvent event(wxEVT_BUTTON, TextManager::IMPORT_TEXT_ID);
             event.SetEventObject(texts);
             // ProcessEvent handles the event before it returns, so no pumping is needed before
             // the results are compared.
             texts->GetEventHandler()->ProcessEvent(event);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Every way gets a fresh start, because titles() must hold exactly one text and one left
        // from the previous way would make two.
        ASSERT_TRUE(program.start());
        vntest::ModalAnswers::clear();
        vntest::FileAnswers::clear();
        way.choose();
        EXPECT_EQ(shown(), std::vector<std::string>{BROKEN_DOCX_ERROR});
        EXPECT_EQ(titles(), std::vector<std::wstring>{L"good"});
        program.stop();
    }

    // The command line names one file: a text is imported into the new
    // project, a broken one is named.
    vntest::ModalAnswers::clear();
    // Here the import is part of the start, so the messages are cleared before it; clearing
    // afterwards would lose the report.
    ASSERT_TRUE(program.start({good.string()}));
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(shown().empty()) << shown().front();
    EXPECT_EQ(titles(), std::vector<std::wstring>{L"good"});
    program.stop();
    vntest::ModalAnswers::clear();
    ASSERT_TRUE(program.start({broken.string()}));
    EXPECT_EQ(shown(), std::vector<std::string>{BROKEN_DOCX_ERROR});
    EXPECT_TRUE(titles().empty());
}

}  // namespace
