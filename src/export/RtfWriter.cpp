/*
 * Builds RTF as strings: a single text with its character styles, or project-wide reports of codes
 * with their quotations and of memos and comments. documentStart opens the outer group and each
 * full export closes it with its last brace; in between, sections are strung together from a
 * paragraph style and a braced group ending in \par. Document text passes through takeCharacters,
 * which writes out timestamps, and asRtfString, which escapes it, while asStyledRtf puts the style
 * switches in between. The list and title functions return fragments only.
 */
#include "export/RtfWriter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "Constants.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "loader/AtomicFileWriter.h"
#include "utils/Converter.h"
#include "utils/DocumentUtils.h"

// Each style starts with \pard, which resets the paragraph but not the character format, so bold,
// italic, font and size are set explicitly every time. Sizes are half points (\fs56 is 28 points),
// distances twentieths of a point (\sa200 is 10 points). Only headingPrefix ends in a delimiter;
// after the others a brace, space or backslash must follow.
const std::string RtfWriter::style1 = "\\pard\\b\\i0\\f0\\fs56\\sa200";
const std::string RtfWriter::style2 = "\\pard\\b\\i0\\f0\\fs28\\sb483\\sa150";
const std::string RtfWriter::style3 = "\\pard\\b\\i0\\f0\\fs24\\sb200\\sa100";
const std::string RtfWriter::style4 = "\\pard\\b\\i\\f0\\fs22";
const std::string RtfWriter::style5 = "\\pard\\b0\\i0\\f0\\fs24\\sa200";
const std::string RtfWriter::style6 = "\\pard\\b0\\i0\\f0\\fs24\\li2550\\sa200";
const std::string RtfWriter::style7 = "\\pard\\b0\\i0\\f0\\fs24\\qr\\sa430";
const std::string RtfWriter::style8 = "\\pard\\b\\i0\\f0\\fs42\\sb483\\sa150\\page";
const std::string RtfWriter::style9 = "\\pard\\b0\\i0\\f0\\fs24\\sa100";
const std::string RtfWriter::style10 = "\\pard\\b0\\i\\f0\\fs24\\sa100";
const std::string RtfWriter::styleSubHeadline = "\\pard\\b\\i0\\f0\\fs36\\sb483\\sa150";
const std::string RtfWriter::styleSubHeadlineWithPageBreak = "\\pard\\b\\i0\\f0\\fs36\\sb483\\sa150\\page";
const std::string RtfWriter::headingPrefix = "\\pard\\b\\i0\\f0\\fs36\\sb150\\sa150 ";

// Picks the title in buildCodeListTitle and buildTextListTitle. The starting 0 matches no case
// there, so both return empty text until a listed value is set.
int RtfWriter::activeViewId = 0;

