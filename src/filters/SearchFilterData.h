#pragma once
// What the search view searches for and where: the scope as a FilterData
// (no item means the whole project), the term, the two options and the unit
// in which each hit is shown.
#include <string>

#include "EnumNames.h"
#include "filters/FilterData.h"

class SearchFilterData : public FilterData {
public:
    std::wstring term;
    bool caseSensitive = false;
    bool wholeWord = false;
    SearchResultUnit resultUnit = SearchResultUnit::WORDCOUNT;
};

struct SearchFilterState {
    bool active = false;
    bool contentShown = true;
    // Hits of the last search; -1 without a result.
    int resultCount = -1;
    // Passages the last search showed; -1 without a result.
    int passageCount = -1;
    // The last search was stopped by the user.
    bool aborted = false;
};
