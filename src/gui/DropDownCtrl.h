#pragma once
// The program's combo box: the title of the selected option in a read-only
// text field, a square open button at its right edge and a pop-up list of all
// options under it. The user chooses by clicking a row, by moving the
// highlight with Up and Down and confirming with Enter, or by typing the first
// letters of a title (type-ahead; the typed prefix starts afresh after a pause
// of more than 500 ms between two keys). A confirmed choice reaches the
// parent as a queued wxEVT_TEXT with the control's id; Escape restores the
// confirmed title and queues ABORT_DD_SELECTION. Receivers read the choice
// with getSelectedOption().
//
// A list opened with the mouse takes the keys at once: the open button hands
// the keyboard to the field. An open list closes as soon as the control is
// hidden (the control itself or a window it lies in, a view among them).
//
// The control neither owns nor deletes its options. Without a selected option
// the field is empty; opening, Enter and Escape still work.
//
// Usage: construct, then createComponents(), connectComponents(),
// initComponents() in this order before the control is shown.
#include <wx/event.h>
#include <wx/panel.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Fonts.h"
#include "GlobalEventManager.h"
#include "gui/DropDownOption.h"
#include "gui/DropDownPopup.h"
#include "gui/PPISupport.h"
#include "style/BaseSize.h"
#include "utils/signals/ActionSignal.h"

class VnButton;
class VnTextCtrl;

// Queued on the parent when the user aborts a choice with Escape.
wxDECLARE_EVENT(ABORT_DD_SELECTION, wxCommandEvent);

class DropDownCtrl : public wxPanel, public PPISupport, public ActionListener, public GlobalEventCatcher {
public:
    static constexpr int TEXT_FIELD_ID = 179;
    static constexpr int OPEN_BUTTON_ID = 163;
    // More than this many milliseconds between two keys start a new prefix.
    static constexpr std::int64_t TYPE_AHEAD_GAP = 500;
    // The open button's icon: a white triangle pointing down.
    static const std::string ICON_ARROW_OPEN_WHITE;

    DropDownCtrl(wxWindow* parent, int id, const std::vector<DropDownOption*>& options, DropDownOption* selected,
                 const BaseSize<int>& height);
    ~DropDownCtrl() override;

    void createComponents();
    void layoutComponents();
    void connectComponents();
    void initComponents();

    // Makes the option the confirmed choice; with notify also queues wxEVT_TEXT
    // (even when the option was the choice already).
    void setSelection(DropDownOption* option, bool notify);
    void notifySelected() const;
    // Drops the highlighted option and shows the confirmed title again.
    void revertSelection();
    // Queues ABORT_DD_SELECTION, hides the list and reverts.
    void cancelSelection();
    // Type-ahead: highlights the first option whose title starts with the typed text.
    void selectMostMatchingElement();

    DropDownOption* getSelectedOption() const { return selectedOption; }
    DropDownOption* getPendingOption() const { return pendingOption; }
    const std::vector<DropDownOption*>& getOptions() const { return options; }
    int getShownOptions() const { return shownOptions; }
    void setShownOptions(int count) { shownOptions = count; }
    VnTextCtrl* getTextCtrl() const { return textField; }
    VnButton* getOpenButton() const { return openButton; }
    DropDownPopup* getPopup() const { return popup; }
    // The list tells its control that it goes: a top-level list can be
    // destroyed before its control (all top-level windows are at exit).
    void forgetPopup(DropDownPopup* list) {
        if (popup == list) popup = nullptr;
    }
    const wxString& getTypedText() const { return typedText; }
    // The text shown: the confirmed title, or the highlighted one while it stands.
    wxString GetValue() const;

    void setBorder(bool on);
    void setFont(const FontName& name);
    void setPaddingLeftBase(const BaseSize<int>& padding);
    void setButtonImageSizeBase(const BaseSize<wxSize>& size);

    bool Enable(bool enable = true) override;
    // Hides the list, then the control itself.
    virtual bool Hide();
    void updateSizes() override;
    wxSize DoGetBestSize() const override;

    void onCharHook(wxKeyEvent& event);
    void onButtonClick(wxCommandEvent& event);
    SlotResult onSoftSelectedOption(DropDownPopupActionSlotData data);
    SlotResult onHardSelectedOption(DropDownPopupActionSlotData data);
    // While the list is shown: a window hidden that holds the control takes
    // the list with it.
    bool handleEvent(wxEvent& event) override;

private:
    void showTitle(DropDownOption* option);
    // Gives the field the keyboard unless it holds it already.
    void takeKeyboard();
    SlotResult onListShown(VnDialogActionSlotData data);
    SlotResult onListHidden(VnDialogActionSlotData data);

    std::vector<DropDownOption*> options;
    DropDownOption* selectedOption;
    DropDownOption* pendingOption = nullptr;
    BaseSize<int> heightBase;
    int* scaledButtonWidth = nullptr;
    int* scaledHeight = nullptr;
    wxString typedText;
    std::int64_t lastKeyTime = 0;
    int buttonImageSize = 18;
    int shownOptions = 10;
    VnTextCtrl* textField = nullptr;
    VnButton* openButton = nullptr;
    DropDownPopup* popup = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// A panel that keyboard navigation (Tab, Shift+Tab) passes over.
class NoKeyPanel : public wxPanel {
public:
    NoKeyPanel(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
    bool AcceptsFocusFromKeyboard() const override { return false; }
};
