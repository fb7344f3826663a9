/*
 * Builds message dialogs from text lines, controls and a button row, runs them and hands back a
 * result id. The factories add the buttons and pick the default and closing ids; showModal() then
 * rescales, which leads to reLayout(), where the text is wrapped and the frame sized. Buttons,
 * keys and cancelling all end the same way: resultId is set first and the dialog is hidden after
 * it. The display functions at the end wrap this run in the never-show-again preference and,
 * except for showNotificationDlgWithShowAgain(), destroy the dialog themselves.
 */
#include "dialogs/MessageDlg.h"

#include <wx/crt.h>
#include <wx/generic/hyperlink.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "DeploymentSettings.h"
#include "PreferenceManager.h"
#include "gui/VnCheckBox.h"
#include "gui/VnTextCtrl.h"
#include "mainframe/MainFrame.h"
#include "style/SharedStyle.h"
#include "utils/UrlLauncher.h"

const wxString MessageDlg::UPGRADE_HINT_KEY = wxS("SHOW_UPGRADE_NOTIFICATION");

wxBEGIN_EVENT_TABLE(MessageDlg, VnDialog)
    EVT_KEY_DOWN(MessageDlg::onKeyDown)
    EVT_KEY_UP(MessageDlg::onKeyUp)
wxEND_EVENT_TABLE()

namespace {
// Used on both sides of the bullet: as the spacer before it and as the border between it and the
// text.
const BaseSize<int> BULLET_GAP(5);
const BaseSize<int> BULLET_LINE_SPACING(3);
}  // namespace

