/*
 * Builds a project from an XML project file: the file is parsed into an element tree, the tree is
 * checked, and then resources, codes, the memo of all memos, texts and groups are filled in, in
 * that order. The order matters, because texts look up their media paths in resources, codings
 * look up their codes in codeTable, and group members look up their texts in textTable. Texts and
 * memos get their content first and then stylings and codings, which are positions in that
 * content. Entries that do not fit are skipped and counted in warnings, while an exception during
 * the filling empties the project again.
 */
#include "loader/VnProjectLoader.h"

#include <xercesc/util/XMLException.hpp>

#include <boost/filesystem/operations.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

#include "Constants.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/ContentRoom.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/StyleList.h"
#include "data/Text.h"
#include "loader/HeapHeadroom.h"
#include "loader/LoaderServices.h"
#include "loader/TouchingComments.h"
#include "loader/XmlNumbers.h"
#include "loader/XmlStrings.h"
#include "utils/Converter.h"
#include "utils/FileUtils.h"
#include "utils/MakeShared.h"
#include "utils/Timestamp.h"

using namespace xercesc;
namespace fs = boost::filesystem;
using vn::xml::toUtf8;

namespace {

// A problem of a validated file that the schema does not catch.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};


// The English text stands in when no language preferences are loaded or the key has no text in
// them, so callers get something to show in either case.
wxString interfaceText(const char* key, const char* english) {
    if (languagePrefs != nullptr) {
        const wxString text = languagePrefs->GetPref(key);
        if (!text.empty()) return text;
    }
    return wxString::FromUTF8(english);
}

}  // namespace

// ---------------------------------------------------------------------------
// CodeElement

namespace {
// Shorter ids come first, then bytes decide: "9" sorts before "10", and the empty parent id of the
// top level before both. The sort and the search in buildCodeTree must share this order, or the
// search would miss rows.
bool parentIdLess(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a.compare(b) < 0;  // bytewise, unsigned
}
}  // namespace

bool CodeElement::parentPosCompare(const CodeElement& a, const CodeElement& b) {
    if (a.parentId != b.parentId) return parentIdLess(a.parentId, b.parentId);
    return a.pos < b.pos;
}

// Leaves pos out, so that all rows of one parent count as equal and equal_range returns them as
// one block, which the sort by parentPosCompare has already put in the order of pos.
bool CodeElement::parentStrCompare(const CodeElement& a, const CodeElement& b) {
    return parentIdLess(a.parentId, b.parentId);
}

// ---------------------------------------------------------------------------
// VnProjectLoader::CodeIdTable

