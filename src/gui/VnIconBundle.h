#pragma once
// The application's window icons, given to the main window and every own dialog.
#include <wx/iconbndl.h>

class VnIconBundle : public wxIconBundle {
public:
    static VnIconBundle& getInstance();
    const wxIconBundle& getIcons() const { return *this; }

private:
    VnIconBundle();
    void createIconBundle();
};
