#pragma once
// A position in a text's media file, in milliseconds, with the label that the
// editor draws for it.
//
// Time formats consist of the tokens HH, H (hours), MM, M (minutes), SS, S
// (seconds), mmm (milliseconds), mm (hundredths), m (tenths) and f (frame at
// 25 frames a second); all other characters are copied. Two formats are fixed:
// the text-marker form "#HH:MM:SS-m#" of every new time stamp's label and the
// ISO form "HH:MM:SS,mmm" of the project files.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>
#include <stdexcept>
#include <string>

class wxDC;
class wxFont;

// A time text whose numbers cannot be turned into milliseconds (a number too
// large to be a time).
class TimestampParseError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Timestamp {
public:
    // Stands for "no time stamp": millis -1, size (0, 0), empty label.
    static const Timestamp NULL_TIMESTAMP;

    Timestamp();
    // Label in the text-marker form; the size is (-1, -1) until measured.
    explicit Timestamp(long millis);

    long getMillis() const { return millis; }
    wxSize getSize() const { return size; }
    wxString getRenderString() const { return renderString; }
    // The label as a wide string.
    std::wstring getVnString() const;
    // The position in the ISO form; the label is not touched.
    std::wstring getIsoString() const;

    // The format with every token replaced by this time's value.
    wxString millisToString(wxString format) const;
    // The label becomes millisToString(format); the size is kept.
    void setFormat(const wxString& format);

    // Selects the font; measures the label into the size when either flag is
    // set; with `background` fills a rectangle of exactly that size at `pt` in
    // the accent colour. Unless `measureOnly` is set, then draws the label at
    // `pt` in the current text colours.
    void render(wxDC* dc, bool measureOnly, wxFont& font, wxPoint pt, bool background);

    bool operator==(const Timestamp& other) const;
    bool operator!=(const Timestamp& other) const { return !(*this == other); }

    // Debugging text with the object's address.
    std::wstring toString() const;

    // A regular expression (Perl syntax) matching text written in the format.
    static std::wstring timeFormatToRegexStr(const std::wstring& format);

    // The milliseconds that a time text denotes: its runs of digits are read
    // as hours, minutes, seconds and a fraction of a second (or minutes first,
    // when the text's shape says so). A text without digits gives 0. A
    // fraction run of more than three digits counts its first three.
    //
    // tryStringToMillis gives nullopt when a whole-number run does not fit a
    // signed 32-bit number or the result would not fit in a long; this is the
    // form for values read from files. stringToMillis throws
    // TimestampParseError (a std::invalid_argument) in that case instead.
    static std::optional<long> tryStringToMillis(std::wstring text);
    static long stringToMillis(std::wstring text);

    // The time format used most often by the time-stamp-like pieces of the
    // text, ties going to the format that sorts first; "" when there is none.
    static std::wstring findTimestampFormat(std::wstring::const_iterator begin, std::wstring::const_iterator end);

private:
    long millis;
    wxSize size;
    wxString renderString;
};
