// The passage registry's queries, counts, orders, merging and repair, and
// the sorted views behind them.
#include <boost/make_shared.hpp>

#include <algorithm>
#include <iostream>
#include <unordered_map>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageIndex.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"

namespace {

template <class P>
std::vector<std::pair<boost::shared_ptr<P>, int>> withOrdinals(const std::list<boost::shared_ptr<P>>& registered) {
    std::vector<std::pair<boost::shared_ptr<P>, int>> result;
    result.reserve(registered.size());
    int ordinal = 0;
    for (const auto& passage : registered) result.emplace_back(passage, ordinal++);
    return result;
}

// The passages come sorted by range; runs of equal ranges are put in the
// full position order (codings by code path), keeping registration order
// among equals.
template <class P>
void orderTies(std::vector<boost::shared_ptr<P>>& passages) {
    const std::size_t n = passages.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && passages[j]->getRange() == passages[i]->getRange()) ++j;
        if (j - i > 1)
            std::stable_sort(passages.begin() + static_cast<std::ptrdiff_t>(i),
                             passages.begin() + static_cast<std::ptrdiff_t>(j),
                             [](const boost::shared_ptr<P>& a, const boost::shared_ptr<P>& b) {
                                 return a->isLessThen(b.get());
                             });
        i = j;
    }
}

template <class P>
std::vector<boost::shared_ptr<P>> sortedVector(std::vector<boost::shared_ptr<P>> passages) {
    const auto byRange = [](const boost::shared_ptr<P>& a, const boost::shared_ptr<P>& b) {
        return a->getRange() < b->getRange();
    };
    // Only a reversed range leaves the views out of position order.
    if (!std::is_sorted(passages.begin(), passages.end(), byRange))
        std::stable_sort(passages.begin(), passages.end(), byRange);
    orderTies(passages);
    return passages;
}

template <class P>
std::list<boost::shared_ptr<P>> sortedList(std::vector<boost::shared_ptr<P>> passages) {
    passages = sortedVector(std::move(passages));
    return std::list<boost::shared_ptr<P>>(passages.begin(), passages.end());
}

template <class P>
std::vector<boost::shared_ptr<P>> overlapping(const IntervalList<P>& list, const Range& range) {
    std::vector<boost::shared_ptr<P>> result;
    list.forCandidates(range, [&](const boost::shared_ptr<P>& passage, int) {
        if (passage->intersects(range)) result.push_back(passage);
    });
    return result;
}

// Codings first, then comments, each sorted; a coding before a comment
// over the same range.
std::list<boost::shared_ptr<Passage>> mergeSorted(const std::list<boost::shared_ptr<Coding>>& codings,
                                                  const std::list<boost::shared_ptr<Comment>>& comments) {
    std::list<boost::shared_ptr<Passage>> result;
    auto a = codings.begin();
    auto b = comments.begin();
    while (a != codings.end() || b != comments.end()) {
        if (b == comments.end() || (a != codings.end() && !((*b)->getRange() < (*a)->getRange())))
            result.push_back(*a++);
        else
            result.push_back(*b++);
    }
    return result;
}

// The text's id and the ids of the active project's groups that hold it.
std::list<int> textAndGroupIds(const boost::shared_ptr<Text>& text) {
    std::list<int> ids{text->getId()};
    const boost::weak_ptr<Groupable> member = boost::static_pointer_cast<Groupable>(text);
    for (const auto& group : GroupRegistry::getAllGroups(Project::getActiveProject()))
        if (group->contains(member)) ids.push_back(group->getId());
    return ids;
}

}  // namespace

// --- Sorted views ----------------------------------------------------------------

DocumentPassageIndex::DocumentPassageIndex(const std::list<boost::shared_ptr<Comment>>& commentList,
                                           const std::list<boost::shared_ptr<Coding>>& codingList)
    : stamp(Passage::getChangeStamp()) {
    auto all = withOrdinals(codingList);
    std::unordered_map<int, std::vector<std::pair<boost::shared_ptr<Coding>, int>>> byCode;
    for (const auto& entry : all)
        if (entry.first->getCode()) byCode[entry.first->getCode()->getId()].push_back(entry);
    codings.build(std::move(all));
    comments.build(withOrdinals(commentList));
    for (auto& [id, list] : byCode) codingsByCode[id].build(std::move(list));
}

