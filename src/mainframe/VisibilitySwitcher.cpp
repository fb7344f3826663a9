/*
 * Shows and hides windows, sizer items and sizers grouped under integer keys; show() and
 * showOnly() run no layout, so the caller must do that.
 */
#include "mainframe/VisibilitySwitcher.h"

#include <wx/sizer.h>
#include <wx/window.h>

int VisibilitySwitcher::createId() { return ++nextId; }

void VisibilitySwitcher::addWindow(int key, wxWindow* window) { windows[key].push_back(window); }

void VisibilitySwitcher::addSizerItem(int key, wxSizerItem* item) { sizerItems[key].push_back(item); }

void VisibilitySwitcher::addSizer(int key, wxSizer* sizer) { sizers[key].push_back(sizer); }

// The rule sees only the key, so entries sharing a key switch together; null entries are skipped.
template <typename Rule>
void VisibilitySwitcher::apply(Rule rule) {
    for (auto& [key, list] : windows)
        for (wxWindow* window : list)
            if (window) window->Show(rule(key));
    for (auto& [key, list] : sizerItems)
        for (wxSizerItem* item : list)
            if (item) item->Show(rule(key));
    for (auto& [key, list] : sizers)
        for (wxSizer* sizer : list)
            if (sizer) sizer->ShowItems(rule(key));
}

// Entries under other keys are hidden, so an unregistered key hides everything.
void VisibilitySwitcher::showOnly(int key) {
    apply([key](int entryKey) { return entryKey == key; });
}

void VisibilitySwitcher::show(bool flag) {
    apply([flag](int) { return flag; });
}
