#pragma once
// Rebuilding a filter column keeps the chips of the items that stay: made
// over a column's sizer, the pool takes every window out of the sizer,
// keeping the chips of live items by item; chip() hands back the chip of an
// item (or a new one) for the caller to add again in the new order. What the
// rebuild did not take again is destroyed when the pool goes, so a column of
// fifty codes that gains one creates one chip instead of fifty-one.
#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

class FilterItem;
class Memoable;
class wxSizer;
class wxWindow;

class FilterChipPool {
public:
    explicit FilterChipPool(wxSizer* sizer);
    ~FilterChipPool();
    FilterChipPool(const FilterChipPool&) = delete;
    FilterChipPool& operator=(const FilterChipPool&) = delete;

    // The chip of the item on `parent`: the column's old chip of it when
    // there was one, otherwise a new chip with the remove action. Each call
    // follows the previous one in the tab order.
    FilterItem* chip(wxWindow* parent, const boost::shared_ptr<Memoable>& item);
    // Destroys what the rebuild did not take again (the destructor does it
    // too); call it before the column is laid out and refreshed.
    void finish();

private:
    std::map<Memoable*, std::vector<FilterItem*>> chips;
    std::vector<wxWindow*> others;
    wxWindow* previous = nullptr;
};
