#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Block.h"

namespace {

boost::shared_ptr<Text> makeText(const std::wstring& content) {
    std::vector<int> starts{0};
    for (size_t i = 0; i < content.size(); ++i)
        if (content[i] == L'\u2029') starts.push_back(static_cast<int>(i) + 1);
    return boost::make_shared<Text>(L"T", content, starts, NullMemo::getShPtr(), nullptr);
}

// Whole documents as blocks, split at separators and line feeds.
struct Chain {
    Block* first = nullptr;
    ~Chain() { Block::deleteAllBlock(first); }
    void add(const boost::shared_ptr<Document>& doc) {
        Block* b = new Block(doc, 0, doc->getContentLength(), 4, nullptr, nullptr, false, -1, 3, 16);
        first = Block::addBlock(first, b);
        b->autoSplitBlock();
        while (first->getPrevBlock()) first = first->getPrevBlock();
    }
    Block* at(Document* doc, int start) {
        for (Block* b = first; b; b = b->getNextBlock())
            if (b->getDocument().get() == doc && b->getStart() == start) return b;
        return nullptr;
    }
};

}  // namespace

// "one" | empty paragraph | "two" and "more" (one paragraph, cut at a line
// feed) | "three"; then a second text.
TEST(ParagraphNavigation, StepsOverEmptyParagraphsAndStaysInTheDocument) {
    auto a = makeText(L"one\u2029\u2029two\nmore\u2029three");
    auto b = makeText(L"other");
    Chain chain;
    chain.add(b);
    chain.add(a);
    Block* one = chain.at(a.get(), 0);
    Block* empty = chain.at(a.get(), 4);
    Block* two = chain.at(a.get(), 5);
    Block* more = chain.at(a.get(), 9);
    Block* three = chain.at(a.get(), 14);
    Block* other = chain.at(b.get(), 0);
    ASSERT_TRUE(one && empty && two && more && three && other);
    ASSERT_EQ(one->getNextBlock(), empty);
    ASSERT_EQ(three->getNextBlock(), other);
    EXPECT_TRUE(empty->isEmptyPara());
    EXPECT_FALSE(two->isEmptyPara());
    EXPECT_EQ(more->getParaBegin(), two);

    struct Case {
        const char* what;
        Block* from;
        Block* next;
    };
    const Case forward[] = {
        {"the empty paragraph is stepped over", one, two},
        {"the rest of the own paragraph is stepped over", two, three},
        {"into the next document", three, other},
        {"the last block stays", other, other},
    };
    for (const Case& c : forward) EXPECT_EQ(c.from->getNextParaForNavigation(false, 0, nullptr, nullptr), c.next) << c.what;
    // Limited to one document, the last paragraph of it stays.
    EXPECT_EQ(three->getNextParaForNavigation(false, 0, nullptr, a), three);
    // By type: only blocks of that document type count.
    EXPECT_EQ(one->getNextParaForNavigation(true, Block::MEMO, nullptr, nullptr), one);

    const Case backward[] = {
        {"to the previous paragraph's first block", three, two},
        {"from inside a paragraph over the empty one", more, one},
        {"the first block stays", one, one},
    };
    for (const Case& c : backward) EXPECT_EQ(c.from->getPrevParaForNavigation(false, 0, nullptr), c.next) << c.what;
    // With the caret inside the paragraph after its start, back to its start.
    more->setCaret(11, false);
    EXPECT_TRUE(two->hasCaretInPara());
    EXPECT_EQ(more->getPrevParaForNavigation(false, 0, nullptr), two);
    // At the paragraph's very start the step goes on to the one before.
    two->setCaret(5, false);
    EXPECT_FALSE(two->hasCaretInPara());
    EXPECT_EQ(two->getPrevParaForNavigation(false, 0, nullptr), one);
    // Limited to the other document, nothing before it counts.
    EXPECT_EQ(other->getPrevParaForNavigation(false, 0, b), other);
}
