#pragma once
// The one pin board of the process. It keeps the items the user pins, each
// once; the floating window that shows them as pins comes with the pins.
#include <vector>

#include "data/Pinable.h"

class wxWindow;

class PinBoard {
public:
    // The board; the first call makes it (the main window calls first, with
    // its main panel). Later calls ignore the parent.
    static PinBoard* getInstance(wxWindow* parent);

    // Adds the item unless an equal one is already pinned.
    void addPinable(const Pinable& pinable);
    bool isOnBoard(const Pinable& pinable) const;
    const std::vector<Pinable>& getPinables() const { return pinables; }
    void clearAll() { pinables.clear(); }

private:
    explicit PinBoard(wxWindow* parent) : parent(parent) {}

    wxWindow* parent;
    std::vector<Pinable> pinables;
};
