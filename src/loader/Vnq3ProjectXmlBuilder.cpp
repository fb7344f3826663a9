/*
 * Writes a project as one XML document: resources, texts, codes, groups and the memo on all memos.
 * addProjectElements drives the work: it first gives codes, texts and media files their ids, then
 * prints the elements, whose references are looked up in those shared id maps. It relies on the
 * maps being empty at the start, since objects that already have an id are skipped. Codings take a
 * faster path than other elements, with the closing part of the markup cached for each code.
 * Codings and group members that have no id to refer to are left out.
 */
#include "loader/Vnq3ProjectXmlBuilder.h"

#include <wx/filename.h>
#include <wx/mimetype.h>

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <list>
#include <stdexcept>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/StyleList.h"
#include "data/Text.h"
#include "loader/VnSchemaResolver.h"
#include "loader/XmlStrings.h"
#include "utils/Converter.h"


namespace {

// Goes into the schema location attribute only as a hint for other tools; VnSchemaResolver chooses
// by namespace and ignores it.
const char* const SCHEMA_FILE = "vnq3-project.xsd";
const char* const XSI_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";

const char* styleName(Style style) {
    switch (style) {
        case Style::BOLD: return "bold";
        case Style::ITALIC: return "italic";
        case Style::UNDERLINE: return "underline";
        case Style::STRIKETHROUGH: return "strikethrough";
    }
    return "";
}

}  // namespace

std::string Vnq3ProjectXmlBuilder::toXmlText(const std::wstring& text) { return vn::xml::xmlSafeText(text); }

Vnq3ProjectXmlBuilder::Vnq3ProjectXmlBuilder(const boost::shared_ptr<Project>& project, Sink sink)
    : project(project), printer(std::move(sink)) {}

Vnq3ProjectXmlBuilder::~Vnq3ProjectXmlBuilder() = default;

// No memo comes in two forms, a null pointer and the registry's shared null memo. Both must be
// caught here, or an empty memo element would be written for objects that have none.
bool Vnq3ProjectXmlBuilder::isNullMemo(const boost::shared_ptr<Memo>& memo) {
    return !memo || memo.get() == DocumentRegistry::getNullMemo().get();
}

void Vnq3ProjectXmlBuilder::addProjectElements() {
    // Ids first, in the order the file has always given them: codes, texts,
    // resources; then the elements, in document order.
    const boost::shared_ptr<Code> rootCode = project->getRootCode();
    int index = 0;
    // The index counts along the root's own child list, so it is the code's position there and
    // saves addCodeWithAncestors a search for it.
    for (const auto& child : rootCode->getChildren()) addSubtree(child, rootCode.get(), index++);
    std::vector<boost::shared_ptr<Text>> texts;
    for (const auto& text : DocumentRegistry::getAllTexts(project)) {
        // The id is built from the map's size before the insertion, so the first text gets t_0 and
        // the second t_1. A text listed twice fails to insert and is passed over, which keeps its
        // element and id unique.
        if (!textIds.emplace(text.get(), "t_" + std::to_string(textIds.size())).second) continue;
        texts.push_back(text);
    }
    collectResources(texts);

    printer.declaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    open("vn:project");
    attribute("xmlns:vn", std::string_view(VnSchemaResolver::VNQ3_NAMESPACE));
    attribute("xmlns:xsi", std::string_view(XSI_NAMESPACE));
    attribute("xsi:schemaLocation", std::string(VnSchemaResolver::VNQ3_NAMESPACE) + " " + SCHEMA_FILE);
    writeResources();
    open("vn:texts");
    // The texts' codings are asked for many texts at a time, which is faster
    // than text by text.
    constexpr size_t BATCH = 16;
    std::vector<std::vector<PassageRegistry::PlacedCoding>> codings;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Fetches the codings for the next 16 texts, fewer at the end: 40 texts take three calls,
        // for 16, 16 and 8. The result is in the order of the texts asked for, so text 17 finds
        // its codings at index 1.
        if (i % BATCH == 0) {
            const auto from = texts.begin() + static_cast<std::ptrdiff_t>(i);
            const auto to = texts.begin() + static_cast<std::ptrdiff_t>(std::min(texts.size(), i + BATCH));
            codings = PassageRegistry::getPlacedCodingsInOrder(std::vector<boost::shared_ptr<Document>>(from, to));
        }
        writeText(texts[i], textIds.at(texts[i].get()), codings[i % BATCH]);
    }
    close();
    // Has to follow the texts: printing their codings can still add rows through addCodingEnd, and
    // a row added after this point would be missing from the file.
    writeCodes();
    open("vn:groups");
    for (const auto& group : GroupRegistry::getAllGroups(project)) {
        // The set keeps a group that is listed more than once from being written again.
        if (writtenGroups.insert(group.get()).second) writeGroup(group);
    }
    close();
    writeAllMemos();
    close();
    printer.flush();
}

