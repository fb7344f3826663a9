/*
 * Turns a filter into numbered rows and columns, mapped both ways between index and item id, which
 * isMemo later reads. Applying a filter appends to the lists, so clear has to run before another
 * one is applied.
 */
#include "statistics/FrequencyBasedData.h"

#include "data/Code.h"
#include "data/Group.h"
#include "data/Project.h"
#include "data/Text.h"

FrequencyBasedData::FrequencyBasedData() { calculationType = 1; }

bool FrequencyBasedData::applyFilterData(const TableFilterData& filter) {
    // Expired items are skipped before numbering, so the indexes stay without gaps.
    for (const auto& weak : filter.getTexts())
        if (auto text = weak.lock()) texts.push_back(text);
    for (const auto& weak : filter.getCodes(false))
        if (auto code = weak.lock()) codes.push_back(code);
    for (const auto& weak : filter.getGroups())
        if (auto group = weak.lock()) groups.push_back(group);
    textCount = static_cast<int>(texts.size());
    for (int i = 0; i < textCount; ++i) {
        itemsToRow[texts[i]->getId()] = i;
        rowToItems[i] = texts[i]->getId();
    }
    // With 3 texts, the second group (j = 1) gets row 4. Texts and groups share itemsToRow, which
    // relies on their ids being distinct.
    for (int j = 0; j < static_cast<int>(groups.size()); ++j) {
        itemsToRow[groups[j]->getId()] = textCount + j;
        rowToItems[textCount + j] = groups[j]->getId();
    }
    for (int k = 0; k < static_cast<int>(codes.size()); ++k) {
        itemsToCol[codes[k]->getId()] = k;
        colToItems[k] = codes[k]->getId();
    }
    return !codes.empty() && (!texts.empty() || !groups.empty());
}

void FrequencyBasedData::clear(bool destroy) {
    TableData::clear(destroy);
    texts.clear();
    codes.clear();
    groups.clear();
    textCount = 0;
}

// False for a column not in the map, and for every column while no project is active.
bool FrequencyBasedData::isMemo(int column) const {
    auto it = colToItems.find(column);
    if (it == colToItems.end()) return false;
    const auto memoCode = Project::getActiveProject() ? Project::getActiveProject()->getMemoCode() : nullptr;
    return memoCode && memoCode->getId() == it->second;
}
