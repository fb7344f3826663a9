/*
 * Exercises PreferenceManager through its public calls, using real files in temporary folders, and
 * checks three things: the values held in memory, the bytes on disk and the events that observers
 * receive. A typical test fills a store with Add, drives it with Load, ChangePref or Save, and
 * then reads the file back raw or through a second store. Recorder, LogCapture and FailureReports
 * collect what the store sends out, while FileSizeLimit makes writes fail. The log target, the
 * save failure reporter and the resource limit belong to the whole process, so the helpers or
 * tests that set them must put them back before the next test runs.
 */
#include <gtest/gtest.h>
#include <wx/log.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <csignal>
#include <optional>
#include <regex>
#include <thread>

#include <boost/filesystem.hpp>
#include <string>
#include <utility>
#include <vector>

#include "PreferenceManager.h"
#include "support/TestUtils.h"

namespace fs = boost::filesystem;
using Event = PreferenceObserver::PreferenceEventType;

namespace {

// Records every event with the value the key held when the event arrived.
class Recorder : public PreferenceObserver {
public:
    // Holds the store by reference and the shared list by pointer, so both must outlive the
    // recorder. Recorders given the same list write their names into it in call order, which shows
    // the order across observers that the separate event lists cannot.
    Recorder(PreferenceManager& store, std::string name, std::vector<std::string>* shared = nullptr)
        : store(store), name(std::move(name)), shared(shared) {}

    void onPreferenceEvent(wxString key, PreferenceEventType type) override {
        events.emplace_back(key.utf8_string(), type);
        // Reading the store back from inside the callback shows whether the new value was already
        // in place when the observer was called. The entry has the same index as its event in
        // events, until a test clears one of the two lists.
        seen.push_back(store.GetPref(key).utf8_string());
        if (shared != nullptr) shared->push_back(name);
    }

    PreferenceManager& store;
    std::string name;
    std::vector<std::string>* shared;
    std::vector<std::pair<std::string, Event>> events;
    std::vector<std::string> seen;
};

// Collects the texts logged while it lives.
class LogCapture : public wxLog {
public:
    // SetActiveTarget returns the target it replaces, and the destructor puts that one back.
    // Nested captures must therefore end in reverse order, or a target that is already destroyed
    // would become active again.
    LogCapture() { previous = wxLog::SetActiveTarget(this); }
    ~LogCapture() override { wxLog::SetActiveTarget(previous); }
    // Searches for a part of a line, so a test passes whatever else the log puts around the
    // message.
    bool contains(const wxString& text) const {
        for (const auto& line : lines)
            if (line.Contains(text)) return true;
        return false;
    }
    std::vector<wxString> lines;

protected:
    // The level is dropped: a test can ask whether a text was logged, but not whether it came as a
    // warning or an error.
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { lines.push_back(msg); }

private:
    wxLog* previous = nullptr;
};

// Treats the path bytes as UTF-8, so the result does not depend on the locale the tests run in.
wxString pathOf(const fs::path& p) { return wxString::FromUTF8(p.string()); }

// If a key is given twice, the later entry wins, since each one is assigned through operator[].
preferenceMap mapOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
    preferenceMap map;
    for (const auto& e : entries) map[wxString(e.first)] = wxString(e.second);
    return map;
}

}  // namespace

// The bytes mix three line ends. "\n", "\r\n" and a lone "\r" each close a line, so
// "DUP=1\r\nDUP=2\rCR=yes\r" gives three entries, and the second DUP replaces the first. The last
// line counts without any line end.
TEST(PreferenceStore, LoadSplitsAtFirstEqualsAndTrimsNothing) {
    vntest::TempDir dir;
    vntest::writeFileBytes(dir.file("prefs.pref"),
                           "A=B=C\n K = v \nFLAG\n\n=x\nDUP=1\r\nDUP=2\rCR=yes\rLAST=no newline");
    PreferenceManager store(pathOf(dir.file("prefs.pref")));
    // KEPT does not occur in the file. That it still reads "default" afterwards shows that Load
    // merges into the values already held instead of clearing them first.
    store.Add("KEPT", wxString("default"));
    LogCapture log;
    store.Load();
    EXPECT_TRUE(log.contains("Preferences loaded from " + pathOf(dir.file("prefs.pref"))));

    // The split is at the first "=", so "A=B=C" gives key "A" with value "B=C". Splitting at the
    // last one would damage values that contain the sign, such as paths.
    EXPECT_EQ(store.GetPref("A"), "B=C");
    EXPECT_EQ(store.GetPref(" K "), " v ");
    EXPECT_FALSE(store.keyExists("K"));
    EXPECT_TRUE(store.keyExists("FLAG"));
    EXPECT_EQ(store.GetPref("FLAG"), "");
    // The line "=x" has an empty key and is dropped whole. The search by value makes sure that "x"
    // was not filed under some other key either.
    EXPECT_FALSE(store.keyExists(""));
    EXPECT_EQ(store.findByVal("x"), "");
    EXPECT_EQ(store.GetPref("DUP"), "2");
    EXPECT_EQ(store.GetPref("CR"), "yes");
    EXPECT_EQ(store.GetPref("LAST"), "no newline");
    EXPECT_EQ(store.GetPref("KEPT"), "default");
}

