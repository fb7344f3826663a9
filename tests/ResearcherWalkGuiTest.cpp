// A researcher who works in German with the space-saving mode on: the real
// start-up opens a project, then the tour of the main window shows every
// view, side panel, menu, pop-up and dialog once. Every text seen on the way
// (labels, tool tips, titles, and whatever is painted, menu items and dialog
// texts included) must be a text, never a catalogue key, and the German text
// wherever the German catalogue has one.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <boost/filesystem.hpp>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Constants.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "gui/Painted.h"
#include "gui/VnCanvas.h"
#include "mainframe/MainWindowTour.h"
#include "support/GuiTestUtils.h"
#include "support/ProgramStart.h"
#include "support/TestUtils.h"

namespace {

// Texts that the toolkit and GTK lay out on the screen while recording is on.
std::vector<wxString>* paintedTexts = nullptr;

}  // namespace

// Every text that reaches the screen, painted by the program's own widgets
// or drawn by GTK for native ones, is shown through this function of the
// text layout library. The test program's own definition records the text
// and hands the call on to the library.
extern "C" void pango_cairo_show_layout(void* context, void* layout) {
    using Show = void (*)(void*, void*);
    using GetText = const char* (*)(void*);
    static const auto show = reinterpret_cast<Show>(dlsym(RTLD_NEXT, "pango_cairo_show_layout"));
    static const auto getText = reinterpret_cast<GetText>(dlsym(RTLD_DEFAULT, "pango_layout_get_text"));
    if (paintedTexts && getText) {
        if (const char* text = getText(layout)) paintedTexts->push_back(wxString::FromUTF8(text));
    }
    if (show) show(context, layout);
}

namespace {

// What the tour showed, by stop.
struct Seen {
    wxString text;
    std::string where;
};

// The labels, tool tips and titles of the shown windows below the window.
void collectWindowTexts(wxWindow* window, const std::string& stop, std::vector<Seen>& seen) {
    if (!window->IsShown()) return;
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window)) seen.push_back({top->GetTitle(), stop + " (title)"});
    seen.push_back({window->GetLabel(), stop + " (label)"});
    seen.push_back({window->GetToolTipText(), stop + " (tool tip)"});
    // A canvas shows the tool tips of its painted elements under the pointer.
    if (auto* canvas = dynamic_cast<VnCanvas*>(window)) {
        PaintedScopeList scopes;
        canvas->findIntersecting(canvas->getVisibleArea(), scopes);
        for (const PaintedScope& scope : scopes) {
            if (!scope.getPainted()) continue;
            const wxPoint middle(scope.getRect().GetWidth() / 2, scope.getRect().GetHeight() / 2);
            seen.push_back({scope.getPainted()->getToolTip(middle), stop + " (painted tool tip)"});
        }
    }
    for (wxWindow* child : window->GetChildren()) collectWindowTexts(child, stop, seen);
}

// The project's own words: names, titles and contents may show anywhere.
bool isUserContent(const wxString& text, const boost::shared_ptr<Project>& project) {
    const std::wstring wide = text.ToStdWstring();
    for (const auto& document : DocumentRegistry::getAllDocuments(project)) {
        if (document->getContent().find(wide) != std::wstring::npos) return true;
        if (auto asText = boost::dynamic_pointer_cast<Text>(document))
            if (asText->getTitle().find(wide) != std::wstring::npos) return true;
    }
    for (const auto& code : project->getRootCode()->getDescendants())
        if (code->getName().find(wide) != std::wstring::npos) return true;
    for (const auto& group : GroupRegistry::getAllGroups(project))
        if (group->getName().find(wide) != std::wstring::npos) return true;
    return false;
}

// The faults of one text: a catalogue key shown as it is (alone, or as a
// word of the text), or an English catalogue text where the German catalogue
// has a text of its own.
class CatalogueCheck {
public:
    CatalogueCheck() : english(Inits::buildEnglishCatalogue()), german(Inits::buildGermanCatalogue()) {
        for (const auto& [key, value] : german) {
            keys.insert(key);
            germanTexts.insert(value);
        }
        for (const auto& [key, value] : english) {
            keys.insert(key);
            englishTexts.insert(value);
            const auto translated = german.find(key);
            if (translated != german.end() && translated->second != value && !germanTexts.count(value))
                englishOnly[value] = key;
        }
    }
    // A key with an underscore is never a text; one without (OK) is a key
    // only where no catalogue has it as a text.
    bool isKey(const wxString& word) const {
        return keys.count(word) && (word.Contains("_") || !(englishTexts.count(word) || germanTexts.count(word)));
    }
    std::string fault(const wxString& raw) const {
        const wxString text = wxString(raw).Trim(true).Trim(false);
        if (text.empty()) return {};
        if (isKey(text)) return "a catalogue key";
        // Keys are upper case with underscores: such a word inside a text is
        // a key whose lookup was skipped.
        wxString word;
        for (const wxUniChar c : text + " ") {
            if (wxIsalnum(c) || c == '_') {
                word += c;
                continue;
            }
            if (word.Contains("_") && isKey(word)) return "holds the catalogue key " + word.ToStdString();
            word.clear();
        }
        // A hotkey in brackets may follow the text ("New text (Ctrl+T)").
        const wxString bare = text.Contains(" (") ? text.BeforeLast('(').Trim(true) : text;
        for (const wxString& candidate : {text, bare}) {
            const auto english = englishOnly.find(candidate);
            if (english != englishOnly.end())
                return "English text of " + english->second.ToStdString() + " (German: " +
                       germanText(english->second).ToStdString(wxConvUTF8) + ")";
        }
        return {};
    }
    wxString germanText(const wxString& key) const {
        const auto it = german.find(key);
        return it == german.end() ? wxString() : it->second;
    }

private:
    preferenceMap english;
    preferenceMap german;
    std::set<wxString> keys;
    std::set<wxString> englishTexts;
    std::set<wxString> germanTexts;
    std::map<wxString, wxString> englishOnly;
};

