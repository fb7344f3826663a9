#include "data/PassageRegistry.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <iterator>

#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/ObserverMap.h"
#include "data/PassageIndex.h"
#include "data/Project.h"
#include "utils/MakeShared.h"

PassageRegistry::DocumentEntries PassageRegistry::registeredPassages;
boost::shared_ptr<Coding> PassageRegistry::recentCoding;
boost::shared_ptr<Comment> PassageRegistry::recentComment;
std::map<PassageRegistryObserver*, bool> PassageRegistry::registeredObservers;

namespace {
template <class T>
void eraseAll(std::list<boost::shared_ptr<T>>& list, const void* passage) {
    list.remove_if([passage](const boost::shared_ptr<T>& p) { return static_cast<const void*>(p.get()) == passage; });
}
}  // namespace

boost::shared_ptr<Coding> PassageRegistry::create(const boost::shared_ptr<Document>& document, const Range& range,
                                                  const boost::shared_ptr<Code>& code) {
    auto coding = vn::makeShared<Coding>(document, range, code);
    setRecent(coding);
    return coding;
}

boost::shared_ptr<Comment> PassageRegistry::create(const boost::shared_ptr<Document>& document, const Range& range,
                                                   const boost::shared_ptr<Memo>& memo) {
    auto comment = boost::make_shared<Comment>(document, range, memo);
    setRecent(comment);
    return comment;
}

void PassageRegistry::setRecent(const boost::shared_ptr<Coding>& coding) {
    recentComment.reset();
    recentCoding = coding;
}

void PassageRegistry::setRecent(const boost::shared_ptr<Comment>& comment) {
    recentComment = comment;
    recentCoding.reset();
}

boost::shared_ptr<Passage> PassageRegistry::getRecent() {
    if (recentCoding) return recentCoding;
    return recentComment;
}

void PassageRegistry::insert(const boost::shared_ptr<Coding>& coding, bool notify) {
    PassageOfDocument& entry = registeredPassages[coding->getDocument()];
    entry.codings.push_back(coding);
    entry.codingsChanged();
    codeIndex().add(coding->getDocument(), coding, std::prev(entry.codings.end()));
    setRecent(coding);
    if (notify) afterInsertNotification(coding.get());
}

void PassageRegistry::insert(const boost::shared_ptr<Comment>& comment, bool notify) {
    PassageOfDocument& entry = registeredPassages[comment->getDocument()];
    entry.comments.push_back(comment);
    entry.index.reset();
    setRecent(comment);
    if (notify) afterInsertNotification(comment.get());
}

// Codings come in runs of one document (a loaded document's codings): its
// entry is looked up once per run.
template <class Codings, class Take>
void PassageRegistry::insertRuns(Codings& codings, const Take& take) {
    CodeCodingIndex& index = codeIndex();
    const Document* last = nullptr;
    PassageOfDocument* entry = nullptr;
    for (auto& coding : codings) {
        const Document* document = coding->getDocument().get();
        if (entry == nullptr || document != last) {
            entry = &registeredPassages[coding->getDocument()];
            entry->codingsChanged();
            last = document;
        }
        entry->codings.push_back(take(coding));
        const auto node = std::prev(entry->codings.end());
        index.add((*node)->getDocument(), *node, node);
    }
}

void PassageRegistry::bulkInsert(const std::vector<boost::shared_ptr<Coding>>& codings) {
    insertRuns(codings, [](const auto& coding) { return coding; });
    if (!codings.empty()) setRecent(codings.back());
}

void PassageRegistry::bulkInsert(std::vector<boost::shared_ptr<Coding>>&& codings) {
    if (codings.empty()) return;
    const boost::shared_ptr<Coding> recent = codings.back();
    insertRuns(codings, [](auto& coding) { return std::move(coding); });
    codings.clear();
    setRecent(recent);
}

bool PassageRegistry::remove(const boost::shared_ptr<Passage>& passageArg) {
    // Held here: the argument may be the very list entry that is erased.
    const boost::shared_ptr<Passage> passage = passageArg;
    if (!passage) return false;
    const int type = passage->getType();
    if (type != PassageType::CODING && type != PassageType::COMMENT) return false;
    auto entry = registeredPassages.find(passage->getDocument());
    if (entry == registeredPassages.end()) return false;
    beforeDeleteNotification(passage);
    entry = registeredPassages.find(passage->getDocument());
    if (entry != registeredPassages.end()) {
        if (type == PassageType::CODING) {
            // The per-code index holds the list node of every registration
            // of the coding under the document: no walk through the list.
            for (auto node : codeIndex().remove(entry->first, static_cast<Coding*>(passage.get())))
                entry->second.codings.erase(node);
            entry->second.codingsChanged();
        } else {
            eraseAll(entry->second.comments, static_cast<Comment*>(passage.get()));
            entry->second.index.reset();
        }
    }
    afterDeleteNotification(passage);
    return true;
}

