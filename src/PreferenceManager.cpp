#include "PreferenceManager.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "utils/TextDecoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <boost/thread/locks.hpp>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

PreferenceManager* mainPrefs = nullptr;
PreferenceManager* languagePrefs = nullptr;

namespace {

PreferenceManager::SaveFailureReporter& saveFailureReporter() {
    static PreferenceManager::SaveFailureReporter reporter;
    return reporter;
}

// A save writes its new content to "<file>.tmp-<pid>-XXXXXX" (six random
// characters at the end) beside the file and renames it over the file. A
// temporary of that form is stale when its process runs no more (it was
// killed in the middle of a save).
const char* const TEMPORARY_INFIX = ".tmp-";

std::string temporaryPrefix(const std::filesystem::path& file) {
    return file.filename().string() + TEMPORARY_INFIX;
}

// The process id in a temporary's name, or 0 when the name is not one of
// ours: the prefix, decimal digits, "-" and six characters.
long temporaryOwner(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    size_t at = prefix.size();
    long pid = 0;
    const size_t digitsStart = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - digitsStart < 9)
        pid = pid * 10 + (name[at++] - '0');
    if (at == digitsStart || at >= name.size() || name[at] != '-') return 0;
    if (name.size() - at - 1 != 6) return 0;
    return pid;
}

bool processRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Removes the temporaries of earlier saves of this file whose process has
// ended; this process's own and those of running processes stay.
void removeStaleTemporaries(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = temporaryPrefix(file);
    const long own = static_cast<long>(::getpid());
    std::vector<fs::path> stale;
    fs::directory_iterator it(folder, error);
    if (error) return;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const long pid = temporaryOwner(it->path().filename().string(), prefix);
        if (pid <= 0 || pid == own || processRuns(pid)) continue;
        if (it->is_regular_file(error)) stale.push_back(it->path());
    }
    for (const fs::path& path : stale) fs::remove(path, error);
}

// The value as UTF-8, parsed as strtol does in base 10.
long parseLong(const wxString& value) {
    const wxScopedCharBuffer buffer = value.utf8_str();
    const char* text = buffer.data();
    if (text == nullptr) return 0;
    return std::strtol(text, nullptr, 10);
}

wxString fromWide(const wchar_t* value) { return value == nullptr ? wxString() : wxString(value); }
wxString fromUtf8(const char* value) { return value == nullptr ? wxString() : wxString::FromUTF8(value); }
wxString fromBool(bool value) { return value ? wxString("1") : wxString("0"); }

