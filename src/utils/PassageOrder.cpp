/*
 * Sorts passages by a key worked out anew for each comparison: the document's type, and for a memo
 * the type of its owner, decide which listed item and area the passage falls under. The items'
 * places are indexed once at construction, so a comparison costs casts and hash lookups but no
 * walk through the list.
 */
#include "utils/PassageOrder.h"

#include "data/Code.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Passage.h"
#include "data/Text.h"

bool PassageIndex::operator<(const PassageIndex& other) const {
    if (itemIndex != other.itemIndex) return itemIndex < other.itemIndex;
    if (area != other.area) return area < other.area;
    return position < other.position;
}

// The parameter has been moved from once the body runs, hence this->items. emplace keeps the first
// entry of a duplicate while the index still advances: A, B, A, C gives A 0, B 1 and C 3.
PassageOrder::PassageOrder(std::list<boost::shared_ptr<Memoable>> items) : items(std::move(items)) {
    auto firstPlaces = std::make_shared<std::unordered_map<const Memoable*, int>>();
    firstPlaces->reserve(this->items.size());
    int index = 0;
    for (const auto& listed : this->items) firstPlaces->emplace(listed.get(), index++);
    places = std::move(firstPlaces);
}

PassageOrder::~PassageOrder() = default;

// The -1 of an unlisted item sorts its passages before those of all listed ones.
int PassageOrder::getIndex(boost::shared_ptr<Memoable> item) {
    const auto found = places->find(item.get());
    return found == places->end() ? -1 : found->second;
}

PassageIndex PassageOrder::getPassageIndex(boost::shared_ptr<Passage> passage) {
    const int start = passage->getStart();
    const boost::shared_ptr<Document>& document = passage->getDocument();
    if (auto text = boost::dynamic_pointer_cast<Text>(document))
        return PassageIndex(getIndex(boost::static_pointer_cast<Memoable>(text)), 0, start);
    if (auto memo = boost::dynamic_pointer_cast<Memo>(document)) {
        // An expired owner gives null, which fails each cast below and ends at the default key.
        const boost::shared_ptr<Memoable> owner = memo->getOwner().lock();
        if (auto text = boost::dynamic_pointer_cast<Text>(owner)) return PassageIndex(getIndex(owner), 2, start);
        if (boost::dynamic_pointer_cast<Code>(owner)) return PassageIndex(getIndex(owner), 0, start);
        if (auto comment = boost::dynamic_pointer_cast<Comment>(owner)) {
            if (auto text = boost::dynamic_pointer_cast<Text>(comment->getDocument()))
                return PassageIndex(getIndex(boost::static_pointer_cast<Memoable>(text)), 1,
                                    text->getContentLength() - comment->getStart());
        }
    }
    return PassageIndex(0, 0, start);
}

bool PassageOrder::operator()(const boost::shared_ptr<Passage>& a, const boost::shared_ptr<Passage>& b) {
    return getPassageIndex(a) < getPassageIndex(b);
}

SubPassageOrder::SubPassageOrder(std::list<boost::shared_ptr<Memoable>> items) : PassageOrder(std::move(items)) {}

PassageIndex SubPassageOrder::getPassageIndex(SubPassage subPassage) {
    PassageIndex index = getPassageIndex(subPassage.second);
    index.position = subPassage.first.getStart();
    return index;
}

bool SubPassageOrder::operator()(const SubPassage& a, const SubPassage& b) {
    return getPassageIndex(a) < getPassageIndex(b);
}

bool RangeBorder::operator<(const RangeBorder& other) const {
    if (index != other.index) return index < other.index;
    // With ranges 0 to 5 and 5 to 8, the first closes at 5 before the second opens. Equal borders
    // give false both ways, as a strict ordering needs.
    return !left && other.left;
}
