/*
 * Reacts to a changed filter by emptying the editor and loading the first text the filter holds.
 * The position in the outgoing text is stored under currentText before the editor is cleared, and
 * the position of the incoming text is looked up after rendering. Both maps use the text's address
 * as key, and resetCaretAndScrollPos is what moves currentText on to the new text.
 */
#include "controllers/SingleFilterEditorController.h"

#include "PreferenceManager.h"
#include "data/Text.h"
#include "gui/CursorManager.h"

namespace {

// Ends the busy cursor on every way out of the slot.
struct BusyCursor {
    explicit BusyCursor(const void* owner) { CursorManager::getInstance()->busy(nullptr, owner); }
    ~BusyCursor() { CursorManager::getInstance()->reset(); }
};

wxString loadingText(const Text& text) {
    wxString message = languagePrefs ? languagePrefs->GetPref("LOADING_TEXT") : wxString("%ls");
    // Replaces the first placeholder with the title; without language preferences the message is
    // the title alone.
    message.Replace(wxS("%ls"), wxString(text.getTitle()), false);
    return message;
}

}  // namespace

void SingleFilterEditorController::setFilter(FilterBase<FilterData, FilterState>* newFilter) {
    filter = newFilter;
    if (newFilter)
        newFilter->connectFilterAction(FilterAction::FILTER_CHANGED, &SingleFilterEditorController::onFilterChange,
                                       this);
}

SlotResult SingleFilterEditorController::onFilterChange(FilterActionSlotData) {
    if (!editor || !filter) return NEXT_SLOT;
    BusyCursor cursor(this);
    // Must run before clear(), while the editor still shows the text that currentText names.
    saveCaretAndScrollPos();
    editor->clear();
    editor->setEditorStyle(0);
    if (filter->getData().textsEmpty()) return NEXT_SLOT;
    const auto texts = filter->getData().getTexts();
    boost::shared_ptr<Text> text = texts.front().lock();
    if (!text) return NEXT_SLOT;
    editor->addText(text, 0, 0, false, nullptr);
    editor->updateShowMemos();
    editor->renderAll(true, loadingText(*text));
    resetCaretAndScrollPos(text.get());
    editor->SetFocus();
    return NEXT_SLOT;
}

void SingleFilterEditorController::saveCaretAndScrollPos() {
    if (!currentText || !editor) return;
    const DocPos caret = editor->getCaretPosition();
    // A null caret is not stored, so a caret remembered earlier for this text survives; the scroll
    // position is overwritten regardless.
    if (!(caret == static_cast<const DocPos&>(DocPos::NULL_POS))) caretPositions.insert_or_assign(currentText, caret);
    scrollPositions.insert_or_assign(currentText, editor->getScrollPosPair());
}

void SingleFilterEditorController::resetCaretAndScrollPos(Text* text) {
    if (editor) {
        if (auto scroll = scrollPositions.find(text); scroll != scrollPositions.end())
            editor->scrollToCaret(scroll->second, 1);
        else
            editor->scrollTo(0, 1);
        if (auto caret = caretPositions.find(text); caret != caretPositions.end())
            editor->setCaretPosition(caret->second.getPos(), caret->second.getDocument());
        else
            editor->initCaretPosition();
    }
    // Set even without an editor, so the next save files its positions under this text.
    currentText = text;
}

void SingleFilterEditorController::reset() {
    currentText = nullptr;
    caretPositions.clear();
    scrollPositions.clear();
}
