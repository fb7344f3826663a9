/*
 * Wraps a native text entry in a panel that adds padding, an undo history, character input by Alt
 * and the numpad, and a tooltip for text too long to show. A key down takes a snapshot of text and
 * caret, and the text event that follows completes it and stores it as a history step. Undo and
 * redo keys come in through a global catcher, which acts on them while the entry has the focus.
 * Input also starts a watch on focus changes, which ends with Enter or when the focus leaves the
 * panel.
 */
#include "gui/VnTextCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <gtk/gtk.h>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

namespace {

// One source shared by all fields, created on first use; while it is empty, getFocusedWindow asks
// the toolkit.
std::function<wxWindow*()>& focusSource() {
    static std::function<wxWindow*()> source;
    return source;
}

bool isNumpadDigit(int code) { return code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9; }

// Digits that are not leading zeros: more than seven always spell a number
// beyond the last Unicode character.
int significantDigits(const std::list<int>& keys) {
    int count = 0;
    for (int code : keys) {
        if (!isNumpadDigit(code)) continue;
        // A zero counts only after another digit: 0, 0, 1, 0, 6 gives 3.
        if (count > 0 || code != WXK_NUMPAD0) ++count;
    }
    return count;
}

// The native entry shows its focus at once. The theme fades it in over a
// fifth of a second, and every step of the fade repaints the windows around
// the entry: after each change of the focus (a view switch among them) the
// whole window was repainted about a dozen times.
void showFocusWithoutTransition(wxTextCtrl* control) {
    GtkWidget* widget = control->GetHandle();
    if (!widget || !GTK_IS_ENTRY(widget)) return;
    static GtkCssProvider* const provider = [] {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, "entry { transition: none; }", -1, nullptr);
        return css;
    }();
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

void VnTextCtrl::setFocusSource(std::function<wxWindow*()> source) { focusSource() = std::move(source); }

wxWindow* VnTextCtrl::getFocusedWindow() { return focusSource() ? focusSource()() : wxWindow::FindFocus(); }

// ---- history step

VnTextCtrlCommand::VnTextCtrlCommand(VnTextCtrl* owner, const wxString& text, long position)
    : wxCommand(true, wxEmptyString), oldPosition(position), oldText(text), owner(owner) {}

bool VnTextCtrlCommand::Do() {
    // ChangeValue sends no text event, so going through the history adds no step to it. The caret
    // is set after the text, since replacing the text moves it.
    owner->getTextCtrl()->ChangeValue(newText);
    owner->getTextCtrl()->SetInsertionPoint(newPosition);
    return true;
}

bool VnTextCtrlCommand::Undo() {
    owner->getTextCtrl()->ChangeValue(oldText);
    owner->getTextCtrl()->SetInsertionPoint(oldPosition);
    return true;
}

// ---- construction

VnTextCtrl::VnTextCtrl(wxWindow* parent, int id, const wxString& text, bool multiline)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL),
      GlobalEventCatcher(),
      PPISupport(this),
      commandProcessor(-1),
      focusTimer(this) {
    // The calls after this one use textCtrl, so it has to be created first.
    createComponents(multiline, id, text);
    updateColours();
    activateSilentDC();
    layoutComponents();
    connectComponents();
    updateAutoToolTip();
}

VnTextCtrl::~VnTextCtrl() {
    if (textCtrl) Fonts::getInstance()->removeWindow(textCtrl);
    GlobalEventManager::deregisterCatcher(this);
    focusTimer.Stop();
    numpadKeys.clear();
    pendingCommand.reset();
    commandProcessor.ClearCommands();
}

void VnTextCtrl::createComponents(bool multiline, int id, const wxString& text) {
    // Without wxTE_PROCESS_ENTER the control sends no wxEVT_TEXT_ENTER, on which onInput relies.
    long style = wxBORDER_NONE | wxTE_PROCESS_ENTER;
    if (multiline) style |= wxTE_MULTILINE;
    textCtrl = new wxTextCtrl(this, id, text, wxDefaultPosition, wxDefaultSize, style);
    textCtrl->SetBackgroundStyle(wxBG_STYLE_PAINT);
    showFocusWithoutTransition(textCtrl);
}

