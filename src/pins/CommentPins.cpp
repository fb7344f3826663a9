/*
 * Builds three kinds of pin that differ in the registry they watch and the chip they draw, and
 * share the memo display. Each create() constructs the pin, initialises it with a chip and then
 * starts observing. From then on a registry notice that matches the pin's own item either
 * refreshes the chip or closes the pin. The destructors end the observing.
 */
#include "pins/CommentPins.h"

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentEvent.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "pins/PaintedEntity.h"
#include "style/SharedStyle.h"

namespace {
constexpr int MEMO_EDITOR_STYLE = 52;

}  // namespace

void MemoPin::createComponents(Painted* chip) {
    // The base call comes first because the lines below use the editor it sets up.
    Pin::createComponents(chip);
    setEditorBgColour(CLR_MEMO);
    editor->setScrollBarPickerClr(CLR_MEMO_SCROLL_PICKER);
    editor->setEditorStyle(MEMO_EDITOR_STYLE);
}

void MemoPin::showMemoOf(const boost::shared_ptr<Memoable>& item) {
    if (!item || !editor) return;
    auto memo = item->getMemo();
    // An item without a memo leaves the editor as it is.
    if (!memo) return;
    editor->addText(memo, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
}

// ---- text ----

TextCommentPin::TextCommentPin(wxWindow* parent, const boost::shared_ptr<Text>& text)
    : MemoPin(parent, Pinable(text)), text(text) {}

TextCommentPin* TextCommentPin::create(wxWindow* parent, const boost::shared_ptr<Text>& text) {
    // The chip is built with the pin's own scale and style, so the pin has to exist first;
    // observing starts after init() so that a notice finds a complete pin.
    auto* pin = new TextCommentPin(parent, text);
    pin->init(pin->makeLightChip<PaintedText>(text));
    DocumentRegistry::enregisterObserver(*pin, true);
    return pin;
}

TextCommentPin::~TextCommentPin() { DocumentRegistry::deregisterObserver(*this); }

void TextCommentPin::buildContent() { showMemoOf(text); }

void TextCommentPin::afterUpdateDocument(DocumentEvent event) {
    if (event.getProperty() == DocumentProperty::TITLE && event.getDocument() == text.get()) refreshChip();
}

void TextCommentPin::beforeDeleteDocument(Document* document) {
    // The pin shares ownership of its text, so this address cannot be reused by another document
    // while the pin lives, and comparing addresses is enough.
    if (document == text.get()) close();
}

// ---- code ----

CodeCommentPin::CodeCommentPin(wxWindow* parent, const boost::shared_ptr<Code>& code)
    : MemoPin(parent, Pinable(code)), code(code) {}

CodeCommentPin* CodeCommentPin::create(wxWindow* parent, const boost::shared_ptr<Code>& code) {
    auto* pin = new CodeCommentPin(parent, code);
    pin->init(pin->makeLightChip<PaintedCode>(code));
    CodeRegistry::enregisterObserver(*pin, true);
    return pin;
}

CodeCommentPin::~CodeCommentPin() { CodeRegistry::deregisterObserver(*this); }

void CodeCommentPin::buildContent() { showMemoOf(code); }

void CodeCommentPin::afterUpdateCode(Code* changed, Code::Property property) {
    // A change to another property is ignored, as is any change to another code.
    if (changed == code.get() && (property == Code::COLOUR || property == Code::NAME)) refreshChip();
}

void CodeCommentPin::beforeDeleteCode(Code* deleted) {
    if (deleted == code.get()) close();
}

// ---- group ----

GroupCommentPin::GroupCommentPin(wxWindow* parent, const boost::shared_ptr<Group>& group)
    : MemoPin(parent, Pinable(group)), group(group) {}

GroupCommentPin* GroupCommentPin::create(wxWindow* parent, const boost::shared_ptr<Group>& group) {
    auto* pin = new GroupCommentPin(parent, group);
    pin->init(pin->makeLightChip<PaintedGroup>(group));
    GroupRegistry::enregisterObserver(*pin, true);
    return pin;
}

GroupCommentPin::~GroupCommentPin() { GroupRegistry::deregisterObserver(*this); }

void GroupCommentPin::buildContent() { showMemoOf(group); }

void GroupCommentPin::afterUpdateGroup(boost::weak_ptr<Group> changed, Group::Property property) {
    // The notice carries a weak pointer, so a group already gone gives null here and is ignored.
    auto locked = changed.lock();
    if (locked && locked == group && property == Group::NAME) refreshChip();
}

void GroupCommentPin::beforeDeleteGroup(boost::weak_ptr<Group> deleted) {
    auto locked = deleted.lock();
    if (locked && locked == group) close();
}