TEST(PreferenceStore, LoadDetectsEncoding) {
    vntest::TempDir dir;
    struct Case {
        const char* name;
        // The UTF-16 text contains zero bytes, so it is built with its length of 12. Without the
        // length the string would end at the first zero, right after the "K".
        std::string bytes;
    } cases[] = {
        {"utf8", "K=\xC3\xBC\xE2\x82\xAC\n"},
        {"utf8 with mark", "\xEF\xBB\xBFK=\xC3\xBC\xE2\x82\xAC\n"},
        {"utf16 with mark", std::string("\xFF\xFEK\0=\0\xFC\0\xAC\x20\n\0", 12)},
    };
    for (const auto& c : cases) {
        vntest::writeFileBytes(dir.file("p"), c.bytes);
        PreferenceManager store(pathOf(dir.file("p")));
        store.Load();
        // The three cases must give the same two characters, U+00FC and U+20AC, and the byte-order
        // mark must not end up in the key: otherwise "K" would not be found.
        EXPECT_EQ(store.GetPref("K"), wxString::FromUTF8("\xC3\xBC\xE2\x82\xAC")) << c.name;
    }
    // Not valid UTF-8 as a whole: the file is read as ISO-8859-1.
    vntest::writeFileBytes(dir.file("p"), "K=\xFC\nL=ok\n");
    PreferenceManager latin(pathOf(dir.file("p")));
    latin.Load();
    // The byte FC stands for U+00FC in ISO-8859-1, which is C3 BC in UTF-8.
    EXPECT_EQ(latin.GetPref("K"), wxString::FromUTF8("\xC3\xBC"));
    EXPECT_EQ(latin.GetPref("L"), "ok");
}

