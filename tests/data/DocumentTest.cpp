/*
 * Checks how a document keeps its content, paragraph starts and style runs in step under edits,
 * and which change records it sends. Most tests edit a Document and then compare its state with
 * the events an observer received through DocumentRegistry. The separator U+2029 is a character of
 * the content, so a paragraph after the first starts one past a separator and edits have to shift
 * or drop starts. The fixture enrols the observer and fills languagePrefs before each test and
 * takes both down afterwards. The long-text test does without the fixture.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <vector>

#include "PreferenceManager.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "utils/HashCode.h"

namespace {
// A string rather than a character, so that L"ab" + PS concatenates; PS[0] gives the bare
// character.
const std::wstring PS = L"\u2029";

// Collects the change records the document registry delivers.
class RecordingObserver : public DocumentRegistryObserver {
public:
    // Records in order of arrival. They name their document by pointer, so they must not be
    // followed once that document is gone.
    std::vector<DocumentEvent> events;
    void afterUpdateDocument(DocumentEvent e) override { events.push_back(e); }
};

class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A global owning pointer, freed in TearDown. The label in getReferenceString's results,
        // as in "Paragraph 2", comes from the text set here.
        languagePrefs = new PreferenceManager("lang");
        preferenceMap texts;
        texts["PARAGRAPH"] = "Paragraph";
        languagePrefs->SetPreferences(texts);
        // With false the records of documents that belong to no project arrive too, as those made
        // here do.
        DocumentRegistry::enregisterObserver(observer, false);
    }
    void TearDown() override {
        DocumentRegistry::deregisterObserver(observer);
        delete languagePrefs;
        // Keeps later code from reaching the deleted object through the global.
        languagePrefs = nullptr;
    }
    boost::shared_ptr<Document> make(const std::list<std::wstring>& paragraphs) {
        return boost::make_shared<Document>(paragraphs);
    }
    RecordingObserver observer;
};

void expectEvent(const DocumentEvent& e, const Document* doc, Range range, EditMode mode, DocumentProperty property) {
    EXPECT_EQ(e.getDocument(), doc);
    EXPECT_EQ(e.getRange(), range);
    EXPECT_EQ(e.getMode(), mode);
    EXPECT_EQ(e.getProperty(), property);
}
}  // namespace

TEST_F(DocumentFixture, Construction) {
    auto doc = make({L"ab", L"cd"});
    // The separator stands between paragraphs, not behind the last: 2 + 1 + 2 characters, with
    // starts 0 and 3.
    EXPECT_EQ(doc->getContent(), L"ab" + PS + L"cd");
    EXPECT_EQ(doc->getParaStarts(), (std::vector<int>{0, 3}));
    EXPECT_EQ(doc->getParaStartsString(), L"[0, 3]");

    auto empty = make({});
    EXPECT_TRUE(empty->isEmpty());
    // Even without content there is one paragraph, so the list of starts is not empty.
    EXPECT_EQ(empty->getParaStarts(), std::vector<int>{0});
    EXPECT_EQ(make({L"x"})->getContent(), L"x");
    // Two empty paragraphs are a single separator; the second starts at 1, which equals the
    // content's length.
    EXPECT_EQ(make({L"", L""})->getParaStarts(), (std::vector<int>{0, 1}));

    Document plain;
    EXPECT_EQ(plain.getParaStarts(), std::vector<int>{0});
    EXPECT_EQ(plain.getDocType(), 0);
    // A start at the content's end is valid: the second paragraph begins at 3 and is empty.
    Document given(L"ab" + PS, {0, 3});
    EXPECT_EQ(given.getParagraphCount(), 2);
}

TEST_F(DocumentFixture, InsertTextKeepsParagraphStartsRight) {
    auto doc = make({L"ab", L"cd"});
    doc->insertText(3, L"XY");  // at the second paragraph's start: joins it
    EXPECT_EQ(doc->getContent(), L"ab" + PS + L"XYcd");
    EXPECT_EQ(doc->getParaStarts(), (std::vector<int>{0, 3}));
    EXPECT_EQ(doc->getTextForParagraph(1), L"XYcd");

    auto other = make({L"ab", L"cd"});
    // Position 2 is the separator's own index. The text goes in front of it and so joins the first
    // paragraph, which moves the second start from 3 to 5.
    other->insertText(2, L"XY");
    EXPECT_EQ(other->getParaStarts(), (std::vector<int>{0, 5}));

    // Outside the content: an error, and nothing changes.
    EXPECT_THROW(other->insertText(8, L"Z"), std::out_of_range);
    // The content has 7 characters by now, so the 8 tried above lies one past its end position.
    EXPECT_THROW(other->insertText(-1, L"Z"), std::out_of_range);
    EXPECT_EQ(other->getContent(), L"abXY" + PS + L"cd");
    EXPECT_EQ(other->getParaStarts(), (std::vector<int>{0, 5}));
    EXPECT_TRUE(observer.events.empty());  // insertText reports nothing
}

TEST_F(DocumentFixture, InsertTextWithParagraphStarts) {
    auto doc = make({L"ab", L"cd"});
    // "X\u2029Y\u2029" inserted inside the first paragraph makes two new starts.
    const std::wstring text = L"X" + PS + L"Y" + PS;
    // The starts count from the beginning of the inserted text: 2 and 4 become 1 + 2 = 3 and 1 + 4
    // = 5. The old start 3 moves by the text's four characters to 7.
    doc->insertTextWithParStarts(1, text, {2, 4});
    EXPECT_EQ(doc->getContent(), L"aX" + PS + L"Y" + PS + L"b" + PS + L"cd");
    EXPECT_EQ(doc->getParaStarts(), (std::vector<int>{0, 3, 5, 7}));
    ASSERT_EQ(observer.events.size(), 1u);
    expectEvent(observer.events[0], doc.get(), Range(1, 4), EditMode::INSERT, DocumentProperty::CONTENT);

    // A relative start that falls on the paragraph's own start is skipped.
    auto other = make({L"ab", L"cd"});
    // Relative 0 gives 3, which is a start already. Relative 2 gives 5, where "cd" now begins.
    other->insertTextWithParStarts(3, L"Z" + PS, {0, 2});
    EXPECT_EQ(other->getParaStarts(), (std::vector<int>{0, 3, 5}));
}

TEST_F(DocumentFixture, RemoveContent) {
    struct Case {
        Range range;
        std::wstring content;
        std::vector<int> starts;
    };
    // Each case runs on "ab", separator, "cd" with starts 0 and 3. A start goes when the separator
    // before it, here at index 2, is removed. The third case leaves that separator, so the start
    // at 3 stays although no text follows it.
    const Case cases[] = {
        {Range(2, 1), L"abcd", {0}},                     // a lone separator joins two paragraphs
        {Range(0, 3), L"cd", {0}},                       // a whole paragraph with its separator
        {Range(3, 2), L"ab" + PS, {0, 3}},               // the last paragraph's text
        {Range(1, 0), L"ab" + PS + L"cd", {0, 3}},       // nothing
        {Range(4, 10), L"ab" + PS + L"c", {0, 3}},       // to the end when fewer remain
    };
    for (const Case& c : cases) {
        auto doc = make({L"ab", L"cd"});
        doc->removeContent(c.range);
        EXPECT_EQ(doc->getContent(), c.content) << c.range.getStart() << "," << c.range.getLength();
        EXPECT_EQ(doc->getParaStarts(), c.starts) << c.range.getStart() << "," << c.range.getLength();
    }
    auto three = make({L"ab", L"cd", L"ef"});
    // The start at 6 goes with the separator at 5, so "ef" joins what is left of the second
    // paragraph.
    three->removeContent(Range(4, 2));  // "d" and the second separator
    EXPECT_EQ(three->getContent(), L"ab" + PS + L"cef");
    EXPECT_EQ(three->getParaStarts(), (std::vector<int>{0, 3}));

    // The removals above left records as well, some of documents that no longer exist.
    observer.events.clear();
    three->removeContent(Range(0, 1));
    ASSERT_EQ(observer.events.size(), 1u);
    expectEvent(observer.events[0], three.get(), Range(0, 1), EditMode::DELETE, DocumentProperty::CONTENT);
}

TEST_F(DocumentFixture, RemoveContentOutOfRangeLeavesTheDocumentUnchanged) {
    auto doc = make({L"ab", L"cd", L"ef"});
    Range negative(0, 1);
    negative.setStart(-2);
    Range negativeLength(1, 0);
    negativeLength.setLength(-1);
    // The content has 8 characters, so a start of 9 throws even with length 0; only a length too
    // long for a valid start is cut. All four ranges meet the same document, so a partial change
    // by one would show at once.
    for (const Range& bad : {Range(9, 1), Range(9, 0), negative, negativeLength}) {
        EXPECT_THROW(doc->removeContent(bad), std::out_of_range);
        EXPECT_EQ(doc->getContent(), L"ab" + PS + L"cd" + PS + L"ef");
        EXPECT_EQ(doc->getParaStarts(), (std::vector<int>{0, 3, 6}));
    }
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(DocumentFixture, Appending) {
    auto doc = make({L"ab"});
    doc->appendText(L"cd");
    doc->appendParagraph(L"ef");
    EXPECT_EQ(doc->getContent(), L"abcd" + PS + L"ef");
    EXPECT_EQ(doc->getParaStarts(), (std::vector<int>{0, 5}));
    ASSERT_EQ(observer.events.size(), 2u);
    expectEvent(observer.events[0], doc.get(), Range(2, 2), EditMode::APPEND, DocumentProperty::CONTENT);
    // The record covers the new text alone; the separator put in at 4 is not part of its range.
    expectEvent(observer.events[1], doc.get(), Range(5, 2), EditMode::APPEND, DocumentProperty::CONTENT);
}

TEST_F(DocumentFixture, StylingToggleAndRecords) {
    auto doc = make({L"abcdefghij"});
    doc->getStyles().addStyle(Range(2, 6), Style::BOLD);
    // Bold covers 2 to 7. Taking out 3 and 4 leaves one character at 2 and three from 5.
    doc->insertStyling(Range(3, 2), Style::BOLD);  // completely bold: removed there
    EXPECT_EQ(doc->getStyles().getStyleRanges(Style::BOLD), (std::list<Range>{Range(2, 1), Range(5, 3)}));
    // Characters 0 and 1 are not bold, so the toggle sets instead of removing. The run at 2 is
    // absorbed; the one at 5 stays apart because 4 is still plain.
    doc->insertStyling(Range(0, 4), Style::BOLD);  // partly bold: all bold, merged with touching runs
    EXPECT_EQ(doc->getStyles().getStyleRanges(Style::BOLD), (std::list<Range>{Range(0, 4), Range(5, 3)}));
    doc->removeStyling(Range(0, 1), Style::BOLD);
    EXPECT_EQ(doc->getStyles().getStyleRanges(Style::BOLD), (std::list<Range>{Range(1, 3), Range(5, 3)}));
    ASSERT_EQ(observer.events.size(), 3u);
    // The mode is INSERT although this toggle took bold away, so a receiver has to read the styles
    // to learn the outcome.
    expectEvent(observer.events[0], doc.get(), Range(3, 2), EditMode::INSERT, DocumentProperty::STYLING);
    expectEvent(observer.events[1], doc.get(), Range(0, 4), EditMode::INSERT, DocumentProperty::STYLING);
    expectEvent(observer.events[2], doc.get(), Range(0, 1), EditMode::DELETE, DocumentProperty::STYLING);

    observer.events.clear();
    doc->getStyles().addStyle(Range(0, 10), Style::ITALIC);
    doc->removeStylings(Range(0, 10));
    EXPECT_TRUE(doc->getStyles().isEmpty());
    // One removeStylings call sends four records, though only bold and italic runs were there.
    EXPECT_EQ(observer.events.size(), 4u);

    doc->getStyles().addStyle(Range(2, 3), Style::BOLD);
    // The run of three from 2 grows by the two characters at 3 to length 5; narrowing by the one
    // at 0 then shifts it to start at 1.
    doc->expandStyling(Range(3, 2));
    doc->narrowStyling(Range(0, 1));
    EXPECT_EQ(doc->getStyles().getStyleRanges(Style::BOLD), std::list<Range>{Range(1, 5)});
    // The run from 1 to 5 is cut at the range's end, leaving 1 and 2.
    EXPECT_EQ(doc->getStylingsInRange(Range(0, 3)).getStyleRanges(Style::BOLD), std::list<Range>{Range(1, 2)});
    EXPECT_EQ(observer.events.size(), 4u);  // the primitives send nothing
}

TEST_F(DocumentFixture, NotificationSwitchOffSilencesButStillChanges) {
    auto doc = make({L"ab"});
    doc->setInfoOnUpdate(false);
    doc->appendParagraph(L"cd");
    doc->insertStyling(Range(0, 1), Style::BOLD);
    doc->removeContent(Range(0, 1));
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(doc->getContent(), L"b" + PS + L"cd");
    doc->setInfoOnUpdate(true);
    // Only this edit is recorded: changes made while the switch was off are not delivered later.
    doc->appendText(L"!");
    EXPECT_EQ(observer.events.size(), 1u);
}

TEST_F(DocumentFixture, ParagraphQueries) {
    // "ab", "", "cd": starts {0, 3, 4}
    auto doc = make({L"ab", L"", L"cd"});
    ASSERT_EQ(doc->getParaStarts(), (std::vector<int>{0, 3, 4}));
    // The number counts nonempty paragraphs from 0. The empty paragraph at 3 has none of its own
    // and takes that of the nonempty one before it.
    for (int pos : {0, 1, 2, 3}) EXPECT_EQ(doc->getNonemptyParagraphByPosition(pos), 0) << pos;
    EXPECT_EQ(doc->getNonemptyParagraphByPosition(4), 1);
    EXPECT_EQ(doc->getNonemptyParagraphByPosition(-1), -1);
    // Reference strings count from 1 and pass over empty paragraphs, so the third paragraph is
    // called 2.
    EXPECT_EQ(doc->getReferenceString(Range(4, 2)), L"Paragraph 2");
    EXPECT_EQ(doc->getReferenceString(Range(1, 4)), L"Paragraph 1 - 2");
    EXPECT_EQ(doc->getReferenceString(Range::NULL_RANGE), L"");
    // Numbers of several digits, in their order.
    std::list<std::wstring> many(120, L"x");
    auto longDoc = make(many);
    // Each paragraph takes two characters, so 18 lies in the one with index 9, shown as 10. The
    // last character is 18 + 201 - 1 = 218, index 109, shown as 110.
    EXPECT_EQ(longDoc->getReferenceString(Range(2 * 9, 2 * 100 + 1)), L"Paragraph 10 - 110");

    EXPECT_EQ(doc->getParagraphIndexByCharIndex(0), 0);
    EXPECT_EQ(doc->getParagraphIndexByCharIndex(2), 0);
    EXPECT_EQ(doc->getParagraphIndexByCharIndex(3), 1);
    EXPECT_EQ(doc->getParagraphIndexByCharIndex(100), 2);
    // A negative position gives the last paragraph, as one past the end does, whereas
    // getParaStartForIndex below gives the first start.
    EXPECT_EQ(doc->getParagraphIndexByCharIndex(-1), 2);
    EXPECT_EQ(doc->getParaStartForIndex(5), 4);
    EXPECT_EQ(doc->getParaStartForIndex(-3), 0);
    EXPECT_EQ(doc->getParaStartPosition(1), 3);
    EXPECT_EQ(doc->getParaStartPosition(3), -1);
    EXPECT_EQ(doc->getParaStartsInRange(Range(1, 3)), (std::vector<int>{3, 4}));  // the end included
    // The range grows to whole paragraphs with their separators; getParaTextRanges further down
    // leaves the separators out.
    EXPECT_EQ(doc->getRangeByParagraphBounding(Range(1, 1)), Range(0, 3));
    EXPECT_EQ(doc->getRangeByParagraphBounding(Range(1, 4)), Range(0, 6));
    EXPECT_EQ(doc->getParaTextRanges(), (std::vector<Range>{Range(0, 2), Range(3, 0), Range(4, 2)}));

    EXPECT_EQ(doc->getTextForParagraph(0), L"ab");
    EXPECT_EQ(doc->getTextForParagraph(1), L"");
    EXPECT_EQ(doc->getTextForParagraph(2), L"cd");
    EXPECT_EQ(doc->getTextForParagraph(3), L"");
    EXPECT_EQ(doc->getTextForParagraph(-1), L"");

    // The numbering follows edits.
    doc->insertText(3, L"x");  // the empty paragraph gets text
    // The starts are now 0, 3 and 5 and no paragraph is empty, so "cd" rises from number 1 to 2.
    EXPECT_EQ(doc->getNonemptyParagraphByPosition(5), 2);
    doc->removeContent(Range(3, 2));  // "x" and its separator
    EXPECT_EQ(doc->getParaStarts(), (std::vector<int>{0, 3}));
    EXPECT_EQ(doc->getNonemptyParagraphByPosition(3), 1);
    doc->appendParagraph(L"");
    EXPECT_EQ(doc->getNonemptyParagraphByPosition(6), 1);  // an empty last paragraph does not count
    doc->appendText(L"z");
    EXPECT_EQ(doc->getNonemptyParagraphByPosition(6), 2);
}

TEST_F(DocumentFixture, ContentQueries) {
    auto doc = make({L"ab", L"cd"});
    EXPECT_TRUE(doc->isParSign(2));
    EXPECT_FALSE(doc->isParSign(1));
    // Positions outside the content count as separators, at its end as well as before its
    // beginning.
    EXPECT_TRUE(doc->isParSign(5));
    EXPECT_TRUE(doc->isParSign(-1));
    EXPECT_EQ(doc->getSubcontent(1, 3), L"b" + PS + L"c");
    EXPECT_EQ(doc->getSubcontent(Range(3, 10)), L"cd");
    EXPECT_EQ(doc->getSubcontent(5, 1), L"");
    EXPECT_EQ(doc->getPlainContent(Range(3, 10)), L"cd");
    EXPECT_EQ(doc->getPlainContent(Range(5, 1)), L"");
    // The content's end position, 5, is a valid start with nothing to return; only beyond it does
    // the call throw.
    EXPECT_THROW(doc->getPlainContent(Range(6, 1)), std::out_of_range);
    // The term is a set of characters and the result counts from the range's start. "c" at index 3
    // comes before "d" at 4, so the answer is 3 - 1 = 2.
    EXPECT_EQ(doc->findFirstInRange(L"dc", 1, 4), 2);
    EXPECT_EQ(doc->findFirstInRange(L"d", Range(1, 3)), -1);  // lies at the range's end
    EXPECT_EQ(doc->findFirstInRange(L"", 0, 5), -1);
    EXPECT_EQ(doc->findFirstInRange(L"a", 5, 5), -1);
    EXPECT_EQ(doc->getContentView().size(), 5u);
}

// The first of several characters in a range of a long text, wherever the
// hits lie: in the first stretch looked through or far behind it, one of
// the characters missing, a hit just behind the range's end.
TEST_F(DocumentFixture, FindFirstInRangeOfALongText) {
    std::wstring content(3000000, L'x');
    content[300] = PS[0];
    content[70000] = L'\n';
    content[2999998] = PS[0];
    // Starts follow the two separators, at 300 + 1 and 2999998 + 1. The line feed at 70000 opens
    // no paragraph.
    const Document doc(content, {0, 301, 2999999});
    const std::wstring separators = L"\n" + PS;
    struct Case {
        int start;
        int length;
        int expected;
    };
    // Expected values count from the range's start: from 301 the next hit is 70000 - 301 = 69699.
    // A length of 300 from 0 ends at 299 and just misses the separator that 301 takes in.
    const Case cases[] = {
        {0, 3000000, 300},          {0, 300, -1},         {0, 301, 300},
        {301, 2999699, 69699},      {70001, 2929999, 2929997}, {70001, 2929997, -1},
        {299, 2, 1},                {2999998, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.findFirstInRange(separators, c.start, c.length), c.expected) << c.start << " " << c.length;
    EXPECT_EQ(doc.findFirstInRange(L"\n", 0, 3000000), 70000);
    EXPECT_EQ(doc.findFirstInRange(L"y", 0, 3000000), -1);
}

TEST_F(DocumentFixture, HashIgnoresContentAndToStringTellsObjectsApart) {
    Document a(L"ab" + PS + L"cd", {0, 3});
    Document b(L"xy" + PS + L"zz", {0, 3});
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // The running value starts at 17 and is multiplied by 31 before each addition: first the style
    // hash, then 0, then 3.
    EXPECT_EQ(a.hashCode(), (17 * 31 + 17) * 31 * 31 + 3);  // empty style hash 17, then starts 0 and 3
    b.getStyles().addStyle(Range(0, 1), Style::BOLD);
    EXPECT_NE(a.hashCode(), b.hashCode());
    Document c(L"ab" + PS + L"cd", {0, 3});
    EXPECT_NE(a.toString(), c.toString());
    // Searching backwards from position 0 tests for a prefix. What follows "@ " differs between
    // objects, even ones with equal text and starts like a and c, and cannot be compared.
    EXPECT_EQ(a.toString().rfind(L"\"ab\u2029cd\" with 5 chars in 2 paragraphs. [0, 3] @ ", 0), 0u);
    EXPECT_EQ(a.toString(true).rfind(L"Document: 5 chars", 0), 0u);

    NullDocument& null = NullDocument::getInstance();
    HashCode expected;
    // The null document feeds the base class's hash through a further HashCode, so its value is
    // not the plain Document one.
    expected.add(null.Document::hashCode());
    EXPECT_EQ(null.hashCode(), expected.getHashCode());
}

TEST(DocumentLongText, ParagraphOperationsStayFastOnLongDocuments) {
    // A long transcript: 20000 paragraphs; lookups and edits at the end must
    // not be quadratic.
    std::list<std::wstring> paragraphs(20000, L"Interviewer: and then what happened?");
    Document doc(paragraphs);
    const int last = doc.getParagraphCount() - 1;
    for (int i = 0; i < 20000; ++i) {
        // One past the start, so the lookup has to find the paragraph around a position and cannot
        // rely on an exact match.
        const int pos = doc.getParaStartPosition(last - (i % 100)) + 1;
        ASSERT_EQ(doc.getParagraphIndexByCharIndex(pos), last - (i % 100));
    }
    for (int i = 0; i <= last; i += 7) {
        const Range r(doc.getParaStartPosition(i) + 2, 3);
        // No paragraph is empty here, so the nonempty number equals the index.
        ASSERT_EQ(doc.getNonemptyParagraphByPosition(r.getStart()), i);
    }
    std::wstring pasted;
    std::vector<int> relative;
    for (int i = 0; i < 10000; ++i) {
        pasted += L"line";
        pasted += L'\u2029';
        // Taken after the separator is added, so it is where the next paragraph begins: 5, 10, 15
        // and so on.
        relative.push_back(static_cast<int>(pasted.size()));
    }
    // insertText only shifts existing starts; those inside the pasted text come from
    // insertParaStarts, called afterwards with the same position. The first is 5 + 5 = 10.
    doc.insertText(5, pasted);
    doc.insertParaStarts(5, relative);
    EXPECT_EQ(doc.getParagraphCount(), 30000);
    EXPECT_EQ(doc.getParaStartPosition(1), 10);
}
