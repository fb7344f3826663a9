/*
 * Turns the two sides of a selection view into one DOCX document. doExport() owns the builder,
 * takes side A and then side B through header, text and comment area, and writes the file at the
 * end. Each step appends to the same builder, so the order of the calls is the order in the
 * document. Tokenizers and the warning flag are members, so both sides share them.
 */
#include "export/DocxSelectionViewExporter.h"

#include <iostream>

#include "data/Code.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/Text.h"
#include "export/BlockUtils.h"
#include "export/DocxBuilder.h"
#include "utils/Converter.h"

void DocxSelectionViewExporter::doExport(const boost::filesystem::path& path) {
    DocxBuilder builder;
    // The lambda reads this local by reference, so assigning selectionB to it further down
    // switches the side for the second call.
    SelectionViewData side = selectionA;
    const auto exportSide = [&](const char* headingKey) {
        // A side without a start block is left out whole, its codes and comments included.
        if (side.getStartBlock() == nullptr) return;
        builder.insertHeading(docx::uiText(headingKey), 1);
        exportHeaderArea(builder, side);
        exportTextArea(builder, side.getStartBlock());
        exportCommentArea(builder, side.getComments());
    };
    exportSide("SELECTION_A");
    side = selectionB;
    exportSide("SELECTION_B");
    builder.writeDocx(path);
}

void DocxSelectionViewExporter::exportHeaderArea(DocxBuilder& builder, const SelectionViewData& data) {
    builder.insertHeading(docx::uiText("CODES"), 4);
    bool first = true;
    for (const auto& code : data.getCodes()) {
        builder.newSelectionParagraph();
        builder.addText(Converter::wstr2str(code->getName()));
        // The operator is written once, after the first code, and not at all for a single code.
        // Codes A, B and C give A, operator, B, C.
        if (first && data.getCodes().size() > 1) {
            builder.newStandardParagraph();
            builder.addText(docx::uiText("EXPORT_FILTER_OP_" + toString(data.getCfOperator())));
        }
        first = false;
    }
    builder.insertHeading(docx::uiText("TEXTS"), 4);
    for (const auto& text : data.getTexts()) {
        builder.newSelectionParagraph();
        builder.addText(Converter::wstr2str(text->getTitle()));
    }
    builder.insertHeading(docx::uiText("GROUPS"), 4);
    for (const auto& group : data.getGroups()) {
        builder.newSelectionParagraph();
        builder.addText(Converter::wstr2str(group->getName()));
    }
    builder.newStandardParagraph();
}

std::list<std::list<DocumentToken>> DocxSelectionViewExporter::buildBlockTokenList(const std::list<Block*>& blocks) {
    std::list<std::list<DocumentToken>> tokenLists;
    for (const auto& passage : BlockUtils::buildBlockPassages(blocks)) tokenLists.push_back(tokenizers.getTokens(passage));
    return tokenLists;
}

void DocxSelectionViewExporter::exportTextArea(DocxBuilder& builder, Block* startBlock) {
    struct Quotation {
        std::list<std::list<DocumentToken>> tokenLists;
        std::string reference;
    };
    std::list<Quotation> quotations;
    for (const BlockList& list : BlockUtils::buildBlockLists(startBlock, &BlockUtils::sameLeader))
        quotations.push_back({buildBlockTokenList(list), Converter::wstr2str(BlockUtils::buildReferenceString(list))});
    for (const Quotation& quotation : quotations) {
        for (const auto& tokens : quotation.tokenLists)
            docx::writeShownPassage(builder, tokens, docx::MemoParagraphs::BY_OWNER);
        builder.newStandardParagraph();
        // The alignment is meant for the reference alone, so it has to follow the opening of the
        // reference's own paragraph.
        builder.addParagraphProperty("<w:jc w:val=\"right\"/>");
        builder.addText(quotation.reference);
    }
}

void DocxSelectionViewExporter::exportCommentArea(DocxBuilder& builder,
                                                  const std::list<boost::shared_ptr<Memo>>& memos) {
    // Sorting into three lists keeps the order of the memos within each kind. An owner that is
    // neither code, text nor group matches no branch, and its memo is not written.
    std::list<std::pair<std::string, boost::shared_ptr<Memo>>> codeMemos, textMemos, groupMemos;
    for (const auto& memo : memos) {
        // The locked pointer keeps the owner alive while its name is read; for an owner that is
        // gone it is null.
        const boost::shared_ptr<Memoable> owner = memo->getOwner().lock();
        if (!owner) {
            std::cout << "Das soll nicht passieren!" << std::endl;
            continue;
        }
        if (boost::dynamic_pointer_cast<Code>(owner)) {
            codeMemos.emplace_back(Converter::wstr2str(owner->getName()), memo);
        } else if (const auto text = boost::dynamic_pointer_cast<Text>(owner)) {
            textMemos.emplace_back(Converter::wstr2str(text->getTitle()), memo);
        } else if (boost::dynamic_pointer_cast<Group>(owner)) {
            groupMemos.emplace_back(Converter::wstr2str(owner->getName()), memo);
        }
    }
    builder.insertHeading(docx::uiText("COMMENTS"), 2);
    // A kind without memos still gets its heading.
    const auto writeKind = [&](const char* headingKey, const auto& entries) {
        builder.insertHeading(docx::uiText(headingKey), 3);
        for (const auto& [name, memo] : entries) {
            builder.insertHeading(name, 4);
            exportComment(builder, memo);
        }
    };
    writeKind("GROUP_COMMENTS", groupMemos);
    writeKind("TEXT_COMMENTS", textMemos);
    writeKind("CODE_COMMENTS", codeMemos);
}

void DocxSelectionViewExporter::exportComment(DocxBuilder& builder, const boost::shared_ptr<Memo>& memo) {
    // OR-ing keeps the warning of an earlier memo when later ones raise none.
    warnings |= docx::writeMemo(builder, memo, false, true);
}