std::string Vnq3ProjectXmlBuilder::print() { return printer.take(); }

// Walks from the code up through its parents until it meets the root, a code already judged, or a
// break in the chain. Being in the tree takes agreement both ways: the code names a parent, and
// that parent lists the code. Null gives false.
bool Vnq3ProjectXmlBuilder::isInCodeTree(const boost::shared_ptr<Code>& code) {
    // Asked for every coding: a code met before is answered at once.
    if (auto known = treeMembership.find(code.get()); known != treeMembership.end()) return known->second;
    const boost::shared_ptr<Code> rootCode = project->getRootCode();
    std::vector<const Code*> chain;
    bool inTree = false;
    boost::shared_ptr<Code> current = code;
    // The depth is bounded by the number of codes; a cycle cannot arise from
    // the tree operations, but the walk stops on one all the same.
    std::set<const Code*> seen;
    while (current) {
        auto known = treeMembership.find(current.get());
        if (known != treeMembership.end()) {
            inTree = known->second;
            break;
        }
        if (!seen.insert(current.get()).second) break;
        chain.push_back(current.get());
        boost::shared_ptr<Code> parent = current->getParent().lock();
        if (parent == rootCode) {
            // Only a code that its parent really lists stands in the tree.
            inTree = rootCode->getIndexOfChild(current) >= 0;
            break;
        }
        if (!parent || parent.get() == CodeRegistry::getNullCode().get() ||
            parent->getIndexOfChild(current) < 0) {
            break;
        }
        current = parent;
    }
    // The verdict holds for every code passed on the way, so all are remembered. If A lies under B
    // and B under the root, asking for A settles B too, and a later sibling of A stops after one
    // step. On a cycle or a break, all of them are marked as outside.
    for (const Code* c : chain) treeMembership[c] = inTree;
    return inTree;
}

// Finds the cached end of the coding element for a code, by open addressing with linear probing.
// The mask needs a table size that is a power of two, and the loop ends only because addCodingEnd
// keeps free slots. The reference is good until the next code is added, as that may replace the
// table.
const Vnq3ProjectXmlBuilder::CodingEnd& Vnq3ProjectXmlBuilder::codingEnd(const Code* code, const Coding* coding) {
    const size_t mask = codingEnds.size() - 1;
    for (size_t slot = slotOf(code, codingEnds.size());; slot = (slot + 1) & mask) {
        const CodingEnd& entry = codingEnds[slot];
        if (entry.code == code) return entry;
        if (entry.code == nullptr) return addCodingEnd(code, coding);
    }
}

const Vnq3ProjectXmlBuilder::CodingEnd& Vnq3ProjectXmlBuilder::addCodingEnd(const Code* code, const Coding* coding) {
    // Keeps the table at most half full. With 64 slots, the 33rd code gives 2 * 33 = 66 > 64, so
    // the table doubles to 128 before the code is placed.
    if (2 * (codingEndCount + 1) > codingEnds.size()) {
        std::vector<CodingEnd> old(2 * codingEnds.size());
        old.swap(codingEnds);
        for (const CodingEnd& entry : old) {
            if (entry.code == nullptr) continue;
            // The start slot depends on the table size, so the entries cannot be copied across as
            // they lie; each is probed for afresh.
            size_t slot = slotOf(entry.code, codingEnds.size());
            while (codingEnds[slot].code != nullptr) slot = (slot + 1) & (codingEnds.size() - 1);
            codingEnds[slot] = entry;
        }
    }
    size_t slot = slotOf(code, codingEnds.size());
    while (codingEnds[slot].code != nullptr) slot = (slot + 1) & (codingEnds.size() - 1);
    CodingEnd& entry = codingEnds[slot];
    // The code is entered before its place in the tree is known. For a code outside the tree the
    // size stays 0, which writeCodings reads as "leave out", and the question is not asked again
    // for its other codings.
    entry.code = code;
    ++codingEndCount;
    const boost::shared_ptr<Code>& owner = coding->getCode();
    if (isInCodeTree(owner)) {
        addCodeWithAncestors(owner);
        // Ids are "c_" and a number: nothing in them to escape.
        const std::string end = "\" code=\"" + codeIds.at(code) + "\"/>";
        // The bytes go into an array of fixed size, so the length is checked before the copy. For
        // the id c_7 the end takes 14 bytes, from the quote that closes the length to the closing
        // bracket.
        if (end.size() > CodingEnd::CAPACITY) throw std::length_error("code id too long");
        std::memcpy(entry.bytes, end.data(), end.size());
        entry.size = static_cast<std::uint32_t>(end.size());
    }
    return entry;
}

