// Writing the native project file: the exact printed form, identifiers,
// what is left out, and saving that never destroys the last good file.
#include <gtest/gtest.h>

#include <wx/mimetype.h>

#include <cstdlib>
#include <memory>

#include "ProjectFileTestSupport.h"
#include "loader/ProjectFileWriter.h"
#include "loader/VnSchemaResolver.h"
#include "loader/Vnq3ProjectXmlBuilder.h"
#include "loader/XmlLoader.h"
#include "support/TestUtils.h"

using vntest::ProjectFileFixture;
using vntest::TempDir;

namespace {

const std::string HEAD =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<vn:project xmlns:vn=\"http://www.varnolith.org/2020/varnolith\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith vnq3-project.xsd\">\n";

// Whether the embedded schema accepts the bytes.
bool validates(const std::string& bytes, std::string* output = nullptr) {
    TempDir dir;
    vntest::writeFileBytes(dir.file("p.vnq3"), bytes);
    VnSchemaResolver resolver;
    XmlLoader loader(resolver, nullptr);
    testing::internal::CaptureStdout();
    const bool ok = loader.importFile(dir.file("p.vnq3"));
    const std::string printed = testing::internal::GetCapturedStdout();
    if (output != nullptr) *output = printed;
    return ok;
}

}  // namespace

class VnProjectWriterTest : public ProjectFileFixture {};

TEST_F(VnProjectWriterTest, EmptyProject) {
    const std::string xml = ProjectFileWriter::toXml(project);
    EXPECT_EQ(xml, HEAD + "    <vn:texts/>\n    <vn:codes/>\n    <vn:groups/>\n</vn:project>\n");
    EXPECT_TRUE(validates(xml));
}

// One project with every kind of item, written in exactly the form the
// file format prescribes (attribute order, ids, indentation, escaping).
TEST_F(VnProjectWriterTest, FullProjectInItsPrintedForm) {
    auto feelings = code(L"Feelings");
    auto joy = code(L"Joy & \"fun\"", feelings);
    joy->setColour(wxColour(255, 0, 16));
    auto anger = code(L"Anger", feelings);
    auto places = code(L"Places");
    memo(feelings, {L"About feelings"});

    auto a = text(L"Interview <A>", {L"Hello world & more", L"", L"Second \uF475 para"});
    a->insertTimestamp(27, 62500);
    a->setMediaFile(L"/media/interview.vnmedia");
    a->insertStyling(Range(0, 5), Style::BOLD);
    a->insertStyling(Range(6, 5), Style::ITALIC);
    a->insertStyling(Range(2, 2), Style::UNDERLINE);
    a->insertStyling(Range(12, 1), Style::STRIKETHROUGH);
    coding(a, 6, 5, anger);
    coding(a, 0, 5, joy);
    coding(a, 0, 5, places);
    auto note = comment(a, 0, 11, {L"Note 'one'", L"more"});
    coding(note->getMemo(), 0, 4, places);
    memo(a, {L"Text memo"});

    auto b = text(L"Second", {L""});
    b->setMediaFile(L"/media/interview.vnmedia");
    auto c = text(L"Third", {L"x"});
    c->setMediaFile(L"relative/clip.vnclip");

    group(L"Women's", {b, a});
    auto empty = group(L"Empty", {});
    memo(empty, {L"Group memo"});
    memo(project->getMemoCode(), {L"Project memo"});

    const std::string xml = ProjectFileWriter::toXml(project);
    const std::string expected = vntest::readFileBytes(vntest::testData("loader/full-project.vnq3"));
    EXPECT_EQ(xml, expected);
    std::string output;
    EXPECT_TRUE(validates(xml, &output)) << output;
}

// Codes are numbered depth first, a parent before its children; the file
// says where each code stands among its siblings.
TEST_F(VnProjectWriterTest, CodeIdsFollowTheTree) {
    auto a = code(L"A");
    auto b = code(L"B");
    auto a1 = code(L"A1", a);
    auto a2 = code(L"A2", a);
    auto a11 = code(L"A11", a1);
    (void)b;
    (void)a2;
    (void)a11;
    const std::string xml = ProjectFileWriter::toXml(project);
    EXPECT_NE(xml.find("<vn:code id=\"c_0\" name=\"A\" color=\"#044B9B\" pos=\"0\"/>\n"
                       "        <vn:code id=\"c_1\" name=\"A1\" color=\"#044B9B\" pos=\"0\" parent=\"c_0\"/>\n"
                       "        <vn:code id=\"c_2\" name=\"A11\" color=\"#044B9B\" pos=\"0\" parent=\"c_1\"/>\n"
                       "        <vn:code id=\"c_3\" name=\"A2\" color=\"#044B9B\" pos=\"1\" parent=\"c_0\"/>\n"
                       "        <vn:code id=\"c_4\" name=\"B\" color=\"#044B9B\" pos=\"1\"/>\n"),
              std::string::npos)
        << xml;
}

