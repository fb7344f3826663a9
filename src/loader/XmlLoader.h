#pragma once
// Reads one XML file into a DOM, validated against the schema of its
// namespace, and answers element and attribute queries.
//
// The parser never fetches anything on its own: schemas come from the
// resolver (the texts the program carries), external entities and DTDs are
// not loaded, and entity expansion is limited, both in the number of
// expansions and in the text they give (a document type declaration the
// check cannot read is refused). The first error ends the parse, and
// so does an element nested deeper than MAX_ELEMENT_DEPTH. Control characters
// that XML forbids are blanked before parsing.
#include <xercesc/dom/DOM.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <boost/filesystem/path.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "loader/XmlErrorHandler.h"
#include "loader/XmlStrings.h"

class XmlLoader {
public:
    // The message of every failed parse or validation.
    static const char* const VALIDATION_FAILED;
    // Printed before it for a document whose type declaration the parser
    // found where checkEntityExpansion saw none: the declaration of a
    // document in another encoding (UTF-16, say). Such a document fails
    // before any of its entities is declared.
    static const char* const UNCHECKED_DOCTYPE;
    // The cap on entity expansion of every parse: far above what any project
    // file needs, far below what would exhaust memory.
    static constexpr XMLSize_t ENTITY_EXPANSION_LIMIT = 10000;
    // The most bytes that all entity references of a file may expand to
    // together.
    static constexpr std::uint64_t MAX_ENTITY_TEXT = std::uint64_t{1} << 20;
    // The deepest nesting of elements a file may have: far deeper than any
    // code tree of a real project.
    static constexpr size_t MAX_ELEMENT_DEPTH = 131072;

    // Raises std::logic_error(VALIDATION_FAILED) when the entity references of
    // the document could expand to more than MAX_ENTITY_TEXT bytes. Entities
    // can only be declared in the document's internal subset: the external
    // DTD is never loaded.
    static void checkEntityExpansion(std::string_view bytes);
    // Whether the document that starts with these bytes (control characters
    // blanked) is known to have no document type declaration, and so no
    // entities: true once the bytes reach past the prolog to something else;
    // false while they might still lead to one.
    static bool hasNoDoctype(std::string_view start);

    // `externalSchemaLocation`: namespace/location pairs in the parser's
    // external schema location syntax, or null.
    XmlLoader(xercesc::XMLEntityResolver& resolver, const char* externalSchemaLocation);
    ~XmlLoader();
    XmlLoader(const XmlLoader&) = delete;
    XmlLoader& operator=(const XmlLoader&) = delete;

    // Loads, cleans, parses and validates the file. False, with the reason on
    // the standard output, when the file cannot be read, is not well-formed
    // or breaks its schema; then nothing may be queried.
    bool importFile(const boost::filesystem::path& path);

    // The file's bytes with every control character other than tab, line
    // feed and carriage return (U+0001 to U+001F) replaced by a blank.
    // Raises std::ios_base::failure when the file cannot be read.
    static std::string loadFileContent(const boost::filesystem::path& path);
    // Blanks the control characters in place.
    static void blankControlCharacters(std::string& bytes);
    static void blankControlCharacters(char* data, size_t size);
    // The bytes as the parser's input (not copied; they must outlive it).
    static std::unique_ptr<xercesc::InputSource> memoryInput(const std::string& bytes);

    // Parses the bytes (not copied; they must live until the parse returns).
    // Raises std::logic_error(VALIDATION_FAILED) when the parser reported an
    // error or a fatal error.
    void parseFileContent(const std::string& bytes);

    // The first element that the path names, or null. Paths starting with
    // "/" start at the document, others at the context element (the root
    // without one). Prefixes are resolved through the root element's
    // namespace declarations; an undeclared prefix raises the evaluator's
    // exception.
    xercesc::DOMElement* getElement(const std::string& path, const xercesc::DOMElement* context = nullptr) const;
    // The attribute's value in UTF-8; empty when absent.
    static std::string getAttributeVal(const char* name, const xercesc::DOMElement* element);
    // The attribute as a signed 32-bit number (blanks around it allowed).
    // An absent, empty or malformed value, and a number outside the signed
    // 32-bit range, raise xercesc::NumberFormatException.
    static int getAttributeIntVal(const char* name, const xercesc::DOMElement* element);

    xercesc::DOMDocument* getDocument() const { return document; }
    xercesc::DOMElement* getRootElement() const { return root; }

private:
    xercesc::DOMElement* findChild(const std::string& step, const xercesc::DOMElement* context) const;
    // Whether an element answers one plain step ("vn:text" or "text").
    bool stepMatches(const std::string& step, const xercesc::DOMElement* element) const;

    vn::xml::PlatformUser platformUser;
    xercesc::XMLEntityResolver& resolver;
    std::string externalSchemaLocation;
    bool hasExternalSchemaLocation;
    XmlErrorHandler errorHandler;
    xercesc::SecurityManager securityManager;
    class Parser;
    std::unique_ptr<Parser> parser;

    xercesc::DOMDocument* document = nullptr;
    xercesc::DOMElement* root = nullptr;
    xercesc::DOMXPathNSResolver* nsResolver = nullptr;
};
