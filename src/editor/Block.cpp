/*
 * Keeps a doubly linked chain of blocks, each showing one range of a document, and lays them out,
 * paints them and answers caret queries. Edits move, widen, cut, split and merge the ranges and
 * mark blocks dirty; render() then walks the styled tokens line by line and records line starts,
 * line ends and the size, from which the caret methods answer without measuring where they can.
 * Neighbouring blocks form groups that point to a common leader. Static counters report changes of
 * the chain, and BlockChainIndex relies on them to trust its records. Styled tokens are kept
 * within a shared budget and rebuilt on demand.
 */
#include "editor/Block.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Fonts.h"
#include "editor/BlockChainIndex.h"
#include "editor/StyledToken.h"
#include "editor/TimestampToken.h"
#include "editor/TokenMeasureCache.h"
#include "gui/DrawTextNow.h"
#include "gui/VnImageResource.h"

#include "data/Code.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/Tokenizer.h"

const wxRect NULL_RECT(-1, -1, -1, -1);

namespace {

// The same two characters that isSeparator tests. autoSplitOneBlock searches with this string
// while updateIndent and isEndingWithSeparator use the test, so a change to one needs the other.
const std::wstring SEPARATORS = L"\n\u2029";

bool isSeparator(wchar_t c) { return c == L'\n' || c == L'\u2029'; }

// False when a passage is null. Documents are compared by identity, not by content.
bool sameDoc(const Passage* a, const Passage* b) { return a && b && a->getDocument().get() == b->getDocument().get(); }

bool onlySeparatorsBetween(const Passage* a, const Passage* b) {
    return Passage::onlyBlockSeparatorsBetweenPassages(a, b);
}

// The live comment that owns the memo shown by the document, or null.
boost::shared_ptr<Comment> commentOfMemo(Document* doc) {
    Memo* memo = Memo::of(doc);
    if (!memo) return {};
    return boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock());
}

// The context's character height and width with the font: measured once
// per font, as each costs a text extent (the font is set on the context
// only to measure).
int charHeightWith(wxDC* dc, const wxFont& font) {
    TokenMeasureCache& measured = TokenMeasureCache::get();
    measured.select(dc, font);
    return measured.charHeight(dc, font);
}

int charWidthWith(wxDC* dc, const wxFont& font) {
    TokenMeasureCache& measured = TokenMeasureCache::get();
    measured.select(dc, font);
    return measured.charWidth(dc, font);
}

// DrawingSupport::tokenizeText for a quote in the font: its words take the
// extents measured before for that font, and the font is set on the context
// only to measure the others. A quote with a word wider than a line is left
// to tokenizeText whole.
DrawingSupport::TokenInfo tokenizeQuote(wxDC* dc, const wxFont& font, const wxString& text, int maxWidth,
                                        int maxLines) {
    DrawingSupport::TokenInfo info;
    info.ok = true;
    info.lines = 1;
    info.width = maxWidth;
    TokenMeasureCache& measured = TokenMeasureCache::get();
    measured.select(dc, font);
    int lineWidth = 0;
    Tokenizer tokenizer(text);
    while (tokenizer.hasMoreTokens()) {
        const wxString token = tokenizer.getNextToken();
        if (token.empty()) continue;
        StyledToken word(token);
        // A tab keeps no width of its own in the measured words.
        const bool tab = token.length() == 1 && token[0] == L'\t';
        if (tab || !measured.take(word)) {
            wxCoord w = 0, h = 0;
            StyledToken::useFont(dc, font);
            dc->GetTextExtent(token, &w, &h);
            word.width = w;
            word.height = h;
            if (!tab) measured.keep(word);
        }
        // The words gathered so far are dropped here, and the context needs the font again because
        // cached words did not set it.
        if (word.width > maxWidth) {
            StyledToken::useFont(dc, font);
            return DrawingSupport::tokenizeText(dc, text, maxWidth, maxLines);
        }
        info.height = std::max(info.height, word.height);
        info.tokens.emplace_back(token, word.width);
        lineWidth += word.width;
        // The word that overflows opens the next line. With a maximum of 100, words of 60, 50 and
        // 30 give 60, then 110, so a second line starts at 50 and ends at 80. The word is already
        // in the token list when the line limit is found exceeded.
        if (lineWidth > maxWidth) {
            ++info.lines;
            lineWidth = word.width;
            if (info.lines > maxLines) {
                info.truncated = true;
                break;
            }
        }
    }
    return info;
}

}  // namespace

// The values shared by many blocks live once in a counted table (see useSettings); the block holds
// a pointer to them. A new block leads its own group, is linked to nothing and belongs to the
// caller until insert, addBlock or an absorbing block takes it.
Block::Block(const boost::shared_ptr<Document>& document, int start, int length, int maxUnderlines, wxDC* silentDc,
             wxFont* font, bool monoEnabled, int maxCharsPerLine, int markHeight, int quoteSpace)
    : Passage(document, Range(start, length)),
      settings(useSettings(Settings{silentDc, font, maxUnderlines, markHeight, quoteSpace, maxCharsPerLine, monoEnabled})),
      groupLeader(this),
      nullDocument(document.get() == DocumentRegistry::getNullDocument().get() ||
                   document.get() == DocumentRegistry::getNullMemo().get()) {}

// Does not repair the neighbours' links or the group's leader: whoever deletes a block does that
// first. The block's own links may still be set, and they are what makes the deletion count as a
// removal from the chain. deleteBlock has counted already by then, so the counter tells that
// something went, not how many blocks.
Block::~Block() {
    leaveHolders();
    if (this == watchedBlock) {
        watchedBlock = nullptr;
        watchedRemoved = true;
    }
    if (prevBlock || nextBlock || hasCaret()) countRemoval(getDocument().get());
    if (hasCaret()) ++caretHolderRemovals;
    leaveSettings(settings);
}

// The copy points at the neighbours of the original, but they do not point back, so it is not part
// of the chain. Its leader is the original's leader, which may be the original itself.
Passage* Block::clone() {
    auto* copy = new Block(getDocument(), getStart(), getLength(), settings->maxUnderlines, settings->silentDc,
                           settings->font, settings->monoEnabled, settings->maxCharsPerLine, settings->markHeight,
                           settings->quoteSpace);
    copy->groupLeader = groupLeader;
    copy->unusedWidth = unusedWidth;
    copy->indentChars = indentChars;
    copy->size = size;
    copy->lastRenderX = lastRenderX;
    copy->lastRenderY = lastRenderY;
    copy->lastRenderHeight = lastRenderHeight;
    copy->setQuoteRect(getQouteRect());
    copy->dirty = dirty;
    // Has to follow the copying of lastRenderY, as setLastLineTop stores a value of its own only
    // where the two differ.
    copy->setLastLineTop(getLastLineTop());
    copy->style = style;
    if (ownsStyledText())
        copy->ownStyledText() = *side->text;
    else
        copy->emptyText = emptyText;
    copy->tokensLetGo = tokensLetGo;
    copy->letGoShown = letGoShown;
    copy->letGoHash = letGoHash;
    copy->noteTokensHeld();
    copy->shareEmptyStyledText();
    copy->caretFromEnd = caretFromEnd;
    if (copy->hasCaret()) ++caretPlacements;
    copy->nextBlock = nextBlock;
    copy->prevBlock = prevBlock;
    copy->lineEnds = lineEnds;
    copy->lineStarts = lineStarts;
    return copy;
}

int Block::docType() const { return getDocument() ? getDocument()->getDocType() : 0; }

// Gives an unlinked block with the same document, settings and style that leads its own group. The
// caller has to link it, and to set the leader where it belongs to a group.
Block* Block::makeSibling(int start, int length) const {
    auto* b = new Block(getDocument(), start, length, settings->maxUnderlines, settings->silentDc, settings->font,
                        settings->monoEnabled, settings->maxCharsPerLine, settings->markHeight, settings->quoteSpace);
    b->style = style;
    return b;
}

// ---------------------------------------------------------------- neighbours

Block* Block::getNextBlock(int type) const {
    for (Block* b = nextBlock; b; b = b->nextBlock)
        if (b->docType() == type) return b;
    return nullptr;
}

Block* Block::getPrevBlock(int type) const {
    for (Block* b = prevBlock; b; b = b->prevBlock)
        if (b->docType() == type) return b;
    return nullptr;
}

Block* Block::getNextBlockForSameDoc() const {
    for (Block* b = nextBlock; b; b = b->nextBlock)
        if (sameDoc(b, this)) return b;
    return nullptr;
}

Block* Block::getPrevBlockForSameDoc() const {
    for (Block* b = prevBlock; b; b = b->prevBlock)
        if (sameDoc(b, this)) return b;
    return nullptr;
}

// Cuts the group in two at this block: it and the blocks behind it that shared its leader follow
// it from now on, while those before it keep the old leader.
void Block::setAsGroupLeader() {
    Block* old = groupLeader;
    groupLeader = this;
    for (Block* b = nextBlock; b && b->groupLeader == old; b = b->nextBlock) b->groupLeader = this;
}

// A leader that no longer leads itself has been taken into another group; a block still pointing
// at it ends no group.
bool Block::isGroupEnder() const {
    if (!groupLeader || groupLeader->groupLeader != groupLeader) return false;
    return !nextBlock || nextBlock->groupLeader != groupLeader;
}

Block* Block::getLastVisibleBlockOfGroup(Block* b) {
    if (!b) return nullptr;
    Block* leader = b->groupLeader;
    if (!leader || leader->groupLeader != leader) return nullptr;
    while (b->nextBlock && b->nextBlock->groupLeader == leader) b = b->nextBlock;
    return b;
}

// Looks for a later block of the same document within the group, passing over blocks of others
// such as memos in between. Without a valid leader the block stands alone and is the last.
bool Block::isLastDocBlockOfGroup() const {
    if (!groupLeader || groupLeader->groupLeader != groupLeader) return true;
    for (Block* b = nextBlock; b && b->groupLeader == groupLeader; b = b->nextBlock)
        if (sameDoc(b, this)) return false;
    return true;
}

Block* Block::getLastBlock(Block* b) {
    if (!b) return nullptr;
    while (b->nextBlock) b = b->nextBlock;
    return b;
}

// ---------------------------------------------------------------- finding

Block* Block::getBlockOnPos(int pos, Document* doc, Block* first) {
    // Both ends of a block count as inside it, so a position where two blocks touch gives the
    // earlier one: with 0 to 10 and 10 to 20, position 10 finds the first.
    Block* b = findFirstBlockForDoc(first, doc);
    for (; b; b = b->getNextBlockForSameDoc())
        if (b->getStart() <= pos && pos <= b->getEnd()) return b;
    return nullptr;
}

Block* Block::findLastBlockOfPassage(Block* first, Passage* passage, int& pos) {
    return findLastBlockOfPassage(first, passage, pos, nullptr);
}

// Finds the block in which the passage reaches furthest and sets pos to that end. For a passage
// from 5 to 25 over blocks 0 to 10, 10 to 20 and 20 to 30, pos goes 10, 20, 25 and the third block
// is the result. Null with pos 0 means that no block reaches into it.
Block* Block::findLastBlockOfPassage(Block* first, Passage* passage, int& pos, const Block* lastOfDocument) {
    pos = 0;
    if (!passage) return nullptr;
    Block* found = nullptr;
    const int passageEnd = passage->getEnd();
    for (Block* b = first; b; b = b->nextBlock) {
        if (b->getDocument().get() == passage->getDocument().get() && !b->isEmpty()) {
            const Range i = passage->getRange().getIntersection(b->getRange());
            if (i.getEnd() <= b->getEnd() && i.getEnd() > pos) {
                pos = i.getEnd();
                found = b;
            }
        }
        // No later block can reach further than the passage's end, and none
        // of its document's blocks stands behind its last one.
        if ((found && pos >= passageEnd) || b == lastOfDocument) break;
    }
    return found;
}

Block* Block::findFirstBlockForDoc(Block* first, Document* doc) {
    for (Block* b = first; b; b = b->nextBlock)
        if (b->getDocument().get() == doc) return b;
    return nullptr;
}

Block* Block::findLastBlockForDoc(Block* first, Document* doc, bool firstRunOnly) {
    Block* found = nullptr;
    for (Block* b = first; b; b = b->nextBlock) {
        if (b->getDocument().get() == doc)
            found = b;
        else if (found && firstRunOnly)
            break;
    }
    return found;
}

// Walks towards the front, so a later find is nearer the front: the result is the foremost block
// of the document, or with firstRunOnly the foremost of the first run met.
Block* Block::findPreviousLastBlockForDoc(Block* first, Document* doc, bool firstRunOnly) {
    Block* found = nullptr;
    for (Block* b = first; b; b = b->prevBlock) {
        if (b->getDocument().get() == doc)
            found = b;
        else if (found && firstRunOnly)
            break;
    }
    return found;
}

