#include "pins/PinBoard.h"

#include <algorithm>

PinBoard* PinBoard::getInstance(wxWindow* parent) {
    // Never destroyed: pins hold items that may outlive static destruction order.
    static PinBoard* instance = new PinBoard(parent);
    return instance;
}

bool PinBoard::isOnBoard(const Pinable& pinable) const {
    return std::find(pinables.begin(), pinables.end(), pinable) != pinables.end();
}

void PinBoard::addPinable(const Pinable& pinable) {
    if (!isOnBoard(pinable)) pinables.push_back(pinable);
}
