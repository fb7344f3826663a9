#include "loader/VnProjectLoader.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLException.hpp>

#include <boost/filesystem/operations.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iostream>
#include <limits>
#include <set>
#include <stdexcept>

#include "Constants.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/StyleList.h"
#include "data/Text.h"
#include "loader/LoaderServices.h"
#include "loader/XmlStrings.h"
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
bool parentIdLess(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a.compare(b) < 0;  // bytewise, unsigned
}
}  // namespace

bool CodeElement::parentPosCompare(const CodeElement& a, const CodeElement& b) {
    if (a.parentId != b.parentId) return parentIdLess(a.parentId, b.parentId);
    return a.pos < b.pos;
}

bool CodeElement::parentStrCompare(const CodeElement& a, const CodeElement& b) {
    return parentIdLess(a.parentId, b.parentId);
}

// ---------------------------------------------------------------------------
// VnProjectLoader

VnProjectLoader::VnProjectLoader(const boost::shared_ptr<Project>& project)
    : ProjectLoader(project), xmlLoader(resolver, nullptr) {}

VnProjectLoader::VnProjectLoader() : VnProjectLoader(ProjectRegistry::create()) {}

VnProjectLoader::~VnProjectLoader() = default;

bool VnProjectLoader::loadProject(const fs::path& path) {
    // User input is swallowed for the whole load.
    const std::unique_ptr<LoaderServices::Lock> lock = LoaderServices::get().lockMainWindow();

    if (!xmlLoader.importFile(path)) return false;
    try {
        checkDocument();
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
        return false;
    } catch (const XMLException& e) {
        std::cout << toUtf8(e.getMessage()) << std::endl;
        return false;
    } catch (const DOMException& e) {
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
    } catch (const DOMException& e) {
        std::cout << toUtf8(e.getMessage()) << std::endl;
    }
    if (!ok) {
        // Nothing half-read stays behind: the project is emptied again.
        ProjectRegistry::clearRegistries(project);
        projectName.clear();
    }
    return ok;
}

void VnProjectLoader::checkDocument() {
    const DOMElement* root = xmlLoader.getRootElement();
    const std::string ns = toUtf8(root->getNamespaceURI());
    if (ns != VnSchemaResolver::VNQ3_NAMESPACE && ns != VnSchemaResolver::VN_NAMESPACE) {
        throw ProjectFileError("Not a project file: unknown namespace \"" + ns + "\".");
    }
    const std::string prefixNs = toUtf8(root->lookupNamespaceURI(u"vn"));
    if (prefixNs != ns) {
        throw ProjectFileError("The root element does not declare the prefix \"vn\" for the project namespace.");
    }

    // Every number must fit a position, and so must the end of every range.
    std::vector<const DOMElement*> stack{root};
    while (!stack.empty()) {
        const DOMElement* element = stack.back();
        stack.pop_back();
        for (const DOMElement* child = element->getFirstElementChild(); child != nullptr;
             child = child->getNextElementSibling()) {
            stack.push_back(child);
        }
        if (!element->hasAttributes()) continue;
        const bool hasStart = element->hasAttribute(u"start");
        const bool hasLength = element->hasAttribute(u"length");
        try {
            std::int64_t start = 0;
            std::int64_t length = 0;
            if (hasStart) start = XmlLoader::getAttributeIntVal("start", element);
            if (hasLength) length = XmlLoader::getAttributeIntVal("length", element);
            if (element->hasAttribute(u"pos")) XmlLoader::getAttributeIntVal("pos", element);
            const std::int64_t end = start + length;
            if (hasStart && hasLength && (end < 0 || end > std::numeric_limits<int>::max())) {
                throw ProjectFileError("");
            }
            if (element->hasAttribute(u"time")) {
                const std::wstring time = vn::xml::toWide(element->getAttribute(u"time"));
                if (!Timestamp::tryStringToMillis(time)) throw ProjectFileError("");
            }
        } catch (...) {
            std::string attributes;
            for (const char16_t* name : {u"start", u"length", u"pos", u"time"}) {
                if (!element->hasAttribute(name)) continue;
                attributes += " " + toUtf8(name) + "=\"" + toUtf8(element->getAttribute(name)) + "\"";
            }
            throw ProjectFileError("Value out of range in element " + toUtf8(element->getTagName()) + ":" +
                                   attributes);
        }
    }
}

