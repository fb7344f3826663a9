#pragma once
// The SAX2 handlers of the two parts of a DOCX package that the reader
// reads: the styles part gives the named styles with the bold, italic,
// underline and strikethrough they switch on; the document part gives the
// text with paragraph ends (U+2029), line breaks, tabs and the formatting of
// its runs. Elements and attributes are recognised by the word-processing
// namespace and their local names, whatever prefix the part binds.
#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// What the handlers of both parts share. The parser reads the parts without
// namespace processing (its look-up of a prefix walks through every open
// element, which makes deep nesting cost the square of its depth): the
// handler resolves the prefixes itself, with one stack of bindings per
// prefix. An undeclared prefix, a document type declaration the reader did
// not see before the parse end it with std::runtime_error, elements nested
// deeper than XmlLoader::MAX_ELEMENT_DEPTH and more entity expansions than
// the parser allows with RefusedFile.
class DocxPartHandler : public xercesc::DefaultHandler {
public:
    void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName,
                      const xercesc::Attributes& attributes) final;
    void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName) final;
    void startDTD(const XMLCh* name, const XMLCh* publicId, const XMLCh* systemId) override;
    void fatalError(const xercesc::SAXParseException& e) override;

    // Whether the part may have a document type declaration: only one whose
    // entities were checked before the parse.
    void allowDoctype(bool allowed) { doctypeAllowed = allowed; }

protected:
    // The attributes of an element, namespace declarations left out.
    class WordAttributes {
    public:
        // The value of the word-processing attribute of that local name, or
        // null.
        const XMLCh* value(std::u16string_view localName) const;
        bool empty() const { return attributes.empty(); }

    private:
        friend class DocxPartHandler;
        struct Attribute {
            std::u16string_view localName;
            const XMLCh* value;
            bool word;
        };
        std::vector<Attribute> attributes;
    };

    // The local name of a word-processing element; empty for elements of
    // other namespaces.
    virtual void startWordElement(std::u16string_view name, const WordAttributes& attributes) = 0;
    virtual void endWordElement(std::u16string_view name) = 0;

private:
    enum class Namespace : unsigned char { WORD, OTHER };
    // Whether the name's prefix names the word-processing namespace; the
    // local name is what follows the prefix.
    bool isWord(std::u16string_view qualifiedName, bool attribute, std::u16string_view& localName) const;

    struct PrefixHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view prefix) const { return std::hash<std::u16string_view>{}(prefix); }
    };
    std::unordered_map<std::u16string, std::vector<Namespace>, PrefixHash, std::equal_to<>> bindings;
    // The prefixes the open elements declared, one after the other, and
    // where each open element's declarations start in that list.
    std::vector<std::u16string> declared;
    std::vector<std::size_t> openElements;
    WordAttributes current;
    bool doctypeAllowed = false;
};

class DocxStylesHandler : public DocxPartHandler {
public:
    DocxStylesHandler();

    void endDocument() override;

    // Every style with an id, in the order of the part.
    std::vector<DocxStyle> getAllStyles() const { return styles; }

private:
    void startWordElement(std::u16string_view name, const WordAttributes& attributes) override;
    void endWordElement(std::u16string_view) override {}
    void newStyle(const WordAttributes& attributes);

    std::vector<DocxStyle> styles;
    DocxStyle currentStyle;
};

class DocxDocumentHandler : public DocxPartHandler {
public:
    // The styles must outlive the handler.
    explicit DocxDocumentHandler(const std::vector<DocxStyle>& styles);

    void characters(const XMLCh* chars, XMLSize_t length) override;

    const vn::rtf::VnDocument& getVnDocument() const { return document; }

private:
    void startWordElement(std::u16string_view name, const WordAttributes& attributes) override;
    void endWordElement(std::u16string_view name) override;
    const DocxStyle& findStyle(const std::string& id, const DocxStyle& otherwise) const;

    vn::rtf::VnDocument document;
    const std::vector<DocxStyle>& styles;
    DocxStyle paragraphStyle;
    DocxStyle runStyle;
    bool skipping = false;
    bool inText = false;
    std::string buffer;
};
