// The RTF documents of the views: built from the view's export data and the
// blocks its editor shows.
#include <sstream>

#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/Passage.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "export/BlockUtils.h"
#include "export/RtfWriter.h"
#include "utils/Converter.h"
#include "utils/PointerUtils.h"
#include "views/RTFExportData.h"

namespace {

// Editors whose style has this bit write a reference line under each
// passage group.
constexpr int REFERENCE_LINES_BIT = 8;

// A memo counts only when it exists, is not the registry's shared null memo and is not empty. The
// null memo is recognised by address, so the test must compare pointers and not contents. Callers
// use this to decide whether a memo heading is written at all.
bool hasContent(const boost::shared_ptr<Memo>& memo) {
    return memo && memo.get() != DocumentRegistry::getNullMemo().get() && !memo->isEmpty();
}

// A view without an editor contributes an empty string, so callers need no null test of their own.
// The style is a bit mask: 12 (8 + 4) switches reference lines on, 7 (4 + 2 + 1) leaves them off.
std::string editorContent(Editor* editor) {
    if (!editor) return std::string();
    return RtfWriter::buildTextContent(editor->getStartBlock(), (editor->getEditorStyle() & REFERENCE_LINES_BIT) != 0);
}

// Only the first entry is looked at. If that owner has expired the result is null, even when later
// entries are still alive.
boost::shared_ptr<Memo> firstOwnerMemo(const RTFExportData& data) {
    if (data.memoables.empty()) return nullptr;
    const auto owner = data.memoables.front().lock();
    return owner ? owner->getMemo() : nullptr;
}

}  // namespace

// Assembles the whole document in memory and writes it in one go. An id without a case still gives
// a well-formed document that holds just the header.
bool RtfWriter::exportView(std::ostream& out, const RTFExportData& data) {
    std::string doc = "{\\rtf1" + buildHeader();
    // Stored before the switch, so whatever the content builders call already finds the id of the
    // current view.
    activeViewId = data.viewId;
    switch (data.viewId) {
        case 273: doc += buildSearchViewContent(data); break;
        case 275: doc += buildSelectiveViewContent(data); break;
        case 281: doc += buildSummaryViewContent(data); break;
        case 283: doc += buildTextViewContent(data); break;
        case 285: doc += buildGroupViewContent(data); break;
        default: break;
    }
    // Closes the group opened by "{\rtf1"; the builders must therefore return text with balanced
    // braces.
    doc += "}\n";
    out << doc;
    // Flushing first pushes buffered data out, so a write error that shows up only then is still
    // part of the result.
    out.flush();
    return !out.fail();
}

// Splits the block chain into groups with sameLeader and writes the passages of each group in
// turn. The reference line follows the group, not the passage: a group of three passages gives
// three parts and one reference.
std::string RtfWriter::buildTextContent(Block* startBlock, bool withReferences) {
    if (!startBlock) return std::string();
    std::string out;
    for (const BlockList& group : BlockUtils::buildBlockLists(startBlock, BlockUtils::sameLeader)) {
        for (const auto& passage : BlockUtils::buildBlockPassages(group))
            out += buildPart(passage->getDocument(), passage->getRange(), false);
        if (withReferences)
            out += style7 + "{" + asRtfString(BlockUtils::buildReferenceString(group)) + "\\par}\n";
    }
    return out;
}

std::string RtfWriter::buildTextViewContent(const RTFExportData& data) {
    std::string out = style1 + " " + getPrefAsRtf("EDITOR_MODE_LABEL_01") + "\\par\n";
    const auto texts = PointerUtils::lockList(data.texts);
    // Without a live text the document stops after the mode title; editor content and memo are
    // left out too.
    if (texts.empty()) return out;
    out += headingPrefix + asRtfString(texts.front()->getTitle()) + "\\par";
    out += editorContent(data.editor);
    const auto memo = firstOwnerMemo(data);
    if (hasContent(memo)) {
        out += style2 + "{" + getPrefAsRtf("SINGLE_VIEW_COMMENTPART_HEADER") + "\\par}\n";
        // The range from 0 to the content length covers the whole memo. This goes through
        // asStyledRtf, while the selective and summary views write memo content with asRtfString.
        out += style5 + " {" + asStyledRtf(memo, Range(0, memo->getContentLength())) + "\\par}\n";
    }
    return out;
}

