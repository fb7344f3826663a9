#pragma once
// The code tree and the view selector steer each other: the panel opens a code in the selection view (its first tab) and takes single
// selection in the text and group views, single selection with selection
// by click in the summary view, multiple selection with selection by click
// elsewhere. The coding bit is left alone.
#include "utils/signals/CodeManagerActionObserveable.h"
#include "utils/signals/ViewSelectorActionObserveable.h"

class CodeManager;
class ViewSelector;

class CodeManagerViewSelectorController : public ActionListener {
public:
    // Stores the selector and listens to its VIEW_SELECTED.
    void setViewSelector(ViewSelector* selector);
    // Stores the panel and listens to its open requests.
    void setCodeManager(CodeManager* panel);

    SlotResult onViewChange(ViewSelectorActionSlotData data);
    SlotResult onOpenCode(CodeManagerActionSlotData data);

private:
    CodeManager* codeManager = nullptr;
    ViewSelector* viewSelector = nullptr;
};
