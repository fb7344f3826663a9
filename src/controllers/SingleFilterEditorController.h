#pragma once
// Fills the text view's editor with the text its filter holds, and keeps for
// every text the caret and scroll position the user left it with, so that a
// text shown again opens where it was left.
#include <map>

#include "data/Passage.h"
#include "editor/Editor.h"
#include "filters/FilterBase.h"
#include "filters/FilterData.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/FilterActionObserveable.h"

class Text;

class SingleFilterEditorController : public ActionListener {
public:
    SingleFilterEditorController() = default;
    virtual ~SingleFilterEditorController() = default;

    void setEditor(Editor* editor) { this->editor = editor; }
    // Stores the filter and listens to its FILTER_CHANGED.
    void setFilter(FilterBase<FilterData, FilterState>* filter);

    SlotResult onFilterChange(FilterActionSlotData data);

    // Remembers the editor's caret and scroll position under the current text.
    void saveCaretAndScrollPos();
    // Restores what is remembered for the text (else its start) and makes it
    // the current text.
    void resetCaretAndScrollPos(Text* text);
    // Forgets the current text and every remembered position.
    void reset();

    Text* getCurrentText() const { return currentText; }
    bool hasCaretPosition(Text* text) const { return caretPositions.count(text) > 0; }
    bool hasScrollPosition(Text* text) const { return scrollPositions.count(text) > 0; }

private:
    Text* currentText = nullptr;
    std::map<Text*, DocPos> caretPositions;
    std::map<Text*, Editor::ScrollPos> scrollPositions;
    Editor* editor = nullptr;
    DataTransmitter<FilterData, FilterState>* filter = nullptr;
};
