#pragma once
// Reads a DOCX file (a ZIP package of word-processing markup) into a
// formatted-text document: the text of "word/document.xml" with the
// formatting of its runs and of the styles in "word/styles.xml". No other
// part is read. The parts are read from the package in memory; nothing is
// written to disk.
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include <boost/filesystem/path.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "import/DocxHandlers.h"
#include "import/VnDocument.h"

class DocxReader {
public:
    // A part larger than this, unpacked, is refused.
    static constexpr std::size_t MAX_PART_SIZE = 256u << 20;

    // Raises std::runtime_error "Failed to open file <path>/word/document.xml"
    // when the package has no document part, the ZIP library's exception
    // for a file that is no ZIP package, the parser's exception for a part
    // that is not well-formed, and RefusedFile (a std::runtime_error) when
    // a part is larger than MAX_PART_SIZE, its entity references would
    // expand to more than XmlLoader::MAX_ENTITY_TEXT bytes or more often
    // than XmlLoader::ENTITY_EXPANSION_LIMIT, or its elements nest deeper
    // than XmlLoader::MAX_ELEMENT_DEPTH.
    static vn::rtf::VnDocument parseDocx(const boost::filesystem::path& path);
    // The same for the package's bytes.
    static vn::rtf::VnDocument parseDocxBytes(const std::string& package, const std::string& name);

    static std::vector<DocxStyle> parseStylesXml(const std::string& content);
    static vn::rtf::VnDocument parseDocumentXml(const std::string& content, const std::vector<DocxStyle>& styles);

    // No namespace processing (the handlers resolve the prefixes), no
    // validation and no schema processing; nothing outside the part is ever
    // loaded (no external entities, no DTD) and entity expansion is bounded.
    static void initSaxReader(xercesc::SAX2XMLReader& reader);

    // The whole file; raises std::runtime_error "Failed to open file <path>".
    static std::string readFileContent(const std::string& path);
};
