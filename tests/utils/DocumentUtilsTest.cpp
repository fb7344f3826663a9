#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "data/Document.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/DocumentUtils.h"

namespace {
const std::wstring PS = L"\u2029";
using Ints = std::vector<int>;

boost::shared_ptr<Document> doc(const std::wstring& content, const Ints& starts) {
    return boost::make_shared<Document>(content, starts);
}
}  // namespace

TEST(DocumentUtils, SeparatorsAndNewlines) {
    const std::wstring text = L"ab" + PS + L"c" + PS;
    EXPECT_EQ(DocumentUtils::getParagraphSeparators(text), (Ints{2, 4}));
    EXPECT_EQ(DocumentUtils::getParaStartsFromParaSeps(text), (Ints{3, 5}));
    EXPECT_EQ(DocumentUtils::getShiftedParagraphSeparators(text, 10), (Ints{12, 14}));
    EXPECT_TRUE(DocumentUtils::getParagraphSeparators(std::wstring()).empty());
    EXPECT_TRUE(DocumentUtils::getParagraphSeparators(L"plain").empty());
    EXPECT_EQ(DocumentUtils::getParagraphSeparators(doc(text, {0, 3, 5})), (Ints{2, 4}));
    EXPECT_EQ(DocumentUtils::getNewlines(doc(L"a\nb\r\nc\r", {0})), (Ints{1, 4}));
}

TEST(DocumentUtils, ValidateParagraphs) {
    const std::wstring content = L"ab" + PS + L"c";
    EXPECT_TRUE(DocumentUtils::validateParagraphs(doc(content, {0, 3})));
    EXPECT_FALSE(DocumentUtils::validateParagraphs(doc(content, {0})));
    EXPECT_FALSE(DocumentUtils::validateParagraphs(doc(content, {0, 3, 4})));
    EXPECT_FALSE(DocumentUtils::validateParagraphs(doc(content, {0, 2})));
    EXPECT_TRUE(DocumentUtils::validateParagraphs(doc(L"", {0})));
}

TEST(DocumentUtils, ConvertNewlineToParaStart) {
    std::wstring text = L"a\r\nb\rc\nd";
    EXPECT_EQ(DocumentUtils::convertNewlineToParaStart(text), (Ints{2, 4, 6}));
    EXPECT_EQ(text, L"a" + PS + L"b" + PS + L"c" + PS + L"d");

    std::wstring endsInCrLf = L"ab\r\n";
    EXPECT_EQ(DocumentUtils::convertNewlineToParaStart(endsInCrLf), Ints{3});
    EXPECT_EQ(endsInCrLf, L"ab" + PS);

    std::wstring untouched = L"a\u2028b\fc";
    EXPECT_TRUE(DocumentUtils::convertNewlineToParaStart(untouched).empty());
    EXPECT_EQ(untouched, L"a\u2028b\fc");

    std::wstring blank = L"\n\r\n" + PS;
    EXPECT_EQ(DocumentUtils::convertNewlineToParaStart(blank), (Ints{1, 2, 3}));
}

TEST(DocumentUtils, ExtractPlainText) {
    EXPECT_EQ(DocumentUtils::extractPlainText(doc(L"ab" + PS + L"c", {0, 3})), "ab\nc");
    EXPECT_EQ(DocumentUtils::extractPlainText(doc(L"a\nb", {0})), "a\nb");
    EXPECT_EQ(DocumentUtils::extractPlainText(doc(L"", {0})), "");
    EXPECT_EQ(DocumentUtils::extractPlainText(doc(L"\u00e4", {0})), "\xC3\xA4");
    // An empty paragraph between two others gives its own line.
    EXPECT_EQ(DocumentUtils::extractPlainText(doc(L"a" + PS + PS + L"b", {0, 2, 3})), "a\n\nb");
    // No line feed for a trailing empty paragraph, none at the end.
    EXPECT_EQ(DocumentUtils::extractPlainText(doc(L"a" + PS, {0, 2})), "a");

    auto project = boost::make_shared<Project>(nullptr, nullptr);
    auto text = boost::make_shared<Text>(L"T", std::list<std::wstring>{L"x\uF475y"}, NullMemo::getShPtr(), project);
    text->insertTimestamp(1, 61200);
    EXPECT_EQ(DocumentUtils::extractPlainText(text), "x#00:01:01-2#y");
}

TEST(DocumentUtils, StyleEventsAreOrderedEndsFirst) {
    auto d = doc(L"0123456789", {0});
    d->getStyles().addStyle(Range(2, 3), Style::BOLD);
    d->getStyles().addStyle(Range(5, 3), Style::ITALIC);
    auto events = DocumentUtils::buildStyleEventList(d, Range(0, 10));
    std::vector<std::tuple<int, int, bool>> got;
    for (const auto& e : events) got.emplace_back(e.position, static_cast<int>(e.style), e.start);
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, bool>>{{2, 1, true}, {5, 1, false}, {5, 2, true}, {8, 2, false}}));

    auto same = doc(L"0123456789", {0});
    same->getStyles().addStyle(Range(2, 3), Style::ITALIC);
    same->getStyles().addStyle(Range(2, 3), Style::BOLD);
    got.clear();
    for (const auto& e : DocumentUtils::buildStyleEventList(same, Range(0, 10)))
        got.emplace_back(e.position, static_cast<int>(e.style), e.start);
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, bool>>{{2, 1, true}, {2, 2, true}, {5, 1, false}, {5, 2, false}}));

    // Runs are cut to the range.
    got.clear();
    for (const auto& e : DocumentUtils::buildStyleEventList(d, Range(3, 3)))
        got.emplace_back(e.position, static_cast<int>(e.style), e.start);
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, bool>>{{3, 1, true}, {5, 1, false}, {5, 2, true}, {6, 2, false}}));
}
