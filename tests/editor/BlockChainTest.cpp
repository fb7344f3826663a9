#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>

#include "data/Document.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/BlockChainIndex.h"

namespace {

boost::shared_ptr<Text> makeText(const std::wstring& content) {
    return boost::make_shared<Text>(L"T", content, std::vector<int>{0}, NullMemo::getShPtr(), nullptr);
}

Block* makeBlock(const boost::shared_ptr<Document>& doc, int start, int length) {
    return new Block(doc, start, length, 4, nullptr, nullptr, false, -1, 3, 16);
}

// "(start,length)" per block, in chain order.
std::string chain(Block* first) {
    std::ostringstream out;
    for (Block* b = first; b; b = b->getNextBlock()) out << '(' << b->getStart() << ',' << b->getLength() << ')';
    return out.str();
}

struct Chain {
    Block* first = nullptr;
    ~Chain() { Block::deleteAllBlock(first); }
    Block* add(const boost::shared_ptr<Document>& doc, int start, int length) {
        Block* b = makeBlock(doc, start, length);
        first = Block::addBlock(first, b);
        b->autoSplitBlock();
        while (first->getPrevBlock()) first = first->getPrevBlock();
        return b;
    }
};

}  // namespace

TEST(BlockChain, SplitsAtSeparators) {
    struct Case {
        const wchar_t* content;
        const char* blocks;
    };
    const Case cases[] = {
        {L"ab\u2029\u2029cd", "(0,2)(3,0)(4,2)"},
        {L"\u2029ab", "(0,0)(1,2)"},
        {L"ab\ncd", "(0,2)(3,2)"},
        {L"abc", "(0,3)"},
        {L"ab\u2029", "(0,2)(3,0)"},
    };
    for (const Case& c : cases) {
        auto text = makeText(c.content);
        Chain ch;
        ch.add(text, 0, text->getContentLength());
        EXPECT_EQ(chain(ch.first), c.blocks) << wxString(c.content);
        // Separators lie between blocks; one on a separator belongs to the
        // block ending there.
        for (Block* b = ch.first; b; b = b->getNextBlock())
            EXPECT_EQ(Block::getBlockOnPos(b->getEnd(), text.get(), ch.first), b);
    }
    auto lf = makeText(L"ab\ncd");
    Chain ch;
    ch.add(lf, 0, 5);
    EXPECT_EQ(ch.first->getParNum(), ch.first->getNextBlock()->getParNum());
}

TEST(BlockChain, AddBlockPlacement) {
    auto a = makeText(L"one\u2029two\u2029three");
    auto b = makeText(L"other");
    Chain ch;
    ch.add(a, 8, 5);
    ch.add(a, 0, 3);  // earlier range of the same text: in front of it
    EXPECT_EQ(chain(ch.first), "(0,3)(8,5)");
    ch.add(a, 4, 3);  // touches nothing, but goes between
    EXPECT_EQ(chain(ch.first), "(0,3)(4,3)(8,5)");
    ch.add(b, 0, 5);  // a new document goes in front of the chain
    EXPECT_EQ(ch.first->getDocument().get(), b.get());
    // Touching ranges of one text join one block.
    auto c = makeText(L"abcdef");
    Chain joined;
    joined.add(c, 0, 3);
    joined.add(c, 3, 3);
    EXPECT_EQ(chain(joined.first), "(0,6)");
}

TEST(BlockChain, GroupsAndDeletion) {
    auto text = makeText(L"a\u2029b\u2029c");
    Chain ch;
    ch.add(text, 0, 5);
    ASSERT_EQ(chain(ch.first), "(0,1)(2,1)(4,1)");
    Block* first = ch.first;
    Block* second = first->getNextBlock();
    EXPECT_EQ(second->getGroupLeader(), first);
    EXPECT_TRUE(first->getNextBlock()->getNextBlock()->isGroupEnder());
    // Deleting the leader makes the next block lead the rest.
    Block* rest = Block::deleteBlock(first);
    ch.first = rest;
    EXPECT_EQ(rest, second);
    EXPECT_EQ(second->getGroupLeader(), second);
    EXPECT_EQ(second->getNextBlock()->getGroupLeader(), second);
    // Deleting the last block returns null.
    EXPECT_EQ(Block::deleteBlock(second->getNextBlock()), nullptr);
}

TEST(BlockChain, ExtendNarrowMoveKeepTheCaret) {
    auto text = makeText(L"ab\u2029cd\u2029ef");
    Chain ch;
    ch.add(text, 0, 8);
    ASSERT_EQ(chain(ch.first), "(0,2)(3,2)(6,2)");
    Block* middle = ch.first->getNextBlock();
    middle->setCaret(4, false);

    // Insertion inside the middle block grows it only and shifts the rest.
    text->insertText(4, L"xy");
    Block::extendBlock(middle, Range(4, 2));
    EXPECT_EQ(chain(ch.first), "(0,2)(3,4)(8,2)");
    EXPECT_EQ(middle->getCaretPos(), 6);  // counted from the end: behind the insertion

    // Removal across a separator merges the touching blocks.
    text->removeContent(Range(2, 1));
    Block::narrowBlock(ch.first, Range(2, 1), ch.first);
    EXPECT_EQ(chain(ch.first), "(0,6)(7,2)");
    EXPECT_TRUE(ch.first->hasCaret());
    EXPECT_EQ(ch.first->getCaretPos(), 5);

    // A removal that swallows a block deletes it.
    text->removeContent(Range(6, 3));
    Block::narrowBlock(ch.first, Range(6, 3), ch.first);
    EXPECT_EQ(chain(ch.first), "(0,6)");

    // moveBlocks moves every later block exactly once.
    auto t2 = makeText(L"a\u2029b\u2029c\u2029d");
    Chain c2;
    c2.add(t2, 0, 7);
    Block::moveBlocks(c2.first->getNextBlock(), -1);
    EXPECT_EQ(chain(c2.first), "(0,2)(3,1)(5,1)");
}

