#include "import/VnDocument.h"

#include "data/Document.h"
#include "utils/Converter.h"
#include "utils/DocumentUtils.h"

namespace {

bool styleOf(CommandEnum command, Style& style) {
    switch (command) {
        case CE_BOLD:
            style = Style::BOLD;
            return true;
        case CE_ITALIC:
            style = Style::ITALIC;
            return true;
        case CE_UNDERLINE:
            style = Style::UNDERLINE;
            return true;
        case CE_STRIKETHROUGH:
            style = Style::STRIKETHROUGH;
            return true;
        default:
            return false;
    }
}

}  // namespace

VnDocumentUtils::Converted VnDocumentUtils::convert(const vn::rtf::VnDocument& source) {
    Converted out;
    int position = 0;
    for (auto it = source.getElementsBegin(); it != source.getElementsEnd(); ++it) {
        const auto& element = *it;
        const std::wstring wide = Converter::str2wstr(element->getTextRef());
        out.content += wide;
        const int length = static_cast<int>(wide.size());
        for (auto c = element->getActiveCommandsBegin(); c != element->getActiveCommandsEnd(); ++c) {
            Style style;
            if (styleOf((*c)->getCommandEnum(), style)) out.styles.addStyle(Range(position, length), style);
        }
        position += length;
    }
    out.paragraphStarts = DocumentUtils::getParaStartsFromParaSeps(out.content);
    if (!out.paragraphStarts.empty() && out.paragraphStarts.back() == static_cast<int>(out.content.size())) {
        out.paragraphStarts.pop_back();
        out.content.pop_back();
    }
    return out;
}

void VnDocumentUtils::apply(const Converted& converted, const boost::shared_ptr<Document>& target) {
    if (!target) return;
    target->insertTextWithParStarts(0, converted.content, converted.paragraphStarts);
    target->overrideStylings(converted.styles);
}

void VnDocumentUtils::vndocToDoc(const vn::rtf::VnDocument& source, const boost::shared_ptr<Document>& target) {
    if (!target) return;
    apply(convert(source), target);
}
