// The RTF writer's building blocks as exact strings, the whole-text export
// with the all-texts archive, and the results and memos reports, checked
// as strings and as an office program reads them.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <map>
#include <sstream>

#include "DocxTestSupport.h"
#include "ExportFixture.h"
#include "export/AllTextsExporter.h"
#include "export/RtfWriter.h"
#include "support/MainPrefsScope.h"

namespace {


preferenceMap monoSetting(const char* value) {
    preferenceMap values;
    values["TEXT_AS_MONO"] = value;
    return values;
}

// Starts by closing the font name, the font's group and the font table, so a test only has to put
// the font name in front of it.
const std::string HEADER_TAIL = ";}}\n{\\*\\generator varnolith 3.4.5;}\\deftab360\\paperw11906\\paperh16838\n";

bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

}  // namespace

// Small builders are compared as exact strings, while the large reports are searched for fragments
// put together from the writer's own style constants and interface texts. A change to a style or a
// wording therefore doesn't break the report tests, but a change to the order or nesting of the
// pieces does. The last tests hand the same reports to the office program, which shows whether
// another reader understands the markup.
class RtfWriterTest : public vntest::ExportFixture {
protected:
    // Gives an interface text as the writer itself escapes it, so expected strings match even when
    // the text holds characters that RTF writes differently.
    std::string ui(const char* key) { return RtfWriter::getPrefAsRtf(key); }

    // Converts the documents with the office program in one run (each run
    // costs seconds) and gives the produced files' contents by name.
    std::map<std::string, std::string> convert(const std::map<std::string, std::string>& documents,
                                               const std::string& format, const std::string& extension) {
        std::string names;
        for (const auto& [name, bytes] : documents) {
            // All inputs go into the temporary directory first, because the command changes into
            // it and names them relatively. The names are put in single quotes for the shell, so
            // they must not hold a single quote.
            vntest::writeFileBytes(dir.file(name + ".rtf"), bytes);
            names += " '" + name + ".rtf'";
        }
        std::string output;
        // A profile inside the temporary directory keeps the run apart from the user's own profile
        // and from an office instance that is already open. The timeout ends a hanging conversion
        // after 110 seconds, and the error stream is merged so that a failure shows its message.
        const int status = vntest::runCommand("cd '" + dir.path().string() +
                                                  "' && timeout 110 soffice -env:UserInstallation=file://" +
                                                  dir.path().string() + "/office-profile --headless --convert-to " +
                                                  format + " --outdir converted" + names + " 2>&1",
                                              output);
        EXPECT_EQ(status, 0) << output;
        std::map<std::string, std::string> result;
        for (const auto& entry : documents) {
            const auto file = dir.file("converted") / (entry.first + extension);
            // Every requested name gets an entry, so a lookup with at() doesn't throw for a file
            // that was not produced. The placeholder then appears in the message of the check that
            // fails.
            result[entry.first] = boost::filesystem::exists(file) ? vntest::readFileBytes(file) : "<not converted>";
        }
        return result;
    }

    // Texts with a coded sub-code, a code coded in another code's memo, a
    // code without codings, memos, a comment and a group.
    void buildReportProject() {
        anger = code(L"Anger");
        rage = code(L"Rage", anger);
        auto bliss = code(L"Bliss");
        quiet = code(L"Quiet");
        interview = text(L"Interview", {L"I was angry then.", L"Later calm."});
        angerCoding = coding(interview, 6, 5, anger);
        coding(interview, 0, 5, rage);
        memo(quiet, {L"Nothing yet"});
        auto blissMemo = memo(bliss, {L"Bliss is rare."});
        // Rage's second coding lies in a memo and not in a text. The results report counts both,
        // which gives its (2).
        coding(blissMemo, 0, 5, rage);
        memo(interview, {L"Text memo"});
        comment(interview, 18, 5, {L"Note this"});
        auto g = group(L"Crew", {interview});
        memo(g, {L"Group memo"});
    }

    // Filled by buildReportProject() only; in tests that don't call it these pointers are null.
    boost::shared_ptr<Code> anger, rage, quiet;
    boost::shared_ptr<Text> interview;
    boost::shared_ptr<Coding> angerCoding;
};