// Gives the block behind which the new one belongs by its start. With starts 10, 20 and 30, a new
// start of 25 gives the block at 20, and 5 gives whatever stands before the block at 10. Null
// means either the front of the chain or that the document has no block there.
Block* Block::findInsertBlockForSameDoc(Block* first, Block* newBlock) {
    if (!newBlock) return nullptr;
    Block* accepted = nullptr;
    for (Block* b = first; b; b = b->nextBlock) {
        if (!sameDoc(b, newBlock)) continue;
        if (!accepted && newBlock->getStart() < b->getStart()) return b->prevBlock;
        if (b->getStart() <= newBlock->getStart()) accepted = b;
    }
    return accepted;
}

Block* Block::getInsertionBlock(Block* first, Block* newBlock) {
    return getInsertionBlock(first, newBlock, getLastBlock(first));
}

// Walks from the chain's end to the front and gives the block to insert behind, null for the
// front. A block of the same document that starts no later decides first, and for anything but an
// owned memo it is the sole test. Memos otherwise go by their owner: a text's memo behind the last
// block that is no memo of a text, the project's memo code at the very end, a comment's memo
// behind the text it marks or behind the memo of an earlier comment.
Block* Block::getInsertionBlock(Block* first, Block* newBlock, Block* last) {
    if (!first || !newBlock) return nullptr;
    Memo* memo = Memo::of(newBlock->getDocument().get());
    boost::shared_ptr<Memoable> owner = memo ? memo->getOwner().lock() : boost::shared_ptr<Memoable>();
    for (Block* b = last; b; b = b->prevBlock) {
        if (sameDoc(b, newBlock) && b->getStart() <= newBlock->getStart()) return b;
        if (!owner) continue;
        Memo* bMemo = Memo::of(b->getDocument().get());
        boost::shared_ptr<Memoable> bOwner = bMemo ? bMemo->getOwner().lock() : boost::shared_ptr<Memoable>();
        if (boost::dynamic_pointer_cast<Text>(owner)) {
            if (!(bOwner && boost::dynamic_pointer_cast<Text>(bOwner))) return b;
        } else if (auto code = boost::dynamic_pointer_cast<Code>(owner)) {
            auto project = code->getProject();
            if (project && project->getMemoCode().get() == code.get()) return b;
            if (!(bOwner && boost::dynamic_pointer_cast<Code>(bOwner))) return b;
        } else if (auto comment = boost::dynamic_pointer_cast<Comment>(owner)) {
            if (b->getDocument().get() == comment->getDocument().get() && b->getStart() <= comment->getEnd()) return b;
            auto other = boost::dynamic_pointer_cast<Comment>(bOwner);
            if (other && other.get() != comment.get() && other->getDocument().get() == comment->getDocument().get() &&
                other->getEnd() < comment->getStart())
                return b;
        }
    }
    return nullptr;
}

std::list<std::pair<boost::shared_ptr<Document>, Range>> Block::getPassagesFrom(Block* first) {
    std::list<std::pair<boost::shared_ptr<Document>, Range>> out;
    // The entries of each document, in the order of the list, with their
    // ranges at hand.
    struct Entry {
        Range range;
        // Points into the result list, whose elements keep their addresses while it grows; a
        // vector there would leave these pointers dangling.
        std::pair<boost::shared_ptr<Document>, Range>* listed;
    };
    std::unordered_map<const Document*, std::vector<Entry>> entriesOf;
    for (Block* b = first; b; b = b->nextBlock) {
        bool merged = false;
        const Document* doc = b->getDocument().get();
        auto& entries = entriesOf[doc];
        const Range range = b->getRange();
        // Only block separators lie between an entry and this block when the
        // entry reaches the separators just before the block, or begins
        // within those just behind it.
        const std::wstring_view content = doc ? doc->getContentView() : std::wstring_view();
        const int n = static_cast<int>(content.size());
        const int start = std::clamp(range.getStart(), 0, n);
        const int end = std::clamp(range.getEnd(), 0, n);
        int before = start;
        int behind = end;
        // A document's first block has no entry to join, so the search for separators is spared.
        if (!entries.empty()) {
            auto separator = [&](int p) {
                return Passage::stringHasOnlyBlockSeparators(content.substr(static_cast<std::size_t>(p), 1));
            };
            while (before > 0 && separator(before - 1)) --before;
            while (behind < n && separator(behind)) ++behind;
        }
        for (Entry& entry : entries) {
            const Range i = entry.range.getIntersection(range);
            bool joins = entry.range.intersects(range) && i.getLength() > 0;
            if (!joins && doc) {
                const int entryStart = std::clamp(entry.range.getStart(), 0, n);
                const int entryEnd = std::clamp(entry.range.getEnd(), 0, n);
                const int from = std::min(entryEnd, end);
                const int to = std::max(entryStart, start);
                // In the text "ab", a line feed, "cd", with blocks 0 to 2 and 3 to 5, before steps
                // back from 3 to 2. The first entry ends at 2 and so reaches it: the two blocks
                // become one passage from 0 to 5.
                joins = to <= from || (entryEnd >= end ? entryStart <= behind : entryEnd >= before);
            }
            if (joins) {
                entry.range = Range::merge(entry.range, range);
                entry.listed->second = entry.range;
                merged = true;
            }
        }
        if (!merged) entries.push_back(Entry{range, &out.emplace_back(b->getDocument(), range)});
    }
    // Empty ranges are dropped at the end and not on the way, since an empty entry can still grow
    // when a later block joins it.
    out.remove_if([](const auto& e) { return e.second.getLength() == 0; });
    return out;
}

// The result counts from the start of the range. A paragraph start that lies inside the range
// before the first line feed wins over that line feed. For a range starting at 10, a line feed at
// 14 gives 4, and no find gives -11, so callers have to test the sign and not compare with -1.
int Block::getFirstBlockSeparatorIn(Document* doc, Range range) {
    const std::wstring& content = doc->getContent();
    const int n = static_cast<int>(content.size());
    int lf = -1;
    for (int i = std::max(0, range.getStart()); i < n; ++i)
        if (content[static_cast<size_t>(i)] == L'\n') {
            lf = i;
            break;
        }
    const Range r = lf >= 0 ? Range(range.getStart(), lf - range.getStart()) : range;
    int para = -1;
    const std::vector<int> starts = doc->getParaStartsInRange(r);
    if (!starts.empty() && starts.front() > r.getStart() && starts.front() < r.getEnd()) para = starts.front();
    if (para >= 0) return para - range.getStart();
    if (lf >= 0) return lf - range.getStart();
    return -1 - range.getStart();
}

// ---------------------------------------------------------------- changing

void Block::insert(Block* b, bool before) {
    if (!b) return;
    // BlockChainIndex compares this counter with the value it saw last, so each linking has to
    // raise it.
    ++chainChanges;
    if (before) {
        b->prevBlock = prevBlock;
        b->nextBlock = this;
        if (prevBlock) prevBlock->nextBlock = b;
        prevBlock = b;
    } else {
        b->nextBlock = nextBlock;
        b->prevBlock = this;
        if (nextBlock) nextBlock->prevBlock = b;
        nextBlock = b;
    }
    Block* p = b->prevBlock;
    Block* n = b->nextBlock;
    // Between two blocks of one group the new one simply joins. The group's end stays where it
    // was, so no neighbour needs a new layout.
    if (p && n && p->groupLeader == n->groupLeader) {
        b->groupLeader = p->groupLeader;
        b->dirty = true;
        return;
    }
    if (p) {
        // A memo box in front says nothing about the text's continuity, so the last block of the
        // new block's own document is asked instead; there may be none.
        if (p->docType() == MEMO) p = b->getPrevBlockForSameDoc();
        if (p) {
            bool joining = false;
            // A memo joins the text block before it when its comment marks a part of that block,
            // although the two show different documents.
            if (b->docType() == MEMO && p->docType() == TEXT) {
                auto comment = commentOfMemo(b->getDocument().get());
                joining = comment && comment->getDocument().get() == p->getDocument().get() &&
                          comment->getRange().intersects(p->getRange());
            }
            if (onlySeparatorsBetween(p, b) || joining) {
                // The block in front ended its group and may show the quote line that render()
                // puts below a group's last block. It must be laid out again to lose it.
                if (b->prevBlock->isGroupEnder()) b->prevBlock->dirty = true;
                b->groupLeader = p->groupLeader;
            }
        }
    }
    // The new block may close the gap between two groups; the group behind it then follows the new
    // block's leader as a whole.
    if (n && onlySeparatorsBetween(b, n)) {
        Block* old = n->groupLeader;
        if (old != b->groupLeader)
            for (Block* x = n; x && x->groupLeader == old; x = x->nextBlock) x->groupLeader = b->groupLeader;
    }
    b->dirty = true;
}

// Links the new block or merges it into a neighbour. In the second case the block passed in is
// deleted and newBlock is set to the one that took it over, so callers must go on with newBlock
// and the returned front and drop older pointers to it.
Block* Block::addBlock(Block* first, Block*& newBlock) {
    return addBlockAt(first, newBlock, getInsertionBlock(first, newBlock));
}

Block* Block::addBlockAt(Block* first, Block*& newBlock, Block* t) {
    if (!t) {
        if (first) first->insert(newBlock, true);
        return newBlock;
    }
    // The position at which the text block has to be cut for a memo to stand right behind its
    // comment. With a comment from 5 to 12 in a block from 0 to 30 this is 12: splitOn leaves 0 to
    // 12 and 12 to 30, and the memo goes between. Zero means that no cut is needed.
    int a = 0;
    auto comment = commentOfMemo(newBlock->getDocument().get());
    if (comment && comment->getDocument().get() == t->getDocument().get()) {
        const Range i = comment->getRange().getIntersection(t->getRange());
        a = t->getEnd() < i.getEnd() ? 0 : i.getEnd();
    }
    // Merging comes before cutting and linking. The walk to the front finds the earliest block
    // that can take the new one; absorb then goes on merging towards the end.
    if (t->mergeable(newBlock)) {
        while (t->prevBlock && t->prevBlock->mergeable(newBlock)) t = t->prevBlock;
        t->absorb(newBlock);
        newBlock = t;
        return first;
    }
    if (t->nextBlock && t->nextBlock->mergeable(newBlock)) {
        Block* n = t->nextBlock;
        n->absorb(newBlock);
        newBlock = n;
        return first;
    }
    if (a > 0 && a != t->getStart()) {
        t->splitOn(a);
    } else if (a > 0 && t->prevBlock) {
        // The comment ends where this block starts, so the memo belongs behind the block before
        // it.
        t = t->prevBlock;
    }
    t->insert(newBlock, false);
    return first;
}

// The position counts in the document and must not lie before the block's start; at or behind its
// end nothing is split. Cutting 0 to 30 at 12 leaves 0 to 12 here and a new dirty block 12 to 30
// of the same group behind it.
void Block::splitOn(int pos) {
    const int d = getEnd() - pos;
    if (d < 1) return;
    const int caretAt = hasCaret() ? getCaretPos() : -1;
    Block* b = makeSibling(pos, d);
    b->groupLeader = groupLeader;
    setLength(getLength() - d);
    dirty = true;
    b->dirty = true;
    insert(b, false);
    b->updateIndent();
    if (caretAt >= 0) {
        // The caret is kept as a distance from the block's end, so losing the tail shortens it. In
        // a block 0 to 30 cut at 12, a caret at 20 goes from 10 to -8 and moves to the new block,
        // 10 before its end. A caret exactly at 12 gives 0 and moves too, to the start of the new
        // block.
        caretFromEnd -= d;
        if (caretFromEnd < 1 && b->nullDocument) {
            b->setCaret(caretAt, false);
        } else if (caretFromEnd < 1) {
            // The caret lies in the new block. This block held the chain's
            // only caret, so no other block loses one: a walk over the whole
            // chain at every split would make splitting a long insert
            // quadratic.
            ++caretPlacements;
            caretFromEnd = -1;
            b->caretFromEnd = b->getEnd() - caretAt;
        }
    }
}

// At the end of the found block splitOn does nothing and the new block simply follows. Without a
// block on the position the new one stays unlinked and remains the caller's.
void Block::insertBlockOn(int pos, Block* b, Document* doc, Block* first) {
    Block* at = getBlockOnPos(pos, doc, first);
    if (!at) return;
    at->splitOn(pos);
    at->insert(b, false);
}