TEST(BlockChain, SplitMovesTheCaretAlong) {
    auto text = makeText(L"abcdef");
    Chain ch;
    ch.add(text, 0, 6);
    ch.first->setCaret(5, false);
    ch.first->splitOn(3);
    EXPECT_EQ(chain(ch.first), "(0,3)(3,3)");
    EXPECT_FALSE(ch.first->hasCaret());
    EXPECT_EQ(ch.first->getNextBlock()->getCaretPos(), 5);
    // Setting the caret in the separator gap with search lands at the end
    // of the earlier block; without search it steps over it.
    auto sep = makeText(L"ab\u2029cd");
    Chain c2;
    c2.add(sep, 0, 5);
    c2.first->getNextBlock()->setCaret(2, true);
    EXPECT_EQ(c2.first->getCaretPos(), 2);
    c2.first->setCaret(3, false);
    EXPECT_TRUE(c2.first->getNextBlock()->hasCaret());
    EXPECT_FALSE(c2.first->hasCaret());
    EXPECT_EQ(c2.first->getCaretRect(), NULL_RECT);
}

TEST(BlockChain, PassagesShown) {
    auto text = makeText(L"ab\u2029cd\u2029ef");
    Chain ch;
    ch.add(text, 0, 5);
    auto shown = Block::getPassagesFrom(ch.first);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().second, Range(0, 5));
}

#include "data/Comment.h"
#include "data/DocumentRegistry.h"

TEST(BlockChain, SeparatorBeforeAMemoBoxLiesBetweenTheTextBlocks) {
    auto text = makeText(L"ab\u2029cd");
    auto comment = boost::make_shared<Comment>(text, Range(0, 2), NullMemo::getShPtr());
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), std::list<std::wstring>{L"note"});
    comment->setMemo(memo);
    // Text block still holding its final separator, the memo box, the rest.
    Block* head = makeBlock(text, 0, 3);
    Block* box = makeBlock(memo, 0, memo->getContentLength());
    Block* tail = makeBlock(text, 3, 2);
    head->insert(box, false);
    box->insert(tail, false);
    ASSERT_TRUE(box->isMemoStartAfterComment());
    Block* next = head->autoSplitOneBlock();
    EXPECT_EQ(next, tail);
    // The separator is covered by neither block; the later block keeps its range.
    EXPECT_EQ(head->getRange(), Range(0, 2));
    EXPECT_EQ(tail->getRange(), Range(3, 2));
    Block::deleteAllBlock(head);
}

namespace {

// "document:(start,length)" per block, in chain order.
std::string chainOf(Block* first, const std::vector<boost::shared_ptr<Document>>& docs) {
    std::ostringstream out;
    for (Block* b = first; b; b = b->getNextBlock()) {
        const auto at = std::find(docs.begin(), docs.end(), b->getDocument());
        out << (at - docs.begin()) << ":(" << b->getStart() << ',' << b->getLength() << ')';
    }
    return out.str();
}

// "document:(start,length)" per passage.
std::string chainOfPassages(const std::list<std::pair<boost::shared_ptr<Document>, Range>>& passages,
                            const std::vector<boost::shared_ptr<Document>>& docs) {
    std::ostringstream out;
    for (const auto& [doc, range] : passages) {
        const auto at = std::find(docs.begin(), docs.end(), doc);
        out << (at - docs.begin()) << ":(" << range.getStart() << ',' << range.getLength() << ')';
    }
    return out.str();
}

// One step on a chain: an addition (through the index when there is one)
// or a change made beside the additions.
using Step = std::function<void(Block*& first, BlockChainIndex* index)>;

Step adding(const boost::shared_ptr<Document>& doc, int start, int length) {
    return [=](Block*& first, BlockChainIndex* index) {
        Block* b = makeBlock(doc, start, length);
        if (index) {
            first = index->addAndSplit(first, b);
            return;
        }
        first = Block::addBlock(first, b);
        b->autoSplitBlock();
        while (first->getPrevBlock()) first = first->getPrevBlock();
    };
}

Block* blockAt(Block* first, int place) {
    while (first && place-- > 0) first = first->getNextBlock();
    return first;
}

// The chain after each step. The chains filled through the index and through
// the walk from the end are filled one after the other: a change of any chain
// makes an index learn its own chain again.
std::vector<std::string> fill(const std::vector<Step>& steps, bool indexed,
                              const std::vector<boost::shared_ptr<Document>>& docs) {
    BlockChainIndex index;
    Block* first = nullptr;
    std::vector<std::string> chains;
    for (const Step& step : steps) {
        step(first, indexed ? &index : nullptr);
        chains.push_back(chainOf(first, docs));
    }
    Block::deleteAllBlock(first);
    return chains;
}

struct Documents {
    boost::shared_ptr<Text> one = makeText(L"alpha beta\u2029gamma delta\u2029epsilon zeta eta");
    boost::shared_ptr<Text> two = makeText(L"theta iota\nkappa lambda");
    boost::shared_ptr<Text> three = makeText(L"mu nu xi");
    boost::shared_ptr<Comment> comment = boost::make_shared<Comment>(one, Range(6, 4), NullMemo::getShPtr());
    boost::shared_ptr<Memo> note;
    // A comment that ends inside a line: its box splits the block it follows.
    boost::shared_ptr<Comment> inside = boost::make_shared<Comment>(two, Range(0, 5), NullMemo::getShPtr());
    boost::shared_ptr<Memo> insideNote;
    Documents() {
        note = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), std::list<std::wstring>{L"a note"});
        comment->setMemo(note);
        insideNote = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(inside), std::list<std::wstring>{L"within"});
        inside->setMemo(insideNote);
    }
    std::vector<boost::shared_ptr<Document>> all() const { return {one, two, three, note, insideNote}; }
};

}  // namespace

