/*
 * Runs a project search from the filter panel, fills the result editor with the hits and can turn
 * the passages shown there into codings of a new code. onStartSearch builds the scope, finds and
 * sorts the hits, then adds them one by one while it lets waiting events through, so onAbortSearch
 * can clear searchRunning in the middle of its loop. onAutocode works on what the editor shows, so
 * it belongs after a search. onCommandEvent watches undo and redo of that autocoding and adapts
 * the filter's button.
 */
#include "controllers/SearchFilterEditorController.h"

#include <boost/make_shared.hpp>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "PreferenceManager.h"
#include "commands/CodeCommand.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"
#include "controllers/StatusController.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "filters/gui/SearchFilter.h"
#include "gui/CursorManager.h"
#include "gui/HeldKey.h"
#include "utils/PassageOrder.h"

namespace {

constexpr int RESULT_EDITOR_STYLE = 44;
constexpr int YIELD_EVERY = 50;
const wxColour AUTOCODE_COLOUR(239, 124, 0);

wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

// A main preference read as a decimal number; the fallback when it is unset.
long mainPrefNumber(const char* key, long fallback) {
    return mainPrefs && mainPrefs->keyExists(key) ? mainPrefs->GetPrefLong(key) : fallback;
}

int activeContext() {
    const auto project = Project::getActiveProject();
    return project ? CommandRegistry::getContext(project) : CommandContext::NONE;
}

// Moves the item to the end of the list (appends it when absent).
void moveToEnd(std::list<boost::shared_ptr<Memoable>>& list, const boost::shared_ptr<Memoable>& item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.splice(list.end(), list, found);
    else
        list.push_back(item);
}

// What wxYield does for the search, without its idle round: the toolkit's
// waiting events (an Escape, a click on the panel, a paint) and the
// program's queued ones are handled, but the idle events that wxYield also
// sends to every window each time wait until the search is over.
void handleWaitingEvents() {
    wxEventLoopGuarantor loop;
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (!active) return;
    while (active->Pending()) active->Dispatch();
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
}

}  // namespace

SearchFilterEditorController::SearchFilterEditorController() { CommandRegistry::enregisterObserver(*this, true); }

// Both kinds of registration are undone, or the registry and the signal senders could still call a
// destroyed object.
SearchFilterEditorController::~SearchFilterEditorController() {
    disconnectActionSlots();
    CommandRegistry::deregisterObserver(*this);
}

void SearchFilterEditorController::setSearchFilter(SearchFilter* value) {
    filter = value;
    if (!filter) return;
    filter->connectSearchFilterAction(SearchFilterAction::START_SEARCH, &SearchFilterEditorController::onStartSearch, this);
    filter->connectSearchFilterAction(SearchFilterAction::AUTOCODE, &SearchFilterEditorController::onAutocode, this);
    filter->connectSearchFilterAction(SearchFilterAction::ABORT_SEARCH, &SearchFilterEditorController::onAbortSearch, this);
    filter->connectSearchFilterAction(SearchFilterAction::RESET_SEARCH, &SearchFilterEditorController::onResetSearch, this);
    filter->connectSearchFilterAction(SearchFilterAction::DATA_CHANGED, &SearchFilterEditorController::onDataChanged, this);
    filter->connectFilterAction(FilterAction::FILTER_CHANGED, &SearchFilterEditorController::onFilterChanged, this);
}

// Packs the two switches into one number: whole word alone gives 0 + 2 = 2, both give 1 + 2 = 3,
// none gives 0. The values of SearchMode have to match this numbering.
SearchMode SearchFilterEditorController::searchModeOf(bool caseSensitive, bool wholeWord) {
    return static_cast<SearchMode>((caseSensitive ? 1 : 0) + (wholeWord ? 2 : 0));
}

