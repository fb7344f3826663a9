#include "GlobalEventManager.h"

#include <wx/event.h>
#include <wx/window.h>

#include <algorithm>

namespace {

// True when the candidate is the window itself or lies inside it.
bool isInside(const wxWindow* window, const wxWindow* candidate) {
    if (!window || !candidate) return false;
    for (const wxWindow* w = candidate; w; w = w->GetParent())
        if (w == window) return true;
    return false;
}

bool isKeyEvent(const wxEvent& event) {
    const wxEventType type = event.GetEventType();
    return type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP || type == wxEVT_CHAR;
}

}  // namespace

unsigned long GlobalEventManager::changes = 0;

GlobalEventCatcher::~GlobalEventCatcher() { GlobalEventManager::deregisterCatcher(this); }

std::map<int, std::vector<GlobalEventCatcher*>>& GlobalEventManager::catcherMap() {
    // Function-local so that catchers living in static storage can register
    // and deregister whatever the order of static initialisation and exit.
    static auto* map = new std::map<int, std::vector<GlobalEventCatcher*>>;
    return *map;
}

void GlobalEventManager::registerCatcher(GlobalEventCatcher* catcher, int eventType, bool first) {
    auto& catchers = catcherMap()[eventType];
    if (std::find(catchers.begin(), catchers.end(), catcher) != catchers.end()) return;
    if (first) {
        catchers.insert(catchers.begin(), catcher);
        ++changes;
    } else {
        catchers.push_back(catcher);
    }
}

void GlobalEventManager::deregisterCatcher(GlobalEventCatcher* catcher, int eventType) {
    auto& catchers = catcherMap()[eventType];
    auto it = std::find(catchers.begin(), catchers.end(), catcher);
    if (it == catchers.end()) return;
    catchers.erase(it);
    ++changes;
}

void GlobalEventManager::deregisterCatcher(GlobalEventCatcher* catcher) {
    for (auto& entry : catcherMap()) {
        auto& catchers = entry.second;
        auto it = std::find(catchers.begin(), catchers.end(), catcher);
        if (it == catchers.end()) continue;
        catchers.erase(it);
        ++changes;
    }
}

bool GlobalEventManager::handleEvent(wxEvent& event, wxWindow* window) {
    auto& map = catcherMap();
    auto found = map.find(event.GetEventType());
    if (found == map.end() || found->second.empty()) return true;
    // The vector lives in the map node, which stays put while catchers
    // register for other types during the dispatch.
    const std::vector<GlobalEventCatcher*>& catchers = found->second;

    // The keys typed in the given window are that window's alone: the
    // catchers of the rest of the program (the main window's hotkeys among
    // them) do not act on them.
    const bool ownKeysOnly = window && isKeyEvent(event);

    std::vector<GlobalEventCatcher*> asked;
    std::size_t position = 0;
    while (position < catchers.size()) {
        GlobalEventCatcher* catcher = catchers[position];
        std::size_t next = position + 1;
        if (std::find(asked.begin(), asked.end(), catcher) == asked.end()) {
            if (window) {
                auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
                if (source && !isInside(window, source)) return false;
            }
            if (ownKeysOnly && !isInside(window, dynamic_cast<wxWindow*>(catcher))) {
                position = next;
                continue;
            }
            const unsigned long before = changes;
            if (!catcher->handleEvent(event)) return false;
            asked.push_back(catcher);
            // A catcher put first or one removed (by this catcher or by code
            // it called, nested dispatches included) can shift the list under
            // the running position: start again from the front; the catchers
            // already asked are skipped.
            if (changes != before) next = 0;
        }
        position = next;
    }
    return true;
}

int GlobalEventManager::size() {
    std::size_t n = 0;
    for (const auto& entry : catcherMap()) n += entry.second.size();
    return static_cast<int>(n);
}