namespace {

const char* controlWord(Style style) {
    switch (style) {
        case Style::BOLD: return "\\b";
        case Style::ITALIC: return "\\i";
        case Style::UNDERLINE: return "\\ul";
        case Style::STRIKETHROUGH: return "\\strike";
    }
    return "";
}

// One signed 16-bit unit as RTF takes it, with the question mark for
// readers without Unicode.
void appendUnicodeUnit(std::string& out, unsigned unit) {
    // Values above 32767 wrap to negative ones: 0xD83D is 55357 and goes out as -10179, while
    // 0x20AC stays 8364.
    const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
    out += "\\u" + std::to_string(value) + "\\'3f";
}

bool isNullOrMissing(const boost::shared_ptr<Memo>& memo) {
    return !memo || memo.get() == DocumentRegistry::getNullMemo().get();
}

bool hasContent(const boost::shared_ptr<Memo>& memo) { return !isNullOrMissing(memo) && !memo->isEmpty(); }

// The document's characters in the range; for a text, each timestamp mark
// in the range replaced by the timestamp's text form.
std::wstring takeCharacters(const boost::shared_ptr<Document>& document, int start, int end) {
    if (end <= start) return std::wstring();
    std::wstring piece = document->getSubcontent(start, end - start);
    if (document->getDocType() != 1) return piece;
    const auto text = boost::dynamic_pointer_cast<Text>(document);
    if (!text) return piece;
    const auto stamps = text->getTimestampsInRange(Range(start, end - start));
    // Replaced from the back, so a longer timestamp text does not shift the positions still to
    // come. Where the marker character is not found at a stamp's position, the text stays as it
    // is.
    for (auto it = stamps.rbegin(); it != stamps.rend(); ++it) {
        const int at = it->first - start;
        if (at < 0 || at >= static_cast<int>(piece.size()) || piece[at] != TIMESTAMP_MARKER[0]) continue;
        piece.replace(static_cast<size_t>(at), 1, it->second.getVnString());
    }
    return piece;
}

std::string memoText(const boost::shared_ptr<Memo>& memo) {
    return isNullOrMissing(memo) ? std::string() : RtfWriter::asRtfString(memo->getContent());
}

std::string documentStart() { return "{\\rtf1" + RtfWriter::buildHeader(); }

// The quotation line of a coding or comment: the quoted paragraph without its
// end, then the reference in parentheses.
std::string quotationLine(const boost::shared_ptr<Passage>& passage, const std::wstring& reference) {
    // Takes off the \par that buildPart put at the end, so that quotation and reference share a
    // paragraph, then restores the closing brace removed with it. The \i0 is needed because
    // buildPart switches italics on outside its group, where the brace does not end them.
    std::string part = RtfWriter::buildPart(passage, true);
    const std::string end = "\\par}\n";
    if (part.size() >= end.size() && part.compare(part.size() - end.size(), end.size(), end) == 0)
        part.erase(part.size() - end.size());
    return part + "}" + "\\b0\\i0\\f0\\fs24\\sa200" + "{ (" + RtfWriter::asRtfString(reference) + ")\\par}\n";
}

}  // namespace

void RtfWriter::doExport(const boost::shared_ptr<Text>& text, const boost::filesystem::path& path) {
    if (!AtomicFileWriter::write(buildRtfSource(text), path))
        throw std::runtime_error("The file " + path.string() + " could not be written.");
}

std::string RtfWriter::buildRtfSource(const boost::shared_ptr<Text>& text) {
    const boost::shared_ptr<Document> document = text;
    return documentStart() + style5 + "{" + asStyledRtf(document, Range(0, document->getContentLength())) +
           "\\par}}\n";
}

// Defines only font 0, the one the styles select with \f0, and uses the proportional font when
// mainPrefs is not set. The paper size is A4 in twentieths of a point; a tab stop is 360 of them,
// a quarter inch, which is the step per level in the code tree.
std::string RtfWriter::buildHeader() {
    const bool mono = mainPrefs && mainPrefs->GetPrefInt(TEXT_AS_MONO) == 1;
    const std::string font = mono ? "DejaVu Sans Mono" : "Nimbus Sans";
    return "\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 " + font + ";}}\n" +
           "{\\*\\generator varnolith " + asRtfString(Converter::wxstr2wstr(APPLICATION_VERSION)) +
           ";}\\deftab360\\paperw11906\\paperh16838\n";
}

