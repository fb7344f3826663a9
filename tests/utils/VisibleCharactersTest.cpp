/*
 * Checks that text is split and cut only between visible characters, each of which may take
 * several wchar_t units. Each case lists its characters one by one, so the whole text and the
 * expected start positions both come from that list and not from the code under test. The cutting
 * test then tries each limit from zero to past the end and compares with a plain search over those
 * positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Constants.h"
#include "utils/VisibleCharacters.h"

namespace {

// A text given as its visible characters.
struct Case {
    const char* name;
    std::vector<std::wstring> characters;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"plain ASCII", {L"C", L"o", L"d", L"e", L" ", L"1"}},
        {"a character beyond the basic plane", {L"a", L"\U0001F600", L"b", L"\U0001F600"}},
        {"flags of two regional indicators", {L"x", L"\U0001F1E9\U0001F1EA", L"\U0001F1EB\U0001F1F7", L"y"}},
        {"a family joined by zero-width joiners",
         {L"x", L"\U0001F469\u200D\U0001F469\u200D\U0001F467", L"y", L"\U0001F468\u200D\U0001F466"}},
        {"skin tone and variation selector", {L"a", L"\U0001F44D\U0001F3FD", L"\u2764\uFE0F", L"b"}},
        {"combining accents", {L"C", L"a", L"f", L"e\u0301", L"o\u0323\u0302", L"s"}},
        {"a line end of CR LF", {L"a", L"\r\n", L"b"}},
    };
    return all;
}

std::wstring joined(const Case& c) {
    std::wstring text;
    for (const std::wstring& character : c.characters) text += character;
    return text;
}

std::vector<std::size_t> startsOf(const Case& c) {
    // Running sum of the lengths, from 0 up to the length of the text: "a", CR LF, "b" gives 0, 1,
    // 3, 4.
    std::vector<std::size_t> starts{0};
    for (const std::wstring& character : c.characters) starts.push_back(starts.back() + character.size());
    return starts;
}

}  // namespace

TEST(VisibleCharacters, StartWhereEachVisibleCharacterBegins) {
    for (const Case& c : cases()) EXPECT_EQ(VisibleCharacters::starts(joined(c)), startsOf(c)) << c.name;
    EXPECT_EQ(VisibleCharacters::starts(L""), std::vector<std::size_t>{0});
}

TEST(VisibleCharacters, CutAtEndKeepsWholeCharactersAndAddsTheEllipsisOnlyWhenItCuts) {
    const std::wstring ellipsis = ELLIPSIS.ToStdWstring();
    for (const Case& c : cases()) {
        const std::wstring text = joined(c);
        const std::vector<std::size_t> starts = startsOf(c);
        for (std::size_t limit = 0; limit <= text.size() + 1; ++limit) {
            SCOPED_TRACE(std::string(c.name) + ", limit " + std::to_string(limit));
            const std::wstring cut = VisibleCharacters::cutAtEnd(text, limit);
            if (limit >= text.size()) {
                EXPECT_EQ(cut, text);
                continue;
            }
            // A shorter result would wrap the unsigned subtraction below and make substr throw.
            ASSERT_GE(cut.size(), ellipsis.size());
            EXPECT_EQ(cut.substr(cut.size() - ellipsis.size()), ellipsis);
            const std::wstring kept = cut.substr(0, cut.size() - ellipsis.size());
            // The longest beginning that ends where a visible character
            // begins and leaves room for the ellipsis.
            std::size_t expected = 0;
            // The starts ascend, so the last one that fits wins. If the limit has no room even for
            // the ellipsis, nothing is kept and the ellipsis stands alone.
            for (std::size_t s : starts)
                if (s + ellipsis.size() <= limit) expected = s;
            EXPECT_EQ(kept, text.substr(0, expected));
            // No ellipsis is added here, so the full limit counts: limit 2 on "a", CR LF, "b"
            // gives "a", as the next start is 3.
            EXPECT_EQ(VisibleCharacters::leading(text, limit), text.substr(0, [&] {
                std::size_t at = 0;
                for (std::size_t s : starts)
                    if (s <= limit) at = s;
                return at;
            }()));
        }
    }
}