// Tells whether this memo box opens directly behind its comment. The block before it ends with the
// comment, say both at 12, or one further at 13 where the extra character is a separator.
bool Block::isMemoStartAfterComment() const {
    auto comment = commentOfMemo(getDocument().get());
    if (!comment || !prevBlock) return false;
    return comment->getEnd() == prevBlock->getEnd() ||
           (prevBlock->getEnd() == comment->getEnd() + 1 && prevBlock->isEndingWithSeparator());
}

// Makes one cut at the first separator and returns the next block to look at, null when nothing is
// left to do. In "ab", a line feed, "cd" the first call leaves 0 to 2 and a block starting with
// the line feed; the next call moves that block's start to 3. The separator then lies between the
// two blocks and belongs to neither.
Block* Block::autoSplitOneBlock() {
    Document* doc = getDocument().get();
    if (!doc) return nullptr;
    int c = doc->findFirstInRange(SEPARATORS, getStart(), getLength());
    if (c == -1) return nullptr;
    // A separator at the very end, with a comment's memo box directly behind, starts a paragraph
    // that has to appear below the box and not above it.
    if (c == getLength() - 1 && nextBlock && nextBlock->isMemoStartAfterComment()) {
        Block* later = getNextBlockForSameDoc();
        if (later && mergeable(later)) {
            // The separator stays between this block and the later one,
            // covered by neither: the later block does not take it over.
            setLength(getLength() - 1);
            dirty = true;
            later->dirty = true;
            return later;
        }
        Block* b = makeSibling(getEnd(), 0);
        // Steps over the whole run of the memo's blocks, so that the box is not torn apart. The
        // new block then takes the separator over from this one; the next round drops it from the
        // front and leaves an empty paragraph there.
        Block* runEnd = nextBlock;
        while (runEnd->nextBlock && sameDoc(runEnd->nextBlock, nextBlock)) runEnd = runEnd->nextBlock;
        runEnd->insert(b, false);
        b->prepend(1);
        setLength(getLength() - 1);
        dirty = true;
        return b;
    }
    if (Block* earlier = getPrevBlockForSameDoc(); earlier && c == 0) {
        // Text between the earlier block and this one is covered by no block; an empty block put
        // in front keeps a paragraph for it.
        if (earlier->getEnd() < getStart()) {
            Block* empty = makeSibling(getStart(), 0);
            insert(empty, true);
        }
        if (getLength() <= 0) return nullptr;
        setRange(Range(getStart() + 1, getLength() - 1));
        dirty = true;
        updateIndent();
        // The start moved by one, so the earlier find no longer counts. A second separator
        // directly behind gives 0 again, and splitOn then leaves this block empty: the empty
        // paragraph between two line feeds.
        c = doc->findFirstInRange(SEPARATORS, getStart(), getLength());
    }
    if (c < 0) return nullptr;
    splitOn(getStart() + c);
    return getNextBlockForSameDoc();
}

// Repeats the single cut until no block is returned. The indent is worked out after each one,
// since the cut may have moved the block's start.
void Block::autoSplitBlock() {
    Block* b = this;
    while (b) {
        Block* next = b->autoSplitOneBlock();
        b->updateIndent();
        b = next;
    }
}

bool Block::mergeable(Block* other) const {
    if (!other || !sameDoc(this, other)) return false;
    return getRange().mergeable(other->getRange());
}

bool Block::merge(Block* other) {
    if (!other || other == this || !mergeable(other)) return false;
    absorb(other);
    return true;
}

// Takes over the range of the other block and deletes it, so pointers to it are dead afterwards.
// The other may be linked in the chain or not.
void Block::absorb(Block* other) {
    // Caret positions are read before the range changes, because they are stored relative to the
    // end that is about to move. This block's own caret wins over the other's.
    const int ownCaret = hasCaret() ? getCaretPos() : -1;
    const int otherCaret = other->hasCaret() ? other->getCaretPos() : -1;
    setRange(Range::merge(getRange(), other->getRange()));
    if (ownCaret >= 0)
        markCaretAt(ownCaret);
    else if (otherCaret >= 0)
        markCaretAt(otherCaret);
    // The groups become one: the other block and those behind it that shared its leader follow
    // this block's leader.
    if (other->groupLeader != groupLeader) {
        Block* old = other->groupLeader;
        for (Block* x = other; x && x->groupLeader == old; x = x->nextBlock) x->groupLeader = groupLeader;
    }
    dirty = true;
    if (other->prevBlock || other->nextBlock) {
        countRemoval(other->getDocument().get());
        Block* p = other->prevBlock;
        Block* n = other->nextBlock;
        if (p) p->nextBlock = n;
        if (n) n->prevBlock = p;
        if (n && other->groupLeader == other && n->groupLeader == other) {
            n->groupLeader = n;
            for (Block* x = n->nextBlock; x && x->groupLeader == other; x = x->nextBlock) x->groupLeader = n;
        }
        if (groupLeader == other) groupLeader = this;
        delete other;
        // With the other block gone its two neighbours touch and may themselves be mergeable.
        if (p && n && p != this && n != this && p->mergeable(n)) p->absorb(n);
    } else {
        delete other;
    }
    // The wider range may now reach the next block; the call repeats itself until a neighbour does
    // not fit.
    if (nextBlock && mergeable(nextBlock)) absorb(nextBlock);
}

void Block::markCaretAt(int pos) {
    // Keeps the caret in this block; the rest of the chain already lost it.
    if (!hasCaret()) ++caretPlacements;
    caretFromEnd = std::clamp(getEnd() - pos, 0, std::max(0, getLength()));
}

// Does the merging half of addBlockAt without linking anything. On true the block passed in has
// been deleted and newBlock names the one that holds its range; on false it is unchanged and still
// unlinked.
bool Block::mergeIfMergeable(Block* at, Block*& newBlock) {
    if (!newBlock || !at) return false;
    if (at->mergeable(newBlock)) {
        while (at->prevBlock && at->prevBlock->mergeable(newBlock)) at = at->prevBlock;
        at->absorb(newBlock);
        newBlock = at;
        return true;
    }
    if (at->nextBlock && at->nextBlock->mergeable(newBlock)) {
        Block* n = at->nextBlock;
        n->absorb(newBlock);
        newBlock = n;
        return true;
    }
    return false;
}

namespace {

// Deleting a group's leader hands the lead to the next block and every
// later block of the group follows it. When the next blocks of the chain go
// as well, one after the other, that would walk the rest of the group once
// per block: the run that goes is taken out at once and the group re-led
// once, to the block the last deletion would have made its leader. The run
// starts at x, a leader with more of its group behind it, and goes on over
// the blocks of the group for which `goes` holds; it ends before a deletion
// that would merge the blocks on both sides of it, which goes the ordinary
// way. False (and nothing done) when there is no run of two blocks or more;
// else `after` is the block that followed the run (null at the chain's end),
// now linked behind the block before it.
template <typename Goes>
bool takeOutLeadingRun(Block* x, const Goes& goes, Block*& after) {
    Block* next = x->getNextBlock();
    if (x->getGroupLeader() != x || !next || next->getGroupLeader() != x) return false;
    Block* p = x->getPrevBlock();
    auto merges = [p](Block* behind) { return p && behind && p->mergeable(behind); };
    if (merges(next)) return false;
    // In a group A, B, C, D led by A, of which the first three go, the run ends at C and D becomes
    // the leader in one step. Deleted singly, B and C would have led in turn and D would have been
    // re-led three times.
    Block* last = x;
    for (Block* y = next; y && goes(y) && y->getGroupLeader() == x && !merges(y->getNextBlock());
         y = y->getNextBlock())
        last = y;
    if (last == x) return false;
    Block* n = last->getNextBlock();
    if (n && n->getGroupLeader() == x) {
        n->setGroupLeader(n);
        for (Block* y = n->getNextBlock(); y && y->getGroupLeader() == x; y = y->getNextBlock()) y->setGroupLeader(n);
    }
    if (p) p->setNextBlock(n);
    if (n) n->setPrevBlock(p);
    // Each still linked to its neighbours, so that it counts as a removal
    // from the chain.
    for (Block* y = x; y != n;) {
        Block* following = y->getNextBlock();
        delete y;
        y = following;
    }
    after = n;
    return true;
}

}  // namespace

// Returns the block to go on with: the one behind, the one in front if deleting made the two
// merge, or null when nothing stands behind. It cannot tell the caller about a new front, so
// whoever deletes the first block has to take the result as such.
Block* Block::deleteBlock(Block* b) {
    if (!b) return nullptr;
    Block* p = b->prevBlock;
    Block* n = b->nextBlock;
    countRemoval(b->getDocument().get());
    if (!p && !n) {
        delete b;
        return nullptr;
    }
    if (p) p->nextBlock = n;
    if (n) n->prevBlock = p;
    if (n && b->groupLeader == b && n->groupLeader == b) {
        n->groupLeader = n;
        for (Block* x = n->nextBlock; x && x->groupLeader == b; x = x->nextBlock) x->groupLeader = n;
    }
    delete b;
    if (p && n && p->merge(n)) return p;
    return n;
}

Block* Block::deleteBlocksForDocument(Block* first, Document* doc, Block* leader) {
    auto goes = [doc, leader](const Block* x) {
        return x->getDocument().get() == doc && (!leader || x->groupLeader == leader);
    };
    Block* b = first;
    while (b) {
        if (!goes(b)) {
            b = b->nextBlock;
            continue;
        }
        const bool wasFirst = b == first;
        // Under a leader to match, the rest of a group whose leader went
        // follows the next block and no longer matches: only the leader
        // goes, and a deletion without one takes the runs at once.
        Block* after = nullptr;
        if (!leader && takeOutLeadingRun(b, goes, after)) {
            if (wasFirst) first = after;
            b = after;
            continue;
        }
        Block* p = b->prevBlock;
        Block* r = deleteBlock(b);
        if (wasFirst) first = r;
        // When the neighbours merged, the result is the block already passed, and the walk
        // continues behind it.
        b = (r && r == p) ? r->nextBlock : r;
    }
    return first;
}

// Expects the front of the chain: a block before the one given would keep a link to deleted
// memory. The next pointer is read before each deletion.
void Block::deleteAllBlock(Block* first) {
    if (first) countRemoval(nullptr);
    while (first) {
        Block* n = first->nextBlock;
        delete first;
        first = n;
    }
}

// Adjusts the ranges to text already inserted into the document. With blocks 0 to 5 and 6 to 10
// and three characters inserted at 5, the second moves to 9 to 13 and the first grows to 0 to 8.
void Block::extendBlock(Block* block, Range inserted, bool ascending) {
    if (!block) return;
    Document* doc = block->getDocument().get();
    // Later blocks move before the block with the insert is widened and split. The pieces a split
    // makes already lie in the new text and would otherwise be moved once more.
    Block* last = findLastBlockForDoc(block, doc, false);
    for (Block* b = last; b; b = b->getPrevBlockForSameDoc()) {
        if (b->getStart() > inserted.getStart())
            b->move(inserted.getLength());
        else if (ascending)
            break;
    }
    for (Block* b = block; b;) {
        // Ascending blocks behind one that starts after the insert do not
        // hold it either.
        if (ascending && b->getStart() > inserted.getStart()) break;
        // Read before the split, so that the walk goes on with the old neighbour and does not
        // visit the new pieces again.
        Block* next = b->getNextBlockForSameDoc();
        if (b->getStart() <= inserted.getStart() && inserted.getStart() <= b->getEnd()) {
            const bool wasEmpty = b->isEmpty();
            const bool laidOut = !b->dirty;
            b->setLength(b->getLength() + inserted.getLength());
            const Range widened = b->getRange();
            b->dirty = true;
            // The gap below a block depends on whether the next one is empty, and this one has
            // just stopped being so.
            if (wasEmpty && b->prevBlock) b->prevBlock->dirty = true;
            Block* r = b->autoSplitOneBlock();
            b->updateIndent();
            // An insert that left the block one paragraph may be laid out
            // from its line on.
            const bool inPlace = laidOut && !r && b->getRange() == widened;
            // The note for relayoutAfterInsert counts from the block's start. A second insert
            // before the next layout finds the block dirty and clears the note, so one insert at
            // most is laid out in place; the widened range lets a later change of the block be
            // noticed.
            if (inPlace || b->side) {
                Side& aside = b->getSide();
                aside.insertToLayOut =
                    inPlace ? Range(inserted.getStart() - b->getStart(), inserted.getLength()) : Range::NULL_RANGE;
                aside.rangeAfterInsert = widened;
            }
            while (r) {
                Block* r2 = r->autoSplitOneBlock();
                r->updateIndent();
                r = r2;
            }
        }
        b = next;
    }
}

