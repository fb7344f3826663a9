/*
 * Builds a DOCX package in memory while paragraphs come in one after another. Text and attributes
 * go to the last open paragraph; when enough are open, the oldest is turned into XML in `waiting`
 * and passes from there in pieces to the compression in `written`. buildPackage completes that
 * stream with the paragraphs still open and the closing XML, then puts it among the parts taken
 * from the prototype. Paragraphs that have left the open list can no longer be changed or removed.
 */
#include "export/DocxBuilder.h"

#include <Poco/Exception.h>
#include <Poco/StreamCopier.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "loader/AtomicFileWriter.h"
#include "utils/Resources.h"
#include "utils/ZipWriter.h"

// Leaves the document and body elements open for documentOutro to close. The prefixes listed in
// mc:Ignorable must be declared here too, or readers reject the part.
const std::string DocxBuilder::documentIntro =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:document"
    " xmlns:wpc=\"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:w10=\"urn:schemas-microsoft-com:office:word\""
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
    " xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\""
    " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\""
    " xmlns:wpi=\"http://schemas.microsoft.com/office/word/2010/wordprocessingInk\""
    " xmlns:wne=\"http://schemas.microsoft.com/office/word/2006/wordml\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " mc:Ignorable=\"w14 w15 wp14\"><w:body>";

// The section properties must be the last element in the body. Sizes are in twentieths of a point:
// 11906 by 16838 is 595.3 by 841.9 points, which is A4.
const std::string DocxBuilder::documentOutro =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1417\" w:right=\"1417\" w:bottom=\"1134\" "
    "w:left=\"1417\"/></w:sectPr></w:body></w:document>";

// extractCoreXml puts the current time in place of #CURDATE#.
const std::string DocxBuilder::coreXmlPrototype =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<cp:coreProperties"
    " xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:dcterms=\"http://purl.org/dc/terms/\""
    " xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "   <dcterms:created xsi:type=\"dcterms:W3CDTF\">#CURDATE#</dcterms:created>\n"
    "</cp:coreProperties>";

namespace {

// This name and DOCUMENT_PART are compared with the prototype's entry names in buildPackage and
// must match them exactly.
const char* const CORE_PART = "docProps/core.xml";
// The main document part goes to the compression in pieces of this size.
constexpr size_t WAITING_SIZE = size_t{1} << 16;
const char* const DOCUMENT_PART = "word/document.xml";

// The parts of every package: compressed once, added as they are.
struct PrototypeEntry {
    std::string name;
    bool directory;
    // Stays empty for a directory.
    ZipWriter::Compressed content;
};

// An empty result counts as missing and raises an error here, before anyone tries to unpack it.
std::string_view prototypeBytes() {
    const std::string_view bytes = vn::resources::get("docxPrototype");
    if (bytes.empty()) throw std::runtime_error("The program's DOCX prototype is missing");
    return bytes;
}

// The prototype's entries in package order, unpacked once.
const std::vector<PrototypeEntry>& prototypeEntries() {
    // A static local is initialised once even when several threads arrive together; if the lambda
    // throws, the next call tries again.
    static const std::vector<PrototypeEntry> entries = [] {
        std::vector<PrototypeEntry> result;
        const std::string_view bytes = prototypeBytes();
        try {
            std::istringstream in(std::string(bytes), std::ios::binary);
            const Poco::Zip::ZipArchive archive(in);
            // The archive lists its entries by name; the package keeps its own order.
            std::vector<const Poco::Zip::ZipLocalFileHeader*> headers;
            // The pointers lead into `archive`, so they may be used only while it lives.
            for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it) headers.push_back(&it->second);
            std::sort(headers.begin(), headers.end(),
                      [](const auto* a, const auto* b) { return a->getStartPos() < b->getStartPos(); });
            for (const Poco::Zip::ZipLocalFileHeader* header : headers) {
                PrototypeEntry entry{header->getFileName(), header->isDirectory(), {}};
                if (!entry.directory) {
                    // Reading the entry before may have left the end-of-file state set, and then
                    // seeking to this one would fail.
                    in.clear();
                    Poco::Zip::ZipInputStream part(in, *header);
                    std::ostringstream out(std::ios::binary);
                    Poco::StreamCopier::copyStream(part, out);
                    // Compressed here into the form ZipWriter takes, so later packages add the
                    // part without compressing it again.
                    entry.content = ZipWriter::compress(out.str(), ZipWriter::NORMAL);
                }
                result.push_back(std::move(entry));
            }
        } catch (const Poco::Exception& e) {
            throw std::runtime_error("The program's DOCX prototype cannot be read: " + e.displayText());
        }
        return result;
    }();
    return entries;
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the caller's structure, so threads do not overwrite each other's time as they
    // could with gmtime.
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

// The core properties change only once a second: compressed once for every
// package this thread makes within it.
const ZipWriter::Compressed& compressedCore(const std::string& xml) {
    thread_local std::string lastXml;
    thread_local ZipWriter::Compressed last;
    // Size 0 means that nothing has been compressed yet. Compressing and copying can throw and
    // both come before the two moves, so text and result still match after a failure. The returned
    // reference keeps its content until this thread asks for a different text.
    if (last.size == 0 || xml != lastXml) {
        ZipWriter::Compressed made = ZipWriter::compress(xml, ZipWriter::NORMAL);
        std::string key = xml;
        last = std::move(made);
        lastXml = std::move(key);
    }
    return last;
}

}  // namespace

