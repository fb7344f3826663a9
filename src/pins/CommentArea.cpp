/*
 * Couples a selector of memo owners with one editor, so that choosing an owner swaps the editor's
 * content. The selector's signal reaches the controller, which stores caret and scroll position
 * under the outgoing owner, loads the new memo and restores the position kept for the incoming
 * one. The area holds these positions and the owner now shown. A memo for an owner without one
 * arrives through a key press caught here or through the document registry's notice, and both
 * paths end in the same reload.
 */
#include "pins/CommentArea.h"

#include <wx/sizer.h>

#include <cstdlib>

#include "commands/DocumentCommand.h"
#include "controllers/PreferenceEditorController.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "Fonts.h"
#include "gui/ScrollBar.h"
#include "pins/CommentSelector.h"
#include "PreferenceManager.h"
#include "style/SharedStyle.h"

namespace {
// Gives 0 when there are no main preferences and also when the text has no leading number: "1"
// gives 1, "abc" gives 0. For COMMENT_AS_MONO both cases therefore mean the standard font.
long mainNumber(const char* key) {
    if (!mainPrefs) return 0;
    return std::strtol(mainPrefs->GetPref(key).utf8_str().data(), nullptr, 10);
}
}  // namespace

// ---- controller ----

void CommentSelectorEditorController::setCommentSelector(CommentSelector* selector) {
    commentSelector = selector;
    // A null selector is stored but not connected; the slot that reads the selector checks it for
    // null.
    if (!selector) return;
    selector->connectCommentSelectorAction(CommentSelectorAction::COMMENT_SELECTED,
                                           &CommentSelectorEditorController::onCommentSelected, this);
    selector->connectCommentSelectorAction(CommentSelectorAction::CLICK,
                                           &CommentSelectorEditorController::onCommentSelectorClicked, this);
    selector->connectCommentSelectorAction(CommentSelectorAction::CLEARED,
                                           &CommentSelectorEditorController::onCommentSelectorCleared, this);
}

SlotResult CommentSelectorEditorController::onCommentSelected(CommentSelectorActionSlotData) {
    if (!commentSelector || !commentEditor || !commentArea) return NEXT_SLOT;
    auto owner = commentSelector->getSelection().lock();
    if (!owner) return NEXT_SLOT;
    // Must run before the editor is cleared and before setActualMemo(): it reads the caret from
    // the old content and files it under the owner still recorded as shown.
    saveCaretAndScrollPos();
    commentEditor->clear();
    commentEditor->addText(owner->getMemo(), 0, 0, false, nullptr);
    commentEditor->renderAll(false, wxString());
    resetCaretAndScrollPos(owner);
    commentArea->setActualMemo(owner);
    return NEXT_SLOT;
}

SlotResult CommentSelectorEditorController::onCommentSelectorClicked(CommentSelectorActionSlotData) {
    if (commentEditor) commentEditor->SetFocus();
    return NEXT_SLOT;
}

SlotResult CommentSelectorEditorController::onCommentSelectorCleared(CommentSelectorActionSlotData) {
    if (commentEditor) commentEditor->clear();
    return NEXT_SLOT;
}

void CommentSelectorEditorController::saveCaretAndScrollPos() {
    auto shown = commentArea->getActualMemo().lock();
    // Nothing is saved before the first selection, after clear(), or once the shown owner has been
    // destroyed.
    if (!shown) return;
    const DocPos caret = commentEditor->getCaretPosition();
    // A null caret does not overwrite the caret remembered earlier for this owner, while the
    // scroll position is stored regardless.
    if (!(caret == static_cast<const DocPos&>(DocPos::NULL_POS))) commentArea->setCaretPos(shown.get(), caret);
    commentArea->setScrollPosition(shown.get(), commentEditor->getScrollPosPair());
}

