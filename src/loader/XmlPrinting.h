#pragma once
// Printing and releasing tinyxml2 documents of any depth. The library's own
// Print() and destructor descend the tree by recursion, one stack frame set
// per level; a code book nests its codes as deeply as the code tree goes.
#include <tinyxml2.h>

#include <string>

namespace vn::xml {

// The library's printer with four blanks per level of indentation up to
// MAX_INDENT_DEPTH levels, and no more below: a deep chain would otherwise
// grow the file with the square of its depth.
class IndentCappedPrinter : public tinyxml2::XMLPrinter {
public:
    static constexpr int MAX_INDENT_DEPTH = 100;
    using tinyxml2::XMLPrinter::XMLPrinter;

protected:
    void PrintSpace(int depth) override;
};

// The document printed by IndentCappedPrinter, without recursion, straight
// into the string returned.
std::string printIndentCapped(const tinyxml2::XMLDocument& document);

// Visits the document as its Accept() does, without recursion. For visitors
// that enter every element (as the printer does).
void acceptIteratively(const tinyxml2::XMLDocument& document, tinyxml2::XMLVisitor& visitor);

// Deletes every node below the document, the deepest first, without
// recursion; the document is then empty and can be destroyed at any depth.
void deleteIteratively(tinyxml2::XMLDocument& document);

}  // namespace vn::xml
