#pragma once
// A registration list of components (not owned) in registration order that
// may change while it is being walked: a component removed during a walk is
// not visited afterwards, one added during a walk is visited from the next
// walk on. A component added twice is listed twice.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace vn {

template <typename T>
class ComponentList {
public:
    void add(T* component) { entries.push_back(component); }

    // Removes every entry of the component.
    void remove(T* component) {
        if (walking > 0) {
            std::replace(entries.begin(), entries.end(), component, static_cast<T*>(nullptr));
            holes = true;
        } else {
            entries.erase(std::remove(entries.begin(), entries.end(), component), entries.end());
        }
    }

    bool contains(const T* component) const {
        return component && std::find(entries.begin(), entries.end(), component) != entries.end();
    }

    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [](T* e) { return e != nullptr; }));
    }

    // Calls f on every component registered when the walk starts, in order.
    template <typename F>
    void forEach(F f) {
        ++walking;
        struct Guard {
            ComponentList* list;
            ~Guard() {
                if (--list->walking == 0 && list->holes) {
                    list->entries.erase(
                        std::remove(list->entries.begin(), list->entries.end(), static_cast<T*>(nullptr)),
                        list->entries.end());
                    list->holes = false;
                }
            }
        } guard{this};
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
            if (T* component = entries[i]) f(component);
        }
    }

private:
    std::vector<T*> entries;
    int walking = 0;
    bool holes = false;
};

}  // namespace vn
