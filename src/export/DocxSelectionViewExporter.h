#pragma once
// The selection view as a DOCX document: for each side that shows something
// a heading, the chosen codes (with their operator), texts and groups, the
// shown passages each block list followed by its reference, and the comments
// of the side's comment area. Both sides share one tokenizer per document.
// Copyable, so that a worker thread may run a copy; the warning flag is then
// read from that copy.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <list>

#include "export/DocxWriting.h"
#include "views/SelectionViewExportData.h"

class Block;
class DocxBuilder;
class Memo;

class DocxSelectionViewExporter {
public:
    explicit DocxSelectionViewExporter(SelectionViewExportData data)
        : selectionA(data.getSvdA()), selectionB(data.getSvdB()) {}

    // Replaces the file at the path atomically; raises an exception derived
    // from std::exception on failure.
    void doExport(const boost::filesystem::path& path);
    bool withWarnings() const { return warnings; }

    void exportHeaderArea(DocxBuilder& builder, const SelectionViewData& data);
    void exportTextArea(DocxBuilder& builder, Block* startBlock);
    void exportCommentArea(DocxBuilder& builder, const std::list<boost::shared_ptr<Memo>>& memos);
    void exportComment(DocxBuilder& builder, const boost::shared_ptr<Memo>& memo);
    std::list<std::list<DocumentToken>> buildBlockTokenList(const std::list<Block*>& blocks);
    // How many documents were tokenized for the text areas so far.
    size_t getTokenizedDocumentCount() const { return tokenizers.size(); }

private:
    SelectionViewData selectionA;
    SelectionViewData selectionB;
    bool warnings = false;
    docx::TokenizerCache tokenizers;
};
