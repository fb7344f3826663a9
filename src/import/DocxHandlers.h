#pragma once
// The SAX2 handlers of the two parts of a DOCX package that the reader
// reads: the styles part gives the named styles with the bold, italic,
// underline and strikethrough they switch on; the document part gives the
// text with paragraph ends (U+2029), line breaks, tabs and the formatting of
// its runs. Elements and attributes are recognised by the word-processing
// namespace and their local names, whatever prefix the part binds.
#include <xercesc/sax2/DefaultHandler.hpp>

#include <string>
#include <vector>

#include "import/VnDocument.h"

class DocxStyle {
public:
    explicit DocxStyle(std::string id = std::string()) : styleId(std::move(id)) {}

    // Appends the command, also when it is there already.
    void add(CommandEnum command);
    // Removes every command of the value.
    void remove(CommandEnum command);
    const vn::rtf::CommandList& getStyleCommands() const { return styleCommands; }
    const std::string& getStyleId() const { return styleId; }

private:
    std::string styleId;
    vn::rtf::CommandList styleCommands;
};

class DocxStylesHandler : public xercesc::DefaultHandler {
public:
    DocxStylesHandler();

    void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName,
                      const xercesc::Attributes& attributes) override;
    void endDocument() override;
    void fatalError(const xercesc::SAXParseException& e) override;

    // Every style with an id, in the order of the part.
    std::vector<DocxStyle> getAllStyles() const { return styles; }

private:
    void newStyle(const xercesc::Attributes& attributes);

    std::vector<DocxStyle> styles;
    DocxStyle currentStyle;
};

class DocxDocumentHandler : public xercesc::DefaultHandler {
public:
    // The styles must outlive the handler.
    explicit DocxDocumentHandler(const std::vector<DocxStyle>& styles);

    void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName,
                      const xercesc::Attributes& attributes) override;
    void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName) override;
    void characters(const XMLCh* chars, XMLSize_t length) override;
    void fatalError(const xercesc::SAXParseException& e) override;

    const vn::rtf::VnDocument& getVnDocument() const { return document; }

private:
    const DocxStyle& findStyle(const std::string& id, const DocxStyle& otherwise) const;

    vn::rtf::VnDocument document;
    const std::vector<DocxStyle>& styles;
    DocxStyle paragraphStyle;
    DocxStyle runStyle;
    bool skipping = false;
    bool inText = false;
    std::string buffer;
};
