#pragma once
// Turns styled sizes into device pixels for one window and keeps them right
// when the interface density (element style) changes. A component registers
// each styled value once and reads its pixel value through the pointer it
// gets back whenever it lays out or paints: every rescale rewrites that value.
// Spacers and sizer borders are put under this control instead.
//
// The pixel scale is one factor for the whole run, measured once from the
// pixel height of the reference font (LINUX_SCALE_SUPPORT_FONT).
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "gui/ElementStyleAwareness.h"
#include "style/BaseSize.h"

class PPISupport : public ElementStyleAwareness {
public:
    using ItemSet = BaseSize<int>::ItemSet;
    using SharedItemSet = BaseSize<int>::SharedItemSet;

    // Scale determined on the first rescale.
    PPISupport();
    // Determines the scale at once (widgets pass themselves).
    explicit PPISupport(wxWindow* window);
    ~PPISupport() override;
    PPISupport(const PPISupport&) = delete;
    PPISupport& operator=(const PPISupport&) = delete;

    void onElementStyleChange(const ElementStyleEvent& event) override;
    // Run at the end of every rescale: re-apply the scaled values to the geometry.
    virtual void updateSizes() {}
    // Reaction to a display-density change; the main window's handler calls it.
    virtual void onPPIChanged(wxDPIChangedEvent& event);
    // Run by onPPIChanged before the rescale, with the new measuring DC in place.
    virtual void afterPPIChanged() {}
    // The factor every conversion uses.
    virtual double determineScale() { return scale; }

    // Device pixels per logical pixel of the window (GTK's window scale, 2
    // under GDK_SCALE=2; 1 without a window). Sizes stay logical: the toolkit
    // multiplies them. What is rasterised (icons) is rendered at this many
    // device pixels per logical one.
    double getContentScale();

    // Determines the scale (creating the measuring DC) unless already done.
    void init();
    bool isInitialized() const { return initialized; }

    // Conversions: negative values are never scaled; rounding half away from zero.
    int basedOn(const BaseSize<int>& size);
    static int basedOn(int value, double factor);
    static wxSize basedOn(const wxSize& size, double factor);
    static wxPoint basedOn(const wxPoint& point, double factor);
    wxPoint basedOn(const BaseSize<wxPoint>& point);
    wxSize basedOn(const BaseSize<wxSize>& size);

    // Registration; the storage handed out lives as long as the component.
    int* addScalableSize(const BaseSize<int>& size);
    wxSize* addScalableSize(const BaseSize<wxSize>& size);
    wxString* addScalableString(const BaseSize<wxString>& text);
    // Caller-owned storage, which must outlive the component or the registration.
    void updateScalableSize(int* value, const BaseSize<int>& size);
    void updateScalableSize(wxSize* value, const BaseSize<wxSize>& size);
    // Writes the value scaled by the given factor; registers nothing.
    void updateScalableSize(int* value, const BaseSize<int>& size, double factor);
    void updateScalableString(wxString* value, const BaseSize<wxString>& text);
    BaseSize<int> getScalableBaseSize(int* value) const;

    wxSizerItem* addScalableSpacer(wxSizer* sizer, const BaseSize<int>& size);
    wxSizerItem* insertScalableSpacer(wxSizer* sizer, int index, const BaseSize<int>& size);
    void addScalableSpacer(wxSizer* sizer, wxSizerItem* item, const BaseSize<int>& size);
    // Only for a registered spacer; follow it with updatePPI().
    void updateScalableSpacer(wxSizerItem* item, const BaseSize<int>& size);
    void addScalableBorderItem(wxSizerItem* item, const BaseSize<int>& size);
    void removeScalableBorderItem(wxSizerItem* item);
    void addScalablePanel(wxPanel* panel, const BaseSize<wxSize>& size);

    // Rescales every registered value (not while a rescale runs).
    void updatePPI();

    // The measuring device context.
    void activateSilentDC();
    wxDC* getSilentDc() const { return silentDc; }
    void setSilentDc(wxDC* dc) { silentDc = dc; }

    // The factor for a reference font of that pixel height: h / 18 rounded up
    // to the next tenth above 1 (19 → 1.1, 27 → 1.6, 36 → 2.1), at least 1.
    static double scaleFromPixelHeight(int pixelHeight);
    // The process-wide factor, once determined.
    static double getLinuxContentScaleFactor() { return linuxContentScaleFactor; }
    static bool isLinuxContentScaleFactorDetected() { return linuxContentScaleFactorDetected; }
    // Fixes the process-wide factor without measuring (the test display
    // always measures 1.0); reset lets the next component measure again.
    static void setLinuxContentScaleFactor(double factor);
    static void resetLinuxContentScaleFactor();

    bool isSpacerRegistered(wxSizerItem* item) const { return scalableSpacers->count(item) > 0; }
    bool isBorderItemRegistered(wxSizerItem* item) const { return scalableBorderItems->count(item) > 0; }
    size_t getScalablePanelCount() const { return scalablePanels.size(); }

protected:
    wxWindow* selfAsWindow();
    void determineScaleFactor();
    // Enables element-style auto-update once any registered value is styled.
    void updateElementStyleAutoUpdate();
    void rescale();

    wxWeakRef<wxWindow> window;
    double scale = 1.0;
    bool initialized = false;
    wxDC* silentDc = nullptr;
    bool silentDcActive = false;
    // The window of the own measuring DC.
    wxWeakRef<wxWindow> silentDcWindow;
    bool updating = false;
    // Shared with the user data of the registered sizer items: items destroyed
    // after the component still erase themselves from them.
    SharedItemSet scalableSpacers;
    SharedItemSet scalableBorderItems;
    std::map<int*, BaseSize<int>> scalableSizes;
    std::map<wxSize*, BaseSize<wxSize>> scalableWxSizes;
    std::map<wxString*, BaseSize<wxString>> scalableStrings;
    std::vector<std::pair<wxWeakRef<wxPanel>, BaseSize<wxSize>>> scalablePanels;

private:
    std::vector<std::unique_ptr<int>> ownedInts;
    std::vector<std::unique_ptr<wxSize>> ownedSizes;
    std::vector<std::unique_ptr<wxString>> ownedStrings;

    static double linuxContentScaleFactor;
    static bool linuxContentScaleFactorDetected;
};