static_assert(sizeof(Coding) <= PassageRegistry::PREFETCHED_BYTES, "a prefetched coding is fetched whole");

void PassageRegistry::prefetchCodings(const std::vector<const Document*>& documents) {
    std::vector<const std::list<boost::shared_ptr<Coding>>*> lists;
    lists.reserve(documents.size());
    for (const Document* document : documents) {
        auto entry = registeredPassages.find(document);
        if (entry != registeredPassages.end()) lists.push_back(&entry->second.codings);
    }
    walkSideBySide(lists, [](std::size_t, const Coding* coding) { prefetch(coding); });
}

void PassageRegistry::prefetchLookup(const Code* code, const Document* document, int stage, bool filing) {
    codeIndex().prefetch(code, document, stage, filing);
}

void PassageRegistry::askAheadOf(const std::vector<boost::shared_ptr<Coding>>& codings, std::size_t i) {
    const std::size_t n = codings.size();
    if (i + CODING_AHEAD < n) prefetch(codings[i + CODING_AHEAD].get());
    prefetchLookups(
        i, n, [&codings](std::size_t k) { return codings[k] ? codings[k]->getCode().get() : nullptr; },
        [&codings](std::size_t k) { return codings[k]->getDocument().get(); }, true);
}

void PassageRegistry::clear(const boost::shared_ptr<Project>& project) {
    std::vector<boost::shared_ptr<Document>> documents;
    for (const auto& entry : registeredPassages)
        if (entry.first && entry.first->getProject() == project) documents.push_back(entry.first);
    // Each document's codings are taken into an array, every one counted,
    // before they go: in a large project the lists' nodes and the codings
    // lie all over memory, and a count changed on a coding not at hand
    // holds up all that follows. A few documents ahead are walked through
    // first, the lists side by side, so that the codings are at hand when
    // their turn comes; what the walk finds changes nothing.
    constexpr std::size_t AHEAD = 16;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (i % AHEAD == 0) {
            std::vector<const Document*> ahead;
            for (std::size_t j = i; j < std::min(documents.size(), i + AHEAD); ++j) ahead.push_back(documents[j].get());
            prefetchCodings(ahead);
        }
        const boost::shared_ptr<Document>& document = documents[i];
        auto entry = registeredPassages.find(document);
        if (entry == registeredPassages.end()) continue;
        // Taken as they stand (observers may change the list meanwhile), in
        // one array rather than a list node each.
        const std::vector<boost::shared_ptr<Coding>> codings(entry->second.codings.begin(),
                                                             entry->second.codings.end());
        for (std::size_t c = 0; c < codings.size(); ++c) {
            // The codings themselves were asked for with their lists.
            prefetchLookups(
                c, codings.size(), [&codings](std::size_t k) { return codings[k]->getCode().get(); },
                [&document](std::size_t) { return document.get(); });
            const boost::shared_ptr<Coding>& coding = codings[c];
            beforeDeleteNotification(coding);
            // Out of the per-code index first: its filings refer to the
            // list's nodes, which it hands back, so that the list is not
            // walked for each coding.
            PassageOfDocument& listed = registeredPassages[document];
            for (auto node : codeIndex().remove(document, coding.get())) listed.codings.erase(node);
            listed.codingsChanged();
            if (recentCoding == coding) recentCoding.reset();
            afterDeleteNotification(coding);
        }
        const std::list<boost::shared_ptr<Comment>> comments = registeredPassages[document].comments;
        for (const auto& comment : comments) {
            beforeDeleteNotification(comment);
            eraseAll(registeredPassages[document].comments, comment.get());
            registeredPassages[document].index.reset();
            if (recentComment == comment) recentComment.reset();
            afterDeleteNotification(comment);
        }
        // A coding registered again by an observer meanwhile goes too.
        auto left = registeredPassages.find(document);
        if (left != registeredPassages.end()) codeIndex().removeAll(document, left->second.codings);
        registeredPassages.erase(document);
    }
}

void PassageRegistry::bulkClear(const boost::shared_ptr<Project>& project) {
    for (auto it = registeredPassages.begin(); it != registeredPassages.end();) {
        if (it->first && it->first->getProject() == project) {
            codeIndex().removeAll(it->first, it->second.codings);
            it = registeredPassages.erase(it);
        } else {
            ++it;
        }
    }
    if (recentCoding && recentCoding->getCode() && recentCoding->getCode()->getProject() == project)
        recentCoding.reset();
    if (recentComment && recentComment->getDocument() && recentComment->getDocument()->getProject() == project)
        recentComment.reset();
}

boost::shared_ptr<Coding> PassageRegistry::getCoding(Coding* coding) {
    if (!coding) return {};
    // The per-code index files every registered coding under the document of
    // its entry: no walk through the document's codings.
    return codeIndex().find(coding->getDocument(), coding);
}