TEST(BlockChain, TheIndexPlacesBlocksAsTheWalkFromTheEnd) {
    Documents d;
    const auto docs = d.all();
    struct Add {
        int doc;
        int start;
        int length;
    };
    const std::vector<std::vector<Add>> cases = {
        // Hits in order, each new document in front of the chain.
        {{0, 0, 5}, {0, 6, 4}, {0, 30, 4}, {1, 0, 5}, {1, 11, 5}, {2, 3, 2}},
        // Out of order within a document, and back to an earlier document.
        {{0, 30, 4}, {0, 0, 5}, {0, 17, 5}, {1, 6, 4}, {0, 11, 5}, {1, 0, 5}},
        // Overlapping and touching hits merge; the first and the last block.
        {{0, 0, 5}, {0, 3, 5}, {0, 8, 2}, {0, 34, 3}, {0, 0, 1}, {0, 36, 1}},
        // Pieces across separators, and a memo box of a live comment between.
        {{0, 0, 17}, {3, 0, 6}, {0, 6, 20}, {1, 0, 23}, {0, 23, 14}, {3, 2, 2}},
        // A box that splits the block it follows, then more of that text.
        {{1, 0, 10}, {2, 0, 2}, {4, 0, 6}, {1, 7, 2}, {1, 11, 5}},
        // Empty ranges and a whole document.
        {{2, 0, 8}, {2, 3, 0}, {0, 11, 0}, {0, 0, 37}},
        // Merges that take blocks out of the chain: in the run that holds the
        // text's last block, and in one before a memo box with more of the
        // text behind it; then more of that text on both sides of the box.
        {{0, 0, 5}, {0, 6, 4}, {0, 3, 4}, {0, 11, 3}, {0, 9, 3}, {1, 0, 3}, {0, 30, 2}},
        {{0, 0, 5}, {0, 6, 4}, {3, 0, 6}, {0, 30, 4}, {0, 3, 5}, {0, 33, 3}, {0, 9, 2}, {0, 1, 2}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<Step> steps;
        for (const Add& add : cases[c]) steps.push_back(adding(docs[add.doc], add.start, add.length));
        EXPECT_EQ(fill(steps, true, docs), fill(steps, false, docs)) << "case " << c;
    }
    // A long seeded walk over the texts, and one with the memo among them;
    // longer pieces merge more often, taking the last block of their text
    // into the merged one.
    for (const auto [kinds, longest] : {std::pair{std::size_t{3}, 8}, {std::size_t{5}, 8}, {std::size_t{3}, 24}}) {
        std::mt19937 random(62);
        std::vector<Step> steps;
        for (int i = 0; i < 400; ++i) {
            const auto& doc = docs[random() % kinds];
            const int size = doc->getContentLength();
            const int start = static_cast<int>(random() % static_cast<unsigned>(size));
            const int length =
                static_cast<int>(random() % static_cast<unsigned>(std::min(longest, size - start) + 1));
            steps.push_back(adding(doc, start, length));
        }
        EXPECT_EQ(fill(steps, true, docs), fill(steps, false, docs)) << kinds << " documents, " << longest;
    }
}

namespace {

// The shown passages as gathered by comparing each block with every passage
// of its document found before, a passage object for each comparison.
std::list<std::pair<boost::shared_ptr<Document>, Range>> passagesComparedOneByOne(Block* first) {
    std::list<std::pair<boost::shared_ptr<Document>, Range>> out;
    for (Block* b = first; b; b = b->getNextBlock()) {
        bool merged = false;
        for (auto& entry : out) {
            if (entry.first.get() != b->getDocument().get()) continue;
            const Range i = entry.second.getIntersection(b->getRange());
            DocRange probe(entry.first, entry.second);
            if ((entry.second.intersects(b->getRange()) && i.getLength() > 0) ||
                Passage::onlyBlockSeparatorsBetweenPassages(&probe, b)) {
                entry.second = Range::merge(entry.second, b->getRange());
                merged = true;
            }
        }
        if (!merged) out.emplace_back(b->getDocument(), b->getRange());
    }
    out.remove_if([](const auto& e) { return e.second.getLength() == 0; });
    return out;
}

}  // namespace

TEST(BlockChain, ThePassagesShownAreThoseOfTheComparisonOneByOne) {
    Documents d;
    const auto docs = d.all();
    // Chains laid by hand, pieces of a text also behind its later pieces:
    // "alpha beta|gamma delta|epsilon zeta eta" with | a paragraph separator.
    struct Piece {
        int doc;
        int start;
        int length;
    };
    const std::vector<std::vector<Piece>> chains = {
        {{0, 11, 5}, {0, 0, 10}},             // only the separator between, the later piece first
        {{0, 11, 5}, {1, 0, 5}, {0, 0, 10}},  // another text's block between
        {{0, 17, 5}, {0, 0, 5}},              // words between
        {{0, 23, 7}, {0, 0, 10}, {0, 11, 11}, {0, 6, 4}},
        {{0, 10, 0}, {0, 0, 10}, {0, 11, 0}},  // empty blocks on the separator
        {{1, 11, 5}, {1, 0, 10}, {1, 6, 4}},   // a line feed between
    };
    for (std::size_t c = 0; c < chains.size(); ++c) {
        Block* first = nullptr;
        for (const Piece& piece : chains[c]) {
            Block* b = makeBlock(docs[piece.doc], piece.start, piece.length);
            if (first)
                Block::getLastBlock(first)->insert(b, false);
            else
                first = b;
        }
        EXPECT_EQ(chainOfPassages(Block::getPassagesFrom(first), docs),
                  chainOfPassages(passagesComparedOneByOne(first), docs))
            << "chain " << c;
        Block::deleteAllBlock(first);
    }
    // Chains filled as the editor fills them.
    for (const auto [kinds, longest] : {std::pair{std::size_t{3}, 12}, {std::size_t{5}, 30}}) {
        std::mt19937 random(62);
        Block* first = nullptr;
        BlockChainIndex index;
        for (int i = 0; i < 300; ++i) {
            const auto& doc = docs[random() % kinds];
            const int size = doc->getContentLength();
            const int start = static_cast<int>(random() % static_cast<unsigned>(size));
            const int length =
                static_cast<int>(random() % static_cast<unsigned>(std::min(longest, size - start) + 1));
            Block* b = makeBlock(doc, start, length);
            first = index.addAndSplit(first, b);
            const auto shown = Block::getPassagesFrom(first);
            const auto expected = passagesComparedOneByOne(first);
            ASSERT_EQ(chainOfPassages(shown, docs), chainOfPassages(expected, docs)) << kinds << " documents, step " << i;
        }
        Block::deleteAllBlock(first);
    }
}

TEST(BlockChain, TheIndexLearnsAgainAfterChangesMadeBesideIt) {
    Documents d;
    const auto docs = d.all();
    std::vector<Step> steps;
    for (const auto& [doc, start] : std::vector<std::pair<int, int>>{{0, 0}, {0, 12}, {1, 0}, {0, 24}, {2, 0}})
        steps.push_back(adding(docs[doc], start, 4));
    // A block taken out of the middle.
    steps.push_back([](Block*& first, BlockChainIndex*) { Block::deleteBlock(blockAt(first, 3)); });
    steps.push_back(adding(d.one, 30, 3));
    steps.push_back(adding(d.two, 6, 3));
    // The last block unlinked by hand, as a rebuild does.
    steps.push_back([](Block*& first, BlockChainIndex*) {
        Block* last = Block::getLastBlock(first);
        last->getPrevBlock()->setNextBlock(nullptr);
        last->setPrevBlock(nullptr);
        delete last;
    });
    steps.push_back(adding(d.three, 5, 3));
    steps.push_back(adding(d.one, 20, 2));
    // A block moved to the front by hand.
    steps.push_back([](Block*& first, BlockChainIndex*) {
        Block* moved = blockAt(first, 2);
        moved->getPrevBlock()->setNextBlock(moved->getNextBlock());
        if (moved->getNextBlock()) moved->getNextBlock()->setPrevBlock(moved->getPrevBlock());
        moved->setPrevBlock(nullptr);
        moved->setNextBlock(first);
        first->setPrevBlock(moved);
        first = moved;
    });
    steps.push_back(adding(d.one, 36, 1));
    steps.push_back(adding(d.two, 20, 2));
    // The chain emptied and filled again, its blocks perhaps where the old ones were.
    steps.push_back([](Block*& first, BlockChainIndex*) {
        Block::deleteAllBlock(first);
        first = nullptr;
    });
    steps.push_back(adding(d.two, 0, 5));
    steps.push_back(adding(d.one, 0, 5));
    steps.push_back(adding(d.two, 11, 5));
    EXPECT_EQ(fill(steps, true, docs), fill(steps, false, docs));
}

TEST(BlockChain, MemosOfTextsGoWhereTheWalkFromTheEndPutsThem) {
    Documents d;
    // Texts with a memo of two paragraphs each; the memo box of a comment
    // and plain texts stand among them in some of the cases.
    std::vector<boost::shared_ptr<Text>> owners;
    std::vector<boost::shared_ptr<Document>> docs = d.all();
    for (int i = 0; i < 5; ++i) {
        owners.push_back(makeText(L"owner " + std::to_wstring(i)));
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(owners.back()),
                                                 std::list<std::wstring>{L"first line", L"second"});
        owners.back()->setMemo(memo);
        docs.push_back(memo);
    }
    const int m = 5;  // docs[m + i] is the memo of owners[i]
    struct Add {
        int doc;
        int start;
        int length;
    };
    const std::vector<std::vector<Add>> cases = {
        // A group view: every memo whole, the last member first.
        {{m + 4, 0, 17}, {m + 3, 0, 17}, {m + 2, 0, 17}, {m + 1, 0, 17}, {m, 0, 17}},
        // Behind a text, with another text and a comment's box coming in between.
        {{0, 0, 5}, {m + 2, 0, 17}, {m + 1, 0, 17}, {1, 0, 5}, {m + 3, 0, 10}, {3, 0, 6}, {m, 0, 17}, {m + 4, 0, 5}},
        // Pieces of a memo that stands in the run already, before and behind.
        {{m, 5, 6}, {m + 1, 0, 17}, {m, 0, 3}, {m + 2, 0, 17}, {m, 12, 5}, {m + 3, 0, 4}},
        // A piece that touches one of its memo's blocks further back: they merge.
        {{0, 0, 5}, {m, 5, 6}, {m + 1, 0, 17}, {m, 0, 5}, {m + 2, 0, 17}, {m + 3, 0, 17}},
        // Paragraph by paragraph, and a memo added twice.
        {{m + 1, 11, 6}, {m + 1, 0, 10}, {m + 2, 0, 17}, {m + 2, 0, 17}, {2, 0, 8}, {m + 4, 0, 17}, {m, 0, 17}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<Step> steps;
        for (const Add& add : cases[c]) steps.push_back(adding(docs[add.doc], add.start, add.length));
        EXPECT_EQ(fill(steps, true, docs), fill(steps, false, docs)) << "case " << c;
    }
}

namespace {

// What an editor does with its chain once a document changed (the content
// already holds the change): the first block the change touches follows it,
// or the blocks behind a change in the gap between two blocks move.
void follow(Block*& first, Document* doc, Range r, bool removal) {
    for (Block* b = Block::findFirstBlockForDoc(first, doc); b;) {
        if (b->getRange().mergeable(r)) {
            if (removal) {
                Block::narrowBlock(b, r, first);
                // The editor puts the caret on the removal's start.
                if (Block* at = Block::getBlockOnPos(r.getStart(), doc, first)) at->setCaret(r.getStart(), false);
            } else {
                Block::extendBlock(b, r);
            }
            return;
        }
        Block* next = b->getNextBlockForSameDoc();
        if (next && b->getEnd() <= r.getStart() && r.getEnd() <= next->getStart()) {
            Block::moveBlocks(next, removal ? -r.getLength() : r.getLength());
            return;
        }
        b = next;
    }
}

// "(start,length)" per paragraph or line of the content: the blocks of a
// chain that shows it whole.
std::string paragraphsOf(const std::wstring& content) {
    std::ostringstream out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= content.size(); ++i)
        if (i == content.size() || content[i] == L'\n' || content[i] == L'\u2029') {
            out << '(' << start << ',' << i - start << ')';
            start = i + 1;
        }
    return out.str();
}

// What is wrong with the chain's links, groups and caret; empty when nothing.
// A group is a run of blocks led by its first block; a leader is a block of
// the chain; at most one block holds the caret, inside its range.
std::string chainFaults(Block* first) {
    std::ostringstream out;
    std::vector<Block*> seen;
    int carets = 0;
    for (Block* b = first; b; b = b->getNextBlock()) {
        const std::size_t at = seen.size();
        if (b->getPrevBlock() != (at ? seen.back() : nullptr)) out << "block " << at << " is linked back wrong; ";
        Block* leader = b->getGroupLeader();
        if (std::find(seen.begin(), seen.end(), leader) == seen.end() && leader != b)
            out << "block " << at << " is led by a block not before it; ";
        else if (at && leader != seen.back()->getGroupLeader() && leader != b)
            out << "block " << at << " starts a group it does not lead; ";
        if (leader->getGroupLeader() != leader) out << "block " << at << " is led by a block that does not lead; ";
        if (b->hasCaret()) {
            ++carets;
            if (b->getCaretPos() < b->getStart() || b->getCaretPos() > b->getEnd())
                out << "block " << at << " holds its caret outside its range; ";
        }
        seen.push_back(b);
    }
    if (carets > 1) out << carets << " blocks hold a caret; ";
    return out.str();
}

Block* caretHolder(Block* first) {
    for (Block* b = first; b; b = b->getNextBlock())
        if (b->hasCaret()) return b;
    return nullptr;
}

}  // namespace

