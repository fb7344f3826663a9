/*
 * Cuts each passage's range out of its document, writes out the timestamps, converts the result to
 * UTF-8 and appends the source reference. Both list functions end in the same template, which
 * works on passage pointers, so codings are first copied into such a list. No state is kept
 * between calls.
 */
#include "export/ExportUtils.h"

#include <boost/algorithm/string/trim.hpp>

#include <algorithm>

#include "data/Coding.h"
#include "data/Document.h"
#include "data/Passage.h"
#include "data/Text.h"
#include "utils/Converter.h"

namespace {

const std::string PARAGRAPH_SIGN_UTF8 = "\xE2\x80\xA9";

// Tests the six ASCII characters directly, so the result does not depend on the locale and no byte
// of a multi-byte UTF-8 character is trimmed.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename List>
std::string combine(const List& list) {
    std::string joined;
    bool first = true;
    for (const auto& passage : list) {
        if (!passage) continue;
        if (!first) joined += "\n\n";
        joined += ExportUtils::extractTextContent(passage);
        first = false;
    }
    boost::algorithm::trim_if(joined, isBlank);
    return joined;
}

}  // namespace

std::string ExportUtils::extractTextContent(const boost::shared_ptr<Passage>& passage) {
    const boost::shared_ptr<Document>& document = passage->getDocument();
    const std::wstring& content = document->getContent();
    const Range range = passage->getRange();
    const int size = static_cast<int>(content.size());
    std::wstring text;
    // A range that starts at or after the content's end gives empty text, and one that runs past
    // it is cut: with 10 characters, 8 to 15 yields the last 2. The reference is appended either
    // way.
    if (range.getStart() < size) {
        const int end = std::min(size, range.getEnd());
        text = content.substr(static_cast<size_t>(range.getStart()), static_cast<size_t>(end - range.getStart()));
    }
    if (const auto* asText = dynamic_cast<const Text*>(document.get())) {
        const auto stamps = asText->getTimestampsInRange(range);
        // From the last stamp to the first, since a written-out stamp may be longer than its
        // single mark and would shift the positions behind it.
        for (auto it = stamps.rbegin(); it != stamps.rend(); ++it) {
            const int at = it->first - range.getStart();
            if (at < 0 || at >= static_cast<int>(text.size())) continue;
            text.replace(static_cast<size_t>(at), 1, it->second.getVnString());
        }
    }
    std::string utf8 = Converter::wstr2str(text);
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        if (utf8.compare(at, PARAGRAPH_SIGN_UTF8.size(), PARAGRAPH_SIGN_UTF8) == 0) {
            out += "\n\n";
            at += PARAGRAPH_SIGN_UTF8.size();
        } else {
            out += utf8[at++];
        }
    }
    return out + "\n(" + Converter::wstr2str(document->getReferenceString(range)) + ")\n";
}

std::string ExportUtils::combinePassages(const std::list<boost::shared_ptr<Passage>>& passages) {
    return combine(passages);
}

std::string ExportUtils::combineCodings(const std::list<boost::shared_ptr<Coding>>& codings) {
    std::list<boost::shared_ptr<Passage>> passages(codings.begin(), codings.end());
    return combine(passages);
}
