/*
 * Builds a bar with two button rows and moves it between its owner and the label under the
 * pointer. The normal row lives inside the main sizer and the drag row in a sizer of its own; one
 * of the two is installed in the panel at a time, and that choice is what the drag mode consists
 * of. The window parent is the only record of the attachment: while it is an entity label the bar
 * counts as attached. Attaching also registers for global pointer events, which later trigger the
 * detaching.
 */
#include "dialogs/ToolPopup.h"

#include <wx/utils.h>

#include "PreferenceManager.h"
#include "gui/PointerState.h"
#include "gui/EntityLabel.h"
#include "style/SharedIcons.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

namespace {
constexpr int CENTRED = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;

// Without loaded language preferences the key itself becomes the text.
wxString interfaceText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }
}  // namespace

ToolPopup::ToolPopup(wxWindow* owner, int id, const wxPoint& position, const wxSize& size)
    : wxPanel(owner, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      PPISupport(this),
      originalParent(owner) {
    mainSizer = new wxBoxSizer(wxHORIZONTAL);
    // This sizer is not added to the main one, so nothing lays it out or deletes it until it is
    // installed or the destructor runs.
    dragItemSizer = new wxBoxSizer(wxHORIZONTAL);
    itemSizer = new wxBoxSizer(wxHORIZONTAL);
    rowItem = mainSizer->Add(itemSizer, 1, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 0);
    addScalableBorderItem(rowItem, SIZE_TINY_GAP);
    endSpacer = addScalableSpacer(mainSizer, BaseSize<int>(12));
    SetSizer(mainSizer, false);
    updatePPI();
}

ToolPopup::~ToolPopup() {
    GlobalEventManager::deregisterCatcher(this);
    // Only one of the three sizers is the panel's; the panel deletes that one.
    wxSizer* current = GetSizer();
    // Passing false keeps the installed sizer alive, so that the deletes below free each top sizer
    // exactly once. The normal row goes with the main sizer that contains it.
    SetSizer(nullptr, false);
    if (current != mainSizer) delete mainSizer;
    if (current != dragItemSizer) delete dragItemSizer;
    delete current;
}

// --- buttons -----------------------------------------------------------------------

void ToolPopup::addToRow(VnButton* button, bool dragRow) {
    wxBoxSizer* row = dragRow ? dragItemSizer : itemSizer;
    // The gap is put in front of a button only when the row already has one, so a row neither
    // starts nor ends with it.
    if (!row->IsEmpty()) addScalableSpacer(row, itemSpacing);
    wxSizerItem* item = row->Add(button, 0, wxALIGN_CENTER_VERTICAL, 0);
    // The button is a child of the panel whichever row it belongs to. Left visible while its row
    // is not installed, it would be drawn over the normal buttons.
    if (dragRow && GetSizer() != dragItemSizer) item->Show(false);
    Layout();
    Fit();
}

void ToolPopup::addMenuItem(const std::string& svg, int id, const wxString& toolTip, bool dragRow) {
    auto* button = new VnButton(this, id, wxSize(18, 18), svg, CENTRED);
    button->setImageSize(SIZE_MENU_ICON);
    button->setUseParentClrAsInnerClr(true);
    button->updatePPI();
    if (!toolTip.empty()) button->SetToolTip(toolTip);
    addToRow(button, dragRow);
}

VnButton* ToolPopup::addLabelButton(const wxString& text, int id, const wxString& toolTip, bool dragRow) {
    auto* button = new VnButton(this, id, text, CENTRED);
    button->setInnerClr(GetBackgroundColour());
    button->setAcceptFromOutside(true);
    if (!toolTip.empty()) button->SetToolTip(toolTip);
    addToRow(button, dragRow);
    return button;
}

void ToolPopup::addEditButton() { addMenuItem(ICON_PENCIL_WHITE, EDIT_ID, interfaceText("EDIT"), false); }

void ToolPopup::addDeleteButton() { addMenuItem(ICON_DELETE_WHITE, DELETE_ID, interfaceText("DELETE"), false); }

void ToolPopup::addShowPinBoardButton() {
    addMenuItem(ICON_COMMENT_WHITE, PINBOARD_ID, interfaceText("PINBOARD"), false);
}

// Looks only at direct entries of the sizer; spacers and nested sizers have no window and are
// passed over. The first match wins.
wxWindow* ToolPopup::getItemFromSizer(int id, wxSizer* sizer) {
    if (!sizer) return nullptr;
    for (wxSizerItem* item : sizer->GetChildren())
        if (wxWindow* window = item->GetWindow(); window && window->GetId() == id) return window;
    return nullptr;
}

void ToolPopup::enableMenuItem(int id, bool enable) {
    wxWindow* item = getItemFromSizer(id, itemSizer);
    // The drag row is asked only if the normal row has no such id, so an id used in both rows
    // reaches the normal button.
    if (!item) item = getItemFromSizer(id, dragItemSizer);
    if (item) item->Enable(enable);
}

void ToolPopup::showMenuItem(int id, bool show) {
    wxSizer* current = GetSizer();
    if (!current) return;
    for (wxSizerItem* item : current->GetChildren())
        if (wxWindow* window = item->GetWindow(); window && window->GetId() == id) current->Show(window, show);
}

void ToolPopup::setToolTip(int id, const wxString& toolTip) {
    if (wxWindow* window = FindWindow(id)) window->SetToolTip(toolTip);
}

// --- colours ------------------------------------------------------------------------

bool ToolPopup::SetBackgroundColour(const wxColour& colour) {
    for (wxWindow* child : GetChildren())
        if (auto* button = dynamic_cast<VnButton*>(child)) {
            button->SetBackgroundColour(colour);
            if (button->isLabelButton() && !button->isImageButton()) {
                // Text buttons are filled like the bar; their text stays readable on it.
                if (GuiUtils::isDarkClr(colour)) button->adaptToDarkBackground();
                button->setInnerClr(colour);
            }
            button->Refresh();
        }
    return wxPanel::SetBackgroundColour(colour);
}

void ToolPopup::updateBackground() {
    if (EntityLabel* label = getAssignedLabel()) SetBackgroundColour(label->determineBackgroundColor());
}

// --- attaching ---------------------------------------------------------------------

EntityLabel* ToolPopup::getAssignedLabel() const { return dynamic_cast<EntityLabel*>(GetParent()); }

// The label gets a new sizer with stretch above and below the bar, which centres it vertically.
// Any sizer the label had before is deleted by this.
void ToolPopup::assignToEntityLabel(EntityLabel* label) {
    if (!label) return;
    Reparent(label);
    SetBackgroundColour(label->determineBackgroundColor());
    Show(true);
    Layout();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer(1);
    labelSizerItem = sizer->Add(this, 0, wxALIGN_RIGHT, 0);
    sizer->AddStretchSpacer(1);
    label->SetSizer(sizer, true);
    GuiUtils::ReLayoutParent(this, 1);
    // Leaving a window is watched besides moving: a pointer that leaves the
    // program's windows altogether sends no motion any more.
    GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
    GlobalEventManager::registerCatcher(this, wxEVT_LEAVE_WINDOW, false);
}

// Detaching keeps the order: stop the pointer events, forget the scaled item, leave the sizer,
// delete the sizer, return to the owner. The row shown, normal or drag, stays as it was.
void ToolPopup::removeAssignment() {
    Hide();
    wxWindow* parent = GetParent();
    if (!parent) return;
    GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
    GlobalEventManager::deregisterCatcher(this, wxEVT_LEAVE_WINDOW);
    // Detach destroys the sizer item, so the scaling support has to let go of it first, or it
    // would keep a dangling pointer.
    if (labelSizerItem) removeScalableBorderItem(labelSizerItem);
    labelSizerItem = nullptr;
    if (wxSizer* containing = GetContainingSizer()) containing->Detach(this);
    if (auto* label = dynamic_cast<EntityLabel*>(parent)) {
        label->SetSizer(nullptr, true);
        // The bar returns to its owner so that it outlives the label, which would otherwise
        // destroy it as a child.
        Reparent(originalParent);
    }
}

void ToolPopup::releaseFrom(wxWindow* label) {
    if (!label) return;
    // The bars are collected first because detaching reparents them and so changes the child list
    // being walked.
    std::vector<ToolPopup*> attached;
    for (wxWindow* child : label->GetChildren())
        if (auto* popup = dynamic_cast<ToolPopup*>(child)) attached.push_back(popup);
    for (ToolPopup* popup : attached) popup->removeAssignment();
}

bool ToolPopup::handleEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_MOTION && event.GetEventType() != wxEVT_LEAVE_WINDOW) return true;
    wxWindow* parent = GetParent();
    if (!parent || !dynamic_cast<EntityLabel*>(parent)) return true;
    // The event may come from another window, so the test uses the pointer's screen position and
    // not the event's own coordinates. For a row from y 200 with height 20, a pointer at 219 stays
    // inside and one at 220 detaches the bar.
    if (!vn::screenRect(parent).Contains(vn::pointerState().position)) removeAssignment();
    return true;
}

// --- drag mode ---------------------------------------------------------------------

void ToolPopup::enableDragMode(bool dragMode) {
    // Both rows are switched explicitly, since the buttons of the sizer not installed remain
    // children of the panel and would stay visible.
    mainSizer->ShowItems(!dragMode);
    dragItemSizer->ShowItems(dragMode);
    updateBackground();
    wxSizer* wanted = dragMode ? static_cast<wxSizer*>(dragItemSizer) : static_cast<wxSizer*>(mainSizer);
    // False keeps the sizer that is replaced, as it is needed again when the mode changes back.
    if (GetSizer() != wanted) SetSizer(wanted, false);
    // The cached best size belongs to the other row; without dropping it Fit could keep the old
    // width.
    InvalidateBestSize();
    Fit();
    GuiUtils::ReLayoutParent(this, 1);
}
