// The document registry's lists: making, entering, moving and removing the
// texts and memos of each project, and the queries over them. The
// notifications are in DocumentRegistry.cpp.
#include <wx/log.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <iterator>
#include <utility>

#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Passage.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/Converter.h"

// The key is a shared pointer, so an entry keeps its project alive until clear or bulkClear erases
// it. A lookup with [] leaves an empty entry behind for a project not seen before.
std::map<boost::shared_ptr<Project>, DocumentRegistry::ListedDocuments> DocumentRegistry::registeredDocuments;
// Raw pointers that own nothing: a text must be taken out with uncountTitle before the list lets
// go of it, or the index would point at a destroyed object.
std::map<const Project*, std::unordered_map<std::wstring, DocumentRegistry::TitledTexts>> DocumentRegistry::textTitles;
AddressMap<Text, const Project*> DocumentRegistry::titledTexts;
// A strong reference: the document outlives its removal from the list until another is made or
// entered, or bulkClear runs for its project.
boost::shared_ptr<Document> DocumentRegistry::recentDocument;
boost::shared_ptr<Text> DocumentRegistry::recentText;

namespace {
// What Text::getDocType() gives, and only a Text.
constexpr int TEXT_DOC_TYPE = 1;
}  // namespace

// A snapshot that shares ownership, so clear can walk it while observers change the list
// underneath.
std::vector<boost::shared_ptr<Document>> DocumentRegistry::ListedDocuments::all() const {
    std::vector<boost::shared_ptr<Document>> documents;
    documents.reserve(size());
    forEach([&documents](const boost::shared_ptr<Document>& document) { documents.push_back(document); });
    return documents;
}

// The map gives slots, which count the gap's empty places, while callers want indexes, which do
// not. The slot is checked against the array before it is converted.
int DocumentRegistry::ListedDocuments::indexOf(const Document* document) {
    const std::size_t* found = places.find(document);
    if (found == nullptr) return -1;
    std::size_t slot = *found;
    if (slot >= slots.size() || slots[slot].get() != document) {
        // Never expected: every move of a document is recorded.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i]) places[slots[i].get()] = i;
        slot = places[document];
        if (slot >= slots.size() || slots[slot].get() != document) return -1;
    }
    // With gapAt 3 and gapLength 16, slot 2 is index 2 and slot 20 is index 4.
    return static_cast<int>(slot < gapAt ? slot : slot - gapLength);
}

// Takes as many moves as there are documents between the old and the new place. Without a gap it
// only notes the position, and eraseAt then opens a gap of one there.
void DocumentRegistry::ListedDocuments::moveGap(std::size_t index) {
    if (gapLength == 0) {
        gapAt = index;
        return;
    }
    // The documents between the gap and its new place cross it.
    while (gapAt > index) {
        // The last document before the gap goes into the gap's last slot. With gapAt 5, gapLength
        // 2 and index 3, slot 4 moves to 6 and slot 3 to 5, which leaves slots 3 and 4 empty.
        --gapAt;
        slots[gapAt + gapLength] = std::move(slots[gapAt]);
        // Only after the move, since place reads the document from the slot it records.
        place(gapAt + gapLength);
    }
    while (gapAt < index) {
        // The mirror case: the first document behind the gap goes into the gap's first slot. The
        // slot moved from is left empty, as the gap requires.
        slots[gapAt] = std::move(slots[gapAt + gapLength]);
        place(gapAt);
        ++gapAt;
    }
}

// Keeps the last slot occupied by the last document, which the push_back in insertAt and the
// last-slot test in eraseAt rely on. With 20 slots, gapAt 12 and gapLength 8, the array is cut to
// 12 and no document is lost.
void DocumentRegistry::ListedDocuments::dropTrailingGap() {
    if (gapLength > 0 && gapAt + gapLength == slots.size()) {
        slots.resize(gapAt);
        gapAt = 0;
        gapLength = 0;
    }
}

