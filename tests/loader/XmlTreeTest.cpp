// The element tree read in one validating streaming pass: what it keeps of a
// document, and a parser that validates and never reads what a file points
// at, exactly like the DOM reader.
#include <gtest/gtest.h>

#include <xercesc/util/NumberFormatException.hpp>

#include <algorithm>

#include "LoaderTestSupport.h"
#include "loader/VnSchemaResolver.h"
#include "loader/XmlLoader.h"
#include "loader/XmlTree.h"
#include "loader/XmlStrings.h"
#include "support/TestUtils.h"

using vntest::TempDir;
using vntest::vnq3File;

namespace {

// Pairs the return value of importFile with everything it printed, since the tests judge a read by
// both.
struct TreeRun {
    bool ok;
    std::string output;
};

// Writes the bytes to a file in a fresh directory and imports it with the caller's reader. The
// directory object ends with this function, while the tree stays in the reader, so tests can query
// it after the return.
TreeRun readTree(const std::string& bytes, XmlTreeReader& reader) {
    TempDir dir;
    const auto path = dir.file("p.vnq3");
    vntest::writeFileBytes(path, bytes);
    // Capturing starts after the file is written, so the output holds only what importFile prints.
    // Each capture must be ended by GetCapturedStdout before another one starts, because
    // GoogleTest allows one stdout capture at a time.
    testing::internal::CaptureStdout();
    const bool ok = reader.importFile(path);
    return {ok, testing::internal::GetCapturedStdout()};
}

std::string paragraphText(const XmlTreeReader& reader) {
    const XmlTreeElement* p = reader.getElement("/vn:project/vn:texts/vn:text/vn:content/vn:p");
    return p != nullptr ? vn::xml::toUtf8(std::u16string(p->getText()).c_str()) : std::string("<none>");
}

}  // namespace

