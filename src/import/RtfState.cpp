/*
 * Decodes the escapes and non-ASCII bytes of an RTF file to UTF-8 under the code page of the
 * selected font. Control words change the current state through evalControl; bytes then pass
 * through evalHexChar to the ICU converter of that code page, and from UTF-16 to UTF-8. A lead
 * byte or a high surrogate waits in a member between calls, so calls must come in file order.
 */
#include "import/RtfState.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace vn::rtf::parser {

namespace {

const char REPLACEMENT[] = "\xEF\xBF\xBD";

void appendUtf8(std::string& out, UChar32 c) {
    char buffer[4];
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(buffer, length, 4, c, error);
    if (error) {
        out += REPLACEMENT;
    } else {
        out.append(buffer, static_cast<std::size_t>(length));
    }
}

// UTF-16 code units as UTF-8, unpaired surrogate halves as U+FFFD.
std::string utf16ToUtf8(const UChar* units, int32_t length) {
    std::string out;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U16_NEXT moves i on by one unit, or by two for a pair, so c is a surrogate here only
        // when its other half is absent.
        U16_NEXT(units, i, length, c);
        appendUtf8(out, U_IS_SURROGATE(c) ? 0xFFFD : c);
    }
    return out;
}

}  // namespace

// -3913 becomes 61623 (U+F0B7). A value below -65536 is still negative after the addition and
// gives no text.
std::string rtfUc2Str_::operator()(int value) const {
    long v = value;
    if (v < 0) v += 65536;
    if (v < 0 || v > 0x10FFFF) return std::string();
    std::string out;
    if (v <= 0xFFFF && U_IS_SURROGATE(v)) {
        out = REPLACEMENT;
    } else if (v == 0) {
        out.push_back('\0');
    } else {
        appendUtf8(out, static_cast<UChar32>(v));
    }
    return out;
}

const std::map<int, int> RtfState::charsetCodepageMap = {
    {0, 1252},   {77, 10000},  {85, 10006},  {86, 10081},  {88, 10029},  {89, 10007}, {128, 932},
    {129, 949},  {134, 936},   {136, 950},   {161, 1253},  {162, 1254},  {163, 1258}, {177, 1255},
    {178, 1256}, {186, 1257},  {204, 1251},  {222, 874},   {238, 1250},  {254, 437},  {255, 850},
};

// Owns one ICU converter, closed in the destructor; a copy would close the same handle twice.
// Where starters is true, the byte begins a double-byte character.
struct RtfState::Converter {
    UConverter* converter = nullptr;
    UBool starters[256] = {};

