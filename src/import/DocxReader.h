#pragma once
// Reads the text of a Word document (".docx"): its paragraphs (table cells
// and line breaks start paragraphs as well), tabs, and the bold, italic,
// underline and strikethrough of its runs. Deleted text, fields' codes,
// pictures and notes are left out.
#include <boost/filesystem/path.hpp>

#include <string>

#include "import/VnDocument.h"

class DocxReader {
public:
    // Raises an exception derived from std::exception when the file cannot
    // be read or is no Word document.
    static vn::rtf::VnDocument parseDocx(const boost::filesystem::path& path);
    // The same for the main document part's XML.
    static vn::rtf::VnDocument parseDocumentXml(const std::string& xml);
};
