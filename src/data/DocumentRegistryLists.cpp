// The document registry's lists: making, entering, moving and removing the
// texts and memos of each project, and the queries over them. The
// notifications are in DocumentRegistry.cpp.
#include <wx/log.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Passage.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/Converter.h"

std::map<boost::shared_ptr<Project>, DocumentRegistry::ListedDocuments> DocumentRegistry::registeredDocuments;
std::map<const Project*, std::unordered_map<std::wstring, DocumentRegistry::TitledTexts>> DocumentRegistry::textTitles;
std::unordered_map<const Text*, const Project*> DocumentRegistry::titledTexts;
boost::shared_ptr<Document> DocumentRegistry::recentDocument;
boost::shared_ptr<Text> DocumentRegistry::recentText;

namespace {
// What Text::getDocType() gives, and only a Text.
constexpr int TEXT_DOC_TYPE = 1;
}  // namespace

int DocumentRegistry::ListedDocuments::indexOf(const Document* document) {
    auto it = places.find(document);
    if (it == places.end()) return -1;
    Place& place = it->second;
    const std::size_t now = firstShift + shifts.size();
    if (place.since < now) {
        std::size_t index = place.index;
        for (auto shift = shifts.begin() + static_cast<std::ptrdiff_t>(place.since - firstShift); shift != shifts.end();
             ++shift)
            if (index >= shift->from) index = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(index) + shift->delta);
        place = Place{index, now};
    }
    if (place.index < order.size() && order[place.index].get() == document) return static_cast<int>(place.index);
    // Never expected: every edit of the order is recorded.
    for (std::size_t i = 0; i < order.size(); ++i) places[order[i].get()] = Place{i, now};
    const std::size_t index = places[document].index;
    return index < order.size() && order[index].get() == document ? static_cast<int>(index) : -1;
}

void DocumentRegistry::ListedDocuments::record(Shift shift) {
    shifts.push_back(shift);
    // Past this many edits a lookup would walk more edits than setting every
    // place anew costs per edit.
    const std::size_t limit = std::max<std::size_t>(64, static_cast<std::size_t>(std::sqrt(order.size())) * 4);
    if (shifts.size() <= limit) return;
    firstShift += shifts.size();
    shifts.clear();
    for (std::size_t i = 0; i < order.size(); ++i) places[order[i].get()] = Place{i, firstShift};
}

bool DocumentRegistry::ListedDocuments::insertAt(std::size_t index, const boost::shared_ptr<Document>& document) {
    if (places.count(document.get())) return false;
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(index), document);
    // Appended, the document moves no other.
    if (index + 1 < order.size()) record(Shift{index, 1});
    places.emplace(document.get(), Place{index, firstShift + shifts.size()});
    return true;
}

void DocumentRegistry::ListedDocuments::eraseAt(std::size_t index) {
    places.erase(order[index].get());
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < order.size()) record(Shift{index + 1, -1});
}

boost::shared_ptr<Text> DocumentRegistry::getRecentText(const boost::shared_ptr<Project>&) {
    return recentText;
}

