#pragma once
// Writes a text or memo as a DOCX file: the formatted text only (no title,
// codings, memos or comments). Each paragraph of the document becomes a
// standard paragraph, a line feed a line break inside it; runs keep bold,
// italic, underline and strikethrough; timestamps are written in their
// marker form.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

#include "export/DocumentExporter.h"
#include "export/TextExporter.h"

class Document;
class DocumentToken;
class Text;

class DocxTextExporter : public TextExporter, public DocumentExporter {
public:
    // Goes through the document form.
    void doExport(const boost::shared_ptr<Text>& text, const boost::filesystem::path& path) override;
    // Replaces the file at the path atomically; raises std::runtime_error
    // when it cannot be written.
    void doExport(const boost::shared_ptr<Document>& document, const boost::filesystem::path& path) override;
    std::string getDefaultExtension() override { return ".docx"; }

    // The package's bytes, made in memory (for archives that embed it).
    static std::string toBytes(const boost::shared_ptr<Document>& document);
    // The document's runs as toBytes() takes them, read from the project on
    // the thread that owns it.
    static std::list<DocumentToken> readRuns(const boost::shared_ptr<Document>& document);
    // The package's bytes from the runs of readRuns(); touches no registry, so
    // it may run on another thread.
    static std::string toBytes(const std::list<DocumentToken>& runs);
    // The same; with `endsWithEmptyParagraph` the package ends with an empty
    // paragraph, as the document the runs were read from does (an exchange
    // file keeps every character).
    static std::string toBytes(const std::list<DocumentToken>& runs, bool endsWithEmptyParagraph);
};