// The words of an id of up to 16 bytes are read within its bytes: the first
// and the last eight (overlapping for fewer than 16), four, or the first,
// middle and last byte; with the size they tell the id apart from every
// other. A longer id's first word is its hash.
VnProjectLoader::CodeIdTable::Key VnProjectLoader::CodeIdTable::keyOf(std::string_view id) {
    Key key;
    key.size = id.size();
    const char* p = id.data();
    const size_t n = id.size();
    if (n > 16) {
        // Two long ids may share hash and size, so for these slotOf compares the strings as well.
        key.first = std::hash<std::string_view>{}(id);
    } else if (n >= 8) {
        std::memcpy(&key.first, p, 8);
        // For an id of 10 bytes the words hold bytes 0 to 7 and 2 to 9: every byte is covered and
        // none outside the id is read.
        std::memcpy(&key.last, p + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t a;
        std::uint32_t b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        key.first = a;
        key.last = b;
    } else if (n > 0) {
        // One byte fills all three places; two bytes give p[0], p[1], p[1]; three give each byte
        // once. The size in the key keeps such cases apart.
        key.first = static_cast<unsigned char>(p[0]) | (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
                    (std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
    }
    return key;
}

size_t VnProjectLoader::CodeIdTable::hashOf(const Key& key) {
    // Slots are picked by the low bits of the result, so the shifts and multiplications carry the
    // high bits of both words down into them.
    std::uint64_t h = (key.first * 0x9e3779b97f4a7c15ULL) ^ (key.last * 0xc2b2ae3d27d4eb4fULL) ^ key.size;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    return static_cast<size_t>(h);
}

// Called with the number of codes before they are entered, so that emplace need not rehash on the
// way. The slot count stays a power of two, which the masks rely on, and is at least twice the
// count: 100 codes give 256 slots. A smaller request does not shrink the table.
void VnProjectLoader::CodeIdTable::reserve(size_t count) {
    if (count > ids.capacity()) ids.reserve(count);
    size_t wanted = 16;
    while (wanted < count * 2) wanted *= 2;
    if (wanted > slots.size()) rehash(wanted);
}

// Spreads the used slots over a fresh array; slotCount must be a power of two. The stored key is
// enough to place a slot, so the id strings are not read again, and since the ids in the table
// differ, the first empty slot will do.
void VnProjectLoader::CodeIdTable::rehash(size_t slotCount) {
    std::vector<Slot> old = std::move(slots);
    slots.assign(slotCount, Slot{});
    const size_t mask = slotCount - 1;
    for (Slot& slot : old) {
        if (slot.entry == 0) continue;
        size_t at = hashOf(slot.key) & mask;
        while (slots[at].entry != 0) at = (at + 1) & mask;
        slots[at] = std::move(slot);
    }
}

// The id's slot, or the empty slot where it would go.
VnProjectLoader::CodeIdTable::Slot* VnProjectLoader::CodeIdTable::slotOf(std::string_view id, const Key& key) const {
    // There must be at least one slot here: with none, the mask would wrap around to all ones.
    // find tests for that, and emplace makes slots first.
    const size_t mask = slots.size() - 1;
    // Linear probing, wrapping at the end of the array. It ends for an unknown id because at least
    // half the slots stay empty.
    for (size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
        Slot& slot = slots[at];
        // entry is the id's index in ids plus one, so that 0 can mark an empty slot.
        if (slot.entry == 0) return &slot;
        if (slot.key == key && (key.size <= 16 || ids[slot.entry - 1] == id)) return &slot;
    }
}

void VnProjectLoader::CodeIdTable::emplace(std::string id, const boost::shared_ptr<Code>& code) {
    // At most half the slots in use.
    if ((ids.size() + 1) * 2 > slots.size()) rehash(std::max<size_t>(16, slots.size() * 2));
    const Key key = keyOf(id);
    Slot* slot = slotOf(id, key);
    // A repeated id leaves the first code in place, so codings that name the id go to that one.
    if (slot->entry != 0) return;
    // Pushed before the slot is written, so that ids.size() is the index plus one that entry
    // needs.
    ids.push_back(std::move(id));
    *slot = {key, ids.size(), code};
}

// The pointer leads into the slot array and holds until the next emplace or reserve, which may
// move the slots. An unknown id gives null.
const boost::shared_ptr<Code>* VnProjectLoader::CodeIdTable::find(std::string_view id) const {
    if (slots.empty()) return nullptr;
    const Slot* slot = slotOf(id, keyOf(id));
    return slot->entry != 0 ? &slot->code : nullptr;
}

// ---------------------------------------------------------------------------
// VnProjectLoader

struct VnProjectLoader::CodingScratch {
    // Shared by the importCodings calls of one load. They run one after the other, also for the
    // memos of a text and its comments, and each call clears the list before it fills it.
    std::vector<boost::shared_ptr<Coding>> collected;
    PassageRegistry::MergeScratch merge;
};

VnProjectLoader::VnProjectLoader(const boost::shared_ptr<Project>& project)
    : ProjectLoader(project), xmlReader(resolver) {}

VnProjectLoader::VnProjectLoader() : VnProjectLoader(ProjectRegistry::create()) { ownsProject = true; }

VnProjectLoader::~VnProjectLoader() = default;

bool VnProjectLoader::loadProject(const fs::path& path) {
    // User input is swallowed for the whole load.
    const std::unique_ptr<LoaderServices::Lock> lock = LoaderServices::get().lockMainWindow();
    // Declared after the lock and so destroyed before it: the command stack is released while the
    // main window is still locked, on every way out of the function.
    struct Release {
        VnProjectLoader& loader;
        ~Release() { loader.releaseCommandStack(); }
    } release{*this};

    // Room for what a load takes at its peak: about four times its file's
    // size (the project's objects, and the element tree while it is read),
    // with some to spare. The file itself is read piece by piece; what the
    // load frees on the way (the tree of the texts read) is kept for what it
    // allocates next, up to a file's size. Three times the file's size, less
    // than what the load of a project file keeps as a rule, is faulted in
    // while the file is parsed; what of it stays unused goes back with the
    // room.
    boost::system::error_code sizeError;
    const std::uintmax_t fileSize = fs::file_size(path, sizeError);
    // An unreadable size counts as 0, and the cap at SIZE_MAX / 8 keeps the products below from
    // overflowing.
    const size_t bytes = sizeError ? 0 : static_cast<size_t>(std::min<std::uintmax_t>(fileSize, SIZE_MAX / 8));
    // A file of 10 MB gives room for 50 MB, 10 MB of freed memory kept for reuse and 30 MB faulted
    // in ahead.
    HeapHeadroom headroom(bytes * 5, bytes, bytes * 3);
    room = &headroom;
    codingScratch = std::make_unique<CodingScratch>();
    // Destroyed before headroom, so that room does not outlive the object it points to, whether
    // the load returns or throws.
    struct Forget {
        VnProjectLoader& loader;
        ~Forget() {
            loader.room = nullptr;
            loader.codingScratch.reset();
        }
    } forget{*this};
    warnings.clear();
    if (!xmlReader.importFile(path)) return false;
    // The check only reads the tree. A failure up to here has put nothing into the project, so
    // these returns need no clean-up, unlike a failure in fill.
    try {
        checkDocument();
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
        return false;
    } catch (const XMLException& e) {
        // Xerces exceptions do not derive from std::exception and need a handler of their own.
        std::cout << toUtf8(e.getMessage()) << std::endl;
        return false;
    }

    bool ok = false;
    try {
        fill(path);
        ok = true;
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
    } catch (const XMLException& e) {
        std::cout << toUtf8(e.getMessage()) << std::endl;
    }
    if (!ok) {
        // Nothing half-read stays behind: the project is emptied again.
        ProjectRegistry::clearRegistries(project);
        projectName.clear();
        warnings.clear();
    }
    return ok;
}

void VnProjectLoader::checkDocument() {
    const Element* root = xmlReader.getRootElement();
    const std::string& ns = xmlReader.getRootNamespace();
    if (ns != VnSchemaResolver::VNQ3_NAMESPACE && ns != VnSchemaResolver::VN_NAMESPACE) {
        throw ProjectFileError("Not a project file: unknown namespace \"" + ns + "\".");
    }
    // The paths used for the lookups, such as "/vn:project/vn:codes", are written with the prefix
    // vn, so the root has to bind that prefix to the namespace accepted above.
    if (xmlReader.rootPrefixNamespace("vn") != ns) {
        throw ProjectFileError("The root element does not declare the prefix \"vn\" for the project namespace.");
    }

    // Every number must fit a position, and so must the end of every range.
    // Elements are checked in document order: an element, its children, then
    // its next sibling.
    std::vector<const Element*> stack{root};
    while (!stack.empty()) {
        const Element* element = stack.back();
        stack.pop_back();
        // Pushed before the child and therefore popped after everything below it. The explicit
        // stack holds at most one waiting sibling for each level, and deep nesting costs no call
        // stack.
        if (const Element* next = element->getNextSibling()) stack.push_back(next);
        if (const Element* child = element->getFirstChild()) stack.push_back(child);
        const auto [start, length, pos, time] = element->findEach<4>({"start", "length", "pos", "time"});
        if (start == nullptr && length == nullptr && pos == nullptr && time == nullptr) continue;
        // A missing attribute counts as 0. With 64 bits, start 2147483647 and length 1 add up to
        // 2147483648, which is refused below, where an int would overflow.
        auto number = [](const XmlTreeAttribute* attribute) -> std::int64_t {
            if (attribute == nullptr) return 0;
            const std::string_view value = attribute->getValue();
            return vn::xml::parseInt32(value.data(), value.data() + value.size());
        };
        try {
            const std::int64_t end = number(start) + number(length);
            // Called for its check alone; the value is read again where the timestamps are
            // entered.
            number(pos);
            if (start != nullptr && length != nullptr && (end < 0 || end > std::numeric_limits<int>::max())) {
                // The message stays empty because the handler below replaces it, as it does for
                // whatever number or the time conversion throws, with one that names the element
                // and its attributes.
                throw ProjectFileError("");
            }
            if (time != nullptr) {
                const std::wstring text = Converter::str2wstr(std::string(time->getValue()));
                // importTimestamps converts the same attribute later. An unreadable time thus ends
                // the load here, before the project has been touched.
                if (!Timestamp::tryStringToMillis(text)) throw ProjectFileError("");
            }
        } catch (...) {
            std::string attributes;
            for (const char* name : {"start", "length", "pos", "time"}) {
                if (!element->hasAttribute(name)) continue;
                attributes += std::string(" ") + name + "=\"" + element->attribute(name) + "\"";
            }
            throw ProjectFileError("Value out of range in element " + element->getQualifiedName() + ":" + attributes);
        }
    }
}

void VnProjectLoader::fill(const fs::path& path) {
    // A path without a directory part stands for the working directory, so relative resource paths
    // are then tried there.
    projectDirectory = path.has_parent_path() ? path.parent_path() / "." : fs::path(".");
    projectName = path.stem().string();

    loadResources();
    loadCodes();
    loadAllMemosMemo();
    loadTexts();
    loadGroups();
    // Overlapping or touching passages were merged text by text.
}

bool VnProjectLoader::hasChildNodes(const Element* element) {
    return element != nullptr && element->hasChildNodes();
}

void VnProjectLoader::loadResources() {
    const Element* list = xmlReader.getElement("/vn:project/vn:resources");
    if (list == nullptr) return;
    for (const Element* resource : list->children()) {
        const std::wstring uri = Converter::str2wstr(resource->attribute("uri"));
        resources.emplace(resource->attribute("id"), normalizePath(uri));
    }
}

// Rooted paths stay as they are. A relative one is joined to the project's directory when
// something exists there: "media/a.mp3" of a project in "/p" becomes "/p/./media/a.mp3". Otherwise
// the path is kept as written, so that the reference is not lost.
std::wstring VnProjectLoader::normalizePath(const std::wstring& uri) const {
    const fs::path path = FileUtils::toPath(uri);
    if (path.has_root_directory()) return uri;
    const fs::path joined = projectDirectory / path;
    boost::system::error_code ec;
    // With the error code a path that cannot be examined does not throw; it counts as not found.
    if (fs::exists(joined, ec) && !ec) return FileUtils::toWide(joined);
    return uri;
}

std::wstring VnProjectLoader::getResource(const std::string& id) const {
    auto it = resources.find(id);
    return it == resources.end() ? std::wstring() : it->second;
}

// Works in three passes: all codes are created and entered into codeTable, then the tree is built,
// and the memos come last. A memo's codings may name any code, also one further down the list, so
// the table must be complete before the first memo is read.
void VnProjectLoader::loadCodes() {
    const Element* list = xmlReader.getElement("/vn:project/vn:codes");
    if (!hasChildNodes(list)) return;
    const std::vector<const Element*> elements = list->children();
    const int n = static_cast<int>(elements.size());
    codeRows.reserve(elements.size());
    codeTable.reserve(elements.size());

    std::vector<std::pair<boost::shared_ptr<Code>, const Element*>> memos;
    memos.reserve(elements.size());
    int i = 0;
    for (const Element* element : elements) {
        updateLoadingStatus(++i, n, "PROJECT_LOAD_PROCESS_ITEM_TYPE_CODE");
        CodeRegistry::create(element->attribute("name"), project, false);
        // Picks up the code that the line above has just made; no other code may be created in
        // between.
        boost::shared_ptr<Code> code = CodeRegistry::getRecent();
        if (element->hasAttribute("color")) code->setColour(element->attribute("color"));
        std::string id = element->attribute("id");
        std::string parent = element->attribute("parent");
        const int pos = element->intAttribute("pos");
        // The table gets a copy of the id before the row takes the string itself; the other way
        // round it would be handed a moved-from string.
        codeTable.emplace(id, code);
        codeRows.emplace_back(code, std::move(id), pos, std::move(parent));
        memos.emplace_back(code, element->child("memo"));
    }

    buildCodeTree();

    for (const auto& [code, memo] : memos) importMemo(memo, code);
}

// Sorts the rows so that the children of one parent lie side by side, then hangs them up level by
// level from the root code, whose key is the empty parent id. What the walk does not reach is
// handled in a second round.
void VnProjectLoader::buildCodeTree() {
    std::sort(codeRows.begin(), codeRows.end(), CodeElement::parentPosCompare);

    struct Entry {
        boost::shared_ptr<Code> code;
        std::string key;
    };
    std::set<const Code*> placed;
    auto attachFrom = [&](Entry start) {
        std::deque<Entry> queue{std::move(start)};
        while (!queue.empty()) {
            Entry entry = std::move(queue.front());
            queue.pop_front();
            // parentStrCompare looks at the parent id alone; the null code, the empty id and the
            // -1 are mere fillers.
            const CodeElement probe(nullptr, std::string(), -1, entry.key);
            const auto [first, last] =
                std::equal_range(codeRows.begin(), codeRows.end(), probe, CodeElement::parentStrCompare);
            for (auto row = first; row != last; ++row) {
                // Each code is attached once. This ends the walk in a cycle, and when two codes
                // share an id, their children go to the one that leaves the queue first.
                if (!placed.insert(row->code.get()).second) continue;
                entry.code->addChild(row->code, -1);
                row->code->setParent(entry.code);
                queue.push_back({row->code, row->id});
            }
        }
    };
    const boost::shared_ptr<Code> rootCode = project->getRootCode();
    attachFrom({rootCode, std::string()});

    // Codes whose chain of parents does not reach the top level (a cycle, or
    // a parent id that names no code) would be lost from view and could not
    // be saved again: they are put at the top level, each chain from the
    // highest code that can be reached inside it.
    if (placed.size() == codeRows.size()) return;
    // byId and inFileOrder point into codeRows, which must not be sorted or grown from here on.
    std::map<std::string, const CodeElement*> byId;
    for (const CodeElement& row : codeRows) byId.emplace(row.id, &row);
    std::vector<const CodeElement*> inFileOrder;
    for (const CodeElement& row : codeRows) inFileOrder.push_back(&row);
    // Rows are sorted by parent; file order is the order of the code table's
    // creation, which the code ids of the registry reflect.
    std::sort(inFileOrder.begin(), inFileOrder.end(),
              [](const CodeElement* a, const CodeElement* b) { return a->code->getId() < b->code->getId(); });
    for (const CodeElement* row : inFileOrder) {
        if (placed.count(row->code.get()) != 0) continue;
        const CodeElement* top = row;
        std::set<const CodeElement*> seen{top};
        // Climbs through the parents until the parent id names no code, the parent is already
        // placed or it was seen before. If A names B as parent and B names A, the climb from A
        // reaches B, finds A again and stops: B goes to the top level and attachFrom puts A below
        // it.
        for (;;) {
            auto parent = byId.find(top->parentId);
            if (parent == byId.end() || placed.count(parent->second->code.get()) != 0 ||
                !seen.insert(parent->second).second) {
                break;
            }
            top = parent->second;
        }
        // Marked before attachFrom runs, so that a cycle leading back to this code does not attach
        // it a second time.
        placed.insert(top->code.get());
        rootCode->addChild(top->code, -1);
        top->code->setParent(rootCode);
        attachFrom({top->code, top->id});
    }
}

void VnProjectLoader::loadAllMemosMemo() {
    // Without such an element importMemo receives null and gives the memo code an empty memo.
    importMemo(xmlReader.getElement("/vn:project/vn:allMemos/vn:memo"), project->getMemoCode());
}

// The owner gets a memo in every case, an empty one when the element is null or has no paragraphs;
// stylings and codings are then not read, having no text to refer to. Comments do not come through
// here: importComments leaves them the null memo when they have no content.
void VnProjectLoader::importMemo(const Element* memoElement, const boost::shared_ptr<Memoable>& owner) {
    const Element* content = memoElement != nullptr ? memoElement->child("content") : nullptr;
    const boost::weak_ptr<Memoable> weakOwner(owner);
    if (!hasChildNodes(content)) {
        boost::shared_ptr<Memo> memo = DocumentRegistry::createMemo(weakOwner);
        DocumentRegistry::insert(memo, -1, project, false);
        owner->setMemo(memo);
        return;
    }
    Content read = importContent(content);
    boost::shared_ptr<Memo> memo =
        DocumentRegistry::createMemo(weakOwner, std::move(read.text), std::move(read.paragraphStarts));
    DocumentRegistry::insert(memo, -1, project, false);
    owner->setMemo(memo);
    if (const Element* stylings = memoElement->child("stylings")) {
        memo->setInfoOnUpdate(false);
        importStylings(memo, stylings);
        memo->setInfoOnUpdate(true);
    }
    if (const Element* codings = memoElement->child("codings")) {
        memo->setInfoOnUpdate(false);
        importCodings(memo, codings);
        memo->setInfoOnUpdate(true);
    }
}

void VnProjectLoader::loadTexts() {
    const Element* list = xmlReader.getElement("/vn:project/vn:texts");
    if (!hasChildNodes(list)) return;
    const std::vector<const Element*> elements = list->children();
    const int n = static_cast<int>(elements.size());
    for (int i = 0; i < n; ++i) {
        // From here on only this element and the later ones may be read, as the release below
        // gives up the tree before it.
        const Element* element = elements[static_cast<size_t>(i)];
        // The texts read so far are not needed again: their part of the
        // tree makes room for the objects built from the next ones.
        if (i > 0) xmlReader.release(elements.front(), element);
        updateLoadingStatus(i + 1, n, "PROJECT_LOAD_PROCESS_ITEM_TYPE_TEXT");
        const std::string title = element->attribute("title");
        const std::string res = element->attribute("res");
        const std::string id = element->attribute("id");

        boost::shared_ptr<Text> text;
        const Element* content = element->child("content");
        if (hasChildNodes(content)) {
            Content read = importContent(content);
            // Created with the null memo; importMemo sets the text's own memo at the end of the
            // round.
            text = DocumentRegistry::createText(Converter::str2wstr(title), std::move(read.text),
                                                std::move(read.paragraphStarts), NullMemo::getShPtr(), project);
            text->setInfoOnUpdate(false);
            if (const Element* timestamps = element->child("timestamps")) {
                importTimestamps(text, timestamps);
            }
            if (const Element* stylings = element->child("stylings")) {
                importStylings(text, stylings);
            }
            if (const Element* codings = element->child("codings")) {
                importCodings(text, codings);
            }
            if (const Element* comments = element->child("comments")) {
                importComments(text, comments);
            }
            text->setInfoOnUpdate(true);
        } else {
            // Without paragraphs there are no positions, so stylings, codings, timestamps and
            // comments are not looked at. The memo is still read below.
            text = DocumentRegistry::createText(title, project);
        }
        // Group members name their text by this id. A text without one stays out of the table but
        // is still part of the project.
        if (!id.empty()) textTable.emplace(id, text);
        text->setMediaFile(getResource(res));
        DocumentRegistry::insert(text, -1, project, false);
        importMemo(element->child("memo"), text);
        // The pages the next texts' items take are faulted in ahead of them.
        if (room != nullptr) room->reached(text.get());
    }
}

// Joins the paragraphs into one wide string and notes where each begins. "ab" and "c" give a text
// of length 4 with the starts 0 and 3; "ab" and an empty paragraph give length 3 with the starts 0
// and 3, the last start being the text's end.
VnProjectLoader::Content VnProjectLoader::importContent(const Element* content) {
    // The paragraphs are widened straight into the document's content,
    // joined by the paragraph separator, in room sized once for all.
    size_t length = 0;
    size_t count = 0;
    for (const Element* p = content->getFirstChild(); p != nullptr; p = p->getNextSibling()) {
        // UTF-8 takes at least one byte for each character, so the sum of the byte counts is an
        // upper bound; the one is for the separator.
        length += p->getText().size() + 1;
        ++count;
    }
    Content result;
    result.text.reserve(vn::contentRoomFor(length));
    result.paragraphStarts.reserve(std::max<size_t>(count, 1));
    for (const Element* p = content->getFirstChild(); p != nullptr; p = p->getNextSibling()) {
        result.paragraphStarts.push_back(static_cast<int>(result.text.size()));
        vn::xml::appendWide(result.text, p->getText());
        result.text += PARAGRAPH_SEPARATOR;
    }
    // The loop puts a separator after every paragraph, but it belongs between them, so the last
    // one goes.
    if (!result.text.empty()) result.text.pop_back();
    // Keeps at least one paragraph start even if there was no paragraph to read.
    if (result.paragraphStarts.empty()) result.paragraphStarts.push_back(0);
    return result;
}

// checkDocument has already refused ranges whose end does not fit an int.
Range VnProjectLoader::importRange(const Element* element) {
    return Range(element->intAttribute("start"), element->intAttribute("length"));
}

void VnProjectLoader::importStylings(const boost::shared_ptr<Document>& document, const Element* stylings) {
    for (const Element* styling = stylings->getFirstChild(); styling != nullptr; styling = styling->getNextSibling()) {
        const Range range = importRange(styling);
        // An element carries a single style; a passage that is bold and italic comes as two
        // elements, inserted one after the other.
        const std::string type = styling->attribute("type");
        int style = 0;
        if (type == "bold") {
            style = static_cast<int>(Style::BOLD);
        } else if (type == "italic") {
            style = static_cast<int>(Style::ITALIC);
        } else if (type == "underline") {
            style = static_cast<int>(Style::UNDERLINE);
        } else if (type == "strikethrough") {
            style = static_cast<int>(Style::STRIKETHROUGH);
        }
        if (style == 0) continue;  // the schemas admit no other type
        document->insertStyling(range, static_cast<Style>(style));
    }
}

void VnProjectLoader::importCodings(const boost::shared_ptr<Document>& document, const Element* codings) {
    const int length = document->getContentLength();
    int outside = 0;
    int withoutCode = 0;
    // Room kept from the text before during a load.
    std::optional<CodingScratch> ownScratch;
    // codingScratch exists while loadProject runs; without it the call uses a scratch of its own.
    CodingScratch& scratch = codingScratch ? *codingScratch : ownScratch.emplace();
    std::vector<boost::shared_ptr<Coding>>& collected = scratch.collected;
    collected.clear();
    // Walked in place: a list of pointers for each text costs more than
    // the walk.
    for (const Element* element = codings->getFirstChild(); element != nullptr; element = element->getNextSibling()) {
        const auto [start, extent, codeId] = element->findEach<3>({"start", "length", "code"});
        const Range range(Element::intValue(start), Element::intValue(extent));
        // The start alone decides. In a document of length 10 a coding at 9 is taken and one at 10
        // is skipped; in an empty document all are.
        if (range.getStart() >= length) {
            ++outside;
            continue;
        }
        const boost::shared_ptr<Code>* code = codeTable.find(codeId != nullptr ? codeId->getValue() : std::string_view());
        if (code == nullptr) {
            ++withoutCode;
            continue;
        }
        auto coding = vn::makeShared<Coding>(document, range, *code);
        coding->trim();
        coding->extendEmptyPassage();
        collected.push_back(std::move(coding));
    }
    // Merged while the document's codings are at hand, instead of in a walk
    // over the whole project afterwards.
    PassageRegistry::mergeUnregistered(collected, scratch.merge);
    PassageRegistry::bulkInsert(std::move(collected));
    if (outside > 0 || withoutCode > 0) {
        // Looked up only when there is something to warn about, since finding a memo's name can
        // mean climbing through its owners.
        const std::wstring where = documentName(document);
        warnSkipped("PROJECT_LOAD_CODINGS_OUTSIDE_WARNING", "Codings outside their text skipped: ", where, outside);
        warnSkipped("PROJECT_LOAD_CODINGS_NO_CODE_WARNING", "Codings of no known code skipped: ", where,
                    withoutCode);
    }
}

void VnProjectLoader::importComments(const boost::shared_ptr<Text>& text, const Element* comments) {
    const int length = text->getContentLength();
    const boost::shared_ptr<Document> document = text;
    int outside = 0;
    for (const Element* element = comments->getFirstChild(); element != nullptr; element = element->getNextSibling()) {
        const Range range = importRange(element);
        // A comment is judged by its end, where importCodings judges a coding by its start.
        if (range.getLast() > length) {
            ++outside;
            continue;
        }
        // Begins with the null memo and keeps it when the element has no content.
        boost::shared_ptr<Comment> comment = PassageRegistry::create(document, range, DocumentRegistry::getNullMemo());
        const Element* content = element->child("content");
        if (hasChildNodes(content)) {
            Content read = importContent(content);
            boost::shared_ptr<Memo> memo = DocumentRegistry::createMemo(
                boost::weak_ptr<Memoable>(comment), std::move(read.text), std::move(read.paragraphStarts));
            DocumentRegistry::insert(memo, -1, project, false);
            if (const Element* stylings = element->child("stylings")) {
                memo->setInfoOnUpdate(false);
                importStylings(memo, stylings);
                memo->setInfoOnUpdate(true);
            }
            if (const Element* codings = element->child("codings")) {
                memo->setInfoOnUpdate(false);
                importCodings(memo, codings);
                memo->setInfoOnUpdate(true);
            }
            comment->setMemo(memo);
        }
        comment->trim();
        comment->extendEmptyPassage();
        PassageRegistry::insert(comment, false);
    }
    // The order counts: the join finds the comments through the registry, so all of them must be
    // inserted by now, and it has to move their memos before mergeComments unregisters the
    // comments that hold them.
    vn::joinMemosOfTouchingComments(document);
    PassageRegistry::mergeComments(document);
    warnSkipped("PROJECT_LOAD_COMMENTS_OUTSIDE_WARNING", "Comments outside their text skipped: ", text->getTitle(),
                outside);
}

void VnProjectLoader::importTimestamps(const boost::shared_ptr<Document>& document, const Element* timestamps) {
    const boost::shared_ptr<Text> text = boost::dynamic_pointer_cast<Text>(document);
    if (!text) return;
    const std::vector<const Element*> elements = timestamps->children();
    const std::wstring& content = text->getContent();
    const wchar_t mark = TIMESTAMP_MARKER[0];
    const auto marks = static_cast<size_t>(std::count(content.begin(), content.end(), mark));
    // With as many marks in the text as elements, the first element belongs to the first mark and
    // so on, and "pos" is ignored. With 3 marks and 2 elements that pairing is uncertain, and the
    // positions in the file are used.
    const bool fromFile = marks != elements.size();
    if (fromFile) std::cout << "Timestamp error. Different count in text and file" << std::endl;

    size_t searchFrom = 0;
    for (const Element* element : elements) {
        int position;
        if (fromFile) {
            position = element->intAttribute("pos");
        } else {
            const size_t found = content.find(mark, searchFrom);
            position = found == std::wstring::npos ? -1 : static_cast<int>(found);
            // The next search begins behind the mark just found: with marks at 4 and 20 the second
            // search starts at 5 and finds 20.
            searchFrom = found == std::wstring::npos ? content.size() : found + 1;
        }
        const long millis = Timestamp::stringToMillis(Converter::str2wstr(element->attribute("time")));
        text->insertTimestamp(position, millis);
    }
}

// Runs after loadTexts, which fills the table that the members are looked up in.
void VnProjectLoader::loadGroups() {
    const Element* list = xmlReader.getElement("/vn:project/vn:groups");
    if (!hasChildNodes(list)) return;
    for (const Element* element : list->children("group")) {
        boost::shared_ptr<Group> group =
            GroupRegistry::create(element->attribute("name"), project, -1, false);
        int withoutText = 0;
        for (const Element* member : element->children("member")) {
            auto text = textTable.find(member->attribute("ref"));
            // A member whose text is unknown is counted and left out; the group itself is kept,
            // even if no member remains.
            if (text == textTable.end()) {
                ++withoutText;
                continue;
            }
            group->add(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(text->second)));
        }
        warnSkipped("PROJECT_LOAD_MEMBERS_NO_TEXT_WARNING", "Group members that name no text skipped: ",
                    group->getName(), withoutText);
        importMemo(element->child("memo"), group);
    }
}

void VnProjectLoader::updateLoadingStatus(int i, int n, const char* itemTypeKey) {
    // i counts from 1. With 400 items the first is shown, items 2 and 3 still give 0 and are
    // passed over, and item 4 gives 1 and is shown again.
    const int progress = n > 0 ? static_cast<int>(100.0 / n * i) : 0;
    // The status changes once per step of the progress, and for the first
    // and the last item: nobody reads thousands of counts within a second.
    if (i != 1 && i != n && progress == lastProgress) return;
    lastProgress = progress;
    const bool isText = std::string(itemTypeKey) == "PROJECT_LOAD_PROCESS_ITEM_TYPE_TEXT";
    const wxString text = interfaceText("PROJECT_LOAD_PROCESS_1", "Loading ") +
                          interfaceText(itemTypeKey, isText ? "text" : "code") + " " + wxString::Format("%d", i) +
                          interfaceText("PROJECT_LOAD_PROCESS_2", " of ") + wxString::Format("%d", n);
    LoaderServices::get().setStatusText(text, 5000, progress);
}

// Adds one line for each document or group rather than one for each entry, with the count at the
// end, as in "Codings of no known code skipped: Interview (3)".
void VnProjectLoader::warnSkipped(const char* key, const char* english, const std::wstring& where, int count) {
    if (count == 0) return;
    warnings.push_back((interfaceText(key, english) + wxString(where) + wxString::Format(" (%d)", count)).utf8_string());
}

// A text is named by its title and a memo by its owner. A memo on a comment takes the name of the
// document that holds the comment, found by calling this again: for a comment in the text
// "Interview" the result is "Memo in Interview".
std::wstring VnProjectLoader::documentName(const boost::shared_ptr<Document>& document) const {
    if (const auto text = boost::dynamic_pointer_cast<Text>(document)) return text->getTitle();
    const auto memo = boost::dynamic_pointer_cast<Memo>(document);
    // Null when the document is not a memo or the owner is gone; the name after "Memo in" then
    // stays empty.
    const boost::shared_ptr<Memoable> owner = memo ? memo->getOwner().lock() : nullptr;
    if (owner == project->getMemoCode()) return interfaceText("ALL_MEMOS", "Memos").ToStdWstring();
    std::wstring ownerName;
    if (const auto comment = boost::dynamic_pointer_cast<Comment>(owner)) {
        ownerName = documentName(comment->getDocument());
    } else if (owner) {
        ownerName = owner->getTitle();
    }
    return (interfaceText("MEMO_FROM", "Memo in") + " " + wxString(ownerName)).ToStdWstring();
}
