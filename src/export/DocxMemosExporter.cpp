/*
 * Writes four sections in a fixed order into a builder that doExport renews first and writes to
 * the path last. Texts, codes and groups each get a heading followed by their memo, while a
 * commented passage is introduced by its quotation instead. Both memo writers, exportComment and
 * exportMemo, gather their warnings in the same flag.
 */
#include "export/DocxMemosExporter.h"

#include "data/Code.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "export/DocxCodesystemExporter.h"
#include "loader/CodeTreeWalk.h"
#include "utils/Converter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// A blank and an em dash in UTF-8, put after an ancestor's name so that its heading differs from
// that of the code itself.
const char* const ANCESTOR_MARK = " \xE2\x80\x94";
}  // namespace

void DocxMemosExporter::doExport(const boost::filesystem::path& path) {
    builder = DocxBuilder();
    exportTextComments();
    exportMemos();
    exportCodeComments();
    exportGroupComments();
    builder.writeDocx(path);
}

void DocxMemosExporter::exportTextComments() {
    builder.insertHeading(docx::uiText("TEXT_COMMENTS"), 1);
    for (const auto& text : DocumentRegistry::getAllTexts(project)) {
        builder.insertHeading(Converter::wstr2str(text->getTitle()), 2);
        exportComment(text->getMemo());
    }
}

void DocxMemosExporter::exportMemos() {
    builder.insertHeading(docx::uiText("MEMOS"), 1);
    const std::string openSign = docx::uiText("QUOTE_OPENSIGN");
    const std::string closeSign = docx::uiText("QUOTE_CLOSESIGN");
    for (const auto& text : DocumentRegistry::getAllTexts(project)) {
        // Goes text by text, so the quotations stand in the order of the text registry and, within
        // a text, in the order getComments gives.
        for (const auto& comment : PassageRegistry::getComments(boost::shared_ptr<Document>(text))) {
            docx::writeQuotation(builder, buildPassageTokens(comment), false, openSign, closeSign,
                                 Converter::wstr2str(comment->buildReference()));
            exportMemo(comment->getMemo());
        }
    }
}

void DocxMemosExporter::exportCodeComments() {
    builder.insertHeading(docx::uiText("CODE_COMMENTS"), 1);
    for (const auto& code : project->getRootCode()->getChildren()) {
        const std::string name = Converter::wstr2str(code->getName());
        builder.insertHeading(name, 2);
        exportComment(code->getMemo());
        // Passes the code's own name as the first ancestor, since the walk below visits only its
        // descendants.
        exportSubcodeComments(code, {name});
    }
}

void DocxMemosExporter::exportSubcodeComments(const boost::shared_ptr<Code>& code,
                                              const std::list<std::string>& ancestors) {
    // As the code system report introduces its codes: without recursion,
    // with the headings of the nearest ancestors only, however deep.
    const size_t most = DocxCodesystemExporter::MAX_REPEATED_LEVELS;
    std::vector<std::string> path(ancestors.begin(), ancestors.end());
    vn::codes::walkDepthFirst(code, path.size(), [&](const boost::shared_ptr<Code>& child, size_t above) {
        // The path may still hold names from a deeper branch; cutting it to the number above this
        // child leaves exactly its ancestors.
        path.resize(above);
        // Taking the smaller of the two keeps the unsigned subtraction from wrapping: with 2 above
        // it starts at 0 and writes both names, with 130 above it starts at 30 and writes the last
        // 100.
        for (size_t i = above - std::min(above, most); i < above; ++i) builder.insertHeading(path[i] + ANCESTOR_MARK, 3);
        std::string name = Converter::wstr2str(child->getName());
        builder.insertHeading(name, 3);
        exportComment(child->getMemo());
        path.push_back(std::move(name));
        // Becomes the count of names above each child of this code, matching the path after the
        // push.
        return above + 1;
    });
}

void DocxMemosExporter::exportGroupComments() {
    builder.insertHeading(docx::uiText("GROUP_COMMENTS"), 1);
    for (const auto& group : GroupRegistry::getAllGroups(project)) {
        builder.insertHeading(Converter::wstr2str(group->getName()), 2);
        exportComment(group->getMemo());
    }
}

void DocxMemosExporter::exportComment(const boost::shared_ptr<Memo>& memo) {
    // Differs from exportMemo only in the third argument of writeMemo; an earlier warning stays
    // set in both.
    warnings |= docx::writeMemo(builder, memo, false, false);
}

void DocxMemosExporter::exportMemo(const boost::shared_ptr<Memo>& memo) {
    warnings |= docx::writeMemo(builder, memo, true, false);
}

std::list<DocumentToken> DocxMemosExporter::buildPassageTokens(const boost::shared_ptr<Passage>& passage) {
    return tokenizers.getTokens(passage);
}
