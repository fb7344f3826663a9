/*
 * Plays one media file at a time through a wxMediaCtrl and tracks its loading in the states NONE,
 * LOADING and READY. open() and playFileOn() create the control on demand and start a load; the
 * control's events then drive onWmLoaded and onStateChanged, which end in becomeReady or
 * failLoading. startWhenReady carries the wanted start position from the request to those
 * handlers. The control, its parent and the host frame are weak references, so they must be tested
 * again after an event loop has run.
 */
#include "mainframe/MediaPlayer.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/mediactrl.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

#include "PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "style/BaseSize.h"

namespace {

// One observer shared by all players; the function static is built on first use, so it can be set
// before a player exists.
std::function<void(const MediaPlayer::Request&)>& requestObserver() {
    static std::function<void(const MediaPlayer::Request&)> observer;
    return observer;
}

constexpr long DEFAULT_SEEK_MS = 2000;
constexpr int SETTLE_WAIT_MS = 1000;
// With 2 ms of sleep per round, ten rounds in a row mean at least 20 ms without a pending event.
constexpr int QUIET_ROUNDS = 10;

wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : key; }

// Without a preference store or with an empty entry the step is 2000 ms; a stored number is used
// as it stands.
long seekStep() {
    if (!mainPrefs || mainPrefs->GetPref("PLAYER_SEEK").IsEmpty()) return DEFAULT_SEEK_MS;
    return mainPrefs->GetPrefLong("PLAYER_SEEK");
}

}  // namespace

const wxString MediaPlayer::GSTREAMER_BACKEND = wxMEDIABACKEND_GSTREAMER;

MediaPlayer::MediaPlayer(wxWindow* parentWindow, const wxString& backend)
    : parent(parentWindow), backendName(backend) {}

// The handlers go first, because stopping and the yielding that follows still deliver media
// events, which must not reach a player being destroyed.
MediaPlayer::~MediaPlayer() {
    if (control) {
        control->Unbind(wxEVT_MEDIA_LOADED, &MediaPlayer::onWmLoaded, this);
        for (const auto type : {wxEVT_MEDIA_STOP, wxEVT_MEDIA_PAUSE, wxEVT_MEDIA_PLAY})
            control->Unbind(type, &MediaPlayer::onStateChanged, this);
        if (used) {
            control->Stop();
            letBackendSettle();
        }
        // Tested again: the yielding may have run code that destroyed the control, which clears
        // the weak reference.
        if (control) control->Destroy();
    }
    if (ownHost) ownHost->Destroy();
}

// The back end hands its state changes to the toolkit's main loop and does
// not take back those still queued when it is deleted; once it has stopped
// and gone quiet, none are left.
void MediaPlayer::letBackendSettle() {
    std::unique_ptr<wxEventLoopBase> temporary;
    // YieldFor needs an active loop, and there is none before the main loop starts or after it
    // ends. The activator is declared after the temporary loop, so it is destroyed first and
    // restores the earlier loop.
    if (!wxEventLoopBase::GetActive()) temporary = std::make_unique<wxGUIEventLoop>();
    wxEventLoopActivator activate(temporary ? temporary.get() : wxEventLoopBase::GetActive());
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const wxLongLong deadline = wxGetLocalTimeMillis() + SETTLE_WAIT_MS;
    int quietRounds = 0;
    while (control && quietRounds < QUIET_ROUNDS && wxGetLocalTimeMillis() < deadline) {
        // A pending event or a state other than stopped starts the count again, so the quiet
        // rounds must be consecutive; the deadline ends the wait after about 1000 ms even if the
        // back end does not calm down.
        if (loop->Pending() || control->GetState() != wxMEDIASTATE_STOPPED) {
            loop->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
            quietRounds = 0;
        } else {
            ++quietRounds;
        }
        wxMilliSleep(2);
    }
}

