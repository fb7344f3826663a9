#pragma once
// Plays the media file a text names and reports the playback position. This
// platform has no playback back end: nothing is ever open, there is no
// position, and a request to play ends in a notice saying so.
#include <functional>
#include <string>

class wxWindow;

class MediaPlayer {
public:
    // The parent is not kept.
    explicit MediaPlayer(wxWindow* parent = nullptr);

    // Opens the media file; false, nothing can be opened here.
    bool open(const std::wstring& path);
    // Whether that media file is open; always false here.
    bool isOpen(const std::wstring& path) const;
    // The playback position in milliseconds: -1 while no media file is set,
    // 0 otherwise.
    long getPosition() const;

    // Play the file from its start or from the position (milliseconds): both
    // show the notice that there is no playback here.
    void playFile(const std::wstring& path);
    void playFileOn(const std::wstring& path, long milliseconds);
    // Always false here.
    bool isPlaying() const { return false; }
    // Nothing to pause or unload here.
    void pause() {}
    void clear() {}
    // The step of the seek buttons (preference "PLAYER_SEEK"); seeks nothing.
    long rewind() const;

    // What was asked to play: the file and the position (-1: from the start).
    struct Request {
        std::wstring path;
        long milliseconds = -1;
    };
    // Sees every play request before the notice; an empty function removes it.
    static void setRequestObserver(std::function<void(const Request&)> observer);

private:
    void notifyRequest(const Request& request);

    std::wstring mediaPath;
};