// Edits of a text shown whole: after each the chain holds one block per
// paragraph or line of the content, all of one group led by the first, and a
// caret in the edited block stays behind an insert.
TEST(BlockChain, EditsOfAWholeTextLeaveOneBlockPerParagraph) {
    auto text = makeText(L"one\u2029two\u2029\u2029three\nfour\u2029five\u2029six\u2029seven");
    Chain ch;
    ch.add(text, 0, text->getContentLength());
    struct Row {
        const char* what;
        // An insert of `text` at the anchor, or a removal from the anchor up
        // to `to` (both: the position of that text plus the offset; "$" the
        // end, null the start); "undo" and "redo" take the last removal back
        // and make it again.
        const wchar_t* at;
        int offset;
        const wchar_t* text;
        const wchar_t* to;
        int toOffset;
    };
    const Row rows[] = {
        {"delete from an empty paragraph's start over the next one", L"\u2029\u2029", 1, nullptr, L"\n", 0},
        {"undo", nullptr, 0, nullptr, nullptr, 0},
        {"paste of paragraphs at the end", L"$", 0, L"\u2029eight\u2029\u2029nine", nullptr, 0},
        {"enter inside a paragraph", L"two", 1, L"\u2029", nullptr, 0},
        {"paste of paragraphs and a line inside one", L"three", 2, L"a\u2029b\nc", nullptr, 0},
        {"join of two paragraphs", L"one", 3, nullptr, L"one", 4},
        {"delete from the first block across the empty paragraph and a line", nullptr, 0, nullptr, L"four", 2},
        {"undo", nullptr, 0, nullptr, nullptr, 0},
        {"redo", nullptr, 0, nullptr, nullptr, 0},
        {"delete of a middle stretch up into the last block", L"five", 1, nullptr, L"nine", 2},
        {"undo", nullptr, 0, nullptr, nullptr, 0},
        {"delete from a paragraph's end to the text's end", L"six", 3, nullptr, L"$", 0},
        {"undo", nullptr, 0, nullptr, nullptr, 0},
        {"select all and delete", nullptr, 0, nullptr, L"$", 0},
        {"undo", nullptr, 0, nullptr, nullptr, 0},
        {"redo", nullptr, 0, nullptr, nullptr, 0},
        {"undo", nullptr, 0, nullptr, nullptr, 0},
        {"delete from the start up to a separator", nullptr, 0, nullptr, L"five", 4},
        {"delete of the first paragraph and its separator", nullptr, 0, nullptr, L"\u2029", 1},
    };
    auto position = [&text](const wchar_t* anchor, int offset) {
        const std::wstring& content = text->getContent();
        if (!anchor) return offset;
        if (std::wstring(anchor) == L"$") return static_cast<int>(content.size()) + offset;
        const std::size_t found = content.find(anchor);
        EXPECT_NE(found, std::wstring::npos) << wxString(anchor);
        return static_cast<int>(found) + offset;
    };
    Range removedLast = Range::NULL_RANGE;
    std::wstring removedText;
    for (const Row& row : rows) {
        const std::string what = row.what;
        Range r = Range::NULL_RANGE;
        bool removal = false;
        std::wstring inserted;
        if (what == "undo") {
            r = removedLast;
            inserted = removedText;
        } else if (what == "redo") {
            r = removedLast;
            removal = true;
        } else if (row.text) {
            r = Range(position(row.at, row.offset), static_cast<int>(std::wcslen(row.text)));
            inserted = row.text;
        } else {
            const int from = position(row.at, row.offset);
            r = Range(from, position(row.to, row.toOffset) - from);
            removal = true;
            removedLast = r;
            removedText = text->getContent().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(r.getLength()));
        }
        // The caret stands where the edit is made, as the user's does.
        Block* at = Block::getBlockOnPos(r.getStart(), text.get(), ch.first);
        ASSERT_NE(at, nullptr) << what;
        at->setCaret(r.getStart(), false);
        if (removal)
            text->removeContent(r);
        else
            text->insertText(r.getStart(), inserted);
        follow(ch.first, text.get(), r, removal);
        EXPECT_EQ(chain(ch.first), paragraphsOf(text->getContent())) << what;
        EXPECT_EQ(chainFaults(ch.first), "") << what;
        for (Block* b = ch.first; b; b = b->getNextBlock()) EXPECT_EQ(b->getGroupLeader(), ch.first) << what;
        if (!removal) {
            Block* holder = caretHolder(ch.first);
            ASSERT_NE(holder, nullptr) << what;
            EXPECT_EQ(holder->getCaretPos(), r.getEnd()) << what;
        }
    }
    EXPECT_EQ(text->getContent(), L"six\u2029seven\u2029eight\u2029\u2029nine");
}

