#pragma once
// One tab of a tab row: the id the listeners switch on (also the tab's
// window id) and the label. The row's creator owns the elements.
#include <wx/string.h>

class SelectorElement {
public:
    SelectorElement() = default;
    SelectorElement(int id, wxString title) : id(id), title(std::move(title)) {}
    virtual ~SelectorElement() = default;

    virtual int getId() const { return id; }
    virtual wxString getTitle() const { return title; }

protected:
    int id = -1;
    wxString title;
};
