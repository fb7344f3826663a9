#include "mainframe/MediaPlayer.h"

MediaPlayer::MediaPlayer(wxWindow*) {}

bool MediaPlayer::open(const std::wstring&) { return false; }

bool MediaPlayer::isOpen(const std::wstring&) const { return false; }

long MediaPlayer::getPosition() const { return mediaPath.empty() ? -1 : 0; }
