#pragma once
// Keeps the identity of objects that commands nested in an outermost command
// create (merged codings and comments, their memos, codes made by a code
// merge, merged memos). Redo runs the outermost command again, and with it
// fresh nested commands; without the journal they would make new objects,
// and later steps of the history, which hold the objects of the first run,
// would act on objects that are no longer there.
//
// While an outermost command runs for the first time, every object a nested
// command makes is recorded in order; when it runs again the recorded
// objects are handed out again, each kind in its own order; a recorded
// object that is registered again by then is passed over.
#include <boost/shared_ptr.hpp>

#include <map>
#include <typeindex>
#include <typeinfo>
#include <vector>

class Command;
class DataItem;

class RedoJournal {
public:
    RedoJournal() = delete;

    // Command::execute marks the start and end of each outermost command.
    static void beginOutermost(const Command* command);
    static void endOutermost(const Command* command);
    // A deleted command's record goes with it.
    static void forget(const Command* command);

    // The next recorded object of the kind when the running outermost
    // command runs again and that object is free (the predicate says it may
    // be used; recorded objects that are not are passed over); empty
    // otherwise.
    template <class T, class Free>
    static boost::shared_ptr<T> reuse(Free isFree) {
        Sequence* sequence = current(typeid(T));
        if (!sequence) return nullptr;
        while (sequence->cursor < sequence->objects.size()) {
            auto object = boost::dynamic_pointer_cast<T>(sequence->objects[sequence->cursor++]);
            if (object && isFree(object)) return object;
        }
        return nullptr;
    }
    // Records an object of the kind that a nested command has just made.
    template <class T>
    static void record(const boost::shared_ptr<T>& object) {
        if (Sequence* sequence = current(typeid(T))) append(*sequence, object);
    }

private:
    struct Sequence {
        std::vector<boost::shared_ptr<DataItem>> objects;
        std::size_t cursor = 0;
    };
    using Entry = std::map<std::type_index, Sequence>;
    // The sequence of the kind for the running outermost command; null when
    // none runs.
    static Sequence* current(const std::type_info& type);
    static void append(Sequence& sequence, const boost::shared_ptr<DataItem>& object);

    struct State {
        std::map<const Command*, Entry> entries;
        std::vector<const Command*> running;
    };
    // Never destroyed: the command stacks delete their commands, and with
    // them their records, when the static registries go at exit, in an order
    // that no translation unit controls.
    static State& state();
};