// The same over a long seeded walk of inserts and removals of every size,
// many of them from the text's start (where the first blocks lead the group).
TEST(BlockChain, ARandomWalkOfEditsLeavesOneBlockPerParagraph) {
    std::wstring content;
    for (int i = 0; i < 60; ++i) content += (i % 7 == 3) ? L"\u2029" : (i % 5 == 1 ? L"line\n" : L"para\u2029");
    auto text = makeText(content);
    Chain ch;
    ch.add(text, 0, text->getContentLength());
    std::mt19937 random(93);
    const wchar_t pieces[] = L"ab\u2029\n";
    for (int step = 0; step < 400; ++step) {
        const int length = text->getContentLength();
        const bool removal = length > 0 && random() % 2 == 0;
        Range r = Range::NULL_RANGE;
        if (removal) {
            const int from = random() % 3 == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(length));
            const int most = length - from;
            const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(random() % 4 == 0 ? most : std::min(most, 12)));
            r = Range(from, n);
            text->removeContent(r);
        } else {
            std::wstring piece;
            const int n = 1 + static_cast<int>(random() % 30);
            for (int i = 0; i < n; ++i) piece += pieces[random() % 4];
            const int at = random() % 3 == 0 ? length : static_cast<int>(random() % static_cast<unsigned>(length + 1));
            r = Range(at, n);
            if (Block* b = Block::getBlockOnPos(at, text.get(), ch.first)) b->setCaret(at, false);
            text->insertText(at, piece);
        }
        follow(ch.first, text.get(), r, removal);
        ASSERT_EQ(chain(ch.first), paragraphsOf(text->getContent())) << "step " << step;
        ASSERT_EQ(chainFaults(ch.first), "") << "step " << step;
        for (Block* b = ch.first; b; b = b->getNextBlock()) ASSERT_EQ(b->getGroupLeader(), ch.first) << "step " << step;
    }
}