TEST(ResearcherWalk, GermanSpaceSaving) {
    vntest::TempDir home;
    vntest::TempDir work;
    const boost::filesystem::path projectFile = work.file("Pflegestudie.vnq3");
    ASSERT_TRUE(vntest::writeTourProject(projectFile));

    vntest::ProgramStart program(home.path());
    program.writePreferences("LANGUAGE=" + LANG_CODE_DE.ToStdString() + "\nSPACE_SAVING_MODE=1\n");
    std::vector<wxString> painted;
    paintedTexts = &painted;
    struct StopRecording {
        ~StopRecording() { paintedTexts = nullptr; }
    } stopRecording;

    // The real start-up with the project named on the command line: no
    // question (the language is set), the German texts in force.
    ASSERT_TRUE(program.start({projectFile.string()}));
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);
    ASSERT_NE(program.frame(), nullptr);
    EXPECT_EQ(program.frame()->getCurProjectFile(), projectFile.wstring());
    const CatalogueCheck check;
    EXPECT_EQ(languagePrefs->GetPref("PREFERENCES"), check.germanText("PREFERENCES"));
    EXPECT_TRUE(mainPrefs->GetPrefBool(SPACE_SAVING_MODE));

    std::vector<Seen> seen;
    std::set<std::string> stops;
    const int count = vntest::tourMainWindow(program.frame(), projectFile, [&](const std::string& stop) {
        vntest::pumpEvents(250);
        stops.insert(stop);
        // For review by eye (scripts/tour), with VN_SCREENSHOT_DIR set.
        vntest::screenshotIfRequested("walk-de-" + std::to_string(stops.size()) + "-" + stop);
        for (wxWindow* top : wxTopLevelWindows) collectWindowTexts(top, stop, seen);
        for (const wxString& text : painted) seen.push_back({text, stop + " (painted)"});
        painted.clear();
    });
    EXPECT_GE(count, 25);
    // Every view, the side panel, each kind of pop-up and dialog.
    for (const char* stop :
         {"view-text", "view-selection", "view-search", "view-summary", "view-group", "view-table",
          "left-column-collapsed", "code-row-tool-bar", "text-row-tool-bar", "group-row-tool-bar", "main-menu",
          "recent-files-menu", "recent-files-menu-cleared", "save-menu", "export-menu", "coding-popup", "selection-memo-button", "comment-popup", "drop-down", "selection-two-chips", "pin-board-fourth-pin", "pin-board",
          "pin-popup", "code-edit-dialog", "colour-dialog", "text-edit-dialog", "group-edit-dialog",
          "preferences-tab-1", "preferences-drop-down", "language-dialog", "merge-differences-two-texts", "merge-differences-dialog",
          "update-dialog", "notification", "question", "recovery-question", "merge-explanation-dialog", "merge-label-dialog",
          "file-error-notice"})
        EXPECT_TRUE(stops.count(stop)) << "the tour did not reach " << stop;

    // Every fault once, with the first stop that showed it.
    const auto project = Project::getActiveProject();
    std::map<std::string, std::string> faults;
    std::set<wxString> paintedSeen;
    for (const Seen& s : seen) {
        if (s.where.find("(painted)") != std::string::npos) paintedSeen.insert(s.text);
        const std::string fault = check.fault(s.text);
        if (fault.empty() || isUserContent(s.text, project)) continue;
        faults.emplace("\"" + s.text.ToStdString(wxConvUTF8) + "\": " + fault, s.where);
    }
    std::ostringstream report;
    for (const auto& [fault, where] : faults) report << "  " << fault << ", at " << where << "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts are not German:\n" << report.str();

    // The recording saw the German names of the six views, of the pin board
    // and of the preferences: what is painted is really looked at.
    for (const char* key : {"EDITOR_MODE_LABEL_01", "EDITOR_MODE_LABEL_02", "EDITOR_MODE_LABEL_03",
                            "EDITOR_MODE_LABEL_05", "EDITOR_MODE_LABEL_06", "EDITOR_MODE_LABEL_07", "PINBOARD",
                            "PREFERENCES"})
        EXPECT_TRUE(paintedSeen.count(check.germanText(key))) << key;

    program.stop();
}

}  // namespace