// Creates the control once. A failed creation sets noBackend, so later calls return false at once
// without a second try or warning.
bool MediaPlayer::ensureControl() {
    if (control) return true;
    if (noBackend || backendName.empty()) return false;
    wxWindow* host = parent.get();
    if (!host) {
        if (!ownHost) ownHost = new wxFrame(nullptr, wxID_ANY, "media");
        host = ownHost.get();
    }
    auto* created = new wxMediaCtrl();
    if (!created->Create(host, wxID_ANY, wxString(), wxDefaultPosition, wxSize(1, 1), wxBORDER_NONE, backendName)) {
        delete created;
        noBackend = true;
        wxLogWarning("No media playback back end (%s) could be created", backendName);
        return false;
    }
    created->Hide();
    created->Bind(wxEVT_MEDIA_LOADED, &MediaPlayer::onWmLoaded, this);
    for (const auto type : {wxEVT_MEDIA_STOP, wxEVT_MEDIA_PAUSE, wxEVT_MEDIA_PLAY})
        created->Bind(type, &MediaPlayer::onStateChanged, this);
    control = created;
    return true;
}

// The state is written before Load(), so that a report for the new file finds LOADING and the
// right start position.
void MediaPlayer::startLoading(const std::wstring& path, long startAt) {
    load = Load::LOADING;
    loadedReported = false;
    startWhenReady = startAt;
    mediaPath = path;
    used = true;
    if (!control->Load(wxString(path))) failLoading();
}

// The back end reports a file loaded as soon as it starts reading it; a file
// it cannot play is stopped right after that, a good one pauses (with a
// length) or, when asked to, plays.
void MediaPlayer::onWmLoaded(wxMediaEvent& event) {
    event.Skip();
    // A report that arrives after clear() or a failure is dropped.
    if (load != Load::LOADING) return;
    loadedReported = true;
    if (startWhenReady >= 0) {
        // The state stays LOADING here; the play event that follows in onStateChanged makes it
        // READY. For a start at 5000, startWhenReady stays 5000 until then and goes back to -1 in
        // becomeReady.
        seekTo(startWhenReady);
        control->Play();
    }
}

void MediaPlayer::onStateChanged(wxMediaEvent& event) {
    event.Skip();
    // Before the loaded report a state change says nothing about the new file, and in READY a stop
    // is an ordinary stop, not a failure.
    if (load != Load::LOADING || !loadedReported) return;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MEDIA_STOP)
        failLoading();
    else if (type == wxEVT_MEDIA_PLAY || (startWhenReady < 0 && control && control->Length() > 0))
        becomeReady();
}

void MediaPlayer::becomeReady() {
    load = Load::READY;
    startWhenReady = -1;
}

void MediaPlayer::failLoading() {
    // The name is copied and the state reset before the dialog opens: events handled while it is
    // open must find NONE and not the failed file.
    const std::wstring failed = mediaPath;
    load = Load::NONE;
    startWhenReady = -1;
    mediaPath.clear();
    showErrorMessage(failed);
}

// A file already loading is waited for, not loaded again. When the time runs out the result is
// false, but the load goes on and can still become READY later.
bool MediaPlayer::open(const std::wstring& path) {
    if (!ensureControl()) return false;
    if (isOpen(path)) return true;
    if (load == Load::NONE || path != mediaPath) startLoading(path, -1);

    // Waits for the back end's answer without taking the user's input.
    std::unique_ptr<wxEventLoopBase> temporary;
    if (!wxEventLoopBase::GetActive()) temporary = std::make_unique<wxGUIEventLoop>();
    wxEventLoopActivator activate(temporary ? temporary.get() : wxEventLoopBase::GetActive());
    const wxLongLong deadline = wxGetLocalTimeMillis() + LOAD_WAIT_MS;
    while (load == Load::LOADING && control && wxGetLocalTimeMillis() < deadline) {
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
        // Media events count as user input and wait out a selective yield;
        // they are the answer waited for.
        if (wxTheApp) wxTheApp->ProcessPendingEvents();
        if (load == Load::LOADING) wxMilliSleep(5);
    }
    return isOpen(path);
}

// A file stopped by stop() or at its end still counts as open, since load stays READY.
bool MediaPlayer::isOpen(const std::wstring& path) const {
    return control && load == Load::READY && !path.empty() && path == mediaPath;
}

long MediaPlayer::getPosition() const {
    if (mediaPath.empty()) return -1;
    if (!control || load != Load::READY) return 0;
    return static_cast<long>(control->Tell());
}

