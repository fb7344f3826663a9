#include "panels/TextLabel.h"

#include "data/Text.h"
#include "dialogs/ToolPopup.h"
#include "gui/DragClipboard.h"
#include "style/SharedStyle.h"

TextLabel::TextLabel(const boost::shared_ptr<Text>& text, wxWindow* parent, int maxLines, int style)
    : EntityLabel(parent, WINDOW_ID, maxLines, wxDefaultPosition, wxDefaultSize, style), text(text) {
    setBackgroundSelectedClr(CLR_TEXT_LABEL_BG_SELECTED);
    setBackgroundDisabledClr(GetBackgroundColour());
    setLabelTextClr(CLR_TEXT_LABEL_TEXT);
    setLabelTextSelectedClr(CLR_TEXT_LABEL_TEXT_SELECTED);
    setLabelTextDisabledClr(CLR_TEXT_LABEL_TEXT_DISABLED);
    setCountTextClr(CLR_COUNT_TEXT);
    updatePPI();
    updateToolTip();
}

TextLabel::~TextLabel() = default;

void TextLabel::setText(const boost::shared_ptr<Text>& newText) {
    text = newText;
    setSelected(false, true);
    updateToolTip();
}

bool TextLabel::isAssociatedWith(const boost::weak_ptr<Text>& other) const {
    auto mine = text.lock();
    auto theirs = other.lock();
    return mine && theirs && mine == theirs;
}

void TextLabel::updateToolTip() {
    if (auto live = text.lock()) SetToolTip(wxString(live->getTitle()));
}

wxString TextLabel::getName() {
    auto live = text.lock();
    return live ? wxString(live->getName()) : wxString();
}

void TextLabel::onSingleClick() {
    if (IsBeingDeleted()) return;
    if (text.lock()) sendToParent(SINGLE_CLICK);
}

void TextLabel::onDragBegin(wxMouseEvent&) {
    if (!(style & LABEL_DRAG_SOURCE)) return;
    DragClipboard::setDragObject(this);
    setDragMode(true);
    Refresh();
    Show(false);
    Show(true);
}

void TextLabel::onDrag(wxMouseEvent&) { Refresh(); }

void TextLabel::onDragEnd() {
    setDragMode(false);
    Refresh();
}

bool TextLabel::Destroy() {
    if (DragClipboard::isDragingFor(DRAG_TEXT) && DragClipboard::getDragObject() == this) DragClipboard::clear();
    ToolPopup::releaseFrom(this);
    return EntityLabel::Destroy();
}
