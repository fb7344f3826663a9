// What the side panels share: interface texts, the dark background painted
// without erasing, the bracketed tool-bar deletion, the comparison of two
// selections as sets, and the bookkeeping of a row drag inside a list.
#pragma once
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <functional>
#include <list>

class Command;
class GlobalEventCatcher;
class Project;

namespace panels {

// The interface text of a key (the key itself without a text store).
wxString uiText(const char* key);

// Whether any mouse button (left, middle, right, either extra one) is held.
bool anyButtonDown(const wxMouseEvent& event);

// Fills the window with its background colour through a buffered device
// context (the paint handler of a rows panel that is never erased).
void paintBackground(wxWindow* window);

// Executes `change` between a context start and end command of `context`,
// all three joined into one undo step.
void executeInBracket(int context, const boost::shared_ptr<Project>& project, Command* change);

// Two selections hold the same items, whatever their order (items that no
// longer exist compare equal to each other).
template <typename T>
bool sameItems(const std::list<boost::weak_ptr<T>>& a, const std::list<boost::weak_ptr<T>>& b) {
    if (a.size() != b.size()) return false;
    for (const auto& entry : a) {
        const auto item = entry.lock();
        bool found = false;
        for (const auto& other : b) found = found || other.lock() == item;
        if (!found) return false;
    }
    return true;
}

// The left-press, motion and release registrations of a panel that follows
// row drags through the application-wide event catchers: armed by a press
// inside the panel, disarmed at the next release.
class DragCatcher {
public:
    explicit DragCatcher(GlobalEventCatcher* owner) : owner(owner) {}
    void arm();
    void disarm();

private:
    GlobalEventCatcher* owner;
    bool armed = false;
};

// Where a row dragged in a vertical list would land: the rows are the sizer
// items for which `isRow` holds; the walk stops at the first row whose
// middle is at or below `pointerY` (relative to the list window). Returns the
// number of rows above, and that row in `before` (null past the last row).
int dropIndex(wxSizer* list, int pointerY, const std::function<bool(wxWindow*)>& isRow, wxWindow*& before);

// Shows the drop marker at a position of the list, with a one-pixel border.
void showMarker(wxSizer* list, wxWindow* marker, int index);

// Takes the drop marker out of the list (if it is there) and hides it.
void hideMarker(wxSizer* list, wxWindow* marker);

}  // namespace panels
