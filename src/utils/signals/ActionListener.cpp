#include <algorithm>

#include "utils/signals/ActionSignal.h"

void ActionListener::trackActionConnection(const boost::signals2::connection& connection) {
    // Connections to signals that are gone or were disconnected by name are
    // dropped now and then, so a long-lived listener does not collect them.
    if (connections.size() >= pruneAt) {
        connections.erase(std::remove_if(connections.begin(), connections.end(),
                                         [](const boost::signals2::connection& c) { return !c.connected(); }),
                          connections.end());
        pruneAt = std::max<std::size_t>(16, connections.size() * 2);
    }
    connections.push_back(connection);
}

void ActionListener::disconnectActionSlots() {
    std::vector<boost::signals2::connection> ending;
    ending.swap(connections);
    for (auto& c : ending) c.disconnect();
    pruneAt = 16;
}

ActionListener::~ActionListener() { disconnectActionSlots(); }
