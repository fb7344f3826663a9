#pragma once
// The self-painted row that stands for one entity in the side panels (a code,
// a group, a document): the entity's name, wrapped to a styled maximum width
// and a maximum number of lines, and optionally an item count at its right
// end. It paints itself in one of four looks (normal, selected, drag mode,
// disabled), reports clicks, double clicks and the pointer entering and
// leaving to its parent as button events (GetInt 1, 2, 3, 4), and is a drag
// source. The row kinds supply the name, the drag type, the count and their
// drag behaviour.
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

#include "gui/Dragable.h"
#include "gui/DrawingSupport.h"
#include "gui/ExtendedMouseEvents.h"
#include "gui/PPISupport.h"
#include "style/BaseSize.h"

class EntityLabel : public wxPanel,
                    public ExtendedMouseEventObserver,
                    public Dragable,
                    public PPISupport,
                    public DrawingSupport {
public:
    // Style bit: show the item count.
    static constexpr int SHOW_COUNT = 0x10;
    // The style bits the row kinds read (bits 0x002, 0x020 and 0x080 change
    // nothing in the rows).
    static constexpr int LABEL_DRAG_SOURCE = 0x001;
    static constexpr int LABEL_COLOUR_BAR = 0x004;
    static constexpr int LABEL_DROP_TARGET = 0x008;
    static constexpr int LABEL_SHOW_COUNT = SHOW_COUNT;
    static constexpr int LABEL_SHOW_PATH = 0x040;
    static constexpr int LABEL_SUBCODE_CODINGS = 0x100;
    // GetInt of the button events sent to the parent.
    enum LabelEvent { SINGLE_CLICK = 1, DOUBLE_CLICK = 2, ENTER = 3, LEAVE = 4 };

    EntityLabel(wxWindow* parent, wxWindowID id, int maxLines, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, int style = 0);

    virtual wxSize renderCount(wxDC* dc, bool measureOnly, const wxSize& size);
    virtual wxSize renderName(wxDC* dc, bool measureOnly, int maxWidth);
    virtual wxSize renderLabels(wxDC* dc, bool measureOnly, const wxSize& size);
    virtual void onSingleClick();
    virtual void onDoubleClick();
    virtual void connectComponents();
    virtual void onLeave(wxMouseEvent& event);
    virtual void onEnter(wxMouseEvent& event);
    virtual int getNameXPos();
    void draw() override;
    virtual wxFont determineNameFont();
    virtual wxString getName() = 0;
    virtual wxString createCountLabel();
    void onDragEnd() override {}
    void onClick(int count, const wxMouseEvent& event) override;
    void onDragBegin(wxMouseEvent&) override {}
    void onDrag(wxMouseEvent&) override {}
    void onDragEnd(wxMouseEvent&) override {}
    void onMouseMove(wxMouseEvent&) override {}
    virtual void updateItemCount() { itemCount = 0; }

    bool Destroy() override;
    bool Show(bool show = true) override;

    // Fills the window with the background of the current look.
    void drawBackground();

    void setBackgroundSelectedClr(const wxColour& c) { backgroundSelectedClr = c; }
    void setBackgroundDisabledClr(const wxColour& c) { backgroundDisabledClr = c; }
    void setLabelTextSelectedClr(const wxColour& c) { textSelectedClr = c; }
    void setLabelTextDisabledClr(const wxColour& c) { textDisabledClr = c; }
    void setLabelTextClr(const wxColour& c) { textClr = c; }
    void setCountTextClr(const wxColour& c) { countTextClr = c; }
    wxColour getBackgroundSelectedClr() const { return backgroundSelectedClr; }
    wxColour getBackgroundDisabledClr() const { return backgroundDisabledClr; }
    wxColour getLabelTextSelectedClr() const { return textSelectedClr; }
    wxColour getLabelTextDisabledClr() const { return textDisabledClr; }
    wxColour getLabelTextClr() const { return textClr; }
    wxColour getCountTextClr() const { return countTextClr; }

    wxColour determineBackgroundColor() const;
    wxColour determineTextColor() const;
    wxFont determineCountFont() const;

    void setSelected(bool value, bool refresh);
    bool isSelected() const { return selected; }
    // Drag mode looks like selected; setting it always repaints.
    void setDragMode(bool value);
    bool isInDragMode() const { return dragMode; }

    int getCurItemCount() const { return itemCount; }
    void setCurItemCount(int count) { itemCount = count; }
    // Recomputes the count and repaints when it changed.
    void refreshItemCount();
    int getCountMinChars() const { return countMinChars; }
    void setCountMinChars(int chars) { countMinChars = chars; }
    int getStyle() const { return style; }
    void setStyle(int value) { style = value; }
    int getMaxLines() const { return maxLines; }
    void setMaxLines(int lines) { maxLines = lines; }
    void setMaxWidth(const BaseSize<int>& width) { updateScalableSize(maxWidth, width); }

    // A multi-line label sets its minimum height to the wrapped name at the
    // given width (true when it already has that height); a one-line label
    // keeps its minimum height at the best height (true).
    bool fixMinSize(const wxSize& size);

    int getRowHeight() const { return *rowHeight; }
    // After a rescale: the minimum height for the new sizes.
    void updateSizes() override;

protected:
    wxSize DoGetBestSize() const override;
    // Forgets the kept measurements; for row kinds whose measuring reads
    // sizes of their own, when those are rescaled.
    void forgetMeasures() const;
    void onSize(wxSizeEvent& event);
    void onKey(wxKeyEvent& event);
    void onMove(wxMouseEvent& event);
    void onErase(wxEraseEvent&) {}
    void leaveHandler(wxMouseEvent& event) { onLeave(event); }
    void enterHandler(wxMouseEvent& event) { onEnter(event); }
    void sendToParent(int what);

    int style = 0;
    // False while the base part is built: the row kind's name is not there yet.
    bool measurable = false;
    wxColour backgroundSelectedClr;
    wxColour backgroundDisabledClr;
    wxColour textSelectedClr;
    wxColour textDisabledClr;
    wxColour textClr;
    wxColour countTextClr;
    bool selected = false;
    bool dragMode = false;
    int itemCount = 0;
    int countMinChars = 3;
    int maxLines = 1;
    int* rowHeight = nullptr;
    int* nameIndent = nullptr;
    int* rightGap = nullptr;
    int* maxWidth = nullptr;

private:
    // A measurement of the row is kept with everything it was made from, so
    // that a row laid out again at the same width with the same texts is not
    // measured again (text measuring is the dear part of a layout).
    struct Measure {
        wxSize size{-1, -1};
        wxString name;
        wxString count;
        wxFont nameFont;
        wxFont countFont;
        wxDC* dc = nullptr;
        int style = 0;
        int maxLines = 0;
        int countMinChars = 0;
        int maxWidth = 0;
        int rowHeight = 0;
        int nameIndent = 0;
        int rightGap = 0;
        bool valid = false;
        wxSize result;
    };
    Measure measureFor(wxDC* dc, const wxSize& size) const;
    static bool sameMeasure(const Measure& a, const Measure& b);
    mutable Measure bestSizeMeasure;
    // The last two measurements of the labels: a row that is hidden and shown
    // again is laid out at two sizes in turn.
    mutable Measure labelsMeasures[2];
};
