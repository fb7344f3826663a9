// Document::find: the user's search term turned into one regular expression
// per alternative and run over a stretch of the content; an alternative of
// plain text outside whole-word searches is scanned for directly, with the
// same case rule as the expressions.
//
// The expressions use the Unicode-aware character traits of the expression
// library, so that letters beyond ASCII are word characters, graphic
// characters and case-folded like any other letter.
#include <boost/regex.hpp>
#include <boost/regex/icu.hpp>
#include <unicode/uchar.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "data/Document.h"

namespace {

// The alternatives of a term: split at every ";" (adjacent separators give
// empty alternatives).
std::vector<std::wstring> splitAlternatives(const std::wstring& term) {
    std::vector<std::wstring> parts;
    std::wstring::size_type from = 0;
    while (true) {
        const std::wstring::size_type at = term.find(L';', from);
        if (at == std::wstring::npos) {
            parts.push_back(term.substr(from));
            return parts;
        }
        parts.push_back(term.substr(from, at - from));
        from = at + 1;
    }
}

// The expression text of one alternative: every character stands for
// itself except the two wildcards.
std::wstring buildPattern(const std::wstring& alternative, bool wholeWord) {
    static const std::wstring special = L".[]{}()+|^$";
    std::wstring pattern;
    if (wholeWord) pattern += L"\\b";
    for (std::size_t i = 0; i < alternative.size(); ++i) {
        const wchar_t c = alternative[i];
        if (c == L'\\') {
            pattern += L"\\\\";
        } else if (special.find(c) != std::wstring::npos) {
            pattern += L'\\';
            pattern += c;
        } else if (c == L'*') {
            // A run of asterisks matches what one does; expanding each of
            // them would only multiply the matcher's backtracking.
            if (i == 0 || alternative[i - 1] != L'*') pattern += L"[[:graph:]]*";
        } else if (c == L'?') {
            // The Unicode tables count line and paragraph separators as
            // printable; a "?" stays within its line.
            pattern += L"(?![\\x{2028}\\x{2029}])[[:print:]]";
        } else {
            pattern += c;
        }
    }
    if (wholeWord) pattern += L"\\b";
    return pattern;
}

// The expressions of the term searched last on this thread. The editor asks
// for one term block after block (painting, stepping through hits), so each
// alternative is compiled once, when it is first needed, instead of once
// per block.
struct CompiledTerm {
    std::wstring term;
    SearchMode mode = SearchMode::NONE;
    // The alternatives up to the one that ends the search.
    std::vector<std::wstring> alternatives;
    std::vector<std::shared_ptr<const boost::u32regex>> expressions;
};

CompiledTerm& compiledTerm(const std::wstring& term, SearchMode mode) {
    thread_local CompiledTerm cache;
    thread_local bool filled = false;
    if (filled && cache.term == term && cache.mode == mode) return cache;
    cache = CompiledTerm();
    cache.term = term;
    cache.mode = mode;
    for (std::wstring& alternative : splitAlternatives(term)) {
        // An empty alternative, or one of asterisks alone, ends the search:
        // such a term would otherwise match every word.
        if (alternative.find_first_not_of(L'*') == std::wstring::npos) break;
        cache.alternatives.push_back(std::move(alternative));
    }
    cache.expressions.resize(cache.alternatives.size());
    filled = true;
    return cache;
}

// The lower case of the ASCII and Latin-1 characters, as ICU gives it,
// looked up instead of asked for: most letters of most texts are among them.
struct LatinLower {
    static constexpr int COUNT = 256;
    wchar_t of[COUNT] = {};
    LatinLower() {
        for (int c = 0; c < COUNT; ++c) of[c] = static_cast<wchar_t>(u_tolower(static_cast<UChar32>(c)));
    }
};
const LatinLower LATIN_LOWER;

// The character as the case-blind matcher compares it.
inline wchar_t lowered(wchar_t c) {
    if (c >= 0 && c < LatinLower::COUNT) return LATIN_LOWER.of[c];
    return static_cast<wchar_t>(u_tolower(static_cast<UChar32>(c)));
}

// Whether the alternative is plain text: without wildcards each character
// stands for itself, and without word boundaries a scan finds the hits the
// expression would (leftmost first, each search going on after a hit).
bool isLiteral(const std::wstring& alternative, bool wholeWord) {
    return !wholeWord && alternative.find_first_of(L"*?") == std::wstring::npos;
}

void findLiteral(const std::wstring& alternative, bool caseSensitive, std::wstring::const_iterator contentBegin,
                 std::wstring::const_iterator begin, std::wstring::const_iterator end, std::list<Range>& hits) {
    const auto size = static_cast<std::ptrdiff_t>(alternative.size());
    if (caseSensitive) {
        auto position = begin;
        while (end - position >= size) {
            position = std::search(position, end, alternative.cbegin(), alternative.cend());
            if (position == end) return;
            hits.emplace_back(static_cast<int>(position - contentBegin), static_cast<int>(size));
            position += size;
        }
        return;
    }
    std::wstring folded(alternative);
    for (wchar_t& c : folded) c = lowered(c);
    const wchar_t first = folded.front();
    auto position = begin;
    while (end - position >= size) {
        if (lowered(*position) == first &&
            std::equal(folded.cbegin() + 1, folded.cend(), position + 1,
                       [](wchar_t term, wchar_t text) { return term == lowered(text); })) {
            hits.emplace_back(static_cast<int>(position - contentBegin), static_cast<int>(size));
            position += size;
        } else {
            ++position;
        }
    }
}

}  // namespace