// Fills scope with what the filter limits the search to, and sortOrder with the project's codes
// followed by its texts, the chosen items moved to the end of their part. A filter without limits
// leaves scope empty while sortOrder still covers the project. Without a project, only the
// filter's own items are listed.
void SearchFilterEditorController::buildScope(SearchFilter& filter, std::list<boost::shared_ptr<Memoable>>& scope,
                                              std::list<boost::shared_ptr<Memoable>>& sortOrder) {
    scope.clear();
    sortOrder.clear();
    const auto project = Project::getActiveProject();
    std::list<boost::shared_ptr<Memoable>> codeList;
    std::list<boost::shared_ptr<Memoable>> textList;
    if (project) {
        for (const auto& code : project->getCodes()) codeList.push_back(code);
        codeList.push_back(project->getMemoCode());
        // push_front turns the registry's order round: texts A, B, C are listed as C, B, A.
        for (const auto& text : DocumentRegistry::getAllTexts(project)) textList.push_front(text);
    }
    const CodeFilterData codeData = filter.getCodeFilterData();
    for (const auto& weak : codeData.getCodes(codeData.withSubcodes)) {
        if (auto code = weak.lock()) {
            scope.push_back(code);
            moveToEnd(codeList, code);
        }
    }
    const auto items = filter.getData().getTextAndGroups();
    // Walked backwards, so the first chosen text ends up last: with C, B, A listed and A, C
    // chosen, C moves first (B, A, C), then A (B, C, A).
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        // An expired item locks to null, fails both casts and is skipped; a group stands for its
        // member texts.
        const auto alive = item->lock();
        if (auto text = boost::dynamic_pointer_cast<Text>(alive)) {
            scope.push_back(text);
            moveToEnd(textList, text);
        } else if (auto group = boost::dynamic_pointer_cast<Group>(alive)) {
            const auto members = group->getMember();
            for (auto member = members.rbegin(); member != members.rend(); ++member) {
                if (auto memberText = boost::dynamic_pointer_cast<Text>(member->lock())) {
                    scope.push_back(memberText);
                    moveToEnd(textList, memberText);
                }
            }
        }
    }
    sortOrder = std::move(codeList);
    sortOrder.splice(sortOrder.end(), textList);
}

SlotResult SearchFilterEditorController::onStartSearch(SearchFilterActionSlotData) {
    if (!filter || !editor) return NEXT_SLOT;
    resultAutocoded = false;
    filter->setAborted(false);
    // Set before the event handling below, because an abort only counts while a search is marked
    // as running.
    searchRunning = true;
    CursorManager::getInstance()->busy(nullptr, this);

    // Taken once at the start, so the term, the mode and the unit stay the same for the whole run
    // even if events change the panel meanwhile.
    const SearchFilterData data = filter->getData();
    showProgress(0);

    std::list<boost::shared_ptr<Memoable>> scope;
    std::list<boost::shared_ptr<Memoable>> sortOrder;
    buildScope(*filter, scope, sortOrder);

    const SearchMode mode = searchModeOf(data.caseSensitive, data.wholeWord);
    const auto found = DocumentRegistry::find(scope, data.term, mode, Project::getActiveProject());

    editor->clear();
    editor->setEditorStyle(RESULT_EDITOR_STYLE);

    // Each hit's key is worked out once; a stable sort by the keys keeps
    // hits of equal keys in the order found.
    PassageOrder order(sortOrder);
    std::vector<std::pair<PassageIndex, boost::shared_ptr<Passage>>> hits;
    for (const auto& [document, ranges] : found) {
        for (const Range& range : ranges) {
            auto hit = boost::make_shared<DocRange>(document, range);
            hits.emplace_back(order.getPassageIndex(hit), hit);
        }
    }
    const int hitCount = static_cast<int>(hits.size());
    filter->setResultCount(hitCount);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const long wordRange = mainPrefNumber("SEARCHRESULT_WORDRANGE", 10);
    int shownProgress = 0;
    bool escapeHeld = false;
    // Follows the key without asking the display before each hit; a press
    // arrives with the events of a turn of the event loop.
    const HeldKey escape(WXK_ESCAPE);
    // Not entered when nothing was found, so the division by hitCount below never meets zero.
    for (int i = 0; i < hitCount; ++i) {
        if (escape.isHeld()) {
            escapeHeld = true;
            break;
        }
        const auto& hit = hits[static_cast<std::size_t>(i)].second;
        const auto& document = hit->getDocument();
        Range shown = hit->getRange();
        if (data.resultUnit == SearchResultUnit::WORDCOUNT)
            shown = document->getRangeByWords(shown, static_cast<int>(wordRange));
        else if (data.resultUnit == SearchResultUnit::PARAGRAPH)
            shown = document->getRangeByParagraphBounding(shown);
        editor->addText(document, shown.getStart(), shown.getLength(), false, nullptr);

        // Percent done after this hit: with 400 hits each adds 0.25, so i = 3 gives 1 and the
        // status line changes on every fourth hit. Hits that don't raise the number handle waiting
        // events when i is a multiple of 50.
        const int progress = static_cast<int>((100.0 / hitCount) * (i + 1));
        if (progress > shownProgress) {
            showProgress(progress);
            shownProgress = progress;
        } else if (i % YIELD_EVERY == 0) {
            handleWaitingEvents();
        }
        // Turned off by onAbortSearch while events were handled; the hits added so far stay in the
        // editor.
        if (!searchRunning) break;
    }
    // Escape leaves searchRunning set, so unlike an abort through the panel it ends with
    // NEXT_SLOT; the filter learns of it through this flag.
    if (escapeHeld) filter->setAborted(true);

    editor->setSearchString(data.term, mode);
    editor->updateShowMemos();
    // Counted from the editor's blocks, so after an early stop it covers just the passages that
    // were added, while the result count above covers all hits.
    filter->setPassageCount(static_cast<int>(Block::getPassagesFrom(editor->getStartBlock()).size()));

    // Has to be worked out before the flag is cleared, since the flag alone tells an aborted
    // search (BREAK_HANDLING) from one that ran on.
    const SlotResult result = searchRunning ? NEXT_SLOT : BREAK_HANDLING;
    searchRunning = false;
    CursorManager::getInstance()->reset();
    return result;
}

