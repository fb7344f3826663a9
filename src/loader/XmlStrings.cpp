#include "loader/XmlStrings.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include <cstring>

using namespace xercesc;

namespace vn::xml {

std::string toUtf8(const XMLCh* text) {
    if (text == nullptr || *text == 0) return std::string();
    TranscodeToStr out(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(out.str()), out.length());
}

void appendWide(std::wstring& out, const XMLCh* text) {
    if (text == nullptr) return;
    for (const XMLCh* p = text; *p != 0; ++p) {
        const char32_t c = *p;
        if (c >= 0xd800 && c <= 0xdbff && p[1] >= 0xdc00 && p[1] <= 0xdfff) {
            out += static_cast<wchar_t>(0x10000 + ((c - 0xd800) << 10) + (p[1] - 0xdc00));
            ++p;
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
}

std::wstring toWide(const XMLCh* text) {
    std::wstring out;
    appendWide(out, text);
    return out;
}

XStr::XStr(std::string_view utf8) {
    TranscodeFromStr in(reinterpret_cast<const XMLByte*>(utf8.data()), utf8.size(), "UTF-8");
    text = in.adopt();
}

XStr::~XStr() {
    XMLPlatformUtils::fgMemoryManager->deallocate(text);
}

}  // namespace vn::xml
