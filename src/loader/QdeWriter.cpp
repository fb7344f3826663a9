#include "loader/QdeWriter.h"

#include <boost/pointer_cast.hpp>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "loader/CodeTreeWalk.h"
#include "loader/RefiText.h"
#include "utils/DocumentUtils.h"
#include "loader/XmlPrinting.h"

#include <list>
#include <memory>

using namespace tinyxml2;

namespace {
// How many characters more than one the text-marker forms of the timestamps
// in the range take in the plain text.
long markerShift(const Text& text, int end) {
    long shift = 0;
    if (end <= 0) return 0;
    for (const auto& [position, stamp] : text.getTimestampsInRange(Range(0, end))) {
        shift += static_cast<long>(stamp.getVnString().size()) - 1;
    }
    return shift;
}
}  // namespace

QdeWriter::QdeWriter(const boost::shared_ptr<Project>& project)
    : document(true, PRESERVE_WHITESPACE), guids(std::make_shared<RefiGuidGenerator>()) {
    document.InsertFirstChild(document.NewDeclaration());
    projectElement = document.NewElement("Project");
    notesElement = document.NewElement("Notes");
    projectElement->SetAttribute("xmlns", "urn:QDA-XML:project:1.0");
    projectElement->SetAttribute("xmlns:xsi", refi::XSI_NAMESPACE);
    projectElement->SetAttribute("xsi:schemaLocation", refi::PROJECT_SCHEMA_LOCATION);
    projectElement->SetAttribute("origin", refi::originText().c_str());
    document.InsertAfterChild(document.FirstChild(), projectElement);

    const auto root = project->getRootCode();
    if (root->hasChildren()) {
        XMLElement* codeBook = document.NewElement("CodeBook");
        XMLElement* codes = document.NewElement("Codes");
        codeBook->InsertEndChild(codes);
        projectElement->InsertEndChild(codeBook);
        buildCodeElements(root, codes);
    }
    const auto texts = DocumentRegistry::getAllTexts(project);
    if (!texts.empty()) {
        XMLElement* sources = document.NewElement("Sources");
        projectElement->InsertEndChild(sources);
        for (const auto& text : texts) sources->InsertEndChild(buildTextSourceElement(text));
    }
    buildNoteRefs();
    if (notesElement->FirstChildElement() != nullptr) {
        projectElement->InsertEndChild(notesElement);
    } else {
        document.DeleteNode(notesElement);
        notesElement = nullptr;
    }
    const auto groups = GroupRegistry::getAllGroups(project);
    if (!groups.empty()) {
        XMLElement* sets = document.NewElement("Sets");
        projectElement->InsertEndChild(sets);
        for (const auto& group : groups) sets->InsertEndChild(buildGroupElement(group));
    }
    buildDescriptionElems();
}

XMLDocument& QdeWriter::getDocument(const std::string& projectName) {
    projectElement->SetAttribute("name", refi::xmlText(projectName).c_str());
    return document;
}

QdeWriter::~QdeWriter() { vn::xml::deleteIteratively(document); }

std::string QdeWriter::print(const std::string& projectName) {
    getDocument(projectName);
    return vn::xml::printIndentCapped(document);
}

void QdeWriter::buildCodeElements(const boost::shared_ptr<Code>& root, XMLElement* codes) {
    vn::codes::walkDepthFirst(root, codes, [this](const boost::shared_ptr<Code>& code, XMLElement* parent) {
        const std::string guid = guids->next();
        XMLElement* element = document.NewElement("Code");
        element->SetAttribute("guid", guid.c_str());
        element->SetAttribute("name", refi::xmlText(code->getName()).c_str());
        element->SetAttribute("isCodable", "true");
        element->SetAttribute("color", refi::colourText(code->getColour()).c_str());
        if (code->hasMemo()) memoOwners.emplace_back(code, element);
        parent->InsertEndChild(element);
        codeGuids.emplace(code, guid);
        return element;
    });
}

XMLElement* QdeWriter::buildTextSourceElement(const boost::shared_ptr<Text>& text) {
    const std::string guid = guids->next();
    XMLElement* element = document.NewElement("TextSource");
    element->SetAttribute("guid", guid.c_str());
    element->SetAttribute("name", refi::xmlText(text->getTitle()).c_str());
    element->SetAttribute("plainTextPath", ("internal://" + guid + ".txt").c_str());
    element->SetAttribute("richTextPath", ("internal://" + guid + ".docx").c_str());
    const auto document = boost::static_pointer_cast<Document>(text);
    for (const auto& coding : PassageRegistry::getCodings(document)) {
        if (XMLElement* selection = buildCoding(coding)) element->InsertEndChild(selection);
    }
    for (const auto& comment : PassageRegistry::getComments(document)) {
        element->InsertEndChild(buildComment(comment));
    }
    if (text->hasMemo()) memoOwners.emplace_back(text, element);
    documentUuidMap.emplace_back(document, guid);
    textGuids.emplace(text.get(), guid);
    return element;
}