// Takes removed text out of the ranges, which still count as before the removal. With blocks 0 to
// 5, 6 to 10 and 11 to 20, removing 3 to 13 cuts the first to 0 to 3, deletes the second and makes
// the third 3 to 10. Blocks further on move back by 10. If the front of the chain goes, first is
// set to the new front.
void Block::narrowBlock(Block* block, Range removed, Block*& first) {
    Block* b = block;
    // The space after a block depends on the block behind it: one that goes
    // or becomes an empty paragraph lays the block before it out again.
    // The first block of the document from x on (a memo box may stand
    // between two blocks of it).
    auto fromOn = [](Block* x, const Document* of) {
        while (x && x->getDocument().get() != of) x = x->nextBlock;
        return x;
    };
    auto remove = [&first, &fromOn](Block* x) -> Block* {
        Block* p = x->prevBlock;
        if (!p) first = x->nextBlock;
        if (p) p->dirty = true;
        // x is gone after the deletion: keep what it showed.
        const Document* shown = x->getDocument().get();
        Block* r = deleteBlock(x);
        if (r && r == p) return r;  // its neighbours merged: go on with the merged block
        return fromOn(r, shown);
    };
    Document* doc = block ? block->getDocument().get() : nullptr;
    // Whether the removal takes the block away whole (the two cases below).
    auto goesWhole = [&removed, doc](const Block* x) {
        if (!x || x->getDocument().get() != doc) return false;
        if (x->getRange().intersects(removed))
            return removed.getStart() <= x->getStart() && x->getEnd() < removed.getEnd();
        return x->getStart() >= removed.getStart() && x->getStart() < removed.getEnd();
    };
    // A run of blocks that go one after the other from a group's leader is
    // taken out at once (see takeOutLeadingRun).
    auto removeWhole = [&first, &remove, &goesWhole, &fromOn](Block* x) {
        Block* p = x->prevBlock;
        const Document* shown = x->getDocument().get();
        Block* after = nullptr;
        if (!takeOutLeadingRun(x, goesWhole, after)) return remove(x);
        if (p)
            p->dirty = true;
        else
            first = after;
        return fromOn(after, shown);
    };
    while (b) {
        if (b->getRange().intersects(removed)) {
            // The end is compared strictly: a block that ends exactly with the removed text is not
            // deleted but becomes empty, and so keeps its paragraph.
            if (removed.getStart() <= b->getStart() && b->getEnd() < removed.getEnd()) {
                Block* r = removeWhole(b);
                b = (r && r->getDocument().get() == doc) ? r : (r ? r->getNextBlockForSameDoc() : nullptr);
                continue;
            }
            if (b->getStart() < removed.getStart()) {
                // The removal lies inside the block, or else takes its tail: removing 3 to 13
                // leaves 10 characters of a block 0 to 20 and 3 of a block 0 to 5.
                if (removed.getEnd() < b->getEnd())
                    b->setLength(b->getLength() - removed.getLength());
                else
                    b->setLength(removed.getStart() - b->getStart());
            } else {
                b->setRange(Range(removed.getStart(), std::max(0, b->getEnd() - removed.getEnd())));
                b->updateIndent();
            }
            b->dirty = true;
            if (b->isEmpty() && b->prevBlock) b->prevBlock->dirty = true;
        } else if (b->getStart() >= removed.getStart()) {
            // A block that starts inside the removed text without sharing a
            // character with it (an empty paragraph there) goes with it.
            if (b->getStart() < removed.getEnd()) {
                Block* r = removeWhole(b);
                b = (r && r->getDocument().get() == doc) ? r : (r ? r->getNextBlockForSameDoc() : nullptr);
                continue;
            }
            b->move(-removed.getLength());
        }
        // The removal may have brought two blocks together. After the merge this block is deleted,
        // so the walk has to go on from the one in front.
        if (b->prevBlock && b->prevBlock->mergeable(b)) {
            b = b->prevBlock;
            if (b->nextBlock && b->mergeable(b->nextBlock)) b->merge(b->nextBlock);
        }
        b = b->getNextBlockForSameDoc();
    }
}

// Moves the block and the later ones of its document. Going back may close the gap to the block in
// front; a merge then deletes this block, so the rest is reached from the one that took it over.
void Block::moveBlocks(Block* block, int delta) {
    if (!block) return;
    Block* from = block;
    if (delta < 0 && block->prevBlock) {
        block->move(delta);
        Block* p = block->prevBlock;
        if (p->mergeable(block)) {
            p->merge(block);
            from = p->getNextBlockForSameDoc();
        } else {
            from = block->getNextBlockForSameDoc();
        }
    }
    for (Block* b = from; b; b = b->getNextBlockForSameDoc()) b->move(delta);
}

// With a fixed number of characters per line, a block that starts in the middle of a line indents
// its first line by the characters standing before it there. With 60 per line, a start 15
// characters into its line gives 15.
void Block::updateIndent() {
    if (settings->maxCharsPerLine <= 0 || !getDocument()) return;
    Document* doc = getDocument().get();
    const std::wstring& content = doc->getContent();
    int i = getStart();
    while (i < getEnd() && i < static_cast<int>(content.size()) && isSeparator(content[static_cast<size_t>(i)])) ++i;
    // An old indent also leads in here, so that a block that has come to stand at a paragraph's
    // start gets its indent worked out afresh. The doubled remainder keeps the result from 0 to
    // one below the line length even for a negative difference: -3 with 60 gives 57.
    if (doc->getParaStartForIndex(i) < i || indentChars > 0) {
        int p = i;
        const int s = doc->getLineStartForPosOnFixedWidth(p, settings->maxCharsPerLine);
        setIndentChars(((p - s) % settings->maxCharsPerLine + settings->maxCharsPerLine) % settings->maxCharsPerLine);
    }
}

void Block::prepend(int n) {
    Range r = getRange();
    r.prepend(n);
    setRange(r);
}

void Block::append(int n) { setLength(getLength() + n); }

// Shifts the range without marking the block dirty: line starts and line ends count from the
// block's own start and stay right.
void Block::move(int n) {
    Range r = getRange();
    r.move(n);
    setRange(r);
    updateIndent();
}

int Block::getParNum() const { return getDocument()->getNonemptyParagraphByPosition(getStart()); }

int Block::getRealParNum() const { return getDocument()->getParagraphIndexByCharIndex(getStart()); }

bool Block::isEndingWithSeparator() const {
    const int last = getStart() + getLength() - 1;
    const std::wstring& content = getDocument()->getContent();
    if (last < 0 || last >= static_cast<int>(content.size())) return false;
    return isSeparator(content[static_cast<size_t>(last)]);
}

// ---------------------------------------------------------------- paragraphs

namespace {
// The group has to match as well, so pieces of one paragraph that stand in different groups are
// separate for navigation.
bool sameParagraph(const Block* a, const Block* b) {
    return sameDoc(a, b) && a->getGroupLeader() == b->getGroupLeader() && a->getRealParNum() == b->getRealParNum();
}
}  // namespace

Block* Block::getParaBegin() {
    Block* b = this;
    while (b->prevBlock && sameParagraph(b->prevBlock, b)) b = b->prevBlock;
    return b;
}

// Looks from this block to the end of its paragraph; blocks of the paragraph before it are not
// examined.
bool Block::isEmptyPara() {
    Block* b = this;
    const int par = getParNum();
    Block* lastReached = this;
    for (; b && sameDoc(b, this) && b->getParNum() == par; b = b->nextBlock) {
        if (b->getLength() > 0) return false;
        lastReached = b;
    }
    return lastReached->getLength() <= 0;
}

bool Block::hasCaretInPara() {
    Block* begin = getParaBegin();
    for (Block* b = begin; b && sameParagraph(b, begin); b = b->nextBlock) {
        if (!b->hasCaret()) continue;
        // A caret at the very start of the paragraph does not count, which lets
        // getPrevParaForNavigation go on to the paragraph before instead of staying where it is.
        if (b->getCaretPos() > b->getStart() || b != begin) return true;
    }
    return false;
}

// Calls itself from block to block until one fits. Empty paragraphs, other documents than the
// wanted one and wrong types are passed over. At the chain's end it gives the fallback or the
// block asked, so the result is not null.
Block* Block::getNextParaForNavigation(bool byType, int type, Block* fallback,
                                       const boost::shared_ptr<Document>& doc) {
    Block* f = fallback ? fallback : this;
    Block* n = nextBlock;
    if (!n) return f;
    if (n->isEmptyPara()) return n->getNextParaForNavigation(byType, type, f, doc);
    if (doc && n->getDocument().get() != doc.get()) return n->getNextParaForNavigation(byType, type, f, doc);
    if (byType && n->docType() != type) return n->getNextParaForNavigation(byType, type, f, doc);
    if (!sameDoc(n, this)) return n;
    if (sameParagraph(n, this)) return n->getNextParaForNavigation(byType, type, this, doc);
    return n;
}

// From inside a paragraph this goes to its beginning, and from its start to the beginning of an
// earlier one that fits. With nothing suitable before it, the block itself is returned.
Block* Block::getPrevParaForNavigation(bool byType, int type, const boost::shared_ptr<Document>& doc) {
    Block* b = getParaBegin();
    if (hasCaretInPara()) return b;
    Block* q = b;
    while (true) {
        if (!q->prevBlock) return this;
        q = q->prevBlock->getParaBegin();
        if (q->isEmptyPara()) continue;
        if (doc && q->getDocument().get() != doc.get()) continue;
        if (!byType || q->docType() == type) return q;
    }
}

// ---------------------------------------------------------------- layout

