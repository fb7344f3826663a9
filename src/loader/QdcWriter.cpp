#include "loader/QdcWriter.h"

#include "data/Code.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "loader/RefiText.h"
#include "loader/XmlPrinting.h"

#include <vector>

using namespace tinyxml2;

namespace {
const wchar_t PARAGRAPH_SIGN = L'\u2029';
}

QdcWriter::QdcWriter(const boost::shared_ptr<Project>& project)
    : project(project), document(true, PRESERVE_WHITESPACE), guids(std::make_shared<RefiGuidGenerator>()) {
    initXmlDocument();
    insertCodes();
}

QdcWriter::~QdcWriter() { vn::xml::deleteIteratively(document); }

std::string QdcWriter::print() {
    vn::xml::IndentCappedPrinter printer;
    vn::xml::acceptIteratively(document, printer);
    return std::string(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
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
    // Depth first, each code before its children, without recursion: a
    // chain of codes may be as deep as it is long.
    using Codes = std::list<boost::shared_ptr<Code>>;
    struct Level {
        Codes codes;
        Codes::const_iterator next;
        XMLElement* parent;
    };
    std::vector<std::unique_ptr<Level>> stack;
    const auto enter = [&stack](Codes codes, XMLElement* parent) {
        auto level = std::make_unique<Level>();
        level->codes = std::move(codes);
        level->next = level->codes.begin();
        level->parent = parent;
        stack.push_back(std::move(level));
    };
    enter(project->getRootCode()->getChildren(), codesElement);
    while (!stack.empty()) {
        Level& level = *stack.back();
        if (level.next == level.codes.end()) {
            stack.pop_back();
            continue;
        }
        const boost::shared_ptr<Code> code = *level.next++;
        XMLElement* element = addCode(code, level.parent);
        if (code->hasChildren()) enter(code->getChildren(), element);
    }
}

XMLElement* QdcWriter::addCode(const boost::shared_ptr<Code>& code, XMLElement* parent) {
    XMLElement* element = document.NewElement("Code");
    const std::string guid = guids->next();
    element->SetAttribute("name", refi::xmlText(code->getName()).c_str());
    element->SetAttribute("color", refi::colourText(code->getColour()).c_str());
    element->SetAttribute("guid", guid.c_str());
    element->SetAttribute("isCodable", "true");
    if (code->hasMemo()) addMemo(code->getMemo(), element);
    parent->InsertEndChild(element);
    return element;
}

void QdcWriter::addMemo(const boost::shared_ptr<Memo>& memo, XMLElement* codeElement) {
    XMLElement* description = document.NewElement("Description");
    std::wstring content = memo->getContent();
    for (wchar_t& c : content) {
        if (c == PARAGRAPH_SIGN) c = L'\n';
    }
    description->SetText(refi::xmlText(content).c_str());
    codeElement->InsertEndChild(description);
}
