#pragma once
// Shared by the tests of the controllers that fill an editor from a filter:
// the frame with the filter above the editor, and passages put straight into
// the registry (no command).
#include <wx/frame.h>
#include <wx/sizer.h>

#include <string>

#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "utils/Range.h"

namespace vntest {

// A shown frame at the top left, `filter` made for it above `editor` (both
// children of it), sized to fill it.
template <class MakeFilter, class MakeEditor>
wxFrame* filterAboveEditor(const char* title, const MakeFilter& makeFilter, const MakeEditor& makeEditor) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxSize(900, 700));
    wxWindow* filter = makeFilter(frame);
    wxWindow* editor = makeEditor(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(filter, 0, wxEXPAND);
    sizer->Add(editor, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    return frame;
}

inline boost::shared_ptr<Coding> insertCoding(const boost::shared_ptr<Document>& document, int start, int length,
                                              const boost::shared_ptr<Code>& code) {
    auto made = PassageRegistry::create(document, Range(start, length), code);
    PassageRegistry::insert(made, false);
    return made;
}

// A comment with a memo of `note`.
inline boost::shared_ptr<Comment> insertComment(const boost::shared_ptr<Text>& text, int start, int length,
                                                const std::wstring& note) {
    auto made = PassageRegistry::create(text, Range(start, length), DocumentRegistry::getNullMemo());
    made->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(made), {note}));
    PassageRegistry::insert(made, false);
    return made;
}

}  // namespace vntest
