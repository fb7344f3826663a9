// The board keeps each pinned item once, in the order pinned.
#include <gtest/gtest.h>

#include "pins/PinBoard.h"
#include "support/GuiProjectFixture.h"

class PinBoardTest : public vntest::GuiProjectFixture {};

TEST_F(PinBoardTest, KeepsEachItemOnceInOrder) {
    PinBoard* board = PinBoard::getInstance(nullptr);
    EXPECT_EQ(board, PinBoard::getInstance(nullptr));
    board->clearAll();
    auto text = addText(L"T", L"Some words");
    auto code = addCode(L"C");
    board->addPinable(Pinable(text));
    board->addPinable(Pinable(code));
    board->addPinable(Pinable(text));
    board->addPinable(Pinable(DocRange(text, Range(0, 4))));
    board->addPinable(Pinable(DocRange(text, Range(0, 4))));
    ASSERT_EQ(board->getPinables().size(), 3u);
    EXPECT_EQ(board->getPinables()[0], Pinable(text));
    EXPECT_EQ(board->getPinables()[1], Pinable(code));
    EXPECT_TRUE(board->isOnBoard(Pinable(DocRange(text, Range(0, 4)))));
    EXPECT_FALSE(board->isOnBoard(Pinable(DocRange(text, Range(1, 4)))));
    board->clearAll();
}