namespace {

const char* PIN_SVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\" viewBox=\"0 0 18 18\">"
    "<path d=\"M4.9 10.2 A5.4 5.4 0 1 1 13.1 10.3 L8.8 16 Z\" fill=\"none\" stroke=\"#242424\" stroke-width=\"1.2\"/>"
    "<path d=\"M6.6 4.7 H11.4 M6.2 6.8 H11.8 M6.6 8.9 H11.4\" fill=\"none\" stroke=\"#242424\" stroke-width=\"1\"/>"
    "</svg>";

const wxColour QUOTE_GREY(131, 136, 139);

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

VnImageResource* Block::pin = nullptr;

// Made at the first use and shared by the blocks; the caller does not own it.
VnImageResource* Block::getPin() {
    if (!pin) pin = new VnImageResource(PIN_SVG);
    return pin;
}

StyledText Block::createStyledText(double zoom, int width) { return createStyledText(zoom, width, getRange()); }

// Styles come from the document with its own positions and are cut to the part and shifted to
// count from its start: a bold range 10 to 20 in a part starting at 15 becomes 5 characters from
// 0.
StyledText Block::createStyledText(double zoom, int width, Range part) {
    if (nullDocument || !getDocument()) return StyledText();
    unusedWidth = 0;
    // A fixed line length decides the zoom and the one passed in is ignored. The width that the
    // chosen font leaves over is remembered, and render() takes it off the line width again.
    if (settings->maxCharsPerLine > 0) {
        if (width < 0) width = size.GetWidth();
        int rest = 0;
        zoom = getZoomForWidth(width, rest);
        unusedWidth = static_cast<std::int16_t>(std::clamp<int>(rest, INT16_MIN, INT16_MAX));
    }
    StyledText text(getDocument().get(), part, settings->font, settings->monoEnabled, zoom);
    const StyleList runs = getDocument()->getStylingsInRange(part);
    for (Style s : {Style::BOLD, Style::ITALIC, Style::UNDERLINE, Style::STRIKETHROUGH}) {
        for (const Range& r : runs.getStyleRanges(s)) {
            const Range i = r.getIntersection(part);
            if (i.getLength() <= 0) continue;
            text.addStyle(i.getStart() - part.getStart(), i.getLength(), s, NULL_CLR_STYLE);
        }
    }
    return text;
}

void Block::refreshTimestamp() {
    if (settings->silentDc && ownsStyledText())
        side->text->refreshTimestamps(settings->silentDc, dynamic_cast<Text*>(getDocument().get()));
}

void Block::adaptZoomToDC(wxDC* dc, double zoom, wxFont& f) {
    f.SetPointSize(static_cast<int>(f.GetPointSize() * zoom));
    dc->SetFont(f);
}

// Tries zooms in steps of a tenth until a line of the fixed number of characters fits. Growing, it
// keeps the last zoom whose line was narrower than the width: with lines of 300, 350 and 400 for a
// width of 400 it gives 1.1 and a rest of 50. Shrinking, it takes the first that fits, or stops
// once the zoom is below 0.5. The silent context is left with the last font tried.
double Block::getZoomForWidth(int width, int& rest) {
    if (!settings->silentDc || !settings->font) {
        rest = 0;
        return 1.0;
    }
    wxFont copy(*settings->font);
    const int ownSize = copy.GetPointSize();
    settings->silentDc->SetFont(copy);
    const int w0 = settings->silentDc->GetCharWidth() * settings->maxCharsPerLine;
    const double step = w0 < width ? 0.1 : -0.1;
    double zoom = 1.0;
    double result = 1.0;
    int w = w0;
    while (true) {
        const int current = settings->silentDc->GetCharWidth() * settings->maxCharsPerLine;
        if (step > 0) {
            if (current >= width || zoom > 2.5) break;
        } else {
            if (w <= width || zoom < 0.5) break;
        }
        w = current;
        result = zoom;
        copy.SetPointSize(static_cast<int>(ownSize * (zoom + step)));
        settings->silentDc->SetFont(copy);
        zoom += step;
    }
    rest = width - w;
    return result;
}

// The room below a line for its underline rows. Two rows of height 3 take 6, and even with no rows
// allowed the room of one stays.
int Block::getLineSpace() const { return std::max(settings->markHeight * settings->maxUnderlines, settings->markHeight); }

bool Block::isQuoteOn(wxPoint point) const {
    const wxRect quoteRect = getQouteRect();
    if (quoteRect == NULL_RECT) return false;
    return quoteRect.Contains(point);
}

int Block::render(StyledText text, int width) {
    return render(std::move(text), width, settings->silentDc, true, wxDefaultPosition, wxDefaultPosition, NULL_RECT, nullptr, nullptr,
                  nullptr);
}

namespace {

// The drawing support through which the blocks paint: while a block paints,
// it draws on the context of the one that hands it the paint, at no offset.
class BlockPainter : public DrawingSupport {
public:
    void draw() override {}
    using DrawingSupport::draw;
};

BlockPainter& painter() {
    static BlockPainter painting;
    return painting;
}

// Lends the parent's context to the painter while it lives.
class PaintingFor {
public:
    explicit PaintingFor(DrawingSupport* parent) { painter().adaptParent(parent); }
    ~PaintingFor() { painter().cleanUp(); }
    PaintingFor(const PaintingFor&) = delete;
    PaintingFor& operator=(const PaintingFor&) = delete;
};

}  // namespace

// Paints through the parent's context. With NULL_RECT as the clip this is a full layout as well,
// which rewrites the line maps and the size; with a real clip those stay as they were.
int Block::draw(StyledText text, int width, DrawingSupport* parent, wxPoint origin, wxPoint pointer, wxRect clip) {
    const PaintingFor painting(parent);
    return render(std::move(text), width, painter().getCurrentDC(), false, origin, pointer, clip, nullptr, nullptr,
                  nullptr);
}

// Lays out the lines around one insert in place of the whole block. False means that the caller
// has to lay out the block as a whole. The conditions demand that whatever else decides line
// breaks, such as width, zoom, font, fixed line length and indent, is as in the last layout.
bool Block::relayoutAfterInsert(double zoom, int width) {
    if (!side) return false;
    const Range insert = side->insertToLayOut;
    // Used up by the first attempt, so a refused one is not tried again on lines that no longer
    // match.
    side->insertToLayOut = Range::NULL_RANGE;
    if (insert == Range::NULL_RANGE || getRange() != side->rangeAfterInsert || !keptIsLayout || !dirty || !settings->silentDc ||
        nullDocument || !getDocument() || settings->maxCharsPerLine > 0 || indentChars != 0 || width != size.GetWidth() ||
        !ownsStyledText() || side->text->empty() || side->text->getFont() != settings->font ||
        side->text->isMonoEnabled() != settings->monoEnabled || side->text->getZoom() != zoom || lineStarts.empty())
        return false;
    const int at = insert.getStart();
    const int inserted = insert.getLength();
    // Two lines before the one that held the insert: the insert may join
    // the end of the line before it, and that line's first word then the
    // line before that; earlier lines stay.
    auto line = lineStarts.upper_bound(at);
    if (line == lineStarts.begin()) return false;
    --line;
    for (int back = 0; back < 2 && line != lineStarts.begin(); ++back) --line;
    const int from = line->first;
    // Behind the insert, the first place where a token begins whatever came
    // before: after a word end and not before a delimiter that joins it.
    const std::wstring& content = getDocument()->getContent();
    if (static_cast<int>(content.size()) < getEnd()) return false;
    auto charAt = [&](int offset) { return wxUniChar(content[static_cast<std::size_t>(getStart() + offset)]); };
    // Counts in the text after the insert, while the kept tokens still count as before it; hence
    // the subtraction in replaceTokens. Three characters inserted at 20 start the search at 24; if
    // a token begins at 27, the old tokens up to 24 give way to fresh ones up to 27.
    int to = std::min(at + inserted + 1, getLength());
    for (; to < getLength(); ++to) {
        const bool afterWordEnd = Tokenizer::ALL_DELIMITERS.Find(charAt(to - 1)) != wxNOT_FOUND;
        const wxUniChar next = charAt(to);
        const bool joining = Tokenizer::ALL_DELIMITERS.Find(next) != wxNOT_FOUND &&
                             Tokenizer::DELIMITER_AS_TOKENS.Find(next) == wxNOT_FOUND;
        if (afterWordEnd && !joining) break;
    }
    StyledText fresh = createStyledText(zoom, width, Range(getStart() + from, to - from));
    if (!side->text->replaceTokens(settings->silentDc, from, to - inserted, fresh)) return false;
    const LinesFrom lines{from, line->second.y, to, inserted};
    render(StyledText(), width, settings->silentDc, true, wxDefaultPosition, wxDefaultPosition, NULL_RECT, nullptr, nullptr,
           nullptr, -1, 0, &lines);
    return true;
}

// Tells whether a proper part of the lines is enough for the clip. Where it returns false, from
// and to describe the whole block.
bool Block::getLinesInClip(const wxPoint& origin, const wxRect& clip, int& from, int& fromTop, int& to) const {
    from = 0;
    fromTop = 0;
    to = getLength();
    if (dirty || clip == NULL_RECT || lineStarts.empty()) return false;
    // The first line is the one the clipped walk starts at.
    auto first = lineStarts.begin();
    for (auto next = std::next(first); next != lineStarts.end() && origin.y + next->second.y < clip.y; ++next)
        first = next;
    // The walk stops at the first line below the clip; the line after it
    // keeps the height of that line's walk as the whole text gives it.
    auto last = first;
    while (last != lineStarts.end() && origin.y + last->second.y < clip.y + clip.height) ++last;
    for (int more = 0; more < 2 && last != lineStarts.end(); ++more) ++last;
    from = first->first;
    fromTop = first->second.y;
    if (last != lineStarts.end()) to = last->first;
    return from > 0 || to < getLength();
}

// The part has to begin at the line start given by from, whose top is fromTop, as getLinesInClip
// gives them. The block's kept text and line maps are not touched.
int Block::drawLines(StyledText part, int from, int fromTop, int width, DrawingSupport* parent, wxPoint origin,
                     wxPoint pointer, wxRect clip) {
    const PaintingFor painting(parent);
    return render(std::move(part), width, painter().getCurrentDC(), false, origin, pointer, clip, nullptr, nullptr,
                  nullptr, from, fromTop);
}

// With a position of 0 or more in pos the rectangle becomes the caret's place there; otherwise the
// point in the rectangle is looked up and its position returned. Tokens that were let go have to
// come back first, or there would be nothing to walk.
int Block::renderForPosition(wxRect* rect, int* pos) {
    takeTokensBack();
    StyledText copy = getCurrentStyledText();
    return render(std::move(copy), size.GetWidth(), settings->silentDc, true, wxDefaultPosition, wxDefaultPosition, NULL_RECT,
                  rect, pos, nullptr);
}

// No clip and no position are passed, so this runs as a full layout and also renews the line maps,
// the size and the dirty mark.
int Block::renderForTimestamp(wxPoint point, Timestamp* out) {
    takeTokensBack();
    StyledText copy = getCurrentStyledText();
    return render(std::move(copy), size.GetWidth(), settings->silentDc, true, wxDefaultPosition, point, NULL_RECT, nullptr,
                  nullptr, out);
}

Timestamp Block::getTimestampOn(wxPoint point) {
    Timestamp found;
    renderForTimestamp(point, &found);
    return found;
}

// One walk serves layout, painting and queries, so that they agree on where each character stands.
// The line maps, the size and the end of the last line are written by a full layout alone. The
// pointer counts from the block's own corner, while the origin is added for painting. Returns the
// number of characters walked, which for a query is the offset found.
int Block::render(StyledText text, int width, wxDC* dc, bool measureOnly, wxPoint origin, wxPoint pointer,
                  wxRect clip, wxRect* outRect, int* outPos, Timestamp* outTimestamp, int partFrom, int partTop,
                  const LinesFrom* relayout) {
    const bool part = partFrom >= 0;
    const bool fullLayout = !outRect && !outPos && clip == NULL_RECT && !part;
    if (fullLayout) {
        dirty = false;
        if (side) {
            side->quoteRect = NULL_RECT;
            side->insertToLayOut = Range::NULL_RANGE;
        }
    }
    if (width < 1 || !dc) return 0;
    // A part of the lines is walked in its own styled text; the kept one
    // stays the whole block's.
    StyledText& walked = part ? text : ownStyledText();
    if (part) {
        text.measureFrom(dc, getCurrentStyledText(), partFrom);
    } else if (!relayout) {
        walked.setContent(dc, std::move(text));
        // The queries walk copies of the kept text; a paint keeps its own.
        if (fullLayout && !outTimestamp)
            keptIsLayout = true;
        else if (!fullLayout && !outRect && !outPos && !outTimestamp)
            keptIsLayout = false;
    }
    // The lines from the relaid one on, as the last layout had them.
    std::vector<LineTable::value_type> oldStarts;
    std::vector<LineTable::value_type> oldEnds;
    const wxRect oldEnd = getLastRenderPos();
    if (relayout) {
        // The entry for offset 0 stays even when the relaid lines start there, because the walk
        // adds lines with emplace and a full layout sets that entry in advance.
        const auto startsFrom = lineStarts.lower_bound(std::max(relayout->offset, 1));
        oldStarts.assign(startsFrom, lineStarts.end());
        lineStarts.erase(startsFrom, lineStarts.end());
        const auto endsFrom = lineEnds.lower_bound(relayout->offset);
        oldEnds.assign(endsFrom, lineEnds.end());
        lineEnds.erase(endsFrom, lineEnds.end());
        if (relayout->offset == 0)
            walked.rewind();
        else
            walked.seekToOffset(relayout->offset);
    }
    if (!part) {
        tokensLetGo = false;
        noteTokensHeld();
    }
    const double zoom = walked.getZoom();
    // Lines break at the width without the rest that the fixed line length left over.
    const int innerWidth = width - unusedWidth;

    const wxFont zoomedFont = TokenMeasureCache::zoomed(settings->font ? *settings->font : *wxNORMAL_FONT, zoom);
    wxFont f = zoomedFont;
    // A layout or query sets the font only where it measures: the widths of
    // most words are known, and setting a font costs a new graphics font.
    if (!measureOnly) dc->SetFont(f);
    int h = charHeightWith(dc, f);
    // Pens, brushes and colours play no part in measuring.
    if (!measureOnly) {
        dc->SetBrush(wxBrush(wxColour(0, 255, 255)));
        dc->SetPen(wxPen(*wxBLACK, 1));
        dc->SetTextForeground(*wxBLACK);
        dc->SetTextBackground(*wxWHITE);
    }
    const int s = getLineSpace();

    const int indent0 = indentChars > 0 ? charWidthWith(dc, f) * indentChars : 0;
    if (fullLayout && !relayout) {
        lineEnds.clear();
        lineStarts.clear();
        // Set before the walk so that an empty block has a line start as well. The emplace in the
        // walk does not overwrite it, so the first line keeps the height of the plain font.
        lineStarts[0] = wxRect(indent0, 0, 0, h);
    }
    const bool clipped = clip != NULL_RECT;
    std::map<std::uint32_t, int> charHeights;
    // A rectangle without a usable position asks for the character at its corner. A negative x, as
    // in NULL_RECT, turns that off.
    const bool pointQuery = outRect && !(outPos && *outPos >= 0) && outRect->x >= 0;
    const wxPoint queryPoint = outRect ? wxPoint(outRect->x, outRect->y) : wxPoint(-1, -1);
    int top = 0;
    int count = 0;
    bool found = false;
    int x = 0;
    int lastLineTopWalked = 0;
    std::uint32_t currentStyle = 0;
    if (part) {
        top = partTop;
        count = partFrom;
    } else if (relayout) {
        top = relayout->top;
        count = relayout->offset;
    } else if (clipped && !outRect && !outPos) {
        skipLinesAboveClip(origin, clip, top, count);
    } else if ((outRect || outPos) && !clipped && keptIsLayout) {
        // The lines of the last layout came from these very tokens: a query
        // starts at the line the walk from the top would find it in.
        skipLinesBeforeQuery(outPos && *outPos >= 0 ? *outPos : -1, pointQuery ? queryPoint.y : -1, top, count);
    }
    while (walked.hasMoreTokens() && !found) {
        if (relayout && count >= relayout->unchangedFrom) {
            // Where a line starts behind the insert as an old one did, at
            // the same height, the old lines follow unchanged.
            const int old = count - relayout->inserted;
            auto same = std::lower_bound(oldStarts.begin(), oldStarts.end(), old,
                                         [](const auto& line, int key) { return line.first < key; });
            if (same != oldStarts.end() && same->first == old && same->second.y == top) {
                for (auto it = same; it != oldStarts.end(); ++it)
                    lineStarts.emplace(it->first + relayout->inserted, it->second);
                for (const auto& [key, rect] : oldEnds)
                    if (key >= old) lineEnds.emplace(key + relayout->inserted, rect);
                x = oldEnd.x;
                lastLineTopWalked = oldEnd.y;
                top = oldEnd.y + oldEnd.height;
                break;
            }
        }
        // Only the line at the very top carries the indent and is broken at the narrower width.
        const int indent = top == 0 ? indent0 : 0;
        wxSize lineSize(0, 0);
        auto [first, last] = walked.getLineAsIteratorPair(innerWidth - indent, lineSize);
        const int lineHeight = lineSize.GetHeight();
        const int l = lineHeight + s;
        const int next = l < 0 ? top : top + l;
        x = indent;
        const int lineTop = top;
        lastLineTopWalked = lineTop;
        if (clipped) {
            if (origin.y + top < clip.y && origin.y + next < clip.y) {
                // Characters of skipped lines still have to be counted, since later offsets build
                // on them.
                for (auto it = first; it != last; ++it) count += static_cast<int>((*it)->text.length());
                top = next;
                continue;
            }
            if (origin.y + top >= clip.y + clip.height) break;
        }
        for (auto it = first; it != last && !found; ++it) {
            StyledToken& t = **it;
            int a = t.width - t.kerning;
            // A tab reaches to the next stop from where it begins. If the stops were 40 apart, one
            // at x 50 would be 30 wide.
            if (t.isTab()) a = TAB_STOP - (x % TAB_STOP);
            const wxRect r(origin.x + x, origin.y + top, a, t.height);
            if (t.style != currentStyle || it == first) {
                f = TokenMeasureCache::styled(zoomedFont, t.style);
                currentStyle = t.style;
                if (!measureOnly) dc->SetFont(f);
                // The character height costs a text extent: once per style.
                const auto known = charHeights.find(currentStyle);
                h = known != charHeights.end() ? known->second : charHeights[currentStyle] = charHeightWith(dc, f);
            }
            const int len = static_cast<int>(t.text.length());
            if (fullLayout) {
                if (std::next(it) == last) {
                    // A line that is followed by another ends before its last character: 12
                    // characters from 0 give the key 11, while 12 is the start of the next line.
                    // This keeps the two caret places distinct. The last line ends behind its last
                    // character, so 5 more characters from 12 give 17.
                    const int k = count + len;
                    int key;
                    int xEnd;
                    if (walked.hasMoreTokens()) {
                        key = std::max(k, 1) - 1;
                        TokenMeasureCache& measured = TokenMeasureCache::get();
                        measured.select(dc, f);
                        xEnd = indent + lineSize.GetWidth() -
                               (t.width - t.getWidthOnLength(dc, len - 1, &f, walked.isMonoEnabled(), &measured));
                        // Measuring the cut token may have left another font on the context, and
                        // the painting below needs this one.
                        if (!measureOnly) dc->SetFont(f);
                    } else {
                        key = std::max(k, 0);
                        xEnd = indent + lineSize.GetWidth();
                    }
                    lineEnds.emplace(key, wxRect(xEnd, top, 0, h));
                }
                if (it == first) lineStarts.emplace(count, wxRect(indent, top, 0, lineHeight));
            }
            const bool paint = !measureOnly && (!clipped || clip.Intersects(r));
            if (paint) {
                dc->SetTextForeground(t.fgClr.IsOk() ? t.fgClr : *wxBLACK);
                // Filled without an outline: a one-pixel pen is drawn half a
                // pixel in, which at two device pixels per pixel leaves a
                // lighter seam where one token's rectangle meets the next.
                dc->SetPen(*wxTRANSPARENT_PEN);
                // The background has the height of the line and not of the token, so tokens of
                // different sizes make an even band. The underline rows begin right below it.
                if (t.bgClr.IsOk()) {
                    dc->SetBrush(wxBrush(t.bgClr));
                    dc->DrawRectangle(r.x, r.y, a, lineHeight);
                }
                for (int i = 0; i < StyledToken::UNDERLINE_ROWS && i < settings->maxUnderlines; ++i) {
                    const wxColour& c = t.ulClrs[static_cast<size_t>(i)];
                    if (!c.IsOk()) continue;
                    dc->SetBrush(wxBrush(c));
                    dc->DrawRectangle(r.x, r.y + lineHeight + i * settings->markHeight, a, settings->markHeight);
                }
            }
            // How many of the token's characters the walk takes.
            std::size_t shown = t.text.length();
            if (outPos && *outPos >= 0) {
                // A position at the end of a token is found in that token and not in the next. The
                // width is cut to the characters before the position, except for time stamps and
                // tabs, which count whole.
                if (count + len >= *outPos) {
                    found = true;
                    if (!t.hasTimeStamp() && !t.isTab()) {
                        a = t.getWidthOnLength(dc, *outPos - count, &f, walked.isMonoEnabled());
                        dc->SetFont(f);
                        shown = std::min(static_cast<size_t>(std::max(0, *outPos - count)), t.text.length());
                    }
                }
            } else if (pointQuery && lineTop <= queryPoint.y &&
                       (queryPoint.y <= lineTop + l || lineTop == getLastLineTop())) {
                int prev = a;
                wxString rest = t.text;
                // Shortens the token from its end until it fits left of the point, then takes the
                // nearer border. With three characters of 10 each from x 0 and a point at 17, the
                // widths go 30, 20, 10. One character fits, but 20 is nearer to 17 than 10 is, so
                // the position is 2. An invisible character at the end is taken off in any case,
                // so the caret does not stop right behind it.
                while (!rest.empty()) {
                    const UChar32 lastChar = static_cast<UChar32>(rest.Last().GetValue());
                    if (!u_hasBinaryProperty(lastChar, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) && x + a <= queryPoint.x)
                        break;
                    if (t.hasTimeStamp() || t.isTab()) {
                        if (x + a / 2 < queryPoint.x) {
                            found = true;
                            break;
                        }
                    }
                    rest.RemoveLast();
                    found = true;
                    prev = a;
                    if (t.hasTimeStamp() || t.isTab()) {
                        a = 0;
                    } else {
                        wxCoord w = 0, hh = 0;
                        StyledToken::useFont(dc, f);
                        dc->GetTextExtent(rest, &w, &hh);
                        a = w;
                    }
                }
                shown = rest.length();
                if (std::abs(queryPoint.x - (x + prev)) < std::abs(queryPoint.x - (x + a)) &&
                    shown < t.text.length()) {
                    count += 1;
                    a = prev;
                }
            }
            if (outTimestamp && t.hasTimeStamp() && wxRect(x, top, t.width, t.height).Contains(pointer))
                *outTimestamp = static_cast<TimestampToken&>(t).timestamp;
            if (paint) {
                if (t.hasTimeStamp()) {
                    const bool hovered = wxRect(x, top, t.width, t.height).Contains(pointer);
                    static_cast<TimestampToken&>(t).timestamp.render(dc, false, f, wxPoint(origin.x + x, origin.y + top),
                                                                     hovered);
                    dc->SetFont(f);
                } else {
                    vn::drawText(*dc, t.text, origin.x + x, origin.y + top);
                }
            }
            x += a;
            count += static_cast<int>(shown);
        }
        if (!found) top = next;
    }
    if (outRect) {
        *outRect = wxRect(x, lastLineTopWalked, 0, h);
        // Written for a caller that asked with a negative position; one that gave a position keeps
        // it.
        if (outPos && *outPos < 0) *outPos = count;
    }
    if (fullLayout) {
        lastRenderX = x;
        lastRenderY = lastLineTopWalked;
        lastRenderHeight = top - lastLineTopWalked;
    }
    if (walked.empty()) {
        // An empty paragraph is one empty line of the font's height, with
        // the room of the underline rows below it as every line has.
        if (fullLayout) lastRenderHeight = h + s;
        top = h + s;
    } else if (top < h) {
        // Only a layout sets the end of the last line: a query or a paint
        // that stops in the first line leaves it as the layout gave it.
        if (fullLayout) lastRenderHeight = h;
        top = h;
    }
    // The gap to the next block becomes part of this block's height: 10 between two nonempty
    // paragraphs, 2 from an empty one to a nonempty one, none in front of an empty one. That is
    // why a change in the next block can make this one dirty.
    if ((!(style & STYLE_NO_SPACING) || docType() == MEMO) && nextBlock) {
        Block* n = nextBlock;
        if (sameDoc(n, this)) {
            if (getDocument()->getNonemptyParagraphByPosition(n->getStart()) !=
                getDocument()->getNonemptyParagraphByPosition(getStart())) {
                if (isEmpty() && !n->isEmpty())
                    top += 2;
                else if (!isEmpty() && !n->isEmpty())
                    top += 10;
            }
        } else if (!isEmpty() && docType() != MEMO && n->docType() == TEXT) {
            top += 10;
        }
    }
    // The reference covers the text from the leader to the last block of the leader's document, so
    // the walk goes back over memo boxes at the group's end. It takes at most 20 lines, stands at
    // the right edge when it fits on one line and starts at the left otherwise: 120 wide in 400
    // begins at 280.
    if ((style & STYLE_QUOTE) && groupLeader && groupLeader->groupLeader == groupLeader && isGroupEnder()) {
        Document* d = groupLeader->getDocument().get();
        Block* e = this;
        while (e && e->getDocument().get() != d) e = e->prevBlock;
        if (e) {
            const wxString reference(d->getReferenceString(
                Range(groupLeader->getStart(), e->getStart() - groupLeader->getStart() + e->getLength())));
            wxFont* sourceFont = Fonts::getFont(FontName::SOURCE_FONT);
            const wxFont qf = TokenMeasureCache::zoomed(sourceFont ? *sourceFont : f, zoom);
            const wxRect quoteRect = getQouteRect();
            const bool hovered = quoteRect != NULL_RECT && quoteRect.Contains(pointer);
            if (!measureOnly) {
                dc->SetTextForeground(hovered ? *wxBLACK : QUOTE_GREY);
                dc->SetFont(qf);
            }
            DrawingSupport::TokenInfo info = tokenizeQuote(dc, qf, reference, innerWidth, 20);
            // Placing the words measures only where lines break or the quote
            // is cut.
            if (info.isMultiLine() || info.truncated) StyledToken::useFont(dc, qf);
            const wxSize ts = painter().drawText(dc, info, true, wxPoint(0, 0));
            const int qx = info.isMultiLine() ? 0 : innerWidth - ts.GetWidth();
            const int half = roundHalfAway(charWidthWith(dc, qf) * 0.5);
            const int p = roundHalfAway((charWidthWith(dc, qf) + charHeightWith(dc, qf)) * 0.5);
            const int qy = top + settings->markHeight;
            if (!measureOnly) {
                painter().drawText(dc, info, false, wxPoint(origin.x + qx, origin.y + qy));
                if (hovered) {
                    painter().drawBitmap(getPin(), wxSize(p, p), 100, *wxWHITE,
                               wxPoint(origin.x + qx + ts.GetWidth() + half, origin.y + qy), false);
                }
            }
            // The rectangle includes the room for the pin, which is drawn while the pointer is
            // over it, so moving onto the pin does not end the hovering.
            if (fullLayout) setQuoteRect(wxRect(qx, top, p + ts.GetWidth() + half, settings->quoteSpace + 3 + settings->markHeight + ts.GetHeight()));
            top += settings->quoteSpace + 3 + settings->markHeight + ts.GetHeight();
            lastLineTopWalked = top;
        }
    }
    if (fullLayout) {
        setLastLineTop(lastLineTopWalked);
        // Counted only when the size really differs, so a layout with the same result does not
        // look like a change.
        if (size != wxSize(width, top)) ++sizeChanges;
        size = wxSize(width, top);
    }
    if (!part) shareEmptyStyledText();
    return count;
}

// ---------------------------------------------------------------- kept tokens

void Block::noteTokensHeld() {
    const std::size_t held = ownsStyledText() ? std::as_const(*side->text).getTokens().size() : 0;
    if (held == 0) return leaveHolders();
    if (side->listed) unlinkHolding();
    side->tokens = held;
    keptTokens += held;
    side->older = newestHolder;
    if (newestHolder)
        newestHolder->side->newer = this;
    else
        oldestHolder = this;
    newestHolder = this;
    side->listed = true;
    side->notedInPass = passDepth > 0 ? passNumber : 0;
    // The list is in the order of noting: once the oldest was noted in the
    // running pass, so were all after it.
    while (keptTokens > KEPT_TOKENS && oldestHolder != this &&
           (passDepth == 0 || oldestHolder->side->notedInPass != passNumber))
        oldestHolder->letTokensGo();
}

// Nested passes share the number of the outermost one, so their blocks count as noted in the same
// pass.
Block::LayoutPass::LayoutPass() {
    if (passDepth++ == 0) ++passNumber;
}

Block::LayoutPass::~LayoutPass() { --passDepth; }

// Blocks noted in the running pass are spared by noteTokensHeld, so a long pass could go over the
// budget; a block that is done gives up its own tokens here.
void Block::laidOutInPass() {
    if (keptTokens > KEPT_TOKENS) letTokensGo();
}

void Block::leaveHolders() {
    if (side && side->listed) unlinkHolding();
}

// Expects a listed block. A missing neighbour means an end of the list, and then the static end
// pointer is moved instead.
void Block::unlinkHolding() {
    Block* older = side->older;
    Block* newer = side->newer;
    (older ? older->side->newer : oldestHolder) = newer;
    (newer ? newer->side->older : newestHolder) = older;
    keptTokens -= side->tokens;
    side->older = nullptr;
    side->newer = nullptr;
    side->tokens = 0;
    side->notedInPass = 0;
    side->listed = false;
}

// The text comes from outside, so the line maps may not belong to its tokens. With keptIsLayout
// off, a query walks from the top and does not start at a recorded line.
void Block::setStyledText(const StyledText& text) {
    ownStyledText() = text;
    keptIsLayout = false;
    tokensLetGo = false;
    noteTokensHeld();
    shareEmptyStyledText();
}

// Gives the block a text of its own, copied from the shared empty one that it used until now.
// Callers run shareEmptyStyledText afterwards, which drops the copy again if it stayed empty.
StyledText& Block::ownStyledText() {
    Side& own = getSide();
    if (!own.text) own.text = std::make_unique<StyledText>(emptyTexts()[emptyText]);
    return *own.text;
}

namespace {

std::deque<StyledText>& sharedEmptyTexts() {
    // Lives as long as the program: blocks may outlive static objects.
    static auto* texts = new std::deque<StyledText>(1);
    return *texts;
}

}  // namespace

const std::deque<StyledText>& Block::emptyTexts() { return sharedEmptyTexts(); }

// Blocks without tokens that agree in font, mono setting and zoom refer to one common empty text
// by its index. When the table is full the block keeps its own. The index is stored in eight bits,
// so MAX_EMPTY_TEXTS must not outgrow them.
void Block::shareEmptyStyledText() {
    if (!ownsStyledText() || side->listed || !side->text->empty()) return;
    std::deque<StyledText>& texts = sharedEmptyTexts();
    const StyledText& own = *side->text;
    std::size_t index = 0;
    while (index < texts.size() &&
           (texts[index].getFont() != own.getFont() || texts[index].isMonoEnabled() != own.isMonoEnabled() ||
            texts[index].getZoom() != own.getZoom()))
        ++index;
    if (index == texts.size()) {
        if (index >= MAX_EMPTY_TEXTS) return;
        // Without the stretch it was cut from.
        StyledText empty = own;
        empty.clearTokens();
        // A deque keeps its elements in place when one is added at the end, so references to the
        // earlier texts stay valid.
        texts.push_back(std::move(empty));
    }
    emptyText = static_cast<std::uint8_t>(index);
    side->text.reset();
    releaseUnusedSide();
}

// The side part is freed when each of its fields holds its default. A new field in it needs a test
// here, or its value is lost.
void Block::releaseUnusedSide() {
    if (side && !side->text && !side->listed && !side->ownLastLineTop && side->quoteRect == NULL_RECT &&
        side->insertToLayOut == Range::NULL_RANGE && side->rangeAfterInsert == Range::NULL_RANGE)
        side.reset();
}

// Stored separately only where it differs from lastRenderY, as it does below a quote line.
// lastRenderY therefore has to be set before this call.
void Block::setLastLineTop(int top) {
    if (top != lastRenderY) {
        Side& own = getSide();
        own.lastLineTop = top;
        own.ownLastLineTop = true;
    } else if (side) {
        side->ownLastLineTop = false;
    }
}

void Block::setIndentChars(int value) {
    indentChars = static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX));
}

