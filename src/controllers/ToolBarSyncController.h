#pragma once
// Sizes the vertical tool bar's buttons from the horizontal tool bar's icon
// widths whenever those change, also while the vertical tool bar is hidden.
#include "utils/signals/ActionSignal.h"
#include "utils/signals/ToolBarActionObserveable.h"

class ToolBar;
class VerticalToolBar;

class ToolBarSyncController : public ActionListener {
public:
    ToolBarSyncController() = default;

    void setVerticalToolBar(VerticalToolBar* toolBar) { verticalToolBar = toolBar; }
    // Stores the horizontal tool bar and listens to its ICON_WIDTH_CHANGED.
    void setToolBar(ToolBar* toolBar);

    SlotResult onIconWidthChanged(ToolBarActionSlotData data);

private:
    ToolBar* toolBar = nullptr;
    VerticalToolBar* verticalToolBar = nullptr;
};