// The whole content of an existing file; false when it cannot be read or
// is no regular file (a folder, or a pipe that would block the start).
bool readBytes(const wxString& path, std::string& bytes) {
    const int descriptor = ::open(path.fn_str().data(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return false;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    ssize_t count = 0;
    while ((count = ::read(descriptor, buffer, sizeof buffer)) != 0) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return count == 0;
}

// A key the line format can carry: not empty, no "=" and no line break.
bool isWritableKey(const wxString& key) {
    return !key.empty() && key.find_first_of(wxS("=\r\n")) == wxString::npos;
}

}  // namespace

PreferenceManager::PreferenceManager(const wxString& fileName) : file(fileName) {}

PreferenceManager::~PreferenceManager() {
    boost::unique_lock<boost::shared_mutex> lock(observerLock);
    values.clear();
    observers.clear();
}

void PreferenceManager::SetFile(const wxString& path) { file = path; }

wxString PreferenceManager::GetPref(const wxString& key) const {
    auto it = values.find(key);
    return it == values.end() ? wxString() : it->second;
}

int PreferenceManager::GetPrefInt(const wxString& key) const {
    // Values beyond the int range are clamped rather than wrapped.
    const long value = GetPrefLong(key);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

long PreferenceManager::GetPrefLong(const wxString& key) const {
    auto it = values.find(key);
    return it == values.end() ? 0 : parseLong(it->second);
}

bool PreferenceManager::GetPrefBool(const wxString& key) const { return GetPrefInt(key) == 1; }

bool PreferenceManager::keyExists(const wxString& key) const { return values.find(key) != values.end(); }

bool PreferenceManager::exists(wxString key) const { return keyExists(key); }

wxString PreferenceManager::findByVal(const wxString& value) const {
    for (const auto& kv : values) {
        if (kv.second == value) return kv.first;
    }
    return wxString();
}

void PreferenceManager::Add(const wxString& key, const wxString& value, bool resettable) {
    values[key] = value;
    defaults[key] = value;
    if (resettable) resettableKeys.push_back(key);
    notifyObservers(key, PreferenceObserver::CHANGED);
}

void PreferenceManager::Add(const wxString& key, const wchar_t* value, bool resettable) {
    Add(key, fromWide(value), resettable);
}

void PreferenceManager::Add(const wxString& key, const char* value, bool resettable) {
    Add(key, fromUtf8(value), resettable);
}

void PreferenceManager::Add(const wxString& key, bool value, bool resettable) {
    Add(key, fromBool(value), resettable);
}

void PreferenceManager::Add(const wxString& key, int value, bool resettable) {
    Add(key, wxString::Format("%d", value), resettable);
}

void PreferenceManager::Add(const wxString& key, long value, bool resettable) {
    Add(key, wxString::Format("%ld", value), resettable);
}

void PreferenceManager::ChangePref(const wxString& key, const wxString& value) {
    wxString& current = values[key];
    if (current == value) return;
    current = value;
    notifyObservers(key, PreferenceObserver::CHANGED);
    Save();
}

void PreferenceManager::ChangePref(const wxString& key, const wchar_t* value) { ChangePref(key, fromWide(value)); }

void PreferenceManager::ChangePref(const wxString& key, const char* value) { ChangePref(key, fromUtf8(value)); }

void PreferenceManager::ChangePref(const wxString& key, bool value) { ChangePref(key, fromBool(value)); }

void PreferenceManager::ChangePref(const wxString& key, int value) { ChangePref(key, wxString::Format("%d", value)); }

void PreferenceManager::ChangePref(const wxString& key, long value) {
    ChangePref(key, wxString::Format("%ld", value));
}

void PreferenceManager::SetPreferences(const preferenceMap& newValues) {
    for (const auto& kv : newValues) values[kv.first] = kv.second;
}

void PreferenceManager::Remove(const wxString& key) {
    values.erase(key);
    notifyObservers(key, PreferenceObserver::REMOVED);
}

void PreferenceManager::Enable(const wxString& key) { notifyObservers(key, PreferenceObserver::ENABLED); }

void PreferenceManager::Disable(const wxString& key) { notifyObservers(key, PreferenceObserver::DISABLED); }

void PreferenceManager::ResetPref(const wxString& key) {
    if (key.empty()) return;
    const wxString def = defaults[key];
    const wxString current = values[key];
    if (def != current) ChangePref(key, def);
}

void PreferenceManager::ResetAll() {
    // A copy, so that an observer adding keys cannot disturb the walk.
    const std::list<wxString> keys = resettableKeys;
    for (const auto& key : keys) {
        if (key.empty()) continue;
        const wxString def = defaults[key];
        const wxString current = values[key];
        if (def != current) ChangePref(key, def);
    }
}

void PreferenceManager::AddToRemoveList(const wxString& key) { removeList.push_back(key); }

void PreferenceManager::RemoveAllFromRemoveList() {
    const std::list<wxString> keys = removeList;
    for (const auto& key : keys) Remove(key);
}

void PreferenceManager::AddToSessionList(const wxString& key) { sessionKeys.insert(key); }

wxString PreferenceManager::createKey(const wxString& prefix, int number) {
    return prefix + wxString::Format("%d", number);
}

void PreferenceManager::registerObserver(PreferenceObserver* observer, const wxString& key, bool first) {
    boost::unique_lock<boost::shared_mutex> lock(observerLock);
    if (first) {
        // The hint makes the new entry go in front of the key's others.
        observers.insert(observers.lower_bound(key), {key, observer});
    } else {
        observers.insert(observers.upper_bound(key), {key, observer});
    }
}

void PreferenceManager::deregisterObserver(PreferenceObserver* observer, const wxString& key) {
    boost::unique_lock<boost::shared_mutex> lock(observerLock);
    auto range = observers.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == observer) {
            observers.erase(it);
            return;
        }
    }
}

void PreferenceManager::deregisterObserver(PreferenceObserver* observer) {
    boost::unique_lock<boost::shared_mutex> lock(observerLock);
    for (auto it = observers.begin(); it != observers.end();) {
        if (it->second == observer) {
            it = observers.erase(it);
        } else {
            ++it;
        }
    }
}

void PreferenceManager::notifyObservers(const wxString& key, PreferenceObserver::PreferenceEventType type) {
    boost::shared_lock<boost::shared_mutex> lock(observerLock);
    auto range = observers.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        it->second->onPreferenceEvent(key, type);
    }
}

