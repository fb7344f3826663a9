#pragma once
// The self-painted status line of the main window: one line of text,
// right-aligned, in an optional colour, with an optional progress bar to its
// right and an optional time-out after which it clears itself. A message is
// painted at once, so that it shows during a long step on the GUI thread; a
// message that would paint exactly what is already shown (a progress step the
// bar cannot show yet, the same text again) repaints nothing.
#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/font.h>
#include <wx/timer.h>

#include <optional>
#include <vector>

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
    // Everything the painting depends on besides the progress, and the width
    // of the bar's fill (0 without one) that follows from the progress.
    struct PaintedState {
        wxString text;
        wxColour colour;
        wxColour background;
        wxColour foreground;
        wxFont font;
        wxFont statusFont;
        wxSize size;
        std::vector<int> sizes;
        bool withBar = false;
        int barWidth = 0;
        int fillWidth = 0;
    };

    void onPaint(wxPaintEvent& event);
    void onTimeout(wxTimerEvent& event);
    // The state a painting would show now; the bar and fill widths stay at 0.
    PaintedState currentState() const;
    // The width of the fill drawn inside a bar of the width at the progress.
    int fillWidth(int barWidth) const;
    // True when a painting now would show what the last one showed.
    bool showsLastPainting() const;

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

    // The text's measures in the last painting: a search's progress steps
    // repaint the same text at the same width.
    struct Measures {
        wxString text;
        wxFont font;
        wxFont statusFont;
        double scale = 0;
        int room = -1;
        wxSize extent;
        wxString cut;
        wxSize cutSize;
    };
    Measures measures;

    wxRect textRect;
    wxRect barRect;
    wxString drawnText;
    // What the last painting showed; nothing before the first one.
    std::optional<PaintedState> painted;
};
