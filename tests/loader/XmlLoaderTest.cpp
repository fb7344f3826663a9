// The validating XML reader: schemas from memory by namespace, diagnostics,
// element and attribute queries, and a parser that never reads anything the
// file points at.
#include <gtest/gtest.h>

#include <xercesc/dom/DOMXPathException.hpp>
#include <xercesc/util/NumberFormatException.hpp>

#include <cstdlib>
#include <fstream>

#include "LoaderTestSupport.h"
#include "support/TestUtils.h"
#include "loader/VnSchemaResolver.h"
#include "loader/XmlLoader.h"
#include "loader/XmlStrings.h"
#include "utils/Resources.h"

using vntest::TempDir;
using vntest::vnFile;
using vntest::vnq3File;

namespace {

// The native format wants all three children, in this order, even when they are empty. The cases
// "missing groups" and "elements out of order" further down show that leaving one out or swapping
// two fails validation.
const std::string MINIMAL = "<vn:texts/><vn:codes/><vn:groups/>";

// Imports the bytes from a file and hands back the import's result and what
// it printed.
struct ImportRun {
    bool ok;
    std::string output;
};

// Without keep, a fresh loader does the import, so no state carries over between calls. With keep,
// the caller's loader holds the parsed document after the return and can be queried, while the
// file's directory object is local to this call. A kept loader uses the resolver it was built
// with, not the one declared here.
ImportRun importBytes(const std::string& bytes, XmlLoader* keep = nullptr) {
    TempDir dir;
    const auto path = dir.file("p.vnq3");
    vntest::writeFileBytes(path, bytes);
    VnSchemaResolver resolver;
    XmlLoader own(resolver, nullptr);
    XmlLoader& loader = keep != nullptr ? *keep : own;
    // The capture starts after both objects exist, so the output holds what importFile prints and
    // nothing from construction. Googletest allows one stdout capture at a time, so a caller must
    // not have its own running around this function.
    testing::internal::CaptureStdout();
    const bool ok = loader.importFile(path);
    return {ok, testing::internal::GetCapturedStdout()};
}

}  // namespace

TEST(XmlLoaderTest, SchemasAreEmbedded) {
    EXPECT_FALSE(VnSchemaResolver::VNQ3_PROJECT_SCHEMA.empty());
    EXPECT_FALSE(VnSchemaResolver::VN_PROJECT_SCHEMA.empty());
    EXPECT_NE(VnSchemaResolver::VNQ3_PROJECT_SCHEMA.find(VnSchemaResolver::VNQ3_NAMESPACE), std::string::npos);
    EXPECT_NE(VnSchemaResolver::VN_PROJECT_SCHEMA.find(VnSchemaResolver::VN_NAMESPACE), std::string::npos);
    // An unknown namespace yields an empty view rather than an exception, so a caller tells a hit
    // from a miss by emptiness.
    EXPECT_EQ(VnSchemaResolver::schemaForNamespace("urn:nothing"), std::string_view());
}