boost::shared_ptr<Text> DocumentRegistry::createText(const std::wstring& title,
                                                     const boost::shared_ptr<Project>& project) {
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

boost::shared_ptr<Text> DocumentRegistry::createText(const std::wstring& title, const std::wstring& content,
                                                     const std::vector<int>& paraStarts,
                                                     const boost::shared_ptr<Memo>& memo,
                                                     const boost::shared_ptr<Project>& project) {
    auto text = boost::make_shared<Text>(testTitle(title, project), content, paraStarts, memo, project);
    recentDocument = text;
    recentText = text;
    return text;
}

boost::shared_ptr<Memo> DocumentRegistry::createMemo(const boost::weak_ptr<Memoable>& owner) {
    auto memo = boost::make_shared<Memo>(owner);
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
                                                     const std::wstring& content, const std::vector<int>& paraStarts) {
    auto memo = boost::make_shared<Memo>(owner, content, paraStarts);
    recentDocument = memo;
    return memo;
}

void DocumentRegistry::insert(const boost::shared_ptr<Document>& document, int index,
                              const boost::shared_ptr<Project>& project, bool notify) {
    document->setProject(project);
    ListedDocuments& listed = registeredDocuments[project];
    if (listed.contains(document.get())) return;
    const std::size_t size = listed.order.size();
    listed.insertAt(index < 0 || index >= static_cast<int>(size) ? size : static_cast<std::size_t>(index), document);
    countTitle(document.get(), project.get());
    recentDocument = document;
    if (notify) createNotification(document.get());
}

void DocumentRegistry::remove(const boost::shared_ptr<Document>& documentArg) {
    // Held here: the argument may be the very list entry that is erased.
    const boost::shared_ptr<Document> document = documentArg;
    if (!document) return;
    if (!registeredDocuments[document->getProject()].contains(document.get())) return;
    beforeDeleteNotification(document.get());
    ListedDocuments& again = registeredDocuments[document->getProject()];
    const int at = again.indexOf(document.get());
    if (at >= 0) {
        again.eraseAt(static_cast<std::size_t>(at));
        uncountTitle(document.get());
    }
    afterDeleteNotification(document.get());
}

void DocumentRegistry::moveBefore(const boost::shared_ptr<Document>& document,
                                  const boost::shared_ptr<Document>& other) {
    ListedDocuments& listed = registeredDocuments[document->getProject()];
    const int at = listed.indexOf(document.get());
    if (at < 0) {
        wxLogWarning("DocumentRegistry::moveBefore: document not in registry");
        return;
    }
    const boost::shared_ptr<Document> moved = listed.order[static_cast<std::size_t>(at)];
    listed.eraseAt(static_cast<std::size_t>(at));
    const int place = other ? listed.indexOf(other.get()) : -1;
    listed.insertAt(place < 0 ? listed.order.size() : static_cast<std::size_t>(place), moved);
    afterMoveNotification(moved.get());
}

void DocumentRegistry::moveTo(const boost::shared_ptr<Document>& document, int index) {
    ListedDocuments& listed = registeredDocuments[document->getProject()];
    const int at = listed.indexOf(document.get());
    if (at < 0) {
        wxLogWarning("DocumentRegistry::moveTo: document not in registry");
        return;
    }
    const boost::shared_ptr<Document> moved = listed.order[static_cast<std::size_t>(at)];
    listed.eraseAt(static_cast<std::size_t>(at));
    listed.insertAt(std::min(static_cast<std::size_t>(std::max(index, 0)), listed.order.size()), moved);
    afterMoveNotification(moved.get());
}

void DocumentRegistry::clear(const boost::shared_ptr<Project>& project) {
    const std::vector<boost::shared_ptr<Document>> documents = registeredDocuments[project].order;
    for (const auto& document : documents) {
        beforeDeleteNotification(document.get());
        ListedDocuments& listed = registeredDocuments[project];
        // As a rule the document is the first one left.
        const int at = !listed.order.empty() && listed.order.front() == document ? 0 : listed.indexOf(document.get());
        if (at >= 0) {
            listed.eraseAt(static_cast<std::size_t>(at));
            uncountTitle(document.get());
        }
        afterDeleteNotification(document.get());
    }
    if (auto rest = registeredDocuments.find(project); rest != registeredDocuments.end()) {
        for (const auto& document : rest->second.order) uncountTitle(document.get());
    }
    registeredDocuments.erase(project);
}

void DocumentRegistry::bulkClear(const boost::shared_ptr<Project>& project) {
    if (auto entry = registeredDocuments.find(project); entry != registeredDocuments.end()) {
        for (const auto& document : entry->second.order) uncountTitle(document.get());
    }
    registeredDocuments.erase(project);
    if (recentDocument && recentDocument->getProject() == project) recentDocument.reset();
    if (recentText && recentText->getProject() == project) recentText.reset();
}

boost::shared_ptr<Document> DocumentRegistry::getDocument(Document* document) {
    if (!document) return {};
    const boost::shared_ptr<Memo> nullMemo = NullMemo::getShPtr();
    if (document == static_cast<Document*>(nullMemo.get())) return nullMemo;
    ListedDocuments& listed = registeredDocuments[document->getProject()];
    const int at = listed.indexOf(document);
    return at < 0 ? boost::shared_ptr<Document>() : listed.order[static_cast<std::size_t>(at)];
}

int DocumentRegistry::getIndex(const boost::shared_ptr<Document>& document) {
    if (!document) return -1;
    return registeredDocuments[document->getProject()].indexOf(document.get());
}

int DocumentRegistry::getTextIndex(const boost::shared_ptr<Text>& text) {
    if (!text) return 0;
    int i = 0;
    for (const auto& d : registeredDocuments[text->getProject()].order) {
        if (d->getDocType() != TEXT_DOC_TYPE) continue;
        if (d.get() == text.get()) return i;
        ++i;
    }
    return i;
}

boost::shared_ptr<Document> DocumentRegistry::getSuccessor(const boost::shared_ptr<Document>& document) {
    ListedDocuments& listed = registeredDocuments[document->getProject()];
    const int at = listed.indexOf(document.get());
    if (at < 0 || static_cast<std::size_t>(at) + 1 >= listed.order.size()) return {};
    return listed.order[static_cast<std::size_t>(at) + 1];
}

std::list<boost::shared_ptr<Document>> DocumentRegistry::getAllDocuments(const boost::shared_ptr<Project>& project) {
    const auto& order = registeredDocuments[project].order;
    return std::list<boost::shared_ptr<Document>>(order.begin(), order.end());
}

std::list<boost::shared_ptr<Text>> DocumentRegistry::getAllTexts(const boost::shared_ptr<Project>& project) {
    std::list<boost::shared_ptr<Text>> result;
    for (const auto& d : registeredDocuments[project].order)
        if (auto text = boost::dynamic_pointer_cast<Text>(d)) result.push_back(text);
    return result;
}

std::list<boost::shared_ptr<Memo>> DocumentRegistry::getAllMemos(const boost::shared_ptr<Project>& project) {
    std::list<boost::shared_ptr<Memo>> result;
    for (const auto& d : registeredDocuments[project].order)
        if (auto memo = boost::dynamic_pointer_cast<Memo>(d)) result.push_back(memo);
    return result;
}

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
    for (const Text* text : named->second) {
        const int at = listed.indexOf(text);
        if (at >= 0 && (first < 0 || at < first)) first = at;
    }
    if (first < 0) return {};
    return boost::static_pointer_cast<Text>(listed.order[static_cast<std::size_t>(first)]);
}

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
    if (!titledTexts.emplace(text, project).second) return;
    textTitles[project][text->getTitle()].push_back(text);
}

