#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sstream>

#include "data/Document.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Block.h"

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
