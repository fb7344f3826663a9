#pragma once
// The writer of every DOCX file: builds the paragraphs of the main document
// part and writes them into a copy of the prototype package that the program
// carries (its styles, numbering and settings give all formatting; the
// builder only names styles). Only the last few paragraphs are held as such:
// older ones are compressed as they are left behind, so that a report costs
// memory in proportion to the file it becomes. Only the main document part
// and the core properties are made at write time.
#include <boost/filesystem/path.hpp>

#include <iosfwd>
#include <string>
#include <deque>

#include "export/DocumentBuilder.h"
#include "export/DocxParagraph.h"
#include "utils/ZipWriter.h"

class DocxBuilder : public DocumentBuilder {
public:
    static const std::string documentIntro;
    static const std::string documentOutro;
    static const std::string coreXmlPrototype;

    DocxBuilder() = default;
    DocxBuilder(const DocxBuilder&) = default;
    DocxBuilder& operator=(const DocxBuilder&) = default;

    DocxBuilder& addText(std::string text) & override;
    DocxBuilder& addText(std::string text, std::uint8_t style) & override;
    DocxBuilder& newPage() & override;
    DocxBuilder& newStandardParagraph() & override;
    DocxBuilder& newMemoParagraph() & override;
    DocxBuilder& newCommentParagraph() & override;
    DocxBuilder& newLine() & override;
    DocxBuilder& insertTitle(std::string text) & override;
    DocxBuilder& insertSubtitle(std::string text) & override;
    DocxBuilder& insertHeading(std::string text, std::uint8_t level) & override;

    DocxBuilder& newStyleParagraph(const std::string& styleId) &;
    DocxBuilder& newSelectionParagraph() &;
    DocxBuilder& addTab() &;
    // Raw paragraph-property XML, e.g. "<w:jc w:val=\"right\"/>".
    DocxBuilder& addParagraphProperty(const std::string& xml) &;
    // Raises std::logic_error when the last paragraph is one of those
    // already compressed (more than OPEN_PARAGRAPHS back).
    DocxBuilder& removeLastParagraph() &;
    bool isParaEmpty();
    size_t getParagraphCount() const { return writtenParagraphs + paragraphs.size(); }
    // The bytes of the main document's body held uncompressed.
    size_t getHeldBytes() const;

    // The whole package; the paragraphs stay, so a second call gives the same
    // document with a new creation time.
    std::string buildPackage();
    // Replaces the file at the path by the package, atomically: on failure an
    // existing file stays as it was and none is created. Raises
    // std::runtime_error on failure.
    void writeDocx(const boost::filesystem::path& path);

    // The core properties with the current time (UTC), respectively the
    // unchanged prototype package.
    static void extractCoreXml(std::ostream& out);
    static void copyDocxPrototype(std::ostream& out);

    // How many of the last paragraphs stay open to change.
    static constexpr size_t OPEN_PARAGRAPHS = 16;

private:
    DocxParagraph& current();
    // Makes room for a new paragraph: the oldest open one is compressed.
    void leaveParagraphBehind();
    // The main document part, compressed.
    ZipWriter::Compressed compressedDocument() const;

    // The main document part up to the open paragraphs: compressed, and the
    // last bytes still waiting to be.
    ZipWriter::Stream written;
    std::string waiting = documentIntro;
    size_t writtenParagraphs = 0;
    // A deque: appending never moves the paragraphs already there.
    std::deque<DocxParagraph> paragraphs;
};
