#pragma once
// Two controllers that tell the tool bars about the shown view:
// ViewSelectorToolBarController records the selected view's id on every tool
// bar; ViewSelectorToolBarTextManagerController allows the XHTML export
// exactly while the text view is shown and the text list has a selected text
// (the text selection is remembered while another view is shown).
#include <wx/weakref.h>

#include <vector>

#include "utils/signals/ActionSignal.h"
#include "utils/signals/TextManagerActionObserveable.h"
#include "utils/signals/ViewSelectorActionObserveable.h"

class TextManager;
class ToolBar;
class ViewSelector;

class ViewSelectorToolBarController : public ActionListener {
public:
    ViewSelectorToolBarController() = default;
    virtual ~ViewSelectorToolBarController() = default;

    void addToolBar(ToolBar* toolBar);
    // Listens to VIEW_SELECTED, then stores the selector.
    void setViewSelector(ViewSelector* selector);

    SlotResult onViewSelected(ViewSelectorActionSlotData data);

private:
    // Tool bars that were destroyed are skipped.
    std::vector<wxWeakRef<ToolBar>> toolBars;
    ViewSelector* viewSelector = nullptr;
};

class ViewSelectorToolBarTextManagerController : public ActionListener {
public:
    ViewSelectorToolBarTextManagerController() = default;
    virtual ~ViewSelectorToolBarTextManagerController() = default;

    void addToolBar(ToolBar* toolBar);
    void setViewSelector(ViewSelector* selector);
    // Listens to SELECT_TEXT and RESET of the text list.
    void setTextManager(TextManager* manager);

    SlotResult onViewSelected(ViewSelectorActionSlotData data);
    SlotResult onTextSelected(TextManagerActionSlotData data);

private:
    void push();

    // Tool bars that were destroyed are skipped.
    std::vector<wxWeakRef<ToolBar>> toolBars;
    TextManager* textManager = nullptr;
    ViewSelector* viewSelector = nullptr;
    int selectedViewId = -1;
    bool textsSelected = false;
};