// Characters that XML cannot hold are written as blanks, so the file stays
// readable and every position stays where it was.
TEST_F(VnProjectWriterTest, ForbiddenCharactersBecomeBlanks) {
    auto k = code(std::wstring(L"a\x01" L"b\x1f" L"c"));
    auto t = text(std::wstring(L"T\x0b"), {std::wstring(L"x\x07y\tz") + L'\0' + L"w\xFFFF" + wchar_t(0xD800) + L"!"});
    coding(t, 6, 1, k);
    const std::string xml = ProjectFileWriter::toXml(project);
    EXPECT_NE(xml.find("name=\"a b c\""), std::string::npos);
    EXPECT_NE(xml.find("title=\"T \""), std::string::npos);
    EXPECT_NE(xml.find("<vn:p>x y\tz w  !</vn:p>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<vn:coding start=\"6\" length=\"1\" code=\"c_0\"/>"), std::string::npos);
    EXPECT_TRUE(validates(xml));
    EXPECT_EQ(Vnq3ProjectXmlBuilder::toXmlText(std::wstring(L"\t\n\r\x01") + wchar_t(0x1F600)),
              "\t\n\r \xF0\x9F\x98\x80");
}

// Nothing that would make the file fail validation is written: a coding of a
// code outside the tree, and group members that are gone or are no item of
// the file.
TEST_F(VnProjectWriterTest, LeavesOutWhatTheFileCannotName) {
    auto inTree = code(L"In");
    CodeRegistry::create(std::string("Loose"), project, false);
    auto loose = CodeRegistry::getRecent();
    auto t = text(L"T", {L"abcdef"});
    coding(t, 0, 2, loose);
    coding(t, 3, 2, inTree);
    auto g = group(L"G", {t});
    {
        auto gone = DocumentRegistry::createText(std::wstring(L"Gone"), project);
        g->add(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(gone)));
    }
    auto notWritten = DocumentRegistry::createText(std::wstring(L"Elsewhere"), project);
    g->add(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(notWritten)));
    g->add(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(inTree)));

    const std::string xml = ProjectFileWriter::toXml(project);
    EXPECT_EQ(xml.find("Loose"), std::string::npos);
    EXPECT_EQ(xml.find("start=\"0\" length=\"2\""), std::string::npos);
    EXPECT_NE(xml.find("<vn:group name=\"G\">\n            <vn:member ref=\"t_0\"/>\n"
                       "            <vn:member ref=\"c_0\"/>\n        </vn:group>"),
              std::string::npos)
        << xml;
    std::string output;
    EXPECT_TRUE(validates(xml, &output)) << output;
}

// A resource names the MIME type that the system's MIME database gives for
// the file's extension.
TEST_F(VnProjectWriterTest, ResourceMimeTypeFromTheSystem) {
    auto t = text(L"T", {L"x"});
    t->setMediaFile(L"/m/song.mp3");
    wxString expected;
    std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension("mp3"));
    if (type) type->GetMimeType(&expected);
    const std::string xml = ProjectFileWriter::toXml(project);
    EXPECT_NE(xml.find("<vn:resource id=\"r_1\" mimetype=\"" + expected.utf8_string() +
                       "\" title=\"song\" uri=\"/m/song.mp3\"/>"),
              std::string::npos)
        << xml;
}

TEST_F(VnProjectWriterTest, SaveWritesTheFileAndReportsFailures) {
    code(L"A");
    TempDir dir;
    const auto file = dir.file("p.vnq3");
    ASSERT_TRUE(ProjectFileWriter::save(project, file));
    EXPECT_EQ(vntest::readFileBytes(file), ProjectFileWriter::toXml(project));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ProjectFileWriter::save(project, dir.file("missing/p.vnq3")));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(boost::filesystem::exists(dir.file("missing")));
}

// A save hands the file its bytes in pieces as they are printed; a project
// of several megabytes, with characters beyond ASCII and escaped ones at
// every boundary, gives the file exactly the document toXml() prints.
TEST_F(VnProjectWriterTest, LargeSaveGivesTheSameBytes) {
    const auto k = code(L"K");
    std::list<std::wstring> paragraphs;
    for (int i = 0; i < 3000; ++i) {
        paragraphs.push_back(std::wstring(300 + i % 7, L'a') + L" \u00DCber <&> \U0001F600 " + std::to_wstring(i));
    }
    for (int t = 0; t < 4; ++t) text(L"T" + std::to_wstring(t), paragraphs);
    const std::string expected = ProjectFileWriter::toXml(project);
    ASSERT_GT(expected.size(), 3u << 20);
    TempDir dir;
    const auto file = dir.file("p.vnq3");
    ASSERT_TRUE(ProjectFileWriter::save(project, file));
    EXPECT_TRUE(vntest::readFileBytes(file) == expected);
}

TEST_F(VnProjectWriterTest, XmllintAcceptsWrittenFiles) {
    ASSERT_EQ(std::system("command -v xmllint > /dev/null 2>&1"), 0) << "xmllint is needed to check the schemas";
    auto k = code(L"K");
    auto t = text(L"T", {L"one", L"two"});
    coding(t, 0, 3, k);
    comment(t, 4, 3, {L"c"});
    group(L"G", {t});
    TempDir dir;
    vntest::writeFileBytes(dir.file("schema.xsd"), std::string(VnSchemaResolver::VNQ3_PROJECT_SCHEMA));
    ASSERT_TRUE(ProjectFileWriter::save(project, dir.file("p.vnq3")));
    const std::string cmd = "xmllint --noout --schema '" + dir.file("schema.xsd").string() + "' '" +
                            dir.file("p.vnq3").string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}
