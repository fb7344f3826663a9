#pragma once
// The program's real start-up and shut-down inside a GUI test process, on a
// temporary home directory: the application object's own OnInit builds,
// sizes and shows the main window exactly as a start of the program does.
// The environment, the log target, the preference stores and the crash
// guard's directory come back when the object goes.
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <boost/filesystem.hpp>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "CrashGuard.h"
#include "Main.h"
#include "PreferenceManager.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "mainframe/MainFrame.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace vntest {

class ProgramStart {
public:
    // HOME becomes the directory (its bytes as they are); XDG_CONFIG_HOME and
    // XDG_DATA_HOME are unset.
    explicit ProgramStart(boost::filesystem::path home)
        : home(std::move(home)),
          environment({{"HOME", this->home.string()}, {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}}) {
        oldMain = mainPrefs;
        oldLanguage = languagePrefs;
        oldLocale = wxGetLocale();
        oldLog = wxLog::SetActiveTarget(nullptr);
    }
    ~ProgramStart() {
        stop();
        delete wxLog::SetActiveTarget(oldLog);
        app()->setMainFrame(nullptr);
        CrashGuard::getInstance()->setPath({});
        PreferenceManager::setSaveFailureReporter({});
        dropStartPreferences();
        // A start in another language left a toolkit locale of its own.
        if (wxGetLocale() != oldLocale) delete wxGetLocale();
        setUpProcessLocale();
        setArguments({});
    }
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // The settings files live here (by default).
    boost::filesystem::path configDir() const { return home / ".config" / "varnolith"; }
    boost::filesystem::path dataDir() const { return home / ".local" / "share" / "varnolith"; }
    boost::filesystem::path autosaveDir() const { return dataDir() / "autosave"; }
    // Writes prefs.pref before the start (one "KEY=value" per line).
    void writePreferences(const std::string& lines) const {
        boost::filesystem::create_directories(configDir());
        writeFileBytes(configDir() / "prefs.pref", lines);
    }
    // The log of the last start; empty before the first.
    std::string log() const {
        return boost::filesystem::exists(dataDir() / "log.txt") ? readFileBytes(dataDir() / "log.txt") : std::string();
    }

    // Runs the real start-up with the command-line arguments (UTF-8); the
    // dialogs it shows take the answers scripted before. The C library's
    // locale is "C" before, as in a process that has just begun.
    bool start(const std::vector<std::string>& args = {}) {
        dropStartPreferences();
        setArguments(args);
        std::setlocale(LC_ALL, "C");
        const bool result = app()->Varnolith::OnInit();
        running = true;
        pumpEvents(20);
        return result;
    }
    MainFrame* frame() const { return dynamic_cast<MainFrame*>(app()->getMainFrame()); }

    // Ends the run as the toolkit would after the main window closed; the
    // active project is emptied.
    void stop() {
        if (!running) return;
        running = false;
        app()->OnExit();
        if (wxWindow* window = app()->getMainFrame()) {
            wxWeakRef<wxWindow> gone(window);
            window->Destroy();
            pumpUntil([&] { return !gone; });
        }
        ProjectRegistry::clearRegistries(Project::getActiveProject());
    }

private:
    static Varnolith* app() { return static_cast<Varnolith*>(wxTheApp); }
    // A start makes preferences and interface texts of its own, which
    // nothing keeps once the next start or the end of the test replaces them.
    void dropStartPreferences() {
        if (mainPrefs != oldMain) delete mainPrefs;
        mainPrefs = oldMain;
        if (languagePrefs != oldLanguage) delete languagePrefs;
        languagePrefs = oldLanguage;
    }
    // The arguments as the program's entry hands them on: decoded as UTF-8.
    void setArguments(const std::vector<std::string>& args) {
        arguments = {L"varnolith"};
        for (const std::string& a : args) arguments.push_back(wxString::FromUTF8(a).ToStdWstring());
        pointers.clear();
        for (auto& a : arguments) pointers.push_back(a.data());
        app()->argc = static_cast<int>(pointers.size());
        app()->argv.Init(app()->argc, pointers.data());
    }

    boost::filesystem::path home;
    EnvironmentScope environment;
    PreferenceManager* oldMain = nullptr;
    PreferenceManager* oldLanguage = nullptr;
    wxLocale* oldLocale = nullptr;
    wxLog* oldLog = nullptr;
    std::vector<std::wstring> arguments;
    std::vector<wchar_t*> pointers;
    bool running = false;
};

}  // namespace vntest