// Four ways in: append, open a new gap, shift the few documents at the end, or bring the gap here.
// An index past the end appends. The duplicate test comes first, so a refused document changes
// nothing.
bool DocumentRegistry::ListedDocuments::insertAt(std::size_t index, const boost::shared_ptr<Document>& document) {
    if (places.count(document.get())) return false;
    // Appended, the document moves no other: the gap never reaches the end.
    if (index >= size()) {
        slots.push_back(document);
        place(slots.size() - 1);
        return true;
    }
    if (gapLength == 0) {
        // A gap large enough for a run of insertions around here, opened
        // with one move of the documents behind it.
        const std::size_t opened = std::max<std::size_t>(16, size() / 16);
        // 100 documents open a gap of 16 slots, 800 one of 50. Documents in front of the index
        // keep their slots, so only those behind the gap are recorded anew.
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(index), opened, boost::shared_ptr<Document>());
        for (std::size_t slot = index + opened; slot < slots.size(); ++slot) place(slot);
        gapAt = index;
        // With the gap at 100 and an insertion at index 990 of 1000, ten documents move instead of
        // 890. This branch is never taken in front of the gap: the documents up to the gap and the
        // gap itself then count as behind, which is more than the distance to the gap. So gapAt
        // needs no adjustment here.
        gapLength = opened;
    } else if (const std::size_t slot = slotOf(index); nearTheEnd(slots.size() - slot, index)) {
        // The few documents behind it make room; the gap stays for the
        // edits around it.
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(slot), document);
        for (std::size_t behind = slot; behind < slots.size(); ++behind) place(behind);
        return true;
    } else {
        moveGap(index);
    }
    // The document takes the gap's first slot and the gap starts one later, so a following
    // insertion at index + 1 finds the gap in place and moves nothing. Once the gap is used up,
    // gapAt returns to 0.
    slots[gapAt] = document;
    place(gapAt);
    ++gapAt;
    if (--gapLength == 0) gapAt = 0;
    return true;
}

// The index must be below size(); it is not checked. In each branch the place is erased while the
// slot still holds the document, because the key is read from there.
void DocumentRegistry::ListedDocuments::eraseAt(std::size_t index) {
    std::size_t slot = slotOf(index);
    if (slot + 1 == slots.size()) {
        places.erase(slots[slot].get());
        slots.pop_back();
    } else if (gapLength > 0 && gapAt == index + 1) {
        // Just before the gap: it grows by one towards the front.
        places.erase(slots[slot].get());
        slots[slot].reset();
        --gapAt;
        ++gapLength;
    } else if (gapLength > 0 && nearTheEnd(slots.size() - slot - 1, index)) {
        // The few documents behind it close up; the gap stays for the edits
        // around it.
        places.erase(slots[slot].get());
        // As in insertAt, this happens only behind the gap, so gapAt and gapLength stay valid.
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(slot));
        for (std::size_t behind = slot; behind < slots.size(); ++behind) place(behind);
    } else {
        // Its place is forgotten only once the gap has moved: moving it may
        // carry the document across.
        moveGap(index);
        // After the move the document to remove is the first one behind the gap, and the gap grows
        // over it. Removing again at the same index finds the gap already there. Without an
        // earlier gap, gapLength is 0 and the slot is the index itself.
        slot = gapAt + gapLength;
        places.erase(slots[slot].get());
        slots[slot].reset();
        ++gapLength;
    }
    // Matters after the pop_back above: the document removed may have been the only one behind the
    // gap.
    dropTrailingGap();
}

boost::shared_ptr<Text> DocumentRegistry::getRecentText(const boost::shared_ptr<Project>&) {
    return recentText;
}

boost::shared_ptr<Text> DocumentRegistry::createText(const std::wstring& title,
                                                     const boost::shared_ptr<Project>& project) {
    // The title is unique only among texts already entered, since insert is what counts it. Two
    // texts made as "Notes" before either is entered both keep that title, which is why the index
    // holds several texts for one title.
    auto text = boost::make_shared<Text>(testTitle(title, project), NullMemo::getShPtr(), project);
    recentDocument = text;
    recentText = text;
    return text;
}

