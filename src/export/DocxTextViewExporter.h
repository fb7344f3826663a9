#pragma once
// The text view as a DOCX document: the text's title, the passages its
// editor shows (block list by block list, commented runs highlighted) and
// the text's comment. Copyable, so that a worker thread may run a copy; the
// warning flag is then read from that copy.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <list>

#include "data/DocumentTokenizer.h"

class Block;
class DocxBuilder;
class Text;

class DocxTextViewExporter {
public:
    DocxTextViewExporter(const boost::shared_ptr<Text>& text, Block* startBlock)
        : text(text), startBlock(startBlock) {}

    // Replaces the file at the path atomically; raises an exception derived
    // from std::exception on failure.
    void doExport(const boost::filesystem::path& path);
    // Whether a memo's paragraph list was found broken (it is still written).
    bool withWarnings() const { return warnings; }

    std::list<std::list<DocumentToken>> buildBlockTokenList() const;
    void exportTextArea(DocxBuilder& builder);
    void exportCommentArea(DocxBuilder& builder);

private:
    boost::shared_ptr<Text> text;
    Block* startBlock;
    bool warnings = false;
};
