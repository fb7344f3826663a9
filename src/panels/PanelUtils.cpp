#include "panels/PanelUtils.h"

#include <wx/dcbuffer.h>

#include "GlobalEventManager.h"
#include "PreferenceManager.h"
#include "commands/Command.h"
#include "commands/ContextCommand.h"
#include "utils/gui/GuiUtils.h"

namespace panels {

wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

bool anyButtonDown(const wxMouseEvent& event) {
    return event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown() || event.Aux1IsDown() ||
           event.Aux2IsDown();
}

void paintBackground(wxWindow* window) {
    wxBufferedPaintDC dc(window);
    const wxColour colour = window->GetBackgroundColour();
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(colour, 1));
    const wxSize size = window->GetSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
}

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

int dropIndex(wxSizer* list, int pointerY, const std::function<bool(wxWindow*)>& isRow, wxWindow*& before) {
    int count = 0;
    before = nullptr;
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
    list->Insert(static_cast<size_t>(index), marker, 0, wxEXPAND | wxTOP | wxBOTTOM, 1);
    marker->Show();
    GuiUtils::ReLayoutParent(marker, 1);
    marker->Update();
}

void hideMarker(wxSizer* list, wxWindow* marker) {
    if (marker->GetContainingSizer() == list) list->Detach(marker);
    marker->Hide();
    GuiUtils::ReLayoutParent(marker, 1);
}

}  // namespace panels
