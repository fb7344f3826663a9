#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "data/Document.h"
#include "data/FixedWidthLayout.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/StyledText.h"

// Documents take their fixed-width line starts from the editor's layout once
// it is installed.
TEST(FixedWidthLayout, DocumentsWrapAsTheEditorDoes) {
    StyledText::installFixedWidthLayout();
    ASSERT_NE(FixedWidthLayout::get(), nullptr);
    struct Case {
        const wchar_t* content;
        int width;
        int position;
        int lineStart;
    };
    const Case cases[] = {
        // Lines of 10: "aaaa bbbb " | "cccc dddd".
        {L"aaaa bbbb cccc dddd", 10, 3, 0},
        {L"aaaa bbbb cccc dddd", 10, 12, 10},
        {L"aaaa bbbb cccc dddd", 10, 9, 0},  // the blank ending the first line
        // A line feed or paragraph separator starts the count again.
        {L"aaaa\nbbbb cccc\u2029dd", 5, 12, 10},
        {L"aaaa\nbbbb cccc\u2029dd", 5, 16, 15},
        {L"aaaa\nbbbb cccc\u2029dd", 5, 2, 0},
    };
    for (const Case& c : cases) {
        Document d(c.content);
        int position = c.position;
        EXPECT_EQ(d.getLineStartForPosOnFixedWidth(position, c.width), c.lineStart) << c.content << " @" << c.position;
        EXPECT_EQ(position, c.position);
    }

    // A timestamp mark is laid out as its timestamp text.
    auto text = boost::make_shared<Text>(L"T", std::wstring(L"\uF475 ab"), std::vector<int>{0}, NullMemo::getShPtr(),
                                         nullptr);
    text->insertTimestamp(0, 1000);
    int position = 2;
    EXPECT_EQ(text->getLineStartForPosOnFixedWidth(position, 40), 0);
    EXPECT_EQ(position, 2 + 12 - 1);  // a timestamp not yet shown counts 12
}