void VnTextCtrl::layoutComponents() {
    fontName = WIDGET_FONT;
    if (Fonts::getInstance()->getFontBase(WIDGET_FONT).getBaseSize().isStyled()) enableElementStyleAutoUpdate(false);
    Fonts::getInstance()->addWindow(textCtrl, WIDGET_FONT);
    // Starts at 0, which leaves the panel's own best height in force until setHeightBase gives a
    // larger one.
    heightSize = addScalableSize(BaseSize<int>(0));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    leftSpacer = addScalableSpacer(sizer, BaseSize<int>(4));
    wxSizerItem* item = sizer->Add(textCtrl, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 0);
    addScalableBorderItem(item, BaseSize<int>(4));
    rightSpacer = addScalableSpacer(sizer, BaseSize<int>(4));
    SetSizer(sizer, true);
    updatePPI();
}

void VnTextCtrl::connectComponents() {
    textCtrl->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { onInput(e); });
    textCtrl->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) { onInput(e); });
    textCtrl->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { onKey(e); });
    textCtrl->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) { onKeyUp(e); });
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) { onSysColourChanged(e); });
    Bind(wxEVT_TIMER, &VnTextCtrl::onTimer, this);
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

// ---- sizes, colours, painting

void VnTextCtrl::updateSizes() {
    if (!textCtrl) return;
    int height = 0;
    if (wxFont* font = Fonts::getFont(fontName)) height = font->GetPixelSize().GetHeight();
    // Two pixels more than the font's height, so 16 gives 18; the -1 sets no minimum width.
    textCtrl->SetMinSize(wxSize(-1, height + 2));
    Layout();
    Refresh(true);
    updateAutoToolTip();
}

wxSize VnTextCtrl::DoGetBestSize() const {
    wxSize best = wxPanel::DoGetBestSize();
    if (heightSize && *heightSize > best.y) best.y = *heightSize;
    return best;
}

bool VnTextCtrl::updateColours() {
    SetBackgroundColour(textCtrl->GetBackgroundColour());
    // In a dark appearance the border takes the entry's own colour and so merges with the
    // background.
    if (wxSystemSettings::GetAppearance().IsDark())
        borderColour = textCtrl->GetBackgroundColour();
    else
        borderColour = CLR_DIALOG_BORDER;
    return true;
}

void VnTextCtrl::onSysColourChanged(wxSysColourChangedEvent& event) {
    updateColours();
    event.Skip();
}

void VnTextCtrl::setBorder(int sides) {
    // The paint handler is bound once, with the first border, and stays bound when the sides go
    // back to 0. The paint style is set with it because the buffered DC in onPaint needs it.
    if (sides != 0 && borderSides == 0 && !paintBound) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &VnTextCtrl::onPaint, this);
        paintBound = true;
    }
    borderSides = sides;
    Refresh();
}

void VnTextCtrl::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    drawNormalBackground(dc, wxRect(wxPoint(0, 0), GetSize()));
}

void VnTextCtrl::drawNormalBackground(wxDC& dc, const wxRect& rect) {
    GuiUtils::drawBorderedRectangle(&dc, rect, GetBackgroundColour(), borderSides, borderColour, 1);
}

void VnTextCtrl::drawRetinaBackground(wxPaintDC& dc, const wxRect& rect) {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc) return;
    gc->SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    gc->SetPen(wxPen(GetBackgroundColour(), 1, wxPENSTYLE_SOLID));
    gc->DrawRectangle(rect.x, rect.y, rect.width, rect.height);
    gc->SetPen(wxPen(borderColour, 1, wxPENSTYLE_SOLID));
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    if (borderSides & wxTOP) gc->StrokeLine(x, y, x + w, y);
    if (borderSides & wxBOTTOM) gc->StrokeLine(x, y + h, x + w, y + h);
    if (borderSides & wxLEFT) gc->StrokeLine(x, y, x, y + h);
    if (borderSides & wxRIGHT) gc->StrokeLine(x + w, y, x + w, y + h);
}

// ---- settings

void VnTextCtrl::setFont(const FontName& name) {
    fontName = name;
    if (Fonts::getInstance()->getFontBase(name).getBaseSize().isStyled()) enableElementStyleAutoUpdate(false);
    Fonts::getInstance()->addWindow(textCtrl, name);
}

void VnTextCtrl::setHeightBase(const BaseSize<int>& height) {
    updateScalableSize(heightSize, height);
    updatePPI();
}

