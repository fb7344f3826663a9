#pragma once
// Sort keys for passages relative to a list of items (texts and codes), and
// the border of a range as a sortable value.
//
// A passage belongs to a text when it lies in the text, in the text's memo
// or in the memo of a comment on the text; to a code when it lies in the
// code's memo. Within one text the text's own passages come first, then
// those in the memos of its comments (the comment nearest the end of the
// text first), then those in the text's memo.
#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

#include "utils/Range.h"

class Memoable;
class Passage;

// The key of a passage: compared by item, then area, then position.
struct PassageIndex {
    PassageIndex() = default;
    PassageIndex(int itemIndex, int area, int position) : itemIndex(itemIndex), area(area), position(position) {}

    bool operator<(const PassageIndex& other) const;
    bool operator==(const PassageIndex& other) const = default;

    // Place of the passage's item in the order's list; -1 when not listed.
    int itemIndex = 0;
    // 0 the text itself or a code's memo, 1 the memo of a comment on the
    // text, 2 the text's memo.
    int area = 0;
    int position = 0;
};

// Less-than predicate of a stable sort of passages by a list of items.
class PassageOrder {
public:
    explicit PassageOrder(std::list<boost::shared_ptr<Memoable>> items);
    virtual ~PassageOrder();

    virtual PassageIndex getPassageIndex(boost::shared_ptr<Passage> passage);

    // Place of the item (by identity) in the list, its first place when it
    // is listed twice; -1 when absent. Constant time.
    int getIndex(boost::shared_ptr<Memoable> item);
    bool operator()(const boost::shared_ptr<Passage>& a, const boost::shared_ptr<Passage>& b);

protected:
    std::list<boost::shared_ptr<Memoable>> items;

private:
    // Each listed item's first place. Shared, so that the copies a sort
    // makes of the order stay cheap.
    std::shared_ptr<const std::unordered_map<const Memoable*, int>> places;
};

// The same for pieces of passages: the passage gives item and area, the
// piece's own start the position.
class SubPassageOrder : public PassageOrder {
public:
    using SubPassage = std::pair<Range, boost::shared_ptr<Passage>>;

    explicit SubPassageOrder(std::list<boost::shared_ptr<Memoable>> items);

    using PassageOrder::getPassageIndex;
    virtual PassageIndex getPassageIndex(SubPassage subPassage);

    using PassageOrder::operator();
    bool operator()(const SubPassage& a, const SubPassage& b);
};

// The left (opening) or right (closing) border of a range at a position.
class RangeBorder {
public:
    RangeBorder(int index, bool left) : index(index), left(left) {}

    int getIndex() const { return index; }
    bool isLeft() const { return left; }
    // By position; at one position a closing border before an opening one.
    bool operator<(const RangeBorder& other) const;

private:
    int index;
    bool left;
};
