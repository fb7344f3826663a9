#pragma once
// Plays the media file a text names and reports the playback position. This
// platform has no playback back end: nothing is ever open, and there is no
// position.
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

private:
    std::wstring mediaPath;
};
