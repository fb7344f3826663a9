/*
 * Collects codings and memos for the item in the summary filter, sorts them and feeds them to the
 * editor as document ranges. A filter change leads straight to buildEditorContent, which calls
 * collectSummary, and that in turn uses the static add methods to gather the material. Memos are
 * gathered in a list of their own and turned into passages afterwards, so that one ordering step
 * handles both kinds. The two relevance tests answer the reverse question, whether a given passage
 * concerns the summary, and therefore have to follow the same rules as the collecting.
 */
#include "controllers/SummaryFilterEditorController.h"

#include <boost/make_shared.hpp>

#include "PreferenceManager.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "controllers/StatusController.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "filters/gui/SummaryFilter.h"
#include "gui/CursorManager.h"
#include "mainframe/MainFrame.h"

namespace {

wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

template <class T>
boost::shared_ptr<T> firstAlive(const std::list<boost::weak_ptr<T>>& items) {
    // Looks at the front item alone: the result is null for an empty list and also when that item
    // has expired, without trying later ones.
    return items.empty() ? boost::shared_ptr<T>() : items.front().lock();
}

bool commentInText(const Comment* comment, const boost::shared_ptr<Text>& text) {
    // Compares document identity, not content; a missing comment or text counts as no match.
    return comment && text && comment->getDocument().get() == text.get();
}

}  // namespace

SummaryFilterEditorController::SummaryFilterEditorController() = default;

SummaryFilterEditorController::~SummaryFilterEditorController() { disconnectActionSlots(); }

void SummaryFilterEditorController::setSummaryFilter(SummaryFilter* value) {
    summaryFilter = value;
    if (!summaryFilter) return;
    summaryFilter->connectFilterAction(FilterAction::FILTER_CHANGED, &SummaryFilterEditorController::onFilterChange, this);
    summaryFilter->connectFilterAction(FilterAction::ACTIVATE, &SummaryFilterEditorController::onFilterActivate, this);
}

SlotResult SummaryFilterEditorController::onFilterChange(FilterActionSlotData) {
    // Another filter content means another summary, so the editor starts afresh and the states of
    // the old memo boxes are not carried over.
    buildEditorContent(false);
    if (editor) editor->updateShowMemos();
    return NEXT_SLOT;
}


// --- relevance ---

bool SummaryFilterEditorController::isPassageCodingRelevant(Passage* passage) {
    if (!summaryFilter) return false;
    const SummaryFilterData data = summaryFilter->getData();
    auto* coding = dynamic_cast<Coding*>(passage);
    if (!data.showCodings || !coding) return false;
    const auto text = firstAlive(data.getTexts());
    const auto code = firstAlive(data.getCodes(false));
    if (!text && !code) return false;
    // Accepts the three places addCodingsForText collects from: the text itself, the text's memo,
    // and the memos of comments made in the text. A new source there needs a matching test here.
    if (text) {
        Document* document = coding->getDocument().get();
        if (document == text.get() || document == text->getMemo().get()) return true;
        if (auto* memo = dynamic_cast<Memo*>(document)) {
            if (auto comment = boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock()))
                return commentInText(comment.get(), text);
        }
    }
    return code && coding->getCode() == code;
}

bool SummaryFilterEditorController::isPassageMemoRelevant(Passage* passage) {
    if (!summaryFilter) return false;
    const SummaryFilterData data = summaryFilter->getData();
    auto* comment = dynamic_cast<Comment*>(passage);
    if (!data.showMemos || !comment) return false;
    const auto text = firstAlive(data.getTexts());
    const auto code = firstAlive(data.getCodes(false));
    if (text && commentInText(comment, text)) return true;
    if (!code) return false;
    // The project's memo code stands for all comments, so with it no overlap with a coding is
    // needed. addCommentsForCode makes the same exception.
    const auto project = Project::getActiveProject();
    if (project && code == project->getMemoCode()) return true;
    // For an ordinary code a comment counts when it overlaps one of the code's codings in the same
    // document. With a coding over characters 10 to 20, a comment over 15 to 30 is relevant.
    for (const auto& coding : PassageRegistry::getCodings(code))
        if (coding->isInSameDocument(comment) && coding->intersects(comment->getRange())) return true;
    return false;
}

// --- registry and command side ---

bool SummaryFilterEditorController::isFilterActive() const { return summaryFilter && summaryFilter->isActive(); }

// --- collecting ---

void SummaryFilterEditorController::addCodingsForText(std::list<boost::shared_ptr<Passage>>& passages,
                                                      const boost::shared_ptr<Text>& text) {
    if (!text) return;
    for (const auto& coding : PassageRegistry::getCodings(boost::shared_ptr<Document>(text))) passages.push_back(coding);
    for (const auto& coding : PassageRegistry::getCodings(boost::shared_ptr<Document>(text->getMemo())))
        passages.push_back(coding);
    // Codings can also lie inside the memo of a comment. Their document is that memo and not the
    // text, so the first query does not find them.
    for (const auto& comment : PassageRegistry::getComments(boost::shared_ptr<Document>(text)))
        for (const auto& coding : PassageRegistry::getCodings(boost::shared_ptr<Document>(comment->getMemo())))
            passages.push_back(coding);
}

void SummaryFilterEditorController::addCommentsForText(std::list<boost::shared_ptr<Memo>>& memos,
                                                       const boost::shared_ptr<Text>& text) {
    if (!text) return;
    const auto nullMemo = DocumentRegistry::getNullMemo();
    for (const auto& comment : PassageRegistry::getComments(boost::shared_ptr<Document>(text))) {
        // Comments of zero length are left out, and so are those whose memo is missing or is the
        // shared null memo.
        if (comment->getLength() <= 0) continue;
        auto memo = comment->getMemo();
        if (memo && memo != nullMemo) memos.push_back(memo);
    }
}

