#pragma once
// Turns one project, as the registries hold it, into the XML document of the
// current project file version. The project is only read.
//
// The document is printed as it is walked, element by element, without
// building a document tree first: four blanks of indentation per level and a
// final line feed, exactly as the XML library prints a document.
//
// Use: construct for the project, addProjectElements() once, then print(); or
// construct with a sink, which then takes the document in pieces as it is
// printed.
#include <boost/shared_ptr.hpp>

#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/PassageRegistry.h"
#include "loader/XmlStreamPrinter.h"

class Code;
class Coding;
class Comment;
class Document;
class Group;
class Memo;
class Project;
class Text;

class Vnq3ProjectXmlBuilder {
public:
    // Takes the next piece of the document; false when it could not be
    // written, which ends the printing with std::runtime_error.
    using Sink = vn::xml::XmlStreamPrinter::Sink;

    explicit Vnq3ProjectXmlBuilder(const boost::shared_ptr<Project>& project, Sink sink = nullptr);
    ~Vnq3ProjectXmlBuilder();
    Vnq3ProjectXmlBuilder(const Vnq3ProjectXmlBuilder&) = delete;
    Vnq3ProjectXmlBuilder& operator=(const Vnq3ProjectXmlBuilder&) = delete;

    // Prints the whole document; with a sink, hands all of it to the sink.
    void addProjectElements();
    // The printed document (addProjectElements() first) that no sink took;
    // hands the bytes over, so call it once.
    std::string print();

    // The text in UTF-8 as it may stand in an XML file: characters that XML
    // 1.0 does not allow (control characters other than tab, line feed and
    // carriage return, U+FFFE, U+FFFF, lone surrogates) become one blank
    // each, so positions counted in characters stay the same.
    static std::string toXmlText(const std::wstring& text);

private:
    // One "vn:code" element: the attributes it is written with.
    struct CodeRow {
        boost::shared_ptr<Code> code;
        std::string id;
        std::optional<int> pos;
        std::string parentId;
    };

    // Gives the code and its subtree ids and rows, unless the code has an id
    // already; `listedBy` lists the code at `index`.
    void addSubtree(const boost::shared_ptr<Code>& code, const Code* listedBy, int index);
    // The code's id, giving it and its ancestors that have none ids and rows
    // first.
    std::string addCodeWithAncestors(const boost::shared_ptr<Code>& code, const Code* listedBy = nullptr,
                                     int index = -1);
    void collectResources(const std::vector<boost::shared_ptr<Text>>& texts);

    void writeResources();
    // `codings`: the text's codings in the order they are written.
    void writeText(const boost::shared_ptr<Text>& text, const std::string& id,
                   const std::vector<PassageRegistry::PlacedCoding>& codings);
    void writeDocElements(const boost::shared_ptr<Document>& document);
    void writeDocElements(const boost::shared_ptr<Document>& document,
                          const std::vector<PassageRegistry::PlacedCoding>& codings);
    void writeContent(const boost::shared_ptr<Document>& document);
    void writeStylings(const boost::shared_ptr<Document>& document);
    void writeCodings(const std::vector<PassageRegistry::PlacedCoding>& codings);
    void writeTimestamps(const boost::shared_ptr<Text>& text);
    void writeComments(const boost::shared_ptr<Text>& text);
    void writeMemo(const boost::shared_ptr<Memo>& memo);
    void writeCodes();
    void writeGroup(const boost::shared_ptr<Group>& group);
    void writeAllMemos();

    // Whether the code hangs in the project's code tree: only such codes can
    // be written with a place ("pos") and so be named by a coding.
    bool isInCodeTree(const boost::shared_ptr<Code>& code);
    // The end of the markup of a coding of the code, from the quote that
    // closes its length on: `" code="c_7"/>`, held in place; no bytes for a
    // code outside the code tree. `code` is the coding's code; the coding is
    // only looked at for a code met first. The entry stays valid until the
    // next call.
    struct CodingEnd {
        // The longest end: `" code="c_` with twenty digits and `"/>`.
        static constexpr size_t CAPACITY = 40;
        const Code* code = nullptr;  // null: a free entry
        std::uint32_t size = 0;
        char bytes[CAPACITY] = {};
    };
    const CodingEnd& codingEnd(const Code* code, const Coding* coding);
    const CodingEnd& addCodingEnd(const Code* code, const Coding* coding);
    static bool isNullMemo(const boost::shared_ptr<Memo>& memo);

    void open(std::string_view name) { printer.open(name); }
    void close() { printer.close(); }
    template <typename Value>
    void attribute(std::string_view name, const Value& value) {
        printer.attribute(name, value);
    }

    boost::shared_ptr<Project> project;
    vn::xml::XmlStreamPrinter printer;

    struct Resource {
        std::wstring path;
        std::string id;
    };
    std::vector<Resource> resources;
    std::map<std::wstring, std::string> resourceIds;
    std::map<const Text*, std::string> textIds;
    std::unordered_map<const Code*, std::string> codeIds;
    std::vector<CodeRow> codeRows;
    std::set<const Group*> writtenGroups;
    std::unordered_map<const Code*, bool> treeMembership;
    // Asked for every coding: an open table of the ends by code, each entry
    // one piece of memory with the bytes it hands out, at most half full.
    std::vector<CodingEnd> codingEnds = std::vector<CodingEnd>(64);
    size_t codingEndCount = 0;
    static size_t slotOf(const Code* code, size_t slots) {
        return static_cast<size_t>(((reinterpret_cast<std::uintptr_t>(code) >> 4) * 0x9e3779b97f4a7c15ULL) >>
                                   (64 - std::countr_zero(slots)));
    }
};