const DocumentPassageIndex& PassageRegistry::indexOf(PassageOfDocument& entry) {
    if (!entry.index || !entry.index->isCurrent())
        entry.index = std::make_shared<DocumentPassageIndex>(entry.comments, entry.codings);
    return *entry.index;
}

PassageRegistry::PassageOfDocument* PassageRegistry::entryOf(const boost::shared_ptr<Document>& document) {
    if (!document) return nullptr;
    auto it = registeredPassages.find(document);
    return it == registeredPassages.end() ? nullptr : &it->second;
}

CodeCodingIndex& PassageRegistry::codeIndex() {
    // Never destroyed: the destructors of other static objects may still
    // register or remove codings while the process ends.
    static auto* index = new CodeCodingIndex();
    return *index;
}

// --- Per-code index --------------------------------------------------------------

void CodeCodingIndex::add(const boost::shared_ptr<Document>& document, const boost::shared_ptr<Coding>& coding,
                          CodingList::iterator entry) {
    const Place place{coding->getCode().get(), document, nextSerial++, entry};
    places.emplace(coding.get(), place);
    file(place, coding);
}

CodeCodingIndex::Nodes CodeCodingIndex::remove(const boost::shared_ptr<Document>& document, const Coding* coding) {
    Nodes entries;
    auto [from, to] = places.equal_range(coding);
    for (auto it = from; it != to;) {
        // Equal as map keys are equal.
        const auto& filedUnder = it->second.document;
        if (!filedUnder.owner_before(document) && !document.owner_before(filedUnder)) {
            unfile(it->second);
            entries.push_back(it->second.entry);
            it = places.erase(it);
        } else {
            ++it;
        }
    }
    return entries;
}

void CodeCodingIndex::removeAll(const boost::shared_ptr<Document>& document,
                                const std::list<boost::shared_ptr<Coding>>& codings) {
    for (const auto& coding : codings) remove(document, coding.get());
}

void CodeCodingIndex::recode(const Coding* coding, const Code* previous) {
    auto [from, to] = places.equal_range(coding);
    for (auto it = from; it != to; ++it) {
        Place& place = it->second;
        if (place.code != previous) continue;
        const boost::shared_ptr<Coding> filed = unfile(place);
        if (!filed) continue;
        place.code = filed->getCode().get();
        file(place, filed);
    }
}

std::size_t CodeCodingIndex::count(const Code* code) const {
    auto it = codes.find(code);
    return it == codes.end() ? 0 : it->second.count;
}

std::vector<boost::shared_ptr<Coding>> CodeCodingIndex::codingsOf(const Code* code) const {
    std::vector<boost::shared_ptr<Coding>> result;
    auto it = codes.find(code);
    if (it == codes.end()) return result;
    result.reserve(it->second.count);
    for (const auto& [document, filed] : it->second.byDocument)
        for (const Filed& entry : filed) result.push_back(entry.coding);
    return result;
}

namespace {
const auto bySerial = [](const auto& filed, std::uint64_t serial) { return filed.serial < serial; };
}  // namespace

boost::shared_ptr<Coding> CodeCodingIndex::find(const boost::shared_ptr<Document>& document,
                                                const Coding* coding) const {
    auto [from, to] = places.equal_range(coding);
    for (auto it = from; it != to; ++it) {
        const Place& place = it->second;
        // Equal as map keys are equal.
        if (place.document.owner_before(document) || document.owner_before(place.document)) continue;
        auto ofCode = codes.find(place.code);
        if (ofCode == codes.end()) continue;
        auto ofDocument = ofCode->second.byDocument.find(place.document);
        if (ofDocument == ofCode->second.byDocument.end()) continue;
        const std::vector<Filed>& filed = ofDocument->second;
        auto at = std::lower_bound(filed.begin(), filed.end(), place.serial, bySerial);
        if (at != filed.end() && at->serial == place.serial) return at->coding;
    }
    return {};
}

void CodeCodingIndex::file(const Place& place, const boost::shared_ptr<Coding>& coding) {
    OfCode& ofCode = codes[place.code];
    std::vector<Filed>& filed = ofCode.byDocument[place.document];
    // As a rule appended; a coding given another code goes back to its
    // place in the registration order.
    auto at = filed.empty() || filed.back().serial < place.serial
                  ? filed.end()
                  : std::lower_bound(filed.begin(), filed.end(), place.serial, bySerial);
    filed.insert(at, Filed{coding, place.serial});
    ++ofCode.count;
}