std::string RtfWriter::buildSelectiveViewContent(const RTFExportData& data) {
    std::string out = style1 + " " + getPrefAsRtf("EDITOR_MODE_LABEL_02") + "\\par\n";
    // The second selection exists only in the derived record, so the record's real type must be
    // SelectiveRTFExportData. Any other record yields just the title line.
    const auto* selective = dynamic_cast<const SelectiveRTFExportData*>(&data);
    if (!selective) return out;
    const std::string selection = getPrefAsRtf("SELECTION");
    out += buildSelectionContent(selection + " A", selective->editor, selective->codes, selective->texts,
                                 selective->memoables, selective->codeFilterOperatorA, false);
    // Selection B starts on a new page only if A was written. A without live codes yields nothing,
    // and a break before B would then separate it from the title alone.
    const bool aHasCodes = !PointerUtils::lockList(selective->codes).empty();
    out += buildSelectionContent(selection + " B", selective->editorB, selective->codesB, selective->textsB,
                                 selective->memoablesB, selective->codeFilterOperatorB, aHasCodes);
    return out;
}

std::string RtfWriter::buildSelectionContent(const std::string& title, Editor* editor,
                                             const std::list<boost::weak_ptr<Code>>& codes,
                                             const std::list<boost::weak_ptr<Text>>& texts,
                                             const std::list<boost::weak_ptr<Memoable>>& memoOwners,
                                             CodeFilterOperator op, bool pageBreak) {
    const auto liveCodes = PointerUtils::lockList(codes);
    // A selection is defined by its codes: with none alive, its title, texts, editor content and
    // memos are all omitted.
    if (liveCodes.empty()) return std::string();
    std::string out = (pageBreak ? styleSubHeadlineWithPageBreak : styleSubHeadline) + " " + title + "\\par\n";

    // A single code needs no operator. With several, the operator stands after the first code and
    // the others follow, separated by commas: for P, Q and R the lines are "- P", the operator, "-
    // Q," and "- R".
    if (liveCodes.size() == 1) {
        out += buildListContent(buildCodeListTitle(), codes, "- ");
    } else {
        out += buildCodeListTitle() + "\\fs24 {";
        auto it = liveCodes.begin();
        out += "- " + asRtfString((*it)->getPath()) + "\\line ";
        out += getPrefAsRtf("EXPORT_FILTER_OP_" + toString(op)) + "\\line ";
        bool first = true;
        // The pre-increment skips the first code, which is already written above the operator.
        for (++it; it != liveCodes.end(); ++it) {
            if (!first) out += ",\\line ";
            first = false;
            out += "- " + asRtfString((*it)->getPath());
        }
        out += "\\par}\n\n";
    }

    // No live text in the list means that the selection is not limited to certain texts, so a
    // label for all texts replaces the list.
    if (PointerUtils::lockList(texts).empty()) {
        out += style2 + " " + getPrefAsRtf("ALL_TEXTS_FILTER_LABEL") + "\\par";
    } else {
        out += buildListContent(buildTextListTitle(), texts, "- ");
    }
    out += "\\par" + editorContent(editor);

    const auto owners = PointerUtils::lockList(memoOwners);
    // Memos are collected in three strings, so the output runs texts, codes, project whatever the
    // order of the owners. An owner that is neither a text nor a code adds nothing.
    std::string textMemos;
    std::string codeMemos;
    std::string projectMemo;
    boost::shared_ptr<Code> memoCode;
    for (const auto& owner : owners) {
        const auto memo = owner->getMemo();
        if (!hasContent(memo)) continue;
        const std::string content = asRtfString(memo->getContent());
        if (const auto text = boost::dynamic_pointer_cast<Text>(owner)) {
            textMemos += style4 + "{" + asRtfString(text->getTitle()) + "\\par}\n" + style5 + "{" + content + "\\par}\n";
        } else if (const auto code = boost::dynamic_pointer_cast<Code>(owner)) {
            const auto project = code->getProject();
            // The project's memo hangs on a special code. It is told apart here so that it appears
            // under its own heading and without a code path.
            if (project && code == project->getMemoCode()) {
                projectMemo += style5 + "{" + content + "\\par}\n";
            } else {
                codeMemos += style4 + "{" + asRtfString(code->getPath()) + "\\par}\n" + style5 + "{" + content +
                             "\\par}\n";
            }
        }
    }
    // The common heading needs at least one filled string, and each sub-heading needs its own, so
    // no heading stands without a memo below it.
    if (!textMemos.empty() || !codeMemos.empty() || !projectMemo.empty()) {
        out += style2 + "{" + getPrefAsRtf("SELECTIVE_VIEW_COMMENTPART_HEADER") + "\\par}\n";
        if (!textMemos.empty())
            out += style3 + "{" + getPrefAsRtf("SELECTIVE_VIEW_TEXTCOMMENT_HEADER") + "\\par}\n" + textMemos;
        if (!codeMemos.empty())
            out += style3 + "{" + getPrefAsRtf("SELECTIVE_VIEW_CODECOMMENT_HEADER") + "\\par}\n" + codeMemos;
        if (!projectMemo.empty()) out += style3 + "{" + getPrefAsRtf("ALL_MEMOS_COMMENT") + "\\par}\n" + projectMemo;
    }
    return out;
}