boost::shared_ptr<Text> DocumentRegistry::createText(const std::string& title,
                                                     const boost::shared_ptr<Project>& project) {
    return createText(Converter::str2wstr(title), project);
}

boost::shared_ptr<Text> DocumentRegistry::createText(const std::wstring& title,
                                                     const std::list<std::wstring>& paragraphs,
                                                     const boost::shared_ptr<Project>& project) {
    auto text = boost::make_shared<Text>(testTitle(title, project), paragraphs, NullMemo::getShPtr(), project);
    recentDocument = text;
    recentText = text;
    return text;
}

boost::shared_ptr<Text> DocumentRegistry::createText(const std::string& title,
                                                     const std::list<std::wstring>& paragraphs,
                                                     const boost::shared_ptr<Project>& project) {
    return createText(Converter::str2wstr(title), paragraphs, project);
}

boost::shared_ptr<Text> DocumentRegistry::createText(const std::wstring& title, std::wstring content,
                                                     std::vector<int> paraStarts,
                                                     const boost::shared_ptr<Memo>& memo,
                                                     const boost::shared_ptr<Project>& project) {
    auto text =
        boost::make_shared<Text>(testTitle(title, project), std::move(content), std::move(paraStarts), memo, project);
    recentDocument = text;
    recentText = text;
    return text;
}

boost::shared_ptr<Memo> DocumentRegistry::createMemo(const boost::weak_ptr<Memoable>& owner) {
    auto memo = boost::make_shared<Memo>(owner);
    // recentText is left alone, so the latest text can still be asked for after a memo is made.
    recentDocument = memo;
    return memo;
}

boost::shared_ptr<Memo> DocumentRegistry::createMemo(const boost::weak_ptr<Memoable>& owner,
                                                     const std::list<std::wstring>& paragraphs) {
    auto memo = boost::make_shared<Memo>(owner, paragraphs);
    recentDocument = memo;
    return memo;
}

boost::shared_ptr<Memo> DocumentRegistry::createMemo(const boost::weak_ptr<Memoable>& owner,
                                                     std::wstring content, std::vector<int> paraStarts) {
    auto memo = boost::make_shared<Memo>(owner, std::move(content), std::move(paraStarts));
    recentDocument = memo;
    return memo;
}

void DocumentRegistry::insert(const boost::shared_ptr<Document>& document, int index,
                              const boost::shared_ptr<Project>& project, bool notify) {
    // Comes before the notification, whose scope depends on the document's project. A document
    // listed under another project has to be removed there first, because remove finds the list
    // through the project that is replaced here.
    document->setProject(project);
    ListedDocuments& listed = registeredDocuments[project];
    if (listed.contains(document.get())) return;
    const std::size_t size = listed.size();
    // A negative index and one past the end both append: 7 in a list of three becomes 3.
    listed.insertAt(index < 0 || index >= static_cast<int>(size) ? size : static_cast<std::size_t>(index), document);
    // Before the notification, so that observers already find the text by its title.
    countTitle(document.get(), project.get());
    recentDocument = document;
    if (notify) createNotification(document.get());
}

void DocumentRegistry::remove(const boost::shared_ptr<Document>& documentArg) {
    // Held here: the argument may be the very list entry that is erased.
    const boost::shared_ptr<Document> document = documentArg;
    if (!document) return;
    if (!registeredDocuments[document->getProject()].contains(document.get())) return;
    // Sent while the document is still listed, so observers can ask for its index or successor.
    beforeDeleteNotification(document.get());
    // Looked up afresh: an observer may have changed the list or cleared the project, which would
    // leave an earlier reference or index stale.
    ListedDocuments& again = registeredDocuments[document->getProject()];
    const int at = again.indexOf(document.get());
    if (at >= 0) {
        again.eraseAt(static_cast<std::size_t>(at));
        uncountTitle(document.get());
    }
    // Sent even when an observer has already taken the document out, so each announcement has its
    // counterpart. The local pointer keeps the document alive until here.
    afterDeleteNotification(document.get());
}