void VnTextCtrl::setPaddingLeftBase(const BaseSize<int>& padding) { updateScalableSpacer(leftSpacer, padding); }
void VnTextCtrl::setPaddingRightBase(const BaseSize<int>& padding) { updateScalableSpacer(rightSpacer, padding); }
void VnTextCtrl::setPaddingLeftRightBase(const BaseSize<int>& padding) {
    setPaddingLeftBase(padding);
    setPaddingRightBase(padding);
}

void VnTextCtrl::SetToolTip(wxString text) {
    textCtrl->SetToolTip(text);
    // A tooltip set by a caller ends the automatic one; updateAutoToolTip returns at once from
    // then on.
    autoToolTip = false;
}

void VnTextCtrl::updateAutoToolTip() {
    if (!autoToolTip || !textCtrl) return;
    wxDC* dc = getSilentDc();
    const wxString text = textCtrl->GetValue();
    bool tooWide = false;
    if (dc) {
        dc->SetFont(textCtrl->GetFont());
        // A text of 180 pixels in an entry 150 wide gets a tooltip. Without a DC nothing is
        // measured and the tooltip is removed.
        tooWide = dc->GetTextExtent(text).GetWidth() > textCtrl->GetSize().GetWidth();
    }
    if (tooWide)
        textCtrl->SetToolTip(text);
    else
        textCtrl->UnsetToolTip();
    Refresh();
}

// ---- values

wxString VnTextCtrl::GetValue() { return textCtrl->GetValue(); }

void VnTextCtrl::changeValue(const wxString& text) {
    // No text event comes from ChangeValue, so onInput does not run: the tooltip is refreshed
    // here, and the history and the edited mark stay as they were.
    textCtrl->ChangeValue(text);
    updateAutoToolTip();
}

void VnTextCtrl::reset() {
    textCtrl->ChangeValue(wxEmptyString);
    // Cleared with the text, so undo cannot bring back what was there before the reset.
    commandProcessor.ClearCommands();
}

void VnTextCtrl::clearCommands() { commandProcessor.ClearCommands(); }
void VnTextCtrl::clear() { textCtrl->Clear(); }
void VnTextCtrl::selectAll() { textCtrl->SelectAll(); }

bool VnTextCtrl::Enable(bool enable) {
    thisEnabled = enable;
    // Lets edited text still be reported before the field turns read-only. The queued event goes
    // to the panel and not to the entry, so the thisEnabled check in onInput does not swallow it.
    if (!enable) onFocusLost();
    textCtrl->SetEditable(enable);
    return true;
}

// ---- focus

void VnTextCtrl::SetFocus() {
    // The focus comes 100 milliseconds later. A second request in that time does not restart the
    // timer, but its choice on selecting replaces the first: setDelayedFocus(false) followed by
    // SetFocus selects everything.
    selectAllOnFocus = true;
    if (!focusTimer.IsRunning()) focusTimer.StartOnce(100);
}

void VnTextCtrl::setDelayedFocus(bool selectAll) {
    selectAllOnFocus = selectAll;
    if (!focusTimer.IsRunning()) focusTimer.StartOnce(100);
}

void VnTextCtrl::onTimer(wxTimerEvent&) {
    // GTK selects the whole entry when it takes the focus; without a request
    // for that the caret stays where it was.
    const long caret = textCtrl->GetInsertionPoint();
    textCtrl->SetFocus();
    if (selectAllOnFocus) {
        textCtrl->SelectAll();
        selectAllOnFocus = false;
    } else {
        textCtrl->SetInsertionPoint(caret);
    }
}

// Ends the watch on the focus and, if enterOnFocusLost is set, reports edited text with an Enter
// event. That event is queued, so its handlers run later, and its string is empty, so they have to
// read the field. Clearing edited keeps a second call from sending another.
void VnTextCtrl::onFocusLost() {
    GlobalEventManager::deregisterCatcher(this, wxEVT_SET_FOCUS);
    if (textCtrl && edited && enterOnFocusLost) {
        auto* event = new wxCommandEvent(wxEVT_TEXT_ENTER, GetId());
        event->SetString(wxEmptyString);
        GetEventHandler()->QueueEvent(event);
    }
    edited = false;
}

// ---- input

