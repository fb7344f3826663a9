#include "data/DataItem.h"

#include <array>
#include <memory>
#include <vector>

#include "data/Project.h"

int DataItem::nextId = 0;

namespace {

// The live items by id. Ids are handed out in rising order and never again,
// so the table is an array of pages of consecutive ids: registering,
// looking up and forgetting an item take constant time and no allocation
// of their own, and a page whose items are all gone is freed.
class ItemTable {
public:
    void enter(int id, DataItem* item) {
        const auto [page, slot] = placeOf(id);
        if (page >= pages.size()) pages.resize(page + 1);
        if (!pages[page]) pages[page] = std::make_unique<Page>();
        Page& p = *pages[page];
        if (p.slots[slot] == nullptr) ++p.live;
        p.slots[slot] = item;
    }

    void erase(int id) {
        if (id <= 0) return;
        const auto [page, slot] = placeOf(id);
        if (page >= pages.size() || !pages[page]) return;
        Page& p = *pages[page];
        if (p.slots[slot] == nullptr) return;
        p.slots[slot] = nullptr;
        if (--p.live == 0) pages[page].reset();
    }

    DataItem* find(int id) const {
        if (id <= 0) return nullptr;
        const auto [page, slot] = placeOf(id);
        if (page >= pages.size() || !pages[page]) return nullptr;
        return pages[page]->slots[slot];
    }

private:
    static constexpr std::size_t PAGE_SIZE = 1024;
    struct Page {
        std::array<DataItem*, PAGE_SIZE> slots{};
        std::size_t live = 0;
    };

    static std::pair<std::size_t, std::size_t> placeOf(int id) {
        const auto index = static_cast<std::size_t>(id) - 1;
        return {index / PAGE_SIZE, index % PAGE_SIZE};
    }

    std::vector<std::unique_ptr<Page>> pages;
};

ItemTable& itemTable() {
    // Never destroyed: items held by static registries may be released after
    // every function-local static of the process is gone.
    static auto* table = new ItemTable();
    return *table;
}

}  // namespace

DataItem::DataItem() : DataItem(NullProject::getShPtr()) {}

DataItem::DataItem(const boost::shared_ptr<Project>& p) : id(++nextId), project(p) {
    itemTable().enter(id, this);
}

DataItem::DataItem(const DataItem&) : DataItem() {}

DataItem::~DataItem() {
    itemTable().erase(id);
}

const boost::shared_ptr<Project>& DataItem::getProject() const {
    return project;
}

void DataItem::setProject(const boost::shared_ptr<Project>& p) {
    project = p;
}

DataItem* DataItem::findById(int id) {
    return itemTable().find(id);
}
