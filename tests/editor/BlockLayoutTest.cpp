#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/Document.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/StyledText.h"
#include "editor/TokenMeasureCache.h"

namespace {

struct Layout {
    wxBitmap bitmap{10, 10};
    wxMemoryDC dc{bitmap};
    wxFont font{wxFontInfo(12).Family(wxFONTFAMILY_SWISS)};
    std::vector<Block*> blocks;
    ~Layout() {
        if (!blocks.empty()) Block::deleteAllBlock(blocks.front());
    }
    // The document as a chain of blocks, each laid out at the width.
    Block* lay(const boost::shared_ptr<Document>& doc, int width, int maxChars = -1) {
        Block* first = new Block(doc, 0, doc->getContentLength(), 4, &dc, &font, false, maxChars, 3, 16);
        first->autoSplitBlock();
        for (Block* b = first; b; b = b->getNextBlock()) {
            blocks.push_back(b);
            b->render(b->createStyledText(1.0, width), width);
        }
        return first;
    }
    int charHeight() {
        dc.SetFont(font);
        return dc.GetCharHeight();
    }
    int extent(const wxString& s) {
        dc.SetFont(font);
        return dc.GetTextExtent(s).GetWidth();
    }
};

boost::shared_ptr<Text> text(const std::wstring& content) {
    std::vector<int> starts{0};
    for (size_t i = 0; i < content.size(); ++i)
        if (content[i] == L'\u2029') starts.push_back(static_cast<int>(i) + 1);
    return boost::make_shared<Text>(L"T", content, starts, NullMemo::getShPtr(), nullptr);
}

}  // namespace

TEST(BlockLayout, TabsAdvanceToSixtyPixelStops) {
    Layout l;
    Block* b = l.lay(text(L"\t\tx"), 1000);
    EXPECT_EQ(b->getCaretRectOn(1).x, 60);
    EXPECT_EQ(b->getCaretRectOn(2).x, 120);
    // A click in the right half of a tab lands after it, in the left half before it.
    wxRect r;
    EXPECT_EQ(b->getCaret(wxPoint(50, 2), r), 1);
    EXPECT_EQ(r.x, 60);
    EXPECT_EQ(b->getCaret(wxPoint(20, 2), r), 0);
}

TEST(BlockLayout, LineEndCaretsAndClicks) {
    Layout l;
    const int word = l.extent("aaaa ");
    Block* b = l.lay(text(L"aaaa bbbb"), word + 5);
    ASSERT_EQ(b->getLineEnds().size(), 2u);
    // The wrapped line's caret stands before its blank; the last line's after its end.
    EXPECT_EQ(b->getLineEnds().begin()->first, 4);
    EXPECT_EQ(std::prev(b->getLineEnds().end())->first, 9);
    EXPECT_EQ(b->getLineStarts().count(5), 1u);
    wxRect r;
    // Right of a line's end: the line-end caret.
    EXPECT_EQ(b->getCaret(wxPoint(word + 4, 2), r), 4);
    // Below the last line: on the last line.
    EXPECT_EQ(b->getCaret(wxPoint(1000, b->getSize().GetHeight()), r), 9);
    // Right half of the second character: after it; left half: before it.
    const int a1 = l.extent("a");
    const int a2 = l.extent("aa");
    EXPECT_EQ(b->getCaret(wxPoint(a1 + (a2 - a1) * 3 / 4, 2), r), 2);
    EXPECT_EQ(b->getCaret(wxPoint(a1 + (a2 - a1) / 4, 2), r), 1);
    EXPECT_EQ(b->getCaretRectOn(2).x, a2);
}

// A layout and its queries set the block's font where they measure, however
// little they measure: the context may hold any other font before.
TEST(BlockLayout, MeasuresInTheBlocksFontWhateverTheContextHolds) {
    struct Seen {
        LineTable lineStarts, lineEnds;
        wxSize size;
        std::vector<wxRect> carets;
        std::vector<int> clicks;
        bool operator==(const Seen& o) const {
            return lineStarts == o.lineStarts && lineEnds == o.lineEnds && size == o.size && carets == o.carets &&
                   clicks == o.clicks;
        }
    };
    enum Before { NOTHING, WORDS, WORDS_AND_CHARACTER_SIZES };
    const wxFont other(wxFontInfo(30).Family(wxFONTFAMILY_ROMAN).Bold());
    // With something measured before, the context holds the other font
    // before the layout and before each query.
    auto layOut = [&](Before measured) {
        TokenMeasureCache& cache = TokenMeasureCache::get();
        cache.clear();
        Layout l;
        const std::wstring content = L"Wave To aaaa\tbbbb cc-dd ee";
        const int width = l.extent("Wave To aaaa") + 3;
        const auto doc = text(content);
        if (measured != NOTHING) {
            StyledText words(doc.get(), Range(0, doc->getContentLength()), &l.font, false, 1.0);
            words.setContent(&l.dc, words);
        }
        if (measured == WORDS_AND_CHARACTER_SIZES) {
            const wxFont zoomed = TokenMeasureCache::zoomed(l.font, 1.0);
            cache.select(&l.dc, zoomed);
            cache.charHeight(&l.dc, zoomed);
        }
        auto prepare = [&] {
            if (measured != NOTHING) l.dc.SetFont(other);
        };
        prepare();
        Block* b = l.lay(doc, width);
        Seen seen{b->getLineStarts(), b->getLineEnds(), b->getSize(), {}, {}};
        for (int p = 0; p <= static_cast<int>(content.size()); ++p) {
            prepare();
            seen.carets.push_back(b->getCaretRectOn(p));
        }
        for (int x = 0; x < 200; x += 7) {
            prepare();
            wxRect r;
            seen.clicks.push_back(b->getCaret(wxPoint(x, 2), r));
        }
        return seen;
    };
    const Seen plain = layOut(NOTHING);
    EXPECT_GT(plain.lineStarts.size(), 1u);
    EXPECT_TRUE(layOut(WORDS) == plain);
    EXPECT_TRUE(layOut(WORDS_AND_CHARACTER_SIZES) == plain);
    TokenMeasureCache::get().clear();
}

