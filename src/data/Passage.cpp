/*
 * Ties a range of positions to a document and compares, trims and extends that range against the
 * document's text. Equality and merging ask for the same Document object, not for equal text. Code
 * here that moves a range writes it first and then calls noteChange, which for codings and
 * comments raises the shared change stamp and reaches the document through noteDocumentChange.
 */
#include "data/Passage.h"

#include <algorithm>
#include <sstream>

#include "data/Document.h"
#include "utils/HashCode.h"

// Defined here because the header only forward-declares Document. The pointer is not tested again:
// noteChange calls this only when a document is set.
void Passage::noteDocumentChange() { document->notePassageChange(); }

namespace {
bool isBlockSeparator(wchar_t c) {
    return c == L'\r' || c == L'\n' || c == L'\u2029';
}
}  // namespace

Passage::Passage(const boost::shared_ptr<Document>& document, const Range& range)
    : document(document), range(range) {}

Passage::~Passage() = default;

bool Passage::mergeable(const boost::shared_ptr<Passage>& other) {
    return mergeable(other.get());
}

bool Passage::mergeable(Passage* other) {
    if (!other) return false;
    // Two passages without a document also count as having the same one here.
    return document.get() == other->document.get() && range.mergeable(other->range);
}

std::wstring Passage::toString() {
    std::wostringstream out;
    out << L"start: " << range.getStart() << L"  length: " << range.getLength() << L"  document: "
        << (document ? document->toString() : std::wstring()) << L"\t(" << static_cast<const void*>(this) << L")";
    return out.str();
}

int Passage::hashCode() {
    HashCode hash;
    if (document) hash.add(document->hashCode());
    hash.add(range.hashCode());
    return hash.getHashCode();
}

// The other passage must not be null, unlike in mergeable.
bool Passage::isLessThen(Passage* other) {
    return range < other->range;
}

std::wstring Passage::getPassageContent() const {
    if (!document) return std::wstring();
    return document->getSubcontent(range);
}

bool Passage::isInvisible() const {
    return !document || document->isInvisibleRange(range);
}

bool Passage::isInSameDocument(const Passage* other) const {
    return other && document.get() == other->document.get();
}

bool Passage::operator==(const Passage& other) const {
    return document.get() == other.document.get() && range == other.range;
}

bool Passage::compare(const boost::shared_ptr<Passage>& a, const boost::shared_ptr<Passage>& b) {
    return *a < *b;
}

bool Passage::isDirectNeighbour(Passage* other) {
    if (other == this) return true;
    if (mergeable(other)) return true;
    // Mergeable has already accepted touching and overlapping ranges, so what gets past this line
    // lies apart in one existing document.
    if (!other || !document || document.get() != other->document.get()) return false;
    return onlyBlockSeparatorsBetweenPassages(this, other);
}

bool Passage::onlyBlockSeparatorsBetweenPassages(const Passage* a, const Passage* b) {
    if (!a || !b || !a->document || a->document.get() != b->document.get()) return false;
    const std::wstring_view content = a->document->getContentView();
    const int n = static_cast<int>(content.size());
    // The gap runs from the smaller end to the larger start, whichever passage comes first: start
    // 0, length 5 and start 7, length 3 leave positions 5 and 6 to test. Overlapping passages give
    // to <= from and count as neighbours.
    int from = std::min(a->getEnd(), b->getEnd());
    int to = std::max(a->getStart(), b->getStart());
    // Clamping keeps substr from throwing when a range reaches outside the content.
    from = std::clamp(from, 0, n);
    to = std::clamp(to, 0, n);
    if (to <= from) return true;
    return stringHasOnlyBlockSeparators(content.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

bool Passage::stringHasOnlyBlockSeparators(std::wstring_view text) {
    return std::all_of(text.begin(), text.end(), isBlockSeparator);
}

template <class Skip>
void Passage::trimWhere(const Skip& skip) {
    if (!document) return;
    const int n = document->getContentLength();
    if (range.getStart() >= n) return;
    int i = range.getStart();
    // The last position; an empty range has none, and end - 1 is used as it
    // stands.
    int j = range.getEnd() - 1;
    bool changed = false;
    // Stops at the last content position or once i has passed j. With start 2, length 5 and
    // positions 2, 3 and 6 skipped, i ends at 4 and j at 5, so the range becomes start 4, length
    // 2. If everything is skipped, the length becomes 0.
    while (skip(i)) {
        if (i < n - 1 && j >= i) {
            ++i;
            changed = true;
        } else {
            break;
        }
    }
    // The predicate runs before the bounds test, so it must accept a position just before the
    // range, even -1.
    while (skip(j) && i <= j) {
        --j;
        changed = true;
    }
    if (changed) {
        // Written straight to the range rather than through the setters, so that one trim counts
        // as one change.
        range.setStart(i);
        range.setLength(j - i + 1);
        noteChange();
    }
}

void Passage::trim(const std::function<bool(int)>& skip) { trimWhere(skip); }

void Passage::trim() {
    if (!document) return;
    const Document* doc = document.get();
    trimWhere([doc](int position) { return doc->isInvisiblePosition(position); });
}

void Passage::trimParSign() {
    if (!document) return;
    const Document* doc = document.get();
    trimWhere([doc](int position) { return doc->isParSign(position); });
}

// Searches forward first, so a visible character ahead wins over a closer one behind: from start
// 4, with visible characters at 3 and 9, the result is Range(9, 1). Without any visible character
// the passage stays empty.
void Passage::extendEmptyPassage() {
    if (range.getLength() > 0 || !document) return;
    const int n = document->getContentLength();
    for (int p = range.getStart(); p < n; ++p) {
        if (p >= 0 && !document->isInvisiblePosition(p)) {
            range = Range(p, 1);
            noteChange();
            return;
        }
    }
    // From a negative start the forward search has already seen the whole content.
    if (range.getStart() < 0) return;
    // A start at or past the end begins at the last character; empty content gives -1 and skips
    // the loop.
    for (int p = std::min(range.getStart(), n - 1); p >= 0; --p) {
        if (!document->isInvisiblePosition(p)) {
            range = Range(p, 1);
            noteChange();
            return;
        }
    }
}

// --- DocRange ---------------------------------------------------------------

DocRange::DocRange(const boost::shared_ptr<Document>& document, const Range& range) : Passage(document, range) {}

DocRange::~DocRange() = default;

// DocPos does not override this, so cloning a position yields a plain DocRange.
Passage* DocRange::clone() {
    return new DocRange(document, range);
}

// --- DocPos -----------------------------------------------------------------

const NullDocPosRef DocPos::NULL_POS{};

const DocPos& NullDocPosRef::get() const {
    static const DocPos nullPos(NullDocument::getShPtr(), -1);
    return nullPos;
}

DocPos::DocPos() : DocRange(NullDocument::getShPtr(), Range(-1, 1)) {}

DocPos::DocPos(const boost::shared_ptr<Document>& document, int position) : DocRange(document, Range(position, 1)) {}

DocPos::~DocPos() = default;

// --- Paragraph --------------------------------------------------------------

Paragraph::Paragraph(const boost::shared_ptr<Document>& document, const Range& range) : Passage(document, range) {}

Paragraph::~Paragraph() = default;

Passage* Paragraph::clone() {
    return new Paragraph(document, range);
}