// A line that decodes to what no text holds (a value beyond Unicode, a
// surrogate, bytes that are no UTF-8 after a UTF-8 mark) costs that line
// only: the others load, the line is logged by its number, and the next save
// keeps every readable entry.
TEST(PreferenceStore, ALineThatIsNoTextCostsThatLineOnly) {
    vntest::TempDir dir;
    const vntest::NoToolkitAssertions noAssertions;
    // The length is needed because the mark starts with zero bytes. 00 00 FE FF announces UTF-32
    // with the high byte first, and the utf32 helper writes its characters in that order.
    const std::string mark32("\0\0\xFE\xFF", 4);
    // Takes bare numbers as well as literals, because a U"" literal cannot hold the values that
    // matter here. The shifts 24, 16, 8 and 0 turn 0x110000 into the bytes 00 11 00 00.
    auto utf32 = [](std::u32string chars) {
        std::string bytes;
        for (const char32_t c : chars)
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((c >> shift) & 0xFF);
        return bytes;
    };
    // Writes the low byte first, to match the mark FF FE: 0xD800 becomes 00 D8.
    auto utf16le = [](std::u16string units) {
        std::string bytes;
        for (const char16_t u : units) bytes += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int badLine;
    } cases[] = {
        {"beyond U+10FFFF", mark32 + utf32(U"A=1\nK=\U0010FFFF") + utf32({0x110000}) + utf32(U"\nB=\u00FC\n"), 2},
        {"beyond U+10FFFF first", mark32 + utf32({0x110000}) + utf32(U"=1\nA=1\nB=\u00FC\n"), 1},
        {"surrogate", mark32 + utf32(U"A=1\nK=") + utf32({0xD800}) + utf32(U"\r\nB=\u00FC"), 2},
        {"lone UTF-16 half", "\xFF\xFE" + utf16le(u"A=1\rK=\xD800x\rB=\u00FC\r"), 2},
        {"no UTF-8 after its mark", "\xEF\xBB\xBF" "A=1\nK=\xFF\nB=\xC3\xBC\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vntest::writeFileBytes(dir.file("p"), c.bytes);
        const wxString path = pathOf(dir.file("p"));
        PreferenceManager store(path);
        // This value must survive in every case: where the damaged line is the one for "K", it
        // must not overwrite the value with a half-decoded text or an empty one.
        store.Add("K", wxString("kept"));
        {
            LogCapture log;
            store.Load();
            EXPECT_TRUE(log.contains(wxString::Format("Line %d of %s is no text and was skipped", c.badLine, path)));
            EXPECT_TRUE(log.contains("Preferences loaded from " + path));
        }
        EXPECT_EQ(store.GetPref("A"), "1");
        EXPECT_EQ(store.GetPref("B"), wxString::FromUTF8("\xC3\xBC"));
        EXPECT_EQ(store.GetPref("K"), "kept");
        // Saving after a partial load rewrites the whole file, so an entry lost in memory would
        // now be lost on disk too. The second store proves that A, B and the held K all arrive
        // there.
        ASSERT_TRUE(store.Save());
        PreferenceManager again(path);
        again.Load();
        EXPECT_EQ(again.GetPref("A"), "1");
        EXPECT_EQ(again.GetPref("B"), wxString::FromUTF8("\xC3\xBC"));
        EXPECT_EQ(again.GetPref("K"), "kept");
    }
    // A file found by fuzzing: one line, none of it text.
    vntest::writeFileBytes(dir.file("p"), vntest::readFileBytes(vntest::testData("fuzz/prefs/utf32-beyond-unicode.pref")));
    PreferenceManager fuzzed(pathOf(dir.file("p")));
    fuzzed.Add("K", wxString("kept"));
    fuzzed.Load();
    EXPECT_EQ(fuzzed.GetPref("K"), "kept");
    EXPECT_EQ(fuzzed.findByVal(""), "");
    // Without a mark, a line that is no UTF-8 (here an encoded surrogate) is
    // ISO-8859-1 and the UTF-8 lines around it keep their characters.
    vntest::writeFileBytes(dir.file("p"), "LAST_PATH=/home/j\xC3\xBCrgen\nK=\xED\xA0\x80\nL=\xE2\x82\xAC\n");
    PreferenceManager mixed(pathOf(dir.file("p")));
    mixed.Load();
    EXPECT_EQ(mixed.GetPref("LAST_PATH"), wxString::FromUTF8("/home/j\xC3\xBCrgen"));
    // ED A0 80 is what the surrogate U+D800 would look like in UTF-8. Read byte by byte as
    // ISO-8859-1 it becomes U+00ED, U+00A0 and U+0080, whose UTF-8 forms are the six bytes
    // expected here. The neighbouring lines stay UTF-8, so the choice is made line by line.
    EXPECT_EQ(mixed.GetPref("K"), wxString::FromUTF8("\xC3\xAD\xC2\xA0\xC2\x80"));
    EXPECT_EQ(mixed.GetPref("L"), wxString::FromUTF8("\xE2\x82\xAC"));
    // The same mark before valid text loads it.
    vntest::writeFileBytes(dir.file("p"), mark32 + utf32(U"K=\U0010FFFF\n"));
    // U+10FFFF is the highest code point there is, one below the 0x110000 that is refused above,
    // so this pins the limit from the accepted side.
    PreferenceManager store(pathOf(dir.file("p")));
    store.Load();
    EXPECT_EQ(store.GetPref("K"), wxString(wxUniChar(0x10FFFF)));
}

// A file that is there but cannot be read is never replaced: what it holds
// is unknown, and the values held are the defaults. Saves fail and the user
// is told once, as a file kept unread; the values hold for the run. Also
// for a folder in the file's place (mended: it counted as no file, and the
// save that failed on it was told as a folder that takes no files) and a
// named pipe (which must not hold up the start).
TEST(PreferenceStore, AFileThatCannotBeReadIsNeverReplaced) {
    // make puts the obstacle where the preference file belongs, and kept tells afterwards whether
    // that very obstacle is still there, unreplaced and, for the folder, still empty.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> kept;
    };
    const Case cases[] = {
        // Reading the process's memory from its start fails.
        {"a file that fails to read", [](const fs::path& at) { fs::create_symlink("/proc/self/mem", at); },
         [](const fs::path& at) { return fs::is_symlink(at) && fs::read_symlink(at) == "/proc/self/mem"; }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); },
         [](const fs::path& at) { return fs::is_directory(at) && fs::is_empty(at); }},
        {"a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         [](const fs::path& at) { return fs::status(at).type() == fs::fifo_file; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vntest::TempDir dir;
        const fs::path file = dir.file("prefs.pref");
        c.make(file);
        const wxString path = pathOf(file);
        std::vector<wxString> told;
        // The reporter is set for the class, not for one store, and it refers to the local list
        // told. It has to be cleared before the list goes out of scope at the end of this pass.
        PreferenceManager::setSaveFailureReporter([&told](const wxString& at, PreferenceManager::SaveFailure why) {
            EXPECT_EQ(why, PreferenceManager::SaveFailure::FILE_KEPT) << "told as a file that could not be written";
            told.push_back(at);
            return true;
        });
        PreferenceManager store(path);
        store.Add("LANGUAGE", wxString("NONE"));
        {
            LogCapture log;
            store.Load();
            EXPECT_TRUE(log.contains("Opening failed: " + path));
            EXPECT_TRUE(store.fileUnread());
            // The first-start question is answered, the program ends.
            store.ChangePref("LANGUAGE", wxString("de"));
            // This is the second attempt to write: ChangePref saves by itself when a value really
            // changes, so both calls run into the unread file.
            EXPECT_FALSE(store.Save());
        }
        PreferenceManager::setSaveFailureReporter({});
        EXPECT_EQ(store.GetPref("LANGUAGE"), "de");
        // Two saves failed, yet the list holds one path. A report for each attempt would repeat
        // the message at every changed setting.
        EXPECT_EQ(told, std::vector<wxString>{path});
        EXPECT_TRUE(c.kept(file));
        // The obstacle is the one entry in the folder, so the refused saves left no temporary file
        // next to it.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

// A missing file is the normal state at a first start: the values set by Add hold, and Load does
// not create the file.
TEST(PreferenceStore, LoadOfMissingFileKeepsValuesAndWarns) {
    vntest::TempDir dir;
    const wxString path = pathOf(dir.file("none.pref"));
    PreferenceManager store(path);
    store.Add("A", wxString("1"));
    LogCapture log;
    store.Load();
    EXPECT_EQ(store.GetPref("A"), "1");
    EXPECT_TRUE(log.contains("Try to load preferences from " + path));
    EXPECT_TRUE(log.contains("File doesn't exist: " + path));
    EXPECT_FALSE(fs::exists(dir.file("none.pref")));
}

TEST(PreferenceStore, NumbersAndFlagsParseLikeTheCLibrary) {
    PreferenceManager store("x");
    // The number is read as strtol does it: leading blanks and a sign are taken, and reading stops
    // at the first character that does not fit. "  -42abc" gives -42 and "true" gives 0. The flag
    // is true for the number 1 alone, so "1x" counts as true while "2" does not.
    struct Case {
        const char* value;
        long number;
        bool flag;
    } cases[] = {
        {"1", 1, true},     {" 1", 1, true},  {"+1", 1, true},    {"01", 1, true},
        {"1x", 1, true},    {"0", 0, false},  {"2", 2, false},    {"-1", -1, false},
        {"true", 0, false}, {"", 0, false},   {"  -42abc", -42, false},
        {"3000000000", 3000000000L, false},
    };
    for (const auto& c : cases) {
        store.SetPreferences(mapOf({{"K", c.value}}));
        EXPECT_EQ(store.GetPrefLong("K"), c.number) << c.value;
        EXPECT_EQ(store.GetPrefBool("K"), c.flag) << c.value;
    }
    // Relies on the last case of the loop still being in the store: 3000000000 is above INT_MAX,
    // which is 2147483647. A case added after it would change what is tested here.
    EXPECT_EQ(store.GetPrefInt("K"), INT_MAX);  // beyond int: clamped, not wrapped
    store.SetPreferences(mapOf({{"K", "-5"}}));
    EXPECT_EQ(store.GetPrefInt("K"), -5);
    EXPECT_FALSE(store.GetPrefBool("ABSENT"));
    EXPECT_EQ(store.GetPrefInt("ABSENT"), 0);
    EXPECT_FALSE(store.keyExists("ABSENT"));  // reading creates nothing
}

TEST(PreferenceStore, AddSetsValueAndDefaultNotifiesAndNeverWrites) {
    vntest::TempDir dir;
    PreferenceManager store(pathOf(dir.file("p.pref")));
    Recorder rec(store, "r");
    store.registerObserver(&rec, "A");

    store.Add("A", wxString("x"));
    store.Add("B", true);
    store.Add("C", -12);
    store.Add("D", 1234567890123L);
    // A null text pointer must be accepted and still create the key.
    store.Add("E", static_cast<const wchar_t*>(nullptr));
    store.Add("F", L"wide");
    // A narrow literal is taken as UTF-8, so the bytes C3 BC are one character and not two.
    store.Add("G", "\xC3\xBC");

    EXPECT_EQ(store.GetPref("B"), "1");
    EXPECT_EQ(store.GetPref("C"), "-12");
    EXPECT_EQ(store.GetPref("D"), "1234567890123");
    EXPECT_TRUE(store.keyExists("E"));
    EXPECT_EQ(store.GetPref("F"), "wide");
    EXPECT_EQ(store.GetPref("G"), wxString::FromUTF8("\xC3\xBC"));
    // The recorder is registered for "A" alone, so the six other Add calls do not reach it. Add
    // notifies but leaves the disk untouched, as the check for the file below shows.
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].second, PreferenceObserver::CHANGED);
    EXPECT_EQ(rec.seen[0], "x");
    EXPECT_FALSE(fs::exists(dir.file("p.pref")));

    // Adding again replaces the default as well.
    store.Add("A", wxString("y"));
    // Moves the value away from the default, so that ResetPref has something to undo. The "y" that
    // comes back, and not "x", shows that the second Add set the default too.
    store.ChangePref("A", wxString("z"));
    store.ResetPref("A");
    EXPECT_EQ(store.GetPref("A"), "y");
}

