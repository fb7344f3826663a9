#pragma once
// Media for tests of playback, which runs without sound hardware.
#include <wx/ffile.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <cstdint>
#include <vector>

namespace vntest {

// Ranks the real audio outputs out, so that the media back end falls back to
// a sink that keeps time and plays nowhere. Call before the first player
// control is created in the process.
inline void useSilentAudio() {
    wxSetEnv("GST_PLUGIN_FEATURE_RANK", "pulsesink:NONE,alsasink:NONE,oss4sink:NONE,osssink:NONE,jackaudiosink:NONE");
}

// Writes a mono 16-bit PCM WAV of silence; true when written.
inline bool writeSilentWav(const wxString& path, int milliseconds) {
    const uint32_t rate = 8000;
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::vector<unsigned char> bytes;
    auto text = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    text("RIFF");
    u32(36 + samples * 2);
    text("WAVE");
    text("fmt ");
    u32(16);         // format chunk size
    u16(1);          // PCM
    u16(1);          // mono
    u32(rate);
    u32(rate * 2);   // bytes per second
    u16(2);          // block size
    u16(16);         // bits per sample
    text("data");
    u32(samples * 2);
    bytes.resize(bytes.size() + samples * 2, 0);
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

}  // namespace vntest