StyledToken* Block::tokenOnCaret(int position, int& start) {
    return ownsStyledText() ? side->text->getTokenOnCaret(position, start) : nullptr;
}

// The map's nodes do not move, so blocks can hold pointers to the keys while other settings come
// and go.
std::map<Block::Settings, std::size_t>& Block::usedSettings() {
    // Lives as long as the program: blocks may outlive static objects.
    static auto* used = new std::map<Settings, std::size_t>();
    return *used;
}

// Equal values share one entry whose number counts its users; each call needs one leaveSettings in
// return. The last user's leaving erases the entry and ends the pointer's validity.
const Block::Settings* Block::useSettings(const Settings& values) {
    auto& used = usedSettings();
    const auto it = used.try_emplace(values, 0).first;
    ++it->second;
    return &it->first;
}

void Block::leaveSettings(const Settings* values) {
    auto& used = usedSettings();
    const auto it = used.find(*values);
    if (it != used.end() && --it->second == 0) used.erase(it);
}

void Block::changeSettings(const Settings& values) {
    if (values == *settings) return;
    const Settings* previous = settings;
    // The new entry is taken before the old one is left, so the values passed in stay readable
    // even if they belong to the old entry.
    settings = useSettings(values);
    leaveSettings(previous);
}

void Block::setSilentDc(wxDC* dc) { changeSetting(&Settings::silentDc, dc); }
void Block::setFont(wxFont* value) { changeSetting(&Settings::font, value); }
void Block::setMaxUnderlinings(int value) { changeSetting(&Settings::maxUnderlines, value); }
void Block::setMarkHeight(int value) { changeSetting(&Settings::markHeight, value); }
void Block::setQuoteSpace(int value) { changeSetting(&Settings::quoteSpace, value); }
void Block::setMaxCharsPerLine(int value) { changeSetting(&Settings::maxCharsPerLine, value); }
void Block::setMonoEnabled(bool value) { changeSetting(&Settings::monoEnabled, value); }

