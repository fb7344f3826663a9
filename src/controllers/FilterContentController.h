#pragma once
// What the controllers that fill an editor from a filter share: the editor
// and its rebuild when all memos are hidden, and the content kept current
// without rebuilding at each change. A passage change that concerns the
// content only marks it outdated; the rebuild runs after the command that
// made it (outside a context bracket) or at the bracket's end while the
// filter is active, or when the filter becomes active.
#include "commands/CommandEvent.h"
#include "data/PassageRegistryObserver.h"
#include "utils/Range.h"
#include "utils/signals/EditorActionObserveable.h"
#include "utils/signals/FilterActionObserveable.h"

class Editor;
class Passage;

class FilterContentController : public ActionListener, public PassageRegistryObserver, public CommandObserver {
public:
    FilterContentController(const FilterContentController&) = delete;
    FilterContentController& operator=(const FilterContentController&) = delete;

    void setEditor(Editor* value);
    Editor* getEditor() const { return editor; }

    // keepView: the new content replaces the shown one in one step and the
    // memo boxes keep their states.
    virtual void buildEditorContent(bool keepView) = 0;

    SlotResult onFilterActivate(FilterActionSlotData data);
    SlotResult onAllMemosHidden(EditorActionSlotData data);

    // PassageRegistryObserver
    void afterInsertPassage(Passage* passage) override;
    void beforeUpdatePassage(PassageEvent event) override;
    void afterUpdatePassage(PassageEvent event) override;
    void beforeDeletePassage(Passage* passage) override;
    void afterDeletePassage(void* passage) override;
    // CommandObserver
    void onCommandEvent(CommandEvent* event) override;

protected:
    FilterContentController();
    ~FilterContentController() override;

    // Whether a change of the passage can change the content.
    virtual bool concernsContent(Passage* passage) = 0;
    // Whether the filter is set and active.
    virtual bool isFilterActive() const = 0;
    // The context of the active project's command stack (none without one).
    static int activeContext();

    Editor* editor = nullptr;
    bool contentOutdated = false;

private:
    Passage* passageToDelete = nullptr;
    Passage* passageInUpdate = nullptr;
    Range rangeBeforeUpdate = Range::NULL_RANGE;
};