void CommentSelectorEditorController::resetCaretAndScrollPos(const boost::shared_ptr<Memoable>& owner) {
    const Editor::ScrollPos scroll = commentArea->getScrollPosition(owner.get());
    // A position that names no document cannot be restored, so the view goes to position 0
    // instead.
    if (scroll.document)
        commentEditor->scrollToCaret(scroll, 1);
    else
        commentEditor->scrollTo(0, 1);
    const DocPos caret = commentArea->getCaretPos(owner.get());
    if (caret == static_cast<const DocPos&>(DocPos::NULL_POS))
        commentEditor->initCaretPosition();
    else
        commentEditor->setCaretPosition(caret.getPos(), caret.getDocument());
}

// ---- area ----

CommentArea::CommentArea(wxWindow* parent, int id) : wxPanel(parent, id), PPISupport(this) {
    SetBackgroundColour(CLR_MEMO);
    // The order matters: layout needs the editor and selector, and connecting needs the controller
    // too. Virtual calls made in a constructor run this class's versions, so a subclass override
    // of layoutComponents() is not reached from here.
    initControllers();
    createComponents();
    layoutComponents();
    connectComponents();
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

CommentArea::~CommentArea() {
    // Undoes the registrations made by the constructor and connectComponents(), so that neither
    // events nor notices reach a destroyed area.
    GlobalEventManager::deregisterCatcher(this);
    DocumentRegistry::deregisterObserver(*this);
    if (commentEditor) {
        PreferenceEditorController::getInstance().deregisterFor(commentEditor, "VISIBLE_CODINGS_IN_COMMENTS");
        PreferenceEditorController::getInstance().deregisterFor(commentEditor, "COMMENT_AS_MONO");
    }
}

void CommentArea::initControllers() { selectorEditorController = std::make_unique<CommentSelectorEditorController>(); }

void CommentArea::createComponents() {
    commentEditor = new Editor(this, EDITOR_ID);
    updateFontSetting();
    commentEditor->setEditorStyle(52);
    commentEditor->SetBackgroundColour(CLR_MEMO);
    commentEditor->setScrollBarPickerClr(CLR_MEMO_SCROLL_PICKER);
    updateVisibleCodings();
    commentSelector = new CommentSelector(this, SELECTOR_ID);
}

void CommentArea::layoutComponents() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(commentSelector, 0, wxEXPAND);
    addScalableSpacer(sizer, BaseSize<int>(32).xsmall(24));
    commentEditor->getScrollBar()->setWidth(BaseSize<int>(30).xsmall(24), BaseSize<int>(8).xsmall(6));
    commentEditor->getScrollBar()->setHorizontalPaddingRight(BaseSize<int>(6).xsmall(0));
    commentEditor->setMarginTopBase(BaseSize<int>(20));
    sizer->Add(commentEditor, 1, wxEXPAND | wxFIXED_MINSIZE);
    SetSizer(sizer, true);
    Layout();
}

void CommentArea::connectComponents() {
    // The selector comes last because setting it connects the slots, which need the area and the
    // editor.
    selectorEditorController->setCommentArea(this);
    selectorEditorController->setCommentEditor(commentEditor);
    selectorEditorController->setCommentSelector(commentSelector);
    PreferenceEditorController::getInstance().registerFor(commentEditor, "VISIBLE_CODINGS_IN_COMMENTS");
    PreferenceEditorController::getInstance().registerFor(commentEditor, "COMMENT_AS_MONO");
    DocumentRegistry::enregisterObserver(*this, true);
}

DocPos CommentArea::getCaretPos(const Memoable* owner) const {
    auto it = state.caretPositions.find(owner);
    return it == state.caretPositions.end() ? static_cast<const DocPos&>(DocPos::NULL_POS) : it->second;
}

void CommentArea::setCaretPos(const Memoable* owner, const DocPos& position) {
    // emplace() leaves an existing entry untouched, so the old position has to go first.
    state.caretPositions.erase(owner);
    state.caretPositions.emplace(owner, position);
}