void MediaPlayer::setRequestObserver(std::function<void(const Request&)> observer) {
    requestObserver() = std::move(observer);
}

void MediaPlayer::showNoPlaybackNotice(const Request&) {
    MessageDlg::displayNotificationDlg(static_cast<wxWindow*>(nullptr), uiText("NO_MEDIA_PLAYBACK"), wxString());
}

void MediaPlayer::playFile(const std::wstring& path) { playFileOn(path, -1); }

void MediaPlayer::playFileOn(const std::wstring& path, long milliseconds) {
    const Request request{path, milliseconds};
    if (requestObserver()) requestObserver()(request);
    if (!ensureControl()) {
        showNoPlaybackNotice(request);
        return;
    }
    // At least 0, since a negative startWhenReady means staying paused; the -1 from playFile
    // becomes 0.
    const long start = std::max(0L, milliseconds);
    // A stopped file (at its end or by stop()) is loaded afresh: playing it
    // again would race its restart from the beginning against the seek.
    if (path != mediaPath || load == Load::NONE ||
        (load == Load::READY && control->GetState() == wxMEDIASTATE_STOPPED)) {
        startLoading(path, start);
    } else if (load == Load::LOADING) {
        // The latest request wins: it replaces the start position and turns a load begun by open()
        // into one that plays. After the loaded report onWmLoaded has already run, so the seek and
        // the play must happen here.
        startWhenReady = start;
        if (loadedReported) {
            seekTo(start);
            control->Play();
        }
    } else {
        control->Play();
        seekTo(start);
    }
}

bool MediaPlayer::isPlaying() const {
    return control && load == Load::READY && control->GetState() == wxMEDIASTATE_PLAYING;
}

// Like pause() and stop(), does nothing while a file is loading; the command is not kept for
// later.
void MediaPlayer::play() {
    if (control && load == Load::READY) control->Play();
}

void MediaPlayer::pause() {
    if (control && load == Load::READY) control->Pause();
}

void MediaPlayer::stop() {
    if (control && load == Load::READY) control->Stop();
}

// Clamps to the media: with a length of 10000, 11500 becomes 10000 and -1500 becomes 0. A length
// of 0 or less counts as unknown and sets no upper limit.
void MediaPlayer::seekTo(long milliseconds) {
    if (!control) return;
    const wxFileOffset length = control->Length();
    wxFileOffset target = std::max<wxFileOffset>(0, milliseconds);
    if (length > 0) target = std::min(target, length);
    control->Seek(target);
}

void MediaPlayer::forward(long milliseconds) {
    if (control && load == Load::READY) seekTo(static_cast<long>(control->Tell()) + milliseconds);
}

void MediaPlayer::rewind(long milliseconds) {
    if (control && load == Load::READY) seekTo(static_cast<long>(control->Tell()) - milliseconds);
}

// Returns the step asked for, not the distance moved: 500 ms before the end a step of 2000 is
// still returned as 2000, as it is with nothing open.
long MediaPlayer::forward() {
    const long step = seekStep();
    forward(step);
    return step;
}

long MediaPlayer::rewind() {
    const long step = seekStep();
    rewind(step);
    return step;
}

// The control is kept for the next file. Reports still queued for the old one find NONE and are
// ignored.
void MediaPlayer::clear() {
    if (control) control->Stop();
    load = Load::NONE;
    startWhenReady = -1;
    mediaPath.clear();
}

void MediaPlayer::showErrorMessage(const std::wstring& path) {
    wxString first = uiText("ERROR_CANT_LOAD_MEDIA_1");
    first.Replace(wxS("%ls"), wxString(path), false);
    MessageDlg* dlg = MessageDlg::createNotificationDlg(nullptr, first);
    dlg->addLabel(uiText("ERROR_CANT_LOAD_MEDIA_2"), BaseSize<int>(0), true);
    dlg->addLabel(uiText("ERROR_CANT_LOAD_MEDIA_3"), BaseSize<int>(0), true);
    dlg->centreOn(nullptr);
    dlg->showModal();
    dlg->Destroy();
}
