/*
 * Sorts a column's windows into reusable chips and leftovers, then hands chips out in the new
 * order while chaining them in the tab order.
 */
#include "filters/gui/FilterChipPool.h"

#include <wx/sizer.h>

#include "filters/gui/FilterItem.h"

FilterChipPool::FilterChipPool(wxSizer* sizer) {
    for (wxSizerItem* entry : sizer->GetChildren()) {
        wxWindow* window = entry->GetWindow();
        if (!window) continue;
        auto* chip = dynamic_cast<FilterItem*>(window);
        auto live = chip ? chip->getData().lock() : boost::shared_ptr<Memoable>();
        if (live)
            chips[live.get()].push_back(chip);
        else
            others.push_back(window);
    }
    // Passing false detaches the windows without destroying them, which is what makes reuse
    // possible.
    sizer->Clear(false);
}

FilterChipPool::~FilterChipPool() { finish(); }

// Clearing both containers makes a second call, such as the destructor's, harmless.
void FilterChipPool::finish() {
    for (auto& [item, list] : chips)
        for (FilterItem* chip : list) chip->Destroy();
    chips.clear();
    for (wxWindow* window : others) window->Destroy();
    others.clear();
}

// A chip handed out leaves the pool, so finish() spares it. From old chips A, B, C and new items
// C, A, D, the calls reuse C, move A behind it and create D; B remains for finish().
FilterItem* FilterChipPool::chip(wxWindow* parent, const boost::shared_ptr<Memoable>& item) {
    FilterItem* result = nullptr;
    auto found = chips.find(item.get());
    if (found != chips.end() && !found->second.empty()) {
        result = found->second.front();
        found->second.erase(found->second.begin());
        if (previous) result->MoveAfterInTabOrder(previous);
    } else {
        result = new FilterItem(parent, FilterItem::REMOVE_ITEM, item);
    }
    previous = result;
    return result;
}
