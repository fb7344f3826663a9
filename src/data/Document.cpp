/*
 * Keeps a text as one string beside a list of the positions where its paragraphs start, and edits
 * both together. Paragraphs are separated by a single sign inside the string, and the look-ups are
 * binary searches, so the starts must stay in rising order and match the signs. An edit of the
 * text finds the affected paragraph, changes string and starts, counts contentChanges up and,
 * except in the bare insertText, ends with an update through DocumentRegistry. Stylings live in a
 * separate list; inserting and removing them is announced too, while expanding, narrowing and
 * overriding them is silent.
 */
#include "data/Document.h"

#include <boost/log/trivial.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "PreferenceManager.h"
#include "data/ContentRoom.h"
#include "data/DocumentRegistry.h"
#include "data/NullDeleter.h"
#include "utils/HashCode.h"

namespace {
// Takes one position in the content, so a paragraph starts one behind the sign that closes the one
// before: "ab", sign, "cd" has the starts 0 and 3.
const wchar_t PARAGRAPH_SIGN = L'\u2029';

std::wstring interfaceText(const char* key) {
    if (!languagePrefs) return std::wstring();
    return languagePrefs->GetPref(key).ToStdWstring();
}
// The paragraph numbers of a reference are positive; the digits are written
// here rather than by the C library, which is slow for wide strings.
void appendNumber(std::wstring& out, int number) {
    wchar_t digits[12];
    int count = 0;
    // Negated as unsigned, since the smallest int has no positive counterpart and negating it as
    // int would overflow.
    unsigned value = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        // Digits come out lowest first and are written backwards below. The loop body runs at
        // least once, so 0 gives "0".
        digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (number < 0) out += L'-';
    while (count > 0) out += digits[--count];
}
}  // namespace

std::uint64_t Document::CreationSerial::next() {
    // Documents are made on one thread at a time; the atomic keeps the serials
    // apart all the same.
    static std::atomic<std::uint64_t> made{1};
    // Only distinctness matters, not the order towards other memory, so relaxed is enough. The
    // first serial is 1.
    return made.fetch_add(1, std::memory_order_relaxed);
}

// Even an empty document has one paragraph, starting at 0; the look-ups by position count on a
// first start.
Document::Document() : paraStarts{0} {}

// The content is not searched for paragraph signs: it counts as one paragraph until further starts
// are inserted.
Document::Document(const std::wstring& content) : content(content), paraStarts{0} {}

// The starts are taken as given, without a check; they must rise and fit the signs in the content.
Document::Document(std::wstring content, std::vector<int> starts)
    : content(std::move(content)), paraStarts(std::move(starts)) {}

Document::Document(const std::list<std::wstring>& paragraphs) {
    // Sized once: a long text is not worth growing paragraph by paragraph.
    size_t length = 0;
    for (const std::wstring& paragraph : paragraphs) length += paragraph.size() + 1;
    content.reserve(vn::contentRoomFor(length));
    paraStarts.reserve(paragraphs.size());
    for (const std::wstring& paragraph : paragraphs) {
        paraStarts.push_back(static_cast<int>(content.size()));
        content += paragraph;
        content += PARAGRAPH_SIGN;
    }
    // Every paragraph got a sign behind it, but signs only separate, so the last one goes. "ab"
    // and "cd" leave 5 characters with the starts 0 and 3.
    if (!content.empty()) content.pop_back();
    if (paraStarts.empty()) paraStarts.push_back(0);
}

// The copy gets an id of its own and the null project; whoever clones a document has to set the
// project.
Document::Document(const Document* other)
    : DataItem(), content(other->content), paraStarts(other->paraStarts), styles(other->styles) {}

Document::~Document() = default;

boost::shared_ptr<Document> Document::clone() {
    return boost::make_shared<Document>(this);
}

int Document::getDocType() const {
    return 0;
}

boost::shared_ptr<Document> Document::getNullObject() {
    return NullDocument::getShPtr();
}

