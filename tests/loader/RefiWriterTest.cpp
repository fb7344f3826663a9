// Writing REFI-QDA code books and projects.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <boost/filesystem.hpp>
#include <boost/regex.hpp>

#include "ProjectFileTestSupport.h"
#include "RefiTestSupport.h"
#include "loader/QdcWriter.h"
#include "loader/QdeWriter.h"
#include "loader/RefiExport.h"
#include "utils/DocumentUtils.h"

using vntest::ProjectFileFixture;
using vntest::TempDir;

namespace {

// Puts the word GUID in place of each random (version 4) GUID in lowercase hex, so that two
// exports of one project can be compared as plain strings. An id in capitals or of another version
// stays as it is and makes such a comparison fail.
std::string withoutGuids(const std::string& xml) {
    static const boost::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return boost::regex_replace(xml, guid, "GUID");
}

// Overlapping hits count too, because each search starts one character after the last hit: "aa" is
// found twice in "aaa".
int count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// Gives null for a null parent or when there are too few siblings, so calls can be nested without
// a check at each level. The index counts from 0 among the children of that name alone.
const tinyxml2::XMLElement* child(const tinyxml2::XMLElement* e, const char* name, int index = 0) {
    const tinyxml2::XMLElement* c = e != nullptr ? e->FirstChildElement(name) : nullptr;
    while (c != nullptr && index-- > 0) c = c->NextSiblingElement(name);
    return c;
}

// Lists elements only, in document order; text between them is passed over. The parent must not be
// null.
std::vector<std::string> childNames(const tinyxml2::XMLElement* e) {
    std::vector<std::string> names;
    for (auto c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) names.emplace_back(c->Name());
    return names;
}

}  // namespace

class RefiWriterTest : public ProjectFileFixture {
protected:
    // gtest builds a new fixture object for each test, so no test finds files that another one
    // wrote here.
    TempDir dir;
};

// The three codes cover the three memo cases: two paragraphs, an empty memo and no memo. Their
// names carry characters that XML must escape and a control character that it cannot hold.
TEST_F(RefiWriterTest, CodeBookHoldsTheCodeTree) {
    auto a = code(L"A & <b>");
    memo(a, {L"one", L"two"});
    auto kid = code(L"Kid", a);
    memo(kid, {});
    auto plain = code(L"Plain\x01name");
    plain->setColour(wxColour(0x12, 0xAB, 0xEF));

    QdcWriter writer(project);
    const std::string xml = writer.print();
    std::string report;
    EXPECT_TRUE(vntest::validatesAgainstPublished(xml, "Codebook.xsd", report)) << report << xml;

    // A search with rfind from position 0 can match at the very beginning only, so this fixes the
    // opening of the file byte for byte. The colour #044B9B is what a code has when none was set.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CodeBook xmlns=\"urn:QDA-XML:codebook:1.0\" "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xsi:schemaLocation=\"urn:QDA-XML:codebook:1.0 "
                        "http://schema.qdasoftware.org/versions/Codebook/v1.0/Codebook.xsd\" "
                        "origin=\"varnolith 3.4.5\">\n    <Codes>\n        <Code name=\"A &amp; &lt;b&gt;\" "
                        "color=\"#044B9B\" guid=\"",
                        0),
              0u)
        << xml;
    // The two memo paragraphs become one description with a line feed between them, and the nested
    // code comes after the description.
    EXPECT_NE(xml.find("isCodable=\"true\">\n            <Description>one\ntwo</Description>\n            <Code "
                       "name=\"Kid\""),
              std::string::npos)
        << xml;
    // An empty memo still gives a description; no memo gives none.
    EXPECT_EQ(count(xml, "<Description"), 2);
    EXPECT_NE(xml.find("<Code name=\"Plain name\" color=\"#12ABEF\" guid=\""), std::string::npos) << xml;
    EXPECT_EQ(xml.back(), '\n');

    // A second export differs in the GUIDs only.
    QdcWriter again(project);
    const std::string second = again.print();
    // Without this check the comparison below would also hold for ids that stay the same from
    // export to export.
    EXPECT_NE(second, xml);
    EXPECT_EQ(withoutGuids(second), withoutGuids(xml));
}

