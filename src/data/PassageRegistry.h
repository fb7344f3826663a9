#pragma once
// Owner of every coding and comment of every open project, kept per document
// in registration order, and the notifications about them.
//
// Scope flag of an observer: true = told only of passages whose document
// belongs to the active project; false = told of every passage.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "EnumNames.h"
#include "data/Document.h"
#include "data/PassageRegistryObserver.h"
#include "utils/AddressMap.h"
#include "utils/Range.h"

class Code;
class CodeCodingIndex;
class Coding;
class Comment;
class Document;
class DocumentPassageIndex;
class Group;
class Memo;
class Memoable;
class Project;
class Text;

// A piece of a coding or comment: a range inside the passage's document
// (after a combination possibly only a part of the passage's own range) and
// the passage it comes from.
using SubPassage = std::pair<Range, boost::shared_ptr<Passage>>;

class PassageRegistry {
public:
    PassageRegistry() = delete;

    // The passages of one document.
    struct PassageOfDocument {
        std::list<boost::shared_ptr<Comment>> comments;
        std::list<boost::shared_ptr<Coding>> codings;
        // Sorted views of the two lists for the position and per-code
        // queries; dropped by every change of the lists and rebuilt on the
        // next query (PassageIndex.h).
        std::shared_ptr<DocumentPassageIndex> index;
        // The codings by position with what the last walk over every coding
        // (a save) read of them and their places in the list, kept while
        // the list stays as it is: the next walk takes them from here while
        // the document's passage stamp is still `keptAt`, and otherwise only
        // reads them again and checks the order instead of following the
        // list and sorting. Dropped with the list's every change.
        struct KeptCoding {
            Coding* coding;
            Range range;
            const Code* code;
            std::uint32_t place;
            int id;
            int codeId;
        };
        std::vector<KeptCoding> positionOrder;
        std::uint64_t keptAt = 0;

        // After any change of the coding list.
        void codingsChanged() {
            index.reset();
            positionOrder = {};
        }
    };

    // New passages; they become the recent passage but are not registered.
    static boost::shared_ptr<Coding> create(const boost::shared_ptr<Document>& document, const Range& range,
                                            const boost::shared_ptr<Code>& code);
    static boost::shared_ptr<Comment> create(const boost::shared_ptr<Document>& document, const Range& range,
                                             const boost::shared_ptr<Memo>& memo);
    static void setRecent(const boost::shared_ptr<Coding>& coding);
    static void setRecent(const boost::shared_ptr<Comment>& comment);
    // The recent coding when set, otherwise the recent comment.
    static boost::shared_ptr<Passage> getRecent();
    static boost::shared_ptr<Coding> getRecentCoding() { return recentCoding; }
    static boost::shared_ptr<Comment> getRecentComment() { return recentComment; }

    // Appends to the document's list; no duplicate check, no merging. With
    // notify, the after-insert notification.
    static void insert(const boost::shared_ptr<Coding>& coding, bool notify);
    static void insert(const boost::shared_ptr<Comment>& comment, bool notify);
    // Appends without notification; the last becomes the recent coding.
    static void bulkInsert(const std::vector<boost::shared_ptr<Coding>>& codings);
    // The same, taking the vector's pointers over.
    static void bulkInsert(std::vector<boost::shared_ptr<Coding>>&& codings);
    // Unregisters a coding or comment with before and after notification;
    // false for any other passage or a document without an entry.
    static bool remove(const boost::shared_ptr<Passage>& passage);
    // Every passage of the project's documents, with notifications.
    static void clear(const boost::shared_ptr<Project>& project);
    // The same at once, silently.
    static void bulkClear(const boost::shared_ptr<Project>& project);

    // The registered shared pointer of the object; empty when unregistered.
    static boost::shared_ptr<Coding> getCoding(Coding* coding);
    static boost::shared_ptr<Comment> getComment(Comment* comment);
    static boost::shared_ptr<Passage> getPassage(Passage* passage);

