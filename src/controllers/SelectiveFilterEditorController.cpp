/*
 * Turns the choice of texts, groups and codes in a selective filter into pieces of documents and
 * writes them into an editor. Each rebuild passes through buildEditorContent: collectSubPassages
 * gathers the pieces by way of foldText and the two memo searches, createMemoableSortOrder
 * supplies the owners' order, and setMultiContent fills the editor. The slots and registry
 * callbacks decide whether to rebuild now, to repaint or just to set contentOutdated.
 * onPassagesAsCodings goes the other way and reads the editor's shown ranges to create codings
 * from them. Filter and editor must both be set before anything can be built.
 */
#include "controllers/SelectiveFilterEditorController.h"

#include <wx/utils.h>

#include "PreferenceManager.h"
#include "commands/CodeCommand.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/CodeEditDlg.h"
#include "editor/Editor.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/CursorManager.h"
#include "mainframe/MainFrame.h"
#include "utils/gui/GuiUtils.h"

namespace {

constexpr int SELECTION_EDITOR_STYLE = 44;
constexpr int CARET_SCROLL_MODE = 9;
const wxColour NEW_CODE_COLOUR(4, 75, 155);

// Falls back to the key itself while no language preferences are loaded, so callers get a text in
// either case.
wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

// Turns weak references into owning ones, in the same order. Expired items are dropped, so the
// result can be shorter than the input or empty, and callers need no null check on its elements.
template <class T>
std::list<boost::shared_ptr<T>> lockAll(const std::list<boost::weak_ptr<T>>& items) {
    std::list<boost::shared_ptr<T>> result;
    for (const auto& item : items)
        if (auto locked = item.lock()) result.push_back(locked);
    return result;
}

// The code's pieces widened by those of its descendants, with OR.
template <class Query>
std::list<SubPassage> withDescendants(const boost::shared_ptr<Code>& code, bool withSubcodes, const Query& query) {
    // The OR here is fixed and independent of the filter's own operator, because a subcode counts
    // as its parent. With A (subcode A1) and B chosen, the callers therefore compute (A OR A1) op
    // B, not A op A1 op B.
    std::list<SubPassage> pieces = PassageRegistry::asSubPassage(query(code));
    if (withSubcodes)
        for (const auto& descendant : code->getDescendants())
            pieces = PassageRegistry::combineSubPassages(std::move(pieces),
                                                         PassageRegistry::asSubPassage(query(descendant)),
                                                         CodeFilterOperator::OR);
    return pieces;
}

}  // namespace

SelectiveFilterEditorController::SelectiveFilterEditorController() {
    DocumentRegistry::enregisterObserver(*this, true);
}

// Undoes the registration made in the constructor, so that the registry does not keep a reference
// to a dead observer. The dialog goes through Destroy(), the wxWidgets way to delete a window, and
// exists only if onPassagesAsCodings ever ran far enough to create it.
SelectiveFilterEditorController::~SelectiveFilterEditorController() {
    disconnectActionSlots();
    if (codeEditDlg) codeEditDlg->Destroy();
    DocumentRegistry::deregisterObserver(*this);
}

// A null filter is stored too and turns the rebuild and the relevance test into no-ops. The
// ACTIVATE slot is inherited, while the other two are implemented here.
void SelectiveFilterEditorController::setFilter(SelectiveFilter* value) {
    filter = value;
    if (!filter) return;
    filter->connectFilterAction(FilterAction::FILTER_CHANGED, &SelectiveFilterEditorController::onFilterChange, this);
    filter->connectFilterAction(FilterAction::ACTIVATE, &SelectiveFilterEditorController::onFilterActivate, this);
    filter->connectSelectiveFilterAction(SelectiveFilterAction::PASSAGES_AS_CODING,
                                         &SelectiveFilterEditorController::onPassagesAsCodings, this);
}

// --- when to rebuild ---

SlotResult SelectiveFilterEditorController::onFilterChange(FilterActionSlotData) {
    if (!filter) return NEXT_SLOT;
    // Inside a running command context the project is still changing, so the change is only noted
    // and the rebuild is left for later.
    if (activeContext() != CommandContext::NONE) {
        contentOutdated = true;
        return NEXT_SLOT;
    }
    const FilterData data = filter->getFilterData();
    // Counts texts, groups and codes together to choose how to rebuild. A single chosen code gives
    // 1, so the editor is cleared and rendered anew; one text plus one code gives 2, so the shown
    // content is replaced in one step.
    const auto chosen = data.getTextAndGroups().size() + data.getCodes(false).size();
    buildEditorContent(chosen > 1);
    return NEXT_SLOT;
}

bool SelectiveFilterEditorController::isFilterActive() const { return filter && filter->isActive(); }