void Vnq3ProjectXmlBuilder::addSubtree(const boost::shared_ptr<Code>& code, const Code* listedBy, int index) {
    // The subtree depth first, each code before its children, without
    // recursion: a chain of codes may be as deep as it is long.
    if (codeIds.count(code.get()) != 0) return;
    addCodeWithAncestors(code, listedBy, index);
    struct Level {
        const Code* parent;
        std::list<boost::shared_ptr<Code>> children;
        // Points into this level's own copy of the child list, so the two must stay together in
        // one Level.
        std::list<boost::shared_ptr<Code>>::const_iterator next;
        int index = 0;
    };
    // A deque, so that the levels below stay where they are.
    std::deque<Level> stack;
    const auto enter = [&stack](const boost::shared_ptr<Code>& parent) {
        Level& level = stack.emplace_back();
        level.parent = parent.get();
        level.children = parent->getChildren();
        level.next = level.children.begin();
    };
    enter(code);
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.children.end()) {
            stack.pop_back();
            continue;
        }
        // Both the iterator and the index move on before the check for known codes, so that a
        // skipped child still counts. If the first of two children already has an id, the second
        // still gets position 1, its true place among its siblings.
        const boost::shared_ptr<Code> child = *level.next++;
        const int at = level.index++;
        if (codeIds.count(child.get()) != 0) continue;
        addCodeWithAncestors(child, level.parent, at);
        if (child->hasChildren()) enter(child);
    }
}

// Returns the code's id, giving one to it and to each ancestor that lacks one. Say four ids are
// taken, and C lies under B at the top level, both new: C gets c_4, B gets c_5, C's row names c_5
// as parent, and the rows are added as B, then C.
std::string Vnq3ProjectXmlBuilder::addCodeWithAncestors(const boost::shared_ptr<Code>& code, const Code* listedBy,
                                                        int index) {
    if (auto known = codeIds.find(code.get()); known != codeIds.end()) return known->second;
    // Each code gets its id before its parent does, but the parent's row
    // comes first: the chain up to a code already known (or the top level)
    // is collected, then its rows are added from the top.
    std::vector<CodeRow> chain;
    boost::shared_ptr<Code> current = code;
    // True while the last row collected still waits for its parent's id, which is filled in on the
    // next turn of the loop.
    bool linkBelow = false;
    while (current) {
        if (auto known = codeIds.find(current.get()); known != codeIds.end()) {
            if (linkBelow) chain.back().parentId = known->second;
            break;
        }
        std::string id = "c_" + std::to_string(codeIds.size());
        // Entered before the walk goes up, so that the next id differs and a parent chain that
        // came back to this code would end at the check above.
        codeIds.emplace(current.get(), id);
        if (linkBelow) chain.back().parentId = id;
        CodeRow& row = chain.emplace_back();
        row.code = current;
        row.id = std::move(id);
        linkBelow = false;

        boost::shared_ptr<Code> parent = current->getParent().lock();
        // A code without a real parent keeps its row, but with neither a position nor a parent id.
        if (!parent || parent.get() == CodeRegistry::getNullCode().get()) break;
        // The place in the list the code was found in, when known: asking
        // the parent walks its children.
        row.pos = parent.get() == listedBy && current == code ? index : parent->getIndexOfChild(current);
        // The root has no row of its own. Stopping here leaves the parent id empty, which is how a
        // top-level code is told from the others.
        if (parent.get() == project->getRootCode().get()) break;
        linkBelow = true;
        current = parent;
    }
    // The front row is the code asked for, and its id must be copied before the loop below moves
    // the rows away. The chain is empty only for a null code.
    const std::string id = chain.empty() ? std::string() : chain.front().id;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) codeRows.push_back(std::move(*it));
    return id;
}

// Gives each distinct media path one id, so texts that share a recording refer to the same
// resource. These ids start at r_1, unlike those of codes and texts, which start at 0. writeText
// relies on every non-empty path being entered here.
void Vnq3ProjectXmlBuilder::collectResources(const std::vector<boost::shared_ptr<Text>>& texts) {
    for (const auto& text : texts) {
        const std::wstring media = text->getMediaFile();
        if (media.empty() || resourceIds.count(media) != 0) continue;
        const std::string id = "r_" + std::to_string(resourceIds.size() + 1);
        resourceIds.emplace(media, id);
        resources.push_back({media, id});
    }
}

