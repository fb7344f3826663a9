#pragma once
// A project with the English interface texts and helpers that compare two
// table data objects entry by entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "Inits.h"
#include "commands/DocumentFixture.h"
#include "statistics/FrequenceAbsoluteData.h"
#include "statistics/IntersectionData.h"
#include "statistics/TableData.h"
#include "statistics/TableDataFactory.h"

namespace vntest {

class StatisticsFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        preferenceMap english = Inits::buildEnglishCatalogue();
        languagePrefs->SetPreferences(english);
    }
};

// Every entry of the store by key.
inline std::map<std::pair<int, int>, const BaseTypeDataEntry*> entriesOf(const TableData& data) {
    std::map<std::pair<int, int>, const BaseTypeDataEntry*> result;
    for (const auto& scope : data.query(-1, -1, INT_MAX, INT_MAX)) result[{scope.column, scope.row}] = scope.entry;
    return result;
}

// Empty when both hold the same maps and entries; otherwise what differs.
// With idsInOrder the passage ids must be in the same order, else the same
// set.
inline std::string difference(const TableData& a, const TableData& b, bool idsInOrder) {
    std::ostringstream out;
    if (a.getItemsToCol() != b.getItemsToCol() || a.getItemsToRow() != b.getItemsToRow() ||
        a.getColToItems() != b.getColToItems() || a.getRowToItems() != b.getRowToItems())
        out << "item maps differ; ";
    const auto x = entriesOf(a);
    const auto y = entriesOf(b);
    for (const auto& [key, entry] : x)
        if (!y.count(key)) out << "extra (" << key.first << "," << key.second << ")=" << entry->intValue << "; ";
    for (const auto& [key, entry] : y) {
        auto it = x.find(key);
        if (it == x.end()) {
            out << "missing (" << key.first << "," << key.second << ")=" << entry->intValue << "; ";
            continue;
        }
        const BaseTypeDataEntry& e = *it->second;
        std::vector<int> ids(e.passageIds.begin(), e.passageIds.end());
        std::vector<int> expected(entry->passageIds.begin(), entry->passageIds.end());
        if (!idsInOrder) {
            std::sort(ids.begin(), ids.end());
            std::sort(expected.begin(), expected.end());
        }
        if (e.type != entry->type || e.intValue != entry->intValue || e.doubleValue != entry->doubleValue ||
            e.boolValue != entry->boolValue || ids != expected)
            out << "cell (" << key.first << "," << key.second << ") " << e.type << "/" << e.intValue << "/"
                << e.doubleValue << "/" << e.boolValue << "/" << ids.size() << " expected " << entry->type << "/"
                << entry->intValue << "/" << entry->doubleValue << "/" << entry->boolValue << "/"
                << expected.size() << "; ";
    }
    return out.str();
}

// Records how often the data signalled CHANGED.
class ChangeCounter : public ActionListener {
public:
    explicit ChangeCounter(TableData& data) {
        data.connectRelationalDataAction(RelationalDataAction::CHANGED, &ChangeCounter::onDataChange, this);
    }
    SlotResult onDataChange(RelationalDataActionSlotData) {
        ++count;
        return NEXT_SLOT;
    }
    int count = 0;
};

}  // namespace vntest
