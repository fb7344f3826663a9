/*
 * Builds the entries of a drop-down menu as children of the content panel and opens, places and
 * hides the menu. An entry stands both in menuItems and in the sizer, in the same order: searches
 * by id, the first focus and the separator rule read the vector, the layout reads the sizer. The
 * create methods make a window and put it in the vector; the add and prepend methods then hand it
 * to the sizer. A static list of the living menus lets open() hide the others.
 */
#include "dialogs/VnMenuPopup.h"

#include <algorithm>

#include "gui/DropDownCtrl.h"
#include "gui/VnCheckBox.h"
#include "gui/VnLabel.h"
#include "style/SharedStyle.h"

namespace {
constexpr int ENTRY_ALIGNMENT = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
constexpr int SEPARATOR_BORDER = 5;
constexpr int CHECK_BOX_HEIGHT = 25;
}  // namespace

// The virtual calls made here run this class's own versions, since a derived part does not exist
// yet: an initComponents overridden further down is not reached from this constructor. The
// background is set before innerClr reads it back, and the colours stand before any entry is built
// from them.
VnMenuPopup::VnMenuPopup(wxWindow* owner) : VnDialog(owner, wxID_ANY, wxDefaultPosition, wxSize(100, 40), false, wxTAB_TRAVERSAL) {
    labelClr = wxColour(32, 32, 32);
    setBackgroundColour(CLR_MENU_BG);
    innerClr = GetBackgroundColour();
    hoverClr = wxColour(210, 210, 210);
    separatorClr = wxColour(210, 210, 210);
    disableMoveable();
    setAutoCloseOnParentMoveOrResize(true);
    createComponents();
    connectComponents();
    initComponents();
    popups.push_back(this);
}

VnMenuPopup::~VnMenuPopup() { popups.remove(this); }

void VnMenuPopup::createComponents() {
    menuSizer = new wxBoxSizer(wxVERTICAL);
    contentPanel->SetSizer(menuSizer);
    setPadding(BaseSize<int>(5));
}

void VnMenuPopup::connectComponents() {
    Bind(wxEVT_BUTTON, &VnMenuPopup::onCommand, this);
    Bind(wxEVT_CHECKBOX, &VnMenuPopup::onCommand, this);
}

// --- building entries ------------------------------------------------------------

void VnMenuPopup::place(wxWindow* entry, bool atTop) {
    if (atTop)
        menuItems.insert(menuItems.begin(), entry);
    else
        menuItems.push_back(entry);
}

// Expects the entry already at the front of menuItems, where place() put it, so the former first
// entry is now at index 1. New windows come last in the tab order; without the move the keyboard
// would reach a prepended entry after the ones shown below it.
wxSizerItem* VnMenuPopup::insertAtTop(wxWindow* entry, int flags, int border) {
    wxWindow* first = menuItems.size() > 1 ? menuItems[1] : nullptr;
    wxSizerItem* item = menuSizer->Insert(0, entry, 0, flags, border);
    if (first) entry->MoveBeforeInTabOrder(first);
    return item;
}

void VnMenuPopup::updateLayout(VnButton* button) {
    button->setLabelClr(labelClr);
    button->setLabelClrHovered(labelClr);
    button->setInnerClr(innerClr);
    button->setInnerClrDisabled(innerClr);
    button->setInnerClrHovered(hoverClr);
    button->setBorderClrHovered(hoverClr);
    button->setBorderClr(innerClr);
    button->setBorderClrDisabled(innerClr);
    button->setBorderClrFocused(hoverClr);
    button->setAlignment(0);
}

VnButton* VnMenuPopup::createButton(const wxString& label, const int& id, const wxString& toolTip, bool atTop) {
    auto* button = new VnButton(contentPanel, id, label, ENTRY_ALIGNMENT);
    button->SetToolTip(toolTip);
    updateLayout(button);
    place(button, atTop);
    return button;
}

VnButton* VnMenuPopup::createButton(const wxString& label, const std::string& svg, const int& id,
                                    const wxString& toolTip, bool atTop) {
    auto* button = VnButton::createBitmapLabelButton(contentPanel, id, wxSize(18, 18), svg, label, ENTRY_ALIGNMENT);
    button->setImageSize(SIZE_MENU_ICON);
    button->SetToolTip(toolTip);
    button->setTransparent(false);
    updateLayout(button);
    button->setAlignment(wxALIGN_CENTER_VERTICAL);
    place(button, atTop);
    return button;
}

