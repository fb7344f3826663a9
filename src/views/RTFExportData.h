#pragma once
// What a view hands to the view exporters: the exporting view's id (which
// decides the exporter's branch), its main editor, the search term, the memo
// owners its comment area offers in the order shown, the codes and texts of
// its filter and the group of the group view. The summary view adds which
// kinds of passages its filter shows; the selection view adds its second
// side. Items are held weakly: an item deleted meanwhile is left out.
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
    // The view's main editor; not owned.
    Editor* editor = nullptr;
    // The search view's term; empty for the other views.
    wxString searchTerm;
    // The items whose memos the view's comment area offers.
    std::list<boost::weak_ptr<Memoable>> memoables;
    // The codes of the view's filter, without descendants.
    std::list<boost::weak_ptr<Code>> codes;
    // The texts of the view's filter, in filter order.
    std::list<boost::weak_ptr<Text>> texts;
    // The group the group view shows; empty for the other views.
    boost::weak_ptr<Group> group;
};

class SummaryRTFExportData : public RTFExportData {
public:
    bool showCodings = false;
    bool showComments = false;
    bool showMemos = false;
};

// Side A of the selection view lives in the base fields.
class SelectiveRTFExportData : public RTFExportData {
public:
    Editor* editorB = nullptr;
    std::list<boost::weak_ptr<Memoable>> memoablesB;
    std::list<boost::weak_ptr<Code>> codesB;
    std::list<boost::weak_ptr<Text>> textsB;
    CodeFilterOperator codeFilterOperatorB = CodeFilterOperator::OR;
    CodeFilterOperator codeFilterOperatorA = CodeFilterOperator::OR;
};
