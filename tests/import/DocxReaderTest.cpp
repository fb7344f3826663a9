// Reading DOCX: the styles and document handlers and the package reader.
#include <gtest/gtest.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include <memory>

#include "ImportTestSupport.h"
#include "import/DocxReader.h"
#include "loader/RefiTestSupport.h"
#include "loader/XmlLoader.h"
#include "loader/XmlStrings.h"

namespace {

// Binds the prefix w to the WordprocessingML namespace. Parts that use the prefix without this
// attribute fail to parse, as NamesAreMatchedByNamespace checks. It has to be defined above
// STYLES, which is built from it during static initialization.
const std::string W = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

std::string stylesPart(const std::string& body) {
    return "<?xml version=\"1.0\"?><w:styles " + W + ">" + body + "</w:styles>";
}

// The XML declaration at the front is exactly 21 characters long, and HostilePartsAreRefused cuts
// it off by that length. Changing it here means changing the number there.
std::string documentPart(const std::string& body) {
    return "<?xml version=\"1.0\"?><w:document " + W + "><w:body>" + body + "</w:body></w:document>";
}

// "id:commands" per style.
std::string styleList(const std::vector<DocxStyle>& styles) {
    std::string out;
    for (const auto& style : styles) {
        out += style.getStyleId() + ":";
        for (const auto& c : style.getStyleCommands()) out += std::to_string(c->getCommandEnum());
        out += " ";
    }
    return out;
}

// Holds the awkward cases on purpose: document defaults, a style without an id, a property
// switched off by "0", and the id Em used twice.
const std::string STYLES = stylesPart(
    "<w:docDefaults><w:rPrDefault><w:rPr><w:i/></w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Strong\"><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\"><w:rPr><w:strike/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Em\"><w:rPr><w:i/><w:b w:val=\"0\"/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Em\"><w:rPr><w:u/></w:rPr></w:style>");

}  // namespace

TEST(DocxHandlers, StylesAreCollectedInOrder) {
    // The digits are single commands run together: "14" is command 1 (bold) and command 4
    // (strikethrough). The strikethrough comes from the style without an id, whose commands join
    // the style before it. The default italic leaves no trace, the bold with "0" adds no command,
    // and both Em styles stay in the list.
    EXPECT_EQ(styleList(DocxReader::parseStylesXml(STYLES)), "Strong:14 Em:2 Em:3 ");
    // With no earlier style to join, the commands of a style without an id are dropped.
    EXPECT_EQ(styleList(DocxReader::parseStylesXml(stylesPart("<w:style><w:rPr><w:b/></w:rPr></w:style>"))), "");
}

TEST(DocxHandlers, RunsParagraphsAndBreaks) {
    const auto styles = DocxReader::parseStylesXml(STYLES);
    // In the first case the paragraph style Strong gives bold and strikethrough. Run "b" turns off
    // only the bold, so strikethrough covers 0+2. Run "c" names Em, which replaces the paragraph
    // style for that run; of the two Em styles the first counts, giving italic and no underline.
    // Run "d" names an unknown style and so keeps the paragraph style's strikethrough, along with
    // bold.
    const struct {
        // Page breaks, field instructions, footnote references and deleted text yield nothing,
        // while link text is kept. A tab inside a run is a character, but one in the paragraph's
        // tab list is not. Of a paragraph inside a drawing only the end mark remains, and the run
        // around it goes on with its own formatting.
        std::string body;
        // Runs are start+length over the text, where a paragraph end counts as one position: in
        // "x¶yz" the bold "y" is 2+1. The end of the last paragraph is not written, and the
        // closing line feed comes from dump().
        std::string expected;
    } cases[] = {
        {"<w:p><w:pPr><w:pStyle w:val=\"Strong\"/></w:pPr><w:r><w:t>a</w:t></w:r>"
         "<w:r><w:rPr><w:b w:val=\"false\"/></w:rPr><w:t>b</w:t></w:r>"
         "<w:r><w:rPr><w:rStyle w:val=\"Em\"/></w:rPr><w:t>c</w:t></w:r>"
         "<w:r><w:rPr><w:rStyle w:val=\"Nope\"/><w:b/></w:rPr><w:t>d</w:t></w:r></w:p>",
         "abcd\nbold: 0+1 3+1\nitalic: 2+1\nstrikethrough: 0+2 3+1\n"},
        {"<w:p><w:r><w:rPr><w:u w:val=\"none\"/></w:rPr><w:t>n</w:t></w:r>"
         "<w:r><w:rPr><w:u w:val=\"double\"/></w:rPr><w:t>d</w:t></w:r>"
         "<w:r><w:rPr><w:b w:val=\"off\"/><w:i/><w:i/></w:rPr><w:t>i</w:t><w:tab/><w:t>j</w:t></w:r></w:p>",
         "ndi\\tj\nitalic: 2+3\nunderline: 1+1\n"},
        {"<w:p><w:r><w:t>a</w:t><w:br w:type=\"page\"/><w:t>b</w:t><w:br/><w:t>c</w:t><w:cr/></w:r></w:p><w:p/>",
         "ab\\nc\\n\xC2\xB6\n"},
        {"<w:tbl><w:tr><w:tc><w:p><w:r><w:t>1</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>2</w:t></w:r></w:p>"
         "</w:tc></w:tr></w:tbl>",
         "1\xC2\xB6" "2\n"},
        {"<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>HYPERLINK x</w:instrText></w:r>"
         "<w:hyperlink><w:r><w:t>link</w:t></w:r></w:hyperlink><w:r><w:footnoteReference w:id=\"1\"/></w:r>"
         "<w:del><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>",
         "link\n"},
        {"<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t><w:drawing><w:p><w:r><w:t>box</w:t></w:r></w:p></w:drawing>"
         "<w:t>y</w:t></w:r><w:r><w:object><w:drawing/><w:t>z</w:t></w:object></w:r></w:p>",
         "x\xC2\xB6yz\nbold: 0+1 2+1\n"},
        {"<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr><w:r><w:t xml:space=\"preserve\">"
         "caf&#233; &amp; &#x1F600;</w:t></w:r></w:p>",
         "caf\xC3\xA9 & \xF0\x9F\x98\x80\n"},
    };
    for (const auto& c : cases) {
        // The body is printed on failure because the rows have no names of their own.
        EXPECT_EQ(vntest::dump(DocxReader::parseDocumentXml(documentPart(c.body), styles)), c.expected) << c.body;
    }
}