// ---------------------------------------------------------------------------
// Elements

void Vnq3ProjectXmlBuilder::writeResources() {
    if (resources.empty()) return;
    open("vn:resources");
    for (const auto& [path, id] : resources) {
        const wxString wxPath = Converter::wstr2wxstr(path);
        const wxFileName name(wxPath);
        wxString mimeType;
        // The type is a lookup by file extension and the file is not opened. Without a manager, an
        // extension or a match, the attribute is written empty. The lookup returns an object that
        // the caller owns, hence the unique_ptr.
        if (wxTheMimeTypesManager != nullptr && !name.GetExt().empty()) {
            std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(name.GetExt()));
            if (type && !type->GetMimeType(&mimeType)) mimeType.clear();
        }
        open("vn:resource");
        attribute("id", id);
        attribute("mimetype", Converter::wxstr2wstr(mimeType));
        attribute("title", Converter::wxstr2wstr(name.GetName()));
        attribute("uri", path);
        close();
    }
    close();
}

void Vnq3ProjectXmlBuilder::writeText(const boost::shared_ptr<Text>& text, const std::string& id,
                                      const std::vector<PassageRegistry::PlacedCoding>& codings) {
    open("vn:text");
    attribute("title", text->getTitle());
    attribute("id", id);
    const std::wstring media = text->getMediaFile();
    if (!media.empty()) attribute("res", resourceIds.at(media));
    writeDocElements(text, codings);
    writeTimestamps(text);
    writeComments(text);
    writeMemo(text->getMemo());
    close();
}

// The form for a single document, used for memos: a batch of one, whose only entry is taken out.
void Vnq3ProjectXmlBuilder::writeDocElements(const boost::shared_ptr<Document>& doc) {
    writeDocElements(doc, std::move(PassageRegistry::getPlacedCodingsInOrder({doc}).front()));
}

void Vnq3ProjectXmlBuilder::writeDocElements(const boost::shared_ptr<Document>& doc,
                                             const std::vector<PassageRegistry::PlacedCoding>& codings) {
    writeContent(doc);
    writeStylings(doc);
    writeCodings(codings);
}