// Works on the base record alone, so no cast is needed. The search term is converted to a wide
// string first, because it is stored as a toolkit string.
std::string RtfWriter::buildSearchViewContent(const RTFExportData& data) {
    std::string out = style1 + " " + getPrefAsRtf("EDITOR_MODE_LABEL_03") + "\\par\n";
    out += style2 + "{" + getPrefAsRtf("SEARCH_TERM") + ": " + asRtfString(Converter::wxstr2wstr(data.searchTerm)) +
           "\\par}\n";
    out += buildListContent(buildCodeListTitle(), data.codes, "- ");
    out += buildListContent(buildTextListTitle(), data.texts, "- ");
    out += editorContent(data.editor);
    return out;
}

std::string RtfWriter::buildSummaryViewContent(const RTFExportData& data) {
    std::string out = style1 + " " + getPrefAsRtf("EDITOR_MODE_LABEL_05") + "\\par\n";
    // The three show flags belong to the derived record; with another record type only the title
    // line is returned.
    const auto* summary = dynamic_cast<const SummaryRTFExportData*>(&data);
    if (!summary) return out;
    const auto codes = PointerUtils::lockList(data.codes);
    const auto texts = PointerUtils::lockList(data.texts);
    // Just the first live code and the first live text are named, each under its own condition, so
    // either heading can be missing.
    if (!codes.empty()) out += headingPrefix + asRtfString(codes.front()->getPath()) + "\\par";
    if (!texts.empty()) out += headingPrefix + asRtfString(texts.front()->getTitle()) + "\\par";
    // For the project's memo code the list of shown parts is skipped. Without a live code the flag
    // stays false and the list is written.
    bool isMemoCode = false;
    if (!codes.empty()) {
        const auto project = codes.front()->getProject();
        isMemoCode = project && codes.front() == project->getMemoCode();
    }
    if (!isMemoCode) {
        out += "\\fs24 {";
        if (summary->showCodings) out += "- " + getPrefAsRtf("SUMMARY_CODINGS_BUT") + "\\line ";
        if (summary->showMemos) out += "- " + getPrefAsRtf("SUMMARY_MEMOS_BUT") + "\\line ";
        if (summary->showComments) out += "- " + getPrefAsRtf("SUMMARY_COMMENTS_BUT") + ",\\line ";
        out += "\\par}\n\n";
    }
    out += editorContent(data.editor);
    const auto memo = firstOwnerMemo(data);
    if (hasContent(memo)) {
        out += style2 + "{" + getPrefAsRtf("SINGLE_VIEW_COMMENTPART_HEADER") + "\\par}\n";
        out += style5 + " {" + asRtfString(memo->getContent()) + "\\par}\n";
    }
    return out;
}

// An expired group gives an empty string, so the exported document then consists of the header
// alone.
std::string RtfWriter::buildGroupViewContent(const RTFExportData& data) {
    const auto group = data.group.lock();
    if (!group) return std::string();
    std::string out = style1 + "{" + asRtfString(group->getName()) + "\\par}\n";
    out += headingPrefix + "{" + getPrefAsRtf("GROUP_COMMENT") + "\\par}\n";
    const auto memo = group->getMemo();
    // Emptiness is not tested here: the comment heading is written in any case, and an empty memo
    // gives the same empty paragraph as a missing one.
    const bool realMemo = memo && memo.get() != DocumentRegistry::getNullMemo().get();
    out += style5 + "{" + (realMemo ? asRtfString(memo->getContent()) : std::string()) + "\\par}\n";
    // The member export writes to a stream, so its output is caught in a string stream and
    // appended afterwards.
    std::ostringstream members;
    exportGroupMemberComments(group, members);
    out += members.str();
    return out;
}
