#include "export/DocxCodesystemExporter.h"

#include "data/Code.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/Converter.h"

namespace {
// Follows each ancestor's name in the headings of a sub-code: a blank and an
// em dash.
const char* const ANCESTOR_MARK = " \xE2\x80\x94";
}  // namespace

void DocxCodesystemExporter::doExport(const boost::filesystem::path& path) {
    builder = DocxBuilder();
    exportCodesystem();
    exportCodes();
    builder.writeDocx(path);
}

void DocxCodesystemExporter::exportCodesystem() {
    builder.insertHeading(docx::uiText("CODESYSTEM"), 1);
    for (const auto& code : root->getChildren()) exportSubcodeTree(code, 0);
}

void DocxCodesystemExporter::exportSubcodeTree(const boost::shared_ptr<Code>& code, int depth) {
    builder.newStyleParagraph("vnCodesystem");
    for (int i = 0; i < depth; ++i) builder.addTab();
    builder.addText(Converter::wstr2str(code->getName()));
    for (const auto& child : code->getChildren()) exportSubcodeTree(child, depth + 1);
}

void DocxCodesystemExporter::exportCodes() {
    builder.insertHeading(docx::uiText("CODES"), 1);
    for (const auto& code : root->getChildren()) {
        const std::string name = Converter::wstr2str(code->getName());
        builder.insertHeading(name, 2);
        exportData(code);
        exportSubcodes(code, {name});
    }
}

void DocxCodesystemExporter::exportSubcodes(const boost::shared_ptr<Code>& code,
                                            const std::list<std::string>& ancestors) {
    for (const auto& child : code->getChildren()) {
        for (const std::string& ancestor : ancestors) builder.insertHeading(ancestor + ANCESTOR_MARK, 3);
        const std::string name = Converter::wstr2str(child->getName());
        builder.insertHeading(name, 3);
        exportData(child);
        std::list<std::string> extended = ancestors;
        extended.push_back(name);
        exportSubcodes(child, extended);
    }
}

void DocxCodesystemExporter::exportData(const boost::shared_ptr<Code>& code) {
    exportComment(code->getMemo());
    exportCodings(code);
}

void DocxCodesystemExporter::exportCodings(const boost::shared_ptr<Code>& code) {
    const boost::shared_ptr<Project>& project = code->getProject();
    std::list<boost::shared_ptr<Coding>> codings;
    for (const auto& text : DocumentRegistry::getAllTexts(project))
        codings.splice(codings.end(), PassageRegistry::getAllConnectedCodings(text, code));
    for (const auto& other : project->getCodes()) {
        const boost::shared_ptr<Document> memo = other->getMemo();
        codings.splice(codings.end(), PassageRegistry::getCodings(memo, code));
    }
    for (const auto& group : GroupRegistry::getAllGroups(project)) {
        const boost::shared_ptr<Document> memo = group->getMemo();
        codings.splice(codings.end(), PassageRegistry::getCodings(memo, code));
    }
    const std::string openSign = docx::uiText("QUOTE_OPENSIGN");
    const std::string closeSign = docx::uiText("QUOTE_CLOSESIGN");
    for (const auto& coding : codings) {
        docx::writeQuotation(builder, buildPassageTokens(coding), true, openSign, closeSign,
                             Converter::wstr2str(coding->buildReference()));
    }
}

void DocxCodesystemExporter::exportComment(const boost::shared_ptr<Memo>& memo) {
    warnings |= docx::writeMemo(builder, memo, false, false);
}

std::list<DocumentToken> DocxCodesystemExporter::buildPassageTokens(const boost::shared_ptr<Passage>& passage) {
    return tokenizers.getTokens(passage);
}
