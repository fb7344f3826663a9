#pragma once
// The base of every dialog, pop-up and menu: a borderless top-level frame
// (never a native dialog) without a task-bar entry that floats over its parent,
// paints its own background with a one-pixel outline and holds a content panel
// on which the subclass places its controls. It can be shown and hidden, shown
// without taking the focus, shown or hidden after a delay, or run modally in a
// nested event loop while the main window is locked. Every show and hide is
// announced through the VnDialogAction signal.
//
// While shown it watches the events of every window through the global event
// catchers and closes itself when the user turns away from it:
//  - the pointer, after its closest approach to the dialog's centre, moves
//    away and is more than 40 pixels outside the dialog (autoCloseOnMousemove);
//  - a left-button release outside the dialog (autoCloseOnMouseclick);
//  - Escape inside the dialog (ids in the Escape ignore list excepted);
//  - an ancestor frame closes; with their switches on, an ancestor frame
//    moves or changes size, or an ancestor window scrolls (these only hide).
// It can be dragged by its background and by the drag handles a subclass adds.
// A dialog that is shown (not without activation) asks for the keyboard once
// it is on the screen and, when it is hidden with it, asks for it back for
// the window below it.
//
// Usage of a subclass: construct the base, switch off the rules it does not
// want (dialogs that ask something switch off both pointer rules), add the
// controls to contentPanel, call setPadding, and later showModal() (or Show()
// for pop-ups) and read the result.
#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/region.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <functional>
#include <optional>
#include <vector>

#include "GlobalEventManager.h"
#include "gui/DrawingSupport.h"
#include "gui/PPISupport.h"
#include "style/BaseSize.h"
#include "utils/signals/VnDialogActionObserveable.h"

