/*
 * Draws one chosen text, code or group as a chip and reports clicks on it to the parent. The chip
 * holds its item weakly, so each method locks it first and copes with an item that is gone. The
 * item's kind decides which registry is observed, which label is shown, which background is used
 * and whether a colour bar is drawn. Registry reports about the item refresh the tooltip and then
 * repaint or lay out again. Removal is only requested here: the chip queues an event and the
 * receiver changes the filter.
 */
#include "filters/gui/FilterItem.h"

#include <wx/sizer.h>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Text.h"
#include "gui/VnButton.h"
#include "style/SharedIcons.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

namespace {
enum class Kind { NONE, TEXT, CODE, GROUP };

// Null, which is what an expired reference locks to, and items of another class both give NONE, so
// callers need no separate null test.
Kind kindOf(const boost::shared_ptr<Memoable>& live) {
    if (!live) return Kind::NONE;
    if (boost::dynamic_pointer_cast<Text>(live)) return Kind::TEXT;
    if (boost::dynamic_pointer_cast<Code>(live)) return Kind::CODE;
    if (boost::dynamic_pointer_cast<Group>(live)) return Kind::GROUP;
    return Kind::NONE;
}

// Without loaded preferences the text is empty, so a chip can still be built.
wxString interfaceText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }
}  // namespace

