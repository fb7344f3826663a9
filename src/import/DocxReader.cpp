#include "import/DocxReader.h"

#include <Poco/StreamCopier.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>
#include <Poco/SAX/Attributes.h>
#include <Poco/SAX/DefaultHandler.h>
#include <Poco/SAX/SAXException.h>
#include <Poco/SAX/SAXParser.h>
#include <tinyxml2.h>

#include <boost/filesystem/fstream.hpp>

#include <cstring>
#include <sstream>
#include <stdexcept>

#include "utils/Converter.h"

namespace fs = boost::filesystem;
using namespace tinyxml2;

namespace {

// Collects paragraphs, runs and their styles from the SAX events of the main
// document part.
class Collector : public Poco::XML::DefaultHandler {
public:
    explicit Collector(vn::rtf::VnDocument& document) : document(document) {}

    void startElement(const Poco::XML::XMLString&, const Poco::XML::XMLString& localName,
                      const Poco::XML::XMLString&, const Poco::XML::Attributes& attributes) override {
        if (skipDepth > 0) {
            ++skipDepth;
            return;
        }
        if (localName == "del" || localName == "moveFrom" || localName == "pPr" || localName == "sectPr" ||
            localName == "instrText" || localName == "delText" || localName == "footnoteReference" ||
            localName == "endnoteReference") {
            skipDepth = 1;
            return;
        }
        if (localName == "p") {
            if (paragraphs++ > 0) document.newParagraph();
        } else if (localName == "r") {
            inRun = true;
            styles = 0;
        } else if (localName == "rPr") {
            inProperties = inRun;
        } else if (inProperties) {
            if (switchedOn(attributes)) {
                if (localName == "b") styles |= 1;
                if (localName == "i") styles |= 2;
                if (localName == "u") styles |= 4;
                if (localName == "strike" || localName == "dstrike") styles |= 8;
            }
        } else if (inRun) {
            if (localName == "t") {
                inText = true;
            } else if (localName == "tab") {
                document.appendText(L"\t", styles);
            } else if (localName == "br" || localName == "cr") {
                document.newParagraph();
            } else if (localName == "noBreakHyphen") {
                document.appendText(L"-", styles);
            }
        }
    }

    void endElement(const Poco::XML::XMLString&, const Poco::XML::XMLString& localName,
                    const Poco::XML::XMLString&) override {
        if (skipDepth > 0) {
            --skipDepth;
            return;
        }
        if (localName == "t" && inText) {
            document.appendText(Converter::str2wstr(text), styles);
            text.clear();
            inText = false;
        } else if (localName == "rPr") {
            inProperties = false;
        } else if (localName == "r") {
            inRun = false;
        }
    }

    void characters(const Poco::XML::XMLChar ch[], int start, int length) override {
        if (inText && skipDepth == 0) text.append(ch + start, static_cast<size_t>(length));
    }

    void fatalError(const Poco::XML::SAXException& e) override { throw e; }

private:
    // A switch property such as <w:b/> or <w:b w:val="false"/>.
    static bool switchedOn(const Poco::XML::Attributes& attributes) {
        for (int i = 0; i < attributes.getLength(); ++i) {
            if (attributes.getLocalName(i) != "val") continue;
            const std::string& value = attributes.getValue(i);
            return value != "0" && value != "false" && value != "off" && value != "none";
        }
        return true;
    }

    vn::rtf::VnDocument& document;
    int paragraphs = 0;
    int skipDepth = 0;
    bool inRun = false;
    bool inProperties = false;
    bool inText = false;
    int styles = 0;
    std::string text;
};

std::string readEntry(std::istream& in, const Poco::Zip::ZipArchive& archive, const std::string& name) {
    const auto header = archive.findHeader(name);
    if (header == archive.headerEnd()) return std::string();
    in.clear();
    Poco::Zip::ZipInputStream entry(in, header->second);
    std::ostringstream out;
    Poco::StreamCopier::copyStream(entry, out);
    return out.str();
}

// The main document part named by the package relationships; the usual name
// when they name none.
std::string mainPartName(const std::string& rels) {
    XMLDocument doc;
    if (rels.empty() || doc.Parse(rels.data(), rels.size()) != XML_SUCCESS || doc.RootElement() == nullptr) {
        return "word/document.xml";
    }
    for (const XMLElement* r = doc.RootElement()->FirstChildElement(); r != nullptr; r = r->NextSiblingElement()) {
        const char* type = r->Attribute("Type");
        const char* target = r->Attribute("Target");
        if (type == nullptr || target == nullptr) continue;
        const std::string t = type;
        if (t.size() >= 15 && t.compare(t.size() - 15, 15, "/officeDocument") == 0) {
            std::string name = target;
            while (!name.empty() && name.front() == '/') name.erase(0, 1);
            return name;
        }
    }
    return "word/document.xml";
}

}  // namespace

vn::rtf::VnDocument DocxReader::parseDocx(const fs::path& path) {
    fs::ifstream in(path, std::ios::binary);
    if (!in) throw std::ios_base::failure("Could not open " + path.string());
    const Poco::Zip::ZipArchive archive(in);
    const std::string part = mainPartName(readEntry(in, archive, "_rels/.rels"));
    const std::string xml = readEntry(in, archive, part);
    if (xml.empty()) throw std::runtime_error("No document part in " + path.string());
    return parseDocumentXml(xml);
}

vn::rtf::VnDocument DocxReader::parseDocumentXml(const std::string& xml) {
    vn::rtf::VnDocument document;
    Collector collector(document);
    Poco::XML::SAXParser parser;
    parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACES, true);
    parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_GENERAL_ENTITIES, false);
    parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_PARAMETER_ENTITIES, false);
    parser.setContentHandler(&collector);
    parser.setErrorHandler(&collector);
    parser.parseMemoryNP(xml.data(), xml.size());
    return document;
}
