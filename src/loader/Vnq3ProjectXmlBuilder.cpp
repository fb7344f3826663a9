#include "loader/Vnq3ProjectXmlBuilder.h"

#include <wx/filename.h>
#include <wx/mimetype.h>

#include <boost/pointer_cast.hpp>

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

using tinyxml2::XMLElement;

namespace {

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

Vnq3ProjectXmlBuilder::Vnq3ProjectXmlBuilder(const boost::shared_ptr<Project>& project)
    : document(true, tinyxml2::PRESERVE_WHITESPACE), project(project) {
    document.InsertEndChild(document.NewDeclaration());
    root = newElement("vn:project");
    root->SetAttribute("xmlns:vn", VnSchemaResolver::VNQ3_NAMESPACE);
    root->SetAttribute("xmlns:xsi", XSI_NAMESPACE);
    root->SetAttribute("xsi:schemaLocation",
                       (std::string(VnSchemaResolver::VNQ3_NAMESPACE) + " " + SCHEMA_FILE).c_str());
    document.InsertEndChild(root);
    resources = static_cast<XMLElement*>(root->InsertEndChild(newElement("vn:resources")));
    texts = static_cast<XMLElement*>(root->InsertEndChild(newElement("vn:texts")));
    codes = static_cast<XMLElement*>(root->InsertEndChild(newElement("vn:codes")));
    groups = static_cast<XMLElement*>(root->InsertEndChild(newElement("vn:groups")));
}

XMLElement* Vnq3ProjectXmlBuilder::newElement(const char* name) { return document.NewElement(name); }

bool Vnq3ProjectXmlBuilder::isNullMemo(const boost::shared_ptr<Memo>& memo) {
    return !memo || memo.get() == DocumentRegistry::getNullMemo().get();
}

void Vnq3ProjectXmlBuilder::addProjectElements() {
    for (const auto& child : project->getRootCode()->getChildren()) addCode(child, true);
    addCodeComments();
    addAllMemosComment();
    for (const auto& text : DocumentRegistry::getAllTexts(project)) addText(text);
    for (const auto& group : GroupRegistry::getAllGroups(project)) {
        if (!writtenGroups.insert(group.get()).second) continue;
        groups->InsertEndChild(createGroupElement(group));
    }
}

tinyxml2::XMLDocument& Vnq3ProjectXmlBuilder::getDocument() {
    if (resources != nullptr && resources->NoChildren()) {
        root->DeleteChild(resources);
        resources = nullptr;
    }
    return document;
}

std::string Vnq3ProjectXmlBuilder::print() {
    tinyxml2::XMLPrinter printer(nullptr, false);
    getDocument().Print(&printer);
    // The printer's size counts the terminating NUL.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

bool Vnq3ProjectXmlBuilder::isInCodeTree(const boost::shared_ptr<Code>& code) {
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
    for (const Code* c : chain) treeMembership[c] = inTree;
    return inTree;
}

std::string Vnq3ProjectXmlBuilder::addCode(const boost::shared_ptr<Code>& code, bool subtree) {
    auto known = codeIds.find(code.get());
    if (known != codeIds.end()) return known->second;

    const std::string id = "c_" + std::to_string(codeIds.size());
    codeIds.emplace(code.get(), id);
    writtenCodes.push_back(code);

    XMLElement* element = newElement("vn:code");
    element->SetAttribute("id", id.c_str());
    element->SetAttribute("name", toXmlText(code->getName()).c_str());
    element->SetAttribute("color", toXmlText(code->getColourString()).c_str());
    boost::shared_ptr<Code> parent = code->getParent().lock();
    if (parent && parent.get() != CodeRegistry::getNullCode().get()) {
        element->SetAttribute("pos", parent->getIndexOfChild(code));
        if (parent.get() != project->getRootCode().get()) {
            const std::string parentId = addCode(parent, false);
            element->SetAttribute("parent", parentId.c_str());
        }
    }
    codes->InsertEndChild(element);
    codeElements.emplace(code.get(), element);

    if (subtree) {
        const int count = code->getChildCount();
        for (int i = 0; i < count; ++i) addCode(code->getChild(i), true);
    }
    return id;
}

void Vnq3ProjectXmlBuilder::addCodeComments() {
    for (const auto& code : writtenCodes) {
        const boost::shared_ptr<Memo> memo = code->getMemo();
        if (isNullMemo(memo)) continue;
        codeElements[code.get()]->InsertEndChild(createMemoElement(memo));
    }
}

void Vnq3ProjectXmlBuilder::addAllMemosComment() {
    const boost::shared_ptr<Code> memoCode = project->getMemoCode();
    if (!memoCode) return;
    const boost::shared_ptr<Memo> memo = memoCode->getMemo();
    if (isNullMemo(memo)) return;
    XMLElement* allMemos = newElement("vn:allMemos");
    allMemos->InsertEndChild(createMemoElement(memo));
    root->InsertAfterChild(groups, allMemos);
}

void Vnq3ProjectXmlBuilder::addText(const boost::shared_ptr<Text>& text) {
    if (textIds.count(text.get()) != 0) return;
    const std::string id = "t_" + std::to_string(textIds.size());
    textIds.emplace(text.get(), id);

    XMLElement* element = createTextElement(text);
    element->SetAttribute("id", id.c_str());
    const std::wstring media = text->getMediaFile();
    if (!media.empty()) element->SetAttribute("res", addRess(media).c_str());
    texts->InsertEndChild(element);
}

std::string Vnq3ProjectXmlBuilder::addRess(const std::wstring& path) {
    auto known = resourceIds.find(path);
    if (known != resourceIds.end()) return known->second;
    const std::string id = "r_" + std::to_string(resourceIds.size() + 1);
    resourceIds.emplace(path, id);

    const wxString wxPath = Converter::wstr2wxstr(path);
    const wxFileName name(wxPath);
    wxString mimeType;
    if (wxTheMimeTypesManager != nullptr && !name.GetExt().empty()) {
        std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(name.GetExt()));
        if (type && !type->GetMimeType(&mimeType)) mimeType.clear();
    }

    XMLElement* element = newElement("vn:resource");
    element->SetAttribute("id", id.c_str());
    element->SetAttribute("mimetype", toXmlText(Converter::wxstr2wstr(mimeType)).c_str());
    element->SetAttribute("title", toXmlText(Converter::wxstr2wstr(name.GetName())).c_str());
    element->SetAttribute("uri", toXmlText(path).c_str());
    resources->InsertEndChild(element);
    return id;
}

XMLElement* Vnq3ProjectXmlBuilder::createTextElement(const boost::shared_ptr<Text>& text) {
    XMLElement* element = newElement("vn:text");
    element->SetAttribute("title", toXmlText(text->getTitle()).c_str());
    for (XMLElement* child : createDocElements(text)) element->InsertEndChild(child);
    if (XMLElement* timestamps = createTimestampsElement(text)) element->InsertEndChild(timestamps);
    if (XMLElement* comments = createCommentsElement(text)) element->InsertEndChild(comments);
    if (XMLElement* memo = createMemoElement(text->getMemo())) element->InsertEndChild(memo);
    return element;
}

std::vector<XMLElement*> Vnq3ProjectXmlBuilder::createDocElements(const boost::shared_ptr<Document>& doc) {
    std::vector<XMLElement*> elements;
    elements.push_back(createContentElement(doc));
    if (XMLElement* stylings = createStylingsElement(doc)) elements.push_back(stylings);
    if (XMLElement* codings = createCodingsElement(doc)) elements.push_back(codings);
    return elements;
}

XMLElement* Vnq3ProjectXmlBuilder::createContentElement(const boost::shared_ptr<Document>& doc) {
    XMLElement* content = newElement("vn:content");
    const std::vector<int> starts = doc->getParaStartsInRange(Range(0, doc->getContentLength()));
    for (size_t i = 0; i < starts.size(); ++i) {
        XMLElement* p = newElement("vn:p");
        const std::string text = toXmlText(doc->getTextForParagraph(static_cast<int>(i)));
        if (!text.empty()) p->InsertEndChild(document.NewText(text.c_str()));
        content->InsertEndChild(p);
    }
    return content;
}

XMLElement* Vnq3ProjectXmlBuilder::createStylingsElement(const boost::shared_ptr<Document>& doc) {
    const StyleList styles = doc->getStylingsInRange(Range(0, doc->getContentLength()));
    XMLElement* stylings = nullptr;
    for (Style style : StyleList::styleTypes) {
        for (const Range& range : styles.getStyleRanges(style)) {
            if (stylings == nullptr) stylings = newElement("vn:stylings");
            XMLElement* styling = newElement("vn:styling");
            styling->SetAttribute("start", range.getStart());
            styling->SetAttribute("length", range.getLength());
            styling->SetAttribute("type", styleName(style));
            stylings->InsertEndChild(styling);
        }
    }
    return stylings;
}

XMLElement* Vnq3ProjectXmlBuilder::createCodingsElement(const boost::shared_ptr<Document>& doc) {
    XMLElement* codings = nullptr;
    for (const auto& coding : PassageRegistry::getCodings(doc)) {
        XMLElement* element = createCodingElement(coding);
        if (element == nullptr) continue;
        if (codings == nullptr) codings = newElement("vn:codings");
        codings->InsertEndChild(element);
    }
    return codings;
}

XMLElement* Vnq3ProjectXmlBuilder::createCodingElement(const boost::shared_ptr<Coding>& coding) {
    // A code outside the code tree has no place to be written with, and a
    // file naming it would not validate: such a coding is left out.
    const boost::shared_ptr<Code>& code = coding->getCode();
    if (!code || !isInCodeTree(code)) return nullptr;
    XMLElement* element = newElement("vn:coding");
    element->SetAttribute("start", coding->getStart());
    element->SetAttribute("length", coding->getLength());
    element->SetAttribute("code", addCode(code, false).c_str());
    return element;
}

XMLElement* Vnq3ProjectXmlBuilder::createTimestampsElement(const boost::shared_ptr<Text>& text) {
    XMLElement* timestamps = nullptr;
    for (const auto& [position, timestamp] : text->getTimestampsInRange(Range(0, text->getContentLength()))) {
        if (timestamps == nullptr) timestamps = newElement("vn:timestamps");
        XMLElement* element = newElement("vn:timestamp");
        element->SetAttribute("pos", position);
        element->SetAttribute("time", Converter::wstr2str(timestamp.getIsoString()).c_str());
        timestamps->InsertEndChild(element);
    }
    return timestamps;
}

XMLElement* Vnq3ProjectXmlBuilder::createCommentsElement(const boost::shared_ptr<Text>& text) {
    XMLElement* comments = nullptr;
    for (const auto& comment : PassageRegistry::getComments(boost::static_pointer_cast<Document>(text))) {
        if (comments == nullptr) comments = newElement("vn:comments");
        comments->InsertEndChild(createCommentElement(comment));
    }
    return comments;
}

XMLElement* Vnq3ProjectXmlBuilder::createCommentElement(const boost::shared_ptr<Comment>& comment) {
    XMLElement* element = newElement("vn:comment");
    element->SetAttribute("start", comment->getStart());
    element->SetAttribute("length", comment->getLength());
    boost::shared_ptr<Memo> memo = comment->getMemo();
    if (!memo) memo = DocumentRegistry::getNullMemo();
    for (XMLElement* child : createDocElements(memo)) element->InsertEndChild(child);
    return element;
}

XMLElement* Vnq3ProjectXmlBuilder::createMemoElement(const boost::shared_ptr<Memo>& memo) {
    if (isNullMemo(memo)) return nullptr;
    XMLElement* element = newElement("vn:memo");
    for (XMLElement* child : createDocElements(memo)) element->InsertEndChild(child);
    return element;
}

XMLElement* Vnq3ProjectXmlBuilder::createGroupElement(const boost::shared_ptr<Group>& group) {
    XMLElement* element = newElement("vn:group");
    element->SetAttribute("name", toXmlText(group->getName()).c_str());
    addGroupElements(group, element);
    if (XMLElement* memo = createMemoElement(group->getMemo())) element->InsertEndChild(memo);
    return element;
}

void Vnq3ProjectXmlBuilder::addGroupElements(const boost::shared_ptr<Group>& group, XMLElement* element) {
    for (const auto& weakMember : group->getMember()) {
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
        XMLElement* ref = newElement("vn:member");
        ref->SetAttribute("ref", id->c_str());
        element->InsertEndChild(ref);
    }
}
