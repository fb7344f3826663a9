// libFuzzer target: any bytes as a DOCX package, and as its document part.
// Failures must come as exceptions, and the text must be UTF-8.
#include <utf8.h>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/XMLException.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "import/DocxReader.h"

namespace {

void check(const vn::rtf::VnDocument& document) {
    for (auto it = document.getElementsBegin(); it != document.getElementsEnd(); ++it) {
        const std::string& text = (*it)->getTextRef();
        if (!utf8::is_valid(text.begin(), text.end())) std::abort();
    }
}

template <typename Read>
void attempt(Read read) {
    try {
        check(read());
    } catch (const std::exception&) {
    } catch (const xercesc::XMLException&) {
    } catch (const xercesc::SAXException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    attempt([&] { return DocxReader::parseDocxBytes(bytes, "fuzz.docx"); });
    attempt([&] { return DocxReader::parseDocumentXml(bytes, DocxReader::parseStylesXml(bytes)); });
    return 0;
}
