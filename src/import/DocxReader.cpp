#include "import/DocxReader.h"

#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <boost/filesystem/fstream.hpp>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "loader/XmlLoader.h"
#include "loader/XmlStrings.h"
#include "utils/RefusedFile.h"
#include "utils/ZipRecordCheck.h"

using namespace xercesc;
namespace fs = boost::filesystem;

namespace {

struct ReaderDeleter {
    void operator()(SAX2XMLReader* reader) const { delete reader; }
};

RefusedFile partTooLarge(const std::string& name) { return RefusedFile("DOCX_PART_TOO_LARGE", "Part too large: " + name); }

// The unpacked part, or nothing when the package has no such entry.
bool readPart(std::istream& in, const Poco::Zip::ZipArchive& archive, const std::string& name, std::string& out) {
    const auto header = archive.findHeader(name);
    if (header == archive.headerEnd()) return false;
    if (header->second.getUncompressedSize() > DocxReader::MAX_PART_SIZE) throw partTooLarge(name);
    in.clear();
    Poco::Zip::ZipInputStream entry(in, header->second);
    out.clear();
    char chunk[65536];
    while (entry.read(chunk, sizeof chunk) || entry.gcount() > 0) {
        out.append(chunk, static_cast<std::size_t>(entry.gcount()));
        // The header's size may lie.
        if (out.size() > DocxReader::MAX_PART_SIZE) throw partTooLarge(name);
    }
    return true;
}

// One parser per thread for every part read: making a parser costs more
// than parsing a short part. The handler is set anew for each part.
SAX2XMLReader& sharedReader() {
    struct Reader {
        const vn::xml::PlatformUser platform;
        SecurityManager securityManager;
        std::unique_ptr<SAX2XMLReader, ReaderDeleter> reader{XMLReaderFactory::createXMLReader()};
        Reader() {
            DocxReader::initSaxReader(*reader);
            securityManager.setEntityExpansionLimit(XmlLoader::ENTITY_EXPANSION_LIMIT);
            reader->setProperty(XMLUni::fgXercesSecurityManager, &securityManager);
        }
    };
    thread_local Reader shared;
    return *shared.reader;
}

void parse(const std::string& content, DocxPartHandler& handler) {
    // Bounded as every XML file the program reads: all entity references
    // of the part together expand to at most XmlLoader::MAX_ENTITY_TEXT
    // bytes. The check reads the bytes as they are; a document type
    // declaration it cannot see there (a part in another encoding) ends the
    // parse where it starts, before any entity is declared.
    try {
        XmlLoader::checkEntityExpansion(content);
    } catch (const std::logic_error&) {
        throw RefusedFile("FILE_ENTITIES_TOO_LARGE", "Entity references of a DOCX part expand to more than " +
                                                         std::to_string(XmlLoader::MAX_ENTITY_TEXT) + " bytes");
    }
    handler.allowDoctype(!XmlLoader::hasNoDoctype(content));
    SAX2XMLReader& reader = sharedReader();
    // No handler outlives its part.
    struct Detach {
        SAX2XMLReader& reader;
        ~Detach() {
            reader.setContentHandler(nullptr);
            reader.setErrorHandler(nullptr);
            reader.setLexicalHandler(nullptr);
        }
    } detach{reader};
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.setLexicalHandler(&handler);
    static const XMLCh bufferId[] = u"docx-part";
    const MemBufInputSource input(reinterpret_cast<const XMLByte*>(content.data()), content.size(), bufferId, false);
    reader.parse(input);
}

// The styles of the part. Packages written by one program carry the same
// styles part again and again (an exchange archive holds one per text and
// note), so the styles of the last part read are kept for an identical one.
std::vector<DocxStyle> stylesOf(const std::string& part) {
    thread_local std::string lastPart;
    thread_local std::vector<DocxStyle> lastStyles;
    thread_local bool known = false;
    if (!known || part != lastPart) {
        std::vector<DocxStyle> styles = DocxReader::parseStylesXml(part);
        known = false;
        lastPart = part;
        lastStyles = std::move(styles);
        known = true;
    }
    return lastStyles;
}

}  // namespace

void DocxReader::initSaxReader(SAX2XMLReader& reader) {
    // The handlers resolve the namespace prefixes themselves (see
    // DocxPartHandler).
    reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
    reader.setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, false);
    reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
    // The parts are never validated: without schema processing the parser
    // does not look for a grammar of each element's namespace (and report
    // every start tag as an error when it finds none).
    reader.setFeature(XMLUni::fgXercesSchema, false);
    reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(XMLUni::fgXercesSkipDTDValidation, true);
}

std::string DocxReader::readFileContent(const std::string& path) {
    fs::ifstream in(fs::path(path), std::ios::binary);
    if (!in) throw std::runtime_error("Failed to open file " + path);
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Failed to open file " + path);
    return out.str();
}

std::vector<DocxStyle> DocxReader::parseStylesXml(const std::string& content) {
    DocxStylesHandler handler;
    parse(content, handler);
    return handler.getAllStyles();
}

vn::rtf::VnDocument DocxReader::parseDocumentXml(const std::string& content, const std::vector<DocxStyle>& styles) {
    DocxDocumentHandler handler(styles);
    parse(content, handler);
    return handler.getVnDocument();
}

vn::rtf::VnDocument DocxReader::parseDocx(const fs::path& path) {
    return parseDocxBytes(readFileContent(path.string()), path.string());
}

vn::rtf::VnDocument DocxReader::parseDocxBytes(const std::string& package, const std::string& name) {
    vn::zip::checkEndRecords(package);
    std::istringstream in(package);
    const Poco::Zip::ZipArchive archive(in);
    std::string part;
    std::vector<DocxStyle> styles;
    if (readPart(in, archive, "word/styles.xml", part)) styles = stylesOf(part);
    if (!readPart(in, archive, "word/document.xml", part)) {
        throw std::runtime_error("Failed to open file " + name + "/word/document.xml");
    }
    return parseDocumentXml(part, styles);
}