std::wstring Document::getReferenceString(const Range& range) {
    if (range == Range::NULL_RANGE) return std::wstring();
    const int p1 = 1 + getNonemptyParagraphByPosition(range.getStart());
    // The range's end lies behind its last character, hence the - 1: with starts 0 and 3, the
    // range 0 to 3 still names paragraph 1 alone. An empty range may give p2 below p1, and then
    // only p1 is printed.
    const int p2 = 1 + getNonemptyParagraphByPosition(range.getEnd() - 1);
    std::wstring result = interfaceText("PARAGRAPH");
    result += L' ';
    appendNumber(result, p1);
    if (p1 < p2) {
        result += L" - ";
        appendNumber(result, p2);
    }
    return result;
}

std::wstring Document::toString() {
    return toString(false);
}

std::wstring Document::toString(bool detailed) {
    std::wostringstream out;
    if (detailed)
        out << L"Document: ";
    else
        out << L'"' << content << L"\" with ";
    out << content.size() << L" chars in " << paraStarts.size() << L" paragraphs. " << getParaStartsString()
        << L" @ " << static_cast<const void*>(this) << L":" << hashCode();
    return out.str();
}

int Document::hashCode() {
    HashCode hash;
    hash.add(styles.hashCode());
    for (int start : paraStarts) hash.add(start);
    return hash.getHashCode();
}

bool Document::isMemoable() const {
    return false;
}

std::wstring Document::getPlainContent(const Range& range) {
    // A start exactly at the content's end is allowed and gives an empty string. A negative length
    // counts as 0, and one reaching too far is cut off by substr.
    if (range.getStart() < 0 || range.getStart() > getContentLength())
        throw std::out_of_range("Document::getPlainContent: start beyond the content");
    return content.substr(range.getStart(), std::max(0, range.getLength()));
}

void Document::insertText(int position, const std::wstring& text) {
    if (position < 0 || position > getContentLength())
        throw std::out_of_range("Document::insertText: position outside the content");
    const int index = getParagraphIndexByCharIndex(position);
    ++contentChanges;
    content.insert(static_cast<size_t>(position), text);
    const int n = static_cast<int>(text.size());
    // Only paragraphs behind the one holding the position move. With starts 0 and 3, two
    // characters inserted at 2 move the 3 to 5; inserted at 3 they join the second paragraph,
    // whose start stays. No update is sent from here.
    for (size_t i = static_cast<size_t>(index) + 1; i < paraStarts.size(); ++i) paraStarts[i] += n;
    startsChanged();
}