MessageDlg::MessageDlg(wxWindow* parent, const wxString& message)
    : VnDialog(parent, wxID_ANY, wxDefaultPosition, wxSize(440, -1), false, 0), bulletText(L"\u2022") {
    // The scaled values are kept as pointers and read through them at each layout, so a layout
    // after a rescale works with the new values.
    textWidthDivisor = addScalableSize(BaseSize<int>(24));
    textWidthFactor = addScalableSize(BaseSize<int>(16));
    // A size of -1 in both directions sets no minimum until setMinSize() gives one.
    minSize = addScalableSize(BaseSize<wxSize>(wxSize(-1, -1)));
    disableAutoCloseOnMouseclick();
    disableAutoCloseOnMousemove();

    mainSizer = new wxBoxSizer(wxVERTICAL);
    contentPanel->SetSizer(mainSizer);
    buttonPanel = new wxPanel(contentPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    buttonPanel->SetBackgroundColour(GetBackgroundColour());
    buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    buttonPanel->SetSizer(buttonSizer);

    // This spacer and the button panel must stay the last two items of mainSizer, because
    // getInsertIndex() counts back over them. They must also be there before the first addLabel():
    // with two items the index is 0, while an empty sizer would give -2.
    addScalableSpacer(mainSizer, SIZE_MESSAGE_PADDING);
    mainSizer->Add(buttonPanel, 1, wxEXPAND, 0);
    if (!message.empty()) addLabel(message, BaseSize<int>(0), false);
    setPadding(SIZE_MESSAGE_PADDING);
    addToDragArea(buttonPanel);
    Bind(wxEVT_SIZE, &MessageDlg::onFrameSize, this);
}

MessageDlg::~MessageDlg() = default;

// Without loaded language preferences each text is empty, and the dialog still gets built.
wxString MessageDlg::text(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

int MessageDlg::readInt(const wxString& value) { return wxAtoi(value); }

// The return value speaks for the frame alone; the content panel's own result is dropped.
bool MessageDlg::SetBackgroundColour(const wxColour& colour) {
    const bool changed = wxFrame::SetBackgroundColour(colour);
    if (contentPanel) contentPanel->SetBackgroundColour(colour);
    return changed;
}

// --- Building ---------------------------------------------------------------------

int MessageDlg::getInsertIndex() const { return static_cast<int>(mainSizer->GetItemCount()) - 2; }

// A bulleted line ignores the spacing passed in and takes BULLET_LINE_SPACING instead, so the
// items of a list stand evenly apart.
VnLabel* MessageDlg::addLabel(const wxString& message, const BaseSize<int>& spacing, bool bullet) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (bullet) {
        auto* mark = new VnLabel(contentPanel, bulletText, false);
        mark->SetForegroundColour(*wxWHITE);
        mark->setFont(WIDGET_FONT);
        addScalableSpacer(row, BULLET_GAP);
        wxSizerItem* item = row->Add(mark, 0, wxEXPAND | wxRIGHT, 0);
        addScalableBorderItem(item, BULLET_GAP);
        addToDragArea(mark);
    }
    auto* line = new VnLabel(contentPanel, message, false);
    line->SetId(LABEL_ID);
    line->setFont(WIDGET_FONT);
    line->SetForegroundColour(*wxWHITE);
    row->Add(line, 0, wxEXPAND, 0);
    // The index is asked for again on the next line because the spacer has moved the end of the
    // content by one: with two items in the sizer the spacer goes to 0 and the row to 1.
    insertScalableSpacer(mainSizer, getInsertIndex(), bullet ? BULLET_LINE_SPACING : spacing);
    mainSizer->Insert(getInsertIndex(), row, 0, wxEXPAND, 0);
    // reLayout() derives the wrap width from this first line alone; the later ones are wrapped to
    // the same width.
    if (!firstLabel) firstLabel = line;
    labels.push_back(line);
    addToDragArea(line);
    return line;
}

// The other overload has already set WIDGET_FONT; the font given here replaces it.
VnLabel* MessageDlg::addLabel(const wxString& message, const FontName& font, const BaseSize<int>& spacing,
                              bool bullet) {
    VnLabel* line = addLabel(message, spacing, bullet);
    line->setFont(font);
    return line;
}

void MessageDlg::addButton(const wxString& label, int id) {
    auto* button = new VnButton(buttonPanel, id, wxString(), wxALIGN_CENTER);
    button->setLabel(label, BUTTON_FONT, wxNullColour);
    button->adaptToDarkBackground();
    // equalButtonSize is read at this moment, so setButtonEqualSize() has to be called before the
    // buttons are added and does not change those already in the row.
    wxSizerItem* item = buttonSizer->Add(button, equalButtonSize ? 1 : 0, wxEXPAND | wxRIGHT, 0);
    addScalableBorderItem(item, SIZE_BUTTON_PADDING);
    buttons.push_back(button);
    Bind(wxEVT_BUTTON, &MessageDlg::onButton, this, id);
}

void MessageDlg::addButtonSpace() { buttonSizer->Add(0, 0, 1, 0, 0); }

void MessageDlg::addControl(wxWindow* control, const BaseSize<int>& spacing, const wxSizerFlags& flags) {
    insertScalableSpacer(mainSizer, getInsertIndex(), spacing);
    mainSizer->Insert(getInsertIndex(), control, flags);
    // Return in a one-line field answers as the dialog's default button: the
    // field's native entry takes the key, which never reaches a button.
    if (auto* field = dynamic_cast<VnTextCtrl*>(control); field && !field->getTextCtrl()->IsMultiLine())
        field->getTextCtrl()->Bind(wxEVT_KEY_DOWN, &MessageDlg::onFieldKeyDown, this);
}

void MessageDlg::onFieldKeyDown(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    const bool plain = !event.ControlDown() && !event.ShiftDown() && !event.AltDown() && !event.MetaDown() &&
                       !event.RawControlDown();
    // Return is taken only without modifiers and only when focus() has found a default button;
    // otherwise the key goes on to the field. For example, Ctrl+Return never ends the dialog here.
    if ((code != WXK_RETURN && code != WXK_NUMPAD_ENTER) || !plain || defaultId < 0 || !IsShown()) {
        event.Skip();
        return;
    }
    resultId = defaultId;
    Hide();
}

// Also makes the closing button the default one. A caller who wants another default must call
// focus() afterwards, as the factories do: createOkCancelDlg() ends with closing id 230 and
// default id 229.
void MessageDlg::setIdForClosing(int id) {
    idForClosing = id;
    focus(id);
}

void MessageDlg::focus(int id) {
    // An id without a button leaves the focus and the default id as they were.
    if (VnButton* button = findButton(id)) {
        defaultId = id;
        button->SetFocus();
        // A hidden frame cannot hold the focus yet: the show gives it.
        setFocusWindowAfterShow(button);
    }
}

VnButton* MessageDlg::findButton(int id) {
    for (VnButton* button : buttons)
        if (button->GetId() == id) return button;
    return nullptr;
}

// Gives null when no main window exists; the overloads without a parent then create the dialog
// without one.
wxWindow* MessageDlg::getMainFrame() {
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetId() == MainFrame::WINDOW_ID) return window;
    return nullptr;
}

wxString MessageDlg::getMessageText() const {
    wxString result;
    for (VnLabel* line : labels) {
        if (!result.empty()) result += "\n";
        // The unwrapped text keeps the breaks put in by reLayout() out of the result, so the same
        // message reads the same at every dialog width.
        result += line->getUnwrappedText();
    }
    return result;
}