TEST(BlockLayout, SpacingAfterParagraphs) {
    Layout l;
    const int h = l.charHeight();
    const int lineSpace = 12;  // 4 rows of 3 pixels
    Block* b = l.lay(text(L"ab\u2029\u2029cd"), 500);
    Block* empty = b->getNextBlock();
    Block* last = empty->getNextBlock();
    ASSERT_TRUE(empty->isEmpty());
    EXPECT_EQ(b->getSize().GetHeight(), h + lineSpace);          // next paragraph is empty: nothing
    // An empty paragraph is one empty line, its underline rows included.
    EXPECT_EQ(empty->getSize().GetHeight(), h + lineSpace + 2);  // empty before non-empty: 2
    EXPECT_EQ(empty->getCaretRectOn(empty->getStart()), wxRect(0, 0, 0, h));
    EXPECT_EQ(last->getSize().GetHeight(), h + lineSpace);       // nothing after
    // Blank lines after each other are as high as one, each.
    Layout l3;
    Block* first = l3.lay(text(L"ab\u2029\u2029\u2029cd"), 500);
    Block* blank1 = first->getNextBlock();
    Block* blank2 = blank1->getNextBlock();
    ASSERT_TRUE(blank1->isEmpty() && blank2->isEmpty());
    EXPECT_EQ(blank1->getSize().GetHeight(), h + lineSpace);
    EXPECT_EQ(blank2->getSize().GetHeight(), h + lineSpace + 2);
    Layout l2;
    Block* two = l2.lay(text(L"ab\u2029cd"), 500);
    EXPECT_EQ(two->getSize().GetHeight(), h + lineSpace + 10);   // paragraph to paragraph: 10
    two->setStyle(Block::STYLE_NO_SPACING);
    two->render(two->createStyledText(1.0, 500), 500);
    EXPECT_EQ(two->getSize().GetHeight(), h + lineSpace);
}

TEST(BlockLayout, ZoomFitsAFixedLineLength) {
    Layout l;
    l.dc.SetFont(l.font);
    const int width = l.dc.GetCharWidth() * 100;
    Block* b = l.lay(text(L"fixed"), width, 80);
    int rest = -1;
    const double zoom = b->getZoomForWidth(width, rest);
    EXPECT_GT(zoom, 1.0);
    EXPECT_LE(zoom, 2.4);
    wxFont zoomed(l.font);
    zoomed.SetPointSize(static_cast<int>(l.font.GetPointSize() * zoom));
    l.dc.SetFont(zoomed);
    EXPECT_EQ(rest, width - l.dc.GetCharWidth() * 80);
    EXPECT_LT(l.dc.GetCharWidth() * 80, width);
}