TEST_F(RtfWriterTest, HeaderNamesTheFontByTheMonoSetting) {
    {
        MainPrefsScope prefs(monoSetting("1"));
        EXPECT_EQ(RtfWriter::buildHeader(),
                  "\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 DejaVu Sans Mono" + HEADER_TAIL);
    }
    // Of the values tried, only "1" picks the mono font. An unknown number and an empty value lead
    // to the same font as "0".
    for (const char* other : {"0", "2", ""}) {
        MainPrefsScope prefs(monoSetting(other));
        EXPECT_EQ(RtfWriter::buildHeader(),
                  "\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Nimbus Sans" + HEADER_TAIL)
            << other;
    }
}

TEST_F(RtfWriterTest, EscapesCharacters) {
    const struct {
        std::wstring in;
        std::string out;
    } cases[] = {
        {L"a\\b", "a\\\\b"},
        {L"{x}", "\\{x\\}"},
        {L"\u00FC", "\\'fc"},
        {L"\u20AC", "\\u8364\\'3f"},
        {L"\u0081", "\\'81"},
        {L"\u0080", "\xC2\x80"},
        {L"a\tb", "a\\tab b"},
        {L"a\nb", "a\n\\line b"},
        {L"a\u2029b", "a\n\\par b"},
        // RTF takes signed 16-bit units: above 32767 negative, above U+FFFF
        // a surrogate pair, each unit with its fallback.
        {L"\uFFFD", "\\u-3\\'3f"},
        {L"\U0001F600", "\\u-10179\\'3f\\u-8704\\'3f"},
        {L"plain ~", "plain ~"},
    };
    // U+00FC fits into one byte and becomes a hex escape, while U+20AC is written as decimal 8364
    // followed by the fallback 3f, a question mark. For U+FFFD the number is 65533 - 65536 = -3.
    // U+1F600 splits into D83D and DE00, which give 55357 - 65536 = -10179 and 56832 - 65536 =
    // -8704.
    for (const auto& c : cases) EXPECT_EQ(RtfWriter::asRtfString(c.in), c.out) << c.out;
}

TEST_F(RtfWriterTest, StyledRunsSwitchStylesAtTheirBorders) {
    auto t = text(L"T", {L"a b c", L"abcd"});
    t->insertStyling(Range(2, 1), Style::BOLD);
    // Two blanks follow the closing \b0: the first ends the control word and is swallowed by the
    // reader, the second is the text's own blank before "c". With only one, the words would run
    // together.
    EXPECT_EQ(RtfWriter::asStyledRtf(t, Range(0, 5)), "a \\b1 b\\b0  c");
    // A run that fills the whole range is still opened and closed, so the style can't leak into
    // whatever is written after it.
    EXPECT_EQ(RtfWriter::asStyledRtf(t, Range(2, 1)), "\\b1 b\\b0 ");
    // Touching runs: the end of the first before the start of the second.
    t->insertStyling(Range(6, 2), Style::BOLD);
    // The second paragraph starts at 6, after five characters and a separator. Bold covers 6 and 7
    // and underline 8 and 9, so one ends exactly where the other starts.
    t->insertStyling(Range(8, 2), Style::UNDERLINE);
    EXPECT_EQ(RtfWriter::asStyledRtf(t, Range(6, 4)), "\\b1 ab\\b0 \\ul1 cd\\ul0 ");
}

TEST_F(RtfWriterTest, TimestampsAreWrittenOutInTextsOnly) {
    auto t = text(L"T", {L"a\uF475b\uF475c"});
    t->insertTimestamp(1, 61000);
    t->insertTimestamp(3, 3723400);
    EXPECT_EQ(RtfWriter::asStyledRtf(t, Range(0, 5)), "a#00:01:01-0#b#01:02:03-4#c");
    // The range starts behind the first mark, yet the remaining mark still gets its own time.
    // Times are found by position in the whole text, not by counting marks within the range.
    EXPECT_EQ(RtfWriter::buildPlainPart(t, Range(2, 3)), L"b#01:02:03-4#c");
    auto m = memo(t, {L"x\uF475"});
    // In a memo the same character is no timestamp but an ordinary one, escaped as a signed unit:
    // U+F475 is 62581, and 62581 - 65536 = -2955.
    EXPECT_EQ(RtfWriter::asStyledRtf(m, Range(0, 2)), "x\\u-2955\\'3f");
}

