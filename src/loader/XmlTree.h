#pragma once
// A light element tree read in one validating pass with the streaming parser.
//
// Large project files are read this way: the streaming parser validates at
// the same speed as the DOM builder but builds nothing, and the tree keeps
// only what the loaders read (names, attributes in UTF-8, the text directly
// inside an element), which takes a fraction of a DOM's time and memory.
//
// The parser is set up exactly as XmlLoader's: schemas only from the
// resolver, no external entities or DTDs, bounded entity expansion, and
// control characters blanked before parsing.
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>

#include <boost/filesystem/path.hpp>

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "loader/XmlErrorHandler.h"
#include "loader/XmlStrings.h"

class XmlTreeElement {
public:
    // The name as written ("vn:text"), and the part after the prefix.
    const std::string& getQualifiedName() const { return qualifiedName; }
    std::string_view getLocalName() const { return std::string_view(qualifiedName).substr(localStart); }
    // Whether the element lies in the namespace of the document's root.
    bool inRootNamespace() const { return rootNamespace; }

    const XmlTreeElement* getFirstChild() const { return firstChild; }
    const XmlTreeElement* getNextSibling() const { return nextSibling; }
    bool hasChildNodes() const { return firstChild != nullptr || !text.empty(); }

    // The first child in the root's namespace with this local name, or null.
    const XmlTreeElement* child(std::string_view localName) const;
    // The child elements in order: all of them, or those with the local name
    // (in any namespace).
    std::vector<const XmlTreeElement*> children() const;
    std::vector<const XmlTreeElement*> children(std::string_view localName) const;

    // The character data directly inside the element (text of child elements
    // not included), as the parser delivered it.
    const std::u16string& getText() const { return text; }

    bool hasAttributes() const { return !attributes.empty(); }
    bool hasAttribute(std::string_view name) const { return find(name) != nullptr; }
    // The attribute's value in UTF-8; empty when absent.
    std::string attribute(std::string_view name) const;
    // The attribute as a signed 32-bit number (blanks around it allowed). An
    // absent, empty or malformed value, and a number outside the signed
    // 32-bit range, raise xercesc::NumberFormatException.
    int intAttribute(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& getAttributes() const { return attributes; }

private:
    friend class XmlTreeBuilder;
    const std::string* find(std::string_view name) const;

    std::string qualifiedName;
    size_t localStart = 0;
    bool rootNamespace = false;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::u16string text;
    XmlTreeElement* firstChild = nullptr;
    XmlTreeElement* lastChild = nullptr;
    XmlTreeElement* nextSibling = nullptr;
};

class XmlTreeReader {
public:
    explicit XmlTreeReader(xercesc::XMLEntityResolver& resolver);
    ~XmlTreeReader();
    XmlTreeReader(const XmlTreeReader&) = delete;
    XmlTreeReader& operator=(const XmlTreeReader&) = delete;

    // Loads, cleans, parses and validates the file into the tree. False,
    // with the reason on the standard output ("Validation of XML failed."
    // for a file that is not well-formed or breaks its schema), when the
    // file cannot be read; then the tree is empty.
    bool importFile(const boost::filesystem::path& path);

    // The root element; null before a successful import.
    const XmlTreeElement* getRootElement() const { return root; }
    // The root element's namespace, and what the prefix names on the root
    // element (empty when the root does not declare it), both in UTF-8.
    const std::string& getRootNamespace() const { return rootNamespaceUri; }
    std::string rootPrefixNamespace(std::string_view prefix) const;

    // The element that an absolute path of plain steps ("/vn:project/vn:texts")
    // names, where every prefixed step means the root's namespace; null when
    // there is none.
    const XmlTreeElement* getElement(std::string_view absolutePath) const;

private:
    friend class XmlTreeBuilder;
    void clear();

    vn::xml::PlatformUser platformUser;
    xercesc::XMLEntityResolver& resolver;
    XmlErrorHandler errorHandler;
    xercesc::SecurityManager securityManager;

    std::deque<XmlTreeElement> elements;
    const XmlTreeElement* root = nullptr;
    std::string rootNamespaceUri;
    std::vector<std::pair<std::string, std::string>> rootPrefixes;
};
