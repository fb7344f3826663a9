#pragma once
// Turning timestamp-like text of newly imported texts into timestamps. The
// real work is an undoable document command that asks the user once per
// recognised time format; the command layer installs it here. Until then
// (and in programs without it) nothing is replaced.
#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>

class Text;

class TimestampReplacement {
public:
    // Per time format, the user's answer whether to convert it; shared by
    // the replacements of one import so that each format is asked about once.
    using Answers = std::map<std::wstring, bool>;

    virtual ~TimestampReplacement() = default;

    // Finds the timestamp-like text of the whole text and turns it into
    // timestamps, moving the text's passages along.
    virtual void replaceTimestamps(const boost::shared_ptr<Text>& text, const std::shared_ptr<Answers>& answers) {
        (void)text;
        (void)answers;
    }

    // The installed replacement, otherwise one that does nothing.
    static TimestampReplacement& get();
    // Installs one (not owned); null goes back to doing nothing.
    static void install(TimestampReplacement* replacement);
};