// Names, namespaces, attributes and the text directly inside elements, with
// entities, character references above U+FFFF, CDATA and blanked control
// characters.
TEST(XmlTreeTest, KeepsWhatTheLoadersRead) {
    // The prefixes vn and q are bound to the same namespace, so q:text is as valid here as
    // vn:text. Some literals are split because a \x escape takes every hex digit that follows:
    // "\x9cber" would swallow the b and the e, and "\x0bd" the d, whereas "\x01z" can stay whole.
    const std::string bytes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<vn:project xmlns:vn=\"http://www.varnolith.org/2020/varnolith\" "
        "xmlns:q=\"http://www.varnolith.org/2020/varnolith\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith vnq3-project.xsd\">\n"
        "  <vn:texts>\n"
        "    <q:text id=\"t_0\" title=\"\xc3\x9c" "ber &amp; a\x01z \">\n"
        "      <vn:content>\n"
        "        <vn:p>a &lt;b&gt; &#x1F600;<![CDATA[<c>]]>\x0b" "d\xf0\x9f\x98\x80</vn:p>\n"
        "        <vn:p/>\n"
        "      </vn:content>\n"
        "      <vn:stylings><vn:styling start=\" 2 \" length=\"3\" type=\"bold\"/></vn:stylings>\n"
        "    </q:text>\n"
        "  </vn:texts>\n"
        "  <vn:codes/>\n"
        "  <vn:groups/>\n"
        "</vn:project>\n";
    VnSchemaResolver resolver;
    XmlTreeReader reader(resolver);
    const auto run = readTree(bytes, reader);
    ASSERT_TRUE(run.ok) << run.output;
    EXPECT_EQ(run.output, "");

    EXPECT_EQ(reader.getRootNamespace(), "http://www.varnolith.org/2020/varnolith");
    EXPECT_EQ(reader.rootPrefixNamespace("vn"), reader.getRootNamespace());
    EXPECT_EQ(reader.rootPrefixNamespace("q"), reader.getRootNamespace());
    // A prefix the root does not declare gives an empty string instead of an error.
    EXPECT_EQ(reader.rootPrefixNamespace("zz"), "");

    // Prefixed path steps mean the root's namespace, whatever prefix the
    // element carries.
    const XmlTreeElement* text = reader.getElement("/vn:project/vn:texts/vn:text");
    ASSERT_NE(text, nullptr);
    // The path asked for vn:text, yet the element found still reports the q it was written with.
    EXPECT_EQ(text->getQualifiedName(), "q:text");
    EXPECT_EQ(text->getLocalName(), "text");
    EXPECT_TRUE(text->inRootNamespace());
    // The two bytes of the umlaut pass through, &amp; becomes &, the byte 0x01 becomes a blank,
    // and the blank at the end is not trimmed.
    EXPECT_EQ(text->attribute("title"), "\xc3\x9c" "ber & a z ");
    // An absent attribute reads as an empty string, so only hasAttribute can tell it from one that
    // is present and empty.
    EXPECT_EQ(text->attribute("absent"), "");
    EXPECT_FALSE(text->hasAttribute("absent"));

    // Blanks between elements are not kept; the paragraph's own text is.
    const XmlTreeElement* content = text->child("content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getText(), u"");
    ASSERT_EQ(content->children().size(), 2u);
    EXPECT_EQ(content->children("p").size(), 2u);
    EXPECT_TRUE(content->hasChildNodes());
    // Pieces that arrive in different forms join into one text: "a ", "<b>" from two entities, a
    // blank, U+1F600 from its character reference, "<c>" from CDATA, a blank for the byte 0x0b,
    // "d", and U+1F600 again from raw UTF-8. Both spellings of U+1F600 end as the same four bytes.
    EXPECT_EQ(paragraphText(reader), "a <b> \xf0\x9f\x98\x80<c> d\xf0\x9f\x98\x80");
    EXPECT_FALSE(content->children()[1]->hasChildNodes());
    std::wstring wide;
    // The stored text is UTF-16, where U+1F600 takes two units, so the conversion has to join the
    // pair where wchar_t holds a whole code point.
    vn::xml::appendWide(wide, content->getFirstChild()->getText());
    EXPECT_EQ(wide, L"a <b> \U0001F600<c> d\U0001F600");

    const XmlTreeElement* styling = text->child("stylings")->child("styling");
    ASSERT_NE(styling, nullptr);
    // The attribute is written as " 2 " with blanks on both sides and still converts to 2.
    EXPECT_EQ(styling->intAttribute("start"), 2);
    EXPECT_EQ(styling->intAttribute("length"), 3);
    // A value that is no number and an absent attribute both throw, so a missing number cannot
    // pass for 0.
    EXPECT_THROW(styling->intAttribute("type"), xercesc::NumberFormatException);
    EXPECT_THROW(styling->intAttribute("absent"), xercesc::NumberFormatException);

    // A path starts at the root and must match at every step. "/vn:texts" therefore finds nothing
    // although such an element exists one level down, and "/project" without the prefix does not
    // match vn:project.
    EXPECT_EQ(reader.getElement("/vn:project/vn:nothing"), nullptr);
    EXPECT_EQ(reader.getElement("/vn:texts"), nullptr);
    EXPECT_EQ(reader.getElement("/project"), nullptr);
    EXPECT_NE(reader.getElement("/vn:project"), nullptr);
}

// Elements of one declaration keep the prefix each was written with; the
// namespace declarations are the root's prefixes, not attributes.
TEST(XmlTreeTest, NamesAsWrittenAndNamespaceDeclarationsApart) {
    // One namespace is bound three ways below, as the default and to vn and q, so all spellings
    // name the same schema elements.
    const std::string ns = "http://www.varnolith.org/2020/varnolith";
    const std::string bytes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<project xmlns=\"" + ns + "\" xmlns:vn=\"" + ns + "\" xmlns:q=\"" + ns + "\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"" + ns + " vnq3-project.xsd\">"
        "<texts><vn:text id=\"t_0\" title=\"a\"><content/></vn:text><q:text id=\"t_1\" title=\"b\"><content/></q:text>"
        "<text id=\"t_2\" title=\"c\"><content/></text><vn:text id=\"t_3\" title=\"d\"><content/></vn:text>"
        "</texts><vn:codes/><q:groups/></project>";
    VnSchemaResolver resolver;
    XmlTreeReader reader(resolver);
    const auto run = readTree(bytes, reader);
    ASSERT_TRUE(run.ok) << run.output;
    EXPECT_EQ(reader.getRootNamespace(), ns);
    // The empty prefix asks for the default namespace.
    for (const char* prefix : {"", "vn", "q"}) EXPECT_EQ(reader.rootPrefixNamespace(prefix), ns) << prefix;
    EXPECT_EQ(reader.rootPrefixNamespace("xsi"), "http://www.w3.org/2001/XMLSchema-instance");

    const XmlTreeElement* root = reader.getRootElement();
    // The root is written with four xmlns declarations and xsi:schemaLocation. Only the last
    // counts as an attribute, hence a list of one.
    ASSERT_EQ(root->getAttributes().size(), 1u);
    EXPECT_EQ(root->getAttributes()[0].getQualifiedName(), "xsi:schemaLocation");
    // Asking for a declaration by its written name behaves as for an absent attribute.
    EXPECT_EQ(root->attribute("xmlns:vn"), "");

    std::vector<std::string> names;
    // The path step vn:texts finds an element written without a prefix, because both resolve to
    // the root's namespace.
    for (const XmlTreeElement* text : reader.getElement("/vn:project/vn:texts")->children()) {
        EXPECT_TRUE(text->inRootNamespace());
        EXPECT_EQ(text->getLocalName(), "text");
        names.push_back(text->getQualifiedName() + "=" + text->attribute("title"));
    }
    // The first and the last text share the prefix vn with two other spellings between them. A
    // reader that kept one name per schema declaration would report the same prefix for all four.
    EXPECT_EQ(names, (std::vector<std::string>{"vn:text=a", "q:text=b", "text=c", "vn:text=d"}));
    EXPECT_EQ(root->child("groups")->getQualifiedName(), "q:groups");
}

TEST(XmlTreeTest, InvalidFilesFailAndLeaveNoTree) {
    // In order: an empty file, a vn:texts that is never closed, a project without vn:groups, a
    // member whose ref names no id in the file, and a project in no namespace at all.
    const std::vector<std::string> files = {
        "",
        vnq3File("<vn:texts><vn:codes/><vn:groups/>"),
        vnq3File("<vn:texts/><vn:codes/>"),
        vnq3File("<vn:texts/><vn:codes><vn:code id=\"c\" name=\"a\" pos=\"0\" color=\"#abcdef\"/></vn:codes>"
                 "<vn:groups><vn:group name=\"g\"><vn:member ref=\"nowhere\"/></vn:group></vn:groups>"),
        "<?xml version=\"1.0\"?>\n<project><texts/><codes/><groups/></project>",
    };
    VnSchemaResolver resolver;
    XmlTreeReader reader(resolver);
    // A valid read comes first so that the reader holds a tree. Otherwise the null checks below
    // would pass even if a failed import left the old tree in place.
    ASSERT_TRUE(readTree(vnq3File("<vn:texts/><vn:codes/><vn:groups/>"), reader).ok);
    for (const auto& bytes : files) {
        const auto run = readTree(bytes, reader);
        EXPECT_FALSE(run.ok) << bytes;
        // The message is searched for within the output, because the text of the actual problem
        // may stand beside it.
        EXPECT_NE(run.output.find("Validation of XML failed.\n"), std::string::npos) << run.output;
        EXPECT_EQ(reader.getRootElement(), nullptr);
        EXPECT_EQ(reader.getElement("/vn:project"), nullptr);
    }
    TempDir dir;
    testing::internal::CaptureStdout();
    // A file that cannot be opened must fail and print something, but the wording is left open
    // here.
    EXPECT_FALSE(reader.importFile(dir.file("absent.vnq3")));
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

// Only the embedded schemas validate; entities and DTDs that point at files
// are never read, and entity expansion is bounded.
TEST(XmlTreeTest, NothingTheFilePointsAtIsRead) {
    TempDir dir;
    // The file has to exist while the documents are read. If it were missing, the searches for
    // TOPSECRET would succeed without proving anything, so dir lives until the end of the test.
    const auto secretPath = dir.file("secret.txt");
    vntest::writeFileBytes(secretPath, "TOPSECRET");
    VnSchemaResolver resolver;
    for (const auto& bytes : vntest::entityAttackFiles("file://" + secretPath.string())) {
        // A new reader for each document keeps a paragraph of an earlier one from being checked
        // again.
        XmlTreeReader reader(resolver);
        const auto run = readTree(bytes, reader);
        EXPECT_EQ(run.output.find("TOPSECRET"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("root:"), std::string::npos) << run.output;
        // Both outcomes are accepted. A document may be refused or may load, but if it loads, its
        // paragraph must hold nothing from the files it points at.
        if (run.ok) {
            EXPECT_EQ(paragraphText(reader).find("TOPSECRET"), std::string::npos);
            EXPECT_EQ(paragraphText(reader).find("root:"), std::string::npos);
        }
    }
    XmlTreeReader reader(resolver);
    EXPECT_FALSE(readTree(vntest::entityExpansionBomb(), reader).ok);

    // A schema beside the file that would accept anything is not used.
    vntest::writeFileBytes(dir.file("lax.xsd"), vntest::laxProjectSchema());
    // The element vn:extra breaks the project schema, so the document can only load if some other
    // schema judges it.
    std::string pointing = vnq3File("<vn:texts/><vn:codes/><vn:extra/><vn:groups/>");
    // 16 is the length of "vnq3-project.xsd". The name must occur in what vnq3File returns, since
    // replace throws std::out_of_range when find gives npos.
    pointing.replace(pointing.find("vnq3-project.xsd"), 16, "file://" + dir.file("lax.xsd").string());
    EXPECT_FALSE(readTree(pointing, reader).ok);
}

// Files made to exhaust time or memory fail at once in both readers, with
// the validation message after the first problem: entity text is bounded in
// total (in text and in attributes), the first schema error ends the parse.
// Entity text up to the bound still loads.
TEST(XmlTreeTest, BothReadersBoundWhatAFileCanCost) {
    auto files = vntest::resourceExhaustionFiles();
    const std::string head = "<?xml version=\"1.0\"?>\n";
    // Puts the doctype between the XML declaration and the root, and swaps the three characters
    // "&e;" for the given uses. The root from projectUsingEntity must contain "&e;", or replace
    // throws.
    const auto usingBig = [&](const std::string& doctype, const std::string& uses) {
        std::string root = vntest::projectUsingEntity();
        root.replace(root.find("&e;"), 3, uses);
        return head + doctype + root;
    };
    const std::string bigAndTwo = vntest::bigEntityDoctype("vn:project");
    // Cuts the closing "]>" off the doctype, adds a second entity made of two uses of the first,
    // and closes it again. One &two; therefore costs as much as two &big;.
    const std::string withTwo = bigAndTwo.substr(0, bigAndTwo.size() - 2) + "<!ENTITY two \"&big;&big;\">]>";
    // One &big; stands for 100000 characters, as the accepted document at the end shows with ten
    // of them. Eleven uses make 1100000 and six nested pairs 1200000, both above the 1000000 that
    // still loads.
    files.emplace_back("11 uses", usingBig(bigAndTwo, vntest::repeated("&big;", 11)));
    files.emplace_back("nested, 6 uses", usingBig(withTwo, vntest::repeated("&two;", 6)));
    // The entity e would be a single character here, but it is declared through a parameter
    // entity, and that alone must make the read fail.
    files.emplace_back("parameter entity", head + "<!DOCTYPE vn:project [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]>" +
                                               vntest::projectUsingEntity());
    // Each entity refers to the other, so expanding either one would never end.
    files.emplace_back("cycle", head + "<!DOCTYPE vn:project [<!ENTITY e \"&f;\"><!ENTITY f \"&e;\">]>" +
                                    vntest::projectUsingEntity());
    VnSchemaResolver resolver;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        XmlTreeReader tree(resolver);
        const auto run = readTree(bytes, tree);
        EXPECT_FALSE(run.ok);
        EXPECT_NE(run.output.find("Validation of XML failed.\n"), std::string::npos) << run.output;
        // Two line ends leave room for the first problem and the validation message. A reader that
        // went on after the first error would print more.
        EXPECT_LE(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;

        TempDir dir;
        vntest::writeFileBytes(dir.file("p.vnq3"), bytes);
        // The DOM reader gets the same bytes and must meet the same conditions, so that a file is
        // not refused by one reader and costly in the other.
        XmlLoader dom(resolver, nullptr);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(dom.importFile(dir.file("p.vnq3")));
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("Validation of XML failed.\n"), std::string::npos) << output;
        EXPECT_LE(std::count(output.begin(), output.end(), '\n'), 2) << output;
    }

    // Eight single uses and one pair make ten times 100000 characters, exactly the amount that
    // must still load.
    const auto fine = usingBig(withTwo, vntest::repeated("&big;", 8) + "&two;");
    XmlTreeReader tree(resolver);
    ASSERT_TRUE(readTree(fine, tree).ok);
    EXPECT_EQ(paragraphText(tree), std::string(1000000, 'x'));
    TempDir dir;
    vntest::writeFileBytes(dir.file("p.vnq3"), fine);
    XmlLoader dom(resolver, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(dom.importFile(dir.file("p.vnq3")));
    // The output does not matter here, but the capture has to be ended or the next test that
    // starts one would abort.
    testing::internal::GetCapturedStdout();
}

// A tree of many elements whose names, values and texts fill many blocks of
// storage, among them values longer than a block, reads back every value; a
// second file read by the same reader replaces the first tree.
TEST(XmlTreeTest, LargeTreesKeepEveryValue) {
    // Used both to write the file and to check it. Numbers 7, 507, 1007 and so on get a long run
    // of w whose length depends on the number: title 7 has 70007 of them, so two long values
    // cannot be mixed up unnoticed.
    const auto titleOf = [](int i) {
        std::string title = "T" + std::to_string(i) + " \xc3\x9c";
        if (i % 500 == 7) title += std::string(70000 + i, 'w');
        return title;
    };
    std::string texts = "<vn:texts>";
    for (int i = 0; i < 4000; ++i) {
        // Paragraphs 3, 1003, 2003 and 3003 get 20000 extra characters, which mixes long texts
        // with the long titles.
        texts += "<vn:text id=\"t_" + std::to_string(i) + "\" title=\"" + titleOf(i) + "\"><vn:content><vn:p>p" +
                 std::to_string(i) + (i % 1000 == 3 ? std::string(20000, 'q') : std::string()) +
                 "</vn:p></vn:content></vn:text>";
    }
    texts += "</vn:texts><vn:codes/><vn:groups/>";
    VnSchemaResolver resolver;
    XmlTreeReader reader(resolver);
    const auto run = readTree(vnq3File(texts), reader);
    ASSERT_TRUE(run.ok) << run.output;
    const auto list = reader.getElement("/vn:project/vn:texts")->children("text");
    ASSERT_EQ(list.size(), 4000u);
    // The checks start after the whole file is read, so the first values must have survived the
    // storage of all later ones. ASSERT stops at the first mismatch instead of reporting
    // thousands.
    for (int i = 0; i < 4000; ++i) {
        const XmlTreeElement* text = list[static_cast<size_t>(i)];
        ASSERT_EQ(text->attribute("title"), titleOf(i)) << i;
        ASSERT_EQ(text->attribute("id"), "t_" + std::to_string(i));
        const std::string digits = std::to_string(i);
        const std::u16string expected = u"p" + std::u16string(digits.begin(), digits.end()) +
                                         (i % 1000 == 3 ? std::u16string(20000, u'q') : std::u16string());
        ASSERT_EQ(text->child("content")->child("p")->getText(), expected) << i;
    }

    // The pointers in list belong to the first tree and are not followed after this read.
    ASSERT_TRUE(readTree(vnq3File("<vn:texts/><vn:codes/><vn:groups/>"), reader).ok);
    EXPECT_EQ(reader.getElement("/vn:project/vn:texts")->getFirstChild(), nullptr);
}

namespace {

// Hands out a document a few bytes at a time.
class PieceSource : public XmlTreeByteSource {
public:
    // The piece size must be above zero. With zero, the first read would return 0, the same answer
    // as at the end of the data.
    PieceSource(std::string bytes, size_t piece) : bytes(std::move(bytes)), piece(piece) {}
    // Returns the smallest of the buffer size, the piece size and what is left. Ten bytes in
    // pieces of 7 come as 7, then 3, then 0.
    size_t read(char* into, size_t size) override {
        const size_t n = std::min({size, piece, bytes.size() - at});
        std::copy_n(bytes.data() + at, n, into);
        at += n;
        return n;
    }

private:
    std::string bytes;
    size_t piece;
    // Never passes bytes.size(), because read adds only what was left, so the unsigned subtraction
    // there cannot wrap.
    size_t at = 0;
};

}  // namespace

// A document read while it arrives gives what the same file gives, in pieces
// of any size: control characters blanked, entities bounded (a document
// that declares any is read whole first), errors reported alike.
TEST(XmlTreeTest, StreamsReadLikeFiles) {
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const auto usingEntity = [&](const std::string& doctype, const std::string& uses) {
        std::string root = vntest::projectUsingEntity();
        root.replace(root.find("&e;"), 3, uses);
        return head + doctype + root;
    };
    auto files = vntest::resourceExhaustionFiles();
    // The bytes 0x01, 0x0b and 0x1f are control characters XML 1.0 does not allow, while the tab
    // is allowed. They stand in an attribute and in text.
    files.emplace_back("control characters",
                       vnq3File("<vn:texts><vn:text id=\"t_0\" title=\"a\x01z\"><vn:content><vn:p>x\x0by\x1fz\tq</vn:p>"
                                "</vn:content></vn:text></vn:texts><vn:codes/><vn:groups/>"));
    files.emplace_back("mark, comment and entities",
                       "\xEF\xBB\xBF<!-- before -->" +
                           usingEntity("<!DOCTYPE vn:project [<!ENTITY two \"ab\">]>", vntest::repeated("&two;", 3)));
    files.emplace_back("invalid", vnq3File("<vn:unknown/>"));
    files.emplace_back("empty", "");
    VnSchemaResolver resolver;
    for (const auto& [name, bytes] : files) {
        // The file import is the reference: no result is written down here, each streamed read is
        // compared with it.
        XmlTreeReader fromFile(resolver);
        const auto expected = readTree(bytes, fromFile);
        // Pieces of one byte cut through every tag and every multi-byte character, 7 moves the
        // cuts to changing places, and 1048576 hands a small document over whole.
        for (const size_t piece : {size_t{1}, size_t{7}, size_t{1} << 20}) {
            SCOPED_TRACE(name + " in pieces of " + std::to_string(piece));
            XmlTreeReader streamed(resolver);
            PieceSource source(bytes, piece);
            testing::internal::CaptureStdout();
            const bool ok = streamed.importStream(source);
            const std::string output = testing::internal::GetCapturedStdout();
            EXPECT_EQ(ok, expected.ok);
            EXPECT_EQ(output, expected.output);
            EXPECT_EQ(paragraphText(streamed), paragraphText(fromFile));
            // After a failed read there is no element, and following the null pointer would crash.
            if (ok) {
                EXPECT_EQ(streamed.getElement("/vn:project/vn:texts/vn:text")->attribute("title"),
                          fromFile.getElement("/vn:project/vn:texts/vn:text")->attribute("title"));
            }
        }
    }
}

// A list read element by element can give back what it has read: every
// element not released yet, and every other part of the tree, keeps its
// values (the sanitizer build catches a read of a released part).
TEST(XmlTreeTest, ReleasingReadElementsKeepsTheRest) {
    // Titles 5, 305, 605 and so on are 40000 characters longer than the rest, so the releases
    // below cross storage of very uneven sizes.
    const auto titleOf = [](int i) {
        std::string title = "T" + std::to_string(i);
        if (i % 300 == 5) title += std::string(40000, 'w');
        return title;
    };
    std::string body = "<vn:texts>";
    for (int i = 0; i < 3000; ++i) {
        body += "<vn:text id=\"t_" + std::to_string(i) + "\" title=\"" + titleOf(i) + "\"><vn:content><vn:p>p" +
                std::to_string(i) + (i % 700 == 3 ? std::string(30000, 'q') : std::string()) +
                "</vn:p></vn:content></vn:text>";
    }
    body += "</vn:texts><vn:codes>";
    for (int i = 0; i < 500; ++i) {
        body += "<vn:code id=\"c_" + std::to_string(i) + "\" name=\"C" + std::to_string(i) + "\" pos=\"" +
                std::to_string(i) + "\"/>";
    }
    // The member refers to text t_7, which is released long before the member is read. Its ref
    // value must not depend on that text.
    body += "</vn:codes><vn:groups><vn:group name=\"G\"><vn:member ref=\"t_7\"/></vn:group></vn:groups>";
    VnSchemaResolver resolver;
    XmlTreeReader reader(resolver);
    const auto run = readTree(vnq3File(body), reader);
    ASSERT_TRUE(run.ok) << run.output;
    const auto texts = reader.getElement("/vn:project/vn:texts")->children();
    ASSERT_EQ(texts.size(), 3000u);
    for (size_t i = 0; i < texts.size(); ++i) {
        // The second argument is the first element to keep, as it is read right after the call.
        // The first argument stays the front of the list, so every call names elements already
        // released, which release has to accept. For i = 0 there is nothing to give back.
        if (i > 0) reader.release(texts.front(), texts[i]);
        ASSERT_EQ(texts[i]->attribute("title"), titleOf(static_cast<int>(i))) << i;
        const std::string digits = std::to_string(i);
        const std::u16string expected = u"p" + std::u16string(digits.begin(), digits.end()) +
                                         (i % 700 == 3 ? std::u16string(30000, u'q') : std::u16string());
        ASSERT_EQ(texts[i]->child("content")->child("p")->getText(), expected) << i;
    }
    // The codes follow the texts in the document. The last release ended before the last text, so
    // these elements and the member further down must be untouched.
    const auto codes = reader.getElement("/vn:project/vn:codes")->children();
    ASSERT_EQ(codes.size(), 500u);
    for (size_t i = 0; i < codes.size(); ++i) {
        ASSERT_EQ(codes[i]->attribute("name"), "C" + std::to_string(i));
        ASSERT_EQ(codes[i]->intAttribute("pos"), static_cast<int>(i));
    }
    const XmlTreeElement* member = reader.getElement("/vn:project/vn:groups/vn:group/vn:member");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->attribute("ref"), "t_7");
}
