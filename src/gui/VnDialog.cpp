#include "gui/VnDialog.h"

#include <wx/display.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <vector>

#if __has_include("gui/ScrollBar.h")
#include "gui/PointerState.h"
#include "gui/ScrollBar.h"
#define VN_HAS_SCROLL_BAR 1
#endif
#if __has_include("gui/DropDownCtrl.h")
#include "gui/DropDownCtrl.h"
#define VN_HAS_DROP_DOWN 1
#endif
#include "gui/VnIconBundle.h"
#include "mainframe/MainFrame.h"
#include "style/SharedStyle.h"
#include "utils/gui/FramePlace.h"
#include "utils/gui/GuiUtils.h"

std::vector<VnDialog*> VnDialog::openDialogs;

VnDialog::ModalHook& VnDialog::modalHook() {
    static ModalHook hook;
    return hook;
}

void VnDialog::setModalHook(ModalHook hook) { modalHook() = std::move(hook); }

wxBEGIN_EVENT_TABLE(VnDialog, wxFrame)
    EVT_LEFT_DOWN(VnDialog::onMouseEvent)
    EVT_CLOSE(VnDialog::onClose)
    EVT_LEFT_UP(VnDialog::onMouseEvent)
    EVT_MOTION(VnDialog::onMouseEvent)
wxEND_EVENT_TABLE()

namespace {
// The dialog that ShowWithoutActivating is showing: the toolkit's show
// without activation ends in Show, which then leaves the keyboard alone.
const VnDialog* showingWithoutActivation = nullptr;

// The shown dialogs that asked for the keyboard, in the order they asked: the
// last one holds it. A dialog that goes while a later one holds the keyboard
// (a pop-up whose button opened the pin board) leaves it there.
std::vector<const VnDialog*>& keyboardAskers() {
    static std::vector<const VnDialog*> askers;
    return askers;
}

void forgetAsker(const VnDialog* dialog) {
    auto& askers = keyboardAskers();
    askers.erase(std::remove(askers.begin(), askers.end(), dialog), askers.end());
}

void askForKeyboard(VnDialog* dialog) {
    FramePlace::activateWhenMapped(dialog);
    forgetAsker(dialog);
    keyboardAskers().push_back(dialog);
}

// The keyboard went to a dialog when it was shown; once the dialog is hidden
// the display gives it to no window (there may be no window manager to
// choose one), and every key is lost until a click: the window the dialog
// floats over takes it back.
void returnKeyboard(wxWindow* parent, bool asked) {
    auto* top = parent ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(parent)) : nullptr;
    if (!top || !top->IsShown() || top->IsBeingDeleted() || top->IsActive()) return;
    // A keyboard the dialog asked for is asked back for the window below it
    // (raising gives none where no window manager hands it on); otherwise
    // raising it is enough.
    if (asked)
        FramePlace::activateWhenMapped(top);
    else
        top->Raise();
}

long frameStyle(wxWindow* parent, bool resizeable, long style) {
    style |= wxFRAME_NO_TASKBAR | wxWANTS_CHARS;
    style |= parent ? wxFRAME_FLOAT_ON_PARENT : wxSTAY_ON_TOP;
    if (resizeable)
        style |= wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
    else
        style |= wxBORDER_NONE;
    return style;
}
}  // namespace

