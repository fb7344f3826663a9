#include "GuiTestUtils.h"

#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include "HotkeyManager.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "TestUtils.h"
#include "dialogs/MessageDlg.h"
#include "gui/VnDialog.h"
#include "utils/gui/FramePlace.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>
#include <thread>

namespace vntest {

void pumpEvents(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        if (wxTheApp) {
            wxTheApp->ProcessPendingEvents();
            wxEventLoopBase* loop = wxEventLoopBase::GetActive();
            if (loop) {
                while (loop->Pending()) loop->Dispatch();
                loop->ProcessIdle();
            } else {
                wxYield();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

bool pumpUntilSeen(wxWindow* window, int timeoutMilliseconds) {
    wxWeakRef<wxWindow> alive(window);
    wxRect last;
    auto stillSince = std::chrono::steady_clock::now();
    return pumpUntil(
        [&] {
            const auto now = std::chrono::steady_clock::now();
            wxWindow* top = alive ? wxGetTopLevelParent(alive.get()) : nullptr;
            if (!alive || !alive->IsShownOnScreen() || !FramePlace::isOnScreen(top)) {
                last = wxRect();
                stillSince = now;
                return false;
            }
            const wxRect place = alive->GetScreenRect();
            if (place != last) {
                last = place;
                stillSince = now;
                return false;
            }
            return now - stillSince >= std::chrono::milliseconds(150);
        },
        timeoutMilliseconds);
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        pumpEvents(10);
    }
    return true;
}

bool takeScreenshot(const std::string& pngPath) {
    pumpEvents(50);
    const std::string cmd = "import -window root '" + pngPath + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

wxImage grabScreen(const std::string& pngPath) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!takeScreenshot(pngPath)) return wxImage();
    return wxImage(pngPath, wxBITMAP_TYPE_PNG);
}

namespace {
int toDevice(int logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }
}  // namespace

wxRect deviceRectOnScreen(const wxWindow* window) {
    const double scale = window->GetContentScaleFactor();
    const wxPoint position = window->GetScreenPosition();
    const wxSize size = window->GetSize();
    return wxRect(toDevice(position.x, scale), toDevice(position.y, scale), toDevice(size.x, scale),
                  toDevice(size.y, scale));
}

wxImage cropToWindow(const wxImage& screen, const wxWindow* window) {
    const wxRect area = deviceRectOnScreen(window).Intersect(wxRect(screen.GetSize()));
    if (area.IsEmpty()) return wxImage();
    return screen.GetSubImage(area);
}

wxColour colourOnScreen(const wxImage& screen, const wxWindow* window, const wxPoint& logical) {
    const double scale = window->GetContentScaleFactor();
    const wxPoint at =
        deviceRectOnScreen(window).GetTopLeft() + wxPoint(toDevice(logical.x, scale), toDevice(logical.y, scale));
    if (!wxRect(screen.GetSize()).Contains(at)) return wxNullColour;
    return wxColour(screen.GetRed(at.x, at.y), screen.GetGreen(at.x, at.y), screen.GetBlue(at.x, at.y));
}

namespace {
using Answer = std::function<int(VnDialog*)>;
std::deque<Answer> answers;
std::deque<wxString> titles;
int shown = 0;
bool realLoops = false;
std::deque<FileChooser::Choice> fileChoices;
std::vector<FileChooser::Request> fileRequests;

// A file chooser of the toolkit in its real modal run (ShownFileChooser).
wxRect frameOnScreen(GtkWidget* widget) {
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window) return wxRect();
    GdkRectangle r{};
    gdk_window_get_frame_extents(window, &r);
    return wxRect(r.x, r.y, r.width, r.height);
}

struct ShownChooser {
    std::function<void(wxDialog&)> look;
    ShownFileChooser::Seen seen;
    wxDialog* dialog = nullptr;
    guint timer = 0;
    int polls = 0;
    int steadyPolls = 0;
    wxRect frame;

    static constexpr int POLL_MS = 50;
    static constexpr int STEADY_POLLS = 6;
    static constexpr int GIVE_UP_POLLS = 160;

    void watch(wxDialog* chooser) {
        dialog = chooser;
        polls = steadyPolls = 0;
        timer = g_timeout_add(POLL_MS, &ShownChooser::onPoll, this);
    }
    void stop() {
        if (timer) g_source_remove(timer);
        timer = 0;
        dialog = nullptr;
    }
    static gboolean onPoll(gpointer self) { return static_cast<ShownChooser*>(self)->poll(); }
    gboolean poll() {
        if (!dialog) return G_SOURCE_REMOVE;
        GtkWidget* widget = dialog->GetHandle();
        GdkWindow* window = widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
        if (window) {
            const wxRect now = frameOnScreen(widget);
            steadyPolls = steadyPolls > 0 && now == frame ? steadyPolls + 1 : 1;
            frame = now;
        }
        if (window && steadyPolls >= STEADY_POLLS) {
            timer = 0;
            record(widget);
            if (look) look(*dialog);
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
            return G_SOURCE_REMOVE;
        }
        if (++polls >= GIVE_UP_POLLS) {
            timer = 0;
            dialog->EndModal(wxID_CANCEL);
            return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
    }
    void record(GtkWidget* widget) {
        seen.seen = true;
        seen.frame = frame;
        GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(widget));
        seen.transientFor = nullptr;
        for (wxWindow* top : wxTopLevelWindows)
            if (parent && top->GetHandle() == GTK_WIDGET(parent)) seen.transientFor = top;
        seen.transientForOther = parent && !seen.transientFor;
        seen.transientForMapped = parent && gtk_widget_get_mapped(GTK_WIDGET(parent));
        seen.transientForFrame = parent ? frameOnScreen(GTK_WIDGET(parent)) : wxRect();
        GdkRectangle area{};
        gdk_monitor_get_workarea(
            gdk_display_get_monitor_at_window(gtk_widget_get_display(widget), gtk_widget_get_window(widget)), &area);
        seen.workArea = wxRect(area.x, area.y, area.width, area.height);
    }
};
ShownChooser* shownChooser = nullptr;

class ScriptedModalHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        // The chooser's own modal run enters here twice (its class and its
        // base class): it is watched and counted once.
        if (shownChooser && dynamic_cast<wxFileDialog*>(dialog)) {
            if (shownChooser->dialog == dialog) return wxID_NONE;
            ++shown;
            titles.push_back(dialog->GetTitle());
            shownChooser->watch(dialog);
            return wxID_NONE;
        }
        ++shown;
        titles.push_back(dialog ? dialog->GetTitle() : wxString());
        if (answers.empty()) return wxID_CANCEL;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer(nullptr);
    }
    void Exit(wxDialog* dialog) override {
        if (shownChooser && dialog && shownChooser->dialog == dialog) shownChooser->stop();
    }
};