namespace {

// "document:(start,length)" per block, "*" after a block that leads its group.
std::string chainWithLeaders(Block* first, const std::vector<boost::shared_ptr<Document>>& docs) {
    std::ostringstream out;
    for (Block* b = first; b; b = b->getNextBlock()) {
        const auto at = std::find(docs.begin(), docs.end(), b->getDocument());
        out << (at - docs.begin()) << ":(" << b->getStart() << ',' << b->getLength() << ')'
            << (b->getGroupLeader() == b ? "*" : "");
    }
    return out.str();
}

}  // namespace

// Edits of a text shown in two stretches (two groups), the first with the
// memo boxes of a comment that ends inside a paragraph and of one that ends
// at a paragraph's end: removals from the first block across boxes, leaders
// and the gap, and changes inside the gap.
TEST(BlockChain, EditsAcrossGroupsAndMemoBoxes) {
    struct Row {
        const char* what;
        Range range;
        const wchar_t* inserted;  // null: a removal
        const char* after;
    };
    const char* shown = "0:(0,3)*1:(0,4)0:(3,2)0:(6,4)2:(0,4)0:(17,5)*0:(23,7)0:(31,4)";
    const Row rows[] = {
        {"from the first block into the second group", Range(0, 19), nullptr, "1:(0,4)*2:(0,4)0:(0,3)*0:(4,7)0:(12,4)"},
        {"the first group's text", Range(0, 10), nullptr, "1:(0,4)*0:(0,0)2:(0,4)0:(7,5)*0:(13,7)0:(21,4)"},
        {"from a box's comment end into the next paragraph", Range(3, 5), nullptr,
         "0:(0,3)*1:(0,4)0:(3,2)2:(0,4)0:(12,5)*0:(18,7)0:(26,4)"},
        {"from the first group's last block into the second's", Range(7, 20), nullptr,
         "0:(0,3)*1:(0,4)0:(3,2)0:(6,1)2:(0,4)0:(7,3)*0:(11,4)"},
        {"the gap alone", Range(11, 6), nullptr, "0:(0,3)*1:(0,4)0:(3,2)0:(6,4)2:(0,4)0:(11,5)*0:(17,7)0:(25,4)"},
        {"all of the text", Range(0, 35), nullptr, "1:(0,4)*2:(0,4)0:(0,0)*"},
        {"paragraphs pasted before a box", Range(10, 3), L"x\u2029y",
         "0:(0,3)*1:(0,4)0:(3,2)0:(6,5)0:(12,1)2:(0,4)0:(20,5)*0:(26,7)0:(34,4)"},
        {"paragraphs pasted into the gap", Range(12, 3), L"x\u2029y",
         "0:(0,3)*1:(0,4)0:(3,2)0:(6,4)2:(0,4)0:(20,5)*0:(26,7)0:(34,4)"},
    };
    for (const Row& row : rows) {
        auto text = makeText(L"alpha\u2029beta\u2029gamma\u2029delta\u2029epsilon\u2029zeta");
        auto inAlpha = boost::make_shared<Comment>(text, Range(0, 3), NullMemo::getShPtr());
        auto onBeta = boost::make_shared<Comment>(text, Range(6, 4), NullMemo::getShPtr());
        std::vector<boost::shared_ptr<Document>> docs{text};
        for (const auto& comment : {inAlpha, onBeta}) {
            auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), std::list<std::wstring>{L"note"});
            comment->setMemo(memo);
            docs.push_back(memo);
        }
        Chain ch;
        ch.add(text, 0, 10);
        ch.add(text, 17, 18);
        ch.add(docs[1], 0, docs[1]->getContentLength());
        ch.add(docs[2], 0, docs[2]->getContentLength());
        ASSERT_EQ(chainWithLeaders(ch.first, docs), shown) << row.what;
        ch.first->getNextBlock()->getNextBlock()->setCaret(4, false);
        if (row.inserted)
            text->insertText(row.range.getStart(), row.inserted);
        else
            text->removeContent(row.range);
        follow(ch.first, text.get(), row.range, !row.inserted);
        EXPECT_EQ(chainWithLeaders(ch.first, docs), row.after) << row.what;
        EXPECT_EQ(chainFaults(ch.first), "") << row.what;
    }
}