// A long text holds more tokens than the blocks keep: the blocks laid out
// first let theirs go, keep their lines and, asked again, answer as before,
// also when the first was laid out at another zoom than the others.
TEST(BlockLayout, BlocksUsedLongAgoLetTheirTokensGoAndAnswerAsBefore) {
    const std::wstring words[] = {L"Wave ", L"to ", L"the\t", L"interviewer, ", L"said ", L"she", L"-", L"again. "};
    std::wstring content;
    std::size_t tokens = 0;
    for (int paragraph = 0; tokens < Block::KEPT_TOKENS * 3 / 2; ++paragraph) {
        if (paragraph > 0) content += L'\u2029';
        for (int w = 0; w < 60; ++w, ++tokens) content += words[(paragraph + w * 3) % 8];
    }
    struct Seen {
        LineTable lineStarts, lineEnds;
        std::vector<wxRect> carets;
        std::vector<int> clicks;
        std::vector<wxRect> tokenRects;
        bool operator==(const Seen& o) const {
            return lineStarts == o.lineStarts && lineEnds == o.lineEnds && carets == o.carets && clicks == o.clicks &&
                   tokenRects == o.tokenRects;
        }
    };
    auto ask = [](Block* b) {
        Seen seen{b->getLineStarts(), b->getLineEnds(), {}, {}, {}};
        for (int p = 0; p <= b->getLength(); ++p) seen.carets.push_back(b->getCaretRectOn(b->getStart() + p));
        for (int y = 2; y < b->getSize().GetHeight(); y += 9)
            for (int x = 0; x < 320; x += 11) {
                wxRect r;
                seen.clicks.push_back(b->getCaret(wxPoint(x, y), r));
                int pos = 0;
                b->getTokenOnPos(wxPoint(x, y), pos, r);
                seen.tokenRects.push_back(r);
            }
        return seen;
    };
    for (const double zoom : {1.0, 1.5}) {
        SCOPED_TRACE(zoom);
        Layout l;
        const auto doc = text(content);
        Block* first = new Block(doc, 0, doc->getContentLength(), 4, &l.dc, &l.font, false, -1, 3, 16);
        first->autoSplitBlock();
        for (Block* b = first; b; b = b->getNextBlock()) l.blocks.push_back(b);
        // The first block alone, with its tokens, and then all the others.
        first->render(first->createStyledText(zoom, 300), 300);
        const Seen kept = ask(first);
        EXPECT_GT(kept.lineStarts.size(), 3u);
        EXPECT_FALSE(first->hasLetGoTokens());
        for (Block* b = first->getNextBlock(); b; b = b->getNextBlock()) b->render(b->createStyledText(1.0, 300), 300);
        EXPECT_LE(Block::getKeptTokens(), Block::KEPT_TOKENS);
        EXPECT_TRUE(first->hasLetGoTokens());
        EXPECT_TRUE(first->getCurrentStyledText().empty());
        EXPECT_FALSE(l.blocks.back()->hasLetGoTokens());
        EXPECT_TRUE(first->showsItsStretch());
        EXPECT_TRUE(ask(first) == kept);
        EXPECT_FALSE(first->hasLetGoTokens());

        // What the tokens let go held still tells whether the block shows its
        // stretch.
        Block* second = first->getNextBlock()->getNextBlock();
        ASSERT_TRUE(second->hasLetGoTokens());
        EXPECT_TRUE(second->showsItsStretch());
        second->move(1);
        EXPECT_FALSE(second->showsItsStretch());
        second->move(-1);
        EXPECT_TRUE(second->showsItsStretch());
        l.blocks.clear();
        Block::deleteAllBlock(first);
        EXPECT_EQ(Block::getKeptTokens(), 0u);
    }
}

// The blocks of an editor share its settings: a setting changed on one block
// is that block's alone.
TEST(BlockLayout, ASettingChangedOnOneBlockLeavesTheOthersAsTheyWere) {
    Layout l;
    wxFont other(wxFontInfo(20).Family(wxFONTFAMILY_ROMAN));
    wxBitmap bitmap(10, 10);
    wxMemoryDC otherDc(bitmap);
    const auto doc = text(L"one\u2029two");
    struct Case {
        const char* name;
        std::function<void(Block&)> change;
        std::function<bool(const Block&, const Block&)> same;
    };
    const Case cases[] = {
        {"font", [&](Block& b) { b.setFont(&other); },
         [](const Block& a, const Block& b) { return a.getFont() == b.getFont(); }},
        {"context", [&](Block& b) { b.setSilentDc(&otherDc); },
         [](const Block& a, const Block& b) { return a.getSilentDc() == b.getSilentDc(); }},
        {"underline rows", [](Block& b) { b.setMaxUnderlinings(0); },
         [](const Block& a, const Block& b) { return a.getMaxUnderlines() == b.getMaxUnderlines(); }},
        {"row height", [](Block& b) { b.setMarkHeight(7); },
         [](const Block& a, const Block& b) { return a.getMarkHeight() == b.getMarkHeight(); }},
        {"fixed width", [](Block& b) { b.setMaxCharsPerLine(62); },
         [](const Block& a, const Block& b) { return a.getMaxCharsPerLine() == b.getMaxCharsPerLine(); }},
        {"fixed-width font", [](Block& b) { b.setMonoEnabled(true); },
         [](const Block& a, const Block& b) { return a.isMonoEnabled() == b.isMonoEnabled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto make = [&](int start, int length) {
            return std::make_unique<Block>(doc, start, length, 4, &l.dc, &l.font, false, -1, 3, 16);
        };
        const auto first = make(0, 3);
        const auto second = make(4, 3);
        ASSERT_TRUE(c.same(*first, *second));
        c.change(*second);
        EXPECT_FALSE(c.same(*first, *second));
        EXPECT_EQ(first->getFont(), &l.font);
        EXPECT_EQ(first->getSilentDc(), &l.dc);
        EXPECT_EQ(first->getMaxUnderlines(), 4);
        EXPECT_EQ(first->getMarkHeight(), 3);
        EXPECT_EQ(first->getMaxCharsPerLine(), -1);
        EXPECT_FALSE(first->isMonoEnabled());
        // Laid out as a block made now.
        const auto fresh = make(0, 3);
        first->render(first->createStyledText(1.0, 300), 300);
        fresh->render(fresh->createStyledText(1.0, 300), 300);
        EXPECT_EQ(first->getSize(), fresh->getSize());
        EXPECT_TRUE(first->getLineEnds() == fresh->getLineEnds());
    }
}
