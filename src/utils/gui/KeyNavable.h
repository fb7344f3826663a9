#pragma once
// Mixin that gives a window its own focus chain and turns Tab, Shift+Tab,
// navigation events and, on buttons and check boxes, the arrow keys into moves
// along it. The window decides which events it hands to navigate.
#include <wx/event.h>

#include "utils/gui/TabOrder.h"

class KeyNavable {
public:
    KeyNavable();
    KeyNavable(const KeyNavable&) = delete;
    KeyNavable& operator=(const KeyNavable&) = delete;
    virtual ~KeyNavable();

    // Moves along the chain by the event; true when the event was used
    // (also when the move found nothing to do); false without a chain.
    virtual bool navigate(wxKeyEvent& event);
    virtual bool navigate(wxNavigationKeyEvent& event);

    // Deletes the owned chain and takes ownership of the given one (may be null).
    void setTabOrder(TabOrder* order);
    TabOrder* getTabOrder() const { return tabOrder; }

private:
    TabOrder* tabOrder;
};