TEST_F(RefiWriterTest, CodeBookFileIsWrittenOnlyWhenItCanBeValid) {
    const auto path = dir.file("book.qdc");
    // With no code in the project the writer refuses and must not leave an empty or partial file
    // behind.
    EXPECT_EQ(RefiExport::writeQdcFile(project, path), RefiExport::Result::NO_CODES);
    EXPECT_FALSE(boost::filesystem::exists(path));

    code(L"One");
    EXPECT_EQ(RefiExport::writeQdcFile(project, path), RefiExport::Result::OK);
    std::string report;
    EXPECT_TRUE(vntest::validatesAgainstPublished(vntest::readFileBytes(path), "Codebook.xsd", report)) << report;

    // Keeps what the failing writes print out of the test log. GetCapturedStderr has to follow,
    // since it ends the capture.
    testing::internal::CaptureStderr();
    // The folder "missing" is never created. The project has a code by now, so NO_CODES cannot be
    // the answer and the path alone decides.
    EXPECT_EQ(RefiExport::writeQdcFile(project, dir.file("missing/book.qdc")), RefiExport::Result::WRITE_FAILED);
    EXPECT_EQ(RefiExport::writeQdpxFile(project, dir.file("missing/p.qdpx")), RefiExport::Result::WRITE_FAILED);
    testing::internal::GetCapturedStderr();
}

