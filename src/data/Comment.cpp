/*
 * Attaches a memo to a range of a document and describes the commented passage, as a quote or as a
 * reference with paragraph numbers. The quote reads the document's plain content and word
 * boundaries, shortening a long passage to its beginning and end. The link between comment and
 * memo runs both ways, the memo knowing its owner, so code that follows it must not go round in a
 * circle.
 */
#include "data/Comment.h"

#include <algorithm>
#include <vector>

#include "PreferenceManager.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "utils/HashCode.h"

namespace {
std::wstring interfaceText(const char* key) {
    if (!languagePrefs) return std::wstring();
    return languagePrefs->GetPref(key).ToStdWstring();
}

// Comments up to this length are quoted whole.
const int SHORT_QUOTE_LENGTH = 60;
// Fewer collected words than this: the comment is quoted whole.
const int MIN_WORDS_TO_SHORTEN = 7;
}  // namespace

Comment::Comment(const boost::shared_ptr<Document>& document, const Range& range, const boost::shared_ptr<Memo>& memo)
    : DataItem(), Passage(document, range), Memoable(memo) {
    // DataItem, a virtual base, is built first and with the null project, so the document's
    // project is set afterwards. A comment without a document keeps the null project.
    if (document) setProject(document->getProject());
}

Comment::Comment(const Comment& other) : Comment(other.document, other.range, other.getMemo()) {}

Comment::~Comment() = default;

Passage* Comment::clone() {
    return new Comment(*this);
}

bool Comment::mergeable(const boost::shared_ptr<Passage>& other) {
    if (!other || other->getType() != PassageType::COMMENT) return false;
    return Passage::mergeable(other.get());
}

std::wstring Comment::toString() {
    const boost::shared_ptr<Memo> memo = getMemo();
    return Passage::toString() + L"  memo: " + (memo ? memo->toString() : std::wstring());
}

int Comment::hashCode() {
    HashCode hash;
    hash.add(Passage::hashCode());
    // The memo's own text part: the memo's full hash takes in its owner, this
    // comment, and would never end.
    if (const boost::shared_ptr<Memo> memo = getMemo()) hash.add(memo->Document::hashCode());
    return hash.getHashCode();
}

std::wstring Comment::getShortInfo() {
    // The null document is recognised by its address, because its content is not empty and the
    // length test alone would let it through.
    if (!document || document.get() == NullDocument::getShPtr().get() || document->getContentLength() <= 0)
        return std::wstring();
    const int n = document->getContentLength();
    // Plain content clipped to the document, so that a range reaching beyond
    // it quotes what there is.
    auto plain = [this, n](int from, int to) {
        // The start is clipped first, as it is the lower bound for the end. With 100 characters,
        // 90 to 130 becomes 90 to 100, and 120 to 130 becomes the empty range at 100.
        from = std::clamp(from, 0, n);
        to = std::clamp(to, from, n);
        return document->getPlainContent(Range(from, to - from));
    };
    std::wstring result = L"- " + interfaceText("QUOTE_OPENSIGN");
    if (getLength() <= SHORT_QUOTE_LENGTH) {
        result += plain(getStart(), getEnd());
    } else {
        std::vector<Range> words;
        int e = document->getWordRange(getStart()).getEnd();
        while (e < getEnd()) {
            // e lies just behind a word, so e - 1 is a position inside it. A word that reaches the
            // end of the comment is not collected.
            words.push_back(document->getWordRange(e - 1));
            const int next = document->getNextWordEnd(e);
            // At the end of the document there may be no further word end; without this the loop
            // would not finish.
            if (next <= e) break;
            e = next;
        }
        if (static_cast<int>(words.size()) < MIN_WORDS_TO_SHORTEN) {
            result += plain(getStart(), getEnd());
        } else {
            // With the minimum of 7 words, words[2] and words[4] bound the two parts, so they
            // cannot overlap and at least words[3] is left out. The second part runs to the
            // comment's end and so includes the last word, which was not collected.
            result += plain(getStart(), words[2].getEnd());
            result += L" ... ";
            result += plain(words[words.size() - 3].getStart(), getEnd());
        }
    }
    result += interfaceText("QUOTE_CLOSESIGN") + L" -";
    return result;
}

std::wstring Comment::buildReference() {
    auto* text = dynamic_cast<Text*>(document.get());
    if (!text) return std::wstring();
    const int a = text->getNonemptyParagraphByPosition(getStart()) + 1;
    const int b = text->getNonemptyParagraphByPosition(getEnd()) + 1;
    std::wstring result = text->getTitle() + L", " + interfaceText("PARAGRAPH") + L" " + std::to_wstring(a);
    if (b != a) result += L" - " + std::to_wstring(b);
    return result;
}

bool Comment::isMemoOfComment(const boost::shared_ptr<Document>& document) {
    auto memo = boost::dynamic_pointer_cast<Memo>(document);
    if (!memo) return false;
    // A memo whose owner no longer exists counts as no comment's memo.
    const boost::shared_ptr<Memoable> owner = memo->getOwner().lock();
    return owner && boost::dynamic_pointer_cast<Comment>(owner);
}
