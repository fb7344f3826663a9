/*
 * Gives a document its title and a sorted list of timestamps. The lookups bisect that list by
 * position, so whatever changes it must keep the positions ascending. The timestamp methods touch
 * only the entries, not the characters in the content, and moving entries is the one change among
 * them that sends an update. Plain content is where both meet: the entries in a range are written
 * into the document's text.
 */
#include "data/Text.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "utils/HashCode.h"

namespace {
// Two comparators are needed because std::lower_bound passes the element first and
// std::upper_bound passes the searched value first.
bool positionLess(const Text::TimestampEntry& entry, int position) {
    return entry.first < position;
}
bool lessPosition(int position, const Text::TimestampEntry& entry) {
    return position < entry.first;
}
}  // namespace

void Text::setTitle(const std::wstring& value) {
    if (value == title) return;
    // The registry indexes the titles of the texts it lists.
    DocumentRegistry::titleChanged(this, title, value);
    // Assigned last, since the registry call above needs the old title, which the member holds
    // until here.
    title = value;
}

Text::Text(const std::wstring& title, std::wstring content, std::vector<int> paraStarts,
           const boost::shared_ptr<Memo>& memo, const boost::shared_ptr<Project>& project)
    : Memoable(memo), Document(std::move(content), std::move(paraStarts)), title(title) {
    setProject(project);
}

Text::Text(const std::wstring& title, const std::list<std::wstring>& paragraphs, const boost::shared_ptr<Memo>& memo,
           const boost::shared_ptr<Project>& project)
    : Memoable(memo), Document(paragraphs), title(title) {
    setProject(project);
}

Text::Text(const std::wstring& title, const boost::shared_ptr<Memo>& memo, const boost::shared_ptr<Project>& project)
    : Memoable(memo), Document(), title(title) {
    setProject(project);
}

Text::~Text() = default;

std::wstring Text::getReferenceString(const Range& range) {
    return getTitle() + L", " + Document::getReferenceString(range);
}

int Text::getDocType() const {
    return 1;
}

std::wstring Text::toString() {
    return L"\"" + title + L"\": " + Document::toString(true);
}

int Text::hashCode() {
    HashCode hash;
    // The media file and the timestamps are not added here; only the document's own hash and the
    // title are.
    hash.add(Document::hashCode());
    hash.add(wxString(title));
    return hash.getHashCode();
}

std::wstring Text::getPlainContent(const Range& range) {
    std::wstring result = Document::getPlainContent(range);
    const std::vector<TimestampEntry> inRange = getTimestampsInRange(range);
    // Runs from the last entry to the first, because each replacement lengthens the text behind
    // it. With offsets 2 and 5, writing twelve characters at 2 first would push the character at 5
    // to 16; starting with 5 leaves offset 2 valid.
    for (auto it = inRange.rbegin(); it != inRange.rend(); ++it) {
        const size_t offset = static_cast<size_t>(it->first - range.getStart());
        const std::wstring iso = it->second.getIsoString();
        // An entry just past the end of the text is appended, and one further out is left out.
        if (offset < result.size())
            result.replace(offset, 1, iso);
        else if (offset == result.size())
            result += iso;
    }
    return result;
}

void Text::insertTimestamp(int position, long millis) {
    // The lower bound puts a new entry ahead of those already at its position, so getTimeStampOn
    // then returns the newest one.
    auto it = std::lower_bound(timestamps.begin(), timestamps.end(), position, positionLess);
    timestamps.insert(it, TimestampEntry(position, Timestamp(millis)));
}

void Text::removeTimestamp(int position) {
    auto first = std::lower_bound(timestamps.begin(), timestamps.end(), position, positionLess);
    auto last = std::upper_bound(first, timestamps.end(), position, lessPosition);
    // With no entry at the position both bounds coincide and nothing is erased.
    timestamps.erase(first, last);
}

void Text::changeTimestamp(int position, const Timestamp& timestamp) {
    auto first = std::lower_bound(timestamps.begin(), timestamps.end(), position, positionLess);
    for (auto it = first; it != timestamps.end() && it->first == position; ++it) it->second = timestamp;
}

void Text::moveTimestamps(int position, int delta) {
    // The moved entries keep their order among themselves. A negative delta must not carry them
    // past earlier entries: with entries at 5 and 9, moving from 9 by -3 gives 6 and keeps the
    // list sorted, while -5 would give 4 and break the bisection.
    for (TimestampEntry& entry : timestamps)
        if (entry.first >= position) entry.first += delta;
    sendUpdate(Range(position, delta), EditMode::MOVE, DocumentProperty::TIMESTAMPS);
}

Timestamp Text::getTimeStampOn(int position) const {
    auto it = std::lower_bound(timestamps.begin(), timestamps.end(), position, positionLess);
    if (it != timestamps.end() && it->first == position) return it->second;
    return Timestamp();
}

Text::TimestampEntry Text::getPrevTimestampFrom(int position) const {
    // The lower bound is the first entry at or after the position, so its predecessor lies
    // strictly before it. With entries at 5 and 9, asking from 9 gives 5.
    auto it = std::lower_bound(timestamps.begin(), timestamps.end(), position, positionLess);
    if (it == timestamps.begin()) return TimestampEntry(-1, Timestamp());
    return *std::prev(it);
}

Text::TimestampEntry Text::getNextTimestampFrom(int position) const {
    auto it = std::upper_bound(timestamps.begin(), timestamps.end(), position, lessPosition);
    if (it == timestamps.end()) return TimestampEntry(-1, Timestamp());
    return *it;
}

std::vector<Text::TimestampEntry> Text::getTimestampsInRange(const Range& range) const {
    std::vector<TimestampEntry> result;
    if (range.getLength() <= 0) return result;
    auto first = std::lower_bound(timestamps.begin(), timestamps.end(), range.getStart(), positionLess);
    // The end is exclusive: a range from 5 to 9 includes an entry at 5 but not one at 9, so
    // adjoining ranges never both report it.
    for (auto it = first; it != timestamps.end() && it->first < range.getEnd(); ++it) result.push_back(*it);
    return result;
}