void Vnq3ProjectXmlBuilder::writeContent(const boost::shared_ptr<Document>& doc) {
    open("vn:content");
    const int length = doc->getContentLength();
    // The number of paragraph starts decides how many elements are written, not the number of text
    // ranges. An empty paragraph, or one without a range, still gets its empty element, so the
    // paragraphs after it keep their numbers.
    const size_t count = doc->getParaStartsInRange(Range(0, length)).size();
    // The paragraphs' texts as getTextForParagraph() gives them, read in
    // place.
    const std::wstring_view content = doc->getContent();
    const std::vector<Range> paragraphs = doc->getParaTextRanges();
    for (size_t i = 0; i < count; ++i) {
        open("vn:p");
        if (i < paragraphs.size()) {
            const int start = paragraphs[i].getStart();
            const int end = paragraphs[i].getEnd();
            // Besides skipping empty paragraphs, this keeps substr from being called with a start
            // beyond the content, which would throw.
            if (start < length && end > start) {
                printer.text(content.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
            }
        }
        close();
    }
    close();
}

void Vnq3ProjectXmlBuilder::writeStylings(const boost::shared_ptr<Document>& doc) {
    const StyleList styles = doc->getStylingsInRange(Range(0, doc->getContentLength()));
    // The enclosing element is opened at the first range found, so a document without stylings
    // gets none at all. Codings, timestamps and comments are handled in the same way.
    bool opened = false;
    for (Style style : StyleList::styleTypes) {
        for (const Range& range : styles.getStyleRanges(style)) {
            if (!opened) open("vn:stylings");
            opened = true;
            open("vn:styling");
            attribute("start", range.getStart());
            attribute("length", range.getLength());
            attribute("type", std::string_view(styleName(style)));
            close();
        }
    }
    if (opened) close();
}

void Vnq3ProjectXmlBuilder::writeCodings(const std::vector<PassageRegistry::PlacedCoding>& codings) {
    // The ranges and codes come with the codings: the codings themselves,
    // scattered over memory, are looked at only for a code met first.
    // Printed by the hundred thousand: each element in one piece, from its
    // fixed markup, its numbers and the end that names its code.
    constexpr std::string_view START = "<vn:coding start=\"";
    constexpr std::string_view LENGTH = "\" length=\"";
    // Room for the longest 32-bit number with its sign, -2147483648, which has 11 characters.
    constexpr size_t NUMBER_SIZE = 11;
    bool opened = false;
    for (const PassageRegistry::PlacedCoding& row : codings) {
        // A code outside the code tree has no place to be written with, and
        // a file naming it would not validate: such a coding is left out.
        if (row.code == nullptr) continue;
        const CodingEnd& end = codingEnd(row.code, row.coding);
        if (end.size == 0) continue;
        if (!opened) open("vn:codings");
        opened = true;
        // The end is copied whole, whatever its length: one fixed move.
        constexpr size_t MAX_SIZE = START.size() + LENGTH.size() + 2 * NUMBER_SIZE + CodingEnd::CAPACITY;
        printer.emptyElement(MAX_SIZE, [&](char* out) {
            out = std::copy(START.begin(), START.end(), out);
            out = std::to_chars(out, out + NUMBER_SIZE, row.range.getStart()).ptr;
            out = std::copy(LENGTH.begin(), LENGTH.end(), out);
            out = std::to_chars(out, out + NUMBER_SIZE, row.range.getLength()).ptr;
            std::memcpy(out, end.bytes, CodingEnd::CAPACITY);
            return out + end.size;
        });
    }
    if (opened) close();
}

void Vnq3ProjectXmlBuilder::writeTimestamps(const boost::shared_ptr<Text>& text) {
    bool opened = false;
    for (const auto& [position, timestamp] : text->getTimestampsInRange(Range(0, text->getContentLength()))) {
        if (!opened) open("vn:timestamps");
        opened = true;
        open("vn:timestamp");
        attribute("pos", position);
        attribute("time", Converter::wstr2str(timestamp.getIsoString()));
        close();
    }
    if (opened) close();
}

void Vnq3ProjectXmlBuilder::writeComments(const boost::shared_ptr<Text>& text) {
    bool opened = false;
    for (const auto& comment : PassageRegistry::getComments(boost::static_pointer_cast<Document>(text))) {
        if (!opened) open("vn:comments");
        opened = true;
        open("vn:comment");
        attribute("start", comment->getStart());
        attribute("length", comment->getLength());
        boost::shared_ptr<Memo> memo = comment->getMemo();
        // A comment element always carries document content, so a missing memo is replaced by the
        // null memo instead of being skipped as in writeMemo.
        if (!memo) memo = DocumentRegistry::getNullMemo();
        writeDocElements(memo);
        close();
    }
    if (opened) close();
}

void Vnq3ProjectXmlBuilder::writeMemo(const boost::shared_ptr<Memo>& memo) {
    if (isNullMemo(memo)) return;
    open("vn:memo");
    writeDocElements(memo);
    close();
}

void Vnq3ProjectXmlBuilder::writeCodes() {
    open("vn:codes");
    for (const CodeRow& row : codeRows) {
        open("vn:code");
        attribute("id", row.id);
        attribute("name", row.code->getName());
        attribute("color", row.code->getColourString());
        // Tests whether a position is present, not its value, so the first child is written with
        // position 0.
        if (row.pos) attribute("pos", *row.pos);
        if (!row.parentId.empty()) attribute("parent", row.parentId);
        writeMemo(row.code->getMemo());
        close();
    }
    close();
}

void Vnq3ProjectXmlBuilder::writeGroup(const boost::shared_ptr<Group>& group) {
    open("vn:group");
    attribute("name", group->getName());
    for (const auto& weakMember : group->getMember()) {
        // The group holds its members weakly; one that no longer exists is passed over.
        const boost::shared_ptr<Groupable> member = weakMember.lock();
        if (!member) continue;
        const std::string* id = nullptr;
        if (auto text = boost::dynamic_pointer_cast<Text>(member)) {
            auto it = textIds.find(text.get());
            if (it != textIds.end()) id = &it->second;
        } else if (auto code = boost::dynamic_pointer_cast<Code>(member)) {
            auto it = codeIds.find(code.get());
            if (it != codeIds.end()) id = &it->second;
        }
        // A member without an id in this file would make it fail validation.
        if (id == nullptr) continue;
        open("vn:member");
        attribute("ref", *id);
        close();
    }
    writeMemo(group->getMemo());
    close();
}

void Vnq3ProjectXmlBuilder::writeAllMemos() {
    const boost::shared_ptr<Code> memoCode = project->getMemoCode();
    if (!memoCode) return;
    const boost::shared_ptr<Memo> memo = memoCode->getMemo();
    // Checked here as well as in writeMemo, since otherwise the enclosing element would be written
    // with nothing inside.
    if (isNullMemo(memo)) return;
    open("vn:allMemos");
    writeMemo(memo);
    close();
}
