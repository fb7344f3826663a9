// Passages as plain text with their references.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "ExportFixture.h"
#include "export/ExportUtils.h"

// Tests the plain-text form of passages. Ranges count over the joined content, where the separator
// between two paragraphs takes one position, so a range's start is an offset into the whole text
// and not into a paragraph.
class ExportUtilsTest : public vntest::ExportFixture {};

TEST_F(ExportUtilsTest, PassageTextWithReference) {
    auto t = text(L"Interview", {L"First", L"Hello", L"World"});
    const auto range = [&](int start, int length) -> boost::shared_ptr<Passage> {
        return boost::make_shared<DocRange>(t, Range(start, length));
    };
    // "First" fills 0 to 4 and its separator 5, so start 6 with length 11 is "Hello", a separator
    // and "World". The separator comes out as an empty line.
    EXPECT_EQ(ExportUtils::extractTextContent(range(6, 11)), "Hello\n\nWorld\n(Interview, Paragraph 2 - 3)\n");
    EXPECT_EQ(ExportUtils::extractTextContent(range(0, 3)), "Fir\n(Interview, Paragraph 1)\n");

    auto stamped = text(L"S", {L"a\uF475b\uF475c"});
    // The times are milliseconds: 61000 gives 00:01:01-0 and 3723400 gives 01:02:03-4, the last
    // digit being tenths.
    stamped->insertTimestamp(1, 61000);
    stamped->insertTimestamp(3, 3723400);
    EXPECT_EQ(ExportUtils::extractTextContent(boost::make_shared<DocRange>(stamped, Range(0, 5))),
              "a#00:01:01-0#b#01:02:03-4#c\n(S, Paragraph 1)\n");
}

TEST_F(ExportUtilsTest, JoiningPassages) {
    auto t = text(L"T", {L"  lead", L"tail  "});
    const boost::shared_ptr<Passage> lead = boost::make_shared<DocRange>(t, Range(0, 6));
    const boost::shared_ptr<Passage> tail = boost::make_shared<DocRange>(t, Range(7, 6));
    const boost::shared_ptr<Passage> none;
    struct Case {
        std::list<boost::shared_ptr<Passage>> passages;
        std::string expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{none, none}, ""},
        {{lead}, "lead\n(T, Paragraph 1)"},
        {{lead, none, tail}, "lead\n(T, Paragraph 1)\n\n\ntail  \n(T, Paragraph 2)"},
    };
    // Null passages add no gap. Blanks at the outer ends of the joined text go, but those after
    // "tail" stay because the reference follows them.
    for (const Case& c : cases) EXPECT_EQ(ExportUtils::combinePassages(c.passages), c.expected);
    // The local variable hides the fixture's method of the same name within its own initializer,
    // hence the explicit this.
    const auto coding = this->coding(t, 7, 4, code(L"C"));
    EXPECT_EQ(ExportUtils::combineCodings({coding}), "tail\n(T, Paragraph 2)");
}
