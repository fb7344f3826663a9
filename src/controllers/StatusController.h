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

    void addStatusCtrl(StatusCtrl* ctrl);
    void removeStatusCtrl(StatusCtrl* ctrl);
    // Shown for `milliseconds` (0 or less: until replaced).
    void setStatusText(const wxString& text, int milliseconds = 5000, int progress = -1,
                       const wxColour& colour = wxNullColour);
    void setErrorText(const wxString& text);
    const wxString& getLastText() const { return lastText; }

private:
    StatusController() = default;
    std::vector<StatusCtrl*> ctrls;
    wxString lastText;
};