void VnProjectLoader::fill(const fs::path& path) {
    projectDirectory = path.has_parent_path() ? path.parent_path() / "." : fs::path(".");
    projectName = path.stem().string();

    loadResources();
    loadCodes();
    loadAllMemosMemo();
    loadTexts();
    loadGroups();
    PassageRegistry::fixPassages(project);
}

std::vector<DOMElement*> VnProjectLoader::childElements(const DOMElement* parent, const char* localName) {
    std::vector<DOMElement*> children;
    if (parent == nullptr) return children;
    const vn::xml::XStr name(localName != nullptr ? localName : "");
    for (DOMElement* child = parent->getFirstElementChild(); child != nullptr;
         child = child->getNextElementSibling()) {
        if (localName == nullptr || XMLString::equals(child->getLocalName(), name.get())) children.push_back(child);
    }
    return children;
}

bool VnProjectLoader::hasChildNodes(const DOMElement* element) {
    return element != nullptr && element->hasChildNodes();
}

void VnProjectLoader::loadResources() {
    const DOMElement* list = xmlLoader.getElement("/vn:project/vn:resources");
    if (list == nullptr) return;
    for (const DOMElement* resource : childElements(list)) {
        const std::wstring uri = vn::xml::toWide(resource->getAttribute(u"uri"));
        resources.emplace(XmlLoader::getAttributeVal("id", resource), normalizePath(uri));
    }
}

std::wstring VnProjectLoader::normalizePath(const std::wstring& uri) const {
    const fs::path path(uri);
    if (path.has_root_directory()) return uri;
    const fs::path joined = projectDirectory / path;
    boost::system::error_code ec;
    if (fs::exists(joined, ec) && !ec) return joined.wstring();
    return uri;
}

std::wstring VnProjectLoader::getResource(const std::string& id) const {
    auto it = resources.find(id);
    return it == resources.end() ? std::wstring() : it->second;
}

void VnProjectLoader::loadCodes() {
    const DOMElement* list = xmlLoader.getElement("/vn:project/vn:codes");
    if (!hasChildNodes(list)) return;
    const std::vector<DOMElement*> elements = childElements(list);
    const int n = static_cast<int>(elements.size());
    codeRows.reserve(elements.size());

    std::vector<std::pair<boost::shared_ptr<Code>, const DOMElement*>> memos;
    memos.reserve(elements.size());
    int i = 0;
    for (const DOMElement* element : elements) {
        updateLoadingStatus(++i, n, "PROJECT_LOAD_PROCESS_ITEM_TYPE_CODE");
        CodeRegistry::create(XmlLoader::getAttributeVal("name", element), project, false);
        boost::shared_ptr<Code> code = CodeRegistry::getRecent();
        if (element->hasAttribute(u"color")) code->setColour(XmlLoader::getAttributeVal("color", element));
        std::string id = XmlLoader::getAttributeVal("id", element);
        std::string parent = XmlLoader::getAttributeVal("parent", element);
        const int pos = XmlLoader::getAttributeIntVal("pos", element);
        codeTable.emplace(id, code);
        codeRows.emplace_back(code, std::move(id), pos, std::move(parent));
        memos.emplace_back(code, xmlLoader.getElement("vn:memo", element));
    }

    buildCodeTree();

    for (const auto& [code, memo] : memos) importMemo(memo, code);
}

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
            const CodeElement probe(nullptr, std::string(), -1, entry.key);
            const auto [first, last] =
                std::equal_range(codeRows.begin(), codeRows.end(), probe, CodeElement::parentStrCompare);
            for (auto row = first; row != last; ++row) {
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
        for (;;) {
            auto parent = byId.find(top->parentId);
            if (parent == byId.end() || placed.count(parent->second->code.get()) != 0 ||
                !seen.insert(parent->second).second) {
                break;
            }
            top = parent->second;
        }
        placed.insert(top->code.get());
        rootCode->addChild(top->code, -1);
        top->code->setParent(rootCode);
        attachFrom({top->code, top->id});
    }
}

void VnProjectLoader::loadAllMemosMemo() {
    importMemo(xmlLoader.getElement("/vn:project/vn:allMemos/vn:memo"), project->getMemoCode());
}

