#pragma once
// The option list that opens under a drop-down control: a pop-up dialog that
// cannot be resized, shown without taking the keyboard focus (which stays in
// the control's text field), with one painted row per option on a canvas and
// a vertical scroll bar beside it. The control drives the list (showPopup,
// selectNext, setSelectedOption); the list answers through its action signal:
// SOFT_SELECT when a row was highlighted (arrow keys, type-ahead), HARD_SELECT
// when a row was clicked. The list never changes the control itself.
//
// Scrolled panels recognise the list (and windows inside it) by its type, so
// that focus changes inside the list never scroll the panel beneath.
#include <vector>

#include "controllers/DataReceiver.h"
#include "gui/DropDownOption.h"
#include "gui/Painted.h"
#include "gui/VnDialog.h"
#include "style/BaseSize.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/DropDownPopupActionObserveable.h"
#include "utils/signals/VnCanvasActionObserveable.h"

class DropDownCtrl;
class ScrollBar;
class VnCanvas;
class wxScrollEvent;

struct DropDownPopupData {
    // The options in display order; not owned.
    std::vector<DropDownOption*> options;
};

struct DropDownPopupState {
    // The option the list treats as selected, or none.
    DropDownOption* selectedOption = nullptr;
};

// One row of the list: the option's title on one line, its details (when
// there are any) wrapped below it to at most five lines.
class PaintedDropDownOption : public Painted {
public:
    static constexpr int MAX_DETAIL_LINES = 5;

    PaintedDropDownOption(double scaleFactor, const ElementStyle& style, DropDownOption* option,
                          const BaseSize<int>& heightBase);
    ~PaintedDropDownOption() override = default;

    void draw() override;
    wxSize doRender(wxDC* dc) override;

    void initLayout(const BaseSize<int>& heightBase);
    wxFont determineFont() const;
    wxFont determineDetailsFont() const;
    // The row's width in pixels, set before every measuring.
    void setWidth(int width) { rowWidth = width; }
    int getWidth() const { return rowWidth; }
    void setSelected(bool on) { selected = on; }
    bool isSelected() const { return selected; }
    void setPaddingLeftRight(const BaseSize<int>& padding);
    DropDownOption* getOption() const { return option; }

    int getRowHeight() const { return *rowHeight; }
    int getPaddingLeftRight() const { return *paddingLeftRight; }
    int getTitleWidth() const { return titleWidth; }
    const wxPoint& getTitlePosition() const { return titlePosition; }
    const wxPoint& getDetailsPosition() const { return detailsPosition; }
    // The title as the last paint drew it (cut to the title width).
    const wxString& getShownTitle() const { return shownTitle; }
    // The fill of the last paint.
    const wxColour& getLastFill() const { return lastFill; }

private:
    DropDownOption* option;
    bool selected = false;
    int rowWidth = 0;
    int* rowHeight = nullptr;
    int* paddingLeftRight = nullptr;
    int* detailsIndent = nullptr;
    int titleTop = 0;
    int titleWidth = 0;
    int detailsWidth = 0;
    wxPoint titlePosition{0, 0};
    wxPoint detailsPosition{0, 0};
    wxString shownTitle;
    wxColour lastFill;
};

class DropDownPopup : public VnDialog,
                      public DataReceiver<DropDownPopupData, DropDownPopupState>,
                      public DropDownPopupActionObserveable,
                      public ActionListener {
public:
    static constexpr int WINDOW_ID = 150;

    explicit DropDownPopup(DropDownCtrl* control);
    ~DropDownPopup() override;

    void setData(DropDownPopupData data) override;
    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;
    void layoutComponents();

    void setOptionHeightBase(const BaseSize<int>& base) { optionHeightBase = base; }
    void setOptionPaddingLeftRightBase(const BaseSize<int>& base);

    // Measures, sizes, places and shows the list; nothing when it is shown.
    void showPopup();
    // Measures every row for the width and returns the height of the first
    // `count` rows (all of them when there are fewer) plus the padding.
    int render(wxDC* dc, int width, int count);
    void scrollToSelected(bool bottomEdge);
    // Selects the option (none clears the selection); nothing when it is the
    // selected one already.
    void setSelectedOption(DropDownOption* option, bool bottomEdge, bool hard, bool notify);
    DropDownOption* getSelectedOption() const { return state.selectedOption; }
    void selectNext();
    void selectPrev();
    void selectNext(bool down) { down ? selectNext() : selectPrev(); }

    SlotResult onOption(VnCanvasActionSlotData data);
    void onVScrollEvent(wxScrollEvent& event);

    VnCanvas* getCanvas() const { return canvas; }
    ScrollBar* getScrollBar() const { return scrollBar; }
    const PaintedScopeList& getRows() const { return rows; }
    PaintedDropDownOption* getRow(size_t index) const;
    const std::vector<DropDownOption*>& getOptions() const { return data.options; }

private:
    void releaseRows();

    DropDownCtrl* control;
    BaseSize<int> padding = BaseSize<int>(1);
    BaseSize<int> optionHeightBase;
    BaseSize<int> optionPaddingBase = BaseSize<int>(8);
    VnCanvas* canvas = nullptr;
    ScrollBar* scrollBar = nullptr;
    PaintedScopeList rows;
};
