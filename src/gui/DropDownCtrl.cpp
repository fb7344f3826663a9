#include "gui/DropDownCtrl.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "gui/VnButton.h"
#include "gui/VnTextCtrl.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

wxDEFINE_EVENT(ABORT_DD_SELECTION, wxCommandEvent);

const std::string DropDownCtrl::ICON_ARROW_OPEN_WHITE = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/white/arrow-open</title>
    <g id="icon/18/white/arrow-open" stroke="none" stroke-width="1" fill="none" fill-rule="evenodd">
        <polygon fill="#FFFFFF" points="3 5 15 5 9 14"></polygon>
    </g>
</svg>
)SVG";

wxBEGIN_EVENT_TABLE(DropDownCtrl, wxPanel)
    EVT_CHAR_HOOK(DropDownCtrl::onCharHook)
wxEND_EVENT_TABLE()

namespace {
// The text field's border: left, top and bottom; the open button sits on the right.
constexpr int FIELD_BORDER_SIDES = wxLEFT | wxTOP | wxBOTTOM;

// Unicode case folding, the same in every process locale ("Ä" and "ä", "Р"
// and "р" match; "ß" folds to "ss").
wxString foldCase(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    icu::UnicodeString folded = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), utf8.length()));
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    std::string out;
    folded.toUTF8String(out);
    return wxString::FromUTF8(out.data(), out.size());
}
}  // namespace

DropDownCtrl::DropDownCtrl(wxWindow* parent, int id, const std::vector<DropDownOption*>& options,
                           DropDownOption* selected, const BaseSize<int>& height)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      PPISupport(this),
      options(options),
      selectedOption(selected),
      heightBase(height) {
    scaledButtonWidth = addScalableSize(heightBase);
    scaledHeight = addScalableSize(heightBase);
}

DropDownCtrl::~DropDownCtrl() {
    disconnectActionSlots();
    if (popup) {
        DropDownPopup* list = popup;
        popup = nullptr;
        delete list;
    }
}

// ---- building

void DropDownCtrl::createComponents() {
    SetDoubleBuffered(true);
    SetBackgroundColour(CLR_DROPDOWN_BG);
    textField = new VnTextCtrl(this, TEXT_FIELD_ID, wxEmptyString, false);
    textField->getTextCtrl()->SetWindowStyleFlag(wxTE_READONLY);
    openButton = new VnButton(this, OPEN_BUTTON_ID, wxSize(buttonImageSize, buttonImageSize), ICON_ARROW_OPEN_WHITE,
                              wxALIGN_CENTER);
    // Keyboard focus on the button shows as an outline around its arrow: the
    // step from 70 to 80 percent opacity alone cannot be seen.
    openButton->setShowFocusBorder(true);
    openButton->setBorderClrFocused(CLR_DARK_BUTTON_BORDER_FOCUS);
    auto* list = new DropDownPopup(this);
    list->initialize();
    popup = list;
    layoutComponents();
}

void DropDownCtrl::layoutComponents() {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(textField, 1, wxEXPAND, 0);
    sizer->Add(openButton, 0, wxEXPAND, 0);
    SetSizer(sizer, true);
    popup->setOptionHeightBase(heightBase);
    setPaddingLeftBase(BaseSize<int>(6));
}

void DropDownCtrl::connectComponents() {
    Bind(wxEVT_BUTTON, &DropDownCtrl::onButtonClick, this, OPEN_BUTTON_ID);
    popup->connectDropDownPopupAction(DropDownPopupAction::HARD_SELECT, &DropDownCtrl::onHardSelectedOption, this);
    popup->connectDropDownPopupAction(DropDownPopupAction::SOFT_SELECT, &DropDownCtrl::onSoftSelectedOption, this);
    popup->connectVnDialogAction(VnDialogAction::OPEN, &DropDownCtrl::onListShown, this);
    popup->connectVnDialogAction(VnDialogAction::CLOSE, &DropDownCtrl::onListHidden, this);
}

void DropDownCtrl::initComponents() {
    DropDownPopupData data;
    data.options = options;
    popup->setData(data);
    popup->addToIgnoreListForAutoClose(openButton);
    textField->setBorder(FIELD_BORDER_SIDES);
    activateSilentDC();
    updatePPI();
    setSelection(selectedOption, false);
}

// ---- settings and sizes

void DropDownCtrl::setBorder(bool on) { textField->setBorder(on ? FIELD_BORDER_SIDES : 0); }

void DropDownCtrl::setFont(const FontName& name) { textField->setFont(name); }

void DropDownCtrl::setPaddingLeftBase(const BaseSize<int>& padding) {
    textField->setPaddingLeftBase(padding);
    // The field does not rescale its spacers by itself.
    textField->updatePPI();
    popup->setOptionPaddingLeftRightBase(padding + BaseSize<int>(1));
}

void DropDownCtrl::setButtonImageSizeBase(const BaseSize<wxSize>& size) { openButton->setImageSize(size); }

bool DropDownCtrl::Enable(bool enable) {
    textField->Enable(enable);
    // The field shows a choice; it never becomes an editable entry.
    textField->getTextCtrl()->SetEditable(false);
    return wxPanel::Enable(enable);
}

bool DropDownCtrl::Hide() {
    if (popup) popup->Hide();
    return wxPanel::Show(false);
}

void DropDownCtrl::updateSizes() {
    if (!openButton) return;
    openButton->SetSize(-1, -1, *scaledButtonWidth, -1, wxSIZE_USE_EXISTING);
    openButton->SetMinSize(wxSize(*scaledButtonWidth, -1));
}