void VnProjectLoader::importMemo(const DOMElement* memoElement, const boost::shared_ptr<Memoable>& owner) {
    const DOMElement* content = memoElement != nullptr ? xmlLoader.getElement("vn:content", memoElement) : nullptr;
    const boost::weak_ptr<Memoable> weakOwner(owner);
    if (!hasChildNodes(content)) {
        boost::shared_ptr<Memo> memo = DocumentRegistry::createMemo(weakOwner);
        DocumentRegistry::insert(memo, -1, project, false);
        owner->setMemo(memo);
        return;
    }
    boost::shared_ptr<Memo> memo = DocumentRegistry::createMemo(weakOwner, importContent(content));
    DocumentRegistry::insert(memo, -1, project, false);
    owner->setMemo(memo);
    if (const DOMElement* stylings = xmlLoader.getElement("vn:stylings", memoElement)) {
        memo->setInfoOnUpdate(false);
        importStylings(memo, stylings);
        memo->setInfoOnUpdate(true);
    }
    if (const DOMElement* codings = xmlLoader.getElement("vn:codings", memoElement)) {
        memo->setInfoOnUpdate(false);
        importCodings(memo, codings);
        memo->setInfoOnUpdate(true);
    }
}

void VnProjectLoader::loadTexts() {
    const DOMElement* list = xmlLoader.getElement("/vn:project/vn:texts");
    if (!hasChildNodes(list)) return;
    const std::vector<DOMElement*> elements = childElements(list);
    const int n = static_cast<int>(elements.size());
    int i = 0;
    for (const DOMElement* element : elements) {
        updateLoadingStatus(++i, n, "PROJECT_LOAD_PROCESS_ITEM_TYPE_TEXT");
        const std::string title = XmlLoader::getAttributeVal("title", element);
        const std::string res = XmlLoader::getAttributeVal("res", element);
        const std::string id = XmlLoader::getAttributeVal("id", element);

        boost::shared_ptr<Text> text;
        const DOMElement* content = xmlLoader.getElement("vn:content", element);
        if (hasChildNodes(content)) {
            text = DocumentRegistry::createText(title, importContent(content), project);
            text->setInfoOnUpdate(false);
            if (const DOMElement* timestamps = xmlLoader.getElement("vn:timestamps", element)) {
                importTimestamps(text, timestamps);
            }
            if (const DOMElement* stylings = xmlLoader.getElement("vn:stylings", element)) {
                importStylings(text, stylings);
            }
            if (const DOMElement* codings = xmlLoader.getElement("vn:codings", element)) {
                importCodings(text, codings);
            }
            if (const DOMElement* comments = xmlLoader.getElement("vn:comments", element)) {
                importComments(text, comments);
            }
            text->setInfoOnUpdate(true);
        } else {
            text = DocumentRegistry::createText(title, project);
        }
        if (!id.empty()) textTable.emplace(id, text);
        text->setMediaFile(getResource(res));
        DocumentRegistry::insert(text, -1, project, false);
        importMemo(xmlLoader.getElement("vn:memo", element), text);
    }
}

std::list<std::wstring> VnProjectLoader::importContent(const DOMElement* content) {
    std::list<std::wstring> paragraphs;
    for (const DOMElement* p = content->getFirstElementChild(); p != nullptr; p = p->getNextElementSibling()) {
        std::wstring text;
        for (const DOMNode* node = p->getFirstChild(); node != nullptr; node = node->getNextSibling()) {
            const auto type = node->getNodeType();
            if (type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE) {
                vn::xml::appendWide(text, node->getNodeValue());
            }
        }
        paragraphs.push_back(std::move(text));
    }
    return paragraphs;
}

Range VnProjectLoader::importRange(const DOMElement* element) {
    return Range(XmlLoader::getAttributeIntVal("start", element), XmlLoader::getAttributeIntVal("length", element));
}

void VnProjectLoader::importStylings(const boost::shared_ptr<Document>& document, const DOMElement* stylings) {
    for (const DOMElement* styling : childElements(stylings)) {
        const Range range = importRange(styling);
        const XMLCh* type = styling->getAttribute(u"type");
        int style = 0;
        if (XMLString::equals(type, u"bold")) {
            style = static_cast<int>(Style::BOLD);
        } else if (XMLString::equals(type, u"italic")) {
            style = static_cast<int>(Style::ITALIC);
        } else if (XMLString::equals(type, u"underline")) {
            style = static_cast<int>(Style::UNDERLINE);
        } else if (XMLString::equals(type, u"strikethrough")) {
            style = static_cast<int>(Style::STRIKETHROUGH);
        }
        if (style == 0) continue;  // the schemas admit no other type
        document->insertStyling(range, static_cast<Style>(style));
    }
}

