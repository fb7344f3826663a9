/*
 * Shared helpers of the side panels: painting, head layout, bracketed commands, dragging rows to a
 * new place and giving windows only to rows near the view. In a drag, isRowDragRelease sorts the
 * mouse events; motion leads to RowDrag::follow, which counts the rows above the pointer and puts
 * the marker there, and a release leads to RowDrag::release, which tells whether the drop counts.
 * The marker is an item in the same sizer as the rows, so code that counts rows must take it out
 * or skip it.
 */
#include "panels/PanelUtils.h"

#include <wx/dcbuffer.h>
#include <wx/scrolwin.h>

#include <vector>

#include "Fonts.h"
#include "gui/PointerState.h"
#include "GlobalEventManager.h"
#include "PreferenceManager.h"
#include "commands/Command.h"
#include "commands/ContextCommand.h"
#include "gui/DragClipboard.h"
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "utils/gui/GuiUtils.h"

namespace panels {

// Without loaded language preferences the key itself becomes the text.
wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

bool anyButtonDown(const wxMouseEvent& event) {
    return event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown() || event.Aux1IsDown() ||
           event.Aux2IsDown();
}

void paintBackground(wxWindow* window) {
    // A window without area has nothing to paint; a buffer of no size
    // would leave the toolkit's drawing context broken.
    if (window->GetSize().x <= 0 || window->GetSize().y <= 0) {
        // A paint handler must create its paint DC even when it draws nothing; on Windows the area
        // would otherwise stay invalid and paint events would keep coming.
        wxPaintDC dc(window);
        return;
    }
    wxBufferedPaintDC dc(window);
    const wxColour colour = window->GetBackgroundColour();
    dc.SetBrush(wxBrush(colour));
    // No outline: a one-pixel pen lies half a pixel inside, which at two
    // device pixels per pixel leaves the last device column and row unpainted.
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxSize size = window->GetSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
}

void styleHead(VnLabel* title, VnButton* plusButton) {
    title->setFont(MANAGER_HEADLINE_FONT);
    plusButton->setImageSize(BaseSize<wxSize>(wxSize(22, 22)).xsmall(wxSize(20, 20)));
    plusButton->setHeightBase(BaseSize<int>(44).xsmall(32));
}

// Builds the sizer without setting it on a window, which is left to the caller. The title and the
// stretch spacer share the spare width equally. Without listRight the list runs to the right edge.
wxBoxSizer* headAndListSizer(PPISupport& ppi, wxWindow* title, wxWindow* plusButton, wxWindow* list,
                             const BaseSize<int>& edge, const BaseSize<int>& buttonRight,
                             const std::optional<BaseSize<int>>& listRight) {
    auto* main = new wxBoxSizer(wxVERTICAL);
    ppi.addScalableSpacer(main, BaseSize<int>(32).xsmall(24));
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    ppi.addScalableSpacer(head, edge);
    head->Add(title, 1, wxALIGN_CENTER_VERTICAL);
    head->AddStretchSpacer(1);
    head->Add(plusButton, 0);
    ppi.addScalableSpacer(head, buttonRight);
    main->Add(head, 0, wxEXPAND);
    ppi.addScalableSpacer(main, BaseSize<int>(8));
    auto* rows = new wxBoxSizer(wxHORIZONTAL);
    ppi.addScalableSpacer(rows, edge);
    rows->Add(list, 1, wxEXPAND);
    if (listRight) ppi.addScalableSpacer(rows, *listRight);
    main->Add(rows, 1, wxEXPAND);
    ppi.addScalableSpacer(main, BaseSize<int>(32).xsmall(24));
    return main;
}

// Gives a screen position. With a row it is the plus button's last pixel column at the row's
// middle: a button at x 200 and 44 wide gives 243. Without a row it is 11 pixels inside the
// panel's right edge, at the button's middle.
wxPoint editDialogAnchor(wxWindow* panel, wxWindow* plusButton, wxWindow* row) {
    if (row)
        return {plusButton->GetScreenPosition().x + plusButton->GetSize().x - 1,
                row->GetScreenPosition().y + row->GetSize().y / 2};
    return {panel->GetScreenPosition().x + panel->GetSize().x - 11,
            plusButton->GetScreenPosition().y + plusButton->GetSize().y / 2};
}

// Links start, change and end into one chain, in the order they run. Each link is made before the
// later command executes. Nothing here deletes the commands.
void executeInBracket(int context, const boost::shared_ptr<Project>& project, Command* change) {
    Command* start = ContextCommand::createStartCommand(context, project);
    start->execute();
    start->bundleWith(change);
    change->execute();
    Command* end = ContextCommand::createEndCommand(context, project);
    change->bundleWith(end);
    end->execute();
}

void DragCatcher::arm() {
    // Repeated presses must not register the owner twice; disarm clears the flag again.
    if (armed) return;
    GlobalEventManager::registerCatcher(owner, wxEVT_MOTION, false);
    GlobalEventManager::registerCatcher(owner, wxEVT_LEFT_UP, false);
    armed = true;
}

void DragCatcher::disarm() {
    GlobalEventManager::deregisterCatcher(owner, wxEVT_MOTION);
    GlobalEventManager::deregisterCatcher(owner, wxEVT_LEFT_UP);
    armed = false;
}

// Returns how many rows have their middle above the pointer and sets before to the row that
// follows. Rows 20 high at 0, 20 and 40 have middles 10, 30 and 50, so a pointer at 35 gives 2 and
// the third row. before stays null past the last row, and also when the place is in front of a
// spacer, so with spacerRows the count is the reliable answer.
int dropIndex(wxSizer* list, int pointerY, const std::function<bool(wxWindow*)>& isRow, wxWindow*& before,
              bool spacerRows) {
    int count = 0;
    before = nullptr;
    if (spacerRows) {
        // The items stand one below the other from the list's scrolled
        // origin; a spacer has no window to ask for its place.
        int y = list->GetPosition().y;
        if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(list->GetContainingWindow())) {
            int x = 0;
            scrolled->CalcScrolledPosition(0, 0, &x, &y);
        }
        for (wxSizerItem* item : list->GetChildren()) {
            if (!item->IsShown()) continue;
            wxWindow* row = item->GetWindow();
            if (item->IsSpacer() || (row && isRow(row))) {
                // An item's size includes its border but a spacer's own size does not, so the top
                // border is added by hand. At y 100, with a top border of 1 and a spacer 30 high,
                // the middle is 116.
                const int top = row ? row->GetPosition().y : y + ((item->GetFlag() & wxTOP) ? item->GetBorder() : 0);
                const int inner = row ? row->GetSize().y : item->GetSpacer().y;
                if (top + inner / 2 >= pointerY) {
                    before = row;
                    break;
                }
                ++count;
            }
            // Items that are no rows still take up height, though they are not counted.
            y += item->GetSize().y;
        }
        return count;
    }
    for (wxSizerItem* item : list->GetChildren()) {
        wxWindow* row = item->GetWindow();
        if (!row || !isRow(row)) continue;
        if (row->GetPosition().y + row->GetSize().y / 2 >= pointerY) {
            before = row;
            break;
        }
        ++count;
    }
    return count;
}