VnDialog::VnDialog(wxWindow* parent, int id, const wxPoint& /*position*/, const wxSize& size, bool resizeable,
                   long style)
    : wxFrame(parent, id, wxEmptyString, wxDefaultPosition, size, frameStyle(parent, resizeable, style), "frame"),
      PPISupport(this),
      resizeable(resizeable) {
    backgroundPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    borderColour = CLR_DIALOG_BORDER;
    showTimer = new wxTimer(this, SHOW_TIMER_ID);
    const wxSize frameSize = wxFrame::GetSize();
    hitRegion = wxRegion(0, 0, frameSize.x, frameSize.y);
    if (GetWindowStyleFlag() & wxCAPTION) createIcon();
    bindPainting(backgroundPanel);
    contentPanel = new wxPanel(backgroundPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    setBackgroundColour(CLR_DIALOG_BG);

    auto* backgroundSizer = new wxBoxSizer(wxHORIZONTAL);
    contentSizerItem = backgroundSizer->Add(contentPanel, 1, wxEXPAND | wxALL, 0);
    backgroundPanel->SetSizer(backgroundSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(backgroundPanel, 1, wxEXPAND, 0);
    SetSizer(frameSizer);

    Bind(wxEVT_TIMER, &VnDialog::onShowTimer, this, SHOW_TIMER_ID);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &VnDialog::onCaptureLost, this);
    for (wxWindow* panel : {static_cast<wxWindow*>(backgroundPanel), static_cast<wxWindow*>(contentPanel)})
        addToDragArea(panel);
}

VnDialog::~VnDialog() {
    // A modal run still waiting for this dialog ends now; it returns the last
    // result without coming back into the destroyed dialog.
    if (modalLoop) {
        if (activeRun) {
            activeRun->destroyed = true;
            activeRun->result = resultId;
        }
        modalLoop->ScheduleExit(0);
        modalLoop = nullptr;
        activeRun = nullptr;
    }
    openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), this), openDialogs.end());
    forgetAsker(this);
    if (HasCapture()) ReleaseMouse();
    if (showTimer) {
        showTimer->Stop();
        delete showTimer;
        showTimer = nullptr;
    }
    GlobalEventManager::deregisterCatcher(this);
}

// --- Showing and hiding --------------------------------------------------------

void VnDialog::prepareShow(bool show) {
    if (show) {
        if (std::find(openDialogs.begin(), openDialogs.end(), this) == openDialogs.end())
            openDialogs.push_back(this);
        // Counted before it is centred, the frame is on the screen at its
        // place from the first showing on.
        if (!IsShown())
            FramePlace::countFrameBeforeShowing(this, insideGiven ? FramePlace::Keep::INSIDE
                                                                  : FramePlace::Keep::OUTER_SIZE);
        if (centreOnNextShow) {
            centreOn(GetParent());
            centreOnNextShow = false;
        }
        GlobalEventManager::registerCatcher(this, wxEVT_NAVIGATION_KEY, false);
        GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
        GlobalEventManager::registerCatcher(this, wxEVT_CLOSE_WINDOW, false);
        if (autoCloseOnMousemove) GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
        GlobalEventManager::registerCatcher(this, wxEVT_LEAVE_WINDOW, false);
        if (autoCloseOnMouseclick) GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, false);
        if (autoCloseOnParentMoveOrResize) {
            GlobalEventManager::registerCatcher(this, wxEVT_MOVE, false);
            GlobalEventManager::registerCatcher(this, wxEVT_SIZE, false);
        }
        if (autoCloseOnParentScroll) GlobalEventManager::registerCatcher(this, wxEVT_SCROLLBAR, false);
    } else {
        openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), this), openDialogs.end());
        if (HasCapture()) ReleaseMouse();
        minPointerDistance = -1;
        const wxEventType types[] = {wxEVT_CLOSE_WINDOW, wxEVT_NAVIGATION_KEY, wxEVT_KEY_DOWN,
                                     wxEVT_MOTION,       wxEVT_LEAVE_WINDOW,   wxEVT_LEFT_UP,
                                     wxEVT_MOVE,         wxEVT_SIZE,           wxEVT_SCROLLBAR};
        for (wxEventType type : types) GlobalEventManager::deregisterCatcher(this, type);
    }
    if (showTimer && showTimer->IsRunning()) showTimer->Stop();
    hookShow(show);
}

