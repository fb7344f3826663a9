// The code tree's modes, selection, action signal and coding counts.
#include <unordered_set>

#include "data/Coding.h"
#include "data/CodeRegistry.h"
#include "data/Passage.h"
#include "data/Project.h"
#include "gui/VnScrollPanel.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "panels/CodeTreeRow.h"
#include "dialogs/VnMenuPopup.h"
#include "utils/CollectionUtils.h"
#include "utils/gui/GuiUtils.h"

// Entries are weak, so a code that has been destroyed matches nothing and is skipped. Two entries
// are compared by object identity, not by name.
bool CodeManager::isSelected(Code* code) const {
    if (!code) return false;
    for (const auto& entry : data.selectedCodes)
        if (auto selected = entry.lock(); selected && selected.get() == code) return true;
    return false;
}

// Clears the highlights and the list together, so that labels and data.selectedCodes keep
// agreeing. No signal is sent from here; callers that change the selection for good notify
// afterwards.
void CodeManager::deselectAll() {
    for (wxWindow* child : codePanel->GetChildren())
        if (auto* label = dynamic_cast<CodeLabel*>(child)) label->setSelected(false, true);
    memoLabel->setSelected(false, true);
    data.selectedCodes.clear();
    Refresh();
}

// The list passed in must not be data.selectedCodes itself, because deselectAll empties that list
// before the loop reads it. Sends no signal; setData does that after the call.
void CodeManager::setSelections(const std::list<boost::weak_ptr<Code>>& codes) {
    deselectAll();
    // One pass over the rows, not one per code: every row of a chosen code lights.
    std::unordered_set<const Code*> chosen;
    const auto memoCode = memoLabel->getCode().lock();
    for (const auto& entry : codes) {
        auto code = entry.lock();
        if (code && code == memoCode)
            memoLabel->setSelected(true, true);
        else if (code)
            chosen.insert(code.get());
        // Each entry is kept, also one whose code is gone or has no label at the moment, so the
        // list can hold more codes than there are lit rows.
        data.selectedCodes.push_back(entry);
    }
    if (!chosen.empty()) {
        for (wxWindow* child : codePanel->GetChildren()) {
            auto* label = dynamic_cast<CodeLabel*>(child);
            if (!label) continue;
            auto code = label->getCode().lock();
            if (code && chosen.count(code.get())) label->setSelected(true, true);
        }
    }
    Refresh();
}

// Takes one code out of the selection and tells the parent through a queued button event carrying
// this panel's id. The event is handled later from the event loop, when the list and the label
// have both been brought up to date.
void CodeManager::deselect(const boost::weak_ptr<Code>& weak) {
    auto code = weak.lock();
    bool removed = false;
    for (auto it = data.selectedCodes.begin(); it != data.selectedCodes.end(); ++it) {
        if (code && it->lock() == code) {
            data.selectedCodes.erase(it);
            removed = true;
            // The erase has invalidated the iterator, so the loop must end here.
            break;
        }
    }
    if (removed && GetParent()) {
        wxCommandEvent event(wxEVT_BUTTON, GetId());
        event.SetEventObject(this);
        event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        // The queue takes ownership of the event, hence the heap copy of the local one.
        wxQueueEvent(GetParent()->GetEventHandler(), event.Clone());
    }
    // The label is unlit even if the code was not in the list.
    if (code && code == memoLabel->getCode().lock())
        memoLabel->setSelected(false, true);
    else if (CodeLabel* label = findLabel(code))
        label->setSelected(false, true);
}

void CodeManager::setData(CodeManagerData newData) {
    // An equal selection only repaints and sends no signal, so a slot that hands the same
    // selection back does not start another round.
    if (CollectionUtils::sameItems(data.selectedCodes, newData.selectedCodes)) {
        Refresh();
        return;
    }
    auto codes = newData.selectedCodes;
    setSelections(codes);
    notifyCodeSelection();
    Refresh();
}

bool CodeManager::notifyCodeSelection() {
    return notifyCodeManagerAction(CodeManagerAction::SELECT_CODE) == NEXT_SLOT;
}

void CodeManager::notifyOpenCode() { notifyCodeManagerAction(CodeManagerAction::OPEN_CODE); }

