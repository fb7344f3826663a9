#pragma once
// Mode bits of the text list and the groups panel: whether and how a click
// on a row selects, and whether a double click opens. A new panel has
// SELECT_ON_CLICK and OPEN_ON_DOUBLE_CLICK (24) and neither selection bit.
struct PanelModeBits {
    enum : int {
        SELECTION_LOCKED = 1,       // nothing is newly selected; deselecting still works
        SINGLE_SELECTION = 2,       // a newly selected item replaces the selection
        MULTI_SELECTION = 4,        // a click adds an item or takes it out
        SELECT_ON_CLICK = 8,        // a single click runs the selection rule
        OPEN_ON_DOUBLE_CLICK = 16,  // a double click opens the item
    };
};
using TextManagerMode = PanelModeBits;
using GroupManagerMode = PanelModeBits;
