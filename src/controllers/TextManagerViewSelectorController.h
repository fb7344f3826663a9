#pragma once
// The text list and the view selector steer each other: the panel opens a text in the text view and takes multiple selection in the
// selection, search and table views and single selection in the summary
// and text views; the group view leaves its mode alone.
#include "utils/signals/TextManagerActionObserveable.h"
#include "utils/signals/ViewSelectorActionObserveable.h"

class TextManager;
class ViewSelector;

class TextManagerViewSelectorController : public ActionListener {
public:
    // Stores the selector and listens to its VIEW_SELECTED.
    void setViewSelector(ViewSelector* selector);
    // Stores the panel and listens to its open requests.
    void setTextManager(TextManager* panel);

    SlotResult onViewChange(ViewSelectorActionSlotData data);
    SlotResult onOpenText(TextManagerActionSlotData data);

private:
    TextManager* textManager = nullptr;
    ViewSelector* viewSelector = nullptr;
};