FilterItem::FilterItem(wxWindow* parent, int action, const boost::weak_ptr<Memoable>& newItem)
    : wxPanel(parent, WINDOW_ID, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      DrawingSupport(this),
      PPISupport(this),
      action(action) {
    colourBarWidth = addScalableSize(BaseSize<int>(8));
    buttonWidth = addScalableSize(SIZE_BAR_HEIGHT);
    textPadding = addScalableSize(SIZE_ENTITY_CLOSE);
    buttonHeight = addScalableSize(SIZE_BAR_HEIGHT);
    innerClr = CLR_PANEL_BG;
    innerClrGroup = CLR_FILTER_ITEM_GROUP;
    // This runs before the button exists, which is why setUsedInnerClr tests removeButton. The
    // constructor calls updateColor again later to colour the button too.
    setData(newItem);
    createComponents();
    Bind(wxEVT_BUTTON, &FilterItem::onButtonClick, this, CLOSE_BUTTON_ID);
    Bind(wxEVT_LEFT_UP, &FilterItem::onClick, this);
    Bind(wxEVT_SIZE, &FilterItem::onSize, this);
    layoutComponents();
    updateColor();
    removeButton->Show((action & REMOVE_ITEM) != 0);
    activateSilentDC();
    updatePPI();
}

// All three registries are left without asking for the kind, since the item may have expired by
// now and its kind could no longer be told.
FilterItem::~FilterItem() {
    DocumentRegistry::deregisterObserver(*this);
    CodeRegistry::deregisterObserver(*this);
    GroupRegistry::deregisterObserver(*this);
}

void FilterItem::createComponents() {
    removeButton = new VnButton(this, CLOSE_BUTTON_ID, wxSize(iconSize, iconSize), ICON_CLOSE_WHITE,
                                wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    removeButton->setImageSize(SIZE_SMALL_ICON);
    removeButton->SetToolTip(interfaceText("REMOVE_FROM_FILTER"));
    removeButton->wxWindow::SetLabel(interfaceText("REMOVE_FROM_FILTER"));
}

void FilterItem::layoutComponents() {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->AddStretchSpacer(1);
    sizer->Add(removeButton, 0, 0, 0);
    SetSizer(sizer);
}

// --- the item ----------------------------------------------------------------------

void FilterItem::setData(const boost::weak_ptr<Memoable>& newItem) {
    // Two expired or empty references both lock to null and count as equal, so nothing changes
    // then. The registration moves only when the live item is a different one.
    auto before = item.lock();
    auto after = newItem.lock();
    if (before == after) return;
    switch (kindOf(before)) {
        case Kind::TEXT: DocumentRegistry::deregisterObserver(*this); break;
        case Kind::CODE: CodeRegistry::deregisterObserver(*this); break;
        case Kind::GROUP: GroupRegistry::deregisterObserver(*this); break;
        case Kind::NONE: break;
    }
    switch (kindOf(after)) {
        case Kind::TEXT: DocumentRegistry::enregisterObserver(*this, true); break;
        case Kind::CODE: CodeRegistry::enregisterObserver(*this, true); break;
        case Kind::GROUP: GroupRegistry::enregisterObserver(*this, true); break;
        case Kind::NONE: break;
    }
    // The item must be stored before the two updates below, as both read it.
    item = newItem;
    updateToolTip();
    updateColor();
}

// A code is labelled with its path instead of its bare name. Measuring, painting and the tooltip
// all start from this label, so they agree on the text.
wxString FilterItem::labelOf(const boost::shared_ptr<Memoable>& live) {
    switch (kindOf(live)) {
        case Kind::TEXT: return wxString(live->getTitle());
        case Kind::CODE: return wxString(boost::dynamic_pointer_cast<Code>(live)->getPath());
        case Kind::GROUP: return wxString(live->getName());
        case Kind::NONE: break;
    }
    return wxString();
}

// An expired item leaves the last tooltip and label standing.
void FilterItem::updateToolTip() {
    if (auto live = item.lock()) updateToolTip(live);
}

void FilterItem::updateToolTip(const boost::shared_ptr<Memoable>& live) {
    const char* key = nullptr;
    switch (kindOf(live)) {
        case Kind::TEXT: key = "TEXT"; break;
        case Kind::CODE: key = "CODE"; break;
        case Kind::GROUP: key = "GROUP"; break;
        case Kind::NONE: return;
    }
    const wxString label = labelOf(live);
    SetToolTip(label);
    // The window label puts the word for the kind before the item's label; draw() does not use it
    // and paints the item's label alone.
    SetLabel(interfaceText(key) + " " + label);
}

// --- colours -------------------------------------------------------------------------

void FilterItem::setInnerClr(const wxColour& colour) {
    innerClr = colour;
    updateColor();
}

void FilterItem::setInnerClrGroup(const wxColour& colour) {
    innerClrGroup = colour;
    updateColor();
}

// Giving the button the same colour for its normal and hovered states lets it blend into the chip.
void FilterItem::setUsedInnerClr(const wxColour& colour) {
    usedInnerClr = colour;
    SetBackgroundColour(colour);
    if (removeButton) {
        removeButton->setInnerClr(colour);
        removeButton->setInnerClrHovered(colour);
    }
    Refresh();
}

// Only a live group takes the group colour; an expired item falls back to innerClr.
void FilterItem::updateColor() { setUsedInnerClr(kindOf(item.lock()) == Kind::GROUP ? innerClrGroup : innerClr); }

// --- size and painting -----------------------------------------------------------------

wxFont FilterItem::determineFont() const {
    wxFont* font = Fonts::getFont(ENTITY_FONT);
    return font ? *font : *wxNORMAL_FONT;
}

// Width that the label cannot use: left padding, then the button or, when it is hidden, a second
// padding, plus the colour bar for a code. With padding 4, button 20 and bar 8, a code chip with
// its button reserves 32 and a text chip without one reserves 8.
int FilterItem::calcReservedSpace(const boost::shared_ptr<Memoable>& live) const {
    const bool buttonShown = removeButton && removeButton->IsShown();
    return *textPadding + (buttonShown ? *buttonWidth : *textPadding) +
           (kindOf(live) == Kind::CODE ? *colourBarWidth : 0);
}

wxSize FilterItem::DoGetBestSize() const { return bestSizeFor(item.lock()); }

// Asks for room for the uncut label, at least as high as the button. Without a live item or a
// measuring context it returns -1 for both sides, wxWidgets' value for an unspecified size.
wxSize FilterItem::bestSizeFor(const boost::shared_ptr<Memoable>& live) const {
    wxDC* dc = getSilentDc();
    if (!live || !dc) return wxSize(-1, -1);
    dc->SetFont(determineFont());
    const wxSize text = dc->GetTextExtent(labelOf(live));
    return wxSize(text.x + calcReservedSpace(live), std::max(*buttonHeight, text.y));
}

void FilterItem::draw() {
    if (!currentDc) return;
    const wxSize size = GetSize();
    auto live = item.lock();
    if (!live) return;
    drawRectangle(wxRect(0, 0, size.x, size.y), usedInnerClr);
    currentDc->SetFont(determineFont());
    currentDc->SetTextForeground(CLR_WHITE_TEXT);
    // The sizer may have made the chip narrower than its best size, so the label is fitted to the
    // width that is really left.
    const int available = size.x - calcReservedSpace(live);
    wxSize labelSize;
    if (auto code = boost::dynamic_pointer_cast<Code>(live)) {
        drawRectangle(wxRect(0, 0, *colourBarWidth, size.y), code->getColour());
        wxDC* measuring = getSilentDc() ? getSilentDc() : currentDc;
        const wxString label = GuiUtils::getSnippedCodeLabel(measuring, code, determineFont(), available, labelSize);
        // The font is set again because the measuring context may have been currentDc itself,
        // which the label helper was free to alter.
        currentDc->SetFont(determineFont());
        // The label starts behind the colour bar and is centred vertically: a height of 24 and a
        // label height of 14 put it 5 from the top.
        currentDc->DrawText(label, *colourBarWidth + *textPadding + drawingOffset.x,
                            (size.y - labelSize.y) / 2 + drawingOffset.y);
        return;
    }
    if (kindOf(live) == Kind::NONE) return;
    const wxString label = GuiUtils::cutStringToLength(*currentDc, labelOf(live), available, labelSize, false);
    currentDc->DrawText(label, *textPadding + drawingOffset.x, (size.y - labelSize.y) / 2 + drawingOffset.y);
}

// The minimum size makes the sizer keep the button's dimensions at later layouts, while SetSize
// applies them at once.
void FilterItem::updateSizes() {
    if (removeButton) {
        const wxSize button(*buttonWidth, *buttonHeight);
        removeButton->SetMinSize(button);
        removeButton->SetSize(button);
    }
    Refresh();
}

// --- registry reactions ----------------------------------------------------------------------

void FilterItem::afterUpdateCode(Code* code, Code::Property property) {
    auto live = item.lock();
    // Reports arrive for every code, so those about others are dropped. Both sides are compared as
    // Memoable pointers because the address of a base part can differ from that of the whole
    // object.
    if (!live || !code || live.get() != static_cast<Memoable*>(code)) return;
    if (property != Code::COLOUR && property != Code::NAME) return;
    updateToolTip(live);
    // A new colour leaves the width alone, so repainting is enough; a new name changes the best
    // size, so the parents must lay out again.
    if (property == Code::COLOUR)
        Refresh();
    else
        GuiUtils::ReLayoutParent(this, 2);
}

void FilterItem::afterUpdateDocument(DocumentEvent event) {
    auto live = item.lock();
    if (!live || event.getProperty() != DocumentProperty::TITLE) return;
    // A document that is no Memoable casts to null and cannot match, since live is not null here.
    if (dynamic_cast<Memoable*>(event.getDocument()) != live.get()) return;
    updateToolTip(live);
    GuiUtils::ReLayoutParent(this, 2);
}

void FilterItem::afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) {
    auto live = item.lock();
    auto changed = group.lock();
    if (!live || !changed || property != Group::NAME || live.get() != static_cast<Memoable*>(changed.get())) return;
    updateToolTip(live);
    GuiUtils::ReLayoutParent(this, 2);
}

// --- events ----------------------------------------------------------------------------------

void FilterItem::announce(int what) {
    wxWindow* parent = GetParent();
    if (!parent) return;
    auto* event = new wxCommandEvent(wxEVT_BUTTON, WINDOW_ID);
    event->SetEventObject(this);
    event->SetInt(what);
    parent->GetEventHandler()->QueueEvent(event);
}

void FilterItem::onSize(wxSizeEvent& event) {
    Refresh();
    // Skipping lets the default size handling run as well, which lays out the sizer with the
    // button.
    event.Skip();
}

// The button's own event ends here; the parent sees the chip's event with WINDOW_ID instead.
void FilterItem::onButtonClick(wxCommandEvent&) { announce(REMOVE_ITEM); }

// Clicks on the chip's body are reported only if the chip was created with CLICK_ITEM; one made
// with REMOVE_ITEM alone ignores them.
void FilterItem::onClick(wxMouseEvent&) {
    if (action & CLICK_ITEM) announce(CLICK_ITEM);
}
