#pragma once
// Conversions between xerces-c strings (UTF-16) and UTF-8.
#include <xercesc/util/XMLString.hpp>

#include <string>
#include <string_view>

namespace vn::xml {

// Starts the XML library once for the whole process (it stays up until the
// process ends). Every user of the library's objects calls this first; it is
// cheap after the first call.
void ensurePlatform();

// Calls ensurePlatform() on construction; a first member or base makes a
// class safe to construct before anything else started the library.
struct PlatformUser {
    PlatformUser() { ensurePlatform(); }
};

// The UTF-16 text as UTF-8; empty for a null pointer.
std::string toUtf8(const XMLCh* text);

// The UTF-16 text as a wide string, one element per character; empty for a
// null pointer.
std::wstring toWide(const XMLCh* text);
// Appends the UTF-16 text to a wide string.
void appendWide(std::wstring& out, const XMLCh* text);
void appendWide(std::wstring& out, std::u16string_view text);

// The wide text as UTF-8 that XML 1.0 can carry: every element that is no
// XML character (control characters other than tab, line feed and carriage
// return, surrogates, U+FFFE, U+FFFF, values above U+10FFFF) becomes one
// blank, so that character counts, and with them positions, stay the same.
std::string xmlSafeText(const std::wstring& text);
// Appends xmlSafeText(text) to the string.
void appendXmlSafeText(std::string& out, std::wstring_view text);

// A UTF-8 text as a xerces-c string, owned by the object.
class XStr {
public:
    explicit XStr(std::string_view utf8);
    ~XStr();
    XStr(const XStr&) = delete;
    XStr& operator=(const XStr&) = delete;
    const XMLCh* get() const { return text; }
    operator const XMLCh*() const { return text; }

private:
    XMLCh* text = nullptr;
};

}  // namespace vn::xml