// The document must not be null. Its title stays counted throughout, since it does not leave the
// project.
void DocumentRegistry::moveBefore(const boost::shared_ptr<Document>& document,
                                  const boost::shared_ptr<Document>& other) {
    ListedDocuments& listed = registeredDocuments[document->getProject()];
    const int at = listed.indexOf(document.get());
    if (at < 0) {
        wxLogWarning("DocumentRegistry::moveBefore: document not in registry");
        return;
    }
    // Keeps the document alive while it is in no slot.
    const boost::shared_ptr<Document> moved = listed.at(static_cast<std::size_t>(at));
    listed.eraseAt(static_cast<std::size_t>(at));
    // Looked up after the removal, which shifts what lies behind. In A, B, C, D, moving A before D
    // finds D at 2 and gives B, C, A, D; its old index 3 would put A behind it.
    const int place = other ? listed.indexOf(other.get()) : -1;
    listed.insertAt(place < 0 ? listed.size() : static_cast<std::size_t>(place), moved);
    afterMoveNotification(moved.get());
}

void DocumentRegistry::moveTo(const boost::shared_ptr<Document>& document, int index) {
    ListedDocuments& listed = registeredDocuments[document->getProject()];
    const int at = listed.indexOf(document.get());
    if (at < 0) {
        wxLogWarning("DocumentRegistry::moveTo: document not in registry");
        return;
    }
    const boost::shared_ptr<Document> moved = listed.at(static_cast<std::size_t>(at));
    listed.eraseAt(static_cast<std::size_t>(at));
    // The index is the final place, counted without the document: A moved to 1 in A, B, C gives B,
    // A, C. Negative values become 0 before the cast, which would otherwise turn them into huge
    // ones and send the document to the end.
    listed.insertAt(std::min(static_cast<std::size_t>(std::max(index, 0)), listed.size()), moved);
    afterMoveNotification(moved.get());
}

// Walks a snapshot, because observers may add or remove documents during the calls. Every document
// in it gets both notifications, including one that an observer has removed meanwhile.
void DocumentRegistry::clear(const boost::shared_ptr<Project>& project) {
    const std::vector<boost::shared_ptr<Document>> documents = registeredDocuments[project].all();
    for (const auto& document : documents) {
        beforeDeleteNotification(document.get());
        ListedDocuments& listed = registeredDocuments[project];
        // As a rule the document is the first one left.
        const int at = !listed.empty() && listed.at(0) == document ? 0 : listed.indexOf(document.get());
        if (at >= 0) {
            listed.eraseAt(static_cast<std::size_t>(at));
            uncountTitle(document.get());
        }
        afterDeleteNotification(document.get());
    }
    // Documents that observers entered during the loop go without notification, but their titles
    // must still leave the index. The find avoids creating an entry just to erase it.
    if (auto rest = registeredDocuments.find(project); rest != registeredDocuments.end()) {
        rest->second.forEach([](const boost::shared_ptr<Document>& document) { uncountTitle(document.get()); });
    }
    registeredDocuments.erase(project);
}

void DocumentRegistry::bulkClear(const boost::shared_ptr<Project>& project) {
    // Titles first: erasing the entry may destroy the texts, and the title index holds only raw
    // pointers to them.
    if (auto entry = registeredDocuments.find(project); entry != registeredDocuments.end()) {
        entry->second.forEach([](const boost::shared_ptr<Document>& document) { uncountTitle(document.get()); });
    }
    registeredDocuments.erase(project);
    // These references would otherwise keep a document of the cleared project alive. They may also
    // name one that was made but never entered.
    if (recentDocument && recentDocument->getProject() == project) recentDocument.reset();
    if (recentText && recentText->getProject() == project) recentText.reset();
}

