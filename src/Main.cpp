#include "Main.h"

#include <wx/frame.h>

#include <clocale>
#include <locale>

#include "Constants.h"

bool Varnolith::OnInit() {
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());
    SetAppName("varnolith");
    SetVendorName("kestrowan");

    // Until the main window exists, an empty top-level window shows that the
    // program has started.
    auto* frame = new wxFrame(nullptr, wxID_ANY, APPLICATION_TITLE, wxDefaultPosition, wxSize(1000, 700));
    frame->Centre();
    SetTopWindow(frame);
    frame->Show();
    return true;
}
