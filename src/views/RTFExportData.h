#pragma once
// What a view hands to its RTF export: the view's id, its editor, the search
// term, the memo owners of its memo area in the order shown, the codes and
// texts of its filter and the group of the group view. The summary view adds
// which kinds of passages its filter shows; the selection view adds the
// second selection. Items are held weakly: an item deleted meanwhile is left
// out of the document.
#include <boost/weak_ptr.hpp>
#include <wx/string.h>

#include <list>

#include "EnumNames.h"

class Code;
class Editor;
class Group;
class Memoable;
class Text;

class RTFExportData {
public:
    virtual ~RTFExportData() = default;

    int viewId = 0;
    Editor* editor = nullptr;
    wxString searchTerm;
    std::list<boost::weak_ptr<Memoable>> memoOwners;
    std::list<boost::weak_ptr<Code>> codes;
    std::list<boost::weak_ptr<Text>> texts;
    boost::weak_ptr<Group> group;
};

class SummaryRTFExportData : public RTFExportData {
public:
    bool showCodings = false;
    bool showComments = false;
    bool showMemos = false;
};

// Selection A lives in the base fields.
class SelectiveRTFExportData : public RTFExportData {
public:
    CodeFilterOperator operatorA = CodeFilterOperator::OR;
    Editor* editorB = nullptr;
    std::list<boost::weak_ptr<Memoable>> memoOwnersB;
    std::list<boost::weak_ptr<Code>> codesB;
    std::list<boost::weak_ptr<Text>> textsB;
    CodeFilterOperator operatorB = CodeFilterOperator::OR;
};