void VnProjectLoader::importCodings(const boost::shared_ptr<Document>& document, const DOMElement* codings) {
    const int length = document->getContentLength();
    std::vector<boost::shared_ptr<Coding>> collected;
    for (const DOMElement* element : childElements(codings)) {
        const Range range = importRange(element);
        if (range.getStart() >= length) continue;
        auto code = codeTable.find(XmlLoader::getAttributeVal("code", element));
        if (code == codeTable.end()) continue;
        auto coding = boost::make_shared<Coding>(document, range, code->second);
        coding->trim();
        coding->extendEmptyPassage();
        collected.push_back(std::move(coding));
    }
    PassageRegistry::bulkInsert(collected);
}

void VnProjectLoader::importComments(const boost::shared_ptr<Text>& text, const DOMElement* comments) {
    const int length = text->getContentLength();
    const boost::shared_ptr<Document> document = text;
    for (const DOMElement* element : childElements(comments)) {
        const Range range = importRange(element);
        if (range.getLast() > length) continue;
        boost::shared_ptr<Comment> comment = PassageRegistry::create(document, range, DocumentRegistry::getNullMemo());
        const DOMElement* content = xmlLoader.getElement("vn:content", element);
        if (hasChildNodes(content)) {
            boost::shared_ptr<Memo> memo =
                DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), importContent(content));
            DocumentRegistry::insert(memo, -1, project, false);
            if (const DOMElement* stylings = xmlLoader.getElement("vn:stylings", element)) {
                memo->setInfoOnUpdate(false);
                importStylings(memo, stylings);
                memo->setInfoOnUpdate(true);
            }
            if (const DOMElement* codings = xmlLoader.getElement("vn:codings", element)) {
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
}

void VnProjectLoader::importTimestamps(const boost::shared_ptr<Document>& document, const DOMElement* timestamps) {
    const boost::shared_ptr<Text> text = boost::dynamic_pointer_cast<Text>(document);
    if (!text) return;
    const std::vector<DOMElement*> elements = childElements(timestamps);
    const std::wstring& content = text->getContent();
    const wchar_t mark = TIMESTAMP_MARKER[0];
    const auto marks = static_cast<size_t>(std::count(content.begin(), content.end(), mark));
    const bool fromFile = marks != elements.size();
    if (fromFile) std::cout << "Timestamp error. Different count in text and file" << std::endl;

    size_t searchFrom = 0;
    for (const DOMElement* element : elements) {
        int position;
        if (fromFile) {
            position = XmlLoader::getAttributeIntVal("pos", element);
        } else {
            const size_t found = content.find(mark, searchFrom);
            position = found == std::wstring::npos ? -1 : static_cast<int>(found);
            searchFrom = found == std::wstring::npos ? content.size() : found + 1;
        }
        const long millis = Timestamp::stringToMillis(vn::xml::toWide(element->getAttribute(u"time")));
        text->insertTimestamp(position, millis);
    }
}

void VnProjectLoader::loadGroups() {
    const DOMElement* list = xmlLoader.getElement("/vn:project/vn:groups");
    if (!hasChildNodes(list)) return;
    for (const DOMElement* element : childElements(list, "group")) {
        boost::shared_ptr<Group> group =
            GroupRegistry::create(XmlLoader::getAttributeVal("name", element), project, -1, false);
        for (const DOMElement* member : childElements(element, "member")) {
            auto text = textTable.find(XmlLoader::getAttributeVal("ref", member));
            if (text == textTable.end()) continue;
            group->add(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(text->second)));
        }
        importMemo(xmlLoader.getElement("vn:memo", element), group);
    }
}

void VnProjectLoader::updateLoadingStatus(int i, int n, const char* itemTypeKey) {
    const bool isText = std::string(itemTypeKey) == "PROJECT_LOAD_PROCESS_ITEM_TYPE_TEXT";
    const wxString text = interfaceText("PROJECT_LOAD_PROCESS_1", "Loading ") +
                          interfaceText(itemTypeKey, isText ? "text" : "code") + " " + wxString::Format("%d", i) +
                          interfaceText("PROJECT_LOAD_PROCESS_2", " of ") + wxString::Format("%d", n);
    const int progress = n > 0 ? static_cast<int>(100.0 / n * i) : 0;
    LoaderServices::get().setStatusText(text, 5000, progress);
}
