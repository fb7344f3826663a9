#include "export/DocxTextExporter.h"

#include <Poco/DateTime.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>

#include <exception>
#include <iostream>
#include <sstream>
#include <vector>

#include "data/Document.h"
#include "data/Text.h"
#include "loader/AtomicFileWriter.h"
#include "utils/Converter.h"

namespace {

const wchar_t PARAGRAPH_SIGN = L'\u2029';
const wchar_t TIMESTAMP_SIGN = L'\uF475';

const char* const CONTENT_TYPES =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char* const PACKAGE_RELATIONSHIPS =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// Escapes for XML text; characters XML cannot carry become blanks.
void appendEscaped(std::wstring& out, wchar_t c) {
    switch (c) {
        case L'&': out += L"&amp;"; return;
        case L'<': out += L"&lt;"; return;
        case L'>': out += L"&gt;"; return;
        default: break;
    }
    const auto v = static_cast<std::uint32_t>(c);
    if ((v < 0x20 && c != L'\t' && c != L'\n' && c != L'\r') || (v >= 0xD800 && v <= 0xDFFF) || v == 0xFFFE ||
        v == 0xFFFF || v > 0x10FFFF) {
        out += L' ';
        return;
    }
    out += c;
}

class BodyWriter {
public:
    void text(const std::wstring& s, int styles) {
        if (styles != runStyles) flushRun();
        runStyles = styles;
        runText += s;
    }
    void paragraphBreak() {
        flushRun();
        body += L"</w:p><w:p>";
    }
    std::wstring finish() {
        flushRun();
        return L"<w:p>" + body + L"</w:p>";
    }

private:
    void flushRun() {
        if (runText.empty()) return;
        body += L"<w:r>";
        if (runStyles != 0) {
            body += L"<w:rPr>";
            if (runStyles & 1) body += L"<w:b/>";
            if (runStyles & 2) body += L"<w:i/>";
            if (runStyles & 8) body += L"<w:strike/>";
            if (runStyles & 4) body += L"<w:u w:val=\"single\"/>";
            body += L"</w:rPr>";
        }
        std::wstring pending;
        const auto flushText = [&]() {
            if (pending.empty()) return;
            body += L"<w:t xml:space=\"preserve\">" + pending + L"</w:t>";
            pending.clear();
        };
        for (wchar_t c : runText) {
            if (c == L'\t') {
                flushText();
                body += L"<w:tab/>";
            } else {
                appendEscaped(pending, c);
            }
        }
        flushText();
        body += L"</w:r>";
        runText.clear();
    }

    std::wstring body;
    std::wstring runText;
    int runStyles = 0;
};

}  // namespace

std::string DocxTextExporter::documentXml(const boost::shared_ptr<Document>& document) {
    const std::wstring& content = document->getContent();
    const int length = static_cast<int>(content.size());
    std::vector<int> styleAt(content.size(), 0);
    for (Style style : StyleList::styleTypes) {
        for (const Range& run : document->getStyles().getStyleRanges(style)) {
            for (int i = std::max(0, run.getStart()); i < std::min(length, run.getEnd()); ++i) {
                styleAt[static_cast<size_t>(i)] |= static_cast<int>(style);
            }
        }
    }
    const Text* text = dynamic_cast<const Text*>(document.get());
    const std::vector<int> starts = document->getParaStarts();
    size_t nextStart = 0;
    while (nextStart < starts.size() && starts[nextStart] <= 0) ++nextStart;

    // The same walk as the plain-text extraction, so that both hold the same
    // characters.
    BodyWriter writer;
    for (int pos = 0; pos < length; ++pos) {
        bool paragraphStart = false;
        while (nextStart < starts.size() && starts[nextStart] <= pos) {
            if (starts[nextStart] == pos) paragraphStart = true;
            ++nextStart;
        }
        const wchar_t c = content[static_cast<size_t>(pos)];
        if (c == L'\n' || paragraphStart) writer.paragraphBreak();
        if (c == L'\n' || c == PARAGRAPH_SIGN) continue;
        if (c == TIMESTAMP_SIGN && text != nullptr) {
            const Timestamp stamp = text->getTimeStampOn(pos);
            if (stamp != Timestamp::NULL_TIMESTAMP) {
                writer.text(stamp.getVnString(), styleAt[static_cast<size_t>(pos)]);
                continue;
            }
        }
        writer.text(std::wstring(1, c), styleAt[static_cast<size_t>(pos)]);
    }
    const std::wstring body = writer.finish();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
           Converter::wstr2str(body) + "<w:sectPr/></w:body></w:document>";
}

std::string DocxTextExporter::toBytes(const boost::shared_ptr<Document>& document) {
    const std::string documentPart = documentXml(document);
    std::ostringstream out(std::ios::binary);
    Poco::Zip::Compress zip(out, true);
    const Poco::DateTime now;
    const auto add = [&](const std::string& bytes, const std::string& name) {
        std::istringstream in(bytes, std::ios::binary);
        zip.addFile(in, now, Poco::Path(name, Poco::Path::PATH_UNIX));
    };
    add(CONTENT_TYPES, "[Content_Types].xml");
    add(PACKAGE_RELATIONSHIPS, "_rels/.rels");
    add(documentPart, "word/document.xml");
    zip.close();
    return out.str();
}

bool DocxTextExporter::doExport(const boost::shared_ptr<Document>& document, const boost::filesystem::path& path) {
    try {
        return AtomicFileWriter::write(toBytes(document), path);
    } catch (const std::exception& e) {
        std::cerr << "DOCX export failed: " << e.what() << std::endl;
        return false;
    }
}
