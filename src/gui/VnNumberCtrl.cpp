/*
 * Keeps no number of its own: the text in the native control is the value, which getNumber parses
 * on each call and setNumber writes through the format. Both range checks rest on that pair,
 * onInput while the user types and onFocusLost at the end. ChangeValue raises no text event, so a
 * correction made in onInput does not call it again.
 */
#include "gui/VnNumberCtrl.h"

#include <wx/valtext.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

VnNumberCtrl::VnNumberCtrl(wxWindow* parent, int id, int number) : VnTextCtrl(parent, id, "0", false) {
    textCtrl->SetWindowStyleFlag(wxBORDER_NONE | wxTE_RIGHT | wxTE_PROCESS_ENTER);
    format = "%02d";
    min = 0;
    max = 100;
    setNumber(number);
    textCtrl->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
    textCtrl->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { onFocusLost(e); });
}

int VnNumberCtrl::getNumber() {
    const std::string narrow = textCtrl->GetValue().utf8_string();
    const char* text = narrow.c_str();
    errno = 0;
    // An empty text or a lone minus sign reads as 0.
    const long value = std::strtol(text, nullptr, 10);
    // A number beyond the int range reads as the nearest int.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void VnNumberCtrl::setNumber(int number) { textCtrl->ChangeValue(wxString::Format(format, number)); }

void VnNumberCtrl::setFormat(const wxString& newFormat) {
    const int number = getNumber();
    format = newFormat;
    setNumber(number);
}

void VnNumberCtrl::setNumberRange(int newMin, int newMax) {
    min = newMin;
    max = newMax;
}

void VnNumberCtrl::onInput(wxCommandEvent& event) {
    if (!IsThisEnabled()) return;
    VnTextCtrl::onInput(event);
    int n = getNumber();
    // A positive minimum is not enforced yet: with a range of 10 to 50 the 2 on the way to 25
    // stays, while 60 becomes 50 at once.
    const int looseMin = min <= 0 ? min : 0;
    if (n < looseMin) {
        setNumber(looseMin);
        n = looseMin;
    }
    if (n > max) setNumber(max);
}

void VnNumberCtrl::onKey(wxKeyEvent& event) {
    const int modifiers = event.GetModifiers();
    const wxChar character = event.GetUnicodeKey();
    const auto* validator = dynamic_cast<const wxTextValidator*>(textCtrl->GetValidator());
    // Backspace and other control codes lie below the space character and go on to the base class,
    // as do shortcuts with Ctrl or Alt.
    if (validator && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT) && character >= WXK_SPACE &&
        character != WXK_DELETE && !validator->IsValid(wxString(character, 1)).empty())
        return;  // consumed: the text and its selection stay as they are
    VnTextCtrl::onKey(event);
}

void VnNumberCtrl::onFocusLost(wxFocusEvent&) {
    if (getNumber() < min)
        setNumber(min);
    else if (getNumber() > max)
        setNumber(max);
    VnTextCtrl::onFocusLost();
    // The focus event is not passed on.
}