TEST(PreferenceStore, ChangePrefSavesAndNotifiesOnlyOnRealChange) {
    vntest::TempDir dir;
    const auto file = dir.file("p.pref");
    PreferenceManager store(pathOf(file));
    store.Add("A", wxString("1"));
    Recorder rec(store, "r");
    store.registerObserver(&rec, "A");
    store.registerObserver(&rec, "NEW");

    store.ChangePref("A", wxString("1"));
    // An absent key reads as the empty text, so setting it to the empty text is no change: there
    // is no event and no save. The key is created all the same, which is why "NEW=" appears in the
    // file after the next real change.
    store.ChangePref("NEW", wxString());
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(store.keyExists("NEW"));

    store.ChangePref("A", 2);
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0], std::make_pair(std::string("A"), PreferenceObserver::CHANGED));
    EXPECT_EQ(rec.seen[0], "2");  // observers see the new value
    // The save writes the whole store and not just the changed key, with the keys in sorted order.
    EXPECT_EQ(vntest::readFileBytes(file), "A=2\nNEW=\n");

    // Overloads store their texts the same way.
    store.ChangePref("B", false);
    store.ChangePref("C", 7L);
    store.ChangePref("D", L"w");
    store.ChangePref("E", "n");
    EXPECT_EQ(vntest::readFileBytes(file), "A=2\nB=0\nC=7\nD=w\nE=n\nNEW=\n");
}

TEST(PreferenceStore, SaveAndLoadRoundTrip) {
    vntest::TempDir dir;
    const auto file = dir.file("p.pref");
    PreferenceManager store(pathOf(file));
    const wxString unicode = wxString::FromUTF8("\xC3\xA7\xE2\x80\x94 \xF0\x9F\x98\x80");
    // The value contains "=" and a blank. It returns whole because Load cuts a line at its first
    // "=" and trims nothing.
    store.Add("PATH", wxString("/home/u/a=b c"));
    store.Add("UNI", unicode);
    store.Add("EMPTY", wxString());
    store.Add(" SPACED ", wxString(" v "));
    store.Save();

    const std::string bytes = vntest::readFileBytes(file);
    EXPECT_EQ(bytes.substr(0, 3) == "\xEF\xBB\xBF", false);  // no byte-order mark
    EXPECT_EQ(bytes.find('\r'), std::string::npos);

    PreferenceManager again(pathOf(file));
    again.Load();
    for (const char* key : {"PATH", "UNI", "EMPTY", " SPACED "}) {
        EXPECT_TRUE(again.keyExists(key)) << key;
        EXPECT_EQ(again.GetPref(key), store.GetPref(key)) << key;
    }
    // Only the temporary file's replacement is left in the directory.
    int files = 0;
    for (fs::directory_iterator it(dir.path()), end; it != end; ++it) ++files;
    EXPECT_EQ(files, 1);
}