    explicit Converter(int codepage) {
        UErrorCode status = U_ZERO_ERROR;
        // 1252 gives "windows-1252". A name that ICU cannot open leads to the default converter
        // below.
        const std::string name = "windows-" + std::to_string(codepage);
        converter = ucnv_open(name.c_str(), &status);
        if (U_FAILURE(status) || converter == nullptr) {
            // The platform's own character set.
            status = U_ZERO_ERROR;
            converter = ucnv_open(nullptr, &status);
            if (U_FAILURE(status)) converter = nullptr;
            return;
        }
        if (ucnv_getType(converter) == UCNV_MBCS || ucnv_getType(converter) == UCNV_DBCS) {
            status = U_ZERO_ERROR;
            ucnv_getStarters(converter, starters, &status);
            if (U_FAILURE(status)) std::fill(std::begin(starters), std::end(starters), false);
        }
    }
    ~Converter() {
        if (converter != nullptr) ucnv_close(converter);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string decode(const char* bytes, int32_t length) {
        if (converter == nullptr) return std::string();
        UChar units[8];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        const int32_t count = ucnv_toUChars(converter, units, 8, bytes, length, &status);
        // The input is one or two bytes, so eight units are ample. A result without a terminator
        // is accepted because count gives its length.
        if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return REPLACEMENT;
        return utf16ToUtf8(units, count);
    }
};

// Defined here, where Converter is complete, as the map of unique_ptr needs for destroying its
// entries.
RtfState::RtfState() = default;
RtfState::~RtfState() = default;

// Puts back the skip count and code page; fonts and waiting halves run on past the closing brace.
void RtfState::restoreState() {
    if (savedStates.empty()) return;
    current = savedStates.back();
    savedStates.pop_back();
}

void RtfState::evalControl(const std::string& name, int value) {
    if (name == "uc") {
        // Stored as given; the grammar raises a negative count to zero when it uses it.
        current.unicodeCount = value;
    } else if (name == "f") {
        activateFont(value);
    }
}

void RtfState::addFonts(const std::vector<Font>& table) {
    for (Font font : table) {
        // The font's own code page wins over its charset. With charset 128 and no code page, the
        // font gets 932.
        if (font.codepage == 0) font.codepage = getCpForCharset(font.charset);
        fonts.emplace(font.number, font);
    }
}

int RtfState::activateFont(int number) {
    // An unknown number is entered with code page 0, and addFonts does not replace it later, so
    // the font table has to come before the first use of its fonts.
    const auto found = fonts.try_emplace(number, Font{number, 0, 0}).first;
    current.codepage = found->second.codepage;
    return current.codepage;
}

int RtfState::getCpForCharset(int charset) {
    const auto found = charsetCodepageMap.find(charset);
    return found == charsetCodepageMap.end() ? 0 : found->second;
}

RtfState::Converter& RtfState::converterFor(int codepage) {
    auto& slot = converters[codepage];
    // A converter that could not be opened is kept as well, so the attempt is not repeated for
    // each byte.
    if (!slot) slot = std::make_unique<Converter>(codepage);
    return *slot;
}

// Under code page 932, the escapes 82 and a0 make one character: the first call stores 82 and
// returns nothing, the second decodes both bytes to U+3042.
std::string RtfState::evalHexChar(int byte) {
    Converter& converter = converterFor(current.codepage);
    char input[2];
    int32_t length = 0;
    if (pendingLeadByte != 0) {
        input[length++] = static_cast<char>(pendingLeadByte);
        input[length++] = static_cast<char>(byte);
        pendingLeadByte = 0;
        pendingFromRaw = false;
    } else if (converter.starters[byte & 0xFF]) {
        pendingLeadByte = byte & 0xFF;
        pendingFromRaw = false;
        return std::string();
    } else {
        input[length++] = static_cast<char>(byte);
    }
    // A zero byte ends the input.
    if (input[0] == '\0') return std::string();
    if (length == 2 && input[1] == '\0') length = 1;
    return converter.decode(input, length);
}

std::string RtfState::evalRawByte(int byte) {
    const bool wasPending = pendingLeadByte != 0;
    std::string out = evalHexChar(byte);
    // Marks a lead byte that this very call stored. The grammar then sends the next printable byte
    // here too: under 932 the bytes 83 41 are one character, although 41 alone is "A".
    if (!wasPending && pendingLeadByte != 0) pendingFromRaw = true;
    return out;
}

// -10179 and -8704 are D83D and DE00: the first call keeps its half, the second returns U+1F600.
std::string RtfState::evalUnicode(int value) {
    const long v = value < 0 ? static_cast<long>(value) + 65536 : value;
    if (v >= 0xD800 && v <= 0xDBFF) {
        // With two first halves in a row, the earlier one goes out as U+FFFD before the new one
        // takes its place.
        std::string out = takePendingSurrogate();
        pendingHighSurrogate = static_cast<int>(v);
        return out;
    }
    if (v >= 0xDC00 && v <= 0xDFFF && pendingHighSurrogate != 0) {
        const UChar32 c = U16_GET_SUPPLEMENTARY(pendingHighSurrogate, v);
        pendingHighSurrogate = 0;
        std::string out;
        appendUtf8(out, c);
        return out;
    }
    // The waiting half goes out first to keep the file's order. The original value is passed on
    // because rtfUc2Str_ adds 65536 itself.
    return takePendingSurrogate() + rtfUc2Str_()(value);
}

// Clears the half so that it goes out once. The grammar's flush calls this when it has text to
// add; with none, the half keeps waiting for its partner.
std::string RtfState::takePendingSurrogate() {
    if (pendingHighSurrogate == 0) return std::string();
    pendingHighSurrogate = 0;
    return REPLACEMENT;
}

}  // namespace vn::rtf::parser