// Raises an error when no paragraph is open, so one must be started before text, breaks or titles
// are added.
DocxParagraph& DocxBuilder::current() {
    if (paragraphs.empty()) throw std::logic_error("DOCX document without a paragraph");
    return paragraphs.back();
}

DocxBuilder& DocxBuilder::addText(std::string text) & {
    // Empty text adds nothing and therefore needs no open paragraph either.
    if (!text.empty()) current().appendText(std::move(text), 0);
    return *this;
}

DocxBuilder& DocxBuilder::addText(std::string text, std::uint8_t style) & {
    if (!text.empty()) current().appendText(std::move(text), style);
    return *this;
}

DocxBuilder& DocxBuilder::newPage() & {
    newStandardParagraph();
    // The break comes first in a new paragraph; text added next lands in that same paragraph, at
    // the top of the new page.
    current().addPageBreak();
    return *this;
}

// Runs before a paragraph is added, never after: the oldest leaves first, so the number of open
// paragraphs stays within OPEN_PARAGRAPHS. What leaves is appended in order, which keeps the
// document's sequence.
void DocxBuilder::leaveParagraphBehind() {
    if (paragraphs.size() < OPEN_PARAGRAPHS) return;
    waiting += paragraphs.front().toString();
    paragraphs.pop_front();
    ++writtenParagraphs;
    // Compressed in pieces large enough for the compression to run well.
    if (waiting.size() >= WAITING_SIZE) {
        // `waiting` is emptied right after it is handed over, or its paragraphs would appear
        // twice.
        written.add(waiting);
        waiting.clear();
    }
}

// Counts the XML not yet compressed and the open paragraphs; what `written` holds is left out.
size_t DocxBuilder::getHeldBytes() const {
    size_t held = waiting.size();
    for (const DocxParagraph& paragraph : paragraphs) held += paragraph.getHeldBytes();
    return held;
}

DocxBuilder& DocxBuilder::newStandardParagraph() & {
    leaveParagraphBehind();
    paragraphs.emplace_back();
    return *this;
}

// The id is looked up in the styles part, which comes from the prototype; Word shows a paragraph
// with an unknown id in its default style.
DocxBuilder& DocxBuilder::newStyleParagraph(const std::string& styleId) & {
    leaveParagraphBehind();
    paragraphs.emplace_back();
    paragraphs.back().setStyle(styleId);
    return *this;
}

DocxBuilder& DocxBuilder::newMemoParagraph() & {
    return newStyleParagraph("vnMemo");
}

DocxBuilder& DocxBuilder::newCommentParagraph() & {
    return newStyleParagraph("vnKommentar");
}

DocxBuilder& DocxBuilder::newSelectionParagraph() & {
    return newStyleParagraph("vnAuswahl");
}

DocxBuilder& DocxBuilder::newLine() & {
    current().addLineBreak();
    return *this;
}

DocxBuilder& DocxBuilder::addTab() & {
    current().addTab();
    return *this;
}