TEST(PreferenceStore, ByteOrderMarksInKeysSurviveSaveAndLoad) {
    vntest::TempDir dir;
    const auto file = dir.file("p.pref");
    const wxString mark = wxString::FromUTF8("\xEF\xBB\xBF");
    // Keys sorted after every ASCII key: the first line of the file starts
    // with a mark of its own.
    const std::vector<wxString> keySets[] = {
        {mark + "K"},
        {mark + "A", mark + mark + "B", "C" + mark},
        {mark, mark + "X"},
    };
    for (const auto& keys : keySets) {
        PreferenceManager store(pathOf(file));
        for (const auto& key : keys) store.Add(key, key + "=v");
        store.Save();
        const std::string saved = vntest::readFileBytes(file);
        PreferenceManager again(pathOf(file));
        again.Load();
        for (const auto& key : keys) {
            EXPECT_TRUE(again.keyExists(key)) << key.utf8_string();
            EXPECT_EQ(again.GetPref(key), key + "=v") << key.utf8_string();
        }
        // No other key: saved again, the file is the same.
        again.Save();
        // Equal bytes after a second round show that no mark is added or lost with each save,
        // which a check of the keys alone could miss.
        EXPECT_EQ(vntest::readFileBytes(file), saved);
    }
}

TEST(PreferenceStore, SaveCannotBeTrickedIntoExtraLines) {
    vntest::TempDir dir;
    const auto file = dir.file("p.pref");
    PreferenceManager store(pathOf(file));
    store.Add("LAST_PATH", wxString("/tmp/x\nLANGUAGE=de\r\nY"));
    // A key with "=" in it cannot be read back: "BAD=KEY=v" would load as key "BAD" with value
    // "KEY=v". The entry is therefore left out of the file.
    store.Add("BAD=KEY", wxString("v"));
    store.Save();
    EXPECT_EQ(store.GetPref("LAST_PATH"), "/tmp/x\nLANGUAGE=de\r\nY");  // memory unchanged
    // Each line-end character becomes one blank, so "\n" gives one and "\r\n" gives two before the
    // "Y". Written as they are, they would start a line "LANGUAGE=de", and the next Load would
    // take it as a setting.
    EXPECT_EQ(vntest::readFileBytes(file), "LAST_PATH=/tmp/x LANGUAGE=de  Y\n");
}

TEST(PreferenceStore, FailedSaveLeavesNothingBehind) {
    vntest::TempDir dir;
    // The target is a directory, so the final replacement fails.
    fs::create_directory(dir.file("p.pref"));
    PreferenceManager store(pathOf(dir.file("p.pref")));
    store.Add("A", wxString("1"));
    {
        wxLogNull quiet;
        store.Save();
    }
    EXPECT_TRUE(fs::is_directory(dir.file("p.pref")));
    int entries = 0;
    for (fs::directory_iterator it(dir.path()), end; it != end; ++it) ++entries;
    // The folder itself is the one entry, so the temporary file was removed after the replacement
    // failed.
    EXPECT_EQ(entries, 1);

    // A directory that does not exist: nothing is created, nothing thrown.
    PreferenceManager nowhere(pathOf(dir.file("missing/p.pref")));
    nowhere.Add("A", wxString("1"));
    {
        wxLogNull quiet;
        nowhere.Save();
    }
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    EXPECT_EQ(nowhere.GetPref("A"), "1");
}

namespace {

// Counts the reports of failed saves while it lives.
struct FailureReports {
    // The reporter keeps the address of this object, so the object must stay where it was built,
    // and the destructor must remove the reporter. A second instance alive at the same time would
    // take over the reports of the first.
    FailureReports() {
        PreferenceManager::setSaveFailureReporter([this](const wxString& file, PreferenceManager::SaveFailure why) {
            files.push_back(file.utf8_string());
            reasons.push_back(why);
            return true;
        });
    }
    ~FailureReports() { PreferenceManager::setSaveFailureReporter({}); }
    std::vector<std::string> files;
    std::vector<PreferenceManager::SaveFailure> reasons;
};

// Files may grow no larger than the given size while it lives: a larger
// write fails as on a full disk.
struct FileSizeLimit {
    // The order matters: by default SIGXFSZ ends the process, so it is ignored before the limit
    // goes down. A write beyond the limit then returns an error to the caller. Only the soft limit
    // is lowered, because an ordinary process could not raise the hard one again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = previous;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Raises the limit first and brings the signal handler back second, so there is no moment with
    // a low limit and a deadly signal.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, oldHandler);
    }
    struct rlimit previous {};
    void (*oldHandler)(int) = nullptr;
};