class VnDialog : public wxFrame,
                 public GlobalEventCatcher,
                 public PPISupport,
                 public VnDialogActionObserveable,
                 public DrawingSupport {
public:
    // Results of a run: accepted and cancelled.
    static constexpr int RESULT_ACCEPTED = 5100;
    static constexpr int RESULT_CANCELLED = 5101;
    static constexpr int SHOW_TIMER_ID = 217;
    // The focusable one-pixel panel of enableKeyEventsForLinux.
    static constexpr int KEY_FOCUS_PANEL_ID = 515;
    // The margin around the dialog within which the pointer may move away.
    static constexpr int AUTO_CLOSE_MARGIN = 40;
    // The window id of a drop-down control's text field: its Escape belongs
    // to the drop-down while the drop-down's list is open.
    static constexpr int DROP_DOWN_TEXT_ID = 179;

    // The position argument is not applied: place the dialog with
    // SetPosition or centreOn. The dialog starts hidden.
    VnDialog(wxWindow* parent, int id, const wxPoint& position, const wxSize& size, bool resizeable, long style);
    ~VnDialog() override;

    // Called at the end of every show or hide preparation, before the frame
    // changes its visibility.
    virtual void hookShow(bool show) { (void)show; }
    // Whether the window directly under the pointer is in the auto-close
    // ignore list (its children do not count).
    virtual bool isMouseOnWindowToIgnore();
    // Sets the application's icons on the frame.
    virtual void createIcon();
    // Paints the background panel: fill and (with `border`) outline.
    void draw() override;
    void drawBackground(wxDC& dc);
    // Moves the dialog, clamped into the client area of a display.
    virtual void SetPosition(const wxPoint& position);
    using wxFrame::SetSize;
    // Sizes the dialog and its hit region; the minimum size stays as it is.
    virtual void SetSize(const wxSize& size);
    // Runs the dialog modally in a nested event loop while the main window is
    // locked (the dialog being the lock's exception); returns resultId.
    virtual int showModal();
    // Ends a running modal loop, then hides. (Show(false) alone only hides.)
    virtual void Hide();
    // resultId = 5100, Hide().
    virtual void onOk();
    // resultId = 5101, Hide(), then brings the parent's frame to the front.
    virtual void onCancel();
    // The close box cancels and hides; it never destroys the frame.
    virtual void onClose(wxCloseEvent& event);
    // The closing rules.
    bool handleEvent(wxEvent& event) override;

    // Show or hide with preparation and notification; true when the
    // visibility changed. OPEN or CLOSE is notified on every call.
    bool Show(bool show = true) override;
    void ShowWithoutActivating() override;

    // Shows or hides after ms milliseconds; repeated calls postpone the
    // change, an explicit Show cancels it.
    void delayedShow(int ms, bool show);
    // Centres the dialog on the window, or on the display under the pointer.
    void centreOn(wxWindow* window);
    void setBackgroundColour(const wxColour& colour);
    // Inner margin between the outline and the content panel, scaled.
    void setPadding(const BaseSize<int>& padding);
    void setBorder(bool on) { border = on; }
    // The shown dialog under a screen point; with overlapping dialogs the one
    // shown first.
    static VnDialog* getDlgOnPos(const wxPoint& screenPoint);
    wxWindow* getFocusWindowAfterShow() const { return focusWindowAfterShow; }
    void setFocusWindowAfterShow(wxWindow* window) { focusWindowAfterShow = window; }
    bool isOpenedAtLeastOnce() const { return openedAtLeastOnce; }
    bool isResizeable() const { return resizeable; }
    // Adds a focusable one-pixel panel so that key events reach the dialog.
    void enableKeyEventsForLinux();

    // Closing rules: switches and lists.
    void enableAutoCloseOnMousemove(bool on = true);
    void disableAutoCloseOnMousemove() { enableAutoCloseOnMousemove(false); }
    bool isAutoCloseOnMousemove() const { return autoCloseOnMousemove; }
    void enableAutoCloseOnMouseclick(bool on = true);
    void disableAutoCloseOnMouseclick();
    bool isAutoCloseOnMouseclick() const { return autoCloseOnMouseclick; }
    // Registered at the next show; read at every event.
    void setAutoCloseOnParentScroll(bool on) { autoCloseOnParentScroll = on; }
    void setAutoCloseOnParentMoveOrResize(bool on) { autoCloseOnParentMoveOrResize = on; }
    void addToIgnoreListForAutoClose(wxWindow* window) { autoCloseIgnoreList.push_back(window); }
    void removeFromIgnoreListForAutoClose(wxWindow* window);
    void addToIgnoreListForEscClose(int id) { escCloseIgnoreList.push_back(id); }
    void enableMoveable(bool on = true) { moveable = on; }
    void disableMoveable() { moveable = false; }
    bool isMoveable() const { return moveable; }
    // Makes the window a drag handle of the dialog.
    void addToDragArea(wxWindow* window);
    // A move or size event of an ancestor frame of the shown dialog.
    bool isParentEventForClosing(wxEvent& event);
    void onMouseEvent(wxMouseEvent& event);

    int getResultId() const { return resultId; }
    wxPanel* getContentPanel() const { return contentPanel; }
    wxPanel* getBackgroundPanel() const { return backgroundPanel; }
    bool isModalRunning() const { return modalLoop != nullptr; }
    int getMinPointerDistance() const { return minPointerDistance; }
    const wxRegion& getHitRegion() const { return hitRegion; }
    static const std::vector<VnDialog*>& getOpenDialogs() { return openDialogs; }

    // Test seam. While a hook is installed, showModal locks the main window,
    // shows and lays out the dialog as usual and then asks the hook instead of
    // running the nested loop. An answer ends the run as if the user had
    // ended it with that id (answerModal); no answer runs the loop as usual.
    using ModalHook = std::function<std::optional<int>(VnDialog&)>;
    static void setModalHook(ModalHook hook);
    // Ends the dialog as the user would with that id: 5100 accepts, 5101
    // cancels, any other id acts as a press of the button with that id; when
    // nothing handles the id, resultId takes it. The dialog is hidden after.
    void answerModal(int id);

protected:
    void onShowTimer(wxTimerEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    // The distance of the pointer from the dialog's centre.
    int pointerDistance() const;

    wxWindow* focusWindowAfterShow = nullptr;
    wxEventLoopBase* modalLoop = nullptr;
    wxPoint lastPosition{0, 0};
    std::vector<wxWindow*> autoCloseIgnoreList;
    std::vector<int> escCloseIgnoreList;
    bool openedAtLeastOnce = false;
    // Set while the dialog holds the keyboard it asked the display for when
    // it was shown (every show but one without activation).
    bool askedForKeyboard = false;
    wxSizerItem* contentSizerItem = nullptr;
    wxPanel* backgroundPanel = nullptr;
    wxPanel* contentPanel = nullptr;
    wxColour borderColour;
    wxRegion hitRegion;
    int minPointerDistance = -1;
    bool pendingShow = true;
    wxTimer* showTimer = nullptr;
    bool autoCloseOnMousemove = true;
    bool autoCloseOnMouseclick = true;
    bool autoCloseOnParentScroll = false;
    bool autoCloseOnParentMoveOrResize = false;
    bool moveable = true;
    bool resizeable;
    int resultId = -1;
    bool dragging = false;
    wxPoint dragOffset{0, 0};
    bool centreOnNextShow = false;
    bool border = true;
    // Whether the inside was given its size last (rather than the dialog
    // with its frame): it keeps it when the window manager's frame is
    // counted before the first show.
    bool insideGiven = false;

    void DoSetSize(int x, int y, int width, int height, int flags) override;
    void DoSetClientSize(int width, int height) override;

private:
    void prepareShow(bool show);

    // What a running showModal needs to know when the dialog goes away
    // under it: the run then returns this result without touching the dialog.
    struct ModalRun {
        bool destroyed = false;
        int result = -1;
    };
    ModalRun* activeRun = nullptr;

    static std::vector<VnDialog*> openDialogs;
    static ModalHook& modalHook();

    wxDECLARE_EVENT_TABLE();
};
