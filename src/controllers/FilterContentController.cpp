/*
 * Collects passage changes in one flag, contentOutdated, and turns command and filter
 * notifications into the moment of the rebuild. Passage events come in before/after pairs, which
 * hand over through passageInUpdate and passageToDelete. The object observes both registries from
 * construction to destruction, so it must be destroyed before they stop accepting deregistration.
 * The rebuilds that answer the flag clear it first, so a change arriving during the rebuild marks
 * the content outdated again.
 */
#include "controllers/FilterContentController.h"

#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "data/Passage.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "editor/Editor.h"

FilterContentController::FilterContentController() {
    PassageRegistry::enregisterObserver(*this, true);
    CommandRegistry::enregisterObserver(*this, true);
}

FilterContentController::~FilterContentController() {
    PassageRegistry::deregisterObserver(*this);
    CommandRegistry::deregisterObserver(*this);
}

int FilterContentController::activeContext() {
    const auto project = Project::getActiveProject();
    return project ? CommandRegistry::getContext(project) : CommandContext::NONE;
}

void FilterContentController::setEditor(Editor* value) {
    editor = value;
    if (editor)
        editor->connectEditorAction(EditorAction::ALL_MEMOS_HIDDEN, &FilterContentController::onAllMemosHidden, this);
}

SlotResult FilterContentController::onFilterActivate(FilterActionSlotData) {
    if (contentOutdated) {
        contentOutdated = false;
        buildEditorContent(true);
    }
    return NEXT_SLOT;
}

SlotResult FilterContentController::onAllMemosHidden(EditorActionSlotData) {
    buildEditorContent(true);
    return NEXT_SLOT;
}

void FilterContentController::onCommandEvent(CommandEvent* event) {
    if (!contentOutdated || !event || !isFilterActive()) return;
    const CommandEventType type = event->getEventType();
    const bool bracketEnd = type == CommandEventType::CONTEXT_END;
    // A command that finishes inside an open context does not rebuild: three changes within one
    // bracket give a single rebuild at CONTEXT_END.
    const bool afterOutside = type == CommandEventType::AFTER_EXECUTE && activeContext() == CommandContext::NONE;
    if (!bracketEnd && !afterOutside) return;
    contentOutdated = false;
    buildEditorContent(true);
}

void FilterContentController::afterInsertPassage(Passage* passage) {
    if (concernsContent(passage)) contentOutdated = true;
}

void FilterContentController::beforeUpdatePassage(PassageEvent event) {
    if (!(event.getProperty() & PassageEvent::RANGE)) return;
    Passage* passage = event.getPassage();
    if (concernsContent(passage)) {
        passageInUpdate = passage;
        rangeBeforeUpdate = passage->getRange();
    }
}

void FilterContentController::afterUpdatePassage(PassageEvent event) {
    Passage* passage = event.getPassage();
    if (!passage || passage != passageInUpdate) return;
    // Only growth during an editor drag counts: a range going from length 10 to 14 marks the
    // content outdated, 14 to 10 does not.
    if (activeContext() == CommandContext::EDITOR_DRAG && rangeBeforeUpdate.getLength() < passage->getLength())
        contentOutdated = true;
    passageInUpdate = nullptr;
    rangeBeforeUpdate = Range::NULL_RANGE;
}

void FilterContentController::beforeDeletePassage(Passage* passage) {
    // The question is settled while the passage still exists; the event after the deletion passes
    // only an untyped pointer that can no longer be asked.
    if (concernsContent(passage)) passageToDelete = passage;
}

void FilterContentController::afterDeletePassage(void*) {
    if (!passageToDelete) return;
    passageToDelete = nullptr;
    contentOutdated = true;
}