TEST_F(RefiWriterTest, ProjectDocumentLayoutAndPositions) {
    auto parent = code(L"Parent");
    memo(parent, {L"Code memo"});
    auto kid = code(L"Kid", parent);
    auto emptyMemo = code(L"Quiet");
    memo(emptyMemo, {});
    // The last argument keeps this code out of the tree. Its coding on the text must then vanish
    // from the export, as there is no exported code to refer to.
    CodeRegistry::create(std::wstring(L"Loose"), project, false);
    auto loose = CodeRegistry::getRecent();

    // Timestamps at 5 and 8, each "#HH:MM:SS-m#" (12 characters) in the
    // plain text.
    auto t = text(L"T & 1", {L"01234\uF47567\uF4759abcdefghij", L"second"});
    t->insertTimestamp(5, 62500);
    t->insertTimestamp(8, 1000);
    // Covers the whole first paragraph of 20 characters, both timestamp marks included. Each mark
    // is one character here and 12 in the plain text, so the end moves by 2 * 11, from 20 to 42.
    coding(t, 0, 20, kid);
    // Lies behind both marks, so start and end both move by 22: 10 to 13 becomes 32 to 35.
    coding(t, 10, 3, parent);
    coding(t, 1, 1, loose);
    comment(t, 2, 2, {});
    comment(t, 21, 3, {L"Comment text"});
    auto textMemo = memo(t, {L"Memo of T"});
    coding(textMemo, 0, 4, kid);
    auto other = text(L"Other", {L"x"});
    auto g = group(L"G", {t});
    // The group gets a code beside its text. The Sets part is expected to name the text alone.
    g->add(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(kid)));
    memo(g, {L"Group memo"});

    QdeWriter writer(project);
    const std::string xml = writer.print("My project");
    std::string report;
    EXPECT_TRUE(vntest::validatesAgainstPublished(xml, "Project.xsd", report)) << report << xml;
    EXPECT_NE(xml.find("origin=\"varnolith 3.4.5\" name=\"My project\">\n    <CodeBook>"), std::string::npos) << xml;

    tinyxml2::XMLDocument doc;
    // An assertion, because everything below reads through the root element.
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    const auto* root = doc.RootElement();
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"CodeBook", "Sources", "Notes", "Sets"}));

    const auto* parentElement = child(child(child(root, "CodeBook"), "Codes"), "Code");
    EXPECT_EQ(childNames(parentElement), (std::vector<std::string>{"Description", "NoteRef", "Code"}));
    EXPECT_STREQ(child(parentElement, "Description")->GetText(), "Code memo");
    EXPECT_STREQ(parentElement->Attribute("color"), "#044B9B");
    const auto* quiet = child(child(child(root, "CodeBook"), "Codes"), "Code", 1);
    // In a project an empty memo gives neither a description nor a note, unlike in the code book,
    // where it still gives an empty description.
    EXPECT_TRUE(quiet->NoChildren());
    const std::string kidGuid = child(parentElement, "Code")->Attribute("guid");

    const auto* source = child(child(root, "Sources"), "TextSource");
    EXPECT_STREQ(source->Attribute("name"), "T & 1");
    const std::string guid = source->Attribute("guid");
    EXPECT_EQ(source->Attribute("plainTextPath"), "internal://" + guid + ".txt");
    EXPECT_EQ(source->Attribute("richTextPath"), "internal://" + guid + ".docx");
    // Codings (the one of a code outside the tree left out), then comments.
    EXPECT_EQ(childNames(source), (std::vector<std::string>{"Description", "PlainTextSelection", "PlainTextSelection",
                                                            "PlainTextSelection", "PlainTextSelection", "NoteRef"}));
    const auto* first = child(source, "PlainTextSelection");
    EXPECT_EQ(first->IntAttribute("startPosition"), 0);
    EXPECT_EQ(first->IntAttribute("endPosition"), 42);
    // The kid is the second code in the tree, so its GUID ties the coding to a nested code and not
    // just to any code.
    EXPECT_EQ(child(child(first, "Coding"), "CodeRef")->Attribute("targetGUID"), kidGuid);
    const auto* afterBoth = child(source, "PlainTextSelection", 1);
    EXPECT_EQ(afterBoth->IntAttribute("startPosition"), 32);
    EXPECT_EQ(afterBoth->IntAttribute("endPosition"), 35);
    const auto* emptyComment = child(source, "PlainTextSelection", 2);
    EXPECT_TRUE(emptyComment->NoChildren());
    const auto* textComment = child(source, "PlainTextSelection", 3);
    EXPECT_EQ(childNames(textComment), (std::vector<std::string>{"Description", "NoteRef"}));
    EXPECT_STREQ(child(textComment, "Description")->GetText(), "Comment text");

    // The memo's coding keeps its positions.
    const auto* notes = child(root, "Notes");
    int noteCount = 0;
    bool memoCodingFound = false;
    for (auto note = child(notes, "Note"); note != nullptr; note = note->NextSiblingElement("Note")) {
        ++noteCount;
        EXPECT_EQ(note->Attribute("plainTextPath"), "internal://" + std::string(note->Attribute("guid")) + ".txt");
        // Attribute returns null when the attribute is absent, so this says that notes carry no
        // name.
        EXPECT_EQ(note->Attribute("name"), nullptr);
        // Of the three notes only the memo of the text was coded, so the other two have no
        // selection.
        if (const auto* selection = child(note, "PlainTextSelection")) {
            EXPECT_EQ(selection->IntAttribute("startPosition"), 0);
            EXPECT_EQ(selection->IntAttribute("endPosition"), 4);
            memoCodingFound = true;
        }
    }
    EXPECT_EQ(noteCount, 3);  // code, text and comment; never the group
    EXPECT_TRUE(memoCodingFound);

    const auto* set = child(child(root, "Sets"), "Set");
    // The group's memo is written as a description alone, without a NoteRef, which is why the note
    // count leaves it out.
    EXPECT_EQ(childNames(set), (std::vector<std::string>{"Description", "MemberSource"}));
    EXPECT_EQ(child(set, "MemberSource")->Attribute("targetGUID"), guid);

    // Texts first, then the notes' memos, each with its GUID.
    const auto& files = writer.getDocumentUuidMap();
    // Two texts and three notes.
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[0].first, boost::static_pointer_cast<Document>(t));
    EXPECT_EQ(files[0].second, guid);
    EXPECT_EQ(files[1].first, boost::static_pointer_cast<Document>(other));

    // A second export differs in the GUIDs only.
    QdeWriter again(project);
    EXPECT_EQ(withoutGuids(again.print("My project")), withoutGuids(xml));
}

