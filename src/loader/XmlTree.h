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
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>

#include <boost/filesystem/path.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "loader/XmlErrorHandler.h"
#include "loader/XmlStrings.h"

// Storage of the tree's parts in large blocks, handed out in runs that never
// move: a large file's tree makes hundreds of thousands of elements,
// attributes and values, which one allocation each would cost dearly, in
// time and in memory.
template <typename T>
class XmlTreeArena {
public:
    // Room for `count` values, default-initialised (characters are left
    // as they are); stays where it is until clear().
    T* allocate(size_t count) {
        if (count > BLOCK_SIZE / 4) {
            // A long run gets a block of its own, so that the current one is
            // not abandoned half used.
            return large.emplace_back(std::make_unique_for_overwrite<T[]>(count)).get();
        }
        if (blocks.empty() || used + count > BLOCK_SIZE) {
            blocks.push_back(std::make_unique_for_overwrite<T[]>(BLOCK_SIZE));
            used = 0;
        }
        T* run = blocks.back().get() + used;
        used += count;
        return run;
    }
    void clear() {
        blocks.clear();
        large.clear();
        used = 0;
        releasedFrom = releasedTo = Mark{};
    }

    // The state of the arena between two runs: how many blocks and long
    // runs it has handed out so far.
    struct Mark {
        size_t blocks = 0;
        size_t large = 0;
    };
    Mark mark() const { return {blocks.size(), large.size()}; }
    // Frees every block and long run that holds runs handed out between the
    // two marks and nothing else: the blocks begun after `from`, except the
    // one still in use at `to`. A list released ever further from the same
    // first element is walked on from where the previous call stopped.
    void release(Mark from, Mark to) {
        const bool goOn = releasedFrom.blocks == from.blocks && releasedFrom.large == from.large;
        const size_t firstBlock = goOn ? std::max(from.blocks, releasedTo.blocks) : from.blocks;
        const size_t firstLarge = goOn ? std::max(from.large, releasedTo.large) : from.large;
        size_t block = firstBlock;
        for (; block + 1 < to.blocks && block < blocks.size(); ++block) blocks[block].reset();
        size_t run = firstLarge;
        for (; run < to.large && run < large.size(); ++run) large[run].reset();
        releasedFrom = from;
        releasedTo = {block, run};
    }

private:
    // Blocks stay below the size whose release makes the allocator trim its
    // heap (64 KiB): blocks given back during a load would otherwise have
    // the heap shrunk and grown again, each time touching new pages.
    static constexpr size_t BLOCK_BYTES = (size_t{32} << 10) - 64;
    static constexpr size_t BLOCK_SIZE = BLOCK_BYTES / sizeof(T) > 16 ? BLOCK_BYTES / sizeof(T) : 16;
    std::vector<std::unique_ptr<T[]>> blocks;
    std::vector<std::unique_ptr<T[]>> large;
    size_t used = 0;
    Mark releasedFrom;
    Mark releasedTo;
};

// A name of an element or attribute, kept once per tree.
struct XmlTreeName {
    std::string qualified;
    size_t localStart = 0;
};

struct XmlTreeAttribute {
    const std::string& getQualifiedName() const { return name->qualified; }

    const XmlTreeName* name = nullptr;
    // UTF-8, not terminated; its length in the four bytes before it.
    const char* value = nullptr;

    std::string_view getValue() const {
        if (value == nullptr) return std::string_view();
        std::uint32_t length;
        std::memcpy(&length, value - sizeof length, sizeof length);
        return std::string_view(value, length);
    }
};

class XmlTreeElement {
public:
    // The name as written ("vn:text"), and the part after the prefix.
    const std::string& getQualifiedName() const { return name->qualified; }
    std::string_view getLocalName() const { return std::string_view(name->qualified).substr(name->localStart); }
    // Whether the element lies in the namespace of the document's root.
    bool inRootNamespace() const { return rootNamespace; }

    const XmlTreeElement* getFirstChild() const { return firstChild; }
    const XmlTreeElement* getNextSibling() const { return nextSibling; }
    bool hasChildNodes() const { return firstChild != nullptr || textLength != 0; }

    // The first child in the root's namespace with this local name, or null.
    const XmlTreeElement* child(std::string_view localName) const;
    // The child elements in order: all of them, or those with the local name
    // (in any namespace).
    std::vector<const XmlTreeElement*> children() const;
    std::vector<const XmlTreeElement*> children(std::string_view localName) const;

    // The character data directly inside the element (text of child elements
    // not included), as the parser delivered it.
    std::u16string_view getText() const { return std::u16string_view(text, textLength); }