TEST_F(RtfWriterTest, SmallBuilders) {
    EXPECT_EQ(RtfWriter::buildTabIndent(0), "");
    EXPECT_EQ(RtfWriter::buildTabIndent(3), "\\tab \\tab \\tab ");
    // The five characters are "a", two separators, "b" and one separator. The run of separators
    // shrinks to one and the trailing one is dropped, so empty paragraphs leave no trace.
    EXPECT_EQ(RtfWriter::buildPlainPart(text(L"P", {L"a", L"", L"b", L""}), Range(0, 5)), L"a\u2029b");

    auto a = code(L"A");
    auto b = code(L"B");
    std::list<boost::weak_ptr<Code>> none;
    // An empty list gives nothing at all, not even the title.
    EXPECT_EQ(RtfWriter::buildListContent("TITLE", none, "- "), "");
    EXPECT_EQ(RtfWriter::buildListContent("TITLE", {a}, "- "), "TITLE\\fs24 {- A\\par}\n\n");
    boost::weak_ptr<Code> gone;  // an item deleted meanwhile
    // The expired item is passed over without leaving an empty line. The comma and line break
    // stand only between items that are written, and the last one ends with \par.
    EXPECT_EQ(RtfWriter::buildListContent("T", {a, gone, b}, "- "), "T\\fs24 {- A,\\line - B\\par}\n\n");

    // The title builders take no argument and read this static, so it has to be set before each
    // call. It outlives the test, which leaves it at 0, a value for which the text list has no
    // title.
    RtfWriter::activeViewId = 283;
    EXPECT_EQ(RtfWriter::buildCodeListTitle(), RtfWriter::style2 + " " + ui("SINGLE_VIEW_CODEEXPORT_HEADER") + "\\par");
    RtfWriter::activeViewId = 275;
    EXPECT_EQ(RtfWriter::buildTextListTitle(), RtfWriter::style2 + " " + ui("TEXT_MANAGER_LABEL") + "\\sb50\\par");
    RtfWriter::activeViewId = 0;
    EXPECT_EQ(RtfWriter::buildTextListTitle(), "");
}

TEST_F(RtfWriterTest, ReferenceIdsKeepTheMinusSign) {
    boost::shared_ptr<Code> negative;
    // The sign of a hash can't be chosen, so names are tried until one gives a negative value. The
    // assertion after the loop stops the test before a null code is used.
    for (int i = 0; i < 500 && !negative; ++i) {
        auto c = code(L"a code with a longer name " + std::to_wstring(i));
        if (c->hashCode() < 0) negative = c;
    }
    ASSERT_TRUE(negative);
    const std::string id = RtfWriter::calcRefId(negative);
    // For a hash of -42 the id is CODEID-42: one minus sign, not two and not none.
    EXPECT_EQ(id, "CODEID-" + std::to_string(-negative->hashCode()));
    // The link in the code tree and the bookmark around the code's entry must carry the same id,
    // or the link leads nowhere. The link puts a # in front of it, the bookmark doesn't.
    const std::string tree = RtfWriter::buildCodeTree(project);
    EXPECT_TRUE(contains(tree, "HYPERLINK \"#" + id + "\" }{\\fldrslt " +
                                   Converter::wstr2str(negative->getName()) + "}}"));
    const std::string entry = RtfWriter::buildCodeData(negative);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // entry begins with the bookmark.
    EXPECT_EQ(entry.rfind("{\\*\\bkmkstart " + id + "}", 0), 0u);
    EXPECT_TRUE(contains(entry, "{\\*\\bkmkend " + id + "}\n"));
}