DocxBuilder& DocxBuilder::addParagraphProperty(const std::string& xml) & {
    current().addProperty(xml);
    return *this;
}

DocxBuilder& DocxBuilder::removeLastParagraph() & {
    // Tells a document whose paragraphs have all been passed on from one that never had any; the
    // latter fails in current().
    if (paragraphs.empty() && writtenParagraphs > 0)
        throw std::logic_error("The last DOCX paragraph is written already");
    // Called only for its error when the list is empty, since pop_back on an empty list is
    // undefined.
    current();
    paragraphs.pop_back();
    return *this;
}

bool DocxBuilder::isParaEmpty() {
    return current().isEmpty();
}

// Uses the paragraph that is already open, so text standing there becomes part of the title. The
// new paragraph at the end keeps later text out of it.
DocxBuilder& DocxBuilder::insertTitle(std::string text) & {
    current().appendText(std::move(text), 0);
    current().setStyle("Titel");
    return newStandardParagraph();
}

DocxBuilder& DocxBuilder::insertSubtitle(std::string text) & {
    current().appendText(std::move(text), 0);
    current().setStyle("Untertitel");
    return newStandardParagraph();
}

// Unlike a title, a heading opens its own paragraph and leaves it open, so the caller must start
// another before adding body text. Level 0 gives the style vnberschrift1, level 2 vnberschrift2
// and level 9 vnberschrift4.
DocxBuilder& DocxBuilder::insertHeading(std::string text, std::uint8_t level) & {
    const int clamped = level < 1 ? 1 : (level > 4 ? 4 : level);
    newStandardParagraph();
    current().appendText(std::move(text), 0);
    current().setStyle("vnberschrift" + std::to_string(clamped));
    return *this;
}

// The order matters: `waiting` holds older paragraphs than the open list, and the outro closes the
// body. It works on a copy of `waiting` and leaves the paragraphs open.
ZipWriter::Compressed DocxBuilder::compressedDocument() const {
    std::string tail = waiting;
    for (const DocxParagraph& paragraph : paragraphs) tail += paragraph.toString();
    tail += documentOutro;
    return written.finish(tail);
}

void DocxBuilder::extractCoreXml(std::ostream& out) {
    std::string xml = coreXmlPrototype;
    // Taken once, so every placeholder gets the same time. The search goes on behind the inserted
    // text and therefore comes to an end.
    const std::string now = utcNow();
    const std::string placeholder = "#CURDATE#";
    for (size_t at = xml.find(placeholder); at != std::string::npos; at = xml.find(placeholder, at + now.size()))
        xml.replace(at, placeholder.size(), now);
    out << xml;
}

void DocxBuilder::copyDocxPrototype(std::ostream& out) {
    out << prototypeBytes();
}

std::string DocxBuilder::buildPackage() {
    const ZipWriter::Compressed document = compressedDocument();
    std::ostringstream core(std::ios::binary);
    extractCoreXml(core);

    std::string package;
    // The writer passes on its output in pieces and this function collects them; `package` is
    // declared first because the lambda refers to it.
    ZipWriter zip([&package](std::string_view piece) {
        package.append(piece);
        return true;
    });
    // The prototype decides which parts exist and in which order. Only the document and the core
    // properties are replaced, so the text gets in only where the prototype has an entry with that
    // name.
    for (const PrototypeEntry& entry : prototypeEntries()) {
        if (entry.directory) {
            zip.addDirectory(entry.name);
        } else if (entry.name == DOCUMENT_PART) {
            zip.addFile(entry.name, document);
        } else if (entry.name == CORE_PART) {
            zip.addFile(entry.name, compressedCore(core.str()));
        } else {
            zip.addFile(entry.name, entry.content);
        }
    }
    // Writes the ZIP directory into `package`, so it must come before the return.
    zip.close();
    return package;
}

void DocxBuilder::writeDocx(const boost::filesystem::path& path) {
    // The package is complete before the file is touched, so an error while building leaves an
    // existing file as it was.
    const std::string bytes = buildPackage();
    if (!AtomicFileWriter::write(bytes, path)) throw std::runtime_error("Could not write the file " + path.string());
}
