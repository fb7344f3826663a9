#pragma once
// The tabs of the tab rows: a flat rectangular tab (the view selector's) and
// a pill on white ground (the selection and table views' rows). Both are
// grouped toggle buttons; the switched-on tab uses the active colours.
#include <wx/colour.h>

#include "gui/VnButton.h"

class SelectorTab : public VnGroupedButton {
public:
    SelectorTab(wxWindow* parent, int id, const wxString& label);
    // A tab made and rescaled; the caller adds it to its sizer.
    static SelectorTab* create(wxWindow* parent, int id, const wxString& label);

    wxSize DoGetBestSize() const override;
    // A rescale changes the best size.
    void updateSizes() override;
    void draw(wxDC* dc, wxGraphicsContext* gc) override;
    // The font the label is measured and drawn with.
    virtual FontName determineFont() const;
    // The tab's width for a label of the given width.
    virtual int adaptLabelWidth(int labelWidth) const;

    wxColour determineTextColor() const;
    wxColour determineBackgroundColor() const;

    const wxColour& getActiveTabBackgroundColor() const { return activeTabBackgroundColor; }
    void setActiveTabBackgroundColor(const wxColour& c) { assign(activeTabBackgroundColor, c); }
    const wxColour& getInactiveTabBackgroundColor() const { return inactiveTabBackgroundColor; }
    void setInactiveTabBackgroundColor(const wxColour& c) { assign(inactiveTabBackgroundColor, c); }
    const wxColour& getActiveTabTextColor() const { return activeTabTextColor; }
    void setActiveTabTextColor(const wxColour& c) { assign(activeTabTextColor, c); }
    const wxColour& getInactiveTabTextColor() const { return inactiveTabTextColor; }
    void setInactiveTabTextColor(const wxColour& c) { assign(inactiveTabTextColor, c); }

    // Rescales the tab; every creator calls it once after construction.
    void initialize();

    int getLabelPadding() const { return *labelPadding; }
    int getTabHeight() const { return *tabHeight; }

protected:
    // The label's extent in the tab's font, on the measuring DC.
    wxSize measureLabel() const;

    int* labelPadding = nullptr;
    int* tabHeight = nullptr;
    wxColour activeTabBackgroundColor;
    wxColour inactiveTabBackgroundColor;
    wxColour activeTabTextColor;
    wxColour inactiveTabTextColor;

private:
    static void assign(wxColour& member, const wxColour& value) {
        if (&member != &value) member = value;
    }
};

class SelectiveViewSelectorTab : public SelectorTab {
public:
    SelectiveViewSelectorTab(wxWindow* parent, int id, const wxString& label);

    void draw(wxDC* dc, wxGraphicsContext* gc) override;
    FontName determineFont() const override;
    int adaptLabelWidth(int labelWidth) const override;

    int getCornerRadius() const { return *cornerRadius; }

protected:
    int* cornerRadius = nullptr;
};
