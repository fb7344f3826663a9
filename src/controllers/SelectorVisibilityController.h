#pragma once
// Lets a tab row switch pages without a notebook: the owning view registers
// the windows and sizer items of each tab id; selecting a tab hides what
// belongs to the tab shown before and shows what belongs to the new one, then
// lays the view out again. One window or item may belong to several ids.
#include <wx/sizer.h>
#include <wx/window.h>

#include <list>
#include <map>

#include "views/Selector.h"

class SelectorVisibilityController : public ActionListener {
public:
    // The window laid out and repainted after each change (the view).
    explicit SelectorVisibilityController(wxWindow* window);
    virtual ~SelectorVisibilityController() = default;

    // Stores the row and listens to its SELECTED.
    void setSelector(Selector<VnGroupedButton, SelectorElement>* selector);
    // Hide the window (item) at once and register it under the id.
    void addWindow(int id, wxWindow* window);
    void addSizerItem(int id, wxSizerItem* item);

    // Shows or hides everything of the id, then lays out and repaints.
    void show(int id, bool shown);
    // Hides what belongs to the id shown now (before the first call: to every
    // other id) and shows what belongs to the id. An id without windows
    // changes nothing.
    void showOnly(int id);
    int getShownId() const { return shownId; }

    SlotResult onSelector(SelectorActionSlotData data);

private:
    wxWindow* window;
    std::map<int, std::list<wxWindow*>> windowsById;
    std::map<int, std::list<wxSizerItem*>> sizerItemsById;
    int shownId = -1;
    Selector<VnGroupedButton, SelectorElement>* selector = nullptr;
};
