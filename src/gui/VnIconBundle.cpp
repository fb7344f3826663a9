/*
 * Builds one bundle from six compiled-in XPM images on the first call of getInstance() and hands
 * out that same object from then on.
 */
#include "gui/VnIconBundle.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

#include "gui/icons/app_icon_128.xpm"
#include "gui/icons/app_icon_16.xpm"
#include "gui/icons/app_icon_256.xpm"
#include "gui/icons/app_icon_32.xpm"
#include "gui/icons/app_icon_48.xpm"
#include "gui/icons/app_icon_64.xpm"

VnIconBundle& VnIconBundle::getInstance() {
    static VnIconBundle* instance = new VnIconBundle();  // kept for the whole run
    return *instance;
}

VnIconBundle::VnIconBundle() { createIconBundle(); }

void VnIconBundle::createIconBundle() {
    const char* const* images[] = {app_icon_16_xpm, app_icon_32_xpm, app_icon_48_xpm,
                                   app_icon_64_xpm, app_icon_128_xpm, app_icon_256_xpm};
    for (const char* const* xpm : images) {
        wxIcon icon;
        // Goes through wxBitmap, so the first getInstance() call must come after wxWidgets has
        // been started.
        icon.CopyFromBitmap(wxBitmap(xpm));
        AddIcon(icon);
    }
}