    bool hasAttributes() const { return attributeCount != 0; }
    // Every attribute in document order.
    std::span<const XmlTreeAttribute> getAttributes() const { return {attributes, attributeCount}; }
    bool hasAttribute(std::string_view name) const { return find(name) != nullptr; }
    // The first attribute of each of the names (null for a name the element
    // lacks), in one walk over the attributes rather than a search for each.
    template <std::size_t N>
    std::array<const XmlTreeAttribute*, N> findEach(const std::array<std::string_view, N>& names) const {
        std::array<const XmlTreeAttribute*, N> found{};
        for (const XmlTreeAttribute& attribute : getAttributes()) {
            const std::string_view name = attribute.getQualifiedName();
            for (std::size_t i = 0; i < N; ++i) {
                if (name == names[i]) {
                    if (found[i] == nullptr) found[i] = &attribute;
                    break;
                }
            }
        }
        return found;
    }
    // The attribute's value in UTF-8; empty when absent.
    std::string attribute(std::string_view name) const;
    // The same in place, valid as long as the tree.
    std::string_view attributeView(std::string_view name) const {
        const XmlTreeAttribute* found = find(name);
        return found != nullptr ? found->getValue() : std::string_view();
    }
    // The attribute as a signed 32-bit number (blanks around it allowed). An
    // absent, empty or malformed value, and a number outside the signed
    // 32-bit range, raise xercesc::NumberFormatException.
    int intAttribute(std::string_view name) const;
    // The same for an attribute found already (null: absent).
    static int intValue(const XmlTreeAttribute* attribute);

private:
    friend class XmlTreeBuilder;
    const XmlTreeAttribute* find(std::string_view name) const;

    // Laid out small: a large file makes hundreds of thousands of elements.
    // The builder refuses a text or a number of attributes beyond the
    // counts' range.
    const XmlTreeName* name = nullptr;
    const XmlTreeAttribute* attributes = nullptr;
    const char16_t* text = u"";
    XmlTreeElement* firstChild = nullptr;
    XmlTreeElement* nextSibling = nullptr;
    std::uint32_t textLength = 0;
    std::uint16_t attributeCount = 0;
    bool rootNamespace = false;
};

// The bytes of a document that arrive while it is read, as from a thread
// that unpacks them.
class XmlTreeByteSource {
public:
    virtual ~XmlTreeByteSource() = default;
    // Up to `size` of the next bytes, waited for; 0 at the end.
    virtual size_t read(char* into, size_t size) = 0;
};

class XmlTreeReader {
public:
    // `externalSchemaLocation`: namespace/location pairs in the parser's
    // external schema location syntax, or null.
    explicit XmlTreeReader(xercesc::XMLEntityResolver& resolver, const char* externalSchemaLocation = nullptr);
    ~XmlTreeReader();
    XmlTreeReader(const XmlTreeReader&) = delete;
    XmlTreeReader& operator=(const XmlTreeReader&) = delete;

    // Loads, cleans, parses and validates the file into the tree. False,
    // with the reason on the standard output ("Validation of XML failed."
    // for a file that is not well-formed or breaks its schema), when the
    // file cannot be read; then the tree is empty.
    bool importFile(const boost::filesystem::path& path);
    // The same for a file's bytes, read into memory by the caller.
    bool importBytes(std::string bytes);
    // The same for bytes that arrive while they are parsed. A document with a
    // document type declaration is read to its end first, for the check of
    // its entities.
    bool importStream(XmlTreeByteSource& source);

    // Called with each element as soon as its start tag is read and checked:
    // its name and attributes are there, its text and children not yet.
    // What it raises ends the import, which fails.
    using StartObserver = std::function<void(const XmlTreeElement&)>;
    void setStartObserver(StartObserver observer) { startObserver = std::move(observer); }

    // The deepest nesting of elements the following imports accept
    // (XmlLoader::MAX_ELEMENT_DEPTH unless set lower); a deeper one fails.
    void setMaxDepth(size_t depth) { maxDepth = depth; }
    // Whether the last import failed for an element nested deeper than that.
    bool failedForDepth() const { return tooDeep; }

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

    // Frees the parts of the tree that belong to the elements from `first`
    // up to `next` (not included), two elements of the same list (children
    // of a child of the root). Afterwards nothing of those elements may be
    // read; the rest of the tree stays as it is. For large lists that are
    // read once, element by element.
    void release(const XmlTreeElement* first, const XmlTreeElement* next);

private:
    friend class XmlTreeBuilder;
    void clear();
    // Parses bytes whose control characters are blanked already.
    bool parse(const std::string& bytes);
    // Parses what `input` gives (the checks of the bytes it makes included).
    bool parse(const std::function<std::unique_ptr<xercesc::InputSource>()>& input);

    vn::xml::PlatformUser platformUser;
    xercesc::XMLEntityResolver& resolver;
    std::string externalSchemaLocation;
    XmlErrorHandler errorHandler;
    xercesc::SecurityManager securityManager;

    XmlTreeArena<XmlTreeElement> elements;
    XmlTreeArena<XmlTreeAttribute> attributes;
    XmlTreeArena<char> values;
    XmlTreeArena<char16_t> texts;
    // Where the parts of each element of the lists (children of the root's
    // children) start in the arenas.
    struct Marks {
        XmlTreeArena<XmlTreeElement>::Mark elements;
        XmlTreeArena<XmlTreeAttribute>::Mark attributes;
        XmlTreeArena<char>::Mark values;
        XmlTreeArena<char16_t>::Mark texts;
    };
    std::unordered_map<const XmlTreeElement*, Marks> listMarks;
    // Every name met, by the parser's spelling of it: looked up for every
    // element and attribute.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>{}(name); }
    };
    std::unordered_map<std::u16string, XmlTreeName, NameHash, std::equal_to<>> names;
    const XmlTreeElement* root = nullptr;
    StartObserver startObserver;
    size_t maxDepth;
    bool tooDeep = false;
    // Whether the entity check saw the document type declaration of the
    // bytes being parsed, if they have one.
    bool doctypeChecked = false;
    std::string rootNamespaceUri;
    std::vector<std::pair<std::string, std::string>> rootPrefixes;
};
