#pragma once
// Shared set-up of the project file tests: the XML library is initialised
// once for the test program, as the application does at start.
#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <string>
#include <utility>
#include <vector>

namespace vntest {

class XercesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

inline ::testing::Environment* const xercesEnvironment =
    ::testing::AddGlobalTestEnvironment(new XercesEnvironment);

// Head and tail of a current-version file around the given inner elements.
inline std::string vnq3File(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<vn:project xmlns:vn=\"http://www.varnolith.org/2020/varnolith\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith vnq3-project.xsd\">\n" +
           inner + "\n</vn:project>\n";
}

// The same for the old version.
inline std::string vnFile(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<vn:project xmlns:vn=\"http://www.varnolith.org/2013/vn/analyse\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.varnolith.org/2013/vn/analyse vn-project.xsd\">\n" +
           inner + "\n</vn:project>\n";
}

// An otherwise valid project that puts the entity "e" into a paragraph.
inline std::string projectUsingEntity() {
    return "<vn:project xmlns:vn=\"http://www.varnolith.org/2020/varnolith\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith vnq3-project.xsd\">"
           "<vn:texts><vn:text id=\"t_0\" title=\"T\"><vn:content><vn:p>&e;</vn:p></vn:content>"
           "</vn:text></vn:texts><vn:codes/><vn:groups/></vn:project>";
}

// A schema for the native namespace that accepts any content: a file that
// points at it must still be validated against the embedded schema.
inline std::string laxProjectSchema() {
    return "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "targetNamespace=\"http://www.varnolith.org/2020/varnolith\">"
           "<xs:element name=\"project\"><xs:complexType><xs:sequence>"
           "<xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
           "</xs:sequence></xs:complexType></xs:element></xs:schema>";
}

// Files that try to make the parser read the file at `secretUrl` (or
// /etc/passwd) through an external entity, an external DTD or a parameter
// entity into the paragraph of projectUsingEntity().

inline std::vector<std::string> entityAttackFiles(const std::string& secretUrl) {
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const std::string root = projectUsingEntity();
    return {
        head + "<!DOCTYPE vn:project [<!ENTITY e SYSTEM \"" + secretUrl + "\">]>" + root,
        head + "<!DOCTYPE vn:project [<!ENTITY e SYSTEM \"/etc/passwd\">]>" + root,
        head + "<!DOCTYPE vn:project SYSTEM \"" + secretUrl + "\">" + root,
        head + "<!DOCTYPE vn:project [<!ENTITY % p SYSTEM \"" + secretUrl + "\"> %p; <!ENTITY e \"x\">]>" + root,
    };
}

// A valid project whose one paragraph expands an entity to 10^10 characters.
inline std::string entityExpansionBomb() {
    std::string laughs = "<?xml version=\"1.0\"?>\n"
                         "<!DOCTYPE vn:project [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    char prev = 'a';
    for (char c = 'b'; c <= 'k'; ++c, ++prev) {
        laughs += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i) laughs += std::string("&") + prev + ";";
        laughs += "\">";
    }
    return laughs + "<!ENTITY e \"&k;\">]>" + projectUsingEntity();
}

// A document type with one internal entity "big" of 100,000 characters.
inline std::string bigEntityDoctype(const std::string& root) {
    return "<!DOCTYPE " + root + " [<!ENTITY big \"" + std::string(100000, 'x') + "\">]>";
}

inline std::string repeated(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The document in UTF-16 (little endian, with its byte-order mark), its
// XML declaration saying so.
inline std::string inUtf16(std::string ascii) {
    const std::string declaration = "<?xml version=\"1.0\"?>";
    if (ascii.compare(0, declaration.size(), declaration) == 0) {
        ascii.replace(0, declaration.size(), "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
    }
    std::string out = "\xFF\xFE";
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
}

// Small files that exhaust a reader unless it bounds them, by name: one
// 100 KB internal entity used 9,999 times (about 1 GB) in a paragraph or in
// an attribute, also in UTF-16 (which the check of the entities cannot
// read), and 200,000 nested elements that the schema does not know.
inline std::vector<std::pair<std::string, std::string>> resourceExhaustionFiles() {
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const std::string uses = repeated("&big;", 9999);
    std::string inText = projectUsingEntity();
    inText.replace(inText.find("&e;"), 3, uses);
    std::string inAttribute = projectUsingEntity();
    inAttribute.replace(inAttribute.find("title=\"T\""), 9, "title=\"" + uses + "\"");
    return {
        {"entity in text", head + bigEntityDoctype("vn:project") + inText},
        {"entity in attribute", head + bigEntityDoctype("vn:project") + inAttribute},
        {"entity in attribute, UTF-16", inUtf16(head + bigEntityDoctype("vn:project") + inAttribute)},
        {"nested unknown elements",
         vnq3File(repeated("<vn:x>", 200000) + repeated("</vn:x>", 200000) + "<vn:texts/><vn:codes/><vn:groups/>")},
    };
}

}  // namespace vntest