void SearchFilterEditorController::showProgress(int progress) {
    StatusController::getInstance().setStatusText(uiText("PROCESSING_SEARCH"), 1000, progress, wxNullColour);
}

SlotResult SearchFilterEditorController::onAbortSearch(SearchFilterActionSlotData) {
    if (searchRunning) searchRunning = false;
    return NEXT_SLOT;
}

SlotResult SearchFilterEditorController::onResetSearch(SearchFilterActionSlotData) {
    resultAutocoded = false;
    if (editor) editor->clear();
    return NEXT_SLOT;
}

SlotResult SearchFilterEditorController::onDataChanged(SearchFilterActionSlotData) {
    if (filter) filter->resetSearch();
    return NEXT_SLOT;
}

SlotResult SearchFilterEditorController::onFilterChanged(FilterActionSlotData) {
    if (filter) filter->resetSearch();
    return NEXT_SLOT;
}

// An undo or redo inside the autocode context is only noted; the button changes at the next
// CONTEXT_END, once for the whole run however many commands it holds. An undo refreshes the
// button, a redo hides it. The button stays as it is unless the present result was autocoded.
void SearchFilterEditorController::onCommandEvent(CommandEvent* event) {
    if (!event) return;
    const CommandEventType type = event->getEventType();
    const bool inAutocode = activeContext() == CommandContext::AUTOCODE;
    if (type == CommandEventType::UNDO && inAutocode) autocodeUndone = true;
    if (type == CommandEventType::CONTEXT_END && autocodeUndone && resultAutocoded) {
        if (filter) filter->refreshAutoCodeButton();
        autocodeUndone = false;
    }
    if (type == CommandEventType::REDO && inAutocode) autocodeRedone = true;
    if (type == CommandEventType::CONTEXT_END && autocodeRedone && resultAutocoded) {
        if (filter) filter->hideAutoCodeButton();
        autocodeRedone = false;
    }
}

// --- autocode ---