// A code that no longer exists counts as handled and sends nothing. lastClickedCode is set before
// the signal, so that slots can already read the clicked code from it.
bool CodeManager::notifyCodeClick(const boost::weak_ptr<Code>& weak) {
    auto code = weak.lock();
    if (!code) return true;
    lastClickedCode = code;
    return notifyCodeManagerAction(CodeManagerAction::CLICK_CODE) == NEXT_SLOT;
}

// The event's integer picks the action: 2 opens the code and selects it exclusively, 3 brings the
// tool bar to the row, 1 is a plain selection or coding click. Events from labels outside this
// panel or from disabled labels are dropped.
void CodeManager::onCodeLabelEvent(wxCommandEvent& event) {
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* label = dynamic_cast<CodeLabel*>(window);
    if (!label || !GuiUtils::isChildOf(this, window) || !label->IsEnabled()) return;
    auto code = label->getCode().lock();
    switch (event.GetInt()) {
        case 2:
            notifyOpenCode();
            // With noClick set, the code is selected even in CODING mode, where the call would
            // otherwise report a code click.
            onCodeLabelSelect(label, true, true);
            break;
        case 3: {
            auto project = code ? code->getProject() : boost::shared_ptr<Project>();
            const bool memoRow = label == memoLabel || (project && project->getMemoCode() == code);
            // While the edit menu is open the tool bar stays with its row, so the menu's commands
            // keep their code.
            const bool menuShown = toolPopup->getEditMenu() && toolPopup->getEditMenu()->IsShown();
            if (code && !memoRow && !menuShown) {
                // The code must be set first: assignToEntityLabel enables the operations and
                // checks a drag against the assigned code.
                toolPopup->setAssignedCode(code);
                toolPopup->assignToEntityLabel(label);
            }
            break;
        }
        case 1:
            if ((state.mode & (CodeManagerMode::CODING | CodeManagerMode::SELECT_ON_CLICK)) == 0) {
                Refresh();
            } else if (label == memoLabel && (state.mode & CodeManagerMode::MEMO_ROW_LOCKED)) {
                // the memo row is locked
            } else {
                onCodeLabelSelect(label, false, false);
                Refresh();
            }
            break;
        default:
            break;
    }
}

void CodeManager::onCodeLabelSelect(CodeLabel* label, bool exclusive, bool noClick) {
    if (!label) return;
    auto code = label->getCode().lock();
    if (!code) return;
    // In CODING mode a click reports the code and leaves the selection as it is.
    if ((state.mode & CodeManagerMode::CODING) && !noClick) {
        notifyCodeClick(code);
        return;
    }
    auto found = data.selectedCodes.end();
    for (auto it = data.selectedCodes.begin(); it != data.selectedCodes.end(); ++it) {
        if (it->lock() == code) {
            found = it;
            break;
        }
    }
    const bool multi = state.mode & CodeManagerMode::MULTI_SELECTION;
    const bool single = state.mode & CodeManagerMode::SINGLE_SELECTION;
    // With A and B selected in multi mode, a plain click on A leaves B; in single mode with A
    // selected, it leaves nothing. An exclusive call in single mode skips this branch and selects
    // A anew.
    if (found != data.selectedCodes.end() && (multi || (single && !exclusive))) {
        data.selectedCodes.erase(found);
        label->setSelected(false, true);
    } else {
        if (!multi || exclusive) deselectAll();
        data.selectedCodes.push_back(code);
        label->setSelected(true, true);
    }
    toolPopup->updateBackground();
    notifyCodeSelection();
    // The rows and whatever the selection changed in the views are painted
    // together once the click's work is done, in the toolkit's next frame. An
    // Update here painted every invalidated window of the main window (GTK 3
    // paints the whole top level), and the views laid out by the selection
    // were painted again once the toolkit had given them their new sizes.
}

// ------------------------------------------------------------------- counts

void CodeManager::cacheRelevantForUpdate(Passage* passage) {
    if (!passage) return;
    if (passage->getType() == PassageType::CODING) {
        if (const auto& code = static_cast<Coding*>(passage)->getCode()) pendingCountCodes.insert(code);
    } else if (passage->getType() == PassageType::COMMENT) {
        if (auto project = Project::getActiveProject()) pendingCountCodes.insert(project->getMemoCode());
    }
}