    // Queries. Each returns a new list; a document without an entry gives an
    // empty one. "Sorted" is position order: by start, then length (shorter
    // first); codings over equal ranges by their codes' paths; in mixed lists
    // a coding before a comment over the same range.
    // Every registered coding of the code object, documents in map order,
    // each in registration order.
    static std::list<boost::shared_ptr<Coding>> getCodings(const boost::shared_ptr<Code>& code);
    // The same codings in the same order, as a vector (no list node each).
    static std::vector<boost::shared_ptr<Coding>> getCodingsInOrder(const boost::shared_ptr<Code>& code);
    // The document's codings of the code (same id), sorted.
    static std::list<boost::shared_ptr<Coding>> getCodings(const boost::shared_ptr<Document>& document,
                                                           const boost::shared_ptr<Code>& code);
    // The previous query for each memo, concatenated.
    static std::list<boost::shared_ptr<Coding>> getCodings(const std::list<boost::shared_ptr<Memo>>& memos,
                                                           const boost::shared_ptr<Code>& code);
    // The document's codings overlapping the range (touching does not
    // count), sorted.
    static std::list<boost::shared_ptr<Coding>> getCodings(const boost::shared_ptr<Document>& document,
                                                           const Range& range);
    static std::list<boost::shared_ptr<Coding>> getCodings(const boost::shared_ptr<Document>& document);
    // The same codings in the same order, as a vector of plain pointers: for
    // walks over every coding of a large project, where a list node or a
    // shared pointer each would cost dearly. The pointers are valid while
    // the codings stay registered.
    static std::vector<Coding*> getCodingsInOrder(const boost::shared_ptr<Document>& document);
    // The same for several documents, one vector each, faster than one
    // document after the other.
    static std::vector<std::vector<Coding*>> getCodingsInOrder(
        const std::vector<boost::shared_ptr<Document>>& documents);
    // A coding with its range and code as they stood when it was asked for,
    // and its id.
    struct PlacedCoding {
        Coding* coding;
        Range range;
        const Code* code;
        int id;
        // The code's id, 0 without a code.
        int codeId;
    };
    // The same codings with their ranges and codes: for a walk over every
    // coding of a project (a save), which would otherwise reach into each
    // coding, and the codings of a large project lie all over memory. What
    // is read is kept for the next such walk: a document whose codings have
    // not changed since is answered without reading them.
    static std::vector<std::vector<PlacedCoding>> getPlacedCodingsInOrder(
        const std::vector<boost::shared_ptr<Document>>& documents);
    // The same codings as they are kept: by their ranges' lower ends (the
    // position order but for reversed ranges), those of equal ranges in the
    // order they were registered rather than by their codes' paths. For a
    // count by code, for which only codings of one code need to keep their
    // order. Lent, not copied: valid until the next change of the registry.
    // A document without codings gives an empty run.
    static std::vector<std::span<const PassageOfDocument::KeptCoding>> getKeptCodingsInOrder(
        const std::vector<boost::shared_ptr<Document>>& documents);
    // Every comment of the project's documents, in registry order.
    static std::list<boost::shared_ptr<Comment>> getComments(const boost::shared_ptr<Project>& project);
    static std::list<boost::shared_ptr<Comment>> getComments(const boost::shared_ptr<Document>& document,
                                                             const Range& range);
    static std::list<boost::shared_ptr<Comment>> getComments(const boost::shared_ptr<Document>& document);
    static std::list<Comment*> getComments(Document* document, const Range& range);
    // Codings, then comments, overlapping the range; sorted.
    static std::list<boost::shared_ptr<Passage>> getPassages(const boost::shared_ptr<Document>& document,
                                                             const Range& range);
    static std::list<boost::shared_ptr<Passage>> getPassages(const boost::shared_ptr<Document>& document);
    // The passages of getPassages whose ranges pass the test, in the same
    // order, as a vector: for walks over the passages an edit affects.
    static std::vector<boost::shared_ptr<Passage>> getPassagesInOrder(const boost::shared_ptr<Document>& document,
                                                                      const std::function<bool(const Range&)>& keep);
    // The same for the document registry's shared pointer of the object.
    static std::list<boost::weak_ptr<Passage>> getPassages(Document* document, const Range& range);
    static std::list<boost::weak_ptr<Passage>> getPassages(Document* document);
    // The code's codings in the text, then in the memos of the text's
    // comments (in position order), then in the text's memo.
    static std::list<boost::shared_ptr<Coding>> getAllConnectedCodings(const boost::shared_ptr<Text>& text,
                                                                       const boost::shared_ptr<Code>& code);
    // The previous query for each live text member, then the group's memo.
    static std::list<boost::shared_ptr<Coding>> getAllConnectedCodings(const boost::shared_ptr<Group>& group,
                                                                       const boost::shared_ptr<Code>& code);
    // The text the passage counts for and the active project's groups that
    // hold it, or the group whose memo holds it; empty otherwise.
    static std::list<int> getTopConnectedTextOrGroupIds(const Passage* passage);

