#pragma once
// Gathers windows, sizer items and sizers under integer keys and shows the
// members of exactly one key while hiding all the others. It owns nothing
// it holds and offers no way to unregister: its owner registers only its own
// children, which live as long as the owner and the switcher.
#include <map>
#include <vector>

class wxSizer;
class wxSizerItem;
class wxWindow;

class VisibilitySwitcher {
public:
    // A new key, shared by all switchers of the process: 1, 2, 3, ...
    static int createId();

    void addWindow(int key, wxWindow* window);
    void addSizerItem(int key, wxSizerItem* item);
    void addSizer(int key, wxSizer* sizer);

    // Shows what is registered under `key` and hides everything else:
    // windows first, then sizer items, then sizers, keys ascending, so an
    // object reached twice ends in the state of its last registration.
    // Nothing is laid out; the caller does that afterwards.
    void showOnly(int key);
    // Shows (true) or hides (false) everything, in the same order.
    void show(bool flag);
    void hide() { show(false); }

private:
    template <typename Rule>
    void apply(Rule rule);

    std::map<int, std::vector<wxWindow*>> windows;
    std::map<int, std::vector<wxSizerItem*>> sizerItems;
    std::map<int, std::vector<wxSizer*>> sizers;

    static inline int nextId = 0;
};
