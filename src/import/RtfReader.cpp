/*
 * Holds the word tables that the grammar matches against and starts the grammar over a range of
 * bytes. The grammar tries ignDests at the head of a group, and after a backslash it tries
 * specChars and csymbols before it reads a control word; names that reach controlWord are looked
 * up in cwords through getCE. The tables are built during static initialization, so parseRtf and
 * getCE must not run before that.
 */
#include "import/RtfReader.h"

#include "import/RtfGrammar.h"

namespace vn::rtf::parser {

cwords_::cwords_() {
    add("unknown", CE_UNKNOWN)("b", CE_BOLD)("i", CE_ITALIC)("ul", CE_UNDERLINE)("uld", CE_UNDERLINE)(
        "uldash", CE_UNDERLINE)("uldashd", CE_UNDERLINE)("uldashdd", CE_UNDERLINE)("uldb", CE_UNDERLINE)(
        "ulhwave", CE_UNDERLINE)("ulldash", CE_UNDERLINE)("ulth", CE_UNDERLINE)("ulthd", CE_UNDERLINE)(
        "ulthdash", CE_UNDERLINE)("ulthdashd", CE_UNDERLINE)("ulthdashdd", CE_UNDERLINE)("ulthldash", CE_UNDERLINE)(
        "ululdbwave", CE_UNDERLINE)("ulw", CE_UNDERLINE)("ulwave", CE_UNDERLINE)("strike", CE_STRIKETHROUGH)(
        "striked", CE_STRIKETHROUGH)("ulnone", CE_NO_UNDERLINE)("plain", CE_RESET);
}

// An entry counts when no letter follows it: "pard" begins with "par", but the "d" rejects the
// match and the word goes on to controlWord.
specChars_::specChars_() {
    add("sect", "\xE2\x80\xA9")("par", "\xE2\x80\xA9")("line", "\n")("tab", "\t")("bullet", "\xE2\x80\xA2")(
        "emdash", "\xE2\x80\x94")("emspace", "\xE2\x80\x83")("endash", "\xE2\x80\x93")("enspace", "\xE2\x80\x82")(
        "qmspace", "\xE2\x80\x85")("lquote", "\xE2\x80\x98")("rquote", "\xE2\x80\x99")("ldblquote", "\xE2\x80\x9C")(
        "rdblquote", "\xE2\x80\x9D")("trowd", "\n")
        // A table cell ends like a paragraph, so cells do not run together.
        ("cell", "\xE2\x80\xA9");
}

// A backslash before CR LF gives one paragraph end: the CR matches here, and plainByte adds
// nothing for the LF.
csymbols_::csymbols_() {
    add("\\", "\\")("{", "{")("}", "}")("~", "\xC2\xA0")("_", "\xE2\x80\x91")("|", "")("-", "")(":", "")(
        "\n", "\xE2\x80\xA9")("\r", "\xE2\x80\xA9");
}

// "info" and "fonttbl" must stay out: ignorableGroup is tried before group, so the speaker list
// and the fonts would be skipped.
ignDests_::ignDests_() {
    // "field" is not among them: a field's instruction comes in an "*"
    // group, and its shown text (a link's text, for one) is kept.
    for (const char* word :
         {"aftncn", "aftnsep",   "aftnsepc",  "author",   "buptim",   "category", "colortbl",     "comment",
          "company", "creatim",  "header",    "footer",   "headerl",  "headerr",  "headerf",      "footerl",
          "footerr", "footerf",  "footnote",  "ftncn",    "ftnsep",   "ftnsepc",  "g",            "gridtbl",
          "hl",      "hlloc",    "hlsrc",     "hlfr",     "keycode",  "keywords", "listlevel",    "listtext",
          "leveltext", "levelnumbers", "manager", "nonesttables", "operator", "password", "printim", "private",
          "revtim",  "xe",       "shp",       "sp",       "pict",     "stylesheet", "subject",    "title",
          "windowcaption"}) {
        add(word);
    }
}

const cwords_ cwords;
const specChars_ specChars;
const csymbols_ csymbols;
const ignDests_ ignDests;

CommandEnum getCE(const std::string& name) {
    const CommandEnum* found = cwords.find(name);
    return found != nullptr ? *found : CE_UNKNOWN;
}

// Each call builds its own grammar, so no state carries over from an earlier parse.
bool parseRtf(const char* first, const char* last, VnDocument& document) {
    RtfGrammar<const char*> grammar(document, static_cast<std::size_t>(last - first));
    const char* at = first;
    return qi::parse(at, last, grammar);
}

}  // namespace vn::rtf::parser