ScriptedModalHook* hook = nullptr;

std::optional<int> answerOwnDialog(VnDialog& dialog) {
    if (realLoops) return std::nullopt;
    ++shown;
    auto* message = dynamic_cast<MessageDlg*>(&dialog);
    titles.push_back(message ? message->getMessageText() : dialog.GetTitle());
    if (answers.empty()) return VnDialog::RESULT_CANCELLED;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer(&dialog);
}

FileChooser::Choice answerFileChooser(const FileChooser::Request& request) {
    fileRequests.push_back(request);
    if (fileChoices.empty()) return FileChooser::Choice();
    const FileChooser::Choice choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
}
}  // namespace

void installModalHook() {
    if (!hook) {
        hook = new ScriptedModalHook;
        hook->Register();
    }
    VnDialog::setModalHook(answerOwnDialog);
    FileChooser::setHandler(answerFileChooser);
    LaunchedUrls::install();
}

NativeFileChooser::NativeFileChooser(FileChooser::Probe probe) {
    FileChooser::setHandler({});
    FileChooser::setProbe(std::move(probe));
}
NativeFileChooser::~NativeFileChooser() {
    FileChooser::setProbe({});
    FileChooser::setHandler(answerFileChooser);
}

ShownFileChooser::ShownFileChooser(std::function<void(wxDialog& dialog)> look) {
    FileChooser::setHandler({});
    delete shownChooser;
    shownChooser = new ShownChooser;
    shownChooser->look = std::move(look);
}
ShownFileChooser::~ShownFileChooser() {
    shownChooser->stop();
    delete shownChooser;
    shownChooser = nullptr;
    FileChooser::setHandler(answerFileChooser);
}
const ShownFileChooser::Seen& ShownFileChooser::seen() const { return shownChooser->seen; }