boost::shared_ptr<Comment> PassageRegistry::getComment(Comment* comment) {
    if (!comment) return {};
    auto entry = registeredPassages.find(comment->getDocument());
    if (entry == registeredPassages.end()) return {};
    for (const auto& c : entry->second.comments)
        if (c.get() == comment) return c;
    return {};
}

boost::shared_ptr<Passage> PassageRegistry::getPassage(Passage* passage) {
    if (!passage) return {};
    if (passage->getType() == PassageType::CODING) return getCoding(static_cast<Coding*>(passage));
    if (passage->getType() == PassageType::COMMENT) return getComment(static_cast<Comment*>(passage));
    return {};
}

void PassageRegistry::codeChanged(const Coding* coding, const Code* previous) {
    codeIndex().recode(coding, previous);
}

void PassageRegistry::enregisterObserver(PassageRegistryObserver& observer, bool activeProjectOnly) {
    vn::observers::enter(registeredObservers, observer, activeProjectOnly);
}

void PassageRegistry::deregisterObserver(PassageRegistryObserver& observer) {
    vn::observers::remove(registeredObservers, observer);
}

template <class Call>
void PassageRegistry::notify(const Passage* passage, Call call) {
    const Document* document = passage ? passage->getDocument().get() : nullptr;
    const Project* project = document ? document->getProject().get() : nullptr;
    const bool isActive = Project::isActive(project);
    vn::observers::forEach(
        registeredObservers, [isActive](bool activeOnly) { return !activeOnly || isActive; }, call);
}

void PassageRegistry::beforeInsertNotification(const boost::shared_ptr<Passage>& passage) {
    notify(passage.get(), [&passage](PassageRegistryObserver* o) { o->beforeInsertPassage(passage); });
}

void PassageRegistry::afterInsertNotification(Passage* passage) {
    notify(passage, [passage](PassageRegistryObserver* o) { o->afterInsertPassage(passage); });
}

void PassageRegistry::beforeUpdateNotification(PassageEvent event) {
    Passage* passage = event.getPassage();
    if (!passage || !passage->getDocument() || !passage->getDocument()->getInfoOnUpdate()) return;
    notify(passage, [&event](PassageRegistryObserver* o) { o->beforeUpdatePassage(event); });
}

void PassageRegistry::updateNotification(PassageEvent event) {
    Passage* passage = event.getPassage();
    if (!passage || !passage->getDocument() || !passage->getDocument()->getInfoOnUpdate()) return;
    notify(passage, [&event](PassageRegistryObserver* o) { o->afterUpdatePassage(event); });
}

void PassageRegistry::shiftPassages(const std::vector<Passage*>& passages, int delta) {
    if (passages.empty()) return;
    Passage* first = passages.front();
    const bool tell = first->getDocument() && first->getDocument()->getInfoOnUpdate();
    if (tell)
        notify(first, [&passages](PassageRegistryObserver* o) {
            if (o->takesShiftsWhole()) o->beforeShiftPassages(passages);
        });
    // The observers told of each passage, gathered once (a walk over all
    // observers for each of thousands of passages is what a shift saves);
    // each is looked up again before it is called, as one may go while
    // another is told.
    std::vector<PassageRegistryObserver*> each;
    if (tell)
        notify(first, [&each](PassageRegistryObserver* o) {
            if (!o->takesShiftsWhole()) each.push_back(o);
        });
    const auto tellEach = [&each](const auto& call) {
        for (PassageRegistryObserver* o : each)
            if (registeredObservers.count(o)) call(o);
    };
    std::size_t moved = 0;
    try {
        for (Passage* passage : passages) {
            const PassageEvent event(passage, EditMode::MOVE, PassageEvent::RANGE);
            tellEach([&event](PassageRegistryObserver* o) { o->beforeUpdatePassage(event); });
            passage->setStart(passage->getStart() + delta);
            ++moved;
            tellEach([&event](PassageRegistryObserver* o) { o->afterUpdatePassage(event); });
        }
    } catch (...) {
        // An observer failed: the passages go back where they were, so that
        // the failed step changes nothing.
        for (std::size_t i = 0; i < moved; ++i) passages[i]->setStart(passages[i]->getStart() - delta);
        throw;
    }
    if (tell)
        notify(first, [&passages](PassageRegistryObserver* o) {
            if (o->takesShiftsWhole()) o->afterShiftPassages(passages);
        });
}

void PassageRegistry::beforeDeleteNotification(const boost::shared_ptr<Passage>& passage) {
    Passage* raw = passage.get();
    notify(raw, [raw](PassageRegistryObserver* o) { o->beforeDeletePassage(raw); });
}

void PassageRegistry::afterDeleteNotification(const boost::shared_ptr<Passage>& passage) {
    Passage* raw = passage.get();
    notify(raw, [raw](PassageRegistryObserver* o) { o->afterDeletePassage(raw); });
}
