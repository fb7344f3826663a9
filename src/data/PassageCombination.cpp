// Lists of sub-passages: built from comments, combined by the code
// operators, sorted by item lists. Pure functions over their arguments.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "data/Comment.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "utils/PassageOrder.h"

namespace {

const Document* documentOf(const SubPassage& piece) {
    return piece.second ? piece.second->getDocument().get() : nullptr;
}

// The combination as a walk: each piece of A is compared with every piece of
// B in order and cut at the borders of those that overlap it; the parts cut
// off are visited in turn. Used when a piece is empty, where the cutting
// rules decide alone what comes out.
std::list<SubPassage> combineByWalking(std::list<SubPassage> result, const std::list<SubPassage>& b, bool keepInside) {
    for (auto current = result.begin(); current != result.end();) {
        bool inside = false;
        for (const SubPassage& piece : b) {
            if (documentOf(*current) != documentOf(piece) || !current->first.intersects(piece.first)) continue;
            const Range overlap = current->first.getIntersection(piece.first);
            if (overlap == current->first) {
                inside = true;
                continue;
            }
            const Range whole = current->first;
            const boost::shared_ptr<Passage> passage = current->second;
            const auto next = result.erase(current);
            auto head = result.end();
            if (overlap.getStart() > whole.getStart())
                head = result.insert(next, SubPassage(Range(whole.getStart(), overlap.getStart() - whole.getStart()), passage));
            const auto middle = result.insert(next, SubPassage(overlap, passage));
            if (whole.getEnd() > overlap.getEnd())
                result.insert(next, SubPassage(Range(overlap.getEnd(), whole.getEnd() - overlap.getEnd()), passage));
            if (head != result.end()) {
                current = head;
            } else {
                current = middle;
                inside = true;
            }
        }
        current = inside == keepInside ? std::next(current) : result.erase(current);
    }
    return result;
}

// B's pieces of one document as borders: the sorted distinct positions where
// a piece begins or ends, and for each stretch between two neighbouring
// borders whether some piece covers it.
struct Borders {
    std::vector<int> positions;
    std::vector<char> covered;
};

std::unordered_map<const Document*, Borders> bordersByDocument(const std::list<SubPassage>& b) {
    std::unordered_map<const Document*, std::vector<std::pair<int, int>>> events;
    for (const SubPassage& piece : b) {
        auto& list = events[documentOf(piece)];
        list.emplace_back(piece.first.getStart(), 1);
        list.emplace_back(piece.first.getEnd(), -1);
    }
    std::unordered_map<const Document*, Borders> result;
    for (auto& [document, list] : events) {
        std::sort(list.begin(), list.end());
        Borders& borders = result[document];
        int depth = 0;
        for (std::size_t i = 0; i < list.size();) {
            const int position = list[i].first;
            for (; i < list.size() && list[i].first == position; ++i) depth += list[i].second;
            borders.positions.push_back(position);
            borders.covered.push_back(depth > 0 ? 1 : 0);
        }
    }
    return result;
}

// The same result without the walk: every border of a B piece of the same
// document that lies inside an A piece cuts it, and a part is inside B when a
// B piece covers it. Needs pieces that are not empty.
std::list<SubPassage> combineByBorders(const std::list<SubPassage>& a, const std::list<SubPassage>& b,
                                       bool keepInside) {
    const std::unordered_map<const Document*, Borders> byDocument = bordersByDocument(b);
    std::list<SubPassage> result;
    for (const SubPassage& piece : a) {
        const int start = piece.first.getStart();
        const int end = piece.first.getEnd();
        auto found = byDocument.find(documentOf(piece));
        if (found == byDocument.end()) {
            if (!keepInside) result.push_back(piece);
            continue;
        }
        const std::vector<int>& positions = found->second.positions;
        const std::vector<char>& covered = found->second.covered;
        auto border = std::upper_bound(positions.begin(), positions.end(), start);
        int from = start;
        while (from < end) {
            const int to = (border != positions.end() && *border < end) ? *border : end;
            // The stretch that holds the part begins at the last border at or
            // before its start.
            const bool inside = border != positions.begin() && covered[static_cast<std::size_t>(border - positions.begin() - 1)];
            if (inside == keepInside) {
                if (from == start && to == end)
                    result.push_back(piece);
                else
                    result.emplace_back(Range(from, to - from), piece.second);
            }
            from = to;
            if (border != positions.end()) ++border;
        }
    }
    return result;
}

bool hasEmptyPiece(const std::list<SubPassage>& pieces) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [](const SubPassage& piece) { return piece.first.getLength() <= 0; });
}

std::list<SubPassage> sortByOrder(std::list<SubPassage> pieces, std::list<boost::shared_ptr<Memoable>> items) {
    SubPassageOrder order(std::move(items));
    // Each piece's key is worked out once; a stable sort by the keys is the
    // sort by the order's comparison.
    std::vector<std::pair<PassageIndex, SubPassage>> keyed;
    keyed.reserve(pieces.size());
    for (SubPassage& piece : pieces) {
        const PassageIndex key = order.getPassageIndex(piece);
        keyed.emplace_back(key, std::move(piece));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::list<SubPassage> result;
    for (auto& [key, piece] : keyed) result.push_back(std::move(piece));
    return result;
}

}  // namespace

void PassageRegistry::appendComments(std::list<SubPassage>& pieces, const boost::shared_ptr<Text>& text) {
    if (!text) return;
    for (const auto& comment : getComments(boost::shared_ptr<Document>(text))) pieces.emplace_back(comment->getRange(), comment);
}

void PassageRegistry::appendMemos(std::list<SubPassage>& pieces, const boost::shared_ptr<Group>& group) {
    if (!group) return;
    for (const auto& member : GroupRegistry::getTextMembers(group))
        if (auto text = member.lock()) appendComments(pieces, text);
}

std::list<SubPassage> PassageRegistry::combineSubPassages(std::list<SubPassage> a, std::list<SubPassage> b,
                                                          CodeFilterOperator op) {
    if (op == CodeFilterOperator::OR) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    const bool keepInside = op == CodeFilterOperator::AND;
    if (!keepInside && !a.empty() && b.empty()) return a;
    if (a.empty() || b.empty()) return {};
    if (hasEmptyPiece(a) || hasEmptyPiece(b)) return combineByWalking(std::move(a), b, keepInside);
    return combineByBorders(a, b, keepInside);
}

std::list<SubPassage> PassageRegistry::orderSubPassagesByTexts(std::list<SubPassage> pieces,
                                                               std::list<boost::shared_ptr<Text>> texts) {
    std::list<boost::shared_ptr<Memoable>> items;
    for (const auto& text : texts) items.push_back(text);
    return sortByOrder(std::move(pieces), std::move(items));
}

std::list<SubPassage> PassageRegistry::orderSubPassages(std::list<SubPassage> pieces,
                                                        std::list<boost::shared_ptr<Memoable>> items) {
    items.reverse();
    return sortByOrder(std::move(pieces), std::move(items));
}
