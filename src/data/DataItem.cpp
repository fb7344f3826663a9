#include "data/DataItem.h"

#include "data/Project.h"

int DataItem::nextId = 0;

std::map<int, DataItem*>& DataItem::items() {
    // Never destroyed: items held by static registries may be released after
    // every function-local static of the process is gone.
    static auto* map = new std::map<int, DataItem*>();
    return *map;
}

DataItem::DataItem() : id(++nextId) {
    items()[id] = this;
    project = NullProject::getShPtr();
}

DataItem::DataItem(const DataItem&) : DataItem() {}

DataItem::~DataItem() {
    items().erase(id);
}

const boost::shared_ptr<Project>& DataItem::getProject() const {
    return project;
}

void DataItem::setProject(const boost::shared_ptr<Project>& p) {
    project = p;
}

DataItem* DataItem::findById(int id) {
    auto& map = items();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}