bool VnDialog::Show(bool show) {
    const bool hadKeyboard = !show && IsShown() && IsActive();
    prepareShow(show);
    if (show) FramePlace::forgetKeepHidden(this);
    if (show && !IsShown()) FramePlace::keepWhenMapped(this);
    const bool changed = wxFrame::Show(show);
    // Hidden before the display has put it on the screen, the frame may
    // still be put there by a window manager that is slow to get to it: it
    // is hidden again then.
    if (changed && !show) FramePlace::keepHiddenWhenMapped(this);
    if (show) {
        // A new frame does not get the keyboard by being shown, under a
        // window manager least of all when the window below it has just
        // asked for it back: it asks for it, so that the keys reach the
        // control that holds the focus inside it. A show without activation
        // leaves the keyboard where it is.
        if (changed && showingWithoutActivation != this) {
            askForKeyboard(this);
            askedForKeyboard = true;
        }
        notifyVnDialogAction(VnDialogAction::OPEN);
        if (changed && focusWindowAfterShow) focusWindowAfterShow->SetFocus();
        openedAtLeastOnce = true;
    } else {
        const auto& askers = keyboardAskers();
        const bool laterAsker =
            std::find(askers.begin(), askers.end(), this) != askers.end() && askers.back() != this;
        forgetAsker(this);
        if (changed && hadKeyboard && !laterAsker) returnKeyboard(GetParent(), askedForKeyboard);
        askedForKeyboard = false;
        notifyVnDialogAction(VnDialogAction::CLOSE);
    }
    return changed;
}

void VnDialog::ShowWithoutActivating() {
    prepareShow(true);
    const VnDialog* const outer = showingWithoutActivation;
    showingWithoutActivation = this;
    wxFrame::ShowWithoutActivating();
    showingWithoutActivation = outer;
}

void VnDialog::Hide() {
    // The loop may not be the innermost one (a dialog opened from this one
    // runs its own): it then ends as soon as the inner runs have ended.
    if (modalLoop) modalLoop->ScheduleExit(0);
    Show(false);
}

void VnDialog::onOk() {
    resultId = RESULT_ACCEPTED;
    Hide();
}

void VnDialog::onCancel() {
    resultId = RESULT_CANCELLED;
    Hide();
    wxWindow* parent = GetParent();
    if (!parent || !parent->IsShown()) return;
    wxFrame* frame = dynamic_cast<wxFrame*>(parent);
    if (!frame) frame = GuiUtils::getNearestWindow<wxFrame>(parent->GetParent(), true);
    if (frame) frame->Raise();
}

void VnDialog::onClose(wxCloseEvent&) { onCancel(); }

int VnDialog::showModal() {
    MainFrame::MainLocker lock(this);
    Show(true);
    Layout();
    // A dialog that was shown already (without activation, or before the run)
    // asks for the keyboard now.
    if (!askedForKeyboard) {
        askForKeyboard(this);
        askedForKeyboard = true;
    }

    if (modalHook()) {
        if (const std::optional<int> answer = modalHook()(*this)) {
            answerModal(*answer);
            return resultId;
        }
    }

    ModalRun run;
    ModalRun* const outerRun = activeRun;
    wxEventLoopBase* const outerLoop = modalLoop;
    auto loop = std::make_unique<wxGUIEventLoop>();
    activeRun = &run;
    modalLoop = loop.get();
    try {
        loop->Run();
    } catch (...) {
        if (!run.destroyed) {
            modalLoop = outerLoop;
            activeRun = outerRun;
        }
        throw;
    }
    // The dialog may be gone: then only the run's own record is left.
    if (run.destroyed) return run.result;
    modalLoop = outerLoop;
    activeRun = outerRun;
    return resultId;
}

void VnDialog::answerModal(int id) {
    if (id == RESULT_ACCEPTED) {
        onOk();
    } else if (id == RESULT_CANCELLED) {
        onCancel();
    } else {
        wxCommandEvent press(wxEVT_BUTTON, id);
        wxWindow* button = FindWindow(id);
        press.SetEventObject(button ? static_cast<wxObject*>(button) : this);
        if (!ProcessWindowEvent(press)) resultId = id;
    }
    if (IsShown()) Hide();
}

