/*
 * Maps the selected view to the selection bits of the code panel's mode, and an opened code to a
 * change of view. The setters may run in either order, since each handler checks the pointers it
 * needs when its signal arrives. Setting them applies no mode by itself; that waits for the next
 * VIEW_SELECTED. Both pointers are plain and not owned, so the panel and the selector must outlive
 * their use here.
 */
#include "controllers/CodeManagerViewSelectorController.h"

#include "panels/CodeManager.h"
#include "panels/PanelModes.h"
#include "views/SelectiveViewArea.h"
#include "views/ViewSelector.h"

namespace {
constexpr int FIRST_SELECTION_TAB = 278;
}

void CodeManagerViewSelectorController::setViewSelector(ViewSelector* selector) {
    viewSelector = selector;
    if (selector)
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED,
                                            &CodeManagerViewSelectorController::onViewChange, this);
}

void CodeManagerViewSelectorController::setCodeManager(CodeManager* panel) {
    codeManager = panel;
    if (panel)
        panel->connectCodeManagerAction(CodeManagerAction::OPEN_CODE, &CodeManagerViewSelectorController::onOpenCode,
                                        this);
}

SlotResult CodeManagerViewSelectorController::onViewChange(ViewSelectorActionSlotData) {
    if (!codeManager || !viewSelector) return NEXT_SLOT;
    constexpr int single = PanelModeBits::SINGLE_SELECTION;
    constexpr int multi = PanelModeBits::MULTI_SELECTION;
    constexpr int byClick = PanelModeBits::SELECT_ON_CLICK;
    int mode = codeManager->getMode();
    switch (viewSelector->getSelectedViewId()) {
        case ViewId::TEXT:
        case ViewId::GROUP:
            // Each case clears the opposing bit before setting its own, so single and multiple
            // selection are not left on together. Coming from multi with byClick, this leaves just
            // single of the three.
            mode = (mode & ~(multi | byClick)) | single;
            break;
        case ViewId::SUMMARY:
            mode = (mode & ~multi) | single | byClick;
            break;
        default:
            mode = (mode & ~single) | multi | byClick;
            break;
    }
    codeManager->setMode(mode);
    return NEXT_SLOT;
}

SlotResult CodeManagerViewSelectorController::onOpenCode(CodeManagerActionSlotData) {
    // If the selection view is already showing, its active tab is left as it is.
    if (!viewSelector || viewSelector->getSelectedViewId() == ViewId::SELECTION) return NEXT_SLOT;
    // The switch must come first, because getSelectedView() below is expected to return the
    // selection view; if the cast fails, no tab is set.
    viewSelector->setSelectedView(ViewId::SELECTION);
    if (auto* selection = dynamic_cast<SelectiveViewArea*>(viewSelector->getSelectedView()))
        selection->setActiveTab(FIRST_SELECTION_TAB);
    return NEXT_SLOT;
}
