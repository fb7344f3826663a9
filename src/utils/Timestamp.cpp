/*
 * Formats, draws and parses media times. millisToString builds the label, which is stored until
 * setFormat replaces it, and render measures or draws that stored text. The static functions go
 * the other way: timeFormatToRegexStr makes a pattern from a format, tryStringToMillis reads a
 * time text, and findTimestampFormat counts the formats seen in a longer text. Formats are
 * expanded by plain text replacement in several passes, so the order of the passes is part of the
 * logic.
 */
#include "utils/Timestamp.h"

#include <boost/regex.hpp>
#include <wx/dc.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <sstream>

#include "utils/Converter.h"

namespace {

// The shared accent colour.
const wxColour ACCENT_COLOUR(247, 107, 50);

// Accepted as a separator beside [[:punct:]] when findTimestampFormat searches a text.
const wchar_t NON_BREAKING_HYPHEN = 0x2011;

bool isAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The search resumes behind the inserted text, so replacing "." by "\." ends although the new text
// contains the old. `from` must not be empty, as an empty text is found at every position.
void replaceAll(std::wstring& s, const std::wstring& from, const std::wstring& to) {
    for (std::size_t pos = s.find(from); pos != std::wstring::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

}  // namespace

const Timestamp Timestamp::NULL_TIMESTAMP;

Timestamp::Timestamp() : millis(-1), size(0, 0) {}

Timestamp::Timestamp(long ms) : millis(ms), size(-1, -1) { renderString = millisToString("#HH:MM:SS-m#"); }

std::wstring Timestamp::getVnString() const { return Converter::wxstr2wstr(renderString); }

std::wstring Timestamp::getIsoString() const { return Converter::wxstr2wstr(millisToString("HH:MM:SS,mmm")); }

wxString Timestamp::millisToString(wxString format) const {
    const long t = millis;
    // 3723450 ms splits into 1 h, 2 min, 3 s and 450 ms, and "#HH:MM:SS-m#" then gives
    // "#01:02:03-4#". Hours are not wrapped at a day and can take more than two digits.
    const long hours = t / 3600000;
    const long minutes = (t / 60000) % 60;
    const long seconds = (t / 1000) % 60;
    const long ms = t % 1000;
    // Longer tokens go first so that doubled letters take the padded forms.
    format.Replace("HH", wxString::Format("%02ld", hours));
    format.Replace("H", wxString::Format("%ld", hours));
    format.Replace("MM", wxString::Format("%02ld", minutes));
    format.Replace("M", wxString::Format("%ld", minutes));
    format.Replace("SS", wxString::Format("%02ld", seconds));
    format.Replace("S", wxString::Format("%ld", seconds));
    format.Replace("mmm", wxString::Format("%03ld", ms));
    // The coarser fractions are cut, not rounded: 450 ms gives 45 for mm, 4 for m and frame 11 for
    // f.
    format.Replace("mm", wxString::Format("%02ld", ms / 10));
    format.Replace("m", wxString::Format("%ld", ms / 100));
    format.Replace("f", wxString::Format("%ld", ms / 40));
    return format;
}

// After this the size still belongs to the old label, until render measures again.
void Timestamp::setFormat(const wxString& format) { renderString = millisToString(format); }

void Timestamp::render(wxDC* dc, bool measureOnly, wxFont& font, wxPoint pt, bool background) {
    dc->SetFont(font);
    // With both flags false the size stays as it was, since plain drawing needs only the point.
    if (measureOnly || background) {
        wxCoord w = 0, h = 0;
        dc->GetTextExtent(renderString, &w, &h);
        size = wxSize(w, h);
    }
    if (background) {
        // The rectangle goes first so that the label lands on top of it. Brush and pen stay
        // selected in the dc afterwards.
        dc->SetBrush(wxBrush(ACCENT_COLOUR, wxBRUSHSTYLE_SOLID));
        dc->SetPen(wxPen(ACCENT_COLOUR, 1, wxPENSTYLE_SOLID));
        dc->DrawRectangle(pt, size);
        if (measureOnly) return;
    }
    if (measureOnly) return;
    dc->DrawText(renderString, pt);
}

// Equal times with labels in different formats are unequal; the measured size does not count.
bool Timestamp::operator==(const Timestamp& other) const {
    return millis == other.millis && renderString == other.renderString;
}

std::wstring Timestamp::toString() const {
    std::wostringstream out;
    out << millis << L" (" << static_cast<const void*>(this) << L") @" << static_cast<const void*>(this);
    return out.str();
}

std::wstring Timestamp::timeFormatToRegexStr(const std::wstring& format) {
    std::wstring re = format;
    // Escaping must come before the tokens are replaced, or the brackets and braces of the
    // inserted patterns would be escaped too.
    for (const wchar_t* special : {L".", L"^", L"$", L"*", L"+", L"?", L"(", L")", L"[", L"]", L"{", L"}", L"|", L"-"})
        replaceAll(re, special, std::wstring(L"\\") + special);
    // Longer tokens go first, or HH would be taken as two H. The inserted patterns hold no token
    // letters, so later passes leave them alone. MM stops at 59, while a single M also accepts 75.
    replaceAll(re, L"HH", L"[0-9]{2}");
    replaceAll(re, L"H", L"[0-9]{1,2}");
    replaceAll(re, L"MM", L"[0-5][0-9]");
    replaceAll(re, L"M", L"[0-9]{1,2}");
    replaceAll(re, L"SS", L"[0-5][0-9]");
    replaceAll(re, L"S", L"[0-9]{1,2}");
    replaceAll(re, L"mmm", L"[0-9]{3}");
    replaceAll(re, L"mm", L"[0-9]{2}");
    replaceAll(re, L"m", L"[0-9]{1,3}");
    return re;
}

std::optional<long> Timestamp::tryStringToMillis(std::wstring text) {
    static const boost::wregex threeParts(L"[[:punct:]]?([[:digit:]]{1,2}[[:punct:]]){2}[[:digit:]]{1,3}[[:punct:]]?");
    static const boost::wregex sameSeparator(
        L"[[:punct:]]?[[:digit:]]{1,2}([[:punct:]])[[:digit:]]{1,2}\\1[[:digit:]]{1,3}[[:punct:]]?");
    static const boost::wregex twoParts(L"[[:punct:]]?([[:digit:]]{1,2}[[:punct:]])[[:digit:]]{1,2}?[[:punct:]]?");
    static const boost::wregex digits(L"[[:digit:]]+");

    std::int64_t unit;
    // Chooses what the first number counts. "01:02:03" has equal separators and starts with hours,
    // giving 3723000; "02:03-4" has different ones and starts with minutes, giving 120000 + 3000 +
    // 400 = 123400. Other shapes start with hours, such as a lone number or "#01:02:03-4#".
    if (boost::regex_match(text, threeParts))
        unit = boost::regex_match(text, sameSeparator) ? 3600000 : 60000;
    else if (boost::regex_match(text, twoParts))
        unit = 60000;
    else
        unit = 3600000;

    std::int64_t result = 0;
    for (boost::wsregex_iterator it(text.begin(), text.end(), digits), end; it != end; ++it) {
        const std::wstring run = it->str();
        std::int64_t value = 0;
        std::int64_t product;
        if (unit < 1000) {
            // A fraction of a second: one digit counts hundreds of
            // milliseconds, two tens, three single ones; further digits are
            // below a millisecond.
            const std::size_t used = std::min<std::size_t>(run.size(), 3);
            for (std::size_t i = 0; i < used; ++i) {
                // The digit class of the pattern can cover more than 0 to 9 for wide characters,
                // but subtracting L'0' is right only for those ten.
                if (!isAsciiDigit(run[i])) return std::nullopt;
                value = value * 10 + (run[i] - L'0');
            }
            unit = used == 1 ? 100 : used == 2 ? 10 : 1;
            product = value * unit;
        } else {
            for (wchar_t c : run) {
                if (!isAsciiDigit(c)) return std::nullopt;
                value = value * 10 + (c - L'0');
                // Tested after each digit, so that value cannot overflow 64 bits however long the
                // run is.
                if (value > INT32_MAX) return std::nullopt;
            }
            product = value * unit;  // at most 2^31 * 3600000: fits 64 bits
        }
        if (__builtin_add_overflow(result, product, &result)) return std::nullopt;
        // Steps from 3600000 to 60000 to 1000 and then to 16. That last value is no real unit;
        // being below 1000, it marks the next run as a fraction.
        unit /= 60;
    }
    return static_cast<long>(result);
}

long Timestamp::stringToMillis(std::wstring text) {
    const std::optional<long> ms = tryStringToMillis(text);
    if (!ms) throw TimestampParseError("A number of the time text is too large to be a time");
    return *ms;
}

std::wstring Timestamp::findTimestampFormat(std::wstring::const_iterator begin, std::wstring::const_iterator end) {
    const std::wstring P = std::wstring(L"[[:punct:]") + NON_BREAKING_HYPHEN + L"]";
    // Group 1 is an optional opening mark that must return at the end, and group 2 is the
    // separator, which must repeat if there is a middle number. The fraction may have a separator
    // of its own, as in "#01:02:03-4#".
    static const boost::wregex candidate(L"(" + P + L"?)[[:digit:]]{1,2}(" + P + L")([[:digit:]]{1,2}\\2){0,1}[[:digit:]]{1,2}(" +
                                         P + L"[[:digit:]]{1,3})?\\1");
    static const boost::wregex threeParts(P + L"?([[:digit:]]{1,2}" + P + L"){2}[[:digit:]]{1,3}" + P + L"?");
    static const boost::wregex sameSeparator(P + L"?[[:digit:]]{1,2}(" + P + L")[[:digit:]]{1,2}\\1[[:digit:]]{1,3}" + P + L"?");
    static const boost::wregex twoParts(P + L"?[[:digit:]]{1,2}" + P + L"[[:digit:]]{1,3}" + P + L"?");
    static const boost::wregex enclosed(L"(" + P + L")([[:digit:]]{1,2}" + P + L")[[:digit:]]{1,2}\\1");

    std::map<std::wstring, int> counts;
    for (boost::wsregex_iterator it(begin, end, candidate), stop; it != stop; ++it) {
        const std::wstring piece = it->str();
        std::size_t firstLetter;  // index into "HMS"
        if (boost::regex_match(piece, threeParts))
            firstLetter = boost::regex_match(piece, sameSeparator) ? 0 : 1;
        else if (boost::regex_match(piece, twoParts)) {
            // Two bare numbers such as "3-4" are common in ordinary text, so they count only
            // between two equal marks: "#12:34#" does, "12:34" does not.
            if (!boost::regex_match(piece, enclosed)) continue;
            firstLetter = 1;
        } else
            firstLetter = 0;

        std::wstring format = piece;
        for (std::size_t l = firstLetter; l < 3; ++l) {
            const wchar_t letter = L"HMS"[l];
            // Earlier numbers are letters by now, so the first digit left begins the next number.
            // "02:03-4" starts at M and becomes "MM:SS-4" here.
            const std::size_t pos = std::find_if(format.begin(), format.end(), isAsciiDigit) - format.begin();
            if (pos == format.size()) break;
            format[pos] = letter;
            if (pos + 1 < format.size() && isAsciiDigit(format[pos + 1])) format[pos + 1] = letter;
        }
        // Digits still left are the fraction, and their count is kept: "4" becomes m and "450"
        // becomes mmm.
        std::replace_if(format.begin(), format.end(), isAsciiDigit, L'm');
        ++counts[format];
    }

    std::wstring best;
    int bestCount = 0;
    for (const auto& [format, count] : counts) {
        // The map runs in sorted order, so the strict comparison keeps the first of several
        // equally frequent formats.
        if (count > bestCount) {
            best = format;
            bestCount = count;
        }
    }
    return best;
}
