#pragma once
// Owner of the texts and memos of every project, and the notifications about
// them.
//
// Scope flag of an observer: true = told only of documents of the active
// project; false = told of the documents of every project. A document's
// project is its getProject() (for a memo, its owner's project).
#include <boost/container/small_vector.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/DocumentEvent.h"
#include "data/SearchMode.h"
#include "utils/AddressMap.h"
#include "utils/Range.h"
#include "data/DocumentRegistryObserver.h"

class Document;
class Memo;
class Memoable;
class Paragraph;
class Project;
class Text;

class DocumentRegistry {
public:
    DocumentRegistry() = delete;

    static boost::shared_ptr<Memo> getNullMemo();
    static boost::shared_ptr<Document> getNullDocument();

    // The document most recently made by createText or createMemo, or
    // entered by insert.
    static boost::shared_ptr<Document> getRecent() { return recentDocument; }
    // The text most recently made by createText (whatever the project).
    static boost::shared_ptr<Text> getRecentText(const boost::shared_ptr<Project>& project);

    // New texts with the title made unique in the project; they are neither
    // entered nor notified.
    static boost::shared_ptr<Text> createText(const std::wstring& title, const boost::shared_ptr<Project>& project);
    // The title in UTF-8.
    static boost::shared_ptr<Text> createText(const std::string& title, const boost::shared_ptr<Project>& project);
    static boost::shared_ptr<Text> createText(const std::wstring& title, const std::list<std::wstring>& paragraphs,
                                              const boost::shared_ptr<Project>& project);
    static boost::shared_ptr<Text> createText(const std::string& title, const std::list<std::wstring>& paragraphs,
                                              const boost::shared_ptr<Project>& project);
    static boost::shared_ptr<Text> createText(const std::wstring& title, std::wstring content,
                                              std::vector<int> paraStarts, const boost::shared_ptr<Memo>& memo,
                                              const boost::shared_ptr<Project>& project);
    // New memos of the owner; neither entered, nor linked to the owner, nor
    // notified.
    static boost::shared_ptr<Memo> createMemo(const boost::weak_ptr<Memoable>& owner);
    static boost::shared_ptr<Memo> createMemo(const boost::weak_ptr<Memoable>& owner,
                                              const std::list<std::wstring>& paragraphs);
    static boost::shared_ptr<Memo> createMemo(const boost::weak_ptr<Memoable>& owner, std::wstring content,
                                              std::vector<int> paraStarts);

    // Gives the document the project and enters it at the index (-1 = at the
    // end); a document listed already is left where it is.
    static void insert(const boost::shared_ptr<Document>& document, int index,
                       const boost::shared_ptr<Project>& project, bool notify);
    static void remove(const boost::shared_ptr<Document>& document);
    // In front of the other, or at the end when the other is empty or not
    // listed.
    static void moveBefore(const boost::shared_ptr<Document>& document, const boost::shared_ptr<Document>& other);
    // To the index among the project's documents (the last place when the
    // index is past it), with the notification of a move.
    static void moveTo(const boost::shared_ptr<Document>& document, int index);
    // Every document of the project, with notifications.
    static void clear(const boost::shared_ptr<Project>& project);
    // The same at once, silently.
    static void bulkClear(const boost::shared_ptr<Project>& project);

    // The registry's shared pointer for the object; empty when not listed.
    static boost::shared_ptr<Document> getDocument(Document* document);
    // -1 when not listed.
    static int getIndex(const boost::shared_ptr<Document>& document);
    // Among the project's texts; the number of texts when not among them.
    static int getTextIndex(const boost::shared_ptr<Text>& text);
    static boost::shared_ptr<Document> getSuccessor(const boost::shared_ptr<Document>& document);
    static std::list<boost::shared_ptr<Document>> getAllDocuments(const boost::shared_ptr<Project>& project);
    static std::list<boost::shared_ptr<Text>> getAllTexts(const boost::shared_ptr<Project>& project);
    static std::list<boost::shared_ptr<Memo>> getAllMemos(const boost::shared_ptr<Project>& project);
    // The memos of the project's codes, in tree order.
    static std::list<boost::shared_ptr<Memo>> getAllCodeComments(const boost::shared_ptr<Project>& project);
    // The first text with exactly this title.
    static boost::shared_ptr<Text> getText(const boost::shared_ptr<Project>& project, const std::wstring& title);
    // The title, or title_1, title_2, ...: the first that no text of the
    // project bears.
    static std::wstring testTitle(const std::wstring& title, const boost::shared_ptr<Project>& project);
    // Keeps the registry's title index current; Text::setTitle calls it.
    static void titleChanged(const Text* text, const std::wstring& before, const std::wstring& after);
    // One paragraph passage per paragraph, each with its separator.
    static std::list<boost::shared_ptr<Paragraph>> buildParagraphList(const boost::shared_ptr<Document>& document);