    // Asks memory for the documents' codings and the list nodes that hold
    // them ahead of a walk over them: the codings of a large project lie all
    // over memory, and one list is followed node by node, each waiting for
    // the one before; here the lists are followed side by side. Changes
    // nothing.
    static void prefetchCodings(const std::vector<const Document*>& documents);
    // Asks memory for what a lookup of the code's codings in the document
    // reads, in LOOKUP_STAGES stages, each with what the one before brought
    // at hand: stage s for the lookup LOOKUP_AHEAD[s] lookups on. Changes
    // nothing.
    static constexpr int LOOKUP_STAGES = 3;
    static constexpr std::size_t LOOKUP_AHEAD[LOOKUP_STAGES] = {16, 8, 3};
    // `filing`: a filing under the code follows the lookup (a coding made
    // or registered again), which writes at the end of the code's filings.
    static void prefetchLookup(const Code* code, const Document* document, int stage, bool filing = false);
    // Before step i of n of a walk whose step k looks up codeAt(k) (null:
    // none) under documentAt(k): each stage for the step it is meant for.
    template <class CodeAt, class DocumentAt>
    static void prefetchLookups(std::size_t i, std::size_t n, const CodeAt& codeAt, const DocumentAt& documentAt,
                                bool filing = false) {
        for (int stage = 0; stage < LOOKUP_STAGES; ++stage) {
            const std::size_t on = i + LOOKUP_AHEAD[stage];
            if (on >= n) continue;
            if (const Code* code = codeAt(on)) prefetchLookup(code, documentAt(on), stage, filing);
        }
    }
    // In a walk over codings that registers each one again under its
    // document (a redo), before the one at `i`: the coding CODING_AHEAD on,
    // and the stages of the lookups and filings to come.
    static constexpr std::size_t CODING_AHEAD = 20;
    static void askAheadOf(const std::vector<boost::shared_ptr<Coding>>& codings, std::size_t i);
    // Asks memory for a coding or comment ahead of its use, the count of its
    // shared pointers (in front of it) included: every cache line from the
    // count to the end of a coding, whose code lies past the line of its
    // start.
    static constexpr std::size_t PREFETCHED_BYTES = 80;
    static void prefetch(const Passage* passage) {
        if (passage == nullptr) return;
        const auto at = reinterpret_cast<std::uintptr_t>(passage);
        // No more than a line apart, so that no line in between is left out.
        __builtin_prefetch(reinterpret_cast<const void*>(at - 32));
        __builtin_prefetch(reinterpret_cast<const void*>(at + 32));
        __builtin_prefetch(reinterpret_cast<const void*>(at + PREFETCHED_BYTES - 1));
    }

    // Counts.
    static int getCommentCount(const boost::shared_ptr<Project>& project);
    static int getCodingCount(const boost::shared_ptr<Code>& code);
    // Over every descendant, the code itself not counted.
    static int getChildCodingCount(const boost::shared_ptr<Code>& code);

    // Strict orders for sorting.
    static bool compare_pos_code(const boost::shared_ptr<Passage>& a, const boost::shared_ptr<Passage>& b);
    // Passages of one document by position; of different documents by a
    // fixed order of the documents.
    static bool compare_shared_doc_pos_code(boost::shared_ptr<Passage> a, boost::shared_ptr<Passage> b);
    static bool compare_raw_doc_pos_code(Passage* a, Passage* b);

