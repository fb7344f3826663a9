// DocumentRegistry::find: the search over the texts, memos and passages of a
// project that the search view starts.
#include <set>
#include <unordered_set>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"

// Whole documents come first, then passages, so a document can appear in several pairs, one for
// each passage with hits. With an empty item list the project's documents are searched whole; a
// null project gives an empty result.
std::list<std::pair<boost::shared_ptr<Document>, std::list<Range>>> DocumentRegistry::find(
    const std::list<boost::shared_ptr<Memoable>>& items, const std::wstring& term, SearchMode mode,
    const boost::shared_ptr<Project>& project) {
    std::list<std::pair<boost::shared_ptr<Document>, std::list<Range>>> result;
    if (!project) return result;

    const Memoable* memoCode = project->getMemoCode().get();
    bool allMemos = false;
    std::unordered_set<const Document*> selectedTexts;
    std::unordered_set<const Document*> selectedMemos;
    for (const auto& item : items) {
        if (!item) continue;
        // The project's memo code stands for its comments: their memos are searched whole, their
        // passages within their ranges.
        if (item.get() == memoCode) allMemos = true;
        if (auto text = boost::dynamic_pointer_cast<Text>(item)) selectedTexts.insert(text.get());
        selectedMemos.insert(item->getMemo().get());
    }

    // The documents searched as a whole, each once, in identity order.
    std::set<boost::shared_ptr<Document>> documents;
    for (const auto& document : getAllDocuments(project)) {
        bool taken = items.empty() || selectedTexts.count(document.get()) || selectedMemos.count(document.get());
        // Selecting a text also takes the memos of the comments made in it. The owner is held
        // weakly, so a memo whose owner is gone or is no comment is not taken here.
        if (!taken) {
            if (auto memo = boost::dynamic_pointer_cast<Memo>(document)) {
                if (auto comment = boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock()))
                    taken = allMemos || selectedTexts.count(comment->getDocument().get());
            }
        }
        if (taken) documents.insert(document);
    }
    // An item's memo can be the shared NullMemo, which stands for no memo and must not be searched
    // as a document.
    documents.erase(NullMemo::getShPtr());

    bool aborted = false;
    for (const auto& document : documents) {
        std::list<Range> hits = document->find(term, Range(0, document->getContentLength()), mode, aborted);
        if (!hits.empty()) result.emplace_back(document, std::move(hits));
        // Hits found before the matcher gave up stay in the result, but the passages are then not
        // searched either.
        if (aborted) return result;
    }

    // Passages searched within their range, unless their document was
    // searched as a whole.
    std::list<boost::shared_ptr<Passage>> passages;
    if (allMemos)
        for (const auto& comment : PassageRegistry::getComments(project)) passages.push_back(comment);
    for (const auto& item : items) {
        if (auto code = boost::dynamic_pointer_cast<Code>(item))
            for (const auto& coding : PassageRegistry::getCodings(code)) passages.push_back(coding);
    }
    for (const auto& passage : passages) {
        const boost::shared_ptr<Document>& document = passage->getDocument();
        // Overlapping passages are searched separately: codings over 0 to 10 and 5 to 15 both
        // report a hit from 6 to 9, in two pairs.
        if (!document || documents.count(document)) continue;
        std::list<Range> hits = document->find(term, passage->getRange(), mode, aborted);
        if (!hits.empty()) result.emplace_back(document, std::move(hits));
        if (aborted) return result;
    }
    return result;
}
