#pragma once
// What a view hands to the view exporters: the exporting view's id (which
// decides the exporter's branch), its main editor and the items its filter
// and comment area name. Views with more to export derive their own record.
#include <wx/string.h>

#include <boost/weak_ptr.hpp>

#include <list>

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