void SummaryFilterEditorController::addCommentsForCode(std::list<boost::shared_ptr<Memo>>& memos,
                                                       const boost::shared_ptr<Code>& code) {
    if (!code) return;
    const auto nullMemo = DocumentRegistry::getNullMemo();
    // Applies the same tests as addCommentsForText, shared by both branches below.
    auto take = [&](const boost::shared_ptr<Comment>& comment) {
        if (comment->getLength() <= 0) return;
        auto memo = comment->getMemo();
        if (memo && memo != nullMemo) memos.push_back(memo);
    };
    const auto project = code->getProject();
    if (project && code == project->getMemoCode()) {
        for (const auto& comment : PassageRegistry::getComments(project)) take(comment);
        return;
    }
    // Goes from each coding to the comments in its range. The list is not checked for duplicates,
    // so a comment returned for two codings puts its memo in twice.
    for (const auto& coding : PassageRegistry::getCodings(code))
        for (const auto& comment : PassageRegistry::getComments(coding->getDocument(), coding->getRange())) take(comment);
}

std::list<std::pair<Range, boost::shared_ptr<Passage>>> SummaryFilterEditorController::collectSummary(
    const SummaryFilterData& data) const {
    std::list<boost::shared_ptr<Passage>> passages;
    std::list<boost::shared_ptr<Memo>> memos;
    const auto nullMemo = DocumentRegistry::getNullMemo();
    // The first kind that is not empty decides: texts before groups, groups before codes. If the
    // chosen item has expired, the summary stays empty; the next kind is not tried.
    if (!data.textsEmpty()) {
        if (const auto text = firstAlive(data.getTexts())) {
            if (data.showCodings) addCodingsForText(passages, text);
            if (data.showMemos) addCommentsForText(memos, text);
        }
    } else if (!data.groupsEmpty()) {
        if (const auto group = firstAlive(data.getGroups())) {
            const auto members = group->getMember();
            for (const auto& member : members) {
                // Members that are not texts are skipped here, but their own memos can still be
                // taken by the showComments loop below.
                auto text = boost::dynamic_pointer_cast<Text>(member.lock());
                if (!text) continue;
                if (data.showCodings) addCodingsForText(passages, text);
                if (data.showMemos) addCommentsForText(memos, text);
            }
            if (data.showComments)
                for (const auto& member : members)
                    if (auto memoable = boost::dynamic_pointer_cast<Memoable>(member.lock()))
                        memos.push_back(memoable->getMemo());
        }
    } else if (!data.codesEmpty()) {
        if (const auto code = firstAlive(data.getCodes(false))) {
            if (data.showCodings)
                for (const auto& coding : PassageRegistry::getCodings(code)) passages.push_back(coding);
            if (data.showMemos) addCommentsForCode(memos, code);
            if (data.showComments && code->hasChildren())
                for (const auto& descendant : code->getDescendants()) {
                    auto memo = descendant->getMemo();
                    if (memo && memo != nullMemo) memos.push_back(memo);
                }
        }
    }
    // Each memo becomes a passage over its whole content so that it can be sorted together with
    // the codings. A memo of 40 characters gives the range 0 with length 40; an empty one gives
    // length 0, which the build drops later.
    for (const auto& memo : memos)
        if (memo) passages.push_back(boost::make_shared<DocRange>(memo, Range(0, memo->getContentLength())));

    std::list<SubPassage> pairs;
    for (const auto& passage : passages) {
        // An invisible passage is dropped unless it lies in the memo of a comment.
        if (passage->isInvisible()) {
            auto* memo = dynamic_cast<Memo*>(passage->getDocument().get());
            if (!memo || !boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock())) continue;
        }
        pairs.emplace_back(passage->getRange(), passage);
    }
    // The editor puts the first block of a document in front of the shown
    // ones, and a code's memo behind every text. The order list is reversed
    // for sorting, so the texts are handed over last one first and appear in
    // display order; the codes' memos come after them, last code first, and
    // appear behind the texts in the codes' order.
    std::list<boost::shared_ptr<Memoable>> owners;
    const auto project = Project::getActiveProject();
    // Without an active project the owner list stays empty. Codes go in before texts because the
    // ordering depends on this sequence.
    if (project) {
        for (const auto& code : project->getCodes()) owners.push_back(code);
        for (const auto& text : DocumentRegistry::getAllTexts(project)) owners.push_back(text);
    }
    return PassageRegistry::orderSubPassages(std::move(pairs), owners);
}

void SummaryFilterEditorController::buildEditorContent(bool keepState) {
    if (!summaryFilter || !editor) return;
    CursorManager::getInstance()->busy(nullptr, this);
    const SummaryFilterData data = summaryFilter->getData();
    MainFrame::MainLocker lock;
    const wxString loading = uiText("LOADING_SELECTIVE_VIEW");
    StatusController::getInstance().setStatusText(loading, 1000, 0, wxNullColour);
    // Collected before the editor is touched, so the old content stays in place until the new list
    // is complete.
    const auto ordered = collectSummary(data);
    if (!keepState) editor->clear();
    editor->setSelectedCodes(data.getCodes(false));
    // With keepState the passages are added while the old content is still there, since clear()
    // was skipped; flushBuffer below then brings in the new content.
    for (const auto& [range, passage] : ordered)
        if (range.getLength() > 0) editor->addText(passage->getDocument(), range.getStart(), range.getLength(), keepState, nullptr);
    if (!keepState) {
        editor->delayedRenderAll(true, loading);
    } else {
        // The memo states have to be in the buffer before it is flushed, or the new content would
        // appear without them.
        editor->restoreMemosToBuffer();
        editor->flushBuffer(loading);
    }
    CursorManager::getInstance()->reset();
}