// Any prefix bound to the namespace counts; the prefix alone does not. A
// binding holds inside the element that makes it and ends with it.
TEST(DocxHandlers, NamesAreMatchedByNamespace) {
    // Paragraphs in the other namespace leave neither text nor an end mark. "own prefix" fills 0
    // to 9, "back" 11 to 14, and "default" starts at 16; with its line break it is 8 long, hence
    // 16+8. The last bold applies although its val is "0", since that attribute has no prefix. In
    // "back" the italic is switched off, and the underline belongs to the other namespace through
    // its own declaration.
    const std::string other =
        "<x:document xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><x:body>"
        "<x:p><x:r><x:rPr><x:b x:val=\"1\"/></x:rPr><x:t>own prefix</x:t></x:r></x:p>"
        "<w:p xmlns:w=\"urn:elsewhere\"><w:r><w:t>foreign</w:t></w:r></w:p>"
        "<x:p xmlns:x=\"urn:elsewhere\"><x:r><x:t>rebound</x:t></x:r></x:p>"
        "<x:p><x:r><x:rPr><x:i x:val=\"0\"/><x:u xmlns:x=\"urn:elsewhere\" x:val=\"0\"/></x:rPr><x:t>back</x:t></x:r>"
        "</x:p><p xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><r><rPr><i/><b val=\"0\"/>"
        "</rPr><t>default</t><br xmlns:y=\"urn:y\"/></r></p></x:body></x:document>";
    // Only prefixed attributes are the namespace's; a declaration is no
    // attribute of the break.
    EXPECT_EQ(vntest::dump(DocxReader::parseDocumentXml(other, {})),
              "own prefix\u00B6back\u00B6default\\n\nbold: 0+10 16+8\nitalic: 16+8\n");
    const std::string undeclared = "<w:document><w:body><w:p/></w:body></w:document>";
    // A prefix that is bound nowhere is an error, not an empty document.
    EXPECT_ANY_THROW(DocxReader::parseDocumentXml(undeclared, {}));
}

