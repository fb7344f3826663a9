#pragma once
// Plays the media file (audio or video) that a text names, moves in it and
// reports the playback position for new timestamps. Playback runs through the
// toolkit's media control on GStreamer, created at the first use; when no
// back end can be created, a request to play ends in a notice saying so and
// nothing is ever open.
#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
#include <string>

class wxMediaCtrl;
class wxMediaEvent;
class wxWindow;

class MediaPlayer {
public:
    // The toolkit's name of the GStreamer back end.
    static const wxString GSTREAMER_BACKEND;

    // The media control is created in the parent (in a hidden frame of its
    // own without one) when it is first needed; an empty back end name, or
    // one the toolkit cannot create, leaves the player without playback.
    explicit MediaPlayer(wxWindow* parent = nullptr, const wxString& backend = GSTREAMER_BACKEND);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Opens the media file and waits (boundedly) until it is ready or has
    // failed; true when it is open. A file that cannot be played is reported.
    bool open(const std::wstring& path);
    // Whether that media file is open and ready.
    bool isOpen(const std::wstring& path) const;
    // The playback position in milliseconds: -1 while no media file is set,
    // 0 while it is still loading.
    long getPosition() const;
    // True when a media file is set (loading or ready).
    bool isMediaLoaded() const { return !mediaPath.empty(); }

    // Play the file from its start or from the position (milliseconds,
    // negative counts as 0); the file is loaded first when it is not the
    // open one. Without a back end both show the notice that there is no
    // playback.
    void playFile(const std::wstring& path);
    void playFileOn(const std::wstring& path, long milliseconds);
    bool isPlaying() const;
    void play();
    void pause();
    void stop();
    // Moves by the milliseconds, within the media.
    void forward(long milliseconds);
    void rewind(long milliseconds);
    // Move by the preference "PLAYER_SEEK" and return that step.
    long forward();
    long rewind();
    // Stops and forgets the media file.
    void clear();

    // The media control reported the file loaded.
    void onWmLoaded(wxMediaEvent& event);
    // The dialog for a media file that could not be loaded.
    static void showErrorMessage(const std::wstring& path);

    // What was asked to play: the file and the position (-1: from the start).
    struct Request {
        std::wstring path;
        long milliseconds = -1;
    };
    // Sees every play request first; an empty function removes it.
    static void setRequestObserver(std::function<void(const Request&)> observer);

    // How long open() waits for a media file to become ready.
    static constexpr int LOAD_WAIT_MS = 10000;

private:
    enum class Load { NONE, LOADING, READY };

    bool ensureControl();
    void startLoading(const std::wstring& path, long startAt);
    void onStateChanged(wxMediaEvent& event);
    void becomeReady();
    void failLoading();
    void seekTo(long milliseconds);
    void showNoPlaybackNotice(const Request& request);
    void letBackendSettle();

    wxWeakRef<wxWindow> parent;
    wxString backendName;
    wxWeakRef<wxMediaCtrl> control;
    // A frame of the player's own when it was made without a parent.
    wxWeakRef<wxWindow> ownHost;
    bool noBackend = false;
    // A file was ever loaded into the control.
    bool used = false;
    Load load = Load::NONE;
    // The back end has reported the loading file loaded (it may still fail).
    bool loadedReported = false;
    // Where to start playing once the loading file is ready; -1: stay paused.
    long startWhenReady = -1;
    std::wstring mediaPath;
};