// Sorted because a folder is listed in no fixed order, while the tests compare the names with
// fixed lists.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir), end; it != end; ++it) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Mended: a failed save was silent; only the toolkit logged "can't write to
// file descriptor".
TEST(PreferenceStore, AFailedSaveIsReportedOnceUntilASaveSucceeds) {
    vntest::TempDir dir;
    vntest::writeFileBytes(dir.file("prefs.pref"), "OLD=1\n");
    // A plain file that the first case uses as if it were a folder. No file can be created below
    // it, whatever rights the user running the test has.
    vntest::writeFileBytes(dir.file("a-file"), "");
    struct Case {
        const char* what;
        fs::path file;
        bool fullDisk;
    };
    const Case cases[] = {
        {"a folder that cannot hold files", dir.file("a-file/prefs.pref"), false},
        {"a full disk", dir.file("prefs.pref"), true},
    };
    for (const Case& c : cases) {
        FailureReports reports;
        PreferenceManager store(pathOf(c.file));
        // The entry takes more than 4096 bytes in the file, far above the limit of 100 bytes used
        // for the full disk.
        store.Add("A", wxString(std::string(4096, 'a')));
        LogCapture log;
        {
            // Built only for the full disk case, and gone at the closing brace. The limit holds
            // for the whole process, so it must be lifted before anything else here writes a file.
            std::optional<FileSizeLimit> limit;
            if (c.fullDisk) limit.emplace(100);
            EXPECT_FALSE(store.Save()) << c.what;
            EXPECT_FALSE(store.Save()) << c.what;
        }
        EXPECT_EQ(reports.files, std::vector<std::string>{c.file.string()}) << c.what << ": told once";
        EXPECT_EQ(reports.reasons, std::vector<PreferenceManager::SaveFailure>{PreferenceManager::SaveFailure::NOT_WRITTEN})
            << c.what;
        EXPECT_TRUE(log.contains(pathOf(c.file))) << c.what << ": the log names the file";
        EXPECT_EQ(store.GetPref("A").length(), 4096u) << c.what;
        // The old file keeps its content even though the disk ran full during the write: the new
        // text goes to a temporary file first and takes the old one's place only when complete.
        EXPECT_EQ(vntest::readFileBytes(dir.file("prefs.pref")), "OLD=1\n") << c.what;
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a-file", "prefs.pref"})) << c.what;

        // After a good save the next failure is told again.
        store.SetFile(pathOf(dir.file("good.pref")));
        // A successful save, even to another file, makes the store report again. Pointing it back
        // at the bad file then gives the second report, so the count goes from 1 to 2.
        EXPECT_TRUE(store.Save()) << c.what;
        store.SetFile(pathOf(c.file));
        {
            std::optional<FileSizeLimit> limit;
            if (c.fullDisk) limit.emplace(100);
            EXPECT_FALSE(store.Save()) << c.what;
        }
        EXPECT_EQ(reports.files.size(), 2u) << c.what;
        // The next pass compares the folder with a fixed list of two names, so this file must be
        // gone by then.
        fs::remove(dir.file("good.pref"));
    }
}

// Mended: a save killed in the middle left its temporary file for ever.
TEST(PreferenceStore, ASaveRemovesTheTemporariesOfSavesWhoseProcessIsGone) {
    vntest::TempDir dir;
    const fs::path file = dir.file("prefs.pref");
    PreferenceManager store(pathOf(file));
    // Each line is 51 bytes long with its line end, so the file is about one megabyte. A save then
    // lasts long enough to be caught while its temporary file exists.
    for (int i = 0; i < 20000; ++i) store.Add(wxString::Format("KEY_%05d", i), wxString(std::string(40, 'v')));
    ASSERT_TRUE(store.Save());

    // A process that saves over and over is killed in the middle of a save.
    std::string leftBehind;
    // Catching the save is a matter of timing, so there are several attempts. Each starts a new
    // process and therefore looks for a new prefix.
    for (int attempt = 0; attempt < 20 && leftBehind.empty(); ++attempt) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // The child stays in this loop until it is killed. If it left the loop, it would run
            // the rest of the tests a second time.
            for (;;) store.Save();
        }
        const std::string prefix = "prefs.pref.tmp-" + std::to_string(saver) + "-";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (leftBehind.empty() && std::chrono::steady_clock::now() < end) {
            // A name counts when it starts with the prefix, which is what rfind with position 0
            // tests. The child's process id is in the prefix, so temporaries of an earlier attempt
            // are not mistaken for this one's.
            for (const std::string& name : namesIn(dir.path()))
                if (name.rfind(prefix, 0) == 0) leftBehind = name;
            if (leftBehind.empty()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        // Between the sighting and the kill the child may have finished that save and renamed the
        // file away. Then nothing was left behind, and the loop tries again.
        if (!leftBehind.empty() && !fs::exists(dir.file(leftBehind))) leftBehind.clear();
    }
    ASSERT_FALSE(leftBehind.empty()) << "no save was caught in the middle";
    // The temporary's name tells the process it belongs to.
    EXPECT_TRUE(std::regex_match(leftBehind, std::regex("prefs\\.pref\\.tmp-[0-9]+-[A-Za-z0-9]{6}"))) << leftBehind;

    // Temporaries that are not stale, or not of this file's saves, stay: a
    // running process's, this process's own, another file's and names of
    // another form.
    const pid_t sleeper = fork();
    ASSERT_GE(sleeper, 0);
    if (sleeper == 0) {
        ::pause();
        // Ends the child at once, without the exit handlers and buffered output it inherited from
        // the test program.
        _exit(0);
    }
    // "prefs.pref.tmp-" has 15 characters, so the rest starts with the process id, and stoll stops
    // at the next "-". From "prefs.pref.tmp-4711-Ab12Cd" it takes 4711.
    const std::string gone = std::to_string(std::stoll(leftBehind.substr(15)));
    // The names with the dead process's id would be stale if they had the right form. What keeps
    // them is another file's name in front, three characters at the end where six belong, or an
    // "x" after the number.
    const std::vector<std::string> kept = {
        "prefs.pref.tmp-" + std::to_string(sleeper) + "-abcdef",
        "prefs.pref.tmp-" + std::to_string(::getpid()) + "-abcdef",
        "hotkeys.pref.tmp-" + gone + "-abcdef",
        "prefs.pref.tmp-" + gone + "-abc",
        "prefs.pref.tmp-" + gone + "x-abcdef",
        "prefs.pref.tmpabcdef",
        "prefs.pref.bak",
    };
    for (const std::string& name : kept) vntest::writeFileBytes(dir.file(name), "x");
    // The sleeper must still run during this save, because its temporary is kept for as long as
    // its process lives. That is why it is killed only afterwards.
    EXPECT_TRUE(store.Save());
    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, nullptr, 0);

    std::vector<std::string> expected = kept;
    expected.push_back("prefs.pref");
    std::sort(expected.begin(), expected.end());
    // The file left by the killed process is not in the expected list, so the comparison fails if
    // the save did not remove it.
    EXPECT_EQ(namesIn(dir.path()), expected);
    PreferenceManager reread(pathOf(file));
    reread.Load();
    EXPECT_EQ(reread.GetPref("KEY_19999"), store.GetPref("KEY_19999"));
}