std::wstring Document::getSubcontent(int start, int length) const {
    // Unlike getPlainContent, a start outside the content gives an empty string instead of an
    // exception.
    if (start < 0 || start >= getContentLength() || length <= 0) return std::wstring();
    return content.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

std::wstring Document::getSubcontent(const Range& range) const {
    return getSubcontent(range.getStart(), range.getLength());
}

std::wstring Document::getTextForParagraph(int index) const {
    const int n = getParagraphCount();
    if (index < 0 || index >= n) return std::wstring();
    const int start = paraStarts[index];
    // One less than the next start, which leaves out the paragraph sign; the last paragraph has
    // none and ends with the content.
    const int end = index + 1 < n ? paraStarts[index + 1] - 1 : getContentLength();
    if (start >= getContentLength() || end <= start) return std::wstring();
    return content.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

bool Document::isParSign(int position) const {
    // Positions outside the content count as signs, so a walk in either direction stops at the
    // edges.
    if (position < 0 || position >= getContentLength()) return true;
    return content[static_cast<size_t>(position)] == PARAGRAPH_SIGN;
}

int Document::findFirstInRange(const std::wstring& characters, int start, int length) const {
    if (characters.empty() || start < 0 || start >= getContentLength() || length <= 0) return -1;
    // The range alone is looked through, not the content behind it up to the
    // next hit (a block's look for a paragraph sign).
    const std::size_t from = static_cast<std::size_t>(start);
    const std::size_t n = std::min(content.size(), from + static_cast<std::size_t>(length)) - from;
    const wchar_t* range = content.data() + from;
    // One quick search per character, each only up to the best hit yet, in
    // stretches that grow from the start: a character that is missing (a
    // line feed in a text of paragraphs) costs what the nearest hit costs,
    // not the rest of the range, for each of the text's many blocks.
    std::size_t stretch = 256;
    // The windows are 256, 512, 1024 and so on, up to 1 << 20 characters. begin must advance by
    // the old width before the width doubles, or a gap would go unsearched.
    for (std::size_t begin = 0; begin < n; begin += stretch, stretch = std::min<std::size_t>(stretch * 2, 1 << 20)) {
        std::size_t end = std::min(n, begin + stretch);
        int found = -1;
        for (const wchar_t c : characters) {
            const wchar_t* hit = std::wmemchr(range + begin, c, end - begin);
            if (!hit) continue;
            // Counted from start, not from the beginning of the content; callers have to add start
            // themselves.
            found = static_cast<int>(hit - range);
            // The next character is sought only before this hit, so a later find is always nearer.
            // Looking for "cb" in "xxbxc", c is found at 4, then b at 2, and 2 is returned.
            end = static_cast<std::size_t>(found);
        }
        if (found >= 0) return found;
    }
    return -1;
}

int Document::findFirstInRange(const std::wstring& characters, const Range& range) const {
    return findFirstInRange(characters, range.getStart(), range.getLength());
}

int Document::getParaStartPosition(int index) const {
    if (index < 0 || index >= getParagraphCount()) return -1;
    return paraStarts[index];
}

int Document::getParagraphIndexByCharIndex(int position) const {
    const int n = getParagraphCount();
    if (n == 0) return -1;
    // Finds the first start behind the position; the paragraph before it holds the position. A
    // position equal to a start therefore belongs to the paragraph beginning there, and a
    // paragraph sign to the one it closes.
    auto it = std::upper_bound(paraStarts.begin(), paraStarts.end(), position);
    // Reached by a position before the first start, such as -1: the answer is the last paragraph,
    // not -1.
    if (it == paraStarts.begin()) return n - 1;
    return static_cast<int>(it - paraStarts.begin()) - 1;
}

int Document::getParaStartForIndex(int position) const {
    auto it = std::upper_bound(paraStarts.begin(), paraStarts.end(), position);
    if (it == paraStarts.begin()) return 0;
    return *std::prev(it);
}

int Document::getNonemptyParagraphByPosition(int position) const {
    const int n = getParagraphCount();
    auto it = std::upper_bound(paraStarts.begin(), paraStarts.end(), position);
    const int k = static_cast<int>(it - paraStarts.begin()) - 1;  // the last paragraph starting at or before
    if (k < 0) return -1;
    // The table is built on demand and holds only while the starts stay the same. Whether the last
    // paragraph is empty is not in it, as that depends on the content's length, which appendText
    // changes without touching the starts.
    if (!nonEmptyCountValid) {
        // A paragraph before the last is non-empty when the next start lies
        // more than one position after its own.
        nonEmptyBefore.assign(static_cast<size_t>(n), 0);
        for (int i = 1; i < n; ++i)
            nonEmptyBefore[i] = nonEmptyBefore[i - 1] + (paraStarts[i] > paraStarts[i - 1] + 1 ? 1 : 0);
        nonEmptyCountValid = true;
    }
    // The last paragraph is non-empty when it starts before the content end.
    const bool lastNonEmpty =
        k + 1 < n ? paraStarts[k + 1] > paraStarts[k] + 1 : paraStarts[k] < getContentLength();
    // An empty paragraph shares the number of the non-empty one before it. For "ab", two signs,
    // "cd", the starts are 0, 3, 4 and the table 0, 1, 1: position 4 gives 1 + 1 - 1 = 1, position
    // 3 gives 1 + 0 - 1 = 0. With no non-empty paragraph up to there the result is -1.
    return nonEmptyBefore[k] + (lastNonEmpty ? 1 : 0) - 1;
}

std::vector<int> Document::getParaStartsInRange(const Range& range) const {
    auto first = std::lower_bound(paraStarts.begin(), paraStarts.end(), range.getStart());
    // Both ends count: with starts 0, 3 and 6, the range 3 to 6 gives 3 and 6.
    auto last = std::upper_bound(first, paraStarts.end(), range.getEnd());
    return std::vector<int>(first, last);
}

Range Document::getRangeByParagraphBounding(const Range& range) const {
    const int n = getParagraphCount();
    const int first = getParagraphIndexByCharIndex(range.getStart());
    const int start = first < 0 ? 0 : paraStarts[first];
    const int last = getParagraphIndexByCharIndex(range.getEnd());
    // Reaches up to the next start, so the closing paragraph sign is included. With starts 0, 3
    // and 6, the range 1 to 4 widens to 0 to 6; an end at 3 already takes in the second paragraph.
    const int end = last >= 0 && last + 1 < n ? paraStarts[last + 1] : getContentLength();
    return Range(start, end - start);
}

std::vector<Range> Document::getParaTextRanges() const {
    std::vector<Range> result;
    const int n = getParagraphCount();
    result.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int start = paraStarts[i];
        const int end = i + 1 < n ? paraStarts[i + 1] - 1 : getContentLength();
        result.emplace_back(start, end - start);
    }
    return result;
}

std::wstring Document::getParaStartsString() const {
    std::wostringstream out;
    out << L'[';
    for (size_t i = 0; i < paraStarts.size(); ++i) {
        if (i > 0) out << L", ";
        out << paraStarts[i];
    }
    out << L']';
    return out.str();
}

namespace {

// The starts that an insertion at the position adds behind the paragraph
// start `previous`, in place: each moved by the position, one equal to the
// start before it left out.
void keepAddedStarts(std::vector<int>& starts, int position, int previous) {
    std::size_t kept = 0;
    for (const int r : starts) {
        const int start = position + r;
        // Behind start 0, relative starts 0, 3, 3 at position 0 leave just 3. Writing in place
        // works because the write index never passes the one being read.
        if (start == previous) continue;
        starts[kept++] = start;
        previous = start;
    }
    starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(kept), starts.end());
}

}  // namespace