boost::shared_ptr<Document> DocumentRegistry::getDocument(Document* document) {
    if (!document) return {};
    // The null memo is answered with its own shared pointer, before any project or list is
    // consulted.
    const boost::shared_ptr<Memo> nullMemo = NullMemo::getShPtr();
    if (document == static_cast<Document*>(nullMemo.get())) return nullMemo;
    ListedDocuments& listed = registeredDocuments[document->getProject()];
    const int at = listed.indexOf(document);
    return at < 0 ? boost::shared_ptr<Document>() : listed.at(static_cast<std::size_t>(at));
}

int DocumentRegistry::getIndex(const boost::shared_ptr<Document>& document) {
    if (!document) return -1;
    return registeredDocuments[document->getProject()].indexOf(document.get());
}

// Counts the texts in front of this one and skips memos: in memo, T1, memo, T2 the answer for T2
// is 1. A null text gives 0.
int DocumentRegistry::getTextIndex(const boost::shared_ptr<Text>& text) {
    if (!text) return 0;
    int i = 0;
    bool found = false;
    registeredDocuments[text->getProject()].forEach([&](const boost::shared_ptr<Document>& d) {
        // forEach cannot be broken off, so once the text is found the remaining visits do nothing.
        if (found || d->getDocType() != TEXT_DOC_TYPE) return;
        if (d.get() == text.get())
            found = true;
        else
            ++i;
    });
    return i;
}

boost::shared_ptr<Document> DocumentRegistry::getSuccessor(const boost::shared_ptr<Document>& document) {
    ListedDocuments& listed = registeredDocuments[document->getProject()];
    const int at = listed.indexOf(document.get());
    // Empty both for the last document and for one that is not listed.
    if (at < 0 || static_cast<std::size_t>(at) + 1 >= listed.size()) return {};
    return listed.at(static_cast<std::size_t>(at) + 1);
}

std::list<boost::shared_ptr<Document>> DocumentRegistry::getAllDocuments(const boost::shared_ptr<Project>& project) {
    std::list<boost::shared_ptr<Document>> result;
    registeredDocuments[project].forEach([&result](const boost::shared_ptr<Document>& d) { result.push_back(d); });
    return result;
}

std::list<boost::shared_ptr<Text>> DocumentRegistry::getAllTexts(const boost::shared_ptr<Project>& project) {
    std::list<boost::shared_ptr<Text>> result;
    registeredDocuments[project].forEach([&result](const boost::shared_ptr<Document>& d) {
        if (auto text = boost::dynamic_pointer_cast<Text>(d)) result.push_back(text);
    });
    return result;
}

std::list<boost::shared_ptr<Memo>> DocumentRegistry::getAllMemos(const boost::shared_ptr<Project>& project) {
    std::list<boost::shared_ptr<Memo>> result;
    registeredDocuments[project].forEach([&result](const boost::shared_ptr<Document>& d) {
        if (auto memo = boost::dynamic_pointer_cast<Memo>(d)) result.push_back(memo);
    });
    return result;
}

// Goes through the project's codes instead of the registry's lists, so a memo counts here whether
// or not it was entered. A null project gives an empty list.
std::list<boost::shared_ptr<Memo>> DocumentRegistry::getAllCodeComments(const boost::shared_ptr<Project>& project) {
    std::list<boost::shared_ptr<Memo>> result;
    if (!project) return result;
    for (const auto& code : project->getCodes())
        if (code->hasMemo()) result.push_back(code->getMemo());
    return result;
}

boost::shared_ptr<Text> DocumentRegistry::getText(const boost::shared_ptr<Project>& project,
                                                  const std::wstring& title) {
    const auto titles = textTitles.find(project.get());
    if (titles == textTitles.end()) return {};
    const auto named = titles->second.find(title);
    if (named == titles->second.end()) return {};
    // The first in the registry's order among those that bear it.
    ListedDocuments& listed = registeredDocuments[project];
    int first = -1;
    // Texts stand under a title in the order they were counted or renamed, so their indexes are
    // compared: with two at 7 and 2, the one at 2 is returned.
    for (const Text* text : named->second) {
        const int at = listed.indexOf(text);
        if (at >= 0 && (first < 0 || at < first)) first = at;
    }
    if (first < 0) return {};
    return boost::static_pointer_cast<Text>(listed.at(static_cast<std::size_t>(first)));
}

