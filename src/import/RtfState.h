#pragma once
// What the RTF reader keeps beside the document it fills: the unicode skip
// count and the code page that a group saves and restores, the font table
// that gives each font its code page, and the first byte of a double-byte
// character whose second byte has not come yet. Turns escaped and raw
// bytes (through the code page in force) and unicode escapes into UTF-8.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct UConverter;

namespace vn::rtf::parser {

struct RtfStateData {
    int unicodeCount = 1;
    int codepage = 1252;
};

struct Font {
    int number = 0;
    int codepage = 0;
    int charset = 0;
};

// A unicode escape's value as UTF-8; negative values count from 65536, a
// lone surrogate half gives U+FFFD, a value outside Unicode nothing.
struct rtfUc2Str_ {
    std::string operator()(int value) const;
};

class RtfState {
public:
    RtfState();
    ~RtfState();
    RtfState(const RtfState&) = delete;
    RtfState& operator=(const RtfState&) = delete;

    void saveState() { savedStates.push_back(current); }
    void restoreState();
    int getUnicodeCount() const { return current.unicodeCount; }
    int getCodepage() const { return current.codepage; }

    // "uc" sets the skip count, "f" selects a font; other words do nothing.
    void evalControl(const std::string& name, int value);
    // Enters the fonts; the first entry of a number stays.
    void addFonts(const std::vector<Font>& table);
    // Selects the font's code page (0 for a font no table defined).
    int activateFont(int number);
    // 0 for a charset without a code page.
    static int getCpForCharset(int charset);

    // A byte given as a hexadecimal escape; empty while a double-byte
    // character waits for its second byte.
    std::string evalHexChar(int byte);
    // A byte of the file itself (0x80 and above, or any byte that completes
    // a double-byte character begun by a byte of the file), decoded the same
    // way.
    std::string evalRawByte(int byte);
    bool isRawLeadBytePending() const { return pendingLeadByte != 0 && pendingFromRaw; }

    // A unicode escape. Two escapes that form a surrogate pair give the one
    // character; the first half waits (see takePendingSurrogate).
    std::string evalUnicode(int value);
    // U+FFFD for a first surrogate half that no second half followed, so it
    // can go out before other text; empty otherwise.
    std::string takePendingSurrogate();

    static const std::map<int, int> charsetCodepageMap;

private:
    struct Converter;
    Converter& converterFor(int codepage);

    RtfStateData current;
    std::deque<RtfStateData> savedStates;
    int pendingLeadByte = 0;
    bool pendingFromRaw = false;
    int pendingHighSurrogate = 0;
    std::map<int, Font> fonts;
    // Opened once per code page and kept for the state's life.
    std::map<int, std::unique_ptr<Converter>> converters;
};

}  // namespace vn::rtf::parser