// --- Running ------------------------------------------------------------------------

int MessageDlg::showModal() {
    // The rescale comes before the modal loop, so the text is wrapped and the frame sized by the
    // time the dialog appears.
    enableElementStyleAutoUpdate(false);
    updatePPI();
    return VnDialog::showModal();
}

void MessageDlg::onButton(wxCommandEvent& event) {
    resultId = event.GetId();
    Hide();
}

void MessageDlg::onCancel() {
    resultId = idForClosing;
    Hide();
}

void MessageDlg::onKeyDown(wxKeyEvent& event) {
    // Remembered for onKeyUp(), which compares it with the source of the release. The event is
    // skipped so that the focused control still gets the key.
    keyDownSource = event.GetEventObject();
    event.Skip();
}

void MessageDlg::onKeyUp(wxKeyEvent& event) {
    // A release counts only if the same object saw a key go down in this dialog. A Return pressed
    // in another window, which opened this dialog and is let go here, therefore answers nothing.
    if (!keyDownSource || event.GetEventObject() != keyDownSource) return;
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
            resultId = idForClosing;
            Hide();
            break;
        case WXK_RETURN:
        case WXK_SPACE:
        case WXK_NUMPAD_ENTER:
            // The event's own id becomes the result; for an event from a button this is the
            // button's result id.
            resultId = event.GetId();
            Hide();
            break;
        default:
            break;
    }
}

void MessageDlg::updateSizes() {
    // Set first because reLayout() reads the minimum back through GetMinSize(). The counter starts
    // again at 0, which allows each rescale up to three corrective layouts.
    wxFrame::SetMinSize(*minSize);
    sizeRelayouts = 0;
    reLayout();
}

// The toolkit may still report a size from before the last layout (the
// window manager answers a resize some time later, after a font change for
// example): the frame then lays the lines out at a width they were not
// wrapped for, and the question would stand cut in its fixed frame. Once the
// frame stands at another width than its layout's, the dialog lays itself
// out again after the event.
void MessageDlg::onFrameSize(wxSizeEvent& event) {
    event.Skip();
    // Only widths are compared, since the wrapping depends on nothing else. Before the first
    // layout there is no width to compare with.
    if (laidOutSize == wxDefaultSize || event.GetSize().x == laidOutSize.x) return;
    if (relayoutQueued || sizeRelayouts >= 3) return;
    relayoutQueued = true;
    CallAfter([this] {
        // Cleared before the layout, so that a size event arriving during it can queue the next
        // correction, within the limit of three.
        relayoutQueued = false;
        ++sizeRelayouts;
        reLayout();
    });
}

// Picks a width that grows with the square root of the text's area, so a long message becomes both
// wider and taller. With divisor 24 and factor 16, a first line of 600 by 20 gives 12000 / 24 =
// 500, whose root rounds down to 22, and 22 * 16 = 352. A line of 2400 by 20, four times as long,
// gets 44 * 16 = 704, only twice as wide.
void MessageDlg::reLayout() {
    const int minimum = std::max(buttonSizer->GetMinSize().x, GetMinSize().x);
    wxSize natural;
    if (firstLabel) {
        // The measurement needs the line in one piece; a wrap left from an earlier layout would
        // give a narrower size and so another width.
        firstLabel->unwrap();
        natural = firstLabel->GetBestSize();
    } else {
        InvalidateBestSize();
        natural = GetBestSize();
    }
    // Guards the division below against a scaled value of 0.
    const int divisor = std::max(*textWidthDivisor, 1);
    const int q = natural.x * natural.y / divisor;
    int width = static_cast<int>(std::floor(std::sqrt(static_cast<double>(std::max(q, 0))))) * *textWidthFactor;
    // The order of the two limits matters: the text is never given more than its natural width,
    // but the button row and the frame's minimum win over that.
    width = std::min(width, natural.x);
    width = std::max(width, minimum);
    for (VnLabel* line : labels) line->rewrap(width);

    // wxWidgets caches best sizes. All three levels are reset after the wrap, or GetBestSize()
    // could still answer with the size of the old wrap.
    contentPanel->InvalidateBestSize();
    backgroundPanel->InvalidateBestSize();
    InvalidateBestSize();
    const int best = GetBestSize().x;
    const int padding = basedOn(SIZE_MESSAGE_PADDING);
    // Something other than the text, such as a wide button row or control, may set the dialog's
    // width. The lines are then wrapped again to fill it: with width 352, padding 20 and a best
    // width of 450, 392 is less than 450 and the lines get 410.
    if (width + 2 * padding < best) {
        for (VnLabel* line : labels) line->rewrap(best - 2 * padding);
        contentPanel->InvalidateBestSize();
        backgroundPanel->InvalidateBestSize();
        InvalidateBestSize();
    }
    // Stored before SetSize(), so the size event which that call raises finds the expected width
    // in onFrameSize() and queues no further layout.
    laidOutSize = GetBestSize();
    VnDialog::SetSize(laidOutSize);
    Layout();
    centreOn(GetParent());
}