wxSize DropDownCtrl::DoGetBestSize() const {
    const int fieldWidth = textField ? textField->GetBestSize().x : 0;
    return wxSize(fieldWidth + *scaledButtonWidth, *scaledHeight);
}

// ---- the choice

wxString DropDownCtrl::GetValue() const { return textField ? textField->getTextCtrl()->GetValue() : wxString(); }

void DropDownCtrl::showTitle(DropDownOption* option) {
    wxTextCtrl* native = textField->getTextCtrl();
    native->ChangeValue(option ? option->getTitle() : wxString());
    native->ShowPosition(0);
}

void DropDownCtrl::setSelection(DropDownOption* option, bool notify) {
    if (popup) popup->Hide();
    pendingOption = nullptr;
    selectedOption = option;
    showTitle(option);
    if (notify) notifySelected();
}

void DropDownCtrl::notifySelected() const {
    wxWindow* parent = GetParent();
    if (!parent) return;
    auto* event = new wxCommandEvent(wxEVT_TEXT, GetId());
    event->SetString(wxEmptyString);
    event->SetInt(0);
    parent->GetEventHandler()->QueueEvent(event);
}

void DropDownCtrl::revertSelection() {
    pendingOption = nullptr;
    wxTextCtrl* native = textField->getTextCtrl();
    native->ChangeValue(selectedOption ? selectedOption->getTitle() : wxString());
    native->SetInsertionPointEnd();
}

void DropDownCtrl::cancelSelection() {
    if (wxWindow* parent = GetParent()) {
        auto* event = new wxCommandEvent(ABORT_DD_SELECTION, GetId());
        event->SetString(wxEmptyString);
        event->SetInt(0);
        parent->GetEventHandler()->QueueEvent(event);
    }
    popup->Hide();
    revertSelection();
}

void DropDownCtrl::selectMostMatchingElement() {
    if (typedText.empty()) return;
    popup->showPopup();
    const wxString typed = foldCase(typedText);
    for (DropDownOption* option : options) {
        if (!option) continue;
        if (foldCase(option->getTitle()).StartsWith(typed)) {
            popup->setSelectedOption(option, true, false, true);
            return;
        }
    }
}

// ---- input

void DropDownCtrl::onCharHook(wxKeyEvent& event) {
    // Keys with Control or Alt and the function keys are commands and
    // hotkeys, not type-ahead: they go on to the key-down, where the
    // program's hotkeys take them.
    const int code = event.GetKeyCode();
    if (event.ControlDown() || event.AltDown() || event.MetaDown() || (code >= WXK_F1 && code <= WXK_F24)) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
            cancelSelection();
            return;
        case WXK_TAB:
            event.Skip();
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (pendingOption && (!selectedOption || pendingOption->getId() != selectedOption->getId()))
                setSelection(pendingOption, true);
            else
                popup->Hide();
            return;
        case WXK_UP:
        case WXK_DOWN:
            popup->showPopup();
            popup->selectNext(event.GetKeyCode() == WXK_DOWN);
            return;
        default:
            break;
    }
    const wxChar character = event.GetUnicodeKey();
    if (character == WXK_NONE) return;
    const std::int64_t time = static_cast<std::int64_t>(event.GetTimestamp());
    if (time - lastKeyTime > TYPE_AHEAD_GAP) typedText.clear();
    lastKeyTime = time;
    typedText += character;
    selectMostMatchingElement();
}

void DropDownCtrl::onButtonClick(wxCommandEvent&) {
    if (popup->IsShown()) {
        popup->Hide();
        revertSelection();
    } else {
        // The list is shown without taking the keyboard, which stays where
        // it was before the click (a click on the button moves it nowhere):
        // the field takes it, so that Escape, Return and the arrows reach
        // the list.
        takeKeyboard();
        popup->showPopup();
    }
}

void DropDownCtrl::takeKeyboard() {
    wxTextCtrl* native = textField->getTextCtrl();
    if (wxWindow::FindFocus() == native) return;
    // GTK selects the whole entry when it takes the focus; the caret stays
    // where it was.
    const long caret = native->GetInsertionPoint();
    native->SetFocus();
    native->SetInsertionPoint(caret);
}

SlotResult DropDownCtrl::onListShown(VnDialogActionSlotData) {
    GlobalEventManager::registerCatcher(this, wxEVT_SHOW, false);
    return NEXT_SLOT;
}

SlotResult DropDownCtrl::onListHidden(VnDialogActionSlotData) {
    GlobalEventManager::deregisterCatcher(this, wxEVT_SHOW);
    return NEXT_SLOT;
}

bool DropDownCtrl::handleEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_SHOW || static_cast<wxShowEvent&>(event).IsShown()) return true;
    // The list is a frame of its own, which stays on the screen when its
    // control goes from it.
    auto* hidden = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (hidden && popup && popup->IsShown() && GuiUtils::isChildOf(hidden, this)) popup->Hide();
    return true;
}

SlotResult DropDownCtrl::onSoftSelectedOption(DropDownPopupActionSlotData) {
    pendingOption = popup->getSelectedOption();
    showTitle(pendingOption);
    return NEXT_SLOT;
}

SlotResult DropDownCtrl::onHardSelectedOption(DropDownPopupActionSlotData) {
    setSelection(popup->getSelectedOption(), true);
    return NEXT_SLOT;
}

// ---- a panel keyboard navigation passes over

NoKeyPanel::NoKeyPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {}