// Changes of a comment end here with a repaint and are not passed on to the base class; other
// passages take the inherited path.
void SelectiveFilterEditorController::beforeUpdatePassage(PassageEvent event) {
    if (dynamic_cast<Comment*>(event.getPassage())) {
        if (editor) editor->Refresh(true, nullptr);
        return;
    }
    FilterContentController::beforeUpdatePassage(event);
}

// A shift keeps every passage's length, so no move of it outdates the
// content; a moved comment asks for a repaint, once for the whole shift.
void SelectiveFilterEditorController::beforeShiftPassages(const std::vector<Passage*>& passages) {
    if (!editor) return;
    for (Passage* passage : passages)
        if (passage && passage->getType() == PassageType::COMMENT) {
            editor->Refresh(true, nullptr);
            return;
        }
}

// Handles one special case: text inserted into the memo of a comment while the project's memo code
// is among the chosen codes. The checks run from cheap to specific, and each one that fails leaves
// contentOutdated as it was.
void SelectiveFilterEditorController::afterUpdateDocument(DocumentEvent event) {
    if (event.getMode() != EditMode::INSERT || !filter) return;
    const auto project = Project::getActiveProject();
    if (!project) return;
    const auto memoCode = project->getMemoCode();
    bool memoCodeChosen = false;
    for (const auto& code : filter->getFilterData().getCodes(false))
        if (code.lock() == memoCode) memoCodeChosen = true;
    if (!memoCodeChosen) return;
    auto* memo = dynamic_cast<Memo*>(event.getDocument());
    if (!memo || !boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock())) return;
    // Only an insertion that reaches the memo's end counts: with a content length of 13, a range
    // ending at 13 marks the content outdated, one ending at 5 does not.
    if (event.getRange().getEnd() == memo->getContentLength()) contentOutdated = true;
}

// Codings are judged by the filter and comments by what the editor shows at the moment. A coding's
// text is not checked, so one with a chosen code counts even in a text the filter leaves out.
// Passages of other kinds are never relevant.
bool SelectiveFilterEditorController::isPassageRelevant(Passage* passage) {
    if (!passage || !filter) return false;
    if (auto* coding = dynamic_cast<Coding*>(passage)) {
        const FilterData data = filter->getFilterData();
        Code* code = coding->getCode().get();
        for (const auto& chosen : lockAll(data.getCodes(false))) {
            if (chosen.get() == code) return true;
            // isDescendantOf covers deeper levels too, in line with withDescendants, which adds
            // the pieces of the descendants when the content is built.
            if (data.withSubcodes && code && code->isDescendantOf(chosen.get())) return true;
        }
        return false;
    }
    if (dynamic_cast<Comment*>(passage)) {
        if (!editor) return false;
        for (const DocRange& shown : editor->getData().ranges)
            if (shown.getDocument().get() == passage->getDocument().get() && passage->intersects(shown.getRange()))
                return true;
        return false;
    }
    return false;
}

// --- what is shown ---

std::list<SubPassage> SelectiveFilterEditorController::foldText(const boost::shared_ptr<Text>& text,
                                                                const std::list<boost::shared_ptr<Code>>& codes,
                                                                const FilterData& data) const {
    std::list<SubPassage> result;
    // With no code there is nothing to fold: comments come first, then codings, and the operator
    // plays no part. Pieces may overlap here.
    if (codes.empty()) {
        PassageRegistry::appendComments(result, text);
        auto codings = PassageRegistry::asSubPassage(PassageRegistry::getCodings(boost::shared_ptr<Document>(text)));
        result.splice(result.end(), codings);
        return result;
    }
    const auto project = Project::getActiveProject();
    // Stays null without a project. The codes come from lockAll and are not null, so none of them
    // is then taken for the memo code.
    const auto memoCode = project ? project->getMemoCode() : boost::shared_ptr<Code>();
    bool first = true;
    for (const auto& code : codes) {
        std::list<SubPassage> pieces;
        // The memo code stands for the text's comments, so its pieces are the comments and not
        // codings.
        if (code == memoCode)
            PassageRegistry::appendComments(pieces, text);
        else
            pieces = withDescendants(code, data.withSubcodes, [&text](const boost::shared_ptr<Code>& c) {
                return PassageRegistry::getAllConnectedCodings(text, c);
            });
        // The first code's pieces start the fold as they are; combining them with an empty list
        // would leave nothing under an intersecting operator. Codes A, B and C are folded from the
        // left as (A op B) op C, with the order of the filter's list.
        result = first ? std::move(pieces)
                       : PassageRegistry::combineSubPassages(std::move(result), std::move(pieces), data.codeOperator);
        first = false;
    }
    return result;
}