TEST(DocxReader, PackagesAndTheirFailures) {
    const std::string body = documentPart("<w:p><w:pPr><w:pStyle w:val=\"Strong\"/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>");
    EXPECT_EQ(vntest::dump(DocxReader::parseDocxBytes(
                  vntest::makeZip({{"word/document.xml", body}, {"word/styles.xml", STYLES}}), "p.docx")),
              "a\nbold: 0+1\nstrikethrough: 0+1\n");
    // The styles part is optional: without it the reference to Strong finds nothing and the text
    // stays plain.
    EXPECT_EQ(vntest::dump(DocxReader::parseDocxBytes(vntest::makeZip({{"word/document.xml", body}}), "p.docx")),
              "a\n");

    try {
        DocxReader::parseDocxBytes(vntest::makeZip({{"word/other.xml", body}}), "/d/p.docx");
        // Reached only when nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to open file /d/p.docx/word/document.xml");
    }
    // Serves as the base for damaged packages: cut in half it loses the directory that a ZIP file
    // keeps at its end.
    const std::string zip = vntest::makeZip({{"word/document.xml", body}});
    // Every entity from b to f repeats the one before it eight times, so the single reference to f
    // stands for 10 * 8^5 = 327680 characters.
    const std::string entityBomb =
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
        "<w:document " + W + "><w:body><w:p><w:r><w:t>&f;</w:t></w:r></w:p></w:body></w:document>";
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                                 "<w:document " + W + "><w:body><w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:body>"
                                 "</w:document>";
    // A broken styles part fails the whole package, although a missing one does not.
    const std::string failing[] = {
        "not a zip",
        zip.substr(0, zip.size() / 2),
        vntest::makeZip({{"word/document.xml", "<w:document"}}),
        vntest::makeZip({{"word/document.xml", body}, {"word/styles.xml", "<w:styles>"}}),
        vntest::makeZip({{"word/document.xml", entityBomb}}),
    };
    for (const auto& bytes : failing) {
        // Only the first 20 bytes are printed, enough to tell text from a package without filling
        // the log with binary data.
        EXPECT_ANY_THROW(DocxReader::parseDocxBytes(bytes, "f.docx")) << bytes.substr(0, 20);
    }
    // A ZIP64 end record declaring more than the package holds is refused as
    // damaged before the archive is read (whose reader would allocate what
    // it declares).
    const std::string hugeEndRecords[] = {
        vntest::readFileBytes(vntest::testData("fuzz/docx/zip64-end-record-size.docx")),
        zip + std::string("PK\x06\x06", 4) + std::string("\0\0\0\x40\0\0\0\0", 8),
    };
    // The second record is built by hand: the ZIP64 signature, then a little-endian 64-bit size of
    // 0x40000000, one gigabyte. Its strings are given explicit lengths because the zero bytes
    // would otherwise end them early.
    for (const auto& bytes : hugeEndRecords) {
        EXPECT_THROW(DocxReader::parseDocxBytes(bytes, "f.docx"), std::runtime_error);
    }
    // An external entity is never fetched.
    std::string read;
    try {
        read = vntest::dump(DocxReader::parseDocxBytes(vntest::makeZip({{"word/document.xml", external}}), "f.docx"));
    } catch (...) {
    }
    EXPECT_EQ(read.find(boost::filesystem::path("/etc/hostname").string()), std::string::npos);
    // Two outcomes are accepted: an exception leaves the string empty, and a skipped entity gives
    // an empty paragraph, dumped as "\n". Text from a fetched file would make it longer.
    EXPECT_TRUE(read.empty() || read == "\n") << read;
    // The parser that failed reads the next package as before.
    EXPECT_EQ(vntest::dump(DocxReader::parseDocxBytes(
                  vntest::makeZip({{"word/document.xml", body}, {"word/styles.xml", STYLES}}), "p.docx")),
              "a\nbold: 0+1\nstrikethrough: 0+1\n");
}

namespace {

// The exception's message, or "no exception".
template <typename Call>
std::string failure(Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    } catch (const xercesc::SAXException& e) {
        // SAXException does not derive from std::exception and keeps its message in the parser's
        // own character type, so it needs a separate handler and a conversion.
        return vn::xml::toUtf8(e.getMessage());
    }
    return "no exception";
}

}  // namespace