void Document::insertParaStarts(int position, const std::vector<int>& relativeStarts) {
    if (relativeStarts.empty()) return;
    int index = getParagraphIndexByCharIndex(position);
    if (index < 0) return;
    std::vector<int> added(relativeStarts);
    keepAddedStarts(added, position, paraStarts[static_cast<size_t>(index)]);
    // The new starts go directly behind the paragraph holding the position. The list stays in
    // order only if they rise and lie within the inserted text.
    paraStarts.insert(paraStarts.begin() + index + 1, added.begin(), added.end());
    startsChanged();
}

void Document::insertTextWithParStarts(int position, const std::wstring& text, std::vector<int> relativeStarts) {
    // The text has to go in first: it moves the later starts, and starts added before it would be
    // moved as well. With starts 0 and 3, three characters at 1 with relative start 2 give 0 and
    // 6, then 0, 3 and 6.
    insertText(position, text);
    insertParaStarts(position, relativeStarts);
    sendUpdate(Range(position, static_cast<int>(text.size())), EditMode::INSERT, DocumentProperty::CONTENT);
}

void Document::insertTextWithParStarts(int position, std::wstring&& text, std::vector<int> relativeStarts) {
    // Taking over the string is possible only when there is nothing to keep. In an empty document
    // a position other than 0 also goes this way and is rejected by insertText.
    if (!content.empty() || position != 0) {
        insertTextWithParStarts(position, static_cast<const std::wstring&>(text), std::move(relativeStarts));
        return;
    }
    // A long imported text would otherwise live twice until the caller lets
    // its copy go.
    const int index = getParagraphIndexByCharIndex(0);
    // Read before the move, as the text's size can't be relied on afterwards and the update needs
    // it.
    const int length = static_cast<int>(text.size());
    ++contentChanges;
    content = std::move(text);
    for (size_t i = static_cast<size_t>(index) + 1; i < paraStarts.size(); ++i) paraStarts[i] += length;
    startsChanged();
    // The given starts become the document's in place: a text of many short
    // paragraphs holds them twice at most, not three times.
    if (const int at = relativeStarts.empty() ? -1 : getParagraphIndexByCharIndex(0); at >= 0) {
        keepAddedStarts(relativeStarts, 0, paraStarts[static_cast<size_t>(at)]);
        paraStarts.insert(paraStarts.begin() + at + 1, relativeStarts.begin(), relativeStarts.end());
    }
    sendUpdate(Range(0, length), EditMode::INSERT, DocumentProperty::CONTENT);
}

