#pragma once
// The text entry of every dialog, filter and search bar: one native text
// control in a borderless panel, with scaled spacing and height, a font role,
// an optional painted border, an automatic tool tip, a delayed focus, entry
// of any character by its decimal code with Alt and the numeric keypad, an
// Enter notification also when the focus leaves after an edit, and an undo
// history of its own. While the native control has the keyboard focus the
// undo and redo hotkeys act on that history and never reach the project's
// undo.
#include <wx/cmdproc.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <list>
#include <memory>

#include "Fonts.h"
#include "GlobalEventManager.h"
#include "gui/PPISupport.h"
#include "style/BaseSize.h"

class VnTextCtrl;

// One step of a field's history: the text and insertion point before and
// after one change.
class VnTextCtrlCommand : public wxCommand {
public:
    VnTextCtrlCommand(VnTextCtrl* owner, const wxString& text, long position);
    void setNewText(const wxString& text) { newText = text; }
    void setNewPosition(long position) { newPosition = position; }
    bool Do() override;
    bool Undo() override;

    const wxString& getOldText() const { return oldText; }
    const wxString& getNewText() const { return newText; }

private:
    long oldPosition;
    long newPosition = 0;
    wxString oldText;
    wxString newText;
    VnTextCtrl* owner;
};

class VnTextCtrl : public wxPanel, public GlobalEventCatcher, public PPISupport {
public:
    VnTextCtrl(wxWindow* parent, int id, const wxString& text, bool multiline);
    ~VnTextCtrl() override;

    virtual void onFocusLost();
    virtual void onInput(wxCommandEvent& event);
    virtual void onKey(wxKeyEvent& event);
    virtual void onKeyUp(wxKeyEvent& event);
    virtual void onSysColourChanged(wxSysColourChangedEvent& event);
    bool handleEvent(wxEvent& event) override;
    virtual wxString GetValue();
    virtual bool IsThisEnabled() const { return thisEnabled; }
    virtual void SetToolTip(wxString text);
    void updateSizes() override;

    bool Enable(bool enable = true) override;
    void SetFocus() override;

    void changeValue(const wxString& text);
    void reset();
    void clearCommands();
    void clear();
    void selectAll();
    void setDelayedFocus(bool selectAll);
    void setAutoToolTip(bool on) { autoToolTip = on; }
    void setEnterOnFocusLost(bool on) { enterOnFocusLost = on; }
    void setBorder(int sides);
    void setFont(const FontName& name);
    void setHeightBase(const BaseSize<int>& height);
    void setPaddingLeftBase(const BaseSize<int>& padding);
    void setPaddingRightBase(const BaseSize<int>& padding);
    void setPaddingLeftRightBase(const BaseSize<int>& padding);
    bool updateColours();
    void drawNormalBackground(wxDC& dc, const wxRect& rect);
    void drawRetinaBackground(wxPaintDC& dc, const wxRect& rect);
    void updateAutoToolTip();

    wxTextCtrl* getTextCtrl() const { return textCtrl; }
    wxCommandProcessor& getCommandProcessor() { return commandProcessor; }
    bool isEdited() const { return edited; }
    int getBorderSides() const { return borderSides; }
    wxColour getBorderColour() const { return borderColour; }
    bool isPaintBound() const { return paintBound; }
    bool isFocusTimerRunning() const { return focusTimer.IsRunning(); }

    // Whether a code entered with Alt and the keypad may be written: only
    // characters that an XML document can hold, so that a title typed here
    // never makes the project file invalid.
    static bool isWritableCode(long code);

    // Where the field learns which window has the keyboard focus; the
    // default asks the toolkit, tests put their own in place.
    static void setFocusSource(std::function<wxWindow*()> source);
    // The window with the keyboard focus, as that source reports it.
    static wxWindow* getFocusedWindow();

protected:
    void createComponents(bool multiline, int id, const wxString& text);
    void layoutComponents();
    void connectComponents();
    void onTimer(wxTimerEvent& event);
    void onPaint(wxPaintEvent& event);
    wxSize DoGetBestSize() const override;

    int* heightSize = nullptr;
    wxSizerItem* leftSpacer = nullptr;
    wxSizerItem* rightSpacer = nullptr;
    wxCommandProcessor commandProcessor;
    std::unique_ptr<VnTextCtrlCommand> pendingCommand;
    FontName fontName = WIDGET_FONT;
    bool edited = false;
    bool thisEnabled = true;
    bool autoToolTip = true;
    wxColour borderColour;
    std::list<int> numpadKeys;
    int borderSides = 0;
    bool selectAllOnFocus = false;
    wxTimer focusTimer;
    bool enterOnFocusLost = true;
    wxTextCtrl* textCtrl = nullptr;
    bool paintBound = false;
};