// Folds each group's memo by itself and then appends the results, so the operator never combines
// pieces of two different groups. Without codes the result is empty, unlike foldText, which then
// lists everything in the text.
std::list<SubPassage> SelectiveFilterEditorController::findCodingsInGroupComments(
    const std::list<boost::shared_ptr<Group>>& groups, const FilterData& data,
    const std::list<boost::shared_ptr<Code>>& codes) const {
    std::list<SubPassage> result;
    if (codes.empty()) return result;
    const auto project = Project::getActiveProject();
    const auto memoCode = project ? project->getMemoCode() : boost::shared_ptr<Code>();
    for (const auto& group : groups) {
        if (!group) continue;
        const boost::shared_ptr<Document> memo = group->getMemo();
        std::list<SubPassage> groupPieces;
        bool first = true;
        for (const auto& code : codes) {
            std::list<SubPassage> pieces;
            // The memo code contributes an empty list here but still takes part in the fold, so it
            // can affect the result through the operator.
            if (code != memoCode)
                pieces = withDescendants(code, data.withSubcodes, [&memo](const boost::shared_ptr<Code>& c) {
                    return PassageRegistry::getCodings(memo, c);
                });
            groupPieces = first ? std::move(pieces)
                                : PassageRegistry::combineSubPassages(std::move(groupPieces), std::move(pieces),
                                                                      data.codeOperator);
            first = false;
        }
        result.splice(result.end(), groupPieces);
    }
    return result;
}

// Treats all code memos as one pool: every code is looked up in all of them before the operator is
// applied. The memo code gets no special treatment and is searched for its codings like the
// others.
std::list<SubPassage> SelectiveFilterEditorController::findCodingsInCodeComments(
    const std::list<boost::shared_ptr<Code>>& codes, CodeFilterOperator op, bool withSubcodes) const {
    std::list<SubPassage> result;
    const auto project = Project::getActiveProject();
    if (!project) return result;
    std::list<boost::shared_ptr<Memo>> memos = DocumentRegistry::getAllCodeComments(project);
    const auto memoCode = project->getMemoCode();
    // The memo code's own memo is added separately, and only if it exists.
    if (memoCode && memoCode->hasMemo()) memos.push_back(memoCode->getMemo());
    bool first = true;
    for (const auto& code : codes) {
        auto pieces = withDescendants(code, withSubcodes, [&memos](const boost::shared_ptr<Code>& c) {
            return PassageRegistry::getCodings(memos, c);
        });
        result = first ? std::move(pieces) : PassageRegistry::combineSubPassages(std::move(result), std::move(pieces), op);
        first = false;
    }
    return result;
}

// Besides the pieces it hands back the texts it searched, which buildEditorContent needs for the
// sort order. The list is cleared first, so an empty filter leaves no texts from an earlier call
// in it.
std::list<SubPassage> SelectiveFilterEditorController::collectSubPassages(
    const FilterData& data, std::list<boost::shared_ptr<Text>>& texts) const {
    std::list<SubPassage> result;
    texts.clear();
    if (data.empty()) return result;
    const auto project = Project::getActiveProject();
    // A text reached twice (directly and through a group) counts twice.
    const auto chosen = lockAll(data.getTextAndGroups());
    // Decided on the locked items, so a choice whose texts and groups have all expired is treated
    // like no choice.
    const bool wholeProject = chosen.empty();
    if (wholeProject) {
        if (project) texts = DocumentRegistry::getAllTexts(project);
    } else {
        for (const auto& item : chosen) {
            if (auto text = boost::dynamic_pointer_cast<Text>(item)) {
                texts.push_back(text);
            } else if (auto group = boost::dynamic_pointer_cast<Group>(item)) {
                for (const auto& member : group->getMember())
                    if (auto memberText = boost::dynamic_pointer_cast<Text>(member.lock())) texts.push_back(memberText);
            }
        }
    }
    const auto codes = lockAll(data.getCodes(false));
    for (const auto& text : texts) result.splice(result.end(), foldText(text, codes, data));
    result.splice(result.end(), findCodingsInGroupComments(lockAll(data.getGroups()), data, codes));
    // Code memos and the memos of all groups belong to the content only while no text or group
    // narrows the search.
    if (wholeProject) {
        result.splice(result.end(), findCodingsInCodeComments(codes, data.codeOperator, data.withSubcodes));
        if (project) result.splice(result.end(), findCodingsInGroupComments(GroupRegistry::getAllGroups(project), data, codes));
    }
    return result;
}

// Defines the order of the owners: the memo code, the project's codes, then the texts in the order
// collectSubPassages found them.
std::list<boost::shared_ptr<Memoable>> SelectiveFilterEditorController::createMemoableSortOrder(
    const std::list<boost::shared_ptr<Text>>& texts) const {
    std::list<boost::shared_ptr<Memoable>> order;
    const auto project = Project::getActiveProject();
    if (project) {
        order.push_back(project->getMemoCode());
        for (const auto& code : project->getCodes()) order.push_back(code);
    }
    for (const auto& text : texts) order.push_back(text);
    return order;
}