// Braces and backslashes must be escaped, or document text would open groups or start control
// words. The space after \tab, \line and \par only ends the control word and is not shown.
std::string RtfWriter::asRtfString(const std::wstring& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const wchar_t wc : text) {
        // Going through the unsigned type of the same width keeps a negative wchar_t from turning
        // into a huge value by sign extension.
        const auto c = static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(wc));
        if (c == 9) {
            out += "\\tab ";
        } else if (c == 10) {
            out += "\n\\line ";
        } else if (c == 0x2029) {
            out += "\n\\par ";
        } else if (c == '{') {
            out += "\\{";
        } else if (c == '}') {
            out += "\\}";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 129 && c <= 255) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned>(c));
            out += hex;
        } else if (c > 0xFFFF) {
            // Split into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D and
            // 0xDE00, written as -10179 and -8704. With a 16-bit wchar_t the pair already arrives
            // as two units, and each takes the next branch.
            const unsigned long v = c - 0x10000;
            appendUnicodeUnit(out, static_cast<unsigned>(0xD800 + (v >> 10)));
            appendUnicodeUnit(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        } else if (c >= 256) {
            appendUnicodeUnit(out, static_cast<unsigned>(c));
        } else if (c == 128) {
            out += "\xC2\x80";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Writes the text up to each style event, then its switch. With ten characters and bold from 3 to
// 6 the output is three characters, \b1, three characters, \b0 and the last four. Positions count
// from the document's start, not the range's. Events at the same position get empty text between
// them, and the position never moves back, so no text is written twice.
std::string RtfWriter::asStyledRtf(const boost::shared_ptr<Document>& document, const Range& range) {
    std::string out;
    int current = range.getStart();
    const int end = range.getStart() + range.getLength();
    for (const PositionStyleEvent& event : DocumentUtils::buildStyleEventList(document, range)) {
        out += asRtfString(takeCharacters(document, current, event.position));
        out += controlWord(event.style);
        out += event.start ? "1 " : "0 ";
        current = std::max(current, event.position);
    }
    out += asRtfString(takeCharacters(document, current, end));
    return out;
}

// In a quotation \li400 comes after the style and replaces its left indent, even the 2550 of
// style6. \i and \li400 stand before the brace, so they stay in force after the part until the
// next style resets them.
std::string RtfWriter::buildPart(const boost::shared_ptr<Document>& document, const Range& range, bool quoted) {
    std::string out = document->getDocType() == 2 ? style6 : style5;
    out += quoted ? "\\i\\li400{" + getPrefAsRtf("QUOTE_OPENSIGN") : std::string("{");
    out += asStyledRtf(document, range);
    if (quoted) out += getPrefAsRtf("QUOTE_CLOSESIGN");
    out += "\\par}\n";
    return out;
}

std::string RtfWriter::buildPart(const boost::shared_ptr<Passage>& passage, bool quoted) {
    return buildPart(passage->getDocument(), passage->getRange(), quoted);
}

std::wstring RtfWriter::buildPlainPart(const boost::shared_ptr<Document>& document, const Range& range) {
    const std::wstring raw = takeCharacters(document, range.getStart(), range.getStart() + range.getLength());
    std::wstring out;
    out.reserve(raw.size());
    for (const wchar_t c : raw) {
        // Runs of paragraph separators shrink to one and a final one is dropped below: with P for
        // a separator, aPPbP becomes aPb. A leading separator stays if other text follows.
        if (c == L'\u2029' && !out.empty() && out.back() == L'\u2029') continue;
        out += c;
    }
    if (!out.empty() && out.back() == L'\u2029') out.pop_back();
    return out;
}

// The result is already escaped and can go straight into RTF. Without languagePrefs it is empty,
// so headings lose their text but the groups stay balanced.
std::string RtfWriter::getPrefAsRtf(const std::string& key) {
    if (!languagePrefs) return std::string();
    return asRtfString(Converter::wxstr2wstr(languagePrefs->GetPref(wxString::FromUTF8(key))));
}

// Both the link in buildSubcodeTree and the bookmark in buildCodeData take their name from here;
// if the two differed, the links would lead nowhere.
std::string RtfWriter::calcRefId(const boost::shared_ptr<Code>& code) {
    return "CODEID" + std::to_string(code->hashCode());
}

std::string RtfWriter::buildTabIndent(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "\\tab ";
    return out;
}

std::string RtfWriter::buildCodeListTitle() {
    // \sb50 stands after the label yet counts for the whole paragraph, as RTF applies the settings
    // in force at \par; it replaces the 483 of style2. The title for 283 keeps that value.
    switch (activeViewId) {
        case 273:
        case 275:
        case 281: return style2 + " " + getPrefAsRtf("CODE_MANAGER_LABEL") + "\\sb50\\par";
        case 283: return style2 + " " + getPrefAsRtf("SINGLE_VIEW_CODEEXPORT_HEADER") + "\\par";
        default: return std::string();
    }
}

std::string RtfWriter::buildTextListTitle() {
    switch (activeViewId) {
        case 273:
        case 275:
        case 281: return style2 + " " + getPrefAsRtf("TEXT_MANAGER_LABEL") + "\\sb50\\par";
        case 283: return style2 + " " + getPrefAsRtf("SINGLE_VIEW_TEXTEXPORT_HEADER") + "\\par";
        default: return std::string();
    }
}

namespace {

// Expired entries are skipped and the separator goes before every entry but the first, so no stray
// comma is left. If no live entry remains, the title is dropped too. The prefix goes in unescaped
// and must be valid RTF, while the names are escaped.
template <typename T, typename Name>
std::string listContent(const std::string& title, const std::list<boost::weak_ptr<T>>& items,
                        const std::string& prefix, Name name) {
    std::string entries;
    bool first = true;
    for (const auto& weak : items) {
        const auto item = weak.lock();
        if (!item) continue;
        if (!first) entries += ",\\line ";
        first = false;
        entries += prefix + RtfWriter::asRtfString(name(item));
    }
    if (first) return std::string();
    return title + "\\fs24 {" + entries + "\\par}\n\n";
}

}  // namespace

std::string RtfWriter::buildListContent(const std::string& title, const std::list<boost::weak_ptr<Code>>& codes,
                                        const std::string& prefix) {
    return listContent(title, codes, prefix, [](const boost::shared_ptr<Code>& c) { return c->getPath(); });
}

std::string RtfWriter::buildListContent(const std::string& title, const std::list<boost::weak_ptr<Text>>& texts,
                                        const std::string& prefix) {
    return listContent(title, texts, prefix, [](const boost::shared_ptr<Text>& t) { return t->getTitle(); });
}

// Writes a fragment without document start or closing brace, which the caller must supply around
// it.
bool RtfWriter::exportGroupMemberComments(const boost::shared_ptr<Group>& group, std::ostream& out) {
    out << headingPrefix << "{" << getPrefAsRtf("TEXT_COMMENTS") << "\\par}\n";
    for (const auto& weak : group->getMember()) {
        const auto member = weak.lock();
        const auto memoable = boost::dynamic_pointer_cast<Memoable>(member);
        if (!memoable) continue;
        const auto memo = memoable->getMemo();
        if (isNullOrMissing(memo)) continue;
        const auto owner = memo->getOwner().lock();
        const std::wstring ownerName = owner ? owner->getName() : memoable->getName();
        out << style2 << "{" << asRtfString(ownerName) << "\\par}" << style5 << "{" << memoText(memo) << "\\par}\n";
    }
    return true;
}

// The root itself is not listed; its children start at depth 1. Entries end in \line, so the whole
// tree is one paragraph closed by the single \par here.
std::string RtfWriter::buildCodeTree(const boost::shared_ptr<Project>& project) {
    std::string out = "{";
    for (const auto& code : project->getRootCode()->getChildren()) out += buildSubcodeTree(code, 1);
    out += "\\par}\n";
    return out;
}

std::string RtfWriter::buildSubcodeTree(const boost::shared_ptr<Code>& code, int depth) {
    std::string out = style5 + "{" + buildTabIndent(depth) + "{\\field{\\*\\fldinst HYPERLINK \"#" + calcRefId(code) +
                      "\" }{\\fldrslt " + asRtfString(code->getName()) + "}}\\line }\n";
    for (const auto& child : code->getChildren()) out += buildSubcodeTree(child, depth + 1);
    return out;
}

std::string RtfWriter::buildCodeData(const boost::shared_ptr<Code>& code) {
    const std::string refId = calcRefId(code);
    std::string out = "{\\*\\bkmkstart " + refId + "}" + style2 + "{" + asRtfString(code->getPath()) + "\\par}" +
                      "{\\*\\bkmkend " + refId + "}\n";
    const auto memo = code->getMemo();
    if (!isNullOrMissing(memo))
        out += style5 + "{" + asStyledRtf(memo, Range(0, memo->getContentLength())) + "\\par}\n";

    const boost::shared_ptr<Project> project = code->getProject();
    // Quotations are gathered first because their heading carries the count: two texts with 3 and
    // 1 codings and a code memo with 2 give (6). With a total of 0 the heading is left out.
    size_t total = 0;
    std::string fromTexts;
    for (const auto& text : DocumentRegistry::getAllTexts(project)) {
        const auto codings = PassageRegistry::getAllConnectedCodings(text, code);
        if (codings.empty()) continue;
        total += codings.size();
        fromTexts += style2 + "{" + asRtfString(text->getTitle()) + "\\par}";
        for (const auto& coding : codings) fromTexts += quotationLine(coding, coding->buildReference());
    }
    std::string fromMemos;
    // Code memos can hold codings themselves. Their quotations stand under the path of the code
    // whose memo it is and carry no reference.
    for (const auto& other : project->getCodes()) {
        const boost::shared_ptr<Memo> otherMemo = other->getMemo();
        if (isNullOrMissing(otherMemo)) continue;
        const auto codings = PassageRegistry::getCodings(boost::static_pointer_cast<Document>(otherMemo), code);
        if (codings.empty()) continue;
        total += codings.size();
        fromMemos += style4 + "{" + asRtfString(other->getPath()) + "\\par}\n";
        for (const auto& coding : codings) fromMemos += buildPart(coding, true);
    }
    if (total > 0) {
        out += style3 + "{" + getPrefAsRtf("CODINGS") + " (" + std::to_string(total) + ")\\par}\n";
        out += fromTexts + fromMemos;
    }
    return out;
}

bool RtfWriter::exportCodesAndQuotes(const boost::shared_ptr<Project>& project, std::ostream& out) {
    std::string doc = documentStart();
    doc += style1 + " " + getPrefAsRtf("RESULT_EXPORT_TITLE") + "\\par\n";
    doc += style2 + "{" + getPrefAsRtf("CODESYSTEM") + "\\par}\n";
    doc += buildCodeTree(project);
    doc += style8 + "{" + getPrefAsRtf("CODES") + "\\par}\n";
    for (const auto& code : project->getCodes()) doc += buildCodeData(code);
    doc += "}";
    out << doc;
    // Flushing pushes buffered output through, so that fail also reports an error that occurs only
    // then.
    out.flush();
    return !out.fail();
}

// Writes four sections: memos of texts, comments within texts, memos of codes and memos of groups.
// Section headings appear even when nothing follows, but an owner without a memo or comments is
// skipped before its own heading is written.
bool RtfWriter::exportMemosAndComments(const boost::shared_ptr<Project>& project, std::ostream& out) {
    std::string doc = documentStart();
    const auto texts = DocumentRegistry::getAllTexts(project);

    doc += style1 + "{" + getPrefAsRtf("TEXT_COMMENTS") + "\\par}\n";
    for (const auto& text : texts) {
        const auto memo = text->getMemo();
        if (isNullOrMissing(memo)) continue;
        doc += style2 + "{" + asRtfString(text->getTitle()) + "\\par}" + style5 + "{" + memoText(memo) + "\\par}\n";
    }

    doc += style1 + "\\page{" + getPrefAsRtf("TEXT_MEMOS") + "\\par}\n";
    for (const auto& text : texts) {
        const auto comments = PassageRegistry::getComments(boost::static_pointer_cast<Document>(text));
        if (comments.empty()) continue;
        doc += style2 + "{" + asRtfString(text->getTitle()) + "\\par}";
        for (const auto& comment : comments) {
            doc += style9 + "{" + memoText(comment->getMemo()) + "\\par}\n";
            doc += quotationLine(comment, comment->buildReference());
        }
    }

    doc += style1 + "\\page{" + getPrefAsRtf("CODE_COMMENTS") + "\\par}\n";
    for (const auto& code : project->getCodes()) {
        const auto memo = code->getMemo();
        if (isNullOrMissing(memo)) continue;
        doc += style2 + "{" + asRtfString(code->getName()) + "\\par}" + style5 + "{" + memoText(memo) + "\\par}\n";
    }

    doc += style1 + "\\page{" + getPrefAsRtf("GROUP_COMMENTS") + "\\par}\n";
    for (const auto& group : GroupRegistry::getAllGroups(project)) {
        const auto memo = group->getMemo();
        if (isNullOrMissing(memo)) continue;
        // Collects the names of member texts and codes, separated by commas; expired members and
        // other kinds are passed over. A group without a memo does not get this far, so its
        // members are not listed.
        std::wstring members;
        for (const auto& weak : group->getMember()) {
            const auto member = weak.lock();
            std::wstring name;
            if (const auto text = boost::dynamic_pointer_cast<Text>(member)) {
                name = text->getTitle();
            } else if (const auto code = boost::dynamic_pointer_cast<Code>(member)) {
                name = code->getName();
            } else {
                continue;
            }
            if (!members.empty()) members += L", ";
            members += name;
        }
        doc += style2 + "{" + asRtfString(group->getName()) + "\\par}";
        doc += style10 + "{" + asRtfString(members) + "\\par}\n";
        doc += style5 + "{" + memoText(memo) + "\\par}\n";
    }
    doc += "}";
    out << doc;
    out.flush();
    return !out.fail();
}