void showMarker(wxSizer* list, wxWindow* marker, int index) {
    // The index is a sizer position. It equals the row count only while no other item stands
    // before the rows.
    list->Insert(static_cast<size_t>(index), marker, 0, wxEXPAND | wxTOP | wxBOTTOM, 1);
    marker->Show();
    GuiUtils::ReLayoutParent(marker, 1);
    marker->Update();
}

void hideMarker(wxSizer* list, wxWindow* marker) {
    // Detach takes the marker out of the sizer without destroying it, so it can be inserted again.
    if (marker->GetContainingSizer() == list) list->Detach(marker);
    marker->Hide();
    GuiUtils::ReLayoutParent(marker, 1);
}

wxPanel* createDropMarker(wxWindow* rowsPanel, int id) {
    auto* marker = new wxPanel(rowsPanel, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    marker->SetBackgroundColour(wxColour(192, 192, 192));
    marker->Hide();
    return marker;
}

// The first object seen is kept until followed is reset; a different one is then refused.
bool followDrag(Dragable*& followed, Dragable* dragObject) {
    if (!followed) followed = dragObject;
    return followed == dragObject;
}

bool placeDropMarker(wxWindow* rowsPanel, wxWindow* marker, int draggedIndex,
                     const std::function<bool(wxWindow*)>& isRow, wxWindow*& before, bool spacerRows,
                     int* landing) {
    const int pointerY = wxGetMousePosition().y - rowsPanel->GetScreenPosition().y;
    wxSizer* rows = rowsPanel->GetSizer();
    // Taken out before counting, so that the count is also the insert position. A window may not
    // be in a sizer twice either.
    if (marker->GetContainingSizer()) rows->Detach(marker);
    const int count = dropIndex(rows, pointerY, isRow, before, spacerRows);
    if (landing) *landing = count;
    // Both places leave the row where it is: row 2 dropped at 2 or at 3 stays row 2. The marker is
    // then out of the sizer but not yet hidden, which the caller must do.
    if (count == draggedIndex || count == draggedIndex + 1) return false;
    showMarker(rows, marker, count);
    return true;
}

void RowDrag::createMarker(wxWindow* panel, int id) {
    rowsPanel = panel;
    marker = createDropMarker(panel, id);
}

void RowDrag::follow(const std::function<std::optional<int>(Dragable*)>& draggedIndex) {
    if (!DragClipboard::isDragingFor(kind) || !followDrag(followed, DragClipboard::getDragObject())) return;
    const std::optional<int> index = draggedIndex(followed);
    if (!index) return;
    // detach also forgets the followed object; the next motion picks it up afresh.
    if (!placeDropMarker(rowsPanel, marker, *index, isRow, before, spacerRows, &beforeIndex)) detach();
}

void RowDrag::detach() {
    if (!marker || !followed) return;
    hideMarker(rowsPanel->GetSizer(), marker);
    followed = nullptr;
    before = nullptr;
    beforeIndex = -1;
}

void RowDrag::takeOutMarker() {
    detach();
    // detach does nothing when no drag is followed, so the sizer is checked once more here.
    if (marker->GetContainingSizer()) rowsPanel->GetSizer()->Detach(marker);
    before = nullptr;
    beforeIndex = -1;
}

// before is a plain pointer, so a row that is about to go away must be reported here first.
void RowDrag::forget(wxWindow* row) {
    if (row == before) before = nullptr;
}

Dragable* RowDrag::release(const PointerPlace& where, wxWindow*& landsBefore) {
    // Marker state, landing row and followed object are read first because detach clears them. It
    // resets beforeIndex too, so a caller who needs that must read it before release. A hidden
    // marker means that the drop would move nothing.
    const bool shown = marker->IsShown();
    landsBefore = before;
    Dragable* dropped = followed;
    detach();
    if (!where.inside || where.overToolBar || !shown || !DragClipboard::isDragObjectSet(kind) ||
        DragClipboard::getDragObject() != dropped)
        return nullptr;
    return dropped;
}

PointerPlace pointerPlace(wxWindow* panel, wxWindow* toolBar) {
    const wxPoint pointer = vn::pointerState().position;
    PointerPlace place;
    // A hidden panel still has a rectangle, so being shown is tested as well.
    place.inside = panel->IsShownOnScreen() && vn::screenRect(panel).Contains(pointer);
    place.overToolBar = toolBar && toolBar->IsShownOnScreen() && vn::screenRect(toolBar).Contains(pointer);
    return place;
}

// Returns true only for a left button release; presses and motions are handled here and give
// false. For other event types where is left unchanged. A press arms the catcher only inside the
// panel, and disarming is left to the caller.
bool isRowDragRelease(wxEvent& event, wxWindow* panel, wxWindow* toolBar, DragCatcher& catcher,
                      const std::function<void(wxMouseEvent&)>& follow, const std::function<void()>& leave,
                      PointerPlace& where) {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_LEFT_DOWN && type != wxEVT_MOTION && type != wxEVT_LEFT_UP) return false;
    where = pointerPlace(panel, toolBar);
    if (type == wxEVT_LEFT_DOWN) {
        if (where.inside) catcher.arm();
        return false;
    }
    if (type == wxEVT_MOTION) {
        if (!where.inside || where.overToolBar)
            leave();
        else
            follow(static_cast<wxMouseEvent&>(event));
        return false;
    }
    return true;
}


