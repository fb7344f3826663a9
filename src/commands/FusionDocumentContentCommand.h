#pragma once
// Carries the content of one document (the source) into another (the
// target) with its style runs, its codings (codes translated through a code
// map) and, into a text, its comments. When the target already contains the
// source's text (without regard to case) nothing is inserted and the codings
// land on that occurrence; otherwise the content is appended after a
// paragraph break, optionally behind a bold origin line and a line that
// describes the comment whose memo is carried.
//
// Every change is made by nested commands; the command's own inverse is
// empty. A copy of an executed command, executed later, performs the same
// insertions again and registers the same coding objects (redo).
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "utils/AddressMap.h"
#include "utils/Range.h"

class Code;
class Coding;
class Document;
class FusionMemoCommand;

// Source code -> target code of a merge. Every sub-command of a merge keeps
// the mapping; copies share one map until one of them is changed.
class CodeMap {
public:
    using Map = std::map<boost::shared_ptr<Code>, boost::shared_ptr<Code>>;
    using const_iterator = Map::const_iterator;

    CodeMap() = default;
    CodeMap(std::initializer_list<Map::value_type> entries) : shared(std::make_shared<Shared>(entries)) {}

    const_iterator begin() const { return get().begin(); }
    const_iterator end() const { return get().end(); }
    // As the map's own find. A merge looks up the code of every coding it
    // carries over: the codes' addresses are filed beside the map, in one
    // array, once the map is asked often enough; the map's nodes lie all
    // over memory.
    const_iterator find(const boost::shared_ptr<Code>& code) const;
    std::size_t count(const boost::shared_ptr<Code>& code) const { return get().count(code); }
    const boost::shared_ptr<Code>& at(const boost::shared_ptr<Code>& code) const { return get().at(code); }
    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    // Inserts an empty target when the code is not mapped yet.
    boost::shared_ptr<Code>& operator[](const boost::shared_ptr<Code>& code);

    // The code each coding is carried over with, in their order: the one its
    // code maps to (none when that is empty or missing); with an empty map
    // and `ownWhenEmpty`, its own. All looked up before the first is used:
    // the lookups do not wait for one another, and what comes next is known.
    using Targets = std::vector<const boost::shared_ptr<Code>*>;
    Targets targetsOf(const std::vector<Coding*>& codings, bool ownWhenEmpty) const;
    // Before the i-th coding is carried over into the document: asks memory
    // for the count of the code a few codings on and for what looking up its
    // codings in the document reads. Each coding made takes a share of its
    // code and is merged with the code's codings it touches; the counts and
    // the per-code index of a large project lie out of the caches.
    static void askAhead(const Targets& targets, std::size_t i, const Document* document);

private:
    struct Shared {
        Shared() = default;
        explicit Shared(std::initializer_list<Map::value_type> entries) : map(entries) {}
        // A copy files its own addresses again.
        Shared(const Shared& other) : map(other.map) {}
        Map map;
        // Made by the lookups once there are enough of them, kept with every
        // code entered after. Each entry keeps its key's owner beside it: a
        // lookup compares owners without reading the map's node.
        struct Filed {
            const_iterator entry;
            boost::weak_ptr<Code> owner;
        };
        std::size_t lookups = 0;
        bool filed() const;
        void file(const_iterator entry) { byAddress[entry->first.get()] = Filed{entry, entry->first}; }
        AddressMap<Code, Filed> byAddress;
    };
    const Map& get() const {
        static const Map none;
        return shared ? shared->map : none;
    }
    Shared& own() {
        if (!shared)
            shared = std::make_shared<Shared>();
        else if (shared.use_count() > 1)
            shared = std::make_shared<Shared>(*shared);
        return *shared;
    }

    std::shared_ptr<Shared> shared;
};

// What a command's first run made and its redo registers again (codings,
// kept nested steps), in the order made. The kept copy of a finished command
// and every copy run for a redo share one array: a copy neither asks the heap
// for a node per element nor reaches into every element for its count, and
// the elements of a large merge lie all over memory. A change once the array
// is shared gives the changed copy an array of its own.
template <class T>
class MadeOnFirstRun {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    void push_back(T value) { own().push_back(std::move(value)); }
    const_iterator begin() const { return get().begin(); }
    const_iterator end() const { return get().end(); }
    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    const std::vector<T>& all() const { return get(); }

private:
    const std::vector<T>& get() const {
        static const std::vector<T> none;
        return items ? *items : none;
    }
    std::vector<T>& own() {
        if (!items)
            items = std::make_shared<std::vector<T>>();
        else if (items.use_count() > 1)
            items = std::make_shared<std::vector<T>>(*items);
        return *items;
    }

    std::shared_ptr<std::vector<T>> items;
};

class FusionDocumentContentCommand : public Command {
public:
    static FusionDocumentContentCommand* createFusionDocumentContentCommand(
        const boost::shared_ptr<Document>& target, const boost::shared_ptr<Document>& source, const CodeMap& codeMap,
        const std::wstring& label);
    // Codings keep their own codes.
    static FusionDocumentContentCommand* createFusionDocumentContentCommand(
        const boost::shared_ptr<Document>& target, const boost::shared_ptr<Document>& source,
        const std::wstring& label);

    FusionDocumentContentCommand(const FusionDocumentContentCommand& other) = default;
    ~FusionDocumentContentCommand() override;

    // Switches the line that describes the source memo's comment on or off.
    void setMemoInfo(bool value) { memoInfo = value; }

    Command* doStuff() override;
    Command* undoStuff() override;
    Command* redoStuff() override;

    const std::vector<boost::shared_ptr<Coding>>& getCreatedCodings() const { return createdCodings.all(); }

private:
    FusionDocumentContentCommand(const boost::shared_ptr<Document>& target, const boost::shared_ptr<Document>& source,
                                 const CodeMap& codeMap, const std::wstring& label);

    bool hasSource() const;
    Command* emptyCommand() const;
    int copyContentAndStyles();
    int copyContent(int position);
    int addMemoInfo(int position);
    void copyStyles(int offset);
    // Removes every style from the range of the target (nested commands).
    void clearStyles(const Range& range);
    void doCopyCodings(int offset);
    void doCopyComments();
    void redoCopyCodings();
    void redoCopyComments();
    void insertText(int position, const std::wstring& text, const std::vector<int>& starts);

    boost::shared_ptr<Document> target;
    boost::shared_ptr<Document> source;
    CodeMap codeMap;
    bool memoInfo = false;
    std::wstring label;
    MadeOnFirstRun<boost::shared_ptr<Coding>> createdCodings;
    MadeOnFirstRun<boost::shared_ptr<FusionMemoCommand>> keptMemoMerges;
    int runState = 0;
};