// --- Factories ----------------------------------------------------------------------

MessageDlg* MessageDlg::createNotificationDlg(wxWindow* parent, const wxString& message) {
    // idForClosing keeps its initial ID_OK, so Escape and the button give the same result.
    auto* dlg = new MessageDlg(parent, message);
    dlg->addButton(text("OK"), ID_OK);
    dlg->focus(ID_OK);
    return dlg;
}

MessageDlg* MessageDlg::createOkCancelDlg(wxWindow* parent, const wxString& message) {
    auto* dlg = new MessageDlg(parent, message);
    dlg->addButton(text("OK"), ID_OK);
    dlg->addButton(text("CANCEL"), ID_CANCEL);
    dlg->setIdForClosing(ID_CANCEL);
    dlg->focus(ID_OK);
    return dlg;
}

MessageDlg* MessageDlg::createQuestionDlg(wxWindow* parent, const wxString& message) {
    auto* dlg = new MessageDlg(parent, message);
    dlg->addButton(text("YES"), ID_YES);
    dlg->addButton(text("NO"), ID_NO);
    // Closing without an answer counts as No.
    dlg->setIdForClosing(ID_NO);
    dlg->focus(ID_YES);
    return dlg;
}

MessageDlg* MessageDlg::createQuestionDlg(const wxString& message) { return createQuestionDlg(getMainFrame(), message); }

MessageDlg* MessageDlg::createQuestionWithAbortDlg(wxWindow* parent, const wxString& message) {
    auto* dlg = new MessageDlg(parent, message);
    dlg->addButton(text("YES"), ID_YES);
    dlg->addButton(text("NO"), ID_NO);
    dlg->addButton(text("CANCEL"), ID_CANCEL);
    // Closing gives ID_CANCEL here, which a caller can tell apart from No.
    dlg->setIdForClosing(ID_CANCEL);
    dlg->focus(ID_YES);
    return dlg;
}

MessageDlg* MessageDlg::createContinueCancelDlg(wxWindow* parent, const wxString& message) {
    auto* dlg = new MessageDlg(parent, message);
    dlg->addButton(text("CONTINUE"), ID_CONTINUE);
    dlg->addButton(text("CANCEL"), ID_CANCEL);
    dlg->setIdForClosing(ID_CANCEL);
    dlg->focus(ID_CONTINUE);
    return dlg;
}

// --- Hints the user may switch off ----------------------------------------------------

bool MessageDlg::hasToAbort(const wxString& key) {
    // An empty key or missing preferences never suppress a hint.
    return !key.empty() && mainPrefs && readInt(mainPrefs->GetPref(key)) == 1;
}

VnCheckBox* MessageDlg::addNeverShowAgainBox(MessageDlg* dlg, const wxSizerFlags& flags) {
    auto* box = new VnCheckBox(dlg->getContentPanel(), wxID_ANY, text("NEVER_SHOW_AGAIN"));
    box->adaptToDarkBackground();
    box->setChecked(false);
    box->setFont(WIDGET_FONT);
    dlg->addControl(box, SIZE_MESSAGE_CONTROL_GAP, flags);
    return box;
}

namespace {
void storeBoxState(const wxString& key, const wxWeakRef<VnCheckBox>& box) {
    // An empty reference means that no box was added or that it is already gone; the stored value
    // then stays as it is.
    if (!box || !mainPrefs) return;
    mainPrefs->ChangePref(key, wxString::Format("%d", box->isChecked() ? 1 : 0));
}
}  // namespace

