#pragma once
#include <wx/app.h>

// The application object. Start-up prepares the process (classic number
// formatting, UTF-8 file names) and shows the first window.
class Varnolith : public wxApp {
public:
    bool OnInit() override;
};

wxDECLARE_APP(Varnolith);
