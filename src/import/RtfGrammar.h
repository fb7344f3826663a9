#pragma once
// The RTF grammar: ordered rules over the raw bytes with actions that fill
// the document and the reader state as the input is read. Included by the
// reader only; everyone else calls parseRtf (RtfReader.h).
#include <boost/phoenix/bind/bind_function.hpp>
#include <boost/phoenix/bind/bind_member_function.hpp>
#include <boost/phoenix/core.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/phoenix/stl/container.hpp>
#include <boost/spirit/include/qi.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "import/RtfReader.h"
#include "import/RtfState.h"
#include "import/VnDocument.h"

namespace vn::rtf::parser {

namespace qi = boost::spirit::qi;
namespace iso = boost::spirit::iso8859_1;
namespace phx = boost::phoenix;

// Control words that change formatting.
struct cwords_ : qi::symbols<char, CommandEnum> {
    cwords_();
};
// Control words that stand for a character (UTF-8).
struct specChars_ : qi::symbols<char, std::string> {
    specChars_();
};
// A backslash and one non-letter byte.
struct csymbols_ : qi::symbols<char, std::string> {
    csymbols_();
};
// Destinations whose group is read past.
struct ignDests_ : qi::symbols<char> {
    ignDests_();
};

extern const cwords_ cwords;
extern const specChars_ specChars;
extern const csymbols_ csymbols;
extern const ignDests_ ignDests;

template <typename Iterator>
class RtfGrammar : public qi::grammar<Iterator> {
public:
    // The input's size bounds how often groups may be opened in all.
    RtfGrammar(VnDocument& document, std::size_t inputSize);

private:
    using Rule = qi::rule<Iterator>;

    // The text of the item being read collects in `pending`; whoever reads
    // an item passes it on to the document or drops it right after.
    void flush() {
        if (pending.empty()) return;
        document.addText(state.takePendingSurrogate());
        document.addText(pending);
        pending.clear();
    }
    void drop() { pending.clear(); }
    void append(const std::string& text) { pending += text; }
    void appendTab() { pending += '\t'; }

    // Opening a group: refused when groups nest too deep, when the parse
    // has opened far more groups than the input holds (runaway backtracking),
    // or once a group was found that does not close.
    void save(bool& pass) {
        if (unclosed || depth >= MAX_GROUP_DEPTH || ++saves > saveLimit) {
            pass = false;
            return;
        }
        ++depth;
        state.saveState();
        document.saveCommands();
    }
    void restore() {
        --depth;
        state.restoreState();
        document.restoreCommands();
    }
    // A group whose end was not found no longer counts as open; what it
    // saved stays saved.
    void abandon() { --depth; }
    // A group whose content ends at something other than its closing brace.
    // Every way of reading the bytes sees the same braces, so that group
    // closes in no other reading either and the file is no RTF: the parse
    // ends here instead of trying each enclosing group again in every other
    // way, which takes time growing with the square of the input.
    void abandonUnclosed() {
        --depth;
        unclosed = true;
    }

    void controlWord(const std::string& name, int value, bool& pass) {
        // Binary data that does not fit the file is no control word.
        if (name == "bin") {
            pass = false;
            return;
        }
        document.evaluateCommand(getCE(name), value);
        state.evalControl(name, value);
    }
    void plainByte(unsigned char byte, bool& pass) {
        if (byte == '{' || byte == '}' || byte == '\\') {
            pass = false;
        } else if (byte >= 0x80 || (byte >= 0x20 && byte != 0x7F && state.isRawLeadBytePending())) {
            pending += state.evalRawByte(byte);
        } else if (byte >= 0x20 && byte != 0x7F) {
            pending += static_cast<char>(byte);
        }
    }
    void plainRun(const boost::iterator_range<Iterator>& run) {
        auto from = run.begin();
        if (state.isRawLeadBytePending()) {
            pending += state.evalRawByte(static_cast<unsigned char>(*from));
            ++from;
        }
        pending.append(from, run.end());
    }
    // The escape's character goes in at once; the characters it skips are
    // read and their text taken out again.
    void unicode(int value, int& skip, std::size_t& mark) {
        pending += state.evalUnicode(value);
        skip = std::max(0, state.getUnicodeCount());
        mark = pending.size();
    }
    void truncate(std::size_t mark) {
        if (pending.size() > mark) pending.resize(mark);
    }
    void hexChar(unsigned char byte) { pending += state.evalHexChar(byte); }
    static int nonNegative(int value) { return std::max(0, value); }
    static void setNumber(Font& font, int value) { font.number = value; }
    static void setCodepage(Font& font, int value) { font.codepage = value; }
    static void setCharset(Font& font, int value) { font.charset = value; }

    VnDocument& document;
    RtfState state;
    std::string pending;
    int depth = 0;
    bool unclosed = false;
    std::size_t saves = 0;
    std::size_t saveLimit;

