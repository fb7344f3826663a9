#pragma once
// A text field for one whole number within a range: right-aligned, typed
// characters limited to numeric ones, shown through a printf format. While
// typing the range is applied loosely (a number may be typed digit by digit),
// when the focus leaves strictly.
#include "gui/VnTextCtrl.h"

class VnNumberCtrl : public VnTextCtrl {
public:
    VnNumberCtrl(wxWindow* parent, int id, int number);

    void onInput(wxCommandEvent& event) override;
    // Refuses a character the validator would refuse before the native
    // control sees the key: GTK's entry removes a selection first, so the
    // number would be gone although nothing was typed.
    void onKey(wxKeyEvent& event) override;
    // The native control's focus loss; runs beside the text field's own end of an edit.
    virtual void onFocusLost(wxFocusEvent& event);
    using VnTextCtrl::onFocusLost;

    int getNumber();
    void setNumber(int number);
    void setFormat(const wxString& format);
    void setNumberRange(int min, int max);
    int getMin() const { return min; }
    int getMax() const { return max; }

private:
    int min = 0;
    int max = 100;
    wxString format = "%02d";
};
