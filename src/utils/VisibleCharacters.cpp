#include "utils/VisibleCharacters.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>

#include "Constants.h"

namespace {

// One character break iterator per thread: making one loads the rules.
icu::BreakIterator* characterBreaks() {
    thread_local std::unique_ptr<icu::BreakIterator> breaks = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return breaks.get();
}

}  // namespace

std::vector<std::size_t> VisibleCharacters::starts(const std::wstring& text) {
    std::vector<std::size_t> result;
    const std::size_t n = text.size();
    // ICU counts in UTF-16 units; `wide` maps each unit offset back to the
    // wide character it belongs to.
    icu::UnicodeString units;
    std::vector<std::size_t> wide;
    wide.reserve(n + 1);
#if WCHAR_MAX > 0xFFFF
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<UChar32>(text[i]);
        // What ICU cannot hold (a lone surrogate, beyond U+10FFFF) stands
        // as U+FFFD, a character of its own.
        if ((c >= 0xD800 && c <= 0xDFFF) || c < 0 || c > 0x10FFFF)
            units.append(static_cast<UChar>(0xFFFD));
        else
            units.append(c);
        while (wide.size() < static_cast<std::size_t>(units.length())) wide.push_back(i);
    }
#else
    units.setTo(reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(n));
    for (std::size_t i = 0; i < n; ++i) wide.push_back(i);
#endif
    wide.push_back(n);
    icu::BreakIterator* breaks = characterBreaks();
    if (!breaks) {
        for (std::size_t i = 0; i <= n; ++i) result.push_back(i);
        return result;
    }
    breaks->setText(units);
    for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next()) {
        const std::size_t position = wide[static_cast<std::size_t>(at)];
        if (result.empty() || result.back() != position) result.push_back(position);
    }
    if (result.empty() || result.back() != n) result.push_back(n);
    return result;
}

std::wstring VisibleCharacters::leading(const std::wstring& text, std::size_t count) {
    if (count >= text.size()) return text;
    const std::vector<std::size_t> at = starts(text);
    // The last start at or before `count`; the first is 0.
    const auto end = std::upper_bound(at.begin(), at.end(), count) - 1;
    return text.substr(0, *end);
}

std::wstring VisibleCharacters::cutAtEnd(const std::wstring& text, std::size_t maxLength) {
    if (text.size() <= maxLength) return text;
    const std::wstring ellipsis = ELLIPSIS.ToStdWstring();
    const std::size_t room = maxLength > ellipsis.size() ? maxLength - ellipsis.size() : 0;
    return leading(text, room) + ellipsis;
}
