#pragma once
// Keeps the icons of buttons elsewhere in the window (the search bars'
// buttons) at the tool bar's rectangular icon width: buttons register once,
// and every ICON_WIDTH_CHANGED of a tool bar becomes the icon size (in both
// dimensions) of each registered button that still exists.
#include <wx/weakref.h>

#include <vector>

#include "utils/signals/ActionSignal.h"
#include "utils/signals/ToolBarActionObserveable.h"

class ToolBar;
class VnButton;

class ToolBarButtonController : public ActionListener {
public:
    static ToolBarButtonController* getInstance();

    // Keeps a weak reference to the button; a button that goes away is
    // simply skipped (and forgotten at the next announcement).
    void addButton(VnButton* button);
    // Stores the tool bar and listens to its ICON_WIDTH_CHANGED.
    void setToolBar(ToolBar* toolBar);
    ToolBar* getToolBar() const { return toolBar; }
    // Gives every living button an icon of width by width.
    void setIconWidth(int width);
    // The buttons that still exist.
    std::vector<VnButton*> getButtons() const;

    // The sending tool bar's rectangular icon width, truncated, becomes the
    // buttons' icon size.
    SlotResult onToolbarIconWidthChanged(ToolBarActionSlotData data);

private:
    ToolBarButtonController() = default;

    std::vector<wxWeakRef<VnButton>> buttons;
    ToolBar* toolBar = nullptr;
};