VnLabel* VnMenuPopup::createLabel(const wxString& text, const int& id, const wxFont& font, bool atTop) {
    auto* label = new VnLabel(contentPanel, text, false);
    label->SetId(id);
    label->SetFont(font);
    label->SetForegroundColour(labelClr);
    label->SetBackgroundColour(innerClr);
    place(label, atTop);
    return label;
}

NoKeyPanel* VnMenuPopup::createSeparator(int id, bool atTop) {
    // The id stays in the set when the separator is removed, so a later entry with the same id
    // counts as a separator too.
    separatorIds.insert(id);
    auto* separator = new NoKeyPanel(contentPanel, id);
    separator->SetBackgroundColour(separatorClr);
    place(separator, atTop);
    return separator;
}

wxSizerItem* VnMenuPopup::addMenuItem(const wxString& label, const int& id, wxString toolTip) {
    return menuSizer->Add(createButton(label, id, toolTip, false), 0, wxEXPAND, 0);
}

wxSizerItem* VnMenuPopup::addMenuItem(const wxString& label, const std::string& svg, const int& id, wxString toolTip) {
    return menuSizer->Add(createButton(label, svg, id, toolTip, false), 0, wxEXPAND, 0);
}

void VnMenuPopup::prependMenuItem(const wxString& label, const int& id, wxString toolTip) {
    insertAtTop(createButton(label, id, toolTip, true), wxEXPAND, 0);
}

void VnMenuPopup::setToolTip(const int& id, const wxString& toolTip) {
    for (wxWindow* entry : menuItems)
        if (entry->GetId() == id) entry->SetToolTip(toolTip);
}

void VnMenuPopup::addCheckBoxMenuItem(const wxString& label, const int& id, bool checked) {
    auto* box = new VnCheckBox(contentPanel, id, label);
    box->setChecked(checked);
    box->SetMinSize(wxSize(-1, CHECK_BOX_HEIGHT));
    place(box, false);
    menuSizer->Add(box, 0, wxEXPAND, 0);
}

void VnMenuPopup::addLabel(const wxString& text, const int& id, const wxFont& font) {
    menuSizer->Add(createLabel(text, id, font, false), 0, wxEXPAND | wxLEFT, labelIndent);
}

void VnMenuPopup::prependLabel(const wxString& text, const int& id, const wxFont& font) {
    insertAtTop(createLabel(text, id, font, true), wxEXPAND | wxLEFT, labelIndent);
}

void VnMenuPopup::addSeparator(int id) {
    // A separator needs something above it, so an empty menu ignores the call. prependSeparator
    // makes no such test.
    if (menuItems.empty()) return;
    menuSizer->Add(createSeparator(id, false), 0, wxEXPAND | wxTOP | wxBOTTOM, SEPARATOR_BORDER);
}

void VnMenuPopup::prependSeparator(int id) {
    NoKeyPanel* separator = createSeparator(id, true);
    insertAtTop(separator, wxEXPAND | wxTOP | wxBOTTOM, SEPARATOR_BORDER);
    addScalablePanel(separator, BaseSize<wxSize>(wxSize(-1, 1)));
}

// Takes away the entries with the id, however many there are. They are collected first because
// erasing from menuItems during the walk over it would invalidate the iteration. Each leaves the
// sizer and the vector before it is destroyed, so neither keeps a pointer to a dead window.
void VnMenuPopup::removeMenuItems(const int& id) {
    std::vector<wxWindow*> doomed;
    for (wxWindow* entry : menuItems)
        if (entry->GetId() == id) doomed.push_back(entry);
    for (wxWindow* entry : doomed) {
        menuSizer->Detach(entry);
        menuItems.erase(std::remove(menuItems.begin(), menuItems.end(), entry), menuItems.end());
        entry->Destroy();
    }
}

void VnMenuPopup::setSelected(const int& id, bool checked) {
    for (wxWindow* entry : menuItems)
        if (entry->GetId() == id)
            if (auto* box = dynamic_cast<VnCheckBox*>(entry); box && box->isChecked() != checked)
                box->setChecked(checked);
}

