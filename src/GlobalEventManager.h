#pragma once
// Application-wide event catchers.
//
// The toolkit delivers an event to the window it belongs to. Objects that need
// to see events of other windows as well (a pressed button waiting for the
// release anywhere, a pop-up closing on a click outside it, the cursor manager
// watching cursor requests) derive from GlobalEventCatcher and register for
// event types here. The application's event filter offers every event to
// GlobalEventManager::handleEvent before normal processing.
#include <map>
#include <vector>

class wxEvent;
class wxWindow;

class GlobalEventCatcher {
public:
    // Deregisters the catcher from every event type, so a destroyed catcher
    // never stays registered.
    virtual ~GlobalEventCatcher();
    // true lets the event go on; false consumes it (no later catcher and no
    // window sees it).
    virtual bool handleEvent(wxEvent& event) = 0;
};

class GlobalEventManager {
public:
    GlobalEventManager() = delete;

    // Adds the catcher to the list of the event type: in front with `first`,
    // at the back otherwise. A catcher already in the list keeps its place.
    static void registerCatcher(GlobalEventCatcher* catcher, int eventType, bool first);
    // Removes the catcher from the list of the event type; nothing happens
    // when it is not there.
    static void deregisterCatcher(GlobalEventCatcher* catcher, int eventType);
    // Removes the catcher from the lists of every event type.
    static void deregisterCatcher(GlobalEventCatcher* catcher);

    // Offers the event to the catchers of its type, each at most once, in
    // list order. Returns false as soon as one consumes it, true when all let
    // it pass. With a window given, an event sent by a window that is neither
    // that window nor inside it counts as consumed once any catcher is
    // registered for its type, and a key event (key down, key up, character)
    // is offered only to the catchers that are that window or windows inside
    // it.
    static bool handleEvent(wxEvent& event, wxWindow* window = nullptr);

    // The number of registrations over all event types.
    static int size();

private:
    static std::map<int, std::vector<GlobalEventCatcher*>>& catcherMap();
    // Counts the changes of list order that a running dispatch cannot follow
    // by itself (a catcher put first, a catcher removed).
    static unsigned long changes;
};
