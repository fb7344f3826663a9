#pragma once
// The option list of a drop-down control: a pop-up frame of its own. Scrolled
// panels recognise it (and windows inside it) by its type, so that focus
// changes inside the list never scroll the panel beneath.
#include <wx/frame.h>

class DropDownPopup : public wxFrame {
public:
    DropDownPopup(wxWindow* parent, wxWindowID id)
        : wxFrame(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                  wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE) {}
};
