#pragma once
// Key-to-text store with defaults and change observers, saved as one line per
// key: the key, "=", the value.
#include <wx/hashmap.h>
#include <wx/string.h>

#include <boost/thread/shared_mutex.hpp>
#include <functional>
#include <list>
#include <map>
#include <set>

WX_DECLARE_STRING_HASH_MAP(wxString, preferenceMap);

// Hears the events of the keys it registered for with a PreferenceManager.
// An observer destroyed while the store lives must deregister itself first.
class PreferenceObserver {
public:
    enum PreferenceEventType { REMOVED = 0, DISABLED = 1, ENABLED = 2, CHANGED = 4 };

    virtual ~PreferenceObserver() {}
    virtual void onPreferenceEvent(wxString key, PreferenceEventType type) = 0;
};

class PreferenceManager {
public:
    explicit PreferenceManager(const wxString& fileName);
    ~PreferenceManager();
    PreferenceManager(const PreferenceManager&) = delete;
    PreferenceManager& operator=(const PreferenceManager&) = delete;

    // The path of the preference file; nothing is read or written.
    void SetFile(const wxString& path);
    // Lays the file's entries over the current values (see the .cpp file).
    // First removes the temporaries of saves of the file whose process has
    // ended. A line that is no text is logged and skipped; a file that is
    // there (a file, or anything else in its place) but cannot be read is
    // logged and kept: Save leaves it as it is.
    void Load();
    // Whether the last Load found the file but could not read it.
    bool fileUnread() const { return unreadFile; }
    // From now on Save leaves the file as it is: the values held are not
    // the file's (another store could not read it).
    void keepFile() { unreadFile = true; }
    // Writes every current value to the file, replacing it as a whole; false
    // when the file could not be written (the values in memory stay). A
    // failure is told to the save-failure reporter, once until a save of
    // this store succeeds again.
    bool Save();

    // Why a save left the file as it was.
    enum class SaveFailure {
        NOT_WRITTEN,  // writing failed (a folder that takes no files, a full disk)
        FILE_KEPT,    // the file there could not be read, so it is kept
    };
    // Told the path of a preference file that a save left as it was, and
    // why; returns whether the user was told. None by default.
    using SaveFailureReporter = std::function<bool(const wxString& file, SaveFailure why)>;
    static void setSaveFailureReporter(SaveFailureReporter reporter);

    // Reading: none of these creates a key or consults the defaults.
    // The current value of a key; the empty text when the key is absent.
    wxString GetPref(const wxString& key) const;
    // The value parsed like atoi / strtol: leading blanks, a sign, digits up
    // to the first other character; no number reads as 0.
    int GetPrefInt(const wxString& key) const;
    long GetPrefLong(const wxString& key) const;
    // True exactly when GetPrefInt gives 1 ("1", " 1", "+1", "01", "1x").
    bool GetPrefBool(const wxString& key) const;
    bool keyExists(const wxString& key) const;
    bool exists(wxString key) const;
    // A key whose current value equals the text exactly; empty when none.
    wxString findByVal(const wxString& value) const;

    // Sets value and default of a key and tells its observers; never saves.
    void Add(const wxString& key, const wxString& value, bool resettable = false);
    void Add(const wxString& key, const wchar_t* value, bool resettable = false);
    // Narrow literals are UTF-8 (without this they would turn into a bool).
    void Add(const wxString& key, const char* value, bool resettable = false);
    void Add(const wxString& key, bool value, bool resettable = false);
    void Add(const wxString& key, int value, bool resettable = false);
    void Add(const wxString& key, long value, bool resettable = false);

    // Sets the value; when it really changed, tells the observers and saves.
    void ChangePref(const wxString& key, const wxString& value);
    void ChangePref(const wxString& key, const wchar_t* value);
    void ChangePref(const wxString& key, const char* value);
    void ChangePref(const wxString& key, bool value);
    void ChangePref(const wxString& key, int value);
    void ChangePref(const wxString& key, long value);

    // Copies every entry into the current values; no notification, no save.
    void SetPreferences(const preferenceMap& values);

    // Erases the current value (the default stays) and notifies REMOVED.
    void Remove(const wxString& key);
    void Enable(const wxString& key);
    void Disable(const wxString& key);
    // Sets a key back to its default through ChangePref when they differ.
    void ResetPref(const wxString& key);
    // ResetPref for every key added as resettable, in the order of adding.
    void ResetAll();
    void AddToRemoveList(const wxString& key);
    void RemoveAllFromRemoveList();
    // A key whose value lives in memory for this run only: Save never writes
    // it (used for values that may carry credentials).
    void AddToSessionList(const wxString& key);

    static wxString createKey(const wxString& prefix, int number);

    // Observers of one key are called in this order: the registrations made
    // with first set, newest first, then the others, oldest first.
    void registerObserver(PreferenceObserver* observer, const wxString& key, bool first = false);
    void deregisterObserver(PreferenceObserver* observer, const wxString& key);
    void deregisterObserver(PreferenceObserver* observer);
    void notifyObservers(const wxString& key, PreferenceObserver::PreferenceEventType type);

private:
    struct KeyLess {
        bool operator()(const wxString& a, const wxString& b) const { return a.compare(b) < 0; }
    };

    preferenceMap values;
    preferenceMap defaults;
    wxString file;
    boost::shared_mutex observerLock;
    std::multimap<wxString, PreferenceObserver*, KeyLess> observers;
    std::list<wxString> resettableKeys;
    std::list<wxString> removeList;
    std::set<wxString, KeyLess> sessionKeys;
    // The last failed save was told to the user; cleared by a good save.
    bool failureReported = false;
    // The file is there but could not be read: no save replaces it.
    bool unreadFile = false;

    void takeLine(const wxString& line);
};

// The main settings and the interface texts by key.
extern PreferenceManager* mainPrefs;
extern PreferenceManager* languagePrefs;
