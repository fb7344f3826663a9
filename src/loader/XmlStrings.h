#pragma once
// Conversions between xerces-c strings (UTF-16) and UTF-8.
#include <xercesc/util/XMLString.hpp>

#include <string>
#include <string_view>

namespace vn::xml {

// The UTF-16 text as UTF-8; empty for a null pointer.
std::string toUtf8(const XMLCh* text);

// The UTF-16 text as a wide string, one element per character; empty for a
// null pointer.
std::wstring toWide(const XMLCh* text);
// Appends the UTF-16 text to a wide string.
void appendWide(std::wstring& out, const XMLCh* text);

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