TEST_F(RtfWriterTest, WholeTextExportAndArchiveEntries) {
    auto empty = text(L"Empty", {L""});
    auto styled = text(L"Styled", {L"Hello {w\u00F6rld}", L"second"});
    styled->insertStyling(Range(0, 5), Style::BOLD);
    RtfWriter writer;
    EXPECT_EQ(writer.getDefaultExtension(), ".rtf");
    // A text without content still gives a complete document: header, text style and a single
    // empty paragraph.
    writer.doExport(empty, dir.file("empty.rtf"));
    EXPECT_EQ(vntest::readFileBytes(dir.file("empty.rtf")),
              "{\\rtf1" + RtfWriter::buildHeader() + RtfWriter::style5 + "{\\par}}\n");

    // A target that cannot be written raises, so that no archive packs a
    // missing file.
    EXPECT_THROW(writer.doExport(styled, dir.file("no-such-dir") / "x.rtf"), std::exception);

    AllTextsExporter archive(boost::make_shared<RtfWriter>());
    archive.doExport(dir.file("all.zip"));
    const std::string zip = vntest::readFileBytes(dir.file("all.zip"));
    const auto names = vntest::zipEntryNames(zip);
    // Must hold before names[1] is read. The styled text was made second and is expected as the
    // second entry.
    ASSERT_EQ(names.size(), 2u);
    // The packed entry has to be byte for byte what the writer builds for that text alone.
    EXPECT_EQ(vntest::zipEntry(zip, names[1]), RtfWriter::buildRtfSource(styled));
}

TEST_F(RtfWriterTest, ResultsReport) {
    buildReportProject();
    std::ostringstream out;
    ASSERT_TRUE(RtfWriter::exportCodesAndQuotes(project, out));
    const std::string rtf = out.str();
    EXPECT_EQ(rtf.rfind("{\\rtf1" + RtfWriter::buildHeader() + RtfWriter::style1 + " " + ui("RESULT_EXPORT_TITLE"), 0),
              0u);
    // The brace that closes the document is the last byte; unlike in the export of a single text,
    // no line feed follows.
    EXPECT_EQ(rtf.back(), '}');
    // One coding in the text; the sub-code has one in the text and one in
    // the memo of another code.
    EXPECT_TRUE(contains(rtf, RtfWriter::style3 + "{" + ui("CODINGS") + " (1)\\par}"));
    EXPECT_TRUE(contains(rtf, RtfWriter::style3 + "{" + ui("CODINGS") + " (2)\\par}"));
    EXPECT_TRUE(contains(rtf, RtfWriter::style4 + "{Bliss\\par}\n" + RtfWriter::style6));
    // The reference line first switches off bold and italic and resets font and size, so that the
    // formatting of the quoted passage doesn't reach it. The reference is escaped like any other
    // text.
    EXPECT_TRUE(contains(rtf, "}\\b0\\i0\\f0\\fs24\\sa200{ (" + RtfWriter::asRtfString(angerCoding->buildReference()) +
                                  ")\\par}\n"));
    // The code without codings: heading and memo, no count.
    const std::string quietEntry = RtfWriter::buildCodeData(quiet);
    EXPECT_TRUE(contains(quietEntry, "Nothing yet"));
    EXPECT_FALSE(contains(quietEntry, ui("CODINGS")));
}

TEST_F(RtfWriterTest, MemosReport) {
    auto t = text(L"Interview", {L"Some words here."});
    memo(t, {L"Text memo"});
    auto silent = text(L"Silent", {L"x"});
    // A memo without paragraphs, to show that it still gets its heading and an empty paragraph.
    memo(silent, {});
    comment(t, 5, 5, {L"Note this"});
    auto c = code(L"Anger");
    memo(c, {L"Code memo"});
    auto gone = DocumentRegistry::createText(L"Gone", {L"y"}, project);
    auto g = group(L"Crew", {gone});
    memo(g, {L"Group memo"});
    text(L"After", {L"z"});  // the registry keeps the latest made text
    // The text made just before has taken this one's place as the latest, so letting go of the
    // pointer really ends it. The group then refers to a text that no longer exists, and its
    // member line is expected as an empty paragraph before the group's memo.
    gone.reset();

    std::ostringstream out;
    ASSERT_TRUE(RtfWriter::exportMemosAndComments(project, out));
    const std::string rtf = out.str();
    using W = RtfWriter;
    EXPECT_TRUE(contains(rtf, W::style2 + "{Interview\\par}" + W::style5 + "{Text memo\\par}\n"));
    // Empty memos count in this report.
    EXPECT_TRUE(contains(rtf, W::style2 + "{Silent\\par}" + W::style5 + "{\\par}\n"));
    EXPECT_TRUE(contains(rtf, W::style9 + "{Note this\\par}\n"));
    EXPECT_TRUE(contains(rtf, W::style2 + "{Anger\\par}" + W::style5 + "{Code memo\\par}\n"));
    EXPECT_TRUE(contains(rtf, W::style2 + "{Crew\\par}" + W::style10 + "{\\par}\n" + W::style5 + "{Group memo\\par}\n"))
        << rtf.substr(rtf.find("Crew") - 40);
}