std::list<Range> Document::find(const std::wstring& term, const Range& range, SearchMode mode,
                                bool& aborted) const {
    aborted = false;
    std::list<Range> hits;
    const int length = getContentLength();
    const int start = std::clamp(range.getStart(), 0, length);
    const int stop = std::clamp(range.getEnd(), start, length);
    const auto begin = content.cbegin() + start;
    const auto end = content.cbegin() + stop;

    boost::regex_constants::syntax_option_type options = boost::regex::perl;
    if (!hasSearchOption(mode, SearchMode::CASE_SENSITIVE)) options |= boost::regex::icase;
    const bool wholeWord = hasSearchOption(mode, SearchMode::WHOLE_WORD);

    try {
        CompiledTerm& compiled = compiledTerm(term, mode);
        for (std::size_t i = 0; i < compiled.alternatives.size(); ++i) {
            if (isLiteral(compiled.alternatives[i], wholeWord)) {
                findLiteral(compiled.alternatives[i], hasSearchOption(mode, SearchMode::CASE_SENSITIVE),
                            content.cbegin(), begin, end, hits);
                continue;
            }
            if (!compiled.expressions[i])
                compiled.expressions[i] = std::make_shared<const boost::u32regex>(
                    boost::make_u32regex(buildPattern(compiled.alternatives[i], wholeWord), options));
            const boost::u32regex& expression = *compiled.expressions[i];
            boost::match_results<std::wstring::const_iterator> match;
            auto position = begin;
            // Empty matches are skipped: "a*" must not match between every
            // two characters.
            while (position < end) {
                boost::match_flag_type flags = boost::match_default | boost::match_not_null;
                if (position != begin) flags |= boost::match_prev_avail;
                if (!boost::u32regex_search(position, end, match, expression, flags)) break;
                hits.emplace_back(static_cast<int>(match[0].first - content.cbegin()),
                                  static_cast<int>(match[0].length()));
                position = match[0].second;
            }
        }
    } catch (const std::exception&) {
        // The matcher gives up on terms whose matching would take too long
        // (many wildcards); what was found until then stands.
        aborted = true;
    }
    return hits;
}

std::list<Range> Document::find(const std::wstring& term, const Range& range, SearchMode mode) const {
    bool aborted = false;
    return find(term, range, mode, aborted);
}

std::list<Range> Document::find(const std::wstring& term, SearchMode mode) const {
    return find(term, Range(0, getContentLength()), mode);
}
