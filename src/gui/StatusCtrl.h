#pragma once
// The self-painted status line of the main window: one line of text,
// right-aligned, in an optional colour, with an optional progress bar to its
// right and an optional time-out after which it clears itself. A message is
// painted at once, so that it shows during a long step on the GUI thread.
#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "gui/PPISupport.h"

class StatusCtrl : public wxPanel, public PPISupport {
public:
    static constexpr int TIMER_ID = 216;

    // width: the best width (-1 for none).
    StatusCtrl(wxWindow* parent, wxWindowID id, const int& width);
    ~StatusCtrl() override;

    // Shows the text with the progress (-1 for no bar) in the colour (the
    // null colour for the window's foreground colour). A duration above 0
    // clears the line after that many milliseconds; 0 or less keeps it until
    // it is replaced.
    void setStatusText(const wxString& text, int duration, int progress, const wxColour& colour);
    // Empties the line without repainting; a running time-out keeps running.
    void clear();

    wxString getText() const { return text; }
    int getProgress() const { return progress; }
    wxColour getColour() const { return colour; }
    bool isTimerRunning() const { return timer->IsRunning(); }

    void updateSizes() override;

    // Where the last painting put the text and the bar (the bar's outline;
    // empty without a bar).
    wxRect getTextRect() const { return textRect; }
    wxRect getBarRect() const { return barRect; }
    wxString getDrawnText() const { return drawnText; }

protected:
    wxSize DoGetBestClientSize() const override;
    // Paints the whole line onto the context (the window's size).
    void paint(wxDC& dc);

private:
    void onPaint(wxPaintEvent& event);
    void onTimeout(wxTimerEvent& event);

    wxString text;
    int progress = -1;
    wxColour colour;
    wxTimer* timer = nullptr;
    int* barHeight = nullptr;
    int* minBarWidth = nullptr;
    int* maxBarWidth = nullptr;
    int* textBarGap = nullptr;
    int* leftMargin = nullptr;
    int* rightMargin = nullptr;
    int* textOffset = nullptr;
    int* bestWidth = nullptr;
    int* bestHeight = nullptr;

    wxRect textRect;
    wxRect barRect;
    wxString drawnText;
};
