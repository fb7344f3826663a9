// What the side panels share: interface texts, the dark background painted
// without erasing, the bracketed tool-bar deletion, the comparison of two
// selections as sets, and the bookkeeping of a row drag inside a list.
#pragma once
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/panel.h>
#include <wx/window.h>

#include <functional>
#include <list>
#include <optional>
#include <utility>

#include "gui/Dragable.h"
#include "gui/PPISupport.h"
#include "utils/signals/ScrollPanelWindowActionObserveable.h"

class VnScrollPanel;

class Command;
class VnButton;
class VnLabel;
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

// The head of a side panel: the title in the headline font, the plus button
// with its image and height.
void styleHead(VnLabel* title, VnButton* plusButton);

// The sizer of a side panel: the title with the plus button at its right
// above the list, `edge` left of both, `buttonRight` right of the button and
// `listRight` right of the list (nothing there without it).
wxBoxSizer* headAndListSizer(PPISupport& ppi, wxWindow* title, wxWindow* plusButton, wxWindow* list,
                             const BaseSize<int>& edge, const BaseSize<int>& buttonRight,
                             const std::optional<BaseSize<int>>& listRight);

// Switches the mode bits on or off.
inline void switchMode(int& modes, int mode, bool on) {
    if (on)
        modes |= mode;
    else
        modes &= ~mode;
}

// Takes the entity out of a list's selection (its first entry, when the
// entity lives) and unmarks its rows; true when it was selected.
template <class Row, class Entity>
bool deselectEntity(std::list<boost::weak_ptr<Entity>>& selections, const std::list<Row*>& rows,
                    const boost::weak_ptr<Entity>& weak) {
    auto entity = weak.lock();
    bool found = false;
    for (auto it = selections.begin(); it != selections.end(); ++it) {
        if (entity && it->lock() == entity) {
            selections.erase(it);
            found = true;
            break;
        }
    }
    for (Row* row : rows)
        if (row->isAssociatedWith(weak)) row->setSelected(false, true);
    return found;
}

// Where a side panel's edit dialog points: beside the row, level with its
// middle, at the plus button's right edge; without a row, at the panel's
// right edge level with the plus button.
wxPoint editDialogAnchor(wxWindow* panel, wxWindow* plusButton, wxWindow* row);

// Executes `change` between a context start and end command of `context`,
// all three joined into one undo step.
void executeInBracket(int context, const boost::shared_ptr<Project>& project, Command* change);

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
// With `spacerRows` every spacer stands for a row too (a row without a
// window); `before` is null when the row found is one.
int dropIndex(wxSizer* list, int pointerY, const std::function<bool(wxWindow*)>& isRow, wxWindow*& before,
              bool spacerRows = false);

// Shows the drop marker at a position of the list, with a one-pixel border.
void showMarker(wxSizer* list, wxWindow* marker, int index);

// Takes the drop marker out of the list (if it is there) and hides it.
void hideMarker(wxSizer* list, wxWindow* marker);

// Where the pointer stands for a list's row drag: inside the (shown) panel,
// and over its hover tool bar.
struct PointerPlace {
    bool inside = false;
    bool overToolBar = false;
};
PointerPlace pointerPlace(wxWindow* panel, wxWindow* toolBar);

// The grey bar that marks where a dragged row would land (hidden at first).
wxPanel* createDropMarker(wxWindow* rowsPanel, int id);

// A list follows one row drag at a time: the first drag object it sees is
// remembered in `followed`; false while another one is followed.
bool followDrag(Dragable*& followed, Dragable* dragObject);

// Puts the drop marker where the followed row would land at the pointer's
// height; `before` gets the row it would land before. False (marker not
// placed) when the drop would leave the row at `draggedIndex` where it is.
// `landing` gets the index of the row the drop lands before (the row count
// past the last row); `spacerRows` as for dropIndex.
bool placeDropMarker(wxWindow* rowsPanel, wxWindow* marker, int draggedIndex,
                     const std::function<bool(wxWindow*)>& isRow, wxWindow*& before, bool spacerRows = false,
                     int* landing = nullptr);

