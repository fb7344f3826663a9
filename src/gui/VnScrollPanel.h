#pragma once
// The container for a column of ordinary child windows that may be taller
// than the room it gets: the toolkit's scrolled window, whose native scroll
// bars are never shown, beside the own scroll bar.
//
// VnScrollPanel is the outer panel that callers create and size; callers add
// their windows (and their sizer) to getContentPanel(), a ScrollPanelWindow.
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <vector>

#include "GlobalEventManager.h"
#include "gui/ScrollBar.h"
#include "gui/Scrollable.h"
#include "style/BaseSize.h"
#include "utils/signals/ScrollPanelWindowActionObserveable.h"

// The content window: follows the bar, tells the bar about scrolling the
// toolkit does by itself (keyboard, focus), announces every scroll step with
// SCROLLED and skips layouts of large child trees when nothing that matters
// changed.
class ScrollPanelWindow : public wxScrolledWindow,
                          public Scrollable,
                          public ScrollPanelWindowActionObserveable,
                          public GlobalEventCatcher {
public:
    ScrollPanelWindow(wxWindow* parent, ScrollBar* bar, wxWindowID id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxVSCROLL | wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);

    bool Layout() override;
    void DoScroll(int x, int y) override;
    // Moves the content by the step; hidden children are passed over.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    wxSize getScrollViewSize() override;
    wxSize getScrollSize() override;
    // Scrolls the view to the pixel position, rounded down to whole steps.
    void scroll(int position) override;
    void AdjustScrollbars() override;
    void SetScrollbars(int pixelsPerUnitX, int pixelsPerUnitY, int noUnitsX, int noUnitsY, int xPos = 0,
                       int yPos = 0, bool noRefresh = false) override;
    bool IsScrollbarShown(int orient) const override;
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;
    // Notes a motion with a button held over this window.
    bool handleEvent(wxEvent& event) override;

    // The bar's wxEVT_SCROLLBAR (a wxScrollEvent; the toolkit types the
    // event as a command event, whose int is the position).
    void onScrollEvent(wxCommandEvent& event);
    void setCustomPickerPos(int rows) const;
    void setAlternativeLayout(bool value);
    void setForceNextLayout(bool value) { forceNextLayout = value; }
    void setMswFixActive(bool value) { mswFixActive = value; }
    bool isAlternativeLayout() const { return alternativeLayout; }
    ScrollBar* getScrollBar() const { return bar; }

    // The shown descendants in pre-order; hidden children and everything
    // below them are left out.
    static std::vector<wxWindow*> getDescendantAddresses(wxWindow* window);

private:
    int verticalStep() const;

    ScrollBar* bar;
    bool mswFixActive = false;
    wxSize lastVirtualSize{-1, -1};
    wxSize lastClientSize{-1, -1};
    bool alternativeLayout = false;
    bool firstLayoutPending = true;
    std::vector<wxWindow*> visibleDescendants;
    bool pointerPressed = false;
    bool forceNextLayout = false;
};

class VnScrollPanel : public wxPanel {
public:
    VnScrollPanel(wxWindow* parent, wxWindowID id = wxID_ANY, wxWindowID scrollBarId = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~VnScrollPanel() override;

    bool SetBackgroundColour(const wxColour& colour) override;

    ScrollBar* getScrollBar() const { return scrollBar; }
    ScrollPanelWindow* getContentPanel() const { return contentPanel; }

    void setScrollBarWidth(int barWidth, int pickerWidth) { scrollBar->setWidth(barWidth, pickerWidth); }
    void setScrollBarWidth(const BaseSize<int>& barWidth, const BaseSize<int>& pickerWidth) {
        scrollBar->setWidth(barWidth, pickerWidth);
    }
    // With false the bar hides while everything fits and the content takes
    // the whole width.
    void setKeepRightMargin(bool keep) { scrollBar->setReserveSpace(keep); }
    void setPickerAlignment(int alignment) { scrollBar->setAlignment(alignment); }
    void setPickerClr(const wxColour& colour) { scrollBar->setPickerClr(colour); }
    void scrollTo(int position, int flags) { scrollBar->setScrollPosition(position, flags); }
    void refresh();
    void reset();
    void setAlternativeLayout(bool value) { contentPanel->setAlternativeLayout(value); }
    void setForceNextLayout(bool value) { contentPanel->setForceNextLayout(value); }
    void setMswFixActive(bool value) { contentPanel->setMswFixActive(value); }

private:
    void onSize(wxSizeEvent& event);

    ScrollBar* scrollBar = nullptr;
    ScrollPanelWindow* contentPanel = nullptr;
};
