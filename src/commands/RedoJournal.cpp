#include "commands/RedoJournal.h"

#include "data/DataItem.h"

std::map<const Command*, RedoJournal::Entry> RedoJournal::entries;
std::vector<const Command*> RedoJournal::running;

void RedoJournal::beginOutermost(const Command* command) {
    running.push_back(command);
    auto found = entries.find(command);
    if (found != entries.end())
        for (auto& [type, sequence] : found->second) sequence.cursor = 0;
}

void RedoJournal::endOutermost(const Command* command) {
    if (!running.empty() && running.back() == command) running.pop_back();
}

void RedoJournal::forget(const Command* command) {
    entries.erase(command);
}

RedoJournal::Sequence* RedoJournal::current(const std::type_info& type) {
    if (running.empty()) return nullptr;
    return &entries[running.back()][std::type_index(type)];
}

void RedoJournal::append(Sequence& sequence, const boost::shared_ptr<DataItem>& object) {
    if (!object) return;
    sequence.objects.push_back(object);
    sequence.cursor = sequence.objects.size();
}