void Document::removeContent(const Range& range) {
    const int s = range.getStart();
    const int n = range.getLength();
    // Checked before anything changes, so a bad range leaves the document as
    // it was.
    if (s < 0 || n < 0 || s > getContentLength())
        throw std::out_of_range("Document::removeContent: range outside the content");
    const int i = getParagraphIndexByCharIndex(s);
    const int j = getParagraphIndexByCharIndex(s + n);
    // Drops each start behind s up to and including s + n, since the sign before it is removed.
    // With starts 0, 3 and 6, removing 2 characters at 2 drops the 3 and moves the 6 to 4.
    if (j > i) paraStarts.erase(paraStarts.begin() + i + 1, paraStarts.begin() + j + 1);
    for (size_t k = static_cast<size_t>(i) + 1; k < paraStarts.size(); ++k) paraStarts[k] -= n;
    startsChanged();
    ++contentChanges;
    content.erase(static_cast<size_t>(s), static_cast<size_t>(n));
    sendUpdate(range, EditMode::DELETE, DocumentProperty::CONTENT);
}

void Document::appendText(const std::wstring& text) {
    const int oldLength = getContentLength();
    ++contentChanges;
    // Signs within the text create no paragraphs; it extends the last one, so the starts stay as
    // they are.
    content += text;
    sendUpdate(Range(oldLength, static_cast<int>(text.size())), EditMode::APPEND, DocumentProperty::CONTENT);
}

void Document::appendParagraph(const std::wstring& text) {
    BOOST_LOG_TRIVIAL(trace) << getParaStartsString();
    ++contentChanges;
    content += PARAGRAPH_SIGN;
    // Taken after the sign is added, so the start and the update's range lie behind it. An empty
    // document becomes an empty first paragraph and the new one at 1.
    const int start = getContentLength();
    paraStarts.push_back(start);
    startsChanged();
    content += text;
    sendUpdate(Range(start, static_cast<int>(text.size())), EditMode::APPEND, DocumentProperty::CONTENT);
    BOOST_LOG_TRIVIAL(trace) << getParaStartsString();
}

void Document::insertStyling(const Range& range, Style style) {
    // Acts as a switch: a range already covered by one single styling of this style loses it, any
    // other gains it. The update says INSERT either way, so observers must look at the stylings to
    // learn the outcome.
    const std::list<Range> covering = styles.getStylingsInRange(range, style);
    if (covering.size() == 1 && covering.front()[range])
        styles.removeStylings(range, style);
    else
        styles.addStyle(range, style);
    sendUpdate(range, EditMode::INSERT, DocumentProperty::STYLING);
}

void Document::removeStyling(const Range& range, Style style) {
    styles.removeStylings(range, style);
    sendUpdate(range, EditMode::DELETE, DocumentProperty::STYLING);
}

void Document::removeStylings(const Range& range) {
    for (Style style : {Style::UNDERLINE, Style::BOLD, Style::ITALIC, Style::STRIKETHROUGH}) {
        styles.removeStylings(range, style);
        // One update per style, four in all, even for a style that was not present.
        sendUpdate(range, EditMode::DELETE, DocumentProperty::STYLING);
    }
}

void Document::expandStyling(Range range) {
    // Sends no update, and neither do narrowStyling and overrideStylings; a caller that needs
    // observers told must see to it.
    styles.expandStylings(range);
}

void Document::narrowStyling(Range range) {
    styles.narrowStylings(range);
}

void Document::overrideStylings(StyleList other) {
    styles.overrideStyles(std::move(other));
}

void Document::sendUpdate(const Range& range, EditMode mode, DocumentProperty property) {
    DocumentRegistry::updateNotification(DocumentEvent(this, range, mode, property));
}

// Its content is a real text of 12 characters, so it can't be told from other documents by being
// empty, only by its address.
NullDocument::NullDocument() : Document(std::wstring(L"NullDocument")) {}

NullDocument& NullDocument::getInstance() {
    static NullDocument instance;
    return instance;
}

boost::shared_ptr<Document> NullDocument::getShPtr() {
    // The object is static and must not be deleted when the last pointer goes, hence the deleter
    // of its own.
    static const boost::shared_ptr<Document> ptr(&getInstance(), NullDeleter());
    return ptr;
}

int NullDocument::hashCode() {
    HashCode hash;
    hash.add(Document::hashCode());
    return hash.getHashCode();
}