namespace {

// The characters of the block's stretch in its document; false when the
// stretch lies outside the content.
bool stretchOf(const Block& block, std::wstring_view& stretch) {
    const auto& document = block.getDocument();
    if (!document) return false;
    const std::wstring& content = document->getContent();
    const int start = block.getStart();
    const int length = block.getLength();
    // The signs are tested first, because a negative number cast to an unsigned type would become
    // a huge one.
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) + length > content.size()) return false;
    stretch = std::wstring_view(content).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    return true;
}

}  // namespace

namespace {

// A hash of a stretch's characters and its length.
std::size_t stretchHash(std::wstring_view stretch) {
    const std::size_t chars = std::hash<std::wstring_view>()(stretch);
    return chars ^ (stretch.size() + 0x9e3779b97f4a7c15ULL + (chars << 6) + (chars >> 2));
}

}  // namespace

// Drops the tokens to save memory but remembers whether they showed the document's text and a hash
// of it, so that showsItsStretch can still answer. Both are worked out before the tokens are
// cleared. Font and zoom remain, through the shared empty text, for takeTokensBack.
void Block::letTokensGo() {
    leaveHolders();
    if (!ownsStyledText()) return;
    if (side->text->empty()) return shareEmptyStyledText();
    std::wstring_view stretch;
    // Tokens cut from the stretch as it stands need no comparing.
    letGoShown = stretchOf(*this, stretch) &&
                 (side->text->isCutFromNow(getDocument().get(), getStart(), getLength()) || showsItsStretch());
    letGoHash = stretchHash(stretch);
    side->text->clearTokens();
    tokensLetGo = true;
    shareEmptyStyledText();
}

// Builds the tokens anew at the zoom and width of the last layout. It does nothing unless they
// were let go, so queries can call it each time.
void Block::takeTokensBack() {
    if (!tokensLetGo) return;
    tokensLetGo = false;
    if (!settings->silentDc || nullDocument || size.GetWidth() < 1) return;
    StyledText fresh = createStyledText(getCurrentStyledText().getZoom(), size.GetWidth());
    ownStyledText().setContent(settings->silentDc, std::move(fresh));
    // The lines came from tokens of the same characters unless the block
    // changed since.
    keptIsLayout = !dirty;
    noteTokensHeld();
    shareEmptyStyledText();
}

// Compares the kept tokens with the document piece by piece; together they have to cover the
// stretch exactly. Once the tokens are gone, the hash taken at that time stands in for them.
bool Block::showsItsStretch() const {
    std::wstring_view stretch;
    if (!stretchOf(*this, stretch)) return false;
    if (tokensLetGo) return letGoShown && stretchHash(stretch) == letGoHash;
    std::size_t at = 0;
    for (const auto& token : getCurrentStyledText().getTokens()) {
        const std::size_t n = token->text.length();
        if (at + n > stretch.size() || stretch.compare(at, n, std::wstring_view(token->text.wc_str(), n)) != 0)
            return false;
        at += n;
    }
    return at == stretch.size();
}

// Moves the walk to the recorded line in which the query ends. With lines starting at 0, 12 and
// 25, position 12 starts at 0 and position 13 at 12. If the text cannot be set to that offset, top
// and count stay and the walk begins at the top.
void Block::skipLinesBeforeQuery(int position, int y, int& top, int& count) {
    if (lineStarts.empty() || (position < 0 && y < 0)) return;
    auto line = lineStarts.begin();
    if (position >= 0) {
        // A position at a line's start is the end of the line before.
        line = lineStarts.lower_bound(position);
        if (line != lineStarts.begin()) --line;
    } else {
        // A point on the border of two lines belongs to the upper one.
        for (auto next = std::next(line); next != lineStarts.end() && next->second.y < y; ++next) line = next;
    }
    if (line->first == 0 || !ownsStyledText() || !side->text->seekToOffset(line->first)) return;
    top = line->second.y;
    count = line->first;
}

void Block::skipLinesAboveClip(const wxPoint& origin, const wxRect& clip, int& top, int& count) {
    // The walk would pass over every line that ends above the clip; the line
    // map of the last layout tells where the first line it paints begins.
    auto line = lineStarts.begin();
    if (line == lineStarts.end()) return;
    for (auto next = std::next(line); next != lineStarts.end() && origin.y + next->second.y < clip.y; ++next)
        line = next;
    // The first line needs no skipping, and a text that has no token beginning there leaves the
    // walk at the top, which costs time but paints the same.
    if (line->first == 0 || !ownsStyledText() || !side->text->seekToOffset(line->first)) return;
    top = line->second.y;
    count = line->first;
}

// ---------------------------------------------------------------- caret

void Block::setCaretInsteadOf(int pos, Block* holder) {
    // The shortcut for a caller that knows which block holds the caret: it clears that one alone
    // and spares the walk over the chain. A position outside this block takes the full way.
    if (nullDocument || pos < getStart() || pos > getEnd()) {
        setCaret(pos, false);
        return;
    }
    if (holder && holder != this) holder->caretFromEnd = -1;
    caretFromEnd = getEnd() - pos;
}

// Clears the caret in the rest of the chain, then stores it as a distance from the block's end. In
// a block 10 to 20, position 14 is stored as 6. When three characters are typed there, the block
// grows to 23 and the same 6 gives 17, behind the new text.
void Block::setCaret(int pos, bool search) {
    ++caretPlacements;
    if (nullDocument) {
        caretFromEnd = getLength();
        return;
    }
    for (Block* b = prevBlock; b; b = b->prevBlock) b->caretFromEnd = -1;
    for (Block* b = nextBlock; b; b = b->nextBlock) b->caretFromEnd = -1;
    // Positions before the block go to the previous block of the document. With search on, a
    // position up to that block's end is handed on as it is; otherwise the caret goes to that end.
    // Without such a block it goes to this block's start.
    if (pos < getStart()) {
        Block* p = getPrevBlockForSameDoc();
        if (!p) {
            caretFromEnd = getLength();
            return;
        }
        if (search && p->getEnd() >= pos)
            p->setCaret(pos, false);
        else
            p->setCaret(p->getEnd(), false);
        return;
    }
    if (pos <= getEnd()) {
        caretFromEnd = getEnd() - pos;
        return;
    }
    Block* n = getNextBlockForSameDoc();
    if (!n) {
        caretFromEnd = 0;
        return;
    }
    // With search on, a position in the gap before the next block stays at this block's end. With
    // it off, the caret goes to the next block's start.
    if (search) {
        if (n->getStart() <= pos)
            n->setCaret(pos, false);
        else
            caretFromEnd = 0;
        return;
    }
    n->setCaret(n->getStart(), false);
}

