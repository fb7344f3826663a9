#pragma once
// Shared by the import tests: readable dumps of formatted-text documents and
// project documents.
#include <string>

#include "data/Document.h"
#include "import/VnDocument.h"
#include "utils/Converter.h"

namespace vntest {

// The text with U+2029 shown as "¶", line feeds as "\n" and tabs as "\t".
inline std::string visibleText(const std::wstring& content) {
    std::wstring out;
    for (wchar_t c : content) {
        if (c == L'\u2029') {
            out += L'\u00B6';
        } else if (c == L'\n') {
            out += L"\\n";
        } else if (c == L'\t') {
            out += L"\\t";
        } else {
            out += c;
        }
    }
    return Converter::wstr2str(out);
}

// One line per style with runs, "name: start+length ...".
inline std::string styleRuns(const StyleList& styles) {
    static const char* const names[] = {"bold", "italic", "underline", "strikethrough"};
    std::string out;
    int i = 0;
    for (Style style : StyleList::styleTypes) {
        const auto runs = styles.getStyleRanges(style);
        if (!runs.empty()) {
            out += names[i];
            out += ":";
            for (const Range& r : runs) out += " " + std::to_string(r.getStart()) + "+" + std::to_string(r.getLength());
            out += "\n";
        }
        ++i;
    }
    return out;
}

// The text and its runs as a formatted-text document becomes them.
inline std::string dump(const vn::rtf::VnDocument& document) {
    const auto converted = VnDocumentUtils::convert(document);
    return visibleText(converted.content) + "\n" + styleRuns(converted.styles);
}

inline std::string dump(const Document& document) {
    return visibleText(document.getContent()) + "\n" + styleRuns(document.getStyles());
}

}  // namespace vntest
