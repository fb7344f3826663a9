/*
 * Fills one DocxBuilder in two walks below the root, first exportCodesystem for the tree and then
 * exportCodes for the codes with their data, and writes the file at the end. For each code,
 * exportData writes the memo and then the quotations. Those follow a document order that
 * orderDocuments works out once for a run, at the first code whose codings are written, and
 * exportCodings then looks up. The builder, the warning flag and that order are shared by the
 * methods, so doExport starts with a new builder and a forgotten order.
 */
#include "export/DocxCodesystemExporter.h"

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "loader/CodeTreeWalk.h"
#include "utils/Converter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Follows each ancestor's name in the headings of a sub-code: a blank and an
// em dash.
const char* const ANCESTOR_MARK = " \xE2\x80\x94";
}  // namespace

void DocxCodesystemExporter::doExport(const boost::filesystem::path& path) {
    // The builder keeps its paragraphs after writing, so without a new one a second run would
    // append to the first report.
    builder = DocxBuilder();
    // The registries may have changed since the last run.
    orderedFor.reset();
    exportCodesystem();
    exportCodes();
    builder.writeDocx(path);
}

void DocxCodesystemExporter::exportCodesystem() {
    builder.insertHeading(docx::uiText("CODESYSTEM"), 1);
    for (const auto& code : root->getChildren()) exportSubcodeTree(code, 0);
}

void DocxCodesystemExporter::exportSubcodeTree(const boost::shared_ptr<Code>& code, int depth) {
    const auto paragraph = [this](const boost::shared_ptr<Code>& shown, int level) {
        builder.newStyleParagraph("vnCodesystem");
        // Only the tabs are capped: level 3 gives 3 tabs and level 250 gives 100, while the level
        // handed on to the children keeps counting.
        for (int i = 0; i < std::min(level, MAX_REPEATED_LEVELS); ++i) builder.addTab();
        builder.addText(Converter::wstr2str(shown->getName()));
        return level + 1;
    };
    // The code's own paragraph is written while the arguments are evaluated, so before the walk;
    // its result, depth + 1, is the level of the direct children.
    vn::codes::walkDepthFirst(code, paragraph(code, depth), paragraph);
}

void DocxCodesystemExporter::exportCodes() {
    builder.insertHeading(docx::uiText("CODES"), 1);
    for (const auto& code : root->getChildren()) {
        const std::string name = Converter::wstr2str(code->getName());
        builder.insertHeading(name, 2);
        exportData(code);
        // The list starts with the code's own name because its children repeat that name as an
        // ancestor heading.
        exportSubcodes(code, {name});
    }
}

void DocxCodesystemExporter::exportSubcodes(const boost::shared_ptr<Code>& code,
                                            const std::list<std::string>& ancestors) {
    // The names along the path to the code being written; a code's children
    // are walked with the number of names above them.
    std::vector<std::string> path(ancestors.begin(), ancestors.end());
    vn::codes::walkDepthFirst(code, path.size(), [&](const boost::shared_ptr<Code>& child, size_t above) {
        // Drops the names left by the branch walked before. After A, B and C in a line, the path
        // is {A, B, C}; a sibling of B comes with above = 1, which cuts it back to {A}.
        path.resize(above);
        const size_t shown = std::min(above, static_cast<size_t>(MAX_REPEATED_LEVELS));
        // The nearest ancestors are the last names of the path: with 103 above, shown is 100 and
        // the headings start at path[3].
        for (size_t i = above - shown; i < above; ++i) builder.insertHeading(path[i] + ANCESTOR_MARK, 3);
        std::string name = Converter::wstr2str(child->getName());
        builder.insertHeading(name, 3);
        exportData(child);
        // Pushed only after the ancestor headings are written, so that the path holds above + 1
        // names when the children of this code are visited.
        path.push_back(std::move(name));
        return above + 1;
    });
}

void DocxCodesystemExporter::exportData(const boost::shared_ptr<Code>& code) {
    exportComment(code->getMemo());
    exportCodings(code);
}

void DocxCodesystemExporter::orderDocuments() {
    const boost::shared_ptr<Project> project = root->getProject();
    documentOrder.clear();
    // The first place of a document counts.
    const auto place = [this](const boost::shared_ptr<Document>& document) {
        // A document without a place gets the number of those placed so far, so places run 0, 1, 2
        // without gaps; emplace leaves an existing entry alone. The key is the bare address and
        // keeps no document alive.
        if (document) documentOrder.emplace(document.get(), documentOrder.size());
    };
    for (const auto& text : DocumentRegistry::getAllTexts(project)) {
        place(text);
        for (const auto& comment : PassageRegistry::getComments(boost::shared_ptr<Document>(text)))
            place(comment->getMemo());
        place(text->getMemo());
    }
    for (const auto& code : project->getCodes()) place(code->getMemo());
    for (const auto& group : GroupRegistry::getAllGroups(project)) place(group->getMemo());
    // Set last: if a step above throws, orderedFor still differs from the root and the next call
    // builds the order again.
    orderedFor = root;
}

void DocxCodesystemExporter::exportCodings(const boost::shared_ptr<Code>& code) {
    if (orderedFor != root) orderDocuments();
    // Only the documents that hold codings of the code are looked at, in the
    // report's order; their codings come in each document's own order.
    std::vector<std::pair<std::size_t, boost::shared_ptr<Document>>> documents;
    for (const auto& coding : PassageRegistry::getCodings(code)) {
        const boost::shared_ptr<Document>& document = coding->getDocument();
        // A coding without a document, or whose document has no place in the order, adds nothing
        // here and so is not quoted.
        const auto found = document ? documentOrder.find(document.get()) : documentOrder.end();
        if (found != documentOrder.end()) documents.emplace_back(found->second, document);
    }
    std::sort(documents.begin(), documents.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // std::unique removes only neighbours, so the sort has to come first: places 4, 1, 4 become 1,
    // 4, 4 and then 1, 4. A document left in twice would have its codings quoted twice.
    documents.erase(std::unique(documents.begin(), documents.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    documents.end());
    std::list<boost::shared_ptr<Coding>> codings;
    for (const auto& [place, document] : documents) codings.splice(codings.end(), PassageRegistry::getCodings(document, code));
    const std::string openSign = docx::uiText("QUOTE_OPENSIGN");
    const std::string closeSign = docx::uiText("QUOTE_CLOSESIGN");
    for (const auto& coding : codings) {
        docx::writeQuotation(builder, buildPassageTokens(coding), true, openSign, closeSign,
                             Converter::wstr2str(coding->buildReference()));
    }
}

void DocxCodesystemExporter::exportComment(const boost::shared_ptr<Memo>& memo) {
    // The |= keeps a warning raised by an earlier memo when a later one raises none.
    warnings |= docx::writeMemo(builder, memo, false, false);
}

std::list<DocumentToken> DocxCodesystemExporter::buildPassageTokens(const boost::shared_ptr<Passage>& passage) {
    return tokenizers.getTokens(passage);
}