void CodeManager::afterInsertPassage(Passage* passage) {
    cacheRelevantForUpdate(passage);
    update();
}

// Notes the code the passage has before the change; afterUpdatePassage notes the one after it. If
// a coding moves from code A to code B, both counts are renewed.
void CodeManager::beforeUpdatePassage(PassageEvent event) { cacheRelevantForUpdate(event.getPassage()); }

void CodeManager::afterUpdatePassage(PassageEvent event) {
    // With this bit set nothing is refreshed now, and the code noted before the change waits for
    // the next update.
    if (event.getProperty() & 1) return;
    cacheRelevantForUpdate(event.getPassage());
    update();
}

// The codes of the moved passages wait for their counts as with moves one by
// one (a move of a range updates nothing itself); a run of passages of one
// code is looked at once.
void CodeManager::beforeShiftPassages(const std::vector<Passage*>& passages) {
    // Codings of A, A, B, A are cached three times, for A, B and A again.
    const Code* last = nullptr;
    for (Passage* passage : passages) {
        if (passage && passage->getType() == PassageType::CODING) {
            const Code* code = static_cast<Coding*>(passage)->getCode().get();
            if (code && code == last) continue;
            last = code;
        }
        cacheRelevantForUpdate(passage);
    }
}

// The code has to be read while the passage still exists; afterDeletePassage gets no usable
// passage and only runs the update.
void CodeManager::beforeDeletePassage(Passage* passage) { cacheRelevantForUpdate(passage); }

void CodeManager::afterDeletePassage(void*) { update(); }

void CodeManager::onCommandEvent(CommandEvent* event) {
    if (!event || event->getContext() == -1) return;
    if (event->getEventType() == CommandEventType::CONTEXT_START) {
        inCommandContext = true;
        // Freeze calls are counted by the toolkit, so the flag lets a repeated start add none and
        // a single Thaw is enough.
        if (!frozenByContext) {
            Freeze();
            frozenByContext = true;
        }
    } else if (event->getEventType() == CommandEventType::CONTEXT_END) {
        // The flag must fall before update, which would otherwise return at once. The window thaws
        // only after the new layout is in place.
        inCommandContext = false;
        update();
        if (frozenByContext) {
            frozenByContext = false;
            Thaw();
        }
    }
}

// Inside a command context this returns with the pending codes and layout flags untouched, so the
// work piles up and is done once at the end. Counts are renewed before the layout because they can
// change the rows' measured widths.
void CodeManager::update() {
    if (inCommandContext) return;
    auto project = Project::getActiveProject();
    auto memoCode = project ? project->getMemoCode() : boost::shared_ptr<Code>();
    for (const auto& code : pendingCountCodes) {
        if (code == memoCode)
            memoLabel->refreshItemCount();
        else
            refreshCodingCountFromVisibleCode(code);
    }
    // A full layout takes precedence over the row layout, and both flags are cleared below.
    if (fullLayoutPending) {
        scrollPanel->setForceNextLayout(true);
        Layout();
        scrollPanel->refresh();
    } else if (rowsChanged) {
        reLayout();
    }
    pendingCountCodes.clear();
    fullLayoutPending = false;
    rowsChanged = false;
    Refresh();
}

// Climbs from the code to its nearest visible ancestor and renews only that row. With A above B
// above C and only A visible, a change in C reaches A. The root itself is never refreshed.
void CodeManager::refreshCodingCountFromVisibleCode(const boost::shared_ptr<Code>& start) {
    auto project = Project::getActiveProject();
    auto root = project ? project->getRootCode() : boost::shared_ptr<Code>();
    for (auto code = start; code && code != root; code = code->getParent().lock()) {
        if (!isCodeVisible(code)) continue;
        if (CodeTreeRow* row = rowOf(code)) {
            if (row->label)
                row->label->refreshItemCount();
            else
                row->measuredWidth = -1;  // the count's width is part of the row's measure
            // Whether the tool bar's clear item is enabled depends on the label's count, so it is
            // checked again after the count is renewed.
            if (toolPopup->getAssignedCode().lock() == code) toolPopup->autoEnableOperations();
        }
        return;
    }
}
