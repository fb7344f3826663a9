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
// the mapping; copies share one map until one of them is changed. A lookup
// goes through a hash of the source codes' addresses: a merge looks up the
// code of every coding it carries, and a tree of thousands of codes costs a
// wait for memory at every level.
class CodeMap {
public:
    using Map = std::map<boost::shared_ptr<Code>, boost::shared_ptr<Code>>;
    using const_iterator = Map::const_iterator;

    CodeMap() = default;
    CodeMap(std::initializer_list<Map::value_type> entries) : shared(std::make_shared<Shared>(entries)) {}

    const_iterator begin() const { return get().map.begin(); }
    const_iterator end() const { return get().map.end(); }
    const_iterator find(const boost::shared_ptr<Code>& code) const {
        const Shared& held = get();
        const const_iterator* found = held.index.find(code.get());
        return found ? *found : held.map.end();
    }
    std::size_t count(const boost::shared_ptr<Code>& code) const { return get().index.count(code.get()); }
    const boost::shared_ptr<Code>& at(const boost::shared_ptr<Code>& code) const { return get().map.at(code); }
    std::size_t size() const { return get().map.size(); }
    bool empty() const { return get().map.empty(); }
    // Inserts an empty target when the code is not mapped yet.
    boost::shared_ptr<Code>& operator[](const boost::shared_ptr<Code>& code) {
        Shared& held = own();
        auto [it, inserted] = held.map.try_emplace(code);
        if (inserted) held.index[code.get()] = it;
        return it->second;
    }

private:
    // The map with the hash of its keys' addresses, whose entries point into
    // it.
    struct Shared {
        Map map;
        AddressMap<Code, const_iterator> index;

        Shared() = default;
        explicit Shared(std::initializer_list<Map::value_type> entries) : map(entries) { reindex(); }
        Shared(const Shared& other) : map(other.map) { reindex(); }
        Shared& operator=(const Shared&) = delete;
        void reindex() {
            index.clear();
            index.reserve(map.size());
            for (auto it = map.cbegin(); it != map.cend(); ++it) index[it->first.get()] = it;
        }
    };

    const Shared& get() const {
        static const Shared none;
        return shared ? *shared : none;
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