void Block::setCaret(wxPoint point) {
    wxRect r;
    setCaret(getStart() + getCaret(point, r), false);
}

// Returns an offset from the block's start. Points right of a line's end or left of its start are
// answered from the line maps; the others need the token walk. Above or below the block the result
// is 0 and the rectangle is left as it was.
int Block::getCaret(wxPoint point, wxRect& rect) {
    if (point.y < 0 || point.y > size.GetHeight()) return 0;
    const int s = getLineSpace();
    // A point below the last line, in the gap or on the quote line, is treated as lying in the
    // last line.
    const int y = std::min(point.y, lastRenderY + lastRenderHeight - 1);
    int b = 0;
    for (const auto& [key, r] : lineEnds) {
        const int bottom = r.y + r.height + s - 1;
        if (y >= b && point.x >= r.x && y <= bottom) {
            rect = r;
            return key;
        }
        b = bottom;
    }
    b = 0;
    int lastKey = 0;
    wxRect lastRect(0, 0, 0, 0);
    int lastBottom = 0;
    for (const auto& [key, r] : lineStarts) {
        const int bottom = r.y + r.height + s - 1;
        if (y >= b && point.x < r.x && y <= bottom) {
            rect = r;
            return key;
        }
        b = bottom;
        lastKey = key;
        lastRect = r;
        lastBottom = bottom;
    }
    if (point.x < lastRect.x && y >= lastBottom) {
        rect = lastRect;
        return lastKey;
    }
    rect = wxRect(point.x, y, 0, 0);
    const int n = renderForPosition(&rect, nullptr);
    rect.y = std::min(rect.y, getLastLineTop());
    return n;
}

// Takes a position in the document. Where a line wraps, the line start found here puts the caret
// at the beginning of the lower line; the token walk would put it at the end of the upper one.
wxRect Block::getCaretRectOn(int pos) {
    const int p = pos - getStart();
    auto it = lineStarts.find(p);
    if (it != lineStarts.end()) return it->second;
    wxRect rect = NULL_RECT;
    int q = p;
    renderForPosition(&rect, &q);
    return rect;
}

wxRect Block::getCaretRect() { return hasCaret() ? getCaretRectOn(getCaretPos()) : NULL_RECT; }

// Looks strictly before the offset: with lines at 0, 12 and 25, offset 12 gives 0 and offset 13
// gives 12. Repeated calls so climb line by line until they stay at 0.
int Block::getPrevLineStart(int p) const {
    auto it = lineStarts.lower_bound(p);
    if (it == lineStarts.begin()) return 0;
    return std::prev(it)->first;
}

// Looks strictly behind the offset: with ends at 11, 24 and 30, offset 11 gives 24. Behind the
// last end it gives the block's length.
int Block::getNextLineEnd(int p) const {
    auto it = lineEnds.upper_bound(p);
    return it == lineEnds.end() ? getLength() : it->first;
}

// A line's own start belongs to it here: with lines at 0, 12 and 25, offset 12 gives 0 and offset
// 15 gives 3.
int Block::getRelativePosToLineStart(int p) const {
    auto it = lineStarts.upper_bound(p);
    if (it == lineStarts.begin()) return p;
    return p - std::prev(it)->first;
}

// The height is the distance to the top of the next line, underline rows included. With line tops
// at 0, 24 and 48 the second line gives 24. The last line has no next one and uses the end kept by
// the layout.
int Block::getLineHeightOn(int p) const {
    int t = 0;
    for (const auto& [key, r] : lineStarts) {
        if (key > p) return r.y - t;
        t = r.y;
    }
    return lastRenderY + lastRenderHeight - t - 1;
}

// Gives the token under the point, or null with NULL_RECT. The pointer leads into the block's kept
// text and holds until its tokens are replaced or let go. pos is set to the caret offset in either
// case.
StyledToken* Block::getTokenOnPos(const wxPoint& point, int& pos, wxRect& rect) {
    wxRect caret;
    pos = getCaret(point, caret);
    takeTokensBack();
    int s = 0;
    StyledToken* t = tokenOnCaret(pos, s);
    if (!t) {
        rect = NULL_RECT;
        return nullptr;
    }
    rect = getCaretRectOn(getStart() + s);
    rect.width = t->width;
    // A tab's own width is not the one it takes up in the line, so the start of the token behind
    // it gives the right edge.
    if (t->isTab()) {
        int s2 = 0;
        if (tokenOnCaret(s + static_cast<int>(t->text.length()), s2) && s2 > s)
            rect.width = getCaretRectOn(getStart() + s2).x - rect.x;
    }
    // The nearest caret place can lie to the right of the point, and the token found there then
    // begins behind it. The token before is tried in that case.
    if (point.x < rect.x) {
        int sp = 0;
        StyledToken* before = tokenOnCaret(pos - 1, sp);
        if (!before) {
            rect = NULL_RECT;
            return nullptr;
        }
        const int formerX = rect.x;
        rect = getCaretRectOn(getStart() + sp);
        rect.width = before->isTab() ? formerX - rect.x : before->width;
        if (rect.x <= point.x && point.x < rect.x + rect.width - 1) return before;
        rect = NULL_RECT;
        return nullptr;
    }
    if (point.x < rect.x + rect.width - 1) return t;
    rect = NULL_RECT;
    return nullptr;
}

// ---------------------------------------------------------------- chain index

namespace {

bool hasLiveOwner(const Block* block) {
    auto* memo = Memo::of(block->getDocument().get());
    return memo && memo->getOwner().lock();
}

bool isMemoOfText(const Block* block) {
    auto* memo = Memo::of(block->getDocument().get());
    return memo && boost::dynamic_pointer_cast<Text>(memo->getOwner().lock());
}

}  // namespace

// The records hold for one chain, named by its first block, and as long as the counter of changes
// has not moved since.
bool BlockChainIndex::knows(Block* first) const {
    return known && first == chainFirst && changesSeen == Block::getChainChanges();
}

void BlockChainIndex::learn(Block* first) {
    lastOfDocument.clear();
    unsure.clear();
    // A document's record is written where a run of its blocks ends; a later
    // run overwrites it.
    for (Block* b = first; b; b = b->getNextBlock()) {
        const Document* doc = b->getDocument().get();
        const Block* next = b->getNextBlock();
        if (!next || next->getDocument().get() != doc) lastOfDocument[doc] = b;
    }
    chainFirst = first;
    changesSeen = Block::getChainChanges();
    known = true;
}

void BlockChainIndex::forget() {
    known = false;
    chainFirst = nullptr;
    lastOfDocument.clear();
    unsure.clear();
    textMemoRun = TextMemoRun();
}

bool BlockChainIndex::holds(const TextMemoRun& run, Block* first) const {
    return run.valid && first == run.chainFirst && run.changesSeen == Block::getChainChanges();
}

// Adds a block to the chain, splits it into paragraphs and returns the chain's front. The chain
// takes the block over, and newBlock may name another one afterwards. What the index knows of the
// last blocks saves the walk from the chain's end where it still holds.
Block* BlockChainIndex::addAndSplit(Block* first, Block*& newBlock) {
    if (!newBlock) return first;
    if (!first) {
        first = Block::addBlock(first, newBlock);
        newBlock->autoSplitBlock();
        forget();
        return first;
    }
    const Document* doc = newBlock->getDocument().get();
    // A memo of a live owner finds its place by its owner, among the blocks
    // of other documents: the walk from the chain's end. It adds blocks of
    // its own document and may split the block it follows; where those two
    // documents end is not known then.
    if (hasLiveOwner(newBlock)) {
        const bool wasKnown = knows(first);
        const bool ofText = isMemoOfText(newBlock);
        TextMemoRun run;
        if (ofText) {
            run = std::move(textMemoRun);
            textMemoRun = TextMemoRun();
        }
        // Memos of texts stand together at the end of the chain, and a further one goes in front
        // of that run. As long as nothing else changed and its document is not in the run, the
        // remembered stop gives the place at once; a null stop means the front.
        const bool inFront = holds(run, first) && run.documents.count(doc) == 0;
        Block* insertion = inFront ? run.stop : Block::getInsertionBlock(first, newBlock);
        // The walk stops at a block of the memo itself, at a block that is
        // no memo of a text, or runs through to the front.
        if (ofText && !inFront) {
            run = TextMemoRun();
            run.valid = !insertion || insertion->getDocument().get() != doc;
            run.stop = insertion;
            for (Block* b = insertion ? insertion->getNextBlock() : first; run.valid && b; b = b->getNextBlock())
                run.documents.insert(b->getDocument().get());
        }
        Block* runFirst = insertion ? insertion->getNextBlock() : first;
        const Document* split = insertion ? insertion->getDocument().get() : nullptr;
        const std::uint64_t removals = Block::getChainRemovals();
        first = Block::addBlockAt(first, newBlock, insertion);
        newBlock->autoSplitBlock();
        while (first->getPrevBlock()) first = first->getPrevBlock();
        const bool removed = Block::getChainRemovals() != removals;
        if (ofText && run.valid) {
            // The memo's blocks went in front of the run, and nothing else
            // moved (a merge may have taken the blocks named here away).
            run.valid = !removed;
            if (run.valid) {
                Block* behind = insertion ? insertion->getNextBlock() : first;
                while (behind && behind != runFirst && behind->getDocument().get() == doc)
                    behind = behind->getNextBlock();
                run.valid = behind == runFirst;
            }
            run.documents.insert(doc);
        }
        if (!wasKnown || removed) {
            forget();
        } else {
            // The last blocks of these two documents may have changed, so the next plain block of
            // either makes the index learn again. The other records stay.
            unsure.insert(doc);
            if (split) unsure.insert(split);
            chainFirst = first;
            changesSeen = Block::getChainChanges();
        }
        if (ofText && run.valid) {
            run.chainFirst = first;
            run.changesSeen = Block::getChainChanges();
            textMemoRun = std::move(run);
        }
        return first;
    }
    if (!knows(first) || unsure.count(doc) > 0) learn(first);
    // A document without a record has no block in the chain, and the null insertion block then
    // puts the new one at the front.
    const auto found = lastOfDocument.find(doc);
    Block* last = found == lastOfDocument.end() ? nullptr : found->second;
    // Behind its document's last block no block is one the walk would stop on.
    Block* insertion = last ? Block::getInsertionBlock(first, newBlock, last) : nullptr;
    const std::uint64_t removals = Block::getChainRemovals();
    // Has to come before the block is added, since the merge in addBlockAt may already delete this
    // block; its destructor leaves the sign that wasWatchedRemoved reads.
    Block::markRemovals(last);
    first = Block::addBlockAt(first, newBlock, insertion);
    newBlock->autoSplitBlock();
    while (first->getPrevBlock()) first = first->getPrevBlock();
    // The new blocks stand in one run with the insertion block, unless a
    // split moved a piece behind a memo box. A merge removes blocks of the
    // run alone, when it removes only blocks of this document: the records
    // of the other documents still hold.
    Block* end = newBlock;
    while (end->getNextBlock() && end->getNextBlock()->getDocument().get() == doc) end = end->getNextBlock();
    const bool removed = Block::getChainRemovals() != removals;
    if ((removed && !Block::removedOnlyBlocksOf(doc)) ||
        (end->getNextBlock() && end->getNextBlock()->docType() == Block::MEMO)) {
        forget();
        return first;
    }
    // The document's old last block stands behind this run unless the run
    // holds it. A merge that took it out of the chain took it into the run
    // (blocks are merged into the neighbour before them, and the run's first
    // block took the new one): the run's end is the last then.
    const bool lastGone = Block::wasWatchedRemoved();
    bool lastInRun = !last || lastGone;
    for (Block* b = end; !lastInRun && b && b->getDocument().get() == doc; b = b->getPrevBlock()) lastInRun = b == last;
    lastOfDocument[doc] = lastInRun ? end : last;
    chainFirst = first;
    changesSeen = Block::getChainChanges();
    return first;
}
