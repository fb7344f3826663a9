/*
 * Writes one text as title, shown passages and comment, in the order in which doExport() calls the
 * steps on one builder.
 */
#include "export/DocxTextViewExporter.h"

#include "data/Memo.h"
#include "data/Text.h"
#include "export/BlockUtils.h"
#include "export/DocxBuilder.h"
#include "export/DocxWriting.h"
#include "utils/Converter.h"

std::list<std::list<DocumentToken>> DocxTextViewExporter::buildBlockTokenList() const {
    // The cache lives for this call only; within it the passages of one document share a
    // tokenizer.
    docx::TokenizerCache cache;
    cache.get(text);
    std::list<std::list<DocumentToken>> tokenLists;
    for (const BlockList& list : BlockUtils::buildBlockLists(startBlock, &BlockUtils::sameLeader)) {
        for (const auto& passage : BlockUtils::buildBlockPassages(list)) tokenLists.push_back(cache.getTokens(passage));
    }
    return tokenLists;
}

void DocxTextViewExporter::exportTextArea(DocxBuilder& builder) {
    for (const auto& tokens : buildBlockTokenList()) docx::writeShownPassage(builder, tokens, docx::MemoParagraphs::MEMO);
}

void DocxTextViewExporter::exportCommentArea(DocxBuilder& builder) {
    builder.insertHeading(docx::uiText("COMMENT"), 2);
    // The flag is set but not cleared here, so a warning stays for the life of the object.
    warnings |= docx::writeMemo(builder, text->getMemo(), false, true);
}

void DocxTextViewExporter::doExport(const boost::filesystem::path& path) {
    DocxBuilder builder;
    builder.insertHeading(Converter::wstr2str(text->getTitle()), 1);
    exportTextArea(builder);
    exportCommentArea(builder);
    builder.writeDocx(path);
}
