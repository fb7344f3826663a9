/*
 * Turns text, colours and documents into strings that fit REFI-QDA XML. The functions share no
 * state; plainText asks endsWithEmptyParagraph whether the extracted text lacks its last line
 * feed.
 */
#include "loader/RefiText.h"

#include <utf8.h>
#include <wx/colour.h>

#include <iterator>

#include "Constants.h"
#include "data/Document.h"
#include "utils/DocumentUtils.h"
#include "loader/XmlStrings.h"
#include "style/SharedStyle.h"

namespace refi {

std::string xmlText(const std::wstring& text) { return vn::xml::xmlSafeText(text); }

std::string xmlText(std::string utf8) {
    // Repaired first, so that the byte loop below meets whole UTF-8 sequences.
    if (!utf8::is_valid(utf8.begin(), utf8.end())) {
        std::string fixed;
        utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(fixed));
        utf8.swap(fixed);
    }
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') {
            out += ' ';
        } else if (b == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(utf8[i + 2]) == 0xBE || static_cast<unsigned char>(utf8[i + 2]) == 0xBF)) {
            out += ' ';
            // EF BF BE and EF BF BF are U+FFFE and U+FFFF: three bytes give one blank, two skipped
            // here and one by the loop.
            i += 2;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::string colourText(const wxColour& colour) {
    const wxColour c = colour.IsOk() ? colour : CLR_CODE_DEFAULT;
    return wxString::Format("#%02X%02X%02X", c.Red(), c.Green(), c.Blue()).utf8_string();
}

std::string originText() { return "varnolith " + APPLICATION_VERSION.utf8_string(); }

bool endsWithEmptyParagraph(const boost::shared_ptr<Document>& document) {
    const std::vector<int> starts = document->getParaStarts();
    const int length = document->getContentLength();
    // A last paragraph that starts at the end is empty: "ab" and a separator have length 3 and
    // starts 0 and 3. Length 0 gives false.
    return length > 0 && !starts.empty() && starts.back() == length;
}

std::string plainText(const boost::shared_ptr<Document>& document) {
    std::string text = DocumentUtils::extractPlainText(document);
    if (endsWithEmptyParagraph(document)) text += '\n';
    return text;
}

}  // namespace refi
