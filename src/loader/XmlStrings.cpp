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

XStr::XStr(std::string_view utf8) {
    TranscodeFromStr in(reinterpret_cast<const XMLByte*>(utf8.data()), utf8.size(), "UTF-8");
    text = in.adopt();
}

XStr::~XStr() {
    XMLPlatformUtils::fgMemoryManager->deallocate(text);
}

}  // namespace vn::xml