std::wstring SearchFilterEditorController::buildAutocodeMemo(const SearchFilterData& data) {
    // With the label T, the term oak and both switches set, the line reads T: oak(C, W), where C
    // and W are the translated names of the switches.
    std::wstring memo = uiText("SEARCH_TERM").ToStdWstring() + L": " + data.term;
    if (data.caseSensitive || data.wholeWord) {
        memo += L"(";
        if (data.caseSensitive) memo += uiText("CASE_SENSE").ToStdWstring();
        if (data.caseSensitive && data.wholeWord) memo += L", ";
        if (data.wholeWord) memo += uiText("WHOLE_WORD").ToStdWstring();
        memo += L")";
    }
    memo += L"\n" + uiText("SEARCH_RANGE").ToStdWstring() + L": ";
    if (data.empty()) {
        memo += uiText("WHOLE_PROJECT").ToStdWstring();
    } else if (data.textsEmpty() && data.codesEmpty()) {
        // Limited by groups alone: their names stand for the range.
        for (const auto& weak : data.getGroups())
            if (auto group = weak.lock()) memo += group->getName() + L"; ";
    } else {
        for (const auto& weak : data.getTexts())
            if (auto text = weak.lock()) memo += text->getTitle() + L"; ";
        // Only the chosen codes are named; their subcodes are left out even if the search took
        // them in.
        for (const auto& weak : data.getCodes(false))
            if (auto code = weak.lock()) memo += code->getPath() + L"; ";
    }
    memo += L"\n" + uiText("VIEW_AS").ToStdWstring() + L": ";
    switch (data.resultUnit) {
        case SearchResultUnit::WORD:
            memo += uiText("WORD").ToStdWstring();
            break;
        case SearchResultUnit::WORDCOUNT:
            memo += wxString::Format(uiText("WORD_COUNT"), static_cast<int>(mainPrefNumber("SEARCHRESULT_WORDRANGE", 10)))
                        .ToStdWstring();
            break;
        case SearchResultUnit::PARAGRAPH:
            memo += uiText("PARAGRAPH").ToStdWstring();
            break;
        default:
            break;
    }
    return memo;
}

// Creates a code named after the term, gives it a colour and a memo that records the search, and
// codes each passage in the editor with it. Commands run as they are made, because later ones need
// the code that the first creates. The rest hang on newCode, which hangs on the start command, so
// the run forms one bundle between the context's start and end.
SlotResult SearchFilterEditorController::onAutocode(SearchFilterActionSlotData) {
    const auto project = Project::getActiveProject();
    if (!filter || !editor || !project) return NEXT_SLOT;
    const SearchFilterData data = filter->getData();
    const std::wstring term = data.term;

    Command* start = ContextCommand::createStartCommand(CommandContext::AUTOCODE, project);
    start->execute();
    const auto root = project->getRootCode();
    // 0 or an unset preference leaves the position to the command; any other value passes the
    // child count, so with 4 children the code gets position 4, after the last.
    Command* newCode = mainPrefNumber("CODEMANAGER_INSERT_BOTTOM", 0) == 0
                           ? CodeCommand::createNewCodeCommand(term, root)
                           : CodeCommand::createNewCodeCommand(term, root, root->getChildCount());
    newCode->execute();
    start->bundleWith(newCode);
    // Fetches the code just created, so no other code may be created between the execute above and
    // this line.
    const auto code = CodeRegistry::getRecent();

    Command* colour = CodeCommand::createChangeCodeColorCommand(code, AUTOCODE_COLOUR, false);
    newCode->bundleWith(colour);
    colour->execute();

    Command* memo = DocumentCommand::createNewMemoCommand(code, buildAutocodeMemo(data), {0});
    newCode->bundleWith(memo);
    memo->execute();
    // The new memo has to be the most recent document at this point; the cast turns any other kind
    // of document into null.
    code->setMemo(boost::dynamic_pointer_cast<Memo>(DocumentRegistry::getRecent()));

    // These are the passages as shown, widened to words or paragraphs if so chosen, not the bare
    // hits; after an aborted search only those already added are coded.
    for (const auto& [document, range] : Block::getPassagesFrom(editor->getStartBlock())) {
        Command* coding = PassageCommand::createNewCodingCommand(document, range, code);
        newCode->bundleWith(coding);
        coding->execute();
    }
    Command* end = ContextCommand::createEndCommand(CommandContext::AUTOCODE, project);
    end->execute();
    newCode->bundleWith(end);
    resultAutocoded = true;
    // The keyboard goes to the coded result: there Ctrl+Z takes the coding
    // back, where the search field would take back its own last typing.
    if (editor->IsShownOnScreen()) editor->SetFocus();
    return NEXT_SLOT;
}
