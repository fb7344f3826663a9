#include "import/VnDocument.h"

#include <utf8.h>

#include <algorithm>
#include <map>
#include <vector>

#include "data/ContentRoom.h"
#include "data/Document.h"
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

// The elements' text as wide characters with the runs of their styles; each
// element is passed to `done` once its text is in the content.
template <typename Done>
VnDocumentUtils::Converted convertElements(const vn::rtf::VnDocument& source, Done&& done) {
    VnDocumentUtils::Converted out;
    // Every character starts with a byte that does not continue another:
    // the content is sized once for its characters (and the first keys
    // typed into it), neither grown
    // (and copied) element by element nor copied again to give back room
    // that bytes of many-byte characters (every paragraph's separator has
    // three) would have taken. Bytes that are no UTF-8 fail below.
    std::size_t characters = 0;
    for (auto it = source.getElementsBegin(); it != source.getElementsEnd(); ++it) {
        const std::string& text = (*it)->getTextRef();
        characters += static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    }
    out.content.reserve(vn::contentRoomFor(characters));
    // The elements come in text order, so each styled stretch either touches
    // the last run of its style (and joins it) or starts a new run after it:
    // the runs are collected here in order, as adding them one by one would
    // leave them.
    std::map<Style, std::vector<Range>> runs;
    int position = 0;
    for (auto it = source.getElementsBegin(); it != source.getElementsEnd(); ++it) {
        const auto& element = *it;
        const std::string& text = element->getTextRef();
        for (auto c = text.cbegin(); c != text.cend();)
            out.content.push_back(static_cast<wchar_t>(utf8::next(c, text.cend())));
        done(*element);
        const int length = static_cast<int>(out.content.size()) - position;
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
    // Many characters of several bytes: the document keeps no unused room.
    if (out.content.capacity() - out.content.size() > out.content.size() / 8) out.content.shrink_to_fit();
    // Entered first run first: each goes behind the runs before it, without
    // moving any of them.
    for (const auto& [style, list] : runs)
        for (const Range& run : list) out.styles.insertStyling(run, style);
    out.paragraphStarts = DocumentUtils::getParaStartsFromParaSeps(out.content);
    if (!out.paragraphStarts.empty() && out.paragraphStarts.back() == static_cast<int>(out.content.size())) {
        out.paragraphStarts.pop_back();
        out.content.pop_back();
    }
    return out;
}

}  // namespace

VnDocumentUtils::Converted VnDocumentUtils::convert(const vn::rtf::VnDocument& source) {
    return convertElements(source, [](const vn::rtf::TextElement&) {});
}

VnDocumentUtils::Converted VnDocumentUtils::convert(vn::rtf::VnDocument&& source) {
    return convertElements(source, [](vn::rtf::TextElement& element) { element.releaseText(); });
}

void VnDocumentUtils::apply(const Converted& converted, const boost::shared_ptr<Document>& target) {
    if (target) apply(Converted(converted), target);
}

void VnDocumentUtils::apply(Converted&& converted, const boost::shared_ptr<Document>& target) {
    if (!target) return;
    target->insertTextWithParStarts(0, std::move(converted.content), std::move(converted.paragraphStarts));
    // The converted runs are ordered and neither overlap nor touch: on a
    // document without styling they are the result of overriding as they
    // stand, without merging each into the list again.
    if (target->getStyles().isEmpty())
        target->getStyles() = std::move(converted.styles);
    else
        target->overrideStylings(converted.styles);
}

void VnDocumentUtils::vndocToDoc(const vn::rtf::VnDocument& source, const boost::shared_ptr<Document>& target) {
    if (!target) return;
    apply(convert(source), target);
}