    // Merging and repair.
    // Registered codings of the same code object in the document that
    // overlap or touch the coding, in registration order.
    static std::list<boost::shared_ptr<Passage>> findMergeCandidates(const boost::shared_ptr<Coding>& coding);
    // Registered comments of the document reached by a range that grows with
    // every comment taken, in registration order.
    static std::list<boost::shared_ptr<Passage>> findMergeCandidates(const boost::shared_ptr<Comment>& comment);
    // The passages of the position-sorted list that a range growing from the
    // passage's reaches.
    static std::list<boost::shared_ptr<Passage>> findRealMergeCandidates(
        const boost::shared_ptr<Passage>& passage, const std::list<boost::shared_ptr<Passage>>& sorted);
    // Joins each run of overlapping or touching passages of the sorted list
    // into its first passage (which is widened silently); the others are
    // unregistered with notifications.
    static void mergePassages(std::list<boost::shared_ptr<Passage>> sorted);
    static std::list<boost::shared_ptr<Passage>> asPassageList(const std::list<boost::shared_ptr<Coding>>& codings);
    static std::list<boost::shared_ptr<Passage>> asPassageList(const std::list<boost::shared_ptr<Comment>>& comments);
    // After loading: merges overlapping or touching codings of each code in
    // texts and memos, and comments in texts.
    static void fixPassages(const boost::shared_ptr<Project>& project);
    // The same for one document's codings before they are registered (a
    // loader's, about to go to bulkInsert): each run of one code is joined
    // into its first coding, the others leave the vector, which keeps its
    // order otherwise. Registering the result gives what registering all of
    // them and fixPassages give.
    static void mergeUnregistered(std::vector<boost::shared_ptr<Coding>>& codings);
    // What mergeUnregistered works in, kept from one call to the next by a
    // caller that merges the codings of many documents (a load), so that
    // each document's merge finds its room made.
    class MergeScratch {
    public:
        MergeScratch();
        ~MergeScratch();
        MergeScratch(const MergeScratch&) = delete;
        MergeScratch& operator=(const MergeScratch&) = delete;

    private:
        friend class PassageRegistry;
        struct Parts;
        std::unique_ptr<Parts> parts;
    };
    static void mergeUnregistered(std::vector<boost::shared_ptr<Coding>>& codings, MergeScratch& scratch);
    // fixPassages' step for the comments of one document.
    static void mergeComments(const boost::shared_ptr<Document>& document);

    // The document's passages follow an insertion or a removal of content,
    // through passage commands nested in the running command (defined with
    // the passage commands, PassageCommand.cpp).
    static void expandPassages(const Range& inserted, const boost::shared_ptr<Document>& document);
    static void narrowPassages(const Range& removed, const boost::shared_ptr<Document>& document);

    // Sub-passage lists (PassageCombination.cpp); none of these changes the
    // registry.
    // One piece per passage, over its own range, in list order.
    template <class P>
    static std::list<SubPassage> asSubPassage(std::list<boost::shared_ptr<P>> passages) {
        std::list<SubPassage> result;
        for (const auto& passage : passages) result.emplace_back(passage->getRange(), passage);
        return result;
    }
    // One piece per comment of the text, in position order.
    static void appendComments(std::list<SubPassage>& pieces, const boost::shared_ptr<Text>& text);
    // appendComments for each live text member of the group.
    static void appendMemos(std::list<SubPassage>& pieces, const boost::shared_ptr<Group>& group);
    // OR: A then B. AND: the parts of A's pieces inside some piece of B of
    // the same document; NAND: the parts inside none. A's pieces are cut at
    // the borders of B's pieces and keep A's passages and order.
    static std::list<SubPassage> combineSubPassages(std::list<SubPassage> a, std::list<SubPassage> b,
                                                    CodeFilterOperator op);
    // Sorted by the texts in the given order.
    static std::list<SubPassage> orderSubPassagesByTexts(std::list<SubPassage> pieces,
                                                         std::list<boost::shared_ptr<Text>> texts);
    // Sorted by the items in reverse order: the item listed last first.
    static std::list<SubPassage> orderSubPassages(std::list<SubPassage> pieces,
                                                  std::list<boost::shared_ptr<Memoable>> items);

    static void enregisterObserver(PassageRegistryObserver& observer, bool activeProjectOnly);
    static void deregisterObserver(PassageRegistryObserver& observer);

    // Sent by the insert command before it registers the passage.
    static void beforeInsertNotification(const boost::shared_ptr<Passage>& passage);
    static void afterInsertNotification(Passage* passage);
    // Nothing at all for a passage without document or whose document has its
    // notification switch off.
    static void beforeUpdateNotification(PassageEvent event);
    static void updateNotification(PassageEvent event);
    static void beforeDeleteNotification(const boost::shared_ptr<Passage>& passage);
    static void afterDeleteNotification(const boost::shared_ptr<Passage>& passage);
    // Adds delta to the start of each of the passages (all of one document),
    // in the order given, telling the observers as PassageRegistryObserver
    // describes for a shift (nothing when the document's notification switch
    // is off).
    static void shiftPassages(const std::vector<Passage*>& passages, int delta);

