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