void VnDialog::delayedShow(int ms, bool show) {
    if (pendingShow != show) showTimer->Stop();
    if (IsShown() == show) return;
    pendingShow = show;
    showTimer->StartOnce(ms);
}

void VnDialog::onShowTimer(wxTimerEvent&) { Show(pendingShow); }

// --- Place and size --------------------------------------------------------------

void VnDialog::SetPosition(const wxPoint& position) {
    wxPoint p = position;
    int display = wxDisplay::GetFromPoint(p);
    if (display == wxNOT_FOUND) {
        display = wxDisplay::GetFromPoint(lastPosition);
        if (display == wxNOT_FOUND) display = 0;
        p.x = std::max(p.x, 0);
        p.y = std::max(p.y, 0);
    }
    if (wxDisplay::GetCount() == 0) {
        lastPosition = p;
        Move(p);
        return;
    }
    const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    const wxSize size = GetSize();
    int x = std::max(p.x, area.x);
    int y = std::max(p.y, area.y);
    if (x + size.x >= area.x + area.width) x = area.x + area.width - 1 - size.x;
    if (y + size.y >= area.y + area.height) y = area.y + area.height - 1 - size.y;
    lastPosition = wxPoint(x, y);
    Move(lastPosition);
    // Shown but not on the screen yet: the newest place is the one to keep.
    if (IsShown()) FramePlace::keepWhenMapped(this);
}

void VnDialog::DoSetSize(int x, int y, int width, int height, int flags) {
    const wxSize before = GetSize();
    wxFrame::DoSetSize(x, y, width, height, flags);
    if (GetSize() != before) insideGiven = false;
}

void VnDialog::DoSetClientSize(int width, int height) {
    wxFrame::DoSetClientSize(width, height);
    insideGiven = true;
}

void VnDialog::SetSize(const wxSize& size) {
    // The size alone: a minimum size kept from here would stop a dialog from
    // shrinking again once its content gets smaller.
    wxFrame::SetSize(size);
    if (IsShown()) Raise();
    const wxSize now = GetSize();
    hitRegion = wxRegion(0, 0, now.x, now.y);
}

void VnDialog::centreOn(wxWindow* window) {
    const wxSize size = GetSize();
    if (window) {
        const wxPoint origin = window->GetScreenPosition();
        const wxSize outer = window->GetSize();
        SetPosition(wxPoint(origin.x + (outer.x - size.x) / 2, origin.y + (outer.y - size.y) / 2));
    } else {
        SetPosition(GuiUtils::getDisplayCentre(size, false));
    }
}

void VnDialog::setBackgroundColour(const wxColour& colour) {
    SetBackgroundColour(colour);
    backgroundPanel->SetBackgroundColour(colour);
    contentPanel->SetBackgroundColour(colour);
}

void VnDialog::setPadding(const BaseSize<int>& padding) { addScalableBorderItem(contentSizerItem, padding); }

void VnDialog::draw() {
    disableRetinaTranslation();
    if (wxDC* dc = getCurrentDC()) drawBackground(*dc);
    enableRetinaTranslation();
}

void VnDialog::drawBackground(wxDC& dc) {
    const wxSize size = backgroundPanel->GetSize();
    const wxColour fill = backgroundPanel->GetBackgroundColour();
    // The outline as whole-pixel strips, even on a high-density display.
    GuiUtils::drawBorderedRectangle(&dc, wxRect(wxPoint(0, 0), size), fill, border ? wxALL : 0, borderColour, 1);
}

void VnDialog::createIcon() { SetIcons(VnIconBundle::getInstance().getIcons()); }

VnDialog* VnDialog::getDlgOnPos(const wxPoint& screenPoint) {
    for (VnDialog* dialog : openDialogs)
        if (vn::screenRect(dialog).Contains(screenPoint)) return dialog;
    return nullptr;
}

