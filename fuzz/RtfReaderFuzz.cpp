// libFuzzer target: any bytes through the RTF reader. The reader must end,
// and what it hands on must be UTF-8.
#include <utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "import/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vn::rtf::VnDocument document;
    const char* first = reinterpret_cast<const char*>(data);
    vn::rtf::parser::parseRtf(first, first + size, document);
    for (auto it = document.getElementsBegin(); it != document.getElementsEnd(); ++it) {
        const std::string& text = (*it)->getTextRef();
        if (!utf8::is_valid(text.begin(), text.end())) std::abort();
    }
    return 0;
}