bool RowsInView::update(const Rows& rows) {
    // Showing rows or laying them out can call update again. The inner call only asks the outer
    // one for another round.
    if (updating) {
        again = true;
        return false;
    }
    updating = true;
    // The limit ends the loop even if each layout asks for another round.
    for (int round = 0; round < 4; ++round) {
        again = false;
        int stepX = 0, stepY = 0;
        ScrollPanelWindow* content = rows.scrollPanel->getContentPanel();
        content->GetScrollPixelsPerUnit(&stepX, &stepY);
        // The view start comes in scroll units, so it is turned into pixels. With top 500, rows of
        // 40 and a view 300 high, the range is 380 to 920.
        const int top = content->GetViewStart().y * stepY;
        const int margin = 3 * (rows.rowHeight > 0 ? rows.rowHeight : 30);
        const int from = top - margin;
        const int to = top + rows.rowsPanel->GetClientSize().y + margin;
        std::vector<std::pair<size_t, wxSizerItem*>> coming;
        std::vector<std::pair<size_t, wxSizerItem*>> going;
        int y = 0;
        size_t index = 0;
        for (wxSizerItem* item : rows.rowsPanel->GetSizer()->GetChildren()) {
            // The marker adds height but has no row index; counting it would shift all rows after
            // it by one.
            if (item->GetWindow() == rows.marker) {
                if (item->IsShown()) y += item->GetSize().y;
                continue;
            }
            if (index >= rows.count) break;
            const int height = item->GetSize().y;
            // Rows that only touch the range are out: from 380, a row at 340 and 40 high ends at
            // 380 and gets no window.
            const bool inView = y + height > from && y < to;
            const bool hasWindow = rows.hasWindow(index);
            if (inView && !hasWindow)
                coming.emplace_back(index, item);
            else if (!inView && hasWindow && !rows.isHeld(index))
                going.emplace_back(index, item);
            y += height;
            ++index;
        }
        if (coming.empty() && going.empty()) break;
        // The items were collected first, so the callbacks change none while the list is walked.
        // They must keep the sizer items alive, since the collected pointers are used here.
        // Freezing hides the steps in between.
        rows.rowsPanel->Freeze();
        // Windows going out of view first: the rows coming take them over.
        for (const auto& [at, item] : going) rows.hide(at, item);
        for (const auto& [at, item] : coming) rows.show(at, item);
        if (rows.beforeLayout) rows.beforeLayout();
        rows.scrollPanel->setForceNextLayout(true);
        rows.rowsPanel->Layout();
        rows.rowsPanel->FitInside();
        if (rows.afterLayout) rows.afterLayout();
        rows.rowsPanel->Thaw();
        rows.rowsPanel->Refresh(true);
        if (!again) break;
    }
    updating = false;
    return true;
}

}  // namespace panels
