#include "loader/XmlPrinting.h"

#include <algorithm>
#include <string>

using namespace tinyxml2;

namespace vn::xml {

// Four blanks a level, as the library prints them, in one piece rather than
// four blanks at a time.
void IndentCappedPrinter::PrintSpace(int depth) {
    static const std::string blanks(size_t{4} * MAX_INDENT_DEPTH, ' ');
    const int levels = std::clamp(depth, 0, MAX_INDENT_DEPTH);
    if (levels > 0) Write(blanks.data(), size_t{4} * static_cast<size_t>(levels));
}

namespace {

// Appends what it prints to a string instead of the library's own buffer,
// which would be copied once more at the end.
class StringPrinter : public IndentCappedPrinter {
public:
    explicit StringPrinter(std::string& out) : IndentCappedPrinter(nullptr, false), out(out) {}

protected:
    void Write(const char* data, size_t size) override { out.append(data, size); }
    void Putc(char ch) override { out.push_back(ch); }

private:
    std::string& out;
};

}  // namespace

std::string printIndentCapped(const XMLDocument& document) {
    std::string out;
    StringPrinter printer(out);
    acceptIteratively(document, printer);
    return out;
}

void acceptIteratively(const XMLDocument& document, XMLVisitor& visitor) {
    visitor.VisitEnter(document);
    const XMLNode* node = document.FirstChild();
    while (node != nullptr) {
        if (const XMLElement* element = node->ToElement()) {
            visitor.VisitEnter(*element, element->FirstAttribute());
            if (element->FirstChild() != nullptr) {
                node = element->FirstChild();
                continue;
            }
            visitor.VisitExit(*element);
        } else {
            // Text, comment, declaration or unknown: nodes without children.
            node->Accept(&visitor);
        }
        // On to the next sibling, closing every element that ends here.
        while (node != nullptr && node->NextSibling() == nullptr) {
            node = node->Parent();
            const XMLElement* element = node != nullptr ? node->ToElement() : nullptr;
            if (element == nullptr) {
                node = nullptr;
                break;
            }
            visitor.VisitExit(*element);
        }
        if (node != nullptr) node = node->NextSibling();
    }
    visitor.VisitExit(document);
}

void deleteIteratively(XMLDocument& document) {
    XMLNode* node = &document;
    for (;;) {
        if (XMLNode* last = node->LastChild()) {
            node = last;
            continue;
        }
        if (node == &document) break;
        XMLNode* parent = node->Parent();
        parent->DeleteChild(node);
        node = parent;
    }
}

}  // namespace vn::xml
