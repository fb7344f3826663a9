#pragma once
// Writes a text or memo as a Word document (".docx"): one paragraph per
// paragraph of the document (an in-paragraph line break starts one as well),
// runs carrying bold, italic, underline and strikethrough, tabs, and each
// timestamp in its text-marker form. The paragraphs hold exactly the
// characters of the document's plain text (DocumentUtils::extractPlainText).
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class Document;

class DocxTextExporter {
public:
    // The DOCX package's bytes.
    static std::string toBytes(const boost::shared_ptr<Document>& document);
    // The main document part ("word/document.xml").
    static std::string documentXml(const boost::shared_ptr<Document>& document);
    // Writes the package to the path, replacing a file there only by a
    // complete new one; false when that fails.
    static bool doExport(const boost::shared_ptr<Document>& document, const boost::filesystem::path& path);
};