boost::shared_ptr<Coding> CodeCodingIndex::unfile(const Place& place) {
    auto ofCode = codes.find(place.code);
    if (ofCode == codes.end()) return nullptr;
    auto ofDocument = ofCode->second.byDocument.find(place.document);
    if (ofDocument == ofCode->second.byDocument.end()) return nullptr;
    std::vector<Filed>& filed = ofDocument->second;
    auto at = std::lower_bound(filed.begin(), filed.end(), place.serial, bySerial);
    if (at == filed.end() || at->serial != place.serial) return nullptr;
    boost::shared_ptr<Coding> coding = std::move(at->coding);
    filed.erase(at);
    --ofCode->second.count;
    // Nothing stays filed under a code or document without codings: a code
    // made later at the same address must start empty.
    if (filed.empty()) ofCode->second.byDocument.erase(ofDocument);
    if (ofCode->second.byDocument.empty()) codes.erase(ofCode);
    return coding;
}

// --- Queries -------------------------------------------------------------------------

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const boost::shared_ptr<Code>& code) {
    const std::vector<boost::shared_ptr<Coding>> codings = codeIndex().codingsOf(code.get());
    return std::list<boost::shared_ptr<Coding>>(codings.begin(), codings.end());
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const boost::shared_ptr<Document>& document,
                                                                 const boost::shared_ptr<Code>& code) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry || !code) return {};
    const DocumentPassageIndex& index = indexOf(*entry);
    auto it = index.codingsByCode.find(code->getId());
    if (it == index.codingsByCode.end()) return {};
    return sortedList(it->second.all());
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const std::list<boost::shared_ptr<Memo>>& memos,
                                                                 const boost::shared_ptr<Code>& code) {
    std::list<boost::shared_ptr<Coding>> result;
    for (const auto& memo : memos) result.splice(result.end(), getCodings(boost::shared_ptr<Document>(memo), code));
    return result;
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const boost::shared_ptr<Document>& document,
                                                                 const Range& range) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return {};
    return sortedList(overlapping(indexOf(*entry).codings, range));
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const boost::shared_ptr<Document>& document) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return {};
    return sortedList(indexOf(*entry).codings.all());
}

std::vector<boost::shared_ptr<Coding>> PassageRegistry::getCodingsInOrder(const boost::shared_ptr<Document>& document) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return {};
    return sortedVector(indexOf(*entry).codings.all());
}

std::list<boost::shared_ptr<Comment>> PassageRegistry::getComments(const boost::shared_ptr<Project>& project) {
    std::list<boost::shared_ptr<Comment>> result;
    for (const auto& [document, entry] : registeredPassages)
        if (document && document->getProject() == project)
            result.insert(result.end(), entry.comments.begin(), entry.comments.end());
    return result;
}

std::list<boost::shared_ptr<Comment>> PassageRegistry::getComments(const boost::shared_ptr<Document>& document,
                                                                   const Range& range) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return {};
    return sortedList(overlapping(indexOf(*entry).comments, range));
}

std::list<boost::shared_ptr<Comment>> PassageRegistry::getComments(const boost::shared_ptr<Document>& document) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return {};
    return sortedList(indexOf(*entry).comments.all());
}