// The row drag of one list: its drop marker, the drag object it follows (the
// first one of the list's drag kind it sees) and the row that drag would land
// before.
class RowDrag {
public:
    // The list's rows are the windows of `rowsPanel`'s sizer for which
    // `isRow` holds; rows of drag kind `kind` are followed.
    RowDrag(DragObjectType kind, std::function<bool(wxWindow*)> isRow) : kind(kind), isRow(std::move(isRow)) {}

    // Makes the (hidden) marker in the rows panel.
    void createMarker(wxWindow* rowsPanel, int id);
    wxPanel* getMarker() const { return marker; }
    Dragable* getFollowed() const { return followed; }
    wxWindow* getBefore() const { return before; }
    // The index of the row the followed drag would land before (the row
    // count past the last row); -1 while no marker is shown.
    int getBeforeIndex() const { return beforeIndex; }
    // Spacers of the rows sizer stand for rows without a window.
    void setSpacerRows(bool on) { spacerRows = on; }

    // At a motion with a button held: follows the clipboard's drag object,
    // unless another one is followed, and puts the marker where its row would
    // land. `draggedIndex` is the index of the followed row's entity among the
    // rows' entities, nothing when it is gone. Where the drop would leave the
    // row where it is, the marker goes.
    void follow(const std::function<std::optional<int>(Dragable*)>& draggedIndex);
    // Hides the marker and forgets the drag (nothing while none is followed).
    void detach();
    // Before the rows are cleared: the marker leaves the list.
    void takeOutMarker();
    // A row about to be destroyed is no longer the one to land before.
    void forget(wxWindow* row);
    // At the release: the followed drag object when it was dropped at the
    // shown marker, with the pointer inside the panel and off its tool bar;
    // null otherwise. `landsBefore` gets the row it lands before. The drag is
    // forgotten either way.
    Dragable* release(const PointerPlace& where, wxWindow*& landsBefore);

private:
    DragObjectType kind;
    std::function<bool(wxWindow*)> isRow;
    wxWindow* rowsPanel = nullptr;
    wxPanel* marker = nullptr;
    Dragable* followed = nullptr;
    wxWindow* before = nullptr;
    int beforeIndex = -1;
    bool spacerRows = false;
};


// Press and motion of a row drag as a list's event filter sees them: a press
// inside the panel arms the catcher; a motion inside (not over the tool bar,
// which may be null) goes to `follow`, elsewhere to `leave`. True only for a
// release, which the list decides itself from `where`.
bool isRowDragRelease(wxEvent& event, wxWindow* panel, wxWindow* toolBar, DragCatcher& catcher,
                      const std::function<void(wxMouseEvent&)>& follow, const std::function<void()>& leave,
                      PointerPlace& where);

// A long list whose rows out of view are spacers of their windows' sizes:
// only the rows in view, and three rows around them, are windows. `update`
// gives the rows come into view their windows and takes them from the rows
// gone out of view (not from a held one), then lays the rows out again; a
// layout in between may scroll the list and ask again, which a few rounds
// settle. The rows are the items of `rowsPanel`'s sizer but the drop marker,
// in the order of the list's rows.
class RowsInView {
public:
    struct Rows {
        VnScrollPanel* scrollPanel = nullptr;
        wxWindow* rowsPanel = nullptr;
        const wxWindow* marker = nullptr;
        size_t count = 0;
        int rowHeight = 0;
        std::function<bool(size_t)> hasWindow;
        std::function<bool(size_t)> isHeld;
        std::function<void(size_t, wxSizerItem*)> show;
        std::function<void(size_t, wxSizerItem*)> hide;
        // After the windows changed hands, before the layout (spare windows
        // go), and after it (the tab order follows the rows).
        std::function<void()> beforeLayout;
        std::function<void()> afterLayout;
    };
    // False when asked again from within an update, which then takes
    // another round.
    bool update(const Rows& rows);

private:
    bool updating = false;
    bool again = false;
};

// Calls the panel's member at every scroll step of a list's scroll panel:
// every step may bring other rows into view.
template <class Panel, void (Panel::*follow)()>
class ScrollFollower : public ActionListener {
public:
    explicit ScrollFollower(Panel* owner) : owner(owner) {}
    SlotResult scrolled(ScrollPanelWindowActionSlotData) {
        (owner->*follow)();
        return NEXT_SLOT;
    }

private:
    Panel* owner;
};

}  // namespace panels
