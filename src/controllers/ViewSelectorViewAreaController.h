#pragma once
// Carries a change of the selected view over to the view panel: deactivates
// the view that is left, activates the new one, shows it and puts the focus
// where the user last worked in it. Also catches the view hotkeys anywhere in
// the application (six jump to a view, two step forwards and backwards).
#include <wx/weakref.h>
#include <wx/window.h>

#include <map>

#include "GlobalEventManager.h"
#include "utils/signals/ViewSelectorActionObserveable.h"
#include "views/ViewArea.h"

class ViewPanelArea;
class ViewSelector;

class ViewSelectorViewAreaController : public GlobalEventCatcher, public ActionListener {
public:
    // Registers as catcher of key-down events, behind the earlier ones.
    ViewSelectorViewAreaController();
    ~ViewSelectorViewAreaController() override;

    // Stores the selector and listens to its VIEW_SELECTED.
    void setViewSelector(ViewSelector* selector);
    void setViewPanelArea(ViewPanelArea* panel) { viewPanelArea = panel; }

    SlotResult onViewSelected(ViewSelectorActionSlotData data);
    // A view hotkey selects its view and is consumed (false); every other
    // event goes on.
    bool handleEvent(wxEvent& event) override;

    ViewAreaBase* getCurrentView() const { return currentView; }
    // Puts the focus where the user last worked in the shown view (see
    // focusView); false when no view is shown.
    bool focusCurrentView();

private:
    void focusView(ViewAreaBase* view);

    ViewPanelArea* viewPanelArea = nullptr;
    ViewAreaBase* currentView = nullptr;
    ViewSelector* viewSelector = nullptr;
    std::map<ViewAreaBase*, wxWeakRef<wxWindow>> lastFocus;
};
