#pragma once
// Shows a status text for a given time, with an optional progress value, on
// every registered status line.
#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

class StatusCtrl;

class StatusController {
public:
    static StatusController& getInstance();

    // Appends the line; a line added twice receives every message twice.
    void addStatusCtrl(StatusCtrl* ctrl);
    // Takes every entry of the line out; a status line calls it when it is
    // destroyed, so no message reaches a line that is gone.
    void removeStatusCtrl(StatusCtrl* ctrl);
    // Hands the message to every registered line in registration order; with
    // none registered it is dropped. Shown for `milliseconds` (0 or less:
    // until replaced), with a progress bar for 0 to 100 (-1: none), in the
    // colour (null: the line's normal colour).
    void setStatusText(const wxString& text, int milliseconds = 5000, int progress = -1,
                       const wxColour& colour = wxNullColour);
    void setErrorText(const wxString& text);
    const wxString& getLastText() const { return lastText; }

private:
    StatusController() = default;
    std::vector<StatusCtrl*> ctrls;
    wxString lastText;
};