TEST_F(RefiWriterTest, ArchiveHoldsDocumentAndSources) {
    auto c = code(L"C");
    memo(c, {L"Memo"});
    // The mark stands at 12: "Hello" takes 0 to 4, the paragraph sign 5, and "world " 6 to 11.
    auto t = text(L"T", {L"Hello", L"world \uF475!"});
    t->insertTimestamp(12, 3000);
    coding(t, 0, 5, c);
    t->getStyles().addStyle(Range(0, 5), Style::BOLD);

    const auto path = dir.file("Study one.qdpx");
    ASSERT_EQ(RefiExport::writeQdpxFile(project, path), RefiExport::Result::OK);
    const auto entries = vntest::zipEntries(vntest::readFileBytes(path));
    // The document, the directory entry, and a .txt and a .docx each for the text and the memo.
    ASSERT_EQ(entries.size(), 6u);
    ASSERT_EQ(entries.count("project.qde"), 1u);
    EXPECT_EQ(entries.count("sources/"), 1u);
    std::string report;
    const std::string& qde = entries.at("project.qde");
    EXPECT_TRUE(vntest::validatesAgainstPublished(qde, "Project.xsd", report)) << report;
    // The project name comes from the file name without its extension.
    EXPECT_NE(qde.find("name=\"Study one\""), std::string::npos);

    const boost::regex sourceGuid("TextSource guid=\"([0-9a-f-]{36})\"");
    boost::smatch m;
    ASSERT_TRUE(boost::regex_search(qde, m, sourceGuid));
    const std::string guid = m[1];
    EXPECT_EQ(entries.at("sources/" + guid + ".txt"), "Hello\nworld #00:00:03-0#!");
    EXPECT_EQ(entries.at("sources/" + guid + ".txt"), DocumentUtils::extractPlainText(t));
    // A .docx is itself a ZIP archive, so the same helper opens it.
    const auto docx = vntest::zipEntries(entries.at("sources/" + guid + ".docx"));
    EXPECT_EQ(docx.count("word/document.xml"), 1u);
    // The note's two files.
    int noteFiles = 0;
    for (const auto& [name, bytes] : entries) {
        // Counts what lies under sources/ and does not belong to the text, leaving out the
        // directory entry itself.
        if (name.find(guid) == std::string::npos && name.rfind("sources/", 0) == 0 && name != "sources/") ++noteFiles;
    }
    EXPECT_EQ(noteFiles, 2);
}

TEST_F(RefiWriterTest, EmptyProjectGivesBareDocumentAndArchive) {
    QdeWriter writer(project);
    const std::string xml = writer.print("E");
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_TRUE(doc.RootElement()->NoChildren());
    int attributes = 0;
    for (auto a = doc.RootElement()->FirstAttribute(); a != nullptr; a = a->Next()) ++attributes;
    // tinyxml2 treats namespace declarations as plain attributes: xmlns, xmlns:xsi,
    // xsi:schemaLocation, origin and name make five.
    EXPECT_EQ(attributes, 5);
    std::string report;
    EXPECT_TRUE(vntest::validatesAgainstPublished(xml, "Project.xsd", report)) << report;

    // An empty project still makes a full archive, whereas a code book without codes is refused.
    // The sources directory is there even with nothing in it.
    const auto entries = vntest::zipEntries(RefiExport::buildQdpx(project, "E"));
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.count("project.qde"), 1u);
    EXPECT_EQ(entries.count("sources/"), 1u);
}

// Characters that XML cannot carry are written as blanks, so that the file
// stays readable and positions stay right.
TEST_F(RefiWriterTest, ControlCharactersBecomeBlanks) {
    // The literal is split because a hex escape takes every hex digit that follows: "\x02B" would
    // be one character, 0x2B.
    auto c = code(L"A\x02" L"B");
    memo(c, {L"x\x1Fy"});
    // Split for the same reason, as "b" is a hex digit too. The coding below starts right after
    // the control character.
    auto t = text(L"T\x07", {L"a\x0B" L"b"});
    coding(t, 2, 1, c);
    QdeWriter writer(project);
    const std::string xml = writer.print("P\x01");
    std::string report;
    EXPECT_TRUE(vntest::validatesAgainstPublished(xml, "Project.xsd", report)) << report;
    EXPECT_NE(xml.find("name=\"A B\""), std::string::npos);
    EXPECT_NE(xml.find("<Description>x y</Description>"), std::string::npos);
    EXPECT_NE(xml.find("name=\"T \""), std::string::npos);
    QdcWriter book(project);
    EXPECT_TRUE(vntest::validatesAgainstPublished(book.print(), "Codebook.xsd", report)) << report;
}
