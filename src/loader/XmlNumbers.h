#pragma once
// Reading a number of an XML attribute value, shared by the DOM and the tree
// readers.
#include <xercesc/util/NumberFormatException.hpp>

#include <cstdint>
#include <limits>

namespace vn::xml {

template <typename Char>
bool isXmlBlank(Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\n') || c == Char('\r');
}

// The characters [begin, end) as a signed 32-bit number, blanks around it
// allowed. An empty or malformed text and a number outside the signed 32-bit
// range raise xercesc::NumberFormatException.
template <typename Char>
int parseInt32(const Char* begin, const Char* end) {
    using xercesc::NumberFormatException;
    using xercesc::XMLExcepts;
    while (begin != end && isXmlBlank(*begin)) ++begin;
    while (end != begin && isXmlBlank(*(end - 1))) --end;
    if (begin == end) ThrowXML(NumberFormatException, XMLExcepts::XMLNUM_emptyString);

    bool negative = false;
    if (*begin == Char('+') || *begin == Char('-')) {
        negative = *begin == Char('-');
        ++begin;
    }
    if (begin == end) ThrowXML(NumberFormatException, XMLExcepts::XMLNUM_Inv_chars);
    // Magnitude of the smallest int, the largest the text may name.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : std::numeric_limits<int>::max();
    std::int64_t magnitude = 0;
    for (; begin != end; ++begin) {
        if (*begin < Char('0') || *begin > Char('9')) ThrowXML(NumberFormatException, XMLExcepts::XMLNUM_Inv_chars);
        magnitude = magnitude * 10 + (*begin - Char('0'));
        if (magnitude > limit) ThrowXML(NumberFormatException, XMLExcepts::Str_ConvertOverflow);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace vn::xml