void VnTextCtrl::onInput(wxCommandEvent& event) {
    if (!thisEnabled) return;  // swallowed
    if (event.GetEventType() == wxEVT_TEXT) {
        GlobalEventManager::registerCatcher(this, wxEVT_SET_FOCUS, false);
        edited = true;
        if (pendingCommand) {
            // Store takes over the command without running Do, as the text is already in the
            // entry. The release leaves the pointer empty, so a second change from the same key
            // makes no step of its own.
            pendingCommand->setNewText(textCtrl->GetValue());
            pendingCommand->setNewPosition(textCtrl->GetInsertionPoint());
            commandProcessor.Store(pendingCommand.release());
        }
    } else if (event.GetEventType() == wxEVT_TEXT_ENTER) {
        GlobalEventManager::deregisterCatcher(this, wxEVT_SET_FOCUS);
        edited = false;
    }
    event.Skip();
    updateAutoToolTip();
}

void VnTextCtrl::onKey(wxKeyEvent& event) {
    // Taken before the entry handles the key, while the old text and caret are still there. A key
    // that changes nothing leaves a snapshot that the next key replaces.
    pendingCommand = std::make_unique<VnTextCtrlCommand>(this, textCtrl->GetValue(), textCtrl->GetInsertionPoint());
    // Alt has to be the only modifier. Digits gathered this way do not reach the entry; another
    // key with Alt discards them.
    if (event.GetModifiers() == wxMOD_ALT) {
        if (isNumpadDigit(event.GetKeyCode())) {
            numpadKeys.push_back(event.GetKeyCode());
            return;  // consumed
        }
        numpadKeys.clear();
    }
    event.Skip();
}

// Below 0x20 only tab, line feed and carriage return pass. Surrogates from 0xD800 to 0xDFFF,
// 0xFFFE, 0xFFFF and negative values such as -1 are refused.
bool VnTextCtrl::isWritableCode(long code) {
    if (code == 0x9 || code == 0xA || code == 0xD) return true;
    if (code >= 0x20 && code <= 0xD7FF) return true;
    if (code >= 0xE000 && code <= 0xFFFD) return true;
    return code >= 0x10000 && code <= 0x10FFFF;
}

void VnTextCtrl::onKeyUp(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ALT) {
        event.Skip();
        return;
    }
    // Releasing Alt ends the sequence. A single digit is dropped and the event goes on as usual.
    // Eight significant digits give -1, which isWritableCode refuses, while leading zeros do not
    // count towards the limit.
    if (numpadKeys.size() >= 2) {
        const long code =
            significantDigits(numpadKeys) > 7 ? -1 : GuiUtils::createKeyCodeOfNumpadCombination(numpadKeys);
        numpadKeys.clear();
        if (isWritableCode(code)) {
            wxKeyEvent press(wxEVT_KEY_DOWN);
            press.m_keyCode = WXK_NONE;
            press.m_uniChar = static_cast<wxChar>(code);
            // The text change this causes reaches onInput, where it completes the snapshot from
            // the last digit, so one undo takes the character out again.
            textCtrl->EmulateKeyPress(press);
        }
        return;  // consumed
    }
    numpadKeys.clear();
    event.Skip();
}

bool VnTextCtrl::handleEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN) {
        wxWindow* focus = getFocusedWindow();
        // The catcher also gets keys meant for other windows; those go on untouched.
        if (!focus || focus != textCtrl) return true;
        // A read-only field (a drop-down's) has no undo of its own: undo and
        // redo go on to the main window.
        if (!textCtrl->IsEditable()) return true;
        auto* key = dynamic_cast<wxKeyEvent*>(&event);
        if (!key) return true;
        HotkeyManager* hotkeys = HotkeyManager::getInstance();
        if (hotkeys->isHotkeyEvent(*key, UNDO_KEY) || hotkeys->isHotkeyEvent(*key, KEY_UNDO2)) {
            // The key is taken even with nothing to undo, so it does not go on to the main window
            // while this field has the focus.
            if (commandProcessor.CanUndo()) commandProcessor.Undo();
            return false;
        }
        if (hotkeys->isHotkeyEvent(*key, REDO_KEY) || hotkeys->isHotkeyEvent(*key, REDO_KEY2) ||
            hotkeys->isHotkeyEvent(*key, REDO_KEY3)) {
            if (commandProcessor.CanRedo()) commandProcessor.Redo();
            return false;
        }
        return true;
    }
    if (type == wxEVT_SET_FOCUS) {
        auto* now = dynamic_cast<wxWindow*>(event.GetEventObject());
        // A move of the focus within the panel does not end the editing; a source that is no
        // window counts as leaving.
        if (now && GuiUtils::isChildOf(this, now)) return false;
        onFocusLost();
        return true;
    }
    return true;
}