Editor::ScrollPos CommentArea::getScrollPosition(const Memoable* owner) const {
    auto it = state.scrollPositions.find(owner);
    return it == state.scrollPositions.end() ? Editor::ScrollPos() : it->second;
}

void CommentArea::setScrollPosition(const Memoable* owner, const Editor::ScrollPos& position) {
    state.scrollPositions[owner] = position;
}

void CommentArea::updateFontSetting() {
    if (wxFont* font = Fonts::getFont(mainNumber("COMMENT_AS_MONO") == 1 ? EDITOR_MONO_FONT : EDITOR_STANDARD_FONT))
        commentEditor->setFont(*font);
}

void CommentArea::updateVisibleCodings() { commentEditor->setMaxUnderlines(static_cast<int>(mainNumber("VISIBLE_CODINGS_IN_COMMENTS"))); }

void CommentArea::clear() {
    commentEditor->clear();
    commentSelector->clear();
    // With no owner recorded, the next selection saves nothing, so the emptied maps are not
    // refilled from the cleared editor.
    state.actualMemo.reset();
    state.caretPositions.clear();
    state.scrollPositions.clear();
}

// Keys are judged by exclusion: those not listed, such as letters, Delete, Backspace and Enter,
// count as able to change text. A key added to the list no longer starts a memo in handleEvent().
bool CommentArea::canChangeText(const wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_SHIFT:
        case WXK_CONTROL:
        case WXK_ALT:
        case WXK_MENU:
        case WXK_WINDOWS_LEFT:
        case WXK_WINDOWS_RIGHT:
        case WXK_WINDOWS_MENU:
        case WXK_CAPITAL:
        case WXK_NUMLOCK:
        case WXK_SCROLL:
        case WXK_ESCAPE:
        case WXK_LEFT:
        case WXK_RIGHT:
        case WXK_UP:
        case WXK_DOWN:
        case WXK_HOME:
        case WXK_END:
        case WXK_PAGEUP:
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_LEFT:
        case WXK_NUMPAD_RIGHT:
        case WXK_NUMPAD_UP:
        case WXK_NUMPAD_DOWN:
        case WXK_NUMPAD_HOME:
        case WXK_NUMPAD_END:
        case WXK_NUMPAD_PAGEUP:
        case WXK_NUMPAD_PAGEDOWN:
            return false;
        default:
            return true;
    }
}

void CommentArea::showRecentDocument() {
    // Clearing disables the editor, which takes the keyboard focus from it:
    // the user typing the memo's first key keeps typing into it.
    const bool focused = wxWindow::FindFocus() == commentEditor;
    commentEditor->clear();
    commentEditor->addText(DocumentRegistry::getRecent(), 0, 0, false, nullptr);
    commentEditor->renderAll(false, wxString());
    if (focused) commentEditor->SetFocus();
}

bool CommentArea::handleEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_KEY_DOWN || event.GetEventObject() != commentEditor) return true;
    auto* key = dynamic_cast<wxKeyEvent*>(&event);
    // Once the editor holds a memo, keys have no effect here, so typing on does not create a
    // second one.
    if (!key || !canChangeText(*key) || !commentEditor->hasNoDocument()) return true;
    auto owner = commentSelector->getSelection().lock();
    if (!owner) return true;
    if (Command* command = DocumentCommand::createNewMemoCommand(owner)) command->execute();
    // The reload clears the editor first, so the memo appears once even if the registry's notice
    // has already shown it.
    showRecentDocument();
    return true;
}

void CommentArea::afterCreateDocument(Document* document) {
    auto* memo = dynamic_cast<Memo*>(document);
    // Lets through just a memo of the selected owner, and that while the editor is empty; a filled
    // editor keeps its text, caret and scroll position.
    if (!memo || !commentEditor->hasNoDocument()) return;
    auto owner = commentSelector->getSelection().lock();
    if (!owner || memo->getOwner().lock() != owner) return;
    showRecentDocument();
}