// The number is always added to the title as given: with "A" and "A_1" taken, "A" becomes "A_2",
// while "A_1" becomes "A_1_1". Nothing is reserved; the result is taken only once a text bearing
// it is entered.
std::wstring DocumentRegistry::testTitle(const std::wstring& title, const boost::shared_ptr<Project>& project) {
    const auto titles = textTitles.find(project.get());
    auto taken = [&](const std::wstring& candidate) {
        if (titles == textTitles.end()) return false;
        const auto found = titles->second.find(candidate);
        return found != titles->second.end() && !found->second.empty();
    };
    std::wstring candidate = title;
    for (int n = 1; taken(candidate); ++n) candidate = title + L"_" + std::to_wstring(n);
    return candidate;
}

void DocumentRegistry::countTitle(const Document* document, const Project* project) {
    if (document->getDocType() != TEXT_DOC_TYPE) return;
    const auto* text = static_cast<const Text*>(document);
    // A text is counted once, under one project; a second call changes nothing.
    if (titledTexts.find(text) != nullptr) return;
    titledTexts[text] = project;
    textTitles[project][text->getTitle()].push_back(text);
}

namespace {
// Takes the text out of those bearing the title; the title goes with the
// last of them.
template <class Titles>
void dropTitled(Titles& titles, const std::wstring& title, const Text* text) {
    // Both a missing title and a text not found under it are tolerated.
    const auto found = titles.find(title);
    if (found == titles.end()) return;
    auto& texts = found->second;
    const auto at = std::find(texts.begin(), texts.end(), text);
    if (at != texts.end()) texts.erase(at);
    if (texts.empty()) titles.erase(found);
}
}  // namespace

void DocumentRegistry::uncountTitle(const Document* document) {
    if (document->getDocType() != TEXT_DOC_TYPE) return;
    const auto* text = static_cast<const Text*>(document);
    // The project comes from the time of counting, not from the text, so the right index is found
    // even if the text has been given another project since.
    const Project* const* counted = titledTexts.find(text);
    if (counted == nullptr) return;
    auto titles = textTitles.find(*counted);
    if (titles != textTitles.end()) {
        // Finds the entry only if the current title is the indexed one, so every change of title
        // has to pass through titleChanged.
        dropTitled(titles->second, text->getTitle(), text);
        if (titles->second.empty()) textTitles.erase(titles);
    }
    // Last, because counted points into this map.
    titledTexts.erase(text);
}

// A text not entered has nothing to update; insert will count it under the title it has then. The
// old title comes as an argument, so it makes no difference whether the text already bears the new
// one.
void DocumentRegistry::titleChanged(const Text* text, const std::wstring& before, const std::wstring& after) {
    const Project* const* counted = titledTexts.find(text);
    if (counted == nullptr) return;
    // The project's entry stays even if dropTitled empties it for a moment, so this reference
    // remains valid for the addition below.
    auto& titles = textTitles[*counted];
    dropTitled(titles, before, text);
    titles[after].push_back(text);
}

std::list<boost::shared_ptr<Paragraph>> DocumentRegistry::buildParagraphList(
    const boost::shared_ptr<Document>& document) {
    std::list<boost::shared_ptr<Paragraph>> result;
    const std::vector<int> starts = document->getParaStarts();
    // Each paragraph runs to the start of the next. Starts 0, 5, 9 in a content of length 12 give
    // ranges (0, 5), (5, 4) and, after the loop, (9, 3), as start and length.
    for (size_t i = 1; i < starts.size(); ++i)
        result.push_back(boost::make_shared<Paragraph>(document, Range(starts[i - 1], starts[i] - starts[i - 1])));
    // Without any starts the whole content is one paragraph, so the result is never empty.
    const int last = starts.empty() ? 0 : starts.back();
    result.push_back(boost::make_shared<Paragraph>(document, Range(last, document->getContentLength() - last)));
    return result;
}
