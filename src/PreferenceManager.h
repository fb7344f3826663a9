#pragma once
// Key-to-text store with defaults, saved as one line per key.
// (Being completed: only the reading side exists so far.)
#include <wx/hashmap.h>
#include <wx/string.h>

WX_DECLARE_STRING_HASH_MAP(wxString, preferenceMap);

class PreferenceManager {
public:
    explicit PreferenceManager(const wxString& fileName) : fileName(fileName) {}
    virtual ~PreferenceManager() = default;

    // The current value of a key; the empty text when the key is absent.
    wxString GetPref(const wxString& key) const {
        auto it = prefs.find(key);
        return it == prefs.end() ? wxString() : it->second;
    }
    // Copies every entry of the map into the current values.
    void SetPreferences(const preferenceMap& values) {
        for (const auto& kv : values) prefs[kv.first] = kv.second;
    }

private:
    wxString fileName;
    preferenceMap prefs;
};

// The main settings and the interface texts by key.
extern PreferenceManager* mainPrefs;
extern PreferenceManager* languagePrefs;