void VnMenuPopup::enableItem(const int& id, bool enable) {
    for (wxWindow* entry : menuItems)
        if (entry->GetId() == id) {
            entry->Enable(enable);
            entry->Refresh();
        }
}

// --- opener and opening ----------------------------------------------------------

void VnMenuPopup::assign(wxWindow* opener, bool hover) {
    assignedWindow = opener;
    enableAutoCloseOnMousemove(hover);
    enableAutoCloseOnMouseclick(!hover);
    // A null opener leaves a menu that is opened by calling open() directly; updatePosition then
    // keeps the position it has.
    if (!opener) return;
    if (hover) {
        opener->Bind(wxEVT_ENTER_WINDOW, &VnMenuPopup::onEnterAssigned, this);
        opener->Bind(wxEVT_LEAVE_WINDOW, &VnMenuPopup::onLeaveAssigned, this);
    } else {
        // Button events travel up to the parent, so the handler sits there, limited to the
        // opener's id.
        if (wxWindow* parent = opener->GetParent())
            parent->Bind(wxEVT_BUTTON, &VnMenuPopup::onClickAssigned, this, opener->GetId());
        addToIgnoreListForAutoClose(opener);
    }
}

// Places the menu's left edge at the middle of the opener and its top on the opener's last pixel
// row, so no gap lies between them. An opener at (100, 50) of size 80 by 20 gives (140, 69).
void VnMenuPopup::updatePosition() {
    if (!assignedWindow) return;
    const wxPoint at = assignedWindow->GetScreenPosition();
    const wxSize size = assignedWindow->GetSize();
    SetPosition(wxPoint(at.x + size.x / 2, at.y + size.y - 1));
}

void VnMenuPopup::updateSeparators() {
    if (menuItems.empty()) return;
    auto isSeparator = [this](wxWindow* entry) {
        return entry->GetId() == SEPARATOR_ID || separatorIds.count(entry->GetId()) > 0;
    };
    // Shown again first, because a separator hidden at an earlier opening may have entries below
    // it by now; then the one at the very end, if any, is hidden.
    for (wxWindow* entry : menuItems)
        if (isSeparator(entry)) menuSizer->Show(entry, true);
    if (isSeparator(menuItems.back())) menuSizer->Show(menuItems.back(), false);
}

void VnMenuPopup::updateSizes() {
    // Entries may have come or gone since the last opening.
    contentPanel->InvalidateBestSize();
    VnDialog::SetSize(GetBestSize());
}

// Separators are settled before the layout, as a hidden one takes no room. The focus goes to the
// first entry that is shown, enabled and accepts it.
void VnMenuPopup::open() {
    updatePosition();
    updateSeparators();
    updatePPI();
    Layout();
    VnDialog::Show(true);
    for (wxWindow* entry : menuItems) {
        if (entry->IsShown() && entry->IsEnabled() && entry->AcceptsFocus()) {
            entry->SetFocus();
            break;
        }
    }
    Refresh();
    for (VnMenuPopup* other : popups)
        if (other != this) other->Hide();
}

void VnMenuPopup::onCommand(wxCommandEvent& event) {
    // Hidden as cancelled; the entry's event then goes on to the owner.
    Close(false);
    event.Skip();
}

void VnMenuPopup::onClickAssigned(wxCommandEvent& event) {
    if (IsShown())
        Hide();
    else
        open();
    event.Skip();
}

void VnMenuPopup::onEnterAssigned(wxMouseEvent& event) {
    // A pointer that arrives with the left button held, as in a drag, does not open the menu.
    if (!wxGetMouseState().LeftIsDown()) open();
    event.Skip();
}

void VnMenuPopup::onLeaveAssigned(wxMouseEvent& event) {
    if (!assignedWindow) {
        Hide();
    } else {
        const wxPoint inOpener = assignedWindow->ScreenToClient(wxGetMousePosition());
        // Leaving through the opener's lowest four pixel rows, towards the menu, keeps it open.
        // With a height of 20, a pointer at y 15 hides the menu and one at y 16 or below the
        // opener does not.
        if (inOpener.y < assignedWindow->GetSize().y - 4) Hide();
    }
    event.Skip();
}