std::list<Comment*> PassageRegistry::getComments(Document* document, const Range& range) {
    std::list<Comment*> result;
    if (!document) return result;
    // Only an owned document can have an entry.
    const boost::shared_ptr<Document> owned = document->weak_from_this().lock();
    for (const auto& comment : getComments(owned, range)) result.push_back(comment.get());
    return result;
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::getPassages(const boost::shared_ptr<Document>& document,
                                                                   const Range& range) {
    return mergeSorted(getCodings(document, range), getComments(document, range));
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::getPassages(const boost::shared_ptr<Document>& document) {
    return mergeSorted(getCodings(document), getComments(document));
}

std::list<boost::weak_ptr<Passage>> PassageRegistry::getPassages(Document* document, const Range& range) {
    std::list<boost::weak_ptr<Passage>> result;
    for (const auto& passage : getPassages(DocumentRegistry::getDocument(document), range)) result.push_back(passage);
    return result;
}

std::list<boost::weak_ptr<Passage>> PassageRegistry::getPassages(Document* document) {
    std::list<boost::weak_ptr<Passage>> result;
    for (const auto& passage : getPassages(DocumentRegistry::getDocument(document))) result.push_back(passage);
    return result;
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getAllConnectedCodings(const boost::shared_ptr<Text>& text,
                                                                             const boost::shared_ptr<Code>& code) {
    if (!text) return {};
    std::list<boost::shared_ptr<Coding>> result = getCodings(boost::shared_ptr<Document>(text), code);
    for (const auto& comment : getComments(boost::shared_ptr<Document>(text)))
        result.splice(result.end(), getCodings(boost::shared_ptr<Document>(comment->getMemo()), code));
    result.splice(result.end(), getCodings(boost::shared_ptr<Document>(text->getMemo()), code));
    return result;
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getAllConnectedCodings(const boost::shared_ptr<Group>& group,
                                                                             const boost::shared_ptr<Code>& code) {
    if (!group) return {};
    std::list<boost::shared_ptr<Coding>> result;
    for (const auto& member : GroupRegistry::getTextMembers(group))
        if (auto text = member.lock()) result.splice(result.end(), getAllConnectedCodings(text, code));
    result.splice(result.end(), getCodings(boost::shared_ptr<Document>(group->getMemo()), code));
    return result;
}

std::list<int> PassageRegistry::getTopConnectedTextOrGroupIds(const Passage* passage) {
    if (!passage) return {};
    const boost::shared_ptr<Document>& document = passage->getDocument();
    if (auto text = boost::dynamic_pointer_cast<Text>(document)) return textAndGroupIds(text);
    if (!document || document->getDocType() != 2) return {};
    auto memo = boost::dynamic_pointer_cast<Memo>(document);
    if (!memo) return {};
    const boost::shared_ptr<Memoable> owner = memo->getOwner().lock();
    if (auto comment = boost::dynamic_pointer_cast<Comment>(owner)) {
        if (auto text = boost::dynamic_pointer_cast<Text>(comment->getDocument())) return textAndGroupIds(text);
        return {};
    }
    if (auto text = boost::dynamic_pointer_cast<Text>(owner)) return textAndGroupIds(text);
    if (auto group = boost::dynamic_pointer_cast<Group>(owner)) return {group->getId()};
    return {};
}

// --- Counts -------------------------------------------------------------------------

int PassageRegistry::getCommentCount(const boost::shared_ptr<Project>& project) {
    std::size_t count = 0;
    for (const auto& [document, entry] : registeredPassages)
        if (document && document->getProject() == project) count += entry.comments.size();
    return static_cast<int>(count);
}

int PassageRegistry::getCodingCount(const boost::shared_ptr<Code>& code) {
    return static_cast<int>(codeIndex().count(code.get()));
}

int PassageRegistry::getChildCodingCount(const boost::shared_ptr<Code>& code) {
    if (!code) return 0;
    int count = 0;
    for (const auto& descendant : code->getDescendants()) count += getCodingCount(descendant);
    return count;
}

// --- Orders -------------------------------------------------------------------------

bool PassageRegistry::compare_pos_code(const boost::shared_ptr<Passage>& a, const boost::shared_ptr<Passage>& b) {
    return a->isLessThen(b.get());
}

bool PassageRegistry::compare_shared_doc_pos_code(boost::shared_ptr<Passage> a, boost::shared_ptr<Passage> b) {
    return compare_raw_doc_pos_code(a.get(), b.get());
}

bool PassageRegistry::compare_raw_doc_pos_code(Passage* a, Passage* b) {
    const Document* da = a->getDocument().get();
    const Document* db = b->getDocument().get();
    if (da == db) return a->isLessThen(b);
    return std::less<const Document*>()(da, db);
}

// --- Merging and repair ----------------------------------------------------------------

std::list<boost::shared_ptr<Passage>> PassageRegistry::findMergeCandidates(const boost::shared_ptr<Coding>& coding) {
    std::list<boost::shared_ptr<Passage>> result;
    if (!coding || !coding->getCode() || !coding->getDocument()) return result;
    // Overlapping or touching codings of the same code object, in
    // registration order: the per-code index files each document's codings
    // of a code in that order, and needs no rebuild after a registration.
    const Code* code = coding->getCode().get();
    codeIndex().forEachOf(code, coding->getDocument(), [&](const boost::shared_ptr<Coding>& candidate) {
        if (candidate->getCode().get() == code && candidate->getEnd() >= coding->getStart() &&
            coding->getEnd() >= candidate->getStart() && candidate->getId() != coding->getId())
            result.push_back(candidate);
    });
    return result;
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::findMergeCandidates(const boost::shared_ptr<Comment>& comment) {
    std::list<boost::shared_ptr<Passage>> result;
    if (!comment) return result;
    PassageOfDocument* entry = entryOf(comment->getDocument());
    if (!entry) return result;
    Range running = comment->getRange();
    for (const auto& other : entry->comments) {
        if (other->getId() == comment->getId()) continue;
        if (other->getRange().mergeable(running)) {
            result.push_back(other);
            running.merge(other->getRange());
        }
    }
    return result;
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::findRealMergeCandidates(
    const boost::shared_ptr<Passage>& passage, const std::list<boost::shared_ptr<Passage>>& sorted) {
    std::list<boost::shared_ptr<Passage>> result;
    Range running = passage->getRange();
    for (const auto& other : sorted) {
        if (other->getRange().mergeable(running)) {
            result.push_back(other);
            running.merge(other->getRange());
        } else if (running.getEnd() < other->getStart()) {
            break;
        }
    }
    return result;
}

void PassageRegistry::mergePassages(std::list<boost::shared_ptr<Passage>> sorted) {
    while (sorted.size() >= 2) {
        const boost::shared_ptr<Passage> first = sorted.front();
        sorted.pop_front();
        const std::list<boost::shared_ptr<Passage>> candidates = findRealMergeCandidates(first, sorted);
        if (candidates.empty()) continue;
        std::list<Range> ranges{first->getRange()};
        for (const auto& candidate : candidates) ranges.push_back(candidate->getRange());
        first->setRange(Range::calcCoverage(ranges));
        for (const auto& candidate : candidates) {
            remove(candidate);
            if (!sorted.empty() && sorted.front() == candidate)
                sorted.pop_front();
            else
                std::cout << "MERGE ERROR!" << std::endl;
        }
    }
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::asPassageList(
    const std::list<boost::shared_ptr<Coding>>& codings) {
    return std::list<boost::shared_ptr<Passage>>(codings.begin(), codings.end());
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::asPassageList(
    const std::list<boost::shared_ptr<Comment>>& comments) {
    return std::list<boost::shared_ptr<Passage>>(comments.begin(), comments.end());
}

void PassageRegistry::fixPassages(const boost::shared_ptr<Project>& project) {
    const std::list<boost::shared_ptr<Text>> texts = DocumentRegistry::getAllTexts(project);
    const std::list<boost::shared_ptr<Memo>> memos = DocumentRegistry::getAllMemos(project);
    const std::list<boost::shared_ptr<Code>> codes = project ? project->getCodes() : std::list<boost::shared_ptr<Code>>();
    // The document's codings of each code that has more than one, in the
    // order of the codes. Merging one code's codings leaves every other
    // code's codings as they are, so all are taken before the first merge.
    // The place of each code in that order, so that a document's codes are
    // found without walking all codes of the project for each document.
    std::unordered_map<int, size_t> codeOrder;
    codeOrder.reserve(codes.size());
    for (const auto& code : codes) codeOrder.emplace(code->getId(), codeOrder.size());
    auto codingsToMerge = [&codeOrder](PassageOfDocument& entry) {
        std::vector<std::list<boost::shared_ptr<Coding>>> result;
        const DocumentPassageIndex& index = indexOf(entry);
        std::vector<std::pair<size_t, const IntervalList<Coding>*>> found;
        for (const auto& [id, list] : index.codingsByCode) {
            if (list.size() < 2) continue;
            const auto place = codeOrder.find(id);
            if (place != codeOrder.end()) found.emplace_back(place->second, &list);
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [place, list] : found) result.push_back(sortedList(list->all()));
        return result;
    };
    for (const auto& text : texts) {
        const boost::shared_ptr<Document> document = text;
        if (!entryOf(document)) continue;
        std::list<boost::shared_ptr<Comment>> comments = getComments(document);
        if (comments.size() > 1) mergePassages(asPassageList(comments));
        PassageOfDocument* entry = entryOf(document);
        if (!entry) continue;
        for (auto& codings : codingsToMerge(*entry)) mergePassages(asPassageList(codings));
    }
    for (const auto& memo : memos) {
        PassageOfDocument* entry = entryOf(memo);
        if (!entry) continue;
        for (auto& codings : codingsToMerge(*entry)) mergePassages(asPassageList(codings));
    }
}
