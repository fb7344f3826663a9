#include "import/VnDocument.h"

#include <map>
#include <vector>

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
    // The elements come in text order, so each styled stretch either touches
    // the last run of its style (and joins it) or starts a new run after it:
    // the runs are collected here in order, as adding them one by one would
    // leave them.
    std::map<Style, std::vector<Range>> runs;
    int position = 0;
    for (auto it = source.getElementsBegin(); it != source.getElementsEnd(); ++it) {
        const auto& element = *it;
        const std::wstring wide = Converter::str2wstr(element->getTextRef());
        out.content += wide;
        const int length = static_cast<int>(wide.size());
        for (auto c = element->getActiveCommandsBegin(); c != element->getActiveCommandsEnd(); ++c) {
            Style style;
            if (!styleOf((*c)->getCommandEnum(), style)) continue;
            const Range range(position, length);
            auto& list = runs[style];
            if (!list.empty() && list.back().mergeable(range))
                list.back().merge(range);
            else
                list.push_back(range);
        }
        position += length;
    }
    // Entered last run first: each goes to the front of its list at once.
    for (const auto& [style, list] : runs)
        for (auto run = list.rbegin(); run != list.rend(); ++run) out.styles.insertStyling(*run, style);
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
    // The converted runs are ordered and neither overlap nor touch: on a
    // document without styling they are the result of overriding as they
    // stand, without merging each into the list again.
    if (target->getStyles().isEmpty())
        target->getStyles() = converted.styles;
    else
        target->overrideStylings(converted.styles);
}

void VnDocumentUtils::vndocToDoc(const vn::rtf::VnDocument& source, const boost::shared_ptr<Document>& target) {
    if (!target) return;
    apply(convert(source), target);
}
