#pragma once
// The right-hand side of the main window: holds the six view areas, keyed by
// view id, and shows exactly one of them (none right after creation).
#include <wx/panel.h>

#include <map>

#include "controllers/Component.h"
#include "views/ViewArea.h"

struct ViewPanelData {};

struct ViewPanelState {
    // The area shown now; null until the first setShownView.
    ViewAreaBase* shownView = nullptr;
};

class ViewPanelArea : public wxPanel, public Component<ViewPanelData, ViewPanelState> {
public:
    // Builds the panel with its six areas, all hidden.
    static ViewPanelArea* create(wxWindow* parent);
    ~ViewPanelArea() override = default;

    // Shows the area registered under the id and hides the one shown before;
    // an unknown id changes nothing.
    void setShownView(int viewId);
    // Shows the area registered under the area's own id; null or an area not
    // registered under its id changes nothing.
    void setShownView(ViewAreaBase* area);
    ViewAreaBase* getShownView() const { return state.shownView; }
    // The area registered under the id, or null.
    ViewAreaBase* getView(int viewId) const;
    // Resets every area in ascending id order.
    void reset();

    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override {}

protected:
    explicit ViewPanelArea(wxWindow* parent);
    // Registers an area under its own id and puts it into the panel's sizer,
    // hidden.
    void addView(ViewAreaBase* view);

private:
    std::map<int, ViewAreaBase*> views;
};