// Takes over the dialog: it is destroyed even when the hint is switched off and nothing was shown.
// ID_CANCEL stands for that case too, so callers cannot tell it from a pressed Cancel button.
int MessageDlg::displayWithNeverShowAgainCB(MessageDlg* dlg, const wxString& key) {
    if (!dlg) return ID_CANCEL;
    if (hasToAbort(key)) {
        dlg->Destroy();
        return ID_CANCEL;
    }
    wxWeakRef<VnCheckBox> box;
    // Missing preferences read as 0, so the box appears, but storeBoxState() then has nowhere to
    // write its state.
    if (!key.empty() && readInt(mainPrefs ? mainPrefs->GetPref(key) : wxString()) == 0)
        box = addNeverShowAgainBox(dlg, wxSizerFlags().Expand());
    // The dialog may go away while it runs (its parent closes): then there is
    // nothing left to read or to destroy.
    wxWeakRef<MessageDlg> alive(dlg);
    const int result = dlg->showModal();
    if (!alive) return result;
    // Read before Destroy(), because the box belongs to the dialog and goes with it.
    storeBoxState(key, box);
    alive->Destroy();
    return result;
}

// Leaves the dialog to the caller on each path, also when the stored 1 keeps it from showing. A
// stored 2 is replaced by the box's 0 or 1, while displayWithNeverShowAgainCB() would keep it.
void MessageDlg::showNotificationDlgWithShowAgain(MessageDlg* dlg, const wxString& key) {
    if (!dlg) return;
    if (!key.empty() && mainPrefs && readInt(mainPrefs->GetPref(key)) == 1) return;
    wxWeakRef<VnCheckBox> box = addNeverShowAgainBox(dlg, wxSizerFlags());
    wxWeakRef<MessageDlg> alive(dlg);
    dlg->showModal();
    if (alive) storeBoxState(key, box);
}

void MessageDlg::displayNotificationDlg(wxWindow* parent, const wxString& message, const wxString& key) {
    // Asked before the dialog is created, so a hint that is switched off builds no window at all.
    if (hasToAbort(key)) return;
    displayWithNeverShowAgainCB(createNotificationDlg(parent, message), key);
}

void MessageDlg::displayNotificationDlg(const wxString& message, const wxString& key) {
    displayNotificationDlg(getMainFrame(), message, key);
}

void MessageDlg::onHyperlink(wxHyperlinkEvent& event) { UrlLauncher::launch(event.GetURL()); }

void MessageDlg::displayNotificationDlgWithUrl(wxWindow* parent, const wxString& message, const wxString& url,
                                               const wxString& key) {
    if (hasToAbort(key)) return;
    MessageDlg* dlg = createNotificationDlg(parent, message);
    // The generic control: the native one of this toolkit ignores the link colours.
    auto* link = new wxGenericHyperlinkCtrl(dlg->getContentPanel(), wxID_ANY, url, url, wxDefaultPosition, wxDefaultSize,
                                     wxNO_BORDER | wxHL_ALIGN_LEFT | wxHL_CONTEXTMENU, "hyperlink");
    if (wxFont* font = Fonts::getFont(TEXT_FONT_NORMAL)) link->SetFont(*font);
    link->SetBackgroundColour(dlg->GetBackgroundColour());
    link->SetHoverColour(*wxWHITE);
    link->SetVisitedColour(*wxWHITE);
    link->SetNormalColour(CLR_LINK);
    // The address opens through the program's launcher, never by the control itself.
    link->Bind(wxEVT_HYPERLINK, &MessageDlg::onHyperlink, dlg);
    // Added before displayWithNeverShowAgainCB() appends its check box, which puts the link
    // between the message and the box.
    dlg->addControl(link, SIZE_MESSAGE_CONTROL_GAP, wxSizerFlags().Expand());
    displayWithNeverShowAgainCB(dlg, key);
}

void MessageDlg::displayUpgradeNotification(wxWindow* parent, int version) {
    // The version goes in by replacement, so a catalogue text with other
    // conversions can never upset the formatting.
    wxString message = text("UPGRADE_AVAILABLE");
    // The last argument limits the replacement to the first "%d": with version 7, "%d and %d"
    // becomes "7 and %d".
    message.Replace("%d", wxString::Format("%d", version), false);
    MessageDlg* dlg = createNotificationDlg(parent, message);
    // Stands between the two buttons, so OK stays at the left and the download button goes to the
    // right end.
    dlg->addButtonSpace();
    dlg->addButton(text("DOWNLOAD"), ID_DOWNLOAD);
    const int result = displayWithNeverShowAgainCB(dlg, UPGRADE_HINT_KEY);
    // Covers OK, Escape and a suppressed announcement, which comes back as ID_CANCEL.
    if (result != ID_DOWNLOAD) return;
    const bool german = mainPrefs && mainPrefs->GetPref(LANGUAGE) == LANG_CODE_DE;
    UrlLauncher::launch(vn::deployment::value(german ? "DEPLOY_DOWNLOAD_URL_DE" : "DEPLOY_DOWNLOAD_URL"));
}
