/*
 * Reads key and text pairs out of a catalogue's bytes into a map that the caller owns. parse cuts
 * lines off the front of the content, drops empty and comment lines, splits the others at the
 * first equals sign and sends the text half through unescape. The map is not emptied first, so a
 * second catalogue parsed into it replaces equal keys and keeps the rest.
 */
#include "utils/CatalogueFile.h"

#include <string>

namespace vn::catalogue {

preferenceMap makeMap() {
    return preferenceMap(100);
}

namespace {

std::string unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        // A backslash that ends the text, or stands before some other character, falls through and
        // is copied as it is.
        if (c == '\\' && i + 1 < raw.size()) {
            char next = raw[i + 1];
            if (next == 'n') {
                out.push_back('\n');
                ++i;
                continue;
            }
            if (next == '\\') {
                out.push_back('\\');
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

void parse(std::string_view content, preferenceMap& into, std::vector<int>* badLines) {
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (content.substr(0, kBom.size()) == kBom) content.remove_prefix(kBom.size());

    int lineNo = 0;
    while (!content.empty()) {
        size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // A last line without a line feed has end at npos: the whole rest is taken and the loop
        // ends.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        ++lineNo;

        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            if (badLines) badLines->push_back(lineNo);
            continue;
        }
        std::string key(line.substr(0, eq));
        std::string text = unescape(line.substr(eq + 1));
        wxString wkey = wxString::FromUTF8(key.data(), key.size());
        wxString wtext = wxString::FromUTF8(text.data(), text.size());
        // FromUTF8 gives the empty text for invalid input.
        if (wkey.empty() || (wtext.empty() && !text.empty())) {
            if (badLines) badLines->push_back(lineNo);
            continue;
        }
        into[wkey] = wtext;
    }
}

}  // namespace vn::catalogue
