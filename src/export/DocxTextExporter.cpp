/*
 * Builds DOCX packages from a flat list of formatted runs. Documents pass through readRuns()
 * first, then buildDocument() turns the runs into paragraphs, and the result goes to a file or
 * comes back as bytes. Reading and building are separate steps, so a caller can do them at
 * different times.
 */
#include "export/DocxTextExporter.h"

#include "data/Document.h"
#include "data/DocumentTokenizer.h"
#include "data/Text.h"
#include "export/DocxBuilder.h"
#include "loader/AtomicFileWriter.h"
#include "utils/Converter.h"

#include <stdexcept>

namespace {

// At most one trailing empty paragraph is removed: A, empty, empty ends as A, empty. With
// endsWithEmptyParagraph set, one is added unless the last is already empty, so an empty run list
// gives a single empty paragraph.
DocxBuilder buildDocument(const std::list<DocumentToken>& runs, bool endsWithEmptyParagraph = false) {
    DocxBuilder builder;
    for (const DocumentToken& token : runs) {
        if (token.isParaStart()) builder.newStandardParagraph();
        if (token.isNewline()) builder.newLine();
        builder.addText(Converter::wstr2str(token.getContent()), static_cast<std::uint8_t>(token.getStylings()));
    }
    if (endsWithEmptyParagraph) {
        if (builder.getParagraphCount() == 0 || !builder.isParaEmpty()) builder.newStandardParagraph();
    } else if (builder.getParagraphCount() > 0 && builder.isParaEmpty()) {
        builder.removeLastParagraph();
    }
    return builder;
}

DocxBuilder buildDocument(const boost::shared_ptr<Document>& document) {
    return buildDocument(DocxTextExporter::readRuns(document));
}

}  // namespace

void DocxTextExporter::doExport(const boost::shared_ptr<Text>& text, const boost::filesystem::path& path) {
    // Through the base reference the call resolves to the Document overload and, being virtual,
    // comes back to this class.
    DocumentExporter& documentSide = *this;
    documentSide.doExport(boost::static_pointer_cast<Document>(text), path);
}

void DocxTextExporter::doExport(const boost::shared_ptr<Document>& document, const boost::filesystem::path& path) {
    buildDocument(document).writeDocx(path);
}

std::string DocxTextExporter::toBytes(const boost::shared_ptr<Document>& document) {
    return buildDocument(document).buildPackage();
}

std::list<DocumentToken> DocxTextExporter::readRuns(const boost::shared_ptr<Document>& document) {
    return DocumentTokenizer(document, TimestampStyle::MARKER_FORM).getAllTokens();
}

std::string DocxTextExporter::toBytes(const std::list<DocumentToken>& runs) {
    return buildDocument(runs).buildPackage();
}

std::string DocxTextExporter::toBytes(const std::list<DocumentToken>& runs, bool endsWithEmptyParagraph) {
    return buildDocument(runs, endsWithEmptyParagraph).buildPackage();
}