void VnDialog::enableKeyEventsForLinux() {
    auto* panel = new wxPanel(this, KEY_FOCUS_PANEL_ID, wxDefaultPosition, wxSize(1, 1), wxWANTS_CHARS, "panel");
    panel->SetBackgroundColour(GetBackgroundColour());
    panel->SetFocus();
    panel->SetMinSize(wxSize(1, 1));
    panel->SetMaxSize(wxSize(1, 1));
    SetFocus();
}

// --- Closing rules --------------------------------------------------------------

int VnDialog::pointerDistance() const {
    const wxPoint mouse = wxGetMousePosition();
    const wxPoint origin = GetScreenPosition();
    const wxSize size = GetSize();
    return GuiUtils::getDistance(mouse, wxPoint(origin.x + size.x / 2, origin.y + size.y / 2));
}

void VnDialog::enableAutoCloseOnMousemove(bool on) {
    autoCloseOnMousemove = on;
    minPointerDistance = pointerDistance();
    if (!IsShown()) return;
    if (on)
        GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
    else
        GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
}

void VnDialog::enableAutoCloseOnMouseclick(bool on) {
    autoCloseOnMouseclick = on;
    if (!IsShown()) return;
    if (on)
        GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, false);
    else
        GlobalEventManager::deregisterCatcher(this, wxEVT_LEFT_UP);
}

void VnDialog::disableAutoCloseOnMouseclick() {
    autoCloseOnMouseclick = false;
    if (IsShown()) GlobalEventManager::deregisterCatcher(this, wxEVT_LEFT_UP);
}

void VnDialog::removeFromIgnoreListForAutoClose(wxWindow* window) {
    autoCloseIgnoreList.erase(std::remove(autoCloseIgnoreList.begin(), autoCloseIgnoreList.end(), window),
                              autoCloseIgnoreList.end());
}

bool VnDialog::isMouseOnWindowToIgnore() {
    if (autoCloseIgnoreList.empty()) return false;
    wxPoint position;
    wxWindow* under = wxFindWindowAtPointer(position);
    return under &&
           std::find(autoCloseIgnoreList.begin(), autoCloseIgnoreList.end(), under) != autoCloseIgnoreList.end();
}

bool VnDialog::isParentEventForClosing(wxEvent& event) {
    if (!IsShown()) return false;
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_MOVE && type != wxEVT_SIZE) return false;
    wxObject* object = event.GetEventObject();
    if (!object || object == static_cast<wxObject*>(static_cast<wxFrame*>(this))) return false;
    // dynamic_cast: most senders are panels and other windows, which the
    // toolkit's cast macro would first static_cast to a frame.
    auto* frame = dynamic_cast<wxFrame*>(object);
    return frame && GuiUtils::isChildOf(frame, this);
}