    Rule start, content, ignoredContent, plainText, text, character, specialChar, controlSymbol, hexCharacter, control,
        ignorableGroup, group, collectedGroup, infoGroup, themeFont, docComment, newline, saveStep, restoreStep,
        abandonStep, unclosedStep, flushStep, dropStep;
    qi::rule<Iterator, qi::locals<int, std::size_t>> unicodeChar;
    qi::rule<Iterator, qi::locals<std::string, int>> controlWordRule;
    qi::rule<Iterator, qi::locals<int>> binData;
    qi::rule<Iterator, std::string()> controlName, tsEntry, speakerListEntry;
    qi::rule<Iterator, int()> parameter;
    qi::rule<Iterator, std::vector<Font>()> fontTable;
    qi::rule<Iterator, Font()> fontEntry;
};

template <typename Iterator>
RtfGrammar<Iterator>::RtfGrammar(VnDocument& document, std::size_t inputSize)
    : RtfGrammar::base_type(start), document(document), saveLimit(8 * inputSize + 1024) {
    using qi::_1;
    using qi::_a;
    using qi::_b;
    using qi::_pass;
    using qi::_val;
    using qi::eps;
    using qi::lit;
    using Self = RtfGrammar<Iterator>;

    const qi::int_parser<int, 10, 1, 10> number;
    const qi::uint_parser<unsigned char, 16, 2, 2> hexByte;
    flushStep = eps[phx::bind(&Self::flush, this)];
    dropStep = eps[phx::bind(&Self::drop, this)];

    saveStep = eps[phx::bind(&Self::save, this, _pass)];
    restoreStep = eps[phx::bind(&Self::restore, this)];
    // Ends an alternative that failed after its save step.
    abandonStep = eps[phx::bind(&Self::abandon, this)] >> !eps;
    // Ends a group whose closing brace is missing.
    unclosedStep = eps[phx::bind(&Self::abandonUnclosed, this)] >> !eps;

    start = lit('{') >> +(content >> flushStep) >> lit('}') >> *qi::byte_ >> qi::eoi;

    content = plainText | text | control | ignorableGroup | group;
    ignoredContent = (text | control | ignorableGroup | collectedGroup) >> dropStep;

    // Printable ASCII in one piece: the same as reading it byte by byte.
    plainText = qi::raw[+(iso::char_(0x20, 0x7E) - iso::char_("{}\\\\"))][phx::bind(&Self::plainRun, this, _1)];
    text = character.alias();
    character = (lit('\\') >> (specialChar | controlSymbol | unicodeChar | hexCharacter)) |
                lit('\t')[phx::bind(&Self::appendTab, this)] | qi::byte_[phx::bind(&Self::plainByte, this, _1, _pass)];

    specialChar = (specChars >> !iso::alpha >> qi::omit[parameter])[phx::bind(&Self::append, this, _1)];
    controlSymbol = csymbols[phx::bind(&Self::append, this, _1)];
    unicodeChar = lit('u') >> !iso::alpha >> parameter[phx::bind(&Self::unicode, this, _1, _a, _b)] >>
                  (qi::repeat(_a)[*iso::space >> character >> eps[phx::bind(&Self::truncate, this, _b)]] |
                   (eps[phx::bind(&Self::truncate, this, _b)] >> !eps));
    hexCharacter = lit('\'') >> hexByte[phx::bind(&Self::hexChar, this, _1)];

    parameter = (number | qi::attr(1)) >> (lit(' ') | !(iso::alpha | iso::digit));
    controlName = +iso::alpha;
    controlWordRule = controlName[_a = _1] >> parameter[_b = _1] >> eps[phx::bind(&Self::controlWord, this, _a, _b, _pass)];
    binData = lit("bin") >> !iso::alpha >> parameter[_a = phx::bind(&Self::nonNegative, _1)] >>
              qi::repeat(_a)[qi::omit[qi::byte_]];

    control = lit('\\') >> (fontTable[phx::bind(&RtfState::addFonts, &state, _1)] | (infoGroup >> dropStep) | binData |
                            controlWordRule);

    ignorableGroup = lit('{') >> lit('\\') >> (lit('*') | (ignDests >> !iso::alpha)) >> saveStep >>
                     ((*ignoredContent >> lit('}') >> restoreStep) | unclosedStep);
    group = lit('{') >> saveStep >> ((*(content >> flushStep) >> lit('}') >> restoreStep) | unclosedStep);
    collectedGroup = lit('{') >> saveStep >> ((*(content >> dropStep) >> lit('}') >> restoreStep) | unclosedStep);

    fontTable = lit("fonttbl") >> -lit(' ') >>
                +(((lit('{') >> saveStep >>
                    ((fontEntry[phx::push_back(_val, _1)] >> lit('}') >> restoreStep) | abandonStep)) |
                   fontEntry[phx::push_back(_val, _1)]) >>
                  *newline);
    fontEntry = -themeFont >> lit("\\f") >> parameter[phx::bind(&Self::setNumber, _val, _1)] >>
                +(!lit(';') >>
                  ((lit("\\fcharset") >> parameter[phx::bind(&Self::setCharset, _val, _1)]) |
                   (lit("\\cpg") >> parameter[phx::bind(&Self::setCodepage, _val, _1)]) | text | control | ignorableGroup |
                   collectedGroup) >>
                  dropStep) >>
                lit(';');
    themeFont = lit("\\flomajor") | lit("\\fhimajor") | lit("\\fdbmajor") | lit("\\fbimajor") | lit("\\flominor") |
                lit("\\fhiminor") | lit("\\fdbminor") | lit("\\fbiminor");

    infoGroup = lit("info") >> -lit(' ') >> *newline >>
                +(((lit('{') >> saveStep >> ((docComment >> lit('}') >> restoreStep >> *newline) | abandonStep)) |
                   docComment | control | ignorableGroup | collectedGroup) >>
                  dropStep);
    docComment = lit("\\doccomm") >>
                 *(-lit(' ') >>
                   (tsEntry[phx::bind(&VnDocument::setTsFormat, &document, _1)] |
                    speakerListEntry[phx::bind(&VnDocument::setSpeakerList, &document, _1)]) >>
                   *newline);
    tsEntry = lit("TS:") >> *(~iso::char_("{}\\\\ "));
    speakerListEntry = lit("#SPEAKER_LIST_START#") >> *(~iso::char_("{}\\\\ #")) >> lit("#SPEAKER_LIST_END#");
    newline = (-lit('\r') >> lit('\n')) | lit('\r');
}

}  // namespace vn::rtf::parser