// The embedded schemas accept the sample files and reject what the format
// forbids, also for an independent validator.
TEST(XmlLoaderTest, XmllintAgreesWithTheEmbeddedSchemas) {
    // This has to stop the test. If the tool were missing, the lambda below would return false for
    // any input, and the two checks that expect a rejection would pass without having validated
    // anything.
    ASSERT_EQ(std::system("command -v xmllint > /dev/null 2>&1"), 0) << "xmllint is needed to check the schemas";
    TempDir dir;
    vntest::writeFileBytes(dir.file("vnq3.xsd"), std::string(VnSchemaResolver::VNQ3_PROJECT_SCHEMA));
    vntest::writeFileBytes(dir.file("vn.xsd"), std::string(VnSchemaResolver::VN_PROJECT_SCHEMA));
    auto lint = [&](const std::string& schema, const boost::filesystem::path& file) {
        // The quotes keep a path with spaces as one argument. The tool's own output is discarded,
        // so the verdict rests on the exit status alone: 0 means the file is valid, and a
        // rejection or a failure to run both count as false.
        const std::string cmd = "xmllint --noout --schema '" + dir.file(schema).string() + "' '" + file.string() +
                                "' > /dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    };
    EXPECT_TRUE(lint("vnq3.xsd", vntest::testData("loader/sample.vnq3")));
    EXPECT_TRUE(lint("vn.xsd", vntest::testData("loader/sample.vn")));
    EXPECT_FALSE(lint("vn.xsd", vntest::testData("loader/sample.vnq3")));
    const auto bad = dir.file("bad.vnq3");
    // The colour is the one thing meant to be wrong here: its hex digits are lower case. The
    // import test below rejects the same markup, so both validators must agree on it.
    vntest::writeFileBytes(bad, vnq3File("<vn:texts/><vn:codes><vn:code id=\"c_0\" name=\"a\" pos=\"0\" "
                                         "color=\"#abcdef\"/></vn:codes><vn:groups/>"));
    EXPECT_FALSE(lint("vnq3.xsd", bad));
}

TEST(XmlLoaderTest, SampleFilesLoadAndAnswerQueries) {
    VnSchemaResolver resolver;
    XmlLoader loader(resolver, nullptr);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(loader.importFile(vntest::testData("loader/sample.vnq3")));
    // Empty output is a stronger check than the success flag, since a file that causes warnings
    // can still import successfully.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    auto* texts = loader.getElement("/vn:project/vn:texts");
    ASSERT_NE(texts, nullptr);
    auto* text = loader.getElement("vn:text", texts);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(XmlLoader::getAttributeVal("title", text), "Interview A");
    // A missing attribute reads as an empty string, not as an error. The integer getter differs:
    // it throws for a missing attribute.
    EXPECT_EQ(XmlLoader::getAttributeVal("nothing", text), "");
    auto* content = loader.getElement("vn:content", text);
    ASSERT_NE(content, nullptr);
    auto* p = loader.getElement("vn:p", content);
    ASSERT_NE(p, nullptr);
    // The text comes back with its markup characters as plain characters, because the parser has
    // already resolved the escapes. Callers must not unescape it again.
    EXPECT_EQ(vn::xml::toUtf8(p->getTextContent()), "First paragraph with & and <markup>.");
    auto* memo = loader.getElement("/vn:project/vn:allMemos/vn:memo");
    ASSERT_NE(memo, nullptr);
    // Relative paths look at the context's children only.
    EXPECT_EQ(loader.getElement("vn:memo", loader.getElement("/vn:project/vn:codes")), nullptr);
    // A path that can be evaluated but matches nothing gives null. That differs from the
    // undeclared prefix below, which throws, so callers need to be ready for both outcomes.
    EXPECT_EQ(loader.getElement("/vn:project/vn:resources/vn:nothing"), nullptr);
    auto* styling = loader.getElement("vn:stylings/vn:styling", text);
    ASSERT_NE(styling, nullptr);
    EXPECT_EQ(XmlLoader::getAttributeIntVal("length", styling), 5);
    // A prefix that the root does not declare cannot be evaluated.
    EXPECT_ANY_THROW(loader.getElement("/xx:project"));

    // The second loader shares the resolver while the first still exists. One resolver serves
    // both, and the format is recognised from the file itself, with no setting on the loader.
    XmlLoader old(resolver, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(old.importFile(vntest::testData("loader/sample.vn")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(old.getElement("/vn:project/vn:groups"), nullptr);
}

// The prefix matters in paths only: elements match by namespace.
TEST(XmlLoaderTest, PathPrefixesResolveThroughTheRootDeclarations) {
    const std::string hint = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith vnq3-project.xsd\"";
    // Two prefixes are bound to the same namespace and mixed: the root and codes use vn, while
    // texts and groups use q. A lookup that compared qualified names as text would miss q:texts
    // when asked for vn:texts.
    const std::string other = "<?xml version=\"1.0\"?>\n<vn:project xmlns:vn=\"http://www.varnolith.org/2020/varnolith\" "
                              "xmlns:q=\"http://www.varnolith.org/2020/varnolith\" " +
                              hint + "><q:texts/><vn:codes/><q:groups/></vn:project>";
    VnSchemaResolver resolver;
    XmlLoader loader(resolver, nullptr);
    // The loader is passed in because the queries below need its document after the helper has
    // returned.
    ASSERT_TRUE(importBytes(other, &loader).ok);
    EXPECT_NE(loader.getElement("/vn:project/vn:texts"), nullptr);
    // Single child steps as well, whatever prefix the element carries.
    EXPECT_NE(loader.getElement("vn:groups"), nullptr);
    // Comparing pointers shows that the single step and the full path reach the same node, not
    // just two nodes that look alike.
    EXPECT_EQ(loader.getElement("vn:groups"), loader.getElement("/vn:project/vn:groups"));
    // Without a context element, a relative step starts at the root element and looks at its
    // children. The root is not its own child, so asking for it this way gives null.
    EXPECT_EQ(loader.getElement("vn:project"), nullptr);
    EXPECT_NE(loader.getElement("q:texts"), nullptr);
    EXPECT_ANY_THROW(loader.getElement("xx:texts"));

    const std::string defaultNs = "<?xml version=\"1.0\"?>\n<project xmlns=\"http://www.varnolith.org/2020/varnolith\" " +
                                  hint + "><texts/><codes/><groups/></project>";
    XmlLoader loader2(resolver, nullptr);
    const auto run = importBytes(defaultNs, &loader2);
    ASSERT_TRUE(run.ok) << run.output;
    // The document is valid, but its root declares a default namespace and no vn prefix. Paths
    // resolve prefixes through the root's declarations, so this one throws even though the
    // elements belong to the right namespace.
    EXPECT_ANY_THROW(loader2.getElement("/vn:project/vn:texts"));
    // Steps without a prefix match the name as written.
    EXPECT_NE(loader2.getElement("/project/texts"), nullptr);
    EXPECT_EQ(loader2.getElement("texts"), loader2.getElement("/project/texts"));
}

TEST(XmlLoaderTest, InvalidFilesFailWithTheValidationMessage) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* diagnostic;
    };
    // The id c_0 matters to two cases: "dangling IDREF" declares this code but refers to c_9, and
    // "duplicate id" inserts the fragment twice so that c_0 occurs two times.
    const std::string code = "<vn:code id=\"c_0\" name=\"a\" pos=\"0\"/>";
    // Builds a texts section with one text, placing the inner markup after its content. The
    // default attributes are valid, so a case varies one part at a time; "text without id" passes
    // its own attributes to drop the id.
    auto text = [](const std::string& inner, const std::string& attrs = "id=\"t_0\" title=\"T\"") {
        return "<vn:texts><vn:text " + attrs + "><vn:content><vn:p>abc</vn:p></vn:content>" + inner +
               "</vn:text></vn:texts>";
    };
    // The expected prefix separates two kinds of failure. Input that is not well-formed, including
    // an empty file, is a fatal error that ends the parse. Input that parses but breaks a schema
    // rule, such as pos="-1" or a time with hours of 100, is a plain error.
    const std::vector<Case> cases = {
        // The first problem ends the parse: here the unclosed element.
        {"not well-formed", vnq3File("<vn:texts/><vn:codes/><vn:groups>"), "[XERCES FATAL ERROR] "},
        {"empty file", "", "[XERCES FATAL ERROR] "},
        {"empty stylings", vnq3File(text("<vn:stylings/>") + "<vn:codes/><vn:groups/>"), "[XERCES ERROR] "},
        {"empty codings", vnq3File(text("<vn:codings/>") + "<vn:codes/><vn:groups/>"), "[XERCES ERROR] "},
        {"unknown styling",
         vnq3File(text("<vn:stylings><vn:styling start=\"0\" length=\"1\" type=\"shadow\"/></vn:stylings>") +
                  "<vn:codes/><vn:groups/>"),
         "[XERCES ERROR] "},
        {"text without id", vnq3File(text("", "title=\"T\"") + "<vn:codes/><vn:groups/>"), "[XERCES ERROR] "},
        {"missing groups", vnq3File("<vn:texts/><vn:codes/>"), "[XERCES ERROR] "},
        {"elements out of order", vnq3File("<vn:codes/><vn:texts/><vn:groups/>"), "[XERCES ERROR] "},
        {"three-digit hours",
         vnq3File(text("<vn:timestamps><vn:timestamp pos=\"0\" time=\"100:00:00,000\"/></vn:timestamps>") +
                  "<vn:codes/><vn:groups/>"),
         "[XERCES ERROR] "},
        {"lower-case colour",
         vnq3File("<vn:texts/><vn:codes><vn:code id=\"c_0\" name=\"a\" pos=\"0\" color=\"#abcdef\"/></vn:codes>"
                  "<vn:groups/>"),
         "[XERCES ERROR] "},
        {"five-digit colour",
         vnq3File("<vn:texts/><vn:codes><vn:code id=\"c_0\" name=\"a\" pos=\"0\" color=\"#ABCDE\"/></vn:codes>"
                  "<vn:groups/>"),
         "[XERCES ERROR] "},
        {"negative pos",
         vnq3File("<vn:texts/><vn:codes><vn:code id=\"c_0\" name=\"a\" pos=\"-1\"/></vn:codes><vn:groups/>"),
         "[XERCES ERROR] "},
        {"dangling IDREF",
         vnq3File(text("<vn:codings><vn:coding start=\"0\" length=\"1\" code=\"c_9\"/></vn:codings>") +
                  "<vn:codes>" + code + "</vn:codes><vn:groups/>"),
         "[XERCES ERROR] "},
        {"duplicate id",
         vnq3File("<vn:texts/><vn:codes>" + code + code + "</vn:codes><vn:groups/>"), "[XERCES ERROR] "},
        {"unknown element", vnq3File(MINIMAL + "<vn:extra/>"), "[XERCES ERROR] "},
        {"unknown namespace",
         "<?xml version=\"1.0\"?>\n<vn:project xmlns:vn=\"urn:elsewhere\"><vn:texts/></vn:project>",
         "[XERCES ERROR] "},
        {"no namespace", "<?xml version=\"1.0\"?>\n<project><texts/><codes/><groups/></project>",
         "[XERCES ERROR] "},
        {"groups in the old version", vnFile("<vn:texts/><vn:codes/><vn:groups/>"), "[XERCES ERROR] "},
        {"strikethrough in the old version",
         vnFile("<vn:texts><vn:text title=\"T\"><vn:content><vn:p>abc</vn:p></vn:content><vn:stylings>"
                "<vn:styling start=\"0\" length=\"1\" type=\"strikethrough\"/></vn:stylings></vn:text></vn:texts>"
                "<vn:codes/>"),
         "[XERCES ERROR] "},
        {"text id in the old version",
         vnFile("<vn:texts><vn:text id=\"t_0\" title=\"T\"><vn:content/></vn:text></vn:texts><vn:codes/>"),
         "[XERCES ERROR] "},
    };
    for (const auto& c : cases) {
        const auto run = importBytes(c.bytes);
        EXPECT_FALSE(run.ok) << c.what;
        EXPECT_NE(run.output.find(c.diagnostic), std::string::npos) << c.what << "\n" << run.output;
        // The closing line is expected after fatal and plain errors alike, so it marks a failed
        // import whatever the cause was.
        EXPECT_NE(run.output.find("Validation of XML failed.\n"), std::string::npos) << c.what << "\n" << run.output;
    }
}

TEST(XmlLoaderTest, MissingFileFailsWithoutThrowing) {
    TempDir dir;
    VnSchemaResolver resolver;
    XmlLoader loader(resolver, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loader.importFile(dir.file("absent.vnq3")));
    // Some message must appear, but its wording is left open, unlike the diagnostics for invalid
    // content.
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    // After a failed open there is no document, and a query on such a loader gives null instead of
    // throwing. Even the vn prefix, which has no root to resolve it, does not raise an error here.
    EXPECT_EQ(loader.getDocument(), nullptr);
    EXPECT_EQ(loader.getElement("/vn:project/vn:texts"), nullptr);
}

// Control characters that XML forbids are blanked before parsing; tab, line
// feed and carriage return stay.
TEST(XmlLoaderTest, ForbiddenControlCharactersBecomeBlanks) {
    // A hex escape takes in as many hex digits as follow it, so the letters after the escapes
    // matter: in \x0by the y ends the escape, while an a to f in its place would become part of
    // the character's value.
    std::string bytes = vnq3File(std::string("<vn:texts><vn:text id=\"t_0\" title=\"a\x01z\"><vn:content><vn:p>") +
                                 "x\x0by\x0cz\x1f\tq</vn:p></vn:content></vn:text></vn:texts><vn:codes/><vn:groups/>");
    VnSchemaResolver resolver;
    XmlLoader loader(resolver, nullptr);
    // XML 1.0 does not allow these characters, so the import can succeed only because they are
    // replaced before the parser sees them. Each becomes one blank, so offsets into the text stay
    // the same: a, 0x01, z turns into "a z".
    const auto run = importBytes(bytes, &loader);
    ASSERT_TRUE(run.ok) << run.output;
    auto* text = loader.getElement("/vn:project/vn:texts/vn:text");
    EXPECT_EQ(XmlLoader::getAttributeVal("title", text), "a z");
    EXPECT_EQ(vn::xml::toUtf8(loader.getElement("vn:content/vn:p", text)->getTextContent()), "x y z \tq");

    // The blanking works on raw bytes, in place and without changing the length: 14 bytes go in
    // and 14 come out. 0x01, 0x02 and 0x08 become three blanks, the tab and line feed stay, 0x0b
    // and 0x0c become two blanks, the carriage return stays, and 0x0e and 0x1f join the real
    // blank. The last two bytes form one UTF-8 character and must survive.
    std::string raw("a\x01\x02\x08\x09\x0a\x0b\x0c\x0d\x0e\x1f\x20\xc3\xa9", 14);
    XmlLoader::blankControlCharacters(raw);
    EXPECT_EQ(raw, std::string("a   \t\n  \r   \xc3\xa9"));
    // Every byte value, more than one vector's width of them.
    std::string all;
    // Two rounds give 512 bytes, so a value that falls into one part of a block the first time is
    // met again further along.
    for (int round = 0; round < 2; ++round) {
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    }
    std::string blanked = all;
    XmlLoader::blankControlCharacters(blanked);
    for (size_t i = 0; i < all.size(); ++i) {
        // The cast gives the byte's value from 0 to 255 even where char is signed. By the rule
        // below, a zero byte, 0x7f and the bytes from 0x80 up stay unchanged.
        const int b = static_cast<unsigned char>(all[i]);
        const bool control = b >= 0x01 && b <= 0x1f && b != '\t' && b != '\n' && b != '\r';
        EXPECT_EQ(blanked[i], control ? ' ' : all[i]) << b;
    }
}

// Whether the start of a document shows that it declares no entities: only
// once it reaches past the prolog to something that is no declaration.
TEST(XmlLoaderTest, DocumentStartsWithoutDoctype) {
    // False covers both "has a declaration" and "cannot tell yet", so a cut-off start must give
    // false: "<vn:pro" is too short to decide, while "<rootElement" suffices even without its
    // closing bracket. A declaration inside a comment does not count, and text that is no XML
    // gives true because it declares nothing.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},
        {"\xEF\xBB", false},
        {"<?xml version=\"1.0\"?>\n<vn:project>", true},
        {"<?xml version=\"1.0\"?>\n<vn:pro", false},
        {"<?xml version=\"1.0\"", false},
        {"\xEF\xBB\xBF <!-- a --> <?pi x?>\n\t<rootElement", true},
        {"<!-- <!DOCTYPE x> --><root>text.", true},
        {"<!-- unfinished", false},
        {"<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"v\">]><x>&e;</x>", false},
        {"<!DOCTYP", false},
        {"garbage that is no XML", true},
    };
    for (const auto& [start, expected] : cases) EXPECT_EQ(XmlLoader::hasNoDoctype(start), expected) << start;
}

// The schema is served by namespace whatever location the file names, and a
// schema that the file points at on disk is never used.
TEST(XmlLoaderTest, SchemaLocationHintsAreNeverFollowed) {
    TempDir dir;
    // A permissive schema for the native namespace that would accept a
    // lower-case colour.
    vntest::writeFileBytes(dir.file("lax.xsd"), vntest::laxProjectSchema());
    const std::string lax = "file://" + dir.file("lax.xsd").string();
    const std::string body =
        "<vn:texts/><vn:codes><vn:code id=\"c_0\" name=\"a\" pos=\"0\" color=\"#abcdef\"/></vn:codes><vn:groups/>";
    // The hint pairs the native namespace with the permissive schema. The colour in the body is
    // what tells the two schemas apart: the permissive one accepts it and the embedded one does
    // not.
    const std::string file = "<?xml version=\"1.0\"?>\n<vn:project xmlns:vn=\"http://www.varnolith.org/2020/varnolith\" "
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith " +
                             lax + "\">" + body + "</vn:project>";
    // Failure is the proof here: had the hinted schema been used, this file would have passed.
    EXPECT_FALSE(importBytes(file).ok);

    // An unknown namespace whose schema lies next to the file: not loaded.
    vntest::writeFileBytes(dir.file("other.xsd"),
                           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:other\">"
                           "<xs:element name=\"project\"/></xs:schema>");
    // The hint is a full file URL because importBytes writes the document into a directory of its
    // own, where a relative name would not reach this schema.
    const std::string foreign = "<?xml version=\"1.0\"?>\n<o:project xmlns:o=\"urn:other\" "
                                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                "xsi:schemaLocation=\"urn:other file://" +
                                dir.file("other.xsd").string() + "\"/>";
    const auto run = importBytes(foreign);
    EXPECT_FALSE(run.ok) << run.output;

    // The location named in an ordinary file does not exist anywhere.
    EXPECT_TRUE(importBytes(vnq3File(MINIMAL)).ok);

    // A hint for a namespace that no element uses is not followed either.
    std::string extra = vnq3File(MINIMAL);
    // The 17 characters replaced are the blank and the file name, and the new text begins with the
    // same 17, so this in effect appends a second pair of namespace and location. If the helper's
    // hint no longer contained that name, find would return npos and replace would throw.
    extra.replace(extra.find(" vnq3-project.xsd"), 17, " vnq3-project.xsd urn:unused file://" + dir.file("other.xsd").string());
    EXPECT_TRUE(importBytes(extra).ok);

}

// Entities that point at local files are never read; entity expansion is
// bounded.
TEST(XmlLoaderTest, ExternalEntitiesAndDtdsAreNotLoaded) {
    TempDir dir;
    const auto secretPath = dir.file("secret.txt");
    vntest::writeFileBytes(secretPath, "TOPSECRET");
    const std::vector<std::string> files = vntest::entityAttackFiles("file://" + secretPath.string());
    // Whether a given file loads or is refused is left open. What must hold is that the local
    // file's content shows up neither in the printed diagnostics nor, after a successful import,
    // in the parsed text.
    for (const auto& f : files) {
        VnSchemaResolver resolver;
        XmlLoader loader(resolver, nullptr);
        const auto run = importBytes(f, &loader);
        EXPECT_EQ(run.output.find("TOPSECRET"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("root:"), std::string::npos) << run.output;
        if (run.ok) {
            // A file that loads must contain this whole path, because the result is used without a
            // null check.
            const std::string p = vn::xml::toUtf8(loader.getElement("/vn:project/vn:texts/vn:text/vn:content/vn:p")
                                                      ->getTextContent());
            EXPECT_EQ(p.find("TOPSECRET"), std::string::npos);
            EXPECT_EQ(p.find("root:"), std::string::npos);
        }
    }

    const std::string laughs = vntest::entityExpansionBomb();
    // The refusal takes the ordinary route of a false result and the closing message, and the
    // import has to return rather than go on expanding.
    const auto run = importBytes(laughs);
    EXPECT_FALSE(run.ok);
    EXPECT_NE(run.output.find("Validation of XML failed."), std::string::npos);
}

TEST(XmlLoaderTest, WarningsAloneDoNotFail) {
    std::string bytes = vnq3File(MINIMAL);
    // Declaring the same attribute twice in a DTD is legal XML: the first declaration counts and
    // the parser merely warns. The case also shows that a document with a DOCTYPE is not refused
    // for that alone.
    bytes.insert(bytes.find("<vn:project"), "<!DOCTYPE vn:project [<!ATTLIST vn:texts a CDATA #IMPLIED>"
                                            "<!ATTLIST vn:texts a CDATA #IMPLIED>]>");
    const auto run = importBytes(bytes);
    EXPECT_TRUE(run.ok);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // output begins with the warning and nothing is printed ahead of it.
    EXPECT_EQ(run.output.rfind("[XERCES WARNING] attribute 'a' has already been declared", 0), 0u) << run.output;
    EXPECT_NE(run.output.find(" in line 2:"), std::string::npos);
}

TEST(XmlLoaderTest, IntegerAttributes) {
    const std::string ok = vnq3File(MINIMAL);
    VnSchemaResolver resolver;
    XmlLoader loader(resolver, nullptr);
    // The document serves merely to supply an element. Values are set on it after parsing, so they
    // skip schema validation and reach the number conversion unchanged.
    ASSERT_TRUE(importBytes(ok, &loader).ok);
    auto* element = loader.getRootElement();
    const vn::xml::XStr name("v");
    struct Case {
        const char* value;
        bool valid;
        int expected;
    };
    // The accepted range is that of a 32-bit int, and both ends are tested along with their
    // neighbours. 4294967296 is 2 to the power of 32 and would wrap to a believable 0 if the
    // overflow went unnoticed. Blanks around a number are accepted, but not inside it. The
    // smallest value is written as a subtraction because 2147483648 alone does not fit an int. In
    // the invalid rows the expected 0 is unused.
    const std::vector<Case> cases = {
        {"0", true, 0},           {" 12 ", true, 12},        {"-5", true, -5},
        {"+7", true, 7},          {"007", true, 7},          {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},              {"2147483648", false, 0},
        {"4294967296", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999999", false, 0},
        {"", false, 0},           {"  ", false, 0},          {"abc", false, 0},
        {"1.5", false, 0},        {"-", false, 0},           {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        vn::xml::XStr value(c.value);
        // Setting the attribute again replaces the previous value, so one element serves the whole
        // table.
        element->setAttribute(name, value);
        if (c.valid) {
            EXPECT_EQ(XmlLoader::getAttributeIntVal("v", element), c.expected) << c.value;
        } else {
            EXPECT_THROW(XmlLoader::getAttributeIntVal("v", element), xercesc::NumberFormatException) << c.value;
        }
    }
    // A missing attribute fails in the same way as an empty one. There is no default of 0, so a
    // caller reading an optional number has to check that it is present first.
    EXPECT_THROW(XmlLoader::getAttributeIntVal("absent", element), xercesc::NumberFormatException);
}
