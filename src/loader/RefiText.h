#pragma once
// Text as the REFI-QDA writers put it into XML: UTF-8 in which every
// character that XML 1.0 cannot carry (the control characters other than
// tab, line feed and carriage return, and U+FFFE and U+FFFF) is one blank, so
// that character counts stay the same.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class Document;

namespace refi {

// The wide text as XML-safe UTF-8 (vn::xml::xmlSafeText): surrogates and
// values above U+10FFFF become a blank as well.
std::string xmlText(const std::wstring& text);
// The UTF-8 text made XML-safe; malformed sequences become U+FFFD.
std::string xmlText(std::string utf8);

// The document's plain text (DocumentUtils::extractPlainText) with every
// character of it: a last, empty paragraph gives a line feed at the end, so
// that the text is as long as the document and its selections fit it.
std::string plainText(const boost::shared_ptr<Document>& document);
// Whether the document's last paragraph is empty and not its only one.
bool endsWithEmptyParagraph(const boost::shared_ptr<Document>& document);

// "#RRGGBB" of the colour's red, green and blue; the default code colour for
// a colour that is not valid.
std::string colourText(const class wxColour& colour);

// The namespace of the XML Schema instance attributes.
inline constexpr const char* XSI_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";
// The published schema locations.
inline constexpr const char* CODEBOOK_SCHEMA_LOCATION =
    "urn:QDA-XML:codebook:1.0 http://schema.qdasoftware.org/versions/Codebook/v1.0/Codebook.xsd";
inline constexpr const char* PROJECT_SCHEMA_LOCATION =
    "urn:QDA-XML:project:1.0 http://schema.qdasoftware.org/versions/Project/v1.0/Project.xsd";

// "varnolith " and the program's version.
std::string originText();

}  // namespace refi