void SelectiveFilterEditorController::setMultiContent(Editor* editor, std::list<SubPassage> pieces,
                                                      const std::list<boost::shared_ptr<Memoable>>& sortOrder,
                                                      bool keepView) {
    if (!editor) return;
    for (const auto& [range, passage] : PassageRegistry::orderSubPassages(std::move(pieces), sortOrder))
        if (range.getLength() > 0) editor->addText(passage->getDocument(), range.getStart(), range.getLength(), keepView, nullptr);
    const wxString loading = uiText("LOADING_SELECTIVE_VIEW");
    // The two ways must match the keepView flag given to addText above: either render the content
    // directly, or put the memo states into the buffer and then show it with flushBuffer.
    // Restoring after the flush would come too late for the new content.
    if (!keepView) {
        editor->renderAll(true, loading);
        editor->updateShowMemos();
    } else {
        editor->restoreMemosToBuffer();
        editor->flushBuffer(loading);
    }
}

void SelectiveFilterEditorController::buildEditorContent(bool keepView) {
    if (!filter || !editor) return;
    const FilterData data = filter->getFilterData();
    if (data.empty()) {
        editor->clear();
        return;
    }
    MainFrame::MainLocker lock;
    CursorManager::getInstance()->busy(nullptr, this);
    // Read before the editor is cleared and refilled, and set again at the end, so the user stays
    // at the same place in the same document.
    const DocPos caret = editor->getCaretPosition();

    std::list<boost::shared_ptr<Text>> texts;
    std::list<SubPassage> pieces = collectSubPassages(data, texts);
    if (!keepView) editor->clear();
    editor->setEditorStyle(SELECTION_EDITOR_STYLE);
    // Has to run before the next line, which moves the pieces away; afterwards the list could no
    // longer tell whether anything was found.
    filter->setPassagesInFilter(!pieces.empty());
    setMultiContent(editor, std::move(pieces), createMemoableSortOrder(texts), keepView);
    editor->setSelectedCodes(data.getCodes(false));
    editor->setCaretPositionAndScroll(caret.getStart(), caret.getDocument(), CARET_SCROLL_MODE);
    GuiUtils::ReLayoutParent(filter, 3);
    CursorManager::getInstance()->reset();
}

// --- passages as codings ---

SlotResult SelectiveFilterEditorController::onPassagesAsCodings(SelectiveFilterActionSlotData) {
    // Creates the code, its memo and one coding per shown range between a start and an end
    // command. All of them are bundled with the start command, which ties them into one action.
    // The dialog is made on first use and reused later.
    const auto project = Project::getActiveProject();
    if (!project || !editor) return NEXT_SLOT;
    if (!codeEditDlg) codeEditDlg = new CodeEditDlg(NEW_CODE_COLOUR, filter);
    codeEditDlg->SetPosition(wxGetMousePosition());
    const auto root = project->getRootCode();
    const std::wstring name = CodeRegistry::testTitle(uiText("UNNAMED_CODE").ToStdWstring(), root);
    {
        MainFrame::MainLocker lock;
        Command* start = ContextCommand::createStartCommand(CommandContext::PASSAGES_AS_CODINGS, project);
        start->execute();
        const long insertBottom = mainPrefs ? mainPrefs->GetPrefLong("CODEMANAGER_INSERT_BOTTOM") : 0;
        // With the preference at 0, or no preferences at all, no position is given. Otherwise the
        // child count serves as the position: under a root with 4 children the new code gets index
        // 4, behind the last one.
        Command* newCode = insertBottom == 0 ? CodeCommand::createNewCodeCommand(name, root)
                                             : CodeCommand::createNewCodeCommand(name, root, root->getChildCount());
        newCode->execute();
        start->bundleWith(newCode);
        // getRecent yields the code just created, so it has to be read right after the command ran
        // and before anything else creates a code. The memo below is fetched the same way after
        // its own command.
        const auto code = CodeRegistry::getRecent();
        Command* memo = DocumentCommand::createNewMemoCommand(code);
        start->bundleWith(memo);
        memo->execute();
        code->setMemo(boost::dynamic_pointer_cast<Memo>(DocumentRegistry::getRecent()));
        for (const DocRange& shown : editor->getData().ranges) {
            Command* coding = PassageCommand::createNewCodingCommand(shown.getDocument(), shown.getRange(), code);
            start->bundleWith(coding);
            coding->execute();
        }
        Command* end = ContextCommand::createEndCommand(CommandContext::PASSAGES_AS_CODINGS, project);
        end->execute();
        start->bundleWith(end);
        codeEditDlg->setCode(code);
        // Show returns at once, so the dialog edits a code that already exists with its memo and
        // codings.
        codeEditDlg->Show(true);
    }
    return NEXT_SLOT;
}