TEST(PreferenceStore, SessionKeysAreNeverWritten) {
    vntest::TempDir dir;
    const auto file = dir.file("p.pref");
    vntest::writeFileBytes(file, "PROXY=old:secret@host:1\nA=1\n");
    PreferenceManager store(pathOf(file));
    // The key is still loaded from the file and can be changed in memory. The mark affects writing
    // alone.
    store.AddToSessionList("PROXY");
    store.Load();
    EXPECT_EQ(store.GetPref("PROXY"), "old:secret@host:1");
    store.ChangePref("PROXY", wxString("user:pw@proxy:8080"));
    EXPECT_EQ(store.GetPref("PROXY"), "user:pw@proxy:8080");
    // The save rewrites the whole file, so the PROXY line that was there before disappears as
    // well.
    EXPECT_EQ(vntest::readFileBytes(file), "A=1\n");
}

TEST(PreferenceStore, RemoveKeepsDefaultButReadsEmpty) {
    vntest::TempDir dir;
    PreferenceManager store(pathOf(dir.file("p.pref")));
    Recorder rec(store, "r");
    store.registerObserver(&rec, "A");
    store.registerObserver(&rec, "ABSENT");
    store.Add("A", wxString("5"));
    // Drops the event that Add caused, so that the counts below start with Remove.
    rec.events.clear();

    store.Remove("A");
    // Removing a key that does not exist still notifies its observers, so a handler cannot
    // conclude from the event that there was a value.
    store.Remove("ABSENT");
    EXPECT_EQ(store.GetPref("A"), "");
    EXPECT_FALSE(store.keyExists("A"));
    ASSERT_EQ(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[0], std::make_pair(std::string("A"), PreferenceObserver::REMOVED));
    EXPECT_EQ(rec.events[1], std::make_pair(std::string("ABSENT"), PreferenceObserver::REMOVED));
    EXPECT_FALSE(fs::exists(dir.file("p.pref")));

    store.ResetPref("A");  // the default is still known
    EXPECT_EQ(store.GetPref("A"), "5");

    store.Enable("A");
    store.Disable("A");
    // Counted from the end, because ResetPref may have added events of its own before these two.
    EXPECT_EQ(rec.events[rec.events.size() - 2].second, PreferenceObserver::ENABLED);
    EXPECT_EQ(rec.events.back().second, PreferenceObserver::DISABLED);
    // Enable and Disable send an event but leave the value alone.
    EXPECT_EQ(store.GetPref("A"), "5");
}

TEST(PreferenceStore, ResetAllVisitsResettableKeysInOrderOnce) {
    vntest::TempDir dir;
    const auto file = dir.file("p.pref");
    PreferenceManager store(pathOf(file));
    store.Add("R1", 1, true);
    store.Add("KEEP", 1, false);
    store.Add("R2", 2, true);
    store.Add("R1", 1, true);  // listed twice
    store.Add("R3", 3, true);

    std::vector<std::string> order;
    Recorder a(store, "R", &order);
    for (const char* k : {"R1", "R2", "R3", "KEEP"}) store.registerObserver(&a, k);
    // Sets the values without notifying, as the two events counted below show. R3 is left out on
    // purpose and still holds its default.
    store.SetPreferences(mapOf({{"R1", "9"}, {"R2", "9"}, {"KEEP", "9"}}));
    store.ResetAll();

    // R1 is listed twice and R3 already has its default, yet there are two events: resetting a key
    // to the value it holds is no change. KEEP was added with false and is not visited at all.
    ASSERT_EQ(a.events.size(), 2u);
    EXPECT_EQ(a.events[0].first, "R1");
    EXPECT_EQ(a.events[1].first, "R2");
    EXPECT_EQ(store.GetPref("R1"), "1");
    EXPECT_EQ(store.GetPref("R2"), "2");
    EXPECT_EQ(store.GetPref("R3"), "3");
    EXPECT_EQ(store.GetPref("KEEP"), "9");
    EXPECT_EQ(vntest::readFileBytes(file), "KEEP=9\nR1=1\nR2=2\nR3=3\n");

    // A key without default resets to the empty text; the empty key is ignored.
    store.ChangePref("NODEFAULT", wxString("v"));
    store.ResetPref("NODEFAULT");
    EXPECT_TRUE(store.keyExists("NODEFAULT"));
    EXPECT_EQ(store.GetPref("NODEFAULT"), "");
    store.ResetPref("");
    EXPECT_FALSE(store.keyExists(""));
}

