#pragma once
// Swaps two sets of windows when its button is pressed or its hotkey typed:
// hides the button and the windows that go with it, shows the other button
// and its windows, and lays the given sizers out again. Two controllers with
// opposite sets share one hotkey; only the one whose first window to hide is
// shown acts on it, so the hotkey toggles.
#include <wx/sizer.h>
#include <wx/window.h>

#include <list>

#include "GlobalEventManager.h"
#include "utils/signals/VnButtonActionObserveable.h"
#include "utils/signals/VnButtonVisibilityControllerActionObserveable.h"

class VnButton;

class VnButtonVisibilityController : public GlobalEventCatcher,
                                     public VnButtonVisibilityControllerActionObserveable,
                                     public ActionListener {
public:
    VnButtonVisibilityController() = default;
    ~VnButtonVisibilityController() override = default;

    // Stores the button and listens to its presses.
    void setButtonToHide(VnButton* button);
    void setButtonToShow(VnButton* button) { buttonToShow = button; }
    // Append the window; it and its parent are double-buffered during a
    // switch when they are not already.
    void addWindowToHide(wxWindow* window);
    void addWindowToShow(wxWindow* window);
    void addWindowToDoubleBuffer(wxWindow* window);
    void addSizer(wxSizer* sizer) { sizers.push_back(sizer); }
    // Stores the hotkey and starts catching key presses (behind the earlier
    // catchers).
    void setKeyId(wxString keyId);

    VnButton* getButtonToHide() const { return buttonToHide; }
    VnButton* getButtonToShow() const { return buttonToShow; }
    // True while the button to hide is shown.
    bool isActive() const;
    // The switch, without announcing it.
    void hideAndShow();

    SlotResult onButtonPressed(VnButtonActionSlotData data);
    bool handleEvent(wxEvent& event) override;

private:
    VnButton* buttonToHide = nullptr;
    std::list<wxWindow*> windowsToHide;
    VnButton* buttonToShow = nullptr;
    std::list<wxWindow*> windowsToShow;
    std::list<wxWindow*> doubleBufferWindows;
    std::list<wxSizer*> sizers;
    wxString keyId;
};
