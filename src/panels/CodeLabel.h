#pragma once
// One row of the code tree: a colour bar, the code's name (or path) and its
// coding count, optionally with the codings of its sub-codes in brackets. It
// reports clicks and the pointer to its parent like every entity label, drags
// its code, and lets the user recolour the code by clicking the colour bar.
// The row holds its code weakly and reads everything when it paints.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "gui/EntityLabel.h"

class Code;
class ColourDlg;

class CodeLabel : public EntityLabel {
public:
    static constexpr int WINDOW_ID = 156;

    CodeLabel(boost::weak_ptr<Code> code, wxWindow* parent, int maxLines, int style);
    ~CodeLabel() override;

    boost::weak_ptr<Code> getCode() const { return code; }
    // A recycled row shows another code: deselected (no repaint), recounted.
    void setCode(const boost::shared_ptr<Code>& newCode);
    bool isAssociatedWith(const boost::weak_ptr<Code>& other) const;
    void enableChildCodingCount(bool enable);
    void setBestSizeAsMinSize(bool value) { bestSizeAsMinSize = value; }
    // The minimum size the row takes at this width (what fixMinSize sets), or
    // its best size while it has no width yet (width <= 0).
    wxSize measureAt(int width);
    // Recolours the code, and its sub-codes without asking when they already
    // share one colour with it or have the new one; otherwise asks.
    static void setColourToAllChilds(const boost::weak_ptr<Code>& code, const wxColour& colour);

    wxSize renderLabels(wxDC* dc, bool measureOnly, const wxSize& size) override;
    void onSingleClick() override;
    void onLeave(wxMouseEvent& event) override;
    int getNameXPos() override;
    void draw() override;
    wxString getName() override;
    wxString createCountLabel() override;
    void updateItemCount() override;
    bool Destroy() override;

    void onDragBegin(wxMouseEvent& event) override;
    void onDrag(wxMouseEvent& event) override;
    void onMouseMove(wxMouseEvent& event) override;
    using EntityLabel::onDragEnd;
    DragObjectType getType() override { return DRAG_CODE; }
    void onDragEnd() override;
    void updateSizes() override;

    int getSubCodeCodingCount() const { return subCodeCodingCount; }
    const wxRect& getColourBarRect() const { return colourBarRect; }
    int getCurrentBarWidth() const { return colourBarRect.width; }
    ColourDlg* getColourDlg() const { return colourDlg; }

protected:
    wxSize DoGetBestSize() const override;

private:
    boost::weak_ptr<Code> code;
    int* barWidth = nullptr;
    int* hoverBarWidth = nullptr;
    int* approachDistance = nullptr;
    wxRect colourBarRect{0, 0, 0, 0};
    ColourDlg* colourDlg = nullptr;
    int subCodeCodingCount = 0;
    bool hasChildren = false;
    bool bestSizeAsMinSize = false;
};
