#pragma once
// The sizers of the code tree. A row sizer holds three items: the
// indentation spacer, the expand button (or a spacer of its size) and the
// row's label (or a spacer of the label's measured size, while the row is
// out of view and has no windows). The tree sizer stacks the rows and tells
// the code tree after each layout where they went.
#include <boost/weak_ptr.hpp>
#include <wx/sizer.h>

class Code;
class CodeLabel;
class CodeManager;
class VnButton;

class CodeTreeRow : public wxBoxSizer {
public:
    explicit CodeTreeRow(boost::weak_ptr<Code> code) : wxBoxSizer(wxHORIZONTAL), code(std::move(code)) {}

    boost::weak_ptr<Code> code;
    // The windows of the row while it has them.
    CodeLabel* label = nullptr;
    VnButton* button = nullptr;
    // The code has subcodes: position 1 is the button or its stand-in.
    bool hasButton = false;
    // The label width the stand-in of the label was measured at; -1 when it
    // must be measured again.
    int measuredWidth = -1;
    // Place in the tree's own coordinates at the last layout.
    int top = 0;
    int height = 0;
    bool placed = false;
};

class CodeTreeSizer : public wxBoxSizer {
public:
    explicit CodeTreeSizer(CodeManager* owner) : wxBoxSizer(wxVERTICAL), owner(owner) {}

    void RepositionChildren(const wxSize& minSize) override;

private:
    CodeManager* owner;
};