    // Sent by Coding::setCode after a coding has changed its code in place.
    static void codeChanged(const Coding* coding, const Code* previous);

private:
    template <class Call>
    static void notify(const Passage* passage, Call call);
    // bulkInsert's work; `take` gives the pointer to keep for each coding.
    template <class Codings, class Take>
    static void insertRuns(Codings& codings, const Take& take);

    // The entry's sorted views, rebuilt when missing or out of date.
    static const DocumentPassageIndex& indexOf(PassageOfDocument& entry);
    // The entry of the document, null when it has none.
    static PassageOfDocument* entryOf(const boost::shared_ptr<Document>& document);
    // The kept codings of each document brought up to date (null for a
    // document that is not registered).
    static std::vector<std::vector<PassageOfDocument::KeptCoding>*> keepPositionOrders(
        const std::vector<boost::shared_ptr<Document>>& documents);
    // Every code's codings in registry order, kept current with each change
    // of the lists (PassageIndex.h).
    static CodeCodingIndex& codeIndex();
    // Calls visit(i, coding) for the codings of lists[i] in list order, the
    // lists followed side by side, one node of each in turn: the nodes of a
    // large project lie all over memory, and the waits for them overlap
    // instead of adding up. Null and empty lists are passed over.
    template <class Visit>
    static void walkSideBySide(const std::vector<const std::list<boost::shared_ptr<Coding>>*>& lists, Visit&& visit) {
        struct Walk {
            std::list<boost::shared_ptr<Coding>>::const_iterator at;
            std::list<boost::shared_ptr<Coding>>::const_iterator end;
            std::size_t list;
        };
        std::vector<Walk> walks;
        walks.reserve(lists.size());
        for (std::size_t i = 0; i < lists.size(); ++i)
            if (lists[i] != nullptr && !lists[i]->empty()) walks.push_back({lists[i]->cbegin(), lists[i]->cend(), i});
        while (!walks.empty()) {
            for (std::size_t w = 0; w < walks.size();) {
                Walk& walk = walks[w];
                visit(walk.list, walk.at->get());
                if (++walk.at != walk.end) {
                    ++w;
                    continue;
                }
                walk = walks.back();
                walks.pop_back();
            }
        }
    }

    // Documents in the order they were made (the null one first): the order
    // the per-code index keeps as well.
    struct DocumentOrder {
        bool operator()(const boost::shared_ptr<Document>& a, const boost::shared_ptr<Document>& b) const {
            return Document::madeBefore(a.get(), b.get());
        }
    };
    // The entries in the documents' order, each found through a hash of
    // its document: a lookup per registration or removal walks no tree,
    // which in a large project costs a wait for memory at every level.
    class DocumentEntries {
    public:
        using Map = std::map<boost::shared_ptr<Document>, PassageOfDocument, DocumentOrder>;
        using iterator = Map::iterator;
        using const_iterator = Map::const_iterator;

        PassageOfDocument& operator[](const boost::shared_ptr<Document>& document) {
            if (const iterator* found = places.find(document.get())) return (*found)->second;
            const iterator made = map.try_emplace(document).first;
            places[document.get()] = made;
            return made->second;
        }
        iterator find(const boost::shared_ptr<Document>& document) { return find(document.get()); }
        iterator find(const Document* document) {
            const iterator* found = places.find(document);
            return found == nullptr ? map.end() : *found;
        }
        iterator erase(iterator at) {
            places.erase(at->first.get());
            return map.erase(at);
        }
        std::size_t erase(const boost::shared_ptr<Document>& document) {
            const iterator at = find(document);
            if (at == map.end()) return 0;
            erase(at);
            return 1;
        }
        iterator begin() { return map.begin(); }
        iterator end() { return map.end(); }
        const_iterator begin() const { return map.begin(); }
        const_iterator end() const { return map.end(); }

    private:
        Map map;
        AddressMap<Document, iterator> places;
    };
    static DocumentEntries registeredPassages;
    static boost::shared_ptr<Coding> recentCoding;
    static boost::shared_ptr<Comment> recentComment;
    static std::map<PassageRegistryObserver*, bool> registeredObservers;
};