    // The hits of the term (Document::find) in the project's texts and memos
    // that the items select, each document searched once, followed by the
    // hits inside the codings of the selected codes (and, with the all-memos
    // code among the items, inside every comment) that lie in documents not
    // searched as a whole: one entry per document or passage with hits.
    // No items select every document. A term too complex to match stops the
    // search with the entries found so far. Defined in
    // DocumentRegistrySearch.cpp.
    static std::list<std::pair<boost::shared_ptr<Document>, std::list<Range>>> find(
        const std::list<boost::shared_ptr<Memoable>>& items, const std::wstring& term, SearchMode mode,
        const boost::shared_ptr<Project>& project);

    // Observers.
    // --- existence test for the tool bars
    // Whether the project lists at least one text (memos do not count);
    // looks at the title counts, walks no documents.
    static bool hasTexts(const boost::shared_ptr<Project>& project);
    // ---

    static void enregisterObserver(DocumentRegistryObserver& observer, bool activeProjectOnly);
    static void deregisterObserver(DocumentRegistryObserver& observer);

    // Notifications, each to every observer in scope.
    static void createNotification(Document* document);
    // Nothing at all for a null document or one whose notification switch is
    // off.
    static void updateNotification(DocumentEvent event);
    static void beforeDeleteNotification(Document* document);
    static void afterDeleteNotification(Document* document);
    static void afterMoveNotification(Document* document);

private:
    template <class Call>
    static void notify(Document* document, Call call);

    static std::map<DocumentRegistryObserver*, bool> registeredObservers;
    // The documents of one project in registry order, with the place of
    // each, so that finding a document or its index takes no walk over the
    // others.
    //
    // The documents lie in one array with a gap of empty slots where the
    // last insertion or removal in the middle took place: a run of edits near
    // one place (an undo taking back the texts a merge made, a redo putting
    // them back at their places) moves only the documents between one edit
    // and the next, not every document behind it. An edit among the last
    // few documents moves those behind it instead. The gap never reaches the
    // array's end, so appending and removing the last document move nothing.
    struct ListedDocuments {
        std::size_t size() const { return slots.size() - gapLength; }
        bool empty() const { return size() == 0; }
        const boost::shared_ptr<Document>& at(std::size_t index) const { return slots[slotOf(index)]; }
        // Calls visit(document) for each document in registry order.
        template <class Visit>
        void forEach(Visit&& visit) const {
            for (std::size_t slot = 0; slot < gapAt; ++slot) visit(slots[slot]);
            for (std::size_t slot = gapAt + gapLength; slot < slots.size(); ++slot) visit(slots[slot]);
        }
        std::vector<boost::shared_ptr<Document>> all() const;

        // -1 when not listed.
        int indexOf(const Document* document);
        bool contains(const Document* document) const { return places.count(document) != 0; }
        // False when listed already.
        bool insertAt(std::size_t index, const boost::shared_ptr<Document>& document);
        void eraseAt(std::size_t index);

    private:
        std::size_t slotOf(std::size_t index) const { return index < gapAt ? index : index + gapLength; }
        // An edit with only this many documents behind it moves them rather
        // than the gap, when the gap lies farther away: the edits near the
        // end that come between those in the middle then leave the gap
        // where they are.
        static constexpr std::size_t NEAR_END = 64;
        bool nearTheEnd(std::size_t behind, std::size_t index) const {
            const std::size_t toGap = index < gapAt ? gapAt - index : index - gapAt;
            return behind <= NEAR_END && behind < toGap;
        }
        // The gap starts before the document at `index`.
        void moveGap(std::size_t index);
        // A gap that reaches the end goes.
        void dropTrailingGap();
        void place(std::size_t slot) { places[slots[slot].get()] = slot; }

        std::vector<boost::shared_ptr<Document>> slots;
        // [gapAt, gapAt + gapLength) are empty; gapAt is 0 without a gap.
        std::size_t gapAt = 0;
        std::size_t gapLength = 0;
        // The slot of each document.
        AddressMap<Document, std::size_t> places;
    };
    static std::map<boost::shared_ptr<Project>, ListedDocuments> registeredDocuments;
    static boost::shared_ptr<Document> recentDocument;
    static boost::shared_ptr<Text> recentText;

    // The titles of the listed texts of each project, each with the texts
    // that bear it, and the project under which each listed text is counted:
    // testTitle and getText look titles up instead of walking every document.
    static void countTitle(const Document* document, const Project* project);
    static void uncountTitle(const Document* document);
    using TitledTexts = boost::container::small_vector<const Text*, 1>;
    static std::map<const Project*, std::unordered_map<std::wstring, TitledTexts>> textTitles;
    static AddressMap<Text, const Project*> titledTexts;
};
