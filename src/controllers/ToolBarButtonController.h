#pragma once
// Keeps the icons of the tool-bar buttons at the width the tool bar lays out:
// buttons register once, and every announced icon width becomes the icon size
// (in both dimensions) of each registered button that still exists.
#include <wx/weakref.h>

#include <vector>

class VnButton;

class ToolBarButtonController {
public:
    static ToolBarButtonController* getInstance();

    // Keeps a weak reference to the button; a button that goes away is
    // simply skipped (and forgotten at the next announcement).
    void addButton(VnButton* button);
    // The tool bar announces a new icon width.
    void setIconWidth(int width);
    // The buttons that still exist.
    std::vector<VnButton*> getButtons() const;

private:
    ToolBarButtonController() = default;

    std::vector<wxWeakRef<VnButton>> buttons;
};