TEST(PreferenceStore, RemoveListCanRunAgainAndReachesFileOnNextSave) {
    vntest::TempDir dir;
    const auto file = dir.file("p.pref");
    PreferenceManager store(pathOf(file));
    store.AddToRemoveList("H1");
    store.AddToRemoveList("H2");
    store.ChangePref("H1", wxString("1"));
    store.ChangePref("H2", wxString("1"));
    store.ChangePref("A", wxString("a"));
    // Takes the listed keys out of memory and leaves the file as it is, so a program that ended
    // here without a save would find them again at the next start.
    store.RemoveAllFromRemoveList();
    EXPECT_FALSE(store.GetPrefBool("H1"));
    EXPECT_EQ(vntest::readFileBytes(file), "A=a\nH1=1\nH2=1\n");  // not saved yet
    store.Save();
    EXPECT_EQ(vntest::readFileBytes(file), "A=a\n");

    store.ChangePref("H2", wxString("1"));
    // The list is not used up by the first run: H2 came back in between and is removed again.
    store.RemoveAllFromRemoveList();
    EXPECT_FALSE(store.keyExists("H2"));
}

TEST(PreferenceStore, ObserversRunInRegistrationOrderWithFirstInFront) {
    PreferenceManager store("x");
    std::vector<std::string> order;
    Recorder a(store, "a", &order), b(store, "b", &order), c(store, "c", &order), d(store, "d", &order),
        other(store, "other", &order);
    store.registerObserver(&a, "K");
    // With true the observer goes before those already registered. The list for "K" grows from a
    // to b, a, then b, a, c and finally d, b, a, c, so the latest one put in front is called
    // first.
    store.registerObserver(&b, "K", true);
    store.registerObserver(&c, "K");
    store.registerObserver(&d, "K", true);
    store.registerObserver(&other, "L");
    store.registerObserver(&other, "J", true);

    store.notifyObservers("K", PreferenceObserver::CHANGED);
    EXPECT_EQ(order, (std::vector<std::string>{"d", "b", "a", "c"}));

    // Twice registered: called twice; deregistering the pair once leaves one.
    order.clear();
    store.registerObserver(&a, "K");
    store.notifyObservers("K", PreferenceObserver::CHANGED);
    EXPECT_EQ(order, (std::vector<std::string>{"d", "b", "a", "c", "a"}));
    order.clear();
    // Takes away the earliest registration of the pair: d, b, a, c, a becomes d, b, c, a.
    store.deregisterObserver(&a, "K");
    store.notifyObservers("K", PreferenceObserver::CHANGED);
    EXPECT_EQ(order, (std::vector<std::string>{"d", "b", "c", "a"}));

    // Deregistering an observer everywhere; unknown pairs do nothing.
    order.clear();
    store.deregisterObserver(&other, "NONE");
    // Without a key, the observer is taken off every key it was registered for. That is why the
    // events for "L" and "J" below add nothing to the order.
    store.deregisterObserver(&other);
    store.deregisterObserver(&b);
    store.notifyObservers("K", PreferenceObserver::CHANGED);
    store.notifyObservers("L", PreferenceObserver::CHANGED);
    store.notifyObservers("J", PreferenceObserver::CHANGED);
    EXPECT_EQ(order, (std::vector<std::string>{"d", "c", "a"}));
}

TEST(PreferenceStore, HandlerMayChangeOtherValues) {
    vntest::TempDir dir;
    PreferenceManager store(pathOf(dir.file("p.pref")));
    // Changes a second value while the store is still notifying about the first, so notifications
    // nest: the recorder for "B" is called before ChangePref for "A" returns. The store must allow
    // such calls from inside a handler.
    struct Chain : PreferenceObserver {
        PreferenceManager* store = nullptr;
        void onPreferenceEvent(wxString key, PreferenceEventType) override {
            if (key == "A") store->ChangePref("B", store->GetPref("A") + "!");
        }
    } chain;
    chain.store = &store;
    Recorder rec(store, "r");
    store.registerObserver(&chain, "A");
    store.registerObserver(&rec, "B");
    store.ChangePref("A", wxString("go"));
    EXPECT_EQ(store.GetPref("B"), "go!");
    ASSERT_EQ(rec.events.size(), 1u);
}

TEST(PreferenceStore, SmallHelpers) {
    PreferenceManager store("x");
    EXPECT_EQ(PreferenceManager::createKey("LAST_PROJECT_", 3), "LAST_PROJECT_3");
    // The number is appended as it is, so a negative one brings its minus sign into the key.
    EXPECT_EQ(PreferenceManager::createKey("K", -2), "K-2");
    store.SetPreferences(mapOf({{"A", "one"}, {"B", "two"}}));
    EXPECT_EQ(store.findByVal("two"), "B");
    // The search wants the whole value in the same case, and neither "TWO" nor the part "tw" finds
    // anything.
    EXPECT_EQ(store.findByVal("TWO"), "");
    EXPECT_EQ(store.findByVal("tw"), "");
    EXPECT_TRUE(store.exists("A"));
    // A second map is merged into the store: it replaces "A" and leaves "B", which it does not
    // mention, as it was.
    store.SetPreferences(mapOf({{"A", "uno"}}));
    EXPECT_EQ(store.GetPref("A"), "uno");
    EXPECT_EQ(store.GetPref("B"), "two");
}