bool VnDialog::handleEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    wxObject* object = event.GetEventObject();

    // An ancestor frame moves or changes size: only hide.
    if (IsShown() && autoCloseOnParentMoveOrResize && isParentEventForClosing(event)) Show(false);

    // An ancestor window scrolls: only hide.
    if (type == wxEVT_SCROLLBAR) {
#ifdef VN_HAS_SCROLL_BAR
        if (IsShown() && autoCloseOnParentScroll) {
            auto* bar = dynamic_cast<ScrollBar*>(object);
            auto* scrolled = bar ? dynamic_cast<wxWindow*>(bar->getScrollable()) : nullptr;
            if (scrolled && GuiUtils::isChildOf(scrolled, this)) Show(false);
        }
#endif
        return true;
    }

    // An ancestor frame closes: the dialog cancels, the frame still closes.
    if (type == wxEVT_CLOSE_WINDOW) {
        if (object && object != static_cast<wxObject*>(static_cast<wxFrame*>(this))) {
            auto* frame = dynamic_cast<wxFrame*>(object);
            if (frame && GuiUtils::isChildOf(frame, this)) onCancel();
        }
        return true;
    }

    // Escape inside this dialog cancels it and is consumed.
    if (type == wxEVT_KEY_DOWN) {
        auto* window = dynamic_cast<wxWindow*>(object);
        if (!window) return true;
        if (GuiUtils::getNearestWindow<wxFrame>(window, false) != static_cast<wxFrame*>(this)) return true;
        auto& key = static_cast<wxKeyEvent&>(event);
        if (key.GetKeyCode() != WXK_ESCAPE) return true;
#ifdef VN_HAS_DROP_DOWN
        // Escape from the text field of a drop-down whose list is open goes
        // on to the drop-down, which closes its list.
        if (event.GetId() == DROP_DOWN_TEXT_ID) {
            auto* dropDown = GuiUtils::getNearestWindow<DropDownCtrl>(window, false);
            if (dropDown && dropDown->getPopup() && dropDown->getPopup()->IsShown()) return true;
        }
#endif
        if (std::find(escCloseIgnoreList.begin(), escCloseIgnoreList.end(), event.GetId()) !=
            escCloseIgnoreList.end())
            return true;
        onCancel();
        return false;
    }

    const wxPoint mouse = wxGetMousePosition();
    const wxPoint origin = GetScreenPosition();
    const wxSize size = GetSize();

    // The pointer moves away after its closest approach.
    if (type == wxEVT_MOTION && autoCloseOnMousemove) {
        const int d = GuiUtils::getDistance(mouse, wxPoint(origin.x + size.x / 2, origin.y + size.y / 2));
        if (minPointerDistance < 0 || d < minPointerDistance) {
            minPointerDistance = d;
            return true;
        }
        if (d == minPointerDistance) return true;
        const bool outside = mouse.x < origin.x - AUTO_CLOSE_MARGIN || mouse.x > origin.x + size.x + AUTO_CLOSE_MARGIN ||
                             mouse.y < origin.y - AUTO_CLOSE_MARGIN || mouse.y > origin.y + size.y + AUTO_CLOSE_MARGIN;
        if (outside) {
            onCancel();
            return false;
        }
        return true;
    }

    // A left-button release outside the dialog.
    if (type == wxEVT_LEFT_UP && autoCloseOnMouseclick) {
        if (hitRegion.Contains(mouse.x - origin.x, mouse.y - origin.y) == wxInRegion) return true;
        if (isMouseOnWindowToIgnore()) return true;
        auto* window = dynamic_cast<wxWindow*>(object);
        if (window && GuiUtils::isChildOf(this, window)) return true;
        onCancel();
        return true;
    }
    return true;
}

// --- Dragging -----------------------------------------------------------------------

void VnDialog::addToDragArea(wxWindow* window) {
    if (!window) return;
    window->Bind(wxEVT_MOTION, &VnDialog::onMouseEvent, this);
    window->Bind(wxEVT_LEFT_DOWN, &VnDialog::onMouseEvent, this);
    window->Bind(wxEVT_LEFT_UP, &VnDialog::onMouseEvent, this);
}

void VnDialog::onMouseEvent(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        dragging = true;
        dragOffset = wxPoint(0, 0);
        if (moveable) {
            dragOffset = wxGetMousePosition() - GetScreenPosition();
            if (!HasCapture()) CaptureMouse();
        }
    } else if (type == wxEVT_LEFT_UP) {
        if (HasCapture()) ReleaseMouse();
        if (dragging && moveable) dragging = false;
    } else if (type == wxEVT_MOTION && dragging) {
        if (!event.LeftIsDown()) {
            dragging = false;
            if (HasCapture()) ReleaseMouse();
        } else if (moveable) {
            SetPosition(wxGetMousePosition() - dragOffset);
        }
    }
    event.Skip();
}

void VnDialog::onCaptureLost(wxMouseCaptureLostEvent&) { dragging = false; }
