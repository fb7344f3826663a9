#pragma once
// Notification and question dialogs. A message text wrapped to a balanced
// width, optional further lines (plain or bulleted) and controls of the
// caller, and a row of text buttons at the bottom; every button carries a
// result id, and showModal() returns the id of the button that ended the
// dialog (Escape and a close request give idForClosing).
//
// Hints the user may switch off keep a main-preference key: "1" suppresses
// the hint; a value that reads as 0 (also an empty or non-numeric one) shows
// it with a never-show-again check box whose state is stored back; any other
// number shows it without the box and stores nothing.
//
// A message dialog is created with new and ended with Destroy().
#include <wx/hyperlink.h>
#include <wx/sizer.h>

#include <list>

#include "Fonts.h"
#include "gui/VnButton.h"
#include "gui/VnDialog.h"
#include "gui/VnLabel.h"

class VnCheckBox;

class MessageDlg : public VnDialog {
public:
    // Result ids of the standard buttons.
    static constexpr int ID_OK = 229;
    static constexpr int ID_CANCEL = 230;
    static constexpr int ID_YES = 231;
    static constexpr int ID_NO = 232;
    static constexpr int ID_CONTINUE = 233;
    // The download button of the upgrade announcement.
    static constexpr int ID_DOWNLOAD = 122;
    // Every text line carries this window id.
    static constexpr int LABEL_ID = 190;

    // A non-empty text becomes the first text line.
    MessageDlg(wxWindow* parent, const wxString& text);
    ~MessageDlg() override;

    bool SetBackgroundColour(const wxColour& colour) override;
    // Rescales (which wraps and centres), then runs the modal loop.
    int showModal() override;
    // resultId = idForClosing, Hide(); brings no frame to the front.
    void onCancel() override;
    // Minimum size, then the wrap width.
    void updateSizes() override;

    // Appends a text line below what was added before and returns it.
    VnLabel* addLabel(const wxString& text, const BaseSize<int>& spacing, bool bullet);
    VnLabel* addLabel(const wxString& text, const FontName& font, const BaseSize<int>& spacing, bool bullet);
    // Appends a button with result id `id` to the button row.
    void addButton(const wxString& label, int id);
    // A stretching empty item: buttons added after it sit at the row's right end.
    void addButtonSpace();
    // Inserts a caller's control (a child of the content panel) below the
    // lines and controls added before, above the button row.
    void addControl(wxWindow* control, const BaseSize<int>& spacing, const wxSizerFlags& flags);
    int getInsertIndex() const;
    wxWindow* getContentPanel() const { return contentPanel; }
    void setButtonEqualSize(bool equal) { equalButtonSize = equal; }
    // Takes effect at the next updateSizes.
    void setMinSize(const BaseSize<wxSize>& size) { updateScalableSize(minSize, size); }
    void setIdForClosing(int id);
    int getIdForClosing() const { return idForClosing; }
    // Focuses the button; it becomes the default button, whose id Return in
    // a one-line field of addControl gives.
    void focus(int id);
    int getDefaultId() const { return defaultId; }
    VnButton* findButton(int id);
    int getSelection() const { return resultId; }
    // The main window (window id 100).
    static wxWindow* getMainFrame();

    void onButton(wxCommandEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    // Wraps every line at the balanced width, sizes and centres the dialog.
    void reLayout();

    const std::list<VnLabel*>& getLabels() const { return labels; }
    const std::list<VnButton*>& getButtons() const { return buttons; }
    wxPanel* getButtonPanel() const { return buttonPanel; }
    // The text of every line, joined by line ends.
    wxString getMessageText() const;

    // Factories: the caller shows the dialog with showModal() and destroys it.
    static MessageDlg* createNotificationDlg(wxWindow* parent, const wxString& text);
    static MessageDlg* createOkCancelDlg(wxWindow* parent, const wxString& text);
    static MessageDlg* createQuestionDlg(wxWindow* parent, const wxString& text);
    static MessageDlg* createQuestionDlg(const wxString& text);
    static MessageDlg* createQuestionWithAbortDlg(wxWindow* parent, const wxString& text);
    static MessageDlg* createContinueCancelDlg(wxWindow* parent, const wxString& text);

    // True when the key is set and its main-preference value reads as 1.
    static bool hasToAbort(const wxString& key);
    // Shows the dialog under the never-show-again rule, destroys it and
    // returns its result (230 when the hint is switched off).
    static int displayWithNeverShowAgainCB(MessageDlg* dlg, const wxString& key);
    // Shows the dialog with the box whatever the stored value (unless it is
    // 1) and stores the box's state; the caller destroys the dialog.
    static void showNotificationDlgWithShowAgain(MessageDlg* dlg, const wxString& key);
    static void displayNotificationDlg(wxWindow* parent, const wxString& text, const wxString& key);
    static void displayNotificationDlg(const wxString& text, const wxString& key);
    // A notification with the address as a hyperlink line under the text.
    static void displayNotificationDlgWithUrl(wxWindow* parent, const wxString& text, const wxString& url,
                                              const wxString& key);
    // Announces a newer major version; the download button opens the
    // download page of the interface language.
    static void displayUpgradeNotification(wxWindow* parent, int version);

    // The key of the upgrade announcement's hint.
    static const wxString UPGRADE_HINT_KEY;

private:
    // The interface text of a key.
    static wxString text(const wxString& key);
    // Reads a preference value the way wxAtoi does.
    static int readInt(const wxString& value);
    static VnCheckBox* addNeverShowAgainBox(MessageDlg* dlg, const wxSizerFlags& flags);
    void onHyperlink(wxHyperlinkEvent& event);
    void onFrameSize(wxSizeEvent& event);
    void onFieldKeyDown(wxKeyEvent& event);

    wxPanel* buttonPanel = nullptr;
    wxString bulletText;
    bool equalButtonSize = false;
    int* textWidthDivisor = nullptr;
    int* textWidthFactor = nullptr;
    wxBoxSizer* mainSizer = nullptr;
    VnLabel* firstLabel = nullptr;
    wxBoxSizer* buttonSizer = nullptr;
    wxObject* keyDownSource = nullptr;
    int idForClosing = ID_OK;
    int defaultId = -1;
    wxSize* minSize = nullptr;
    std::list<VnLabel*> labels;
    std::list<VnButton*> buttons;
    // The frame size that the last reLayout fixed; unset before the first.
    wxSize laidOutSize = wxDefaultSize;
    // Layouts again for a frame standing at another width than its own
    // layout's, since the last reLayout of a rescale; a few at most, so that
    // a frame held at another size never lays out without end.
    int sizeRelayouts = 0;
    bool relayoutQueued = false;

    wxDECLARE_EVENT_TABLE();
};
