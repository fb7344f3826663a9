/*
 * Records are keyed by command address, and the last entry of the running stack decides whose
 * record nested commands read and extend.
 */
#include "commands/RedoJournal.h"

#include "data/DataItem.h"

RedoJournal::State& RedoJournal::state() {
    static auto* journal = new State();
    return *journal;
}

void RedoJournal::beginOutermost(const Command* command) {
    State& journal = state();
    journal.running.push_back(command);
    auto found = journal.entries.find(command);
    if (found != journal.entries.end())
        for (auto& [type, sequence] : found->second) sequence.cursor = 0;
}

void RedoJournal::endOutermost(const Command* command) {
    std::vector<const Command*>& running = state().running;
    if (!running.empty() && running.back() == command) running.pop_back();
}

void RedoJournal::forget(const Command* command) {
    // Without this, a later command allocated at the same address would inherit the old record.
    state().entries.erase(command);
}

RedoJournal::Sequence* RedoJournal::current(const std::type_info& type) {
    State& journal = state();
    if (journal.running.empty()) return nullptr;
    return &journal.entries[journal.running.back()][std::type_index(type)];
}

void RedoJournal::append(Sequence& sequence, const boost::shared_ptr<DataItem>& object) {
    if (!object) return;
    sequence.objects.push_back(object);
    // Moving the cursor to the end keeps reuse from handing out, within the same run, the object
    // just recorded.
    sequence.cursor = sequence.objects.size();
}