namespace {
// Takes the text out of those bearing the title; the title goes with the
// last of them.
template <class Titles>
void dropTitled(Titles& titles, const std::wstring& title, const Text* text) {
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
    const auto counted = titledTexts.find(text);
    if (counted == titledTexts.end()) return;
    auto titles = textTitles.find(counted->second);
    if (titles != textTitles.end()) {
        dropTitled(titles->second, text->getTitle(), text);
        if (titles->second.empty()) textTitles.erase(titles);
    }
    titledTexts.erase(counted);
}

void DocumentRegistry::titleChanged(const Text* text, const std::wstring& before, const std::wstring& after) {
    const auto counted = titledTexts.find(text);
    if (counted == titledTexts.end()) return;
    auto& titles = textTitles[counted->second];
    dropTitled(titles, before, text);
    titles[after].push_back(text);
}

std::list<boost::shared_ptr<Paragraph>> DocumentRegistry::buildParagraphList(
    const boost::shared_ptr<Document>& document) {
    std::list<boost::shared_ptr<Paragraph>> result;
    const std::vector<int> starts = document->getParaStarts();
    for (size_t i = 1; i < starts.size(); ++i)
        result.push_back(boost::make_shared<Paragraph>(document, Range(starts[i - 1], starts[i] - starts[i - 1])));
    const int last = starts.empty() ? 0 : starts.back();
    result.push_back(boost::make_shared<Paragraph>(document, Range(last, document->getContentLength() - last)));
    return result;
}
