/*
 * Checks how a document is cut into tokens where styles, passages, timestamps, line feeds and
 * paragraphs begin or end. Styles and passages are put on the document before a DocumentTokenizer
 * is built for it; its tokens are then compared, mostly as TokenView values. getAllTokens yields
 * the whole text, while getTokens yields the part under one passage, with tokens cut to fit. The
 * last test covers the order of the text events, by position and then by action.
 */
#include <gtest/gtest.h>

#include "RegistryTestSupport.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentTokenizer.h"
#include "data/Memo.h"
#include "data/Text.h"

using vntest::ProjectFixture;

namespace {

// A token reduced to plain values that can be written as a literal in the expectations. The memo
// is not among them, so the comment test reads the tokens themselves.
struct TokenView {
    int start;
    int length;
    std::wstring content;
    int stylings;
    bool paraStart;
    bool newline;
    bool operator==(const TokenView&) const = default;
};

// GoogleTest prints mismatches through this. It has to stay in TokenView's namespace to be found
// by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const TokenView& t) {
    return out << "(" << t.start << "," << t.length << " '" << vntest::narrow(t.content) << "' s" << t.stylings
               << (t.paraStart ? " P" : "") << (t.newline ? " N" : "") << ")";
}

std::vector<TokenView> view(const std::list<DocumentToken>& tokens) {
    std::vector<TokenView> out;
    for (const auto& t : tokens)
        out.push_back({t.getStart(), t.getLength(), t.getContent(), t.getStylings(), t.isParaStart(), t.isNewline()});
    return out;
}

}  // namespace

class DocumentTokenizerTest : public ProjectFixture {
protected:
    // The memo needs the comment as its owner, so the comment is created with the null memo and
    // gets the real one afterwards. It is inserted last, when it is complete.
    boost::shared_ptr<Comment> comment(const boost::shared_ptr<Document>& document, Range range) {
        auto comment = PassageRegistry::create(document, range, NullMemo::getShPtr());
        comment->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), {L"note"}));
        PassageRegistry::insert(comment, false);
        return comment;
    }
};

TEST_F(DocumentTokenizerTest, EmptyDocument) {
    auto doc = boost::make_shared<Document>();
    DocumentTokenizer tokenizer(doc, TimestampStyle::MARKER_FORM);
    EXPECT_FALSE(tokenizer.withWarnings());
    // Even an empty document yields one token, of length 0 and marked as a paragraph start.
    EXPECT_EQ(view(tokenizer.getAllTokens()), (std::vector<TokenView>{{0, 0, L"", 0, true, false}}));
}

TEST_F(DocumentTokenizerTest, LineFeedsAndSeparatorsBecomeFlags) {
    auto doc = boost::make_shared<Document>(std::list<std::wstring>{L"ab\ncd", L"", L"ef"});
    DocumentTokenizer tokenizer(doc, TimestampStyle::MARKER_FORM);
    // Line feeds and separators get tokens of length 1 without content, and only the line feed
    // sets the newline flag. The separator at 6 is all there is of the empty paragraph, so it
    // carries the paragraph start.
    EXPECT_EQ(view(tokenizer.getAllTokens()), (std::vector<TokenView>{
                                                  {0, 2, L"ab", 0, true, false},
                                                  {2, 1, L"", 0, false, true},
                                                  {3, 2, L"cd", 0, false, false},
                                                  {5, 1, L"", 0, false, false},
                                                  {6, 1, L"", 0, true, false},
                                                  {7, 2, L"ef", 0, true, false},
                                              }));
}

TEST_F(DocumentTokenizerTest, StyleBits) {
    auto doc = boost::make_shared<Document>(std::wstring(L"abcd"));
    doc->getStyles().addStyle(Range(0, 2), Style::BOLD);
    doc->getStyles().addStyle(Range(1, 2), Style::ITALIC);
    DocumentTokenizer tokenizer(doc, TimestampStyle::MARKER_FORM);
    // Bold counts 1 and italic 2, so "b", where the runs overlap, has 3.
    EXPECT_EQ(view(tokenizer.getAllTokens()), (std::vector<TokenView>{
                                                  {0, 1, L"a", 1, true, false},
                                                  {1, 1, L"b", 3, false, false},
                                                  {2, 1, L"c", 2, false, false},
                                                  {3, 1, L"d", 0, false, false},
                                              }));
}

TEST_F(DocumentTokenizerTest, CodingsCutAndPassageTokens) {
    auto text = addText(L"T", {L"abcd"});
    auto code = addCode(L"A");
    auto coding = PassageRegistry::create(text, Range(1, 2), code);
    PassageRegistry::insert(coding, false);
    auto atEnd = PassageRegistry::create(text, Range(3, 1), code);
    PassageRegistry::insert(atEnd, false);
    DocumentTokenizer tokenizer(text, TimestampStyle::MARKER_FORM);
    // Codings cut the text at 1 and 3. The second one ends with the text, which adds an empty
    // token at 4.
    EXPECT_EQ(view(tokenizer.getAllTokens()), (std::vector<TokenView>{
                                                  {0, 1, L"a", 0, true, false},
                                                  {1, 2, L"bc", 0, false, false},
                                                  {3, 1, L"d", 0, false, false},
                                                  {4, 0, L"", 0, false, false},
                                              }));
    EXPECT_EQ(view(tokenizer.getTokens(coding)), (std::vector<TokenView>{{1, 2, L"bc", 0, false, false}}));
    auto other = addText(L"U", {L"abcd"});
    // A passage of another document gives no tokens, even though its positions would fit this
    // text; nor does one that starts beyond the content.
    EXPECT_TRUE(tokenizer.getTokens(boost::make_shared<DocRange>(other, Range(0, 2))).empty());
    EXPECT_TRUE(tokenizer.getTokens(boost::make_shared<DocRange>(text, Range(9, 2))).empty());
}

