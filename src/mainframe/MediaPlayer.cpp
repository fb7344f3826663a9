#include "mainframe/MediaPlayer.h"

#include "PreferenceManager.h"
#include "dialogs/MessageDlg.h"

namespace {

std::function<void(const MediaPlayer::Request&)>& requestObserver() {
    static std::function<void(const MediaPlayer::Request&)> observer;
    return observer;
}

constexpr long DEFAULT_SEEK_MS = 2000;

}  // namespace

MediaPlayer::MediaPlayer(wxWindow*) {}

bool MediaPlayer::open(const std::wstring&) { return false; }

bool MediaPlayer::isOpen(const std::wstring&) const { return false; }

long MediaPlayer::getPosition() const { return mediaPath.empty() ? -1 : 0; }

void MediaPlayer::setRequestObserver(std::function<void(const Request&)> observer) {
    requestObserver() = std::move(observer);
}

void MediaPlayer::notifyRequest(const Request& request) {
    if (requestObserver()) requestObserver()(request);
    const wxString text = languagePrefs ? languagePrefs->GetPref("NO_MEDIA_PLAYBACK") : wxString("NO_MEDIA_PLAYBACK");
    MessageDlg::displayNotificationDlg(static_cast<wxWindow*>(nullptr), text, wxString());
}

void MediaPlayer::playFile(const std::wstring& path) { notifyRequest(Request{path, -1}); }

void MediaPlayer::playFileOn(const std::wstring& path, long milliseconds) {
    notifyRequest(Request{path, milliseconds});
}

long MediaPlayer::rewind() const {
    if (!mainPrefs || mainPrefs->GetPref("PLAYER_SEEK").IsEmpty()) return DEFAULT_SEEK_MS;
    return mainPrefs->GetPrefLong("PLAYER_SEEK");
}
