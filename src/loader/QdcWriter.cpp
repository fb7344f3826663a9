/*
 * Builds a REFI-QDA code book as a tinyxml2 tree, all of it in the constructor: the root element
 * first, then an element for each project code. print() only serialises that finished tree, so
 * codes changed after construction do not show up in it.
 */
#include "loader/QdcWriter.h"

#include "data/Code.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "loader/CodeTreeWalk.h"
#include "loader/RefiText.h"
#include "loader/XmlPrinting.h"


using namespace tinyxml2;

namespace {
const wchar_t PARAGRAPH_SIGN = L'\u2029';
}

QdcWriter::QdcWriter(const boost::shared_ptr<Project>& project)
    : project(project), document(true, PRESERVE_WHITESPACE), guids(std::make_shared<RefiGuidGenerator>()) {
    initXmlDocument();
    insertCodes();
}

// Code chains may be very deep, and the document's own destructor would recurse once per level, so
// the tree is taken down beforehand.
QdcWriter::~QdcWriter() { vn::xml::deleteIteratively(document); }

std::string QdcWriter::print() {
    return vn::xml::printIndentCapped(document);
}

void QdcWriter::initXmlDocument() {
    document.InsertFirstChild(document.NewDeclaration());
    codeBookElement = document.NewElement("CodeBook");
    codeBookElement->SetAttribute("xmlns", "urn:QDA-XML:codebook:1.0");
    codeBookElement->SetAttribute("xmlns:xsi", refi::XSI_NAMESPACE);
    codeBookElement->SetAttribute("xsi:schemaLocation", refi::CODEBOOK_SCHEMA_LOCATION);
    codeBookElement->SetAttribute("origin", refi::originText().c_str());
    document.InsertAfterChild(document.FirstChild(), codeBookElement);
}

void QdcWriter::insertCodes() {
    codesElement = document.NewElement("Codes");
    codeBookElement->InsertFirstChild(codesElement);
    // Each returned element becomes the parent for that code's children: with B below A, A lands
    // in Codes and B inside A's element.
    vn::codes::walkDepthFirst(project->getRootCode(), codesElement,
                              [this](const boost::shared_ptr<Code>& code, XMLElement* parent) {
                                  return addCode(code, parent);
                              });
}

XMLElement* QdcWriter::addCode(const boost::shared_ptr<Code>& code, XMLElement* parent) {
    XMLElement* element = document.NewElement("Code");
    const std::string guid = guids->next();
    element->SetAttribute("name", refi::xmlText(code->getName()).c_str());
    element->SetAttribute("color", refi::colourText(code->getColour()).c_str());
    element->SetAttribute("guid", guid.c_str());
    element->SetAttribute("isCodable", "true");
    // Added before the walk reaches the children, so Description precedes the nested Code
    // elements.
    if (code->hasMemo()) addMemo(code->getMemo(), element);
    parent->InsertEndChild(element);
    return element;
}

void QdcWriter::addMemo(const boost::shared_ptr<Memo>& memo, XMLElement* codeElement) {
    XMLElement* description = document.NewElement("Description");
    // A copy, as the loop rewrites it: U+2029 becomes a newline in the export while the memo keeps
    // its text.
    std::wstring content = memo->getContent();
    for (wchar_t& c : content) {
        if (c == PARAGRAPH_SIGN) c = L'\n';
    }
    description->SetText(refi::xmlText(content).c_str());
    codeElement->InsertEndChild(description);
}