TEST_F(DocumentTokenizerTest, CommentEndClearsTheMemo) {
    auto text = addText(L"T", {std::wstring(15, L'x')});
    auto first = comment(text, Range(0, 10));
    auto second = comment(text, Range(5, 10));
    DocumentTokenizer tokenizer(text, TimestampStyle::MARKER_FORM);
    auto tokens = tokenizer.getAllTokens();
    // The cuts at 5 and 10 make three tokens of five characters, and the end of the second comment
    // adds an empty one at 15.
    ASSERT_EQ(tokens.size(), 4u);
    auto it = tokens.begin();
    EXPECT_EQ(it->getMemo(), first->getMemo());
    ++it;
    EXPECT_EQ(it->getRange(), Range(5, 5));
    EXPECT_EQ(it->getMemo(), second->getMemo());
    ++it;
    EXPECT_EQ(it->getRange(), Range(10, 5));
    // The first comment ends at 10 and takes the memo with it, although the second still runs to
    // 15.
    EXPECT_FALSE(it->hasMemo());
}

TEST_F(DocumentTokenizerTest, TimestampsInEachStyle) {
    auto text = addText(L"T", {L"abcde\uF475fgh"});
    // The text already holds a character for the stamp at 5, and this call adds no other: "fgh"
    // still follows directly. The time is in milliseconds: 3600000 + 2 * 60000 + 3 * 1000 + 4
    // gives 01:02:03,004.
    text->insertTimestamp(5, 3723004);
    const Timestamp stamp = text->getTimeStampOn(5);
    const std::pair<TimestampStyle, std::wstring> styles[] = {
        {TimestampStyle::MARKER_FORM, stamp.getVnString()},
        {TimestampStyle::ISO_FORM, stamp.getIsoString()},
        {TimestampStyle::PARAGRAPH_SEPARATOR, L"\u2029"},
    };
    // The style changes only the token's content; start 5 and length 1 stay the same however long
    // the shown text is.
    for (const auto& [style, expected] : styles) {
        DocumentTokenizer tokenizer(text, style);
        auto tokens = view(tokenizer.getAllTokens());
        ASSERT_EQ(tokens.size(), 3u);
        EXPECT_EQ(tokens[1].start, 5);
        EXPECT_EQ(tokens[1].length, 1);
        EXPECT_EQ(tokens[1].content, expected);
        EXPECT_EQ(tokens[2].content, L"fgh");
    }
    EXPECT_EQ(stamp.getIsoString(), L"01:02:03,004");
}

TEST_F(DocumentTokenizerTest, BlocksAreCutAtTheirBounds) {
    auto text = addText(L"T", {std::wstring(L"abcdefghijklmno")});
    auto code = addCode(L"A");
    PassageRegistry::insert(PassageRegistry::create(text, Range(5, 10), code), false);
    DocumentTokenizer tokenizer(text, TimestampStyle::MARKER_FORM);
    auto block = boost::make_shared<DocRange>(text, Range(3, 4));
    // The block covers 3 to 6 and the coding starts at 5. "de" is the rest of the paragraph's
    // first token and keeps its paragraph flag, although it begins at 3.
    EXPECT_EQ(view(tokenizer.getTokens(block)), (std::vector<TokenView>{
                                                     {3, 2, L"de", 0, true, false},
                                                     {5, 2, L"fg", 0, false, false},
                                                 }));
    // An empty passage at a token start takes that token.
    auto caret = boost::make_shared<DocRange>(text, Range(5, 0));
    EXPECT_EQ(view(tokenizer.getTokens(caret)), (std::vector<TokenView>{{5, 0, L"", 0, false, false}}));
}

TEST_F(DocumentTokenizerTest, MismatchedParagraphsWarn) {
    // The content has two paragraphs but only one start is given. The tokenizer warns and still
    // delivers "ab", the separator and "cd".
    auto doc = boost::make_shared<Document>(std::wstring(L"ab\u2029cd"), std::vector<int>{0});
    DocumentTokenizer tokenizer(doc, TimestampStyle::MARKER_FORM);
    EXPECT_TRUE(tokenizer.withWarnings());
    EXPECT_EQ(tokenizer.getAllTokens().size(), 3u);
}

TEST(TextEventTest, OrderByPositionThenAction) {
    ParagraphEvent paragraph(5);
    NewlineEvent after(5, TextEventAction::AFTER_CHAR);
    StyleEvent end(5, TextEventAction::RUN_END, Style::BOLD);
    StyleEvent start(4, TextEventAction::RUN_START, Style::BOLD);
    EXPECT_TRUE(after < paragraph);
    EXPECT_TRUE(paragraph < end);
    // Position outranks action: a run start at 4 comes before everything at 5.
    EXPECT_TRUE(start < after);
    // An event must not precede itself, or sorting with this order would be undefined.
    EXPECT_FALSE(end < end);
    // Pointers must be ordered by their events. Boost's general comparison of shared pointers goes
    // by ownership and would ignore the positions.
    EXPECT_TRUE(boost::shared_ptr<TextEvent>(new ParagraphEvent(1)) < boost::shared_ptr<TextEvent>(new ParagraphEvent(2)));
}