XMLElement* QdeWriter::buildPlainTextSelection(const Passage& passage) {
    long startShift = 0;
    long endShift = 0;
    if (const auto* text = dynamic_cast<const Text*>(passage.getDocument().get())) {
        startShift = markerShift(*text, passage.getStart());
        endShift = markerShift(*text, passage.getEnd());
    }
    XMLElement* selection = document.NewElement("PlainTextSelection");
    selection->SetAttribute("guid", guids->next().c_str());
    selection->SetAttribute("startPosition", static_cast<int64_t>(passage.getStart() + startShift));
    selection->SetAttribute("endPosition", static_cast<int64_t>(passage.getEnd() + endShift));
    return selection;
}

XMLElement* QdeWriter::buildCoding(const boost::shared_ptr<Coding>& coding) {
    // A coding of a code outside the written tree would name no "Code".
    const auto found = codeGuids.find(coding->getCode());
    if (found == codeGuids.end()) return nullptr;
    XMLElement* selection = buildPlainTextSelection(*coding);
    XMLElement* codingElement = document.NewElement("Coding");
    codingElement->SetAttribute("guid", guids->next().c_str());
    XMLElement* codeRef = document.NewElement("CodeRef");
    codeRef->SetAttribute("targetGUID", found->second.c_str());
    codingElement->InsertEndChild(codeRef);
    selection->InsertEndChild(codingElement);
    return selection;
}

XMLElement* QdeWriter::buildComment(const boost::shared_ptr<Comment>& comment) {
    XMLElement* selection = buildPlainTextSelection(*comment);
    memoOwners.emplace_back(comment, selection);
    return selection;
}

XMLElement* QdeWriter::buildGroupElement(const boost::shared_ptr<Group>& group) {
    XMLElement* element = document.NewElement("Set");
    element->SetAttribute("guid", guids->next().c_str());
    element->SetAttribute("name", refi::xmlText(group->getName()).c_str());
    for (const auto& weakMember : group->getMember()) {
        const auto member = weakMember.lock();
        const auto* text = dynamic_cast<const Text*>(member.get());
        if (text == nullptr) continue;
        const auto found = textGuids.find(text);
        if (found == textGuids.end()) continue;
        XMLElement* memberSource = document.NewElement("MemberSource");
        memberSource->SetAttribute("targetGUID", found->second.c_str());
        element->InsertEndChild(memberSource);
    }
    if (group->hasMemo()) memoOwners.emplace_back(group, element);
    return element;
}

void QdeWriter::buildNoteRefs() {
    for (const auto& [owner, element] : memoOwners) {
        const auto memo = owner->getMemo();
        if (memo->getContentLength() == 0) continue;
        XMLElement* noteRef = document.NewElement("NoteRef");
        const std::string noteGuid = buildMemo(memo);
        noteRef->SetAttribute("targetGUID", noteGuid.c_str());
        if (dynamic_cast<Code*>(owner.get()) != nullptr) {
            element->InsertFirstChild(noteRef);
        } else {
            element->InsertEndChild(noteRef);
        }
        documentUuidMap.emplace_back(memo, noteGuid);
    }
}

std::string QdeWriter::buildMemo(const boost::shared_ptr<Memo>& memo) {
    const std::string guid = guids->next();
    XMLElement* note = document.NewElement("Note");
    note->SetAttribute("guid", guid.c_str());
    note->SetAttribute("plainTextPath", ("internal://" + guid + ".txt").c_str());
    for (const auto& coding : PassageRegistry::getCodings(boost::static_pointer_cast<Document>(memo))) {
        if (XMLElement* selection = buildCoding(coding)) note->InsertEndChild(selection);
    }
    notesElement->InsertEndChild(note);
    return guid;
}

void QdeWriter::buildDescriptionElems() {
    for (const auto& [owner, element] : memoOwners) {
        const auto memo = owner->getMemo();
        if (memo->getContentLength() == 0) continue;
        XMLElement* description = document.NewElement("Description");
        description->SetText(refi::xmlText(DocumentUtils::extractPlainText(memo)).c_str());
        element->InsertFirstChild(description);
    }
}