TEST_F(RtfWriterTest, FailingStreamGivesFalse) {
    code(L"A");
    std::ostringstream out;
    // The stream is broken before the first write. A string stream doesn't throw by default, so
    // the writer has to notice the state itself and return false.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(RtfWriter::exportCodesAndQuotes(project, out));
    EXPECT_FALSE(RtfWriter::exportMemosAndComments(project, out));
}

TEST_F(RtfWriterTest, OfficeProgramReadsTheDocuments) {
    buildReportProject();
    std::ostringstream report;
    std::ostringstream memos;
    ASSERT_TRUE(RtfWriter::exportCodesAndQuotes(project, report));
    ASSERT_TRUE(RtfWriter::exportMemosAndComments(project, memos));
    auto styled = text(L"Styled", {L"Hello {w\u00F6rld} \u20AC\U0001F600", L"second"});
    styled->insertStyling(Range(0, 5), Style::BOLD);
    // All three documents go through a single run of the office program.
    const auto texts = convert({{"report", report.str()}, {"memos", memos.str()}, {"entry", RtfWriter::buildRtfSource(styled)}},
                               "txt:Text", ".txt");
    std::string entry = texts.at("entry");
    // Carriage returns are removed so that the comparison with "\nsecond" doesn't depend on the
    // kind of line ending the converter writes.
    entry.erase(std::remove(entry.begin(), entry.end(), '\r'), entry.end());
    // The bytes are the UTF-8 forms of U+00F6, U+20AC and U+1F600. They show that the hex escape,
    // the signed unit and the surrogate pair are each read back as one character, without their
    // fallbacks.
    EXPECT_TRUE(contains(entry, "Hello {w\xC3\xB6rld} \xE2\x82\xAC\xF0\x9F\x98\x80\nsecond")) << entry;
    // The second piece joins parent and sub-code with a long dash, the way the report names a
    // nested code.
    for (const char* piece : {"Anger", "Anger \xE2\x80\x94 Rage", "Interview", "angry", "Bliss is rare.", "Nothing yet"})
        EXPECT_TRUE(contains(texts.at("report"), piece)) << piece << "\n" << texts.at("report");
    for (const char* piece : {"Text memo", "Note this", "Later", "Crew", "Group memo"})
        EXPECT_TRUE(contains(texts.at("memos"), piece)) << piece << "\n" << texts.at("memos");
}

TEST_F(RtfWriterTest, LinksAndBookmarksSurviveConversion) {
    buildReportProject();
    std::ostringstream report;
    ASSERT_TRUE(RtfWriter::exportCodesAndQuotes(project, report));
    // The result is not needed here, as the file is read from the output directory below. The call
    // itself checks the exit status.
    convert({{"report", report.str()}}, "odt", ".odt");
    std::string content;
    // An ODT file is a zip archive whose body lies in content.xml, so unpacking that one entry is
    // enough to look for names and links.
    ASSERT_EQ(vntest::runCommand("unzip -p '" + (dir.file("converted") / "report.odt").string() + "' content.xml",
                                 content),
              0);
    // The code without codings is included on purpose: it too must have both a bookmark and a link
    // that points to it.
    for (const auto& c : {anger, rage, quiet}) {
        const std::string id = RtfWriter::calcRefId(c);
        EXPECT_TRUE(contains(content, "text:name=\"" + id + "\"")) << id;
        EXPECT_TRUE(contains(content, "xlink:href=\"#" + id + "\"")) << id;
    }
}
