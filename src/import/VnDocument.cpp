#include "import/VnDocument.h"

#include "data/Document.h"
#include "utils/Converter.h"
#include "utils/DocumentUtils.h"

namespace {
const wchar_t PARAGRAPH_SIGN = L'\u2029';
}

namespace vn::rtf {

VnDocument::VnDocument(const std::string& utf8) {
    content = Converter::str2wstr(utf8);
    // Separators already in the text count like line breaks.
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] == PARAGRAPH_SIGN) content[i] = L'\n';
    }
    paragraphStarts = DocumentUtils::convertNewlineToParaStart(content);
}

void VnDocument::appendText(const std::wstring& text, int styleBits) {
    const int start = static_cast<int>(content.size());
    content += text;
    if (text.empty() || styleBits == 0) return;
    for (Style style : StyleList::styleTypes) {
        if ((styleBits & static_cast<int>(style)) != 0) {
            styles.addStyle(Range(start, static_cast<int>(text.size())), style);
        }
    }
}

void VnDocument::newParagraph() {
    content += PARAGRAPH_SIGN;
    paragraphStarts.push_back(static_cast<int>(content.size()));
}

}  // namespace vn::rtf

void VnDocumentUtils::vndocToDoc(const vn::rtf::VnDocument& source, const boost::shared_ptr<Document>& target) {
    const int offset = target->getContentLength();
    std::wstring text = source.getContent();
    std::vector<int> starts;
    if (offset > 0) {
        // The source's first paragraph becomes a paragraph of its own.
        text.insert(text.begin(), PARAGRAPH_SIGN);
        starts.push_back(1);
        for (int s : source.getParagraphStarts()) starts.push_back(s + 1);
    } else {
        starts = source.getParagraphStarts();
    }
    target->insertText(offset, text);
    target->insertParaStarts(offset, starts);
    const int shift = offset > 0 ? offset + 1 : 0;
    for (Style style : StyleList::styleTypes) {
        for (const Range& run : source.getStyles().getStyleRanges(style)) {
            target->getStyles().addStyle(Range(run.getStart() + shift, run.getLength()), style);
        }
    }
}