void ModalAnswers::push(int result) {
    answers.push_back([result](VnDialog*) { return result; });
}
void ModalAnswers::pushAction(std::function<int(VnDialog&)> action) {
    answers.push_back([action](VnDialog* dialog) { return dialog ? action(*dialog) : int(wxID_CANCEL); });
}
void ModalAnswers::runRealLoops(bool on) { realLoops = on; }
void ModalAnswers::clear() {
    answers.clear();
    titles.clear();
    shown = 0;
    realLoops = false;
}
int ModalAnswers::shownCount() { return shown; }
const std::deque<wxString>& ModalAnswers::shownTitles() { return titles; }

void FileAnswers::push(const FileChooser::Choice& choice) { fileChoices.push_back(choice); }
void FileAnswers::pushPaths(const std::vector<wxString>& paths, int filterIndex) {
    FileChooser::Choice choice;
    choice.accepted = true;
    choice.filterIndex = filterIndex;
    for (const wxString& p : paths) choice.paths.Add(p);
    if (!paths.empty()) choice.directory = wxFileName(paths.front()).GetPath();
    fileChoices.push_back(choice);
}
void FileAnswers::clear() {
    fileChoices.clear();
    fileRequests.clear();
}
const std::vector<FileChooser::Request>& FileAnswers::requests() { return fileRequests; }

struct UiTextsAndPrefs::State {
    TempDir dir;
    PreferenceManager* oldMain = nullptr;
    PreferenceManager* oldLanguage = nullptr;
    PreferenceManager* main = nullptr;
    PreferenceManager* language = nullptr;
};

UiTextsAndPrefs::UiTextsAndPrefs() : state(new State) {
    state->oldMain = mainPrefs;
    state->oldLanguage = languagePrefs;
    state->main = new PreferenceManager(wxString::FromUTF8(state->dir.file("prefs.pref").string()));
    state->language = new PreferenceManager(wxString::FromUTF8(state->dir.file("lang").string()));
    state->language->SetPreferences(Inits::buildEnglishCatalogue());
    mainPrefs = state->main;
    languagePrefs = state->language;
}

UiTextsAndPrefs::~UiTextsAndPrefs() {
    mainPrefs = state->oldMain;
    languagePrefs = state->oldLanguage;
    delete state->main;
    delete state->language;
    delete state;
}

std::string screenshotIfRequested(const std::string& name) {
    const char* dir = std::getenv("VN_SCREENSHOT_DIR");
    if (!dir || !*dir) return std::string();
    const std::string path = std::string(dir) + "/" + name + ".png";
    return takeScreenshot(path) ? path : std::string();
}

}  // namespace vntest

namespace vntest {
namespace {
bool appFilterOff = false;
}  // namespace

void initHotkeysOnce() {
    static bool done = [] {
        static TempDir config;
        HotkeyManager::getInstance()->init(wxString(config.path().string()) + "/");
        return true;
    }();
    (void)done;
}

AppFilterOff::AppFilterOff() : previous(appFilterOff) { appFilterOff = true; }
AppFilterOff::~AppFilterOff() { appFilterOff = previous; }
bool AppFilterOff::isOff() { return appFilterOff; }
namespace {
const char* const CRITICAL_DOMAINS[] = {"Gtk", "Gdk", "GLib", "GLib-GObject", "GLib-GIO", "Pango", "GdkPixbuf"};
}  // namespace

ToolkitCriticals::ToolkitCriticals() {
    for (const char* domain : CRITICAL_DOMAINS)
        handlers.push_back(g_log_set_handler(
            domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
            [](const gchar* d, GLogLevelFlags level, const gchar* message, gpointer self) {
                record(d, static_cast<int>(level), message, self);
            },
            this));
}

ToolkitCriticals::~ToolkitCriticals() {
    for (std::size_t i = 0; i < handlers.size(); ++i) g_log_remove_handler(CRITICAL_DOMAINS[i], handlers[i]);
}

void ToolkitCriticals::record(const char* domain, int level, const char* message, void* self) {
    auto* criticals = static_cast<ToolkitCriticals*>(self);
    criticals->seen.push_back(std::string(domain ? domain : "") + ": " + (message ? message : ""));
    g_log_default_handler(domain, static_cast<GLogLevelFlags>(level), message, nullptr);
}

}  // namespace vntest