// The blocks of one document taken out of a chain that shows three texts,
// each a group of its own, some with memo boxes in their groups: the first,
// the middle and the last text (a group of a single block), a text shown in
// two stretches, and a memo box with and without the leader of its group to
// match. The blocks of every other document stay as they were, each group
// led by its first block that is left, and the caret stays in its block
// unless that went.
TEST(BlockChain, DeletingTheBlocksOfADocument) {
    Documents d;
    // 0: one, 1: two, 2: three, 3: the memo in one's first paragraph, 4: the
    // memo in two's first line, 5: the memo at the end of one's second
    // paragraph.
    auto docs = d.all();
    auto atDelta = boost::make_shared<Comment>(d.one, Range(17, 5), NullMemo::getShPtr());
    auto deltaNote =
        DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(atDelta), std::list<std::wstring>{L"later"});
    atDelta->setMemo(deltaNote);
    docs.push_back(deltaNote);
    struct Row {
        const char* what;
        std::vector<std::pair<int, Range>> shown;  // added in this order
        int deleted;
        bool underLeader;  // the leader of the deleted document's first block to match
        int caretDoc;      // the caret on the start of that document's first block
        const char* before;
        const char* after;
        const char* caret;  // "document:position" of the caret after, or "none"
    };
    const std::vector<std::pair<int, Range>> texts{{2, Range(0, 8)}, {1, Range(0, 23)}, {0, Range(0, 37)}};
    std::vector<std::pair<int, Range>> boxes = texts;
    boxes.insert(boxes.end(), {{3, Range(0, 6)}, {4, Range(0, 6)}});
    std::vector<std::pair<int, Range>> laterBox = texts;
    laterBox.push_back({5, Range(0, 5)});
    const char* plain = "0:(0,10)*0:(11,11)0:(23,14)1:(0,10)*1:(11,12)2:(0,8)*";
    const char* withBoxes = "0:(0,10)*3:(0,6)0:(11,11)0:(23,14)1:(0,5)*4:(0,6)1:(5,5)1:(11,12)2:(0,8)*";
    const Row rows[] = {
        {"the first text, its group of three blocks", texts, 0, false, 2, plain, "1:(0,10)*1:(11,12)2:(0,8)*", "2:0"},
        {"the first text, the caret in its first block", texts, 0, false, 0, plain, "1:(0,10)*1:(11,12)2:(0,8)*",
         "none"},
        {"the first text, a memo box behind its second block", laterBox, 0, false, 1,
         "0:(0,10)*0:(11,11)5:(0,5)0:(23,14)1:(0,10)*1:(11,12)2:(0,8)*", "5:(0,5)*1:(0,10)*1:(11,12)2:(0,8)*", "1:0"},
        {"the first text, a memo box behind its first block", boxes, 0, false, 2, withBoxes,
         "3:(0,6)*1:(0,5)*4:(0,6)1:(5,5)1:(11,12)2:(0,8)*", "2:0"},
        {"the middle text, a group of two blocks", texts, 1, false, 0, plain, "0:(0,10)*0:(11,11)0:(23,14)2:(0,8)*",
         "0:0"},
        {"the middle text, a box that split its first line", boxes, 1, false, 0, withBoxes,
         "0:(0,10)*3:(0,6)0:(11,11)0:(23,14)4:(0,6)*2:(0,8)*", "0:0"},
        {"the last text, a group of one block", boxes, 2, false, 2, withBoxes,
         "0:(0,10)*3:(0,6)0:(11,11)0:(23,14)1:(0,5)*4:(0,6)1:(5,5)1:(11,12)", "none"},
        {"a text shown in two stretches",
         {{2, Range(0, 8)}, {0, Range(23, 14)}, {1, Range(0, 23)}, {0, Range(0, 22)}, {3, Range(0, 6)}}, 0, false, 1,
         "0:(0,10)*3:(0,6)0:(11,11)1:(0,10)*1:(11,12)0:(23,14)*2:(0,8)*", "3:(0,6)*1:(0,10)*1:(11,12)2:(0,8)*", "1:0"},
        {"a memo box", boxes, 3, false, 0, withBoxes,
         "0:(0,10)*0:(11,11)0:(23,14)1:(0,5)*4:(0,6)1:(5,5)1:(11,12)2:(0,8)*", "0:0"},
        {"a memo box under its group's leader", boxes, 4, true, 1, withBoxes,
         "0:(0,10)*3:(0,6)0:(11,11)0:(23,14)1:(0,10)*1:(11,12)2:(0,8)*", "1:0"},
    };
    for (const Row& row : rows) {
        Chain ch;
        for (const auto& [doc, range] : row.shown)
            ch.add(docs[static_cast<std::size_t>(doc)], range.getStart(), range.getLength());
        EXPECT_EQ(chainWithLeaders(ch.first, docs), row.before) << row.what;
        Block* holder = Block::findFirstBlockForDoc(ch.first, docs[static_cast<std::size_t>(row.caretDoc)].get());
        ASSERT_NE(holder, nullptr) << row.what;
        holder->setCaret(holder->getStart(), false);
        Document* deleted = docs[static_cast<std::size_t>(row.deleted)].get();
        Block* leader = row.underLeader ? Block::findFirstBlockForDoc(ch.first, deleted)->getGroupLeader() : nullptr;
        ch.first = Block::deleteBlocksForDocument(ch.first, deleted, leader);
        EXPECT_EQ(chainWithLeaders(ch.first, docs), row.after) << row.what;
        EXPECT_EQ(chainFaults(ch.first), "") << row.what;
        std::string caret = "none";
        if (Block* b = caretHolder(ch.first)) {
            const auto at = std::find(docs.begin(), docs.end(), b->getDocument());
            caret = std::to_string(at - docs.begin()) + ":" + std::to_string(b->getCaretPos());
        }
        EXPECT_EQ(caret, row.caret) << row.what;
    }
}