void PreferenceManager::Load() {
    wxLogMessage("Try to load preferences from %s", file);
    // What a save killed midway left beside the file goes with the start
    // that loads it, not only with the next save.
    removeStaleTemporaries(std::filesystem::path(file.fn_str().data()));
    // Whatever stands at the path counts, not only a file: a folder there is
    // kept like a file that cannot be read.
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::path(file.fn_str().data()), missing)) {
        wxLogWarning("File doesn't exist: %s", file);
        return;
    }
    std::string bytes;
    if (!readBytes(file, bytes)) {
        // What the file holds is unknown: no save may put other values in
        // its place.
        unreadFile = true;
        wxLogWarning("Opening failed: %s", file);
        return;
    }
    unreadFile = false;
    // Each line decodes by itself: a line that is no text costs that line
    // alone, and its neighbours keep their encoding.
    TextDecoding::readLines(bytes, TextDecoding::Fallback::EachLine,
                            [this](std::size_t number, std::optional<std::string_view> utf8) {
                                if (!utf8) {
                                    wxLogWarning("Line %zu of %s is no text and was skipped", number + 1, file);
                                    return true;
                                }
                                takeLine(wxString::FromUTF8(utf8->data(), utf8->size()));
                                return true;
                            });
    wxLogMessage("Preferences loaded from %s", file);
}

void PreferenceManager::takeLine(const wxString& line) {
    const size_t eq = line.find('=');
    const wxString key = eq == wxString::npos ? line : line.substr(0, eq);
    if (key.empty()) return;
    values[key] = eq == wxString::npos ? wxString() : line.substr(eq + 1);
}

void PreferenceManager::setSaveFailureReporter(SaveFailureReporter reporter) {
    saveFailureReporter() = std::move(reporter);
}

bool PreferenceManager::Save() {
    if (unreadFile) {
        wxLogError("The preferences were not saved to %s: the file there could not be read and is kept", file);
        if (!failureReported && saveFailureReporter())
            failureReported = saveFailureReporter()(file, SaveFailure::FILE_KEPT);
        return false;
    }
    // Lines in key order, so that the file does not reshuffle on every save.
    std::vector<std::pair<wxString, wxString>> entries;
    entries.reserve(values.size());
    for (const auto& kv : values) {
        if (!isWritableKey(kv.first) || sessionKeys.count(kv.first) != 0) continue;
        wxString value = kv.second;
        // A line break would split the entry into two lines and let the
        // remainder be read back as a key of its own.
        value.Replace("\r", " ");
        value.Replace("\n", " ");
        entries.emplace_back(kv.first, value);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::string content;
    for (const auto& entry : entries) {
        content += entry.first.utf8_string();
        content += '=';
        content += entry.second.utf8_string();
        content += '\n';
    }
    // Reading takes a byte-order mark at the start of the file for the
    // encoding's: a first key that begins with U+FEFF keeps its own only
    // behind one.
    static const std::string byteOrderMark = "\xEF\xBB\xBF";
    if (content.compare(0, byteOrderMark.size(), byteOrderMark) == 0) content.insert(0, byteOrderMark);

    // The new content goes to a temporary file beside the old one, is flushed
    // to the disk and then renamed over it, so that a failed or interrupted
    // save leaves the previous file complete.
    const std::filesystem::path target(file.fn_str().data());
    removeStaleTemporaries(target);
    bool ok = false;
    int failure = 0;
    {
        // The toolkit's own messages on a failed write name no file; the
        // failure is logged and reported here instead.
        wxLogNull quiet;
        // The name tells the process whose save it is.
        std::string tempName = target.string() + TEMPORARY_INFIX + std::to_string(::getpid()) + "-XXXXXX";
        const int descriptor = ::mkstemp(tempName.data());
        failure = errno;
        if (descriptor >= 0) {
            wxFile temp(descriptor);
            ok = temp.Write(content.data(), content.size()) == content.size();
            if (!ok) failure = errno;
            ok = ok && temp.Flush();
            ok = temp.Close() && ok;
            if (ok && std::rename(tempName.c_str(), target.c_str()) != 0) {
                failure = errno;
                ok = false;
            }
            if (!ok) std::remove(tempName.c_str());
        }
    }
    if (ok) {
        failureReported = false;
        return true;
    }
    wxLogError("Could not save the preferences to %s: %s", file,
               wxString::FromUTF8(std::strerror(failure != 0 ? failure : EIO)));
    if (!failureReported && saveFailureReporter())
        failureReported = saveFailureReporter()(file, SaveFailure::NOT_WRITTEN);
    return false;
}