// Hostile parts are refused at once: entity references that expand to more
// than a megabyte of text all told (a part that is a few hundred bytes
// packed and a billion characters expanded), elements nested past the
// readers' bound, and a document type declaration the entity check cannot
// read (a part in another encoding). Nesting just inside the bound and
// entities within it are read.
TEST(DocxReader, HostilePartsAreRefused) {
    const std::string text = "<w:p><w:r><w:t>";
    const std::string textEnd = "</w:t></w:r></w:p>";
    // The document element alone, for a prolog of its own.
    const auto element = [](const std::string& body) { return documentPart(body).substr(21); };
    std::string manyReferences;
    // 9999 references to an entity of 100000 characters make 999,900,000 characters.
    for (int i = 0; i < 9999; ++i) manyReferences += "&a;";
    const std::string expanding = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"" + std::string(100000, 'a') +
                                  "\">]>" + element(text + manyReferences + textEnd);
    // The result is depth + 4 levels deep, as document, body, run and text surround the
    // paragraphs. That is why nested(bound - 4) below lands exactly on the bound.
    const auto nested = [&](size_t depth) {
        std::string body;
        for (size_t i = 0; i < depth; ++i) body += "<w:p>";
        body += "<w:r><w:t>deep</w:t></w:r>";
        for (size_t i = 0; i < depth; ++i) body += "</w:p>";
        return documentPart(body);
    };
    // UTF-16 (little endian, with its byte-order mark).
    const auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        // Following each byte with a zero gives valid UTF-16 for ASCII input only.
        for (char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    // Has no XML declaration, so that each use can put one with its own encoding in front.
    const std::string declared = "<!DOCTYPE d [<!ENTITY who \"R1\">]>" + element(text + "&who; said" + textEnd);
    const size_t bound = XmlLoader::MAX_ELEMENT_DEPTH;
    const std::string expansionMessage = "Entity references of a DOCX part expand to more than 1048576 bytes";
    const std::string depthMessage = "Elements of a DOCX part nested deeper than " + std::to_string(bound) + " levels";
    const struct {
        const char* what;
        std::string part;
        std::string message;
    } refused[] = {
        {"expansion", expanding, expansionMessage},
        {"expansion in the styles", documentPart(""), expansionMessage},
        {"200,000 nested paragraphs", nested(200000), depthMessage},
        {"UTF-16 with a document type", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + declared),
         "A DOCX part with a document type declaration that was not checked"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // In this row the document part is a valid empty one and the expanding part goes in as the
        // styles, so the message can only come from reading the styles.
        const bool inStyles = std::string(c.what) == "expansion in the styles";
        const std::string package =
            inStyles ? vntest::makeZip({{"word/document.xml", c.part}, {"word/styles.xml", expanding}})
                     : vntest::makeZip({{"word/document.xml", c.part}});
        // Keeps what is printed during the refusal out of the test log. Google Test allows one
        // capture at a time, so it has to be ended in every round; failure() catches the expected
        // exceptions, so the end is reached.
        testing::internal::CaptureStdout();
        EXPECT_EQ(failure([&] { DocxReader::parseDocxBytes(package, "hostile.docx"); }), c.message);
        testing::internal::GetCapturedStdout();
    }
    // The package of a billion characters is a few hundred bytes.
    EXPECT_LT(vntest::makeZip({{"word/document.xml", expanding}}).size(), 1000u);

    // The deepest paragraphs that fit: document, body, paragraphs, run, text
    // (the last paragraph's end is no paragraph of its own).
    std::string paragraphEnds;
    // bound - 4 paragraphs are nested and the last end is not written, which leaves bound - 5
    // marks. With a bound of 100 that would be 96 paragraphs and 95 marks.
    for (size_t i = 0; i < bound - 5; ++i) paragraphEnds += "\u00B6";
    const struct {
        const char* what;
        std::string part;
        std::string expected;
    } read[] = {
        {"nesting at the bound", nested(bound - 4), "deep" + paragraphEnds + "\n"},
        {"entities within the bound", "<?xml version=\"1.0\"?>" + declared, "R1 said\n"},
        {"UTF-16 without a document type",
         utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + element(text + "wide" + textEnd)), "wide\n"},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.what);
        std::string dumped;
        const std::string package = vntest::makeZip({{"word/document.xml", c.part}});
        EXPECT_EQ(failure([&] { dumped = vntest::dump(DocxReader::parseDocxBytes(package, "f.docx")); }), "no exception");
        EXPECT_EQ(dumped.size(), c.expected.size());
        // Compared as a condition, not with EXPECT_EQ, so that a mismatch prints at most 100 bytes
        // of a possibly very long text.
        EXPECT_TRUE(dumped == c.expected) << dumped.substr(0, 100);
    }
}

namespace {

// Counts warnings and recoverable errors only. Fatal errors keep the base class's handling and are
// not part of the count.
class ErrorCounter : public xercesc::DefaultHandler {
public:
    void warning(const xercesc::SAXParseException&) override { ++reports; }
    void error(const xercesc::SAXParseException&) override { ++reports; }
    int reports = 0;
};

}  // namespace

// A well-formed part in a namespace that has no grammar is read without a
// single error or warning from the parser.
TEST(DocxReader, ReaderReportsNothingForWellFormedParts) {
    // Xerces has to be initialized before the factory can create a reader.
    vn::xml::ensurePlatform();
    for (const std::string& part : {STYLES, documentPart("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t></w:r></w:p>"
                                                           "<w:p xmlns:x=\"urn:other\"><x:y/></w:p>")}) {
        std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        // Applies the importer's own settings, so the count reflects the configuration that
        // DocxReader sets up and not the parser's defaults.
        DocxReader::initSaxReader(*reader);
        ErrorCounter counter;
        reader->setContentHandler(&counter);
        reader->setErrorHandler(&counter);
        // The final false leaves the buffer with part, which therefore has to outlive the parse.
        const xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(part.data()), part.size(),
                                               u"part", false);
        reader->parse(input);
        EXPECT_EQ(counter.reports, 0) << part;
    }
}
