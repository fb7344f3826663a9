/*
 * Builds one painted row per option, measures the rows, places the list below or above its control
 * and turns clicks and highlight moves into notifications. setData() creates the rows, render()
 * gives them their rectangles, and showPopup() hands them to the canvas. The selection is kept
 * twice, as a flag in each row and as state.selectedOption, matched by option id.
 * createComponents() has to run before connectComponents() and showPopup(), which use the canvas
 * and the scroll bar unchecked.
 */
#include "gui/DropDownPopup.h"

#include <wx/display.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>

#include "Fonts.h"
#include "gui/DropDownCtrl.h"
#include "gui/ScrollBar.h"
#include "gui/VnCanvas.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

namespace {

// The picker of the list's scroll bar and the room on each side of it.
const BaseSize<int> PICKER_WIDTH = BaseSize<int>(8).xsmall(6);
const BaseSize<int> PICKER_SPACING = BaseSize<int>(5);

wxFont fontOf(FontName name) {
    if (wxFont* font = Fonts::getFont(name)) return *font;
    return *wxNORMAL_FONT;
}

}  // namespace

// ---- one row

PaintedDropDownOption::PaintedDropDownOption(double scaleFactor, const ElementStyle& style, DropDownOption* option,
                                             const BaseSize<int>& heightBase)
    : Painted(scaleFactor, style, 1), option(option) {
    initLayout(heightBase);
    setBackgroundColour(CLR_DROPDOWN_POPUP_BG);
}

// A null rowHeight marks the first call, which registers the three sizes; later calls pass the
// kept pointers for an update instead of registering them again.
void PaintedDropDownOption::initLayout(const BaseSize<int>& heightBase) {
    if (!rowHeight) {
        rowHeight = addScalableSize(heightBase);
        paddingLeftRight = addScalableSize(BaseSize<int>(8));
        detailsIndent = addScalableSize(BaseSize<int>(8));
        return;
    }
    updateScalableSize(rowHeight, heightBase);
    updateScalableSize(paddingLeftRight, BaseSize<int>(8));
    updateScalableSize(detailsIndent, BaseSize<int>(8));
}

wxFont PaintedDropDownOption::determineFont() const { return fontOf(WIDGET_FONT); }
wxFont PaintedDropDownOption::determineDetailsFont() const { return fontOf(WIDGET_FONT_DETAILS); }

void PaintedDropDownOption::setPaddingLeftRight(const BaseSize<int>& padding) {
    updateScalableSize(paddingLeftRight, padding);
}

// Stores the positions draw() paints with, so a row must be measured again after its width,
// padding or scale changed. With a row height of 24 and a title 16 high, titleTop is 4 and the
// details start at 16 + 2 * 4 = 24; details 30 high make the row 24 + 4 + 30 = 58, which leaves a
// gap of 4 below them.
wxSize PaintedDropDownOption::doRender(wxDC* dc) {
    const wxString& title = option ? option->getTitle() : wxString();
    int th = 0;
    if (dc) {
        dc->SetFont(determineFont());
        // An empty title still has a line height.
        th = dc->GetTextExtent(title.empty() ? wxString("Ag") : title).GetHeight();
    }
    titleTop = (*rowHeight - th) / 2;
    titlePosition = wxPoint(*paddingLeftRight, titleTop);
    titleWidth = rowWidth - 2 * *paddingLeftRight;
    detailsWidth = titleWidth - *detailsIndent;
    if (!option || option->getDetails().empty()) return wxSize(rowWidth, *rowHeight);

    detailsPosition = wxPoint(*detailsIndent + *paddingLeftRight, th + 2 * titleTop);
    wxSize details(0, 0);
    if (dc) {
        dc->SetFont(determineDetailsFont());
        // A width below 1 would mean "one unwrapped line"; a row too narrow
        // for any text still wraps.
        details = drawText(dc, true, option->getDetails(), detailsPosition, std::max(1, detailsWidth),
                           MAX_DETAIL_LINES);
    }
    return wxSize(rowWidth, *rowHeight + titleTop + details.y);
}

void PaintedDropDownOption::draw() {
    wxDC* dc = getCurrentDC();
    if (!dc) return;
    dc->SetFont(determineFont());
    if (selected)
        lastFill = CLR_DROPDOWN_OPTION_SELECTED;
    else if (isHovered(&fullScope))
        lastFill = CLR_DROPDOWN_OPTION_HOVER;
    else
        lastFill = getBackgroundColour();
    drawRectangle(fullScope.getRect(), lastFill);
    dc->SetTextForeground(CLR_TEXT);
    wxSize cut;
    // The title is cut to titleWidth beforehand because the width of 0 in the next call means one
    // unwrapped line.
    shownTitle = option ? GuiUtils::cutStringToLength(*dc, option->getTitle(), titleWidth, cut, false) : wxString();
    drawText(dc, false, shownTitle, titlePosition, 0, 1);
    if (option && !option->getDetails().empty()) {
        dc->SetFont(determineDetailsFont());
        drawText(dc, false, option->getDetails(), detailsPosition, std::max(1, detailsWidth), MAX_DETAIL_LINES);
    }
}

// ---- the list

DropDownPopup::DropDownPopup(DropDownCtrl* control)
    : VnDialog(control, WINDOW_ID, wxDefaultPosition, wxDefaultSize, false, 0),
      control(control),
      optionHeightBase(SIZE_ROW_HEIGHT) {
    setBackgroundColour(CLR_DROPDOWN_POPUP_BG);
    disableMoveable();
    disableAutoCloseOnMousemove();
    setAutoCloseOnParentMoveOrResize(true);
    setPadding(padding);
    enableElementStyleAutoUpdate(false);
    updatePPI();
}

// The control is told first so that it drops its pointer. The canvas is emptied before
// releaseRows(), because it refers to the painted rows deleted there.
DropDownPopup::~DropDownPopup() {
    if (control) control->forgetPopup(this);
    disconnectActionSlots();
    if (scrollBar) {
        scrollBar->removeAsScrollElement();
        scrollBar->Destroy();
        scrollBar = nullptr;
    }
    if (canvas) canvas->clearAndBulkInsert({});
    releaseRows();
}

void DropDownPopup::createComponents() {
    canvas = new VnCanvas(contentPanel, wxID_ANY, wxTAB_TRAVERSAL, wxEmptyString, true);
    canvas->SetBackgroundColour(GetBackgroundColour());
    scrollBar = new ScrollBar(contentPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize);
    scrollBar->setScrollObject(canvas, true);
    scrollBar->addAsScrollElement();
    scrollBar->SetBackgroundColour(GetBackgroundColour());
    layoutComponents();
}

void DropDownPopup::layoutComponents() {
    scrollBar->setReserveSpace(false);
    scrollBar->setWidth(PICKER_WIDTH + PICKER_SPACING * BaseSize<int>(2), PICKER_WIDTH);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(canvas, 1, wxEXPAND, 0);
    row->Add(scrollBar, 0, wxEXPAND, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND, 0);
    contentPanel->SetSizer(column, true);
}

void DropDownPopup::connectComponents() {
    // The bar queues a wxScrollEvent under the command event type of wxEVT_SCROLLBAR.
    scrollBar->Bind(
        wxEVT_SCROLLBAR,
        [this](wxCommandEvent& event) {
            if (auto* scroll = dynamic_cast<wxScrollEvent*>(&event)) onVScrollEvent(*scroll);
        },
        scrollBar->GetId());
    canvas->connectVnCanvasAction(VnCanvasAction::LEFT_CLICK, &DropDownPopup::onOption, this);
}

void DropDownPopup::onVScrollEvent(wxScrollEvent& event) {
    if (canvas) canvas->scroll(event.GetPosition());
}

// The list owns the painted rows made in setData(). Empty the canvas before calling this.
void DropDownPopup::releaseRows() {
    for (PaintedScope& scope : rows) delete scope.getPainted();
    rows.clear();
}

PaintedDropDownOption* DropDownPopup::getRow(size_t index) const {
    if (index >= rows.size()) return nullptr;
    return static_cast<PaintedDropDownOption*>(rows[index].getPainted());
}

void DropDownPopup::setData(DropDownPopupData newData) {
    data.options = newData.options;
    // The remembered option must not outlast its list: setSelectedOption() reads its id, and the
    // old options may be gone by then.
    state.selectedOption = nullptr;
    // The canvas must not point to rows that are about to go.
    if (canvas) canvas->clearAndBulkInsert({});
    releaseRows();
    for (DropDownOption* option : data.options) {
        auto* row = new PaintedDropDownOption(determineScale(), elementStyle, option, optionHeightBase);
        row->setPaddingLeftRight(optionPaddingBase);
        // The 1 x 1 rectangle is a placeholder until render() sets the real one.
        rows.emplace_back(row, wxRect(0, 0, 1, 1), -1);
    }
}

void DropDownPopup::setOptionPaddingLeftRightBase(const BaseSize<int>& base) {
    optionPaddingBase = base;
    for (size_t i = 0; i < rows.size(); ++i) getRow(i)->setPaddingLeftRight(base);
}

// Rows past count are measured too, since they can be scrolled to and need a rectangle. With row
// heights 24, 40 and 24 and a count of 2, the rows start at 0, 24 and 64, and the result is 64
// plus twice a padding of 1, so 66.
int DropDownPopup::render(wxDC* dc, int width, int count) {
    int y = 0, shown = 0, n = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        PaintedDropDownOption* row = getRow(i);
        row->setWidth(width);
        row->render(determineScale(), elementStyle, dc);
        const int height = row->getSize().y;
        rows[i].setRect(wxRect(0, y, width, height));
        // Brings the flag in line with state.selectedOption, which onOption() changes without
        // touching the rows.
        row->setSelected(state.selectedOption && row->getOption() &&
                         state.selectedOption->getId() == row->getOption()->getId());
        ++n;
        y += height;
        if (n <= count) shown = y;
    }
    return shown + 2 * basedOn(padding);
}

// Works in up to two passes. The rows are first measured at the control's full width; if the bar
// then shows, the canvas is narrower and details may wrap to more lines, so the rows are measured
// and inserted once more.
void DropDownPopup::showPopup() {
    if (IsShown() || !control) return;
    const int count = control->getShownOptions();
    wxDC* dc = control->getSilentDc();
    const int width = control->GetSize().x;
    int height = render(dc, width, count);
    SetSize(wxSize(width, height));
    Layout();
    canvas->clearAndBulkInsert(rows);
    scrollBar->autoShowHide();
    if (scrollBar->IsShown()) {
        // The rows lose the bar's width.
        contentPanel->Layout();
        height = render(dc, canvas->GetSize().x, count);
        SetSize(wxSize(width, height));
        Layout();
        canvas->clearAndBulkInsert(rows);
    }

    const wxPoint origin = control->GetScreenPosition();
    wxPoint position(origin.x, origin.y + control->GetSize().y);
    const int display = wxDisplay::GetFromPoint(position);
    if (display != wxNOT_FOUND) {
        const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
        // Opens upwards when the lower edge would reach the end of the display's usable area. With
        // an area ending at 1080, a control 24 high at y 1000 and a list of 200, 1024 + 200 passes
        // 1080, so the list goes to 1000 - 200 = 800.
        if (position.y + height >= area.y + area.height) position.y = origin.y - height;
    }
    SetPosition(position);

    // Starts from the control's confirmed option, dropping a highlight left from an earlier
    // opening. With notify false, opening is not reported as a choice.
    setSelectedOption(control->getSelectedOption(), true, true, false);
    // A window being mapped goes on top of its siblings already. The
    // toolkit's Raise() would present (activate) the list on GTK and take the
    // keyboard focus from the control's field, which then has none once the
    // list closes again.
    ShowWithoutActivating();
}

void DropDownPopup::setSelectedOption(DropDownOption* option, bool bottomEdge, bool hard, bool notify) {
    DropDownOption* current = state.selectedOption;
    if (current == option) return;
    // Ids decide, so a copy of the selected option counts as the same one and causes neither
    // scrolling nor a notification.
    if (current && option && current->getId() == option->getId()) return;
    state.selectedOption = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        PaintedDropDownOption* row = getRow(i);
        const bool match = option && row->getOption() && row->getOption()->getId() == option->getId();
        row->setSelected(match);
        // Keeps the first match if an option is listed twice; an option that is not in the list
        // leaves no selection.
        if (match && !state.selectedOption) state.selectedOption = row->getOption();
    }
    // Without a selection (the control has none) nothing is scrolled or told.
    if (!state.selectedOption) {
        if (canvas) canvas->Refresh();
        return;
    }
    scrollToSelected(bottomEdge);
    if (notify) notifyDropDownPopupAction(hard ? DropDownPopupAction::HARD_SELECT : DropDownPopupAction::SOFT_SELECT);
}

void DropDownPopup::scrollToSelected(bool bottomEdge) {
    if (!state.selectedOption) return;
    const PaintedScope* found = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        DropDownOption* option = getRow(i)->getOption();
        if (option && option->getId() == state.selectedOption->getId()) {
            found = &rows[i];
            break;
        }
    }
    if (!found) return;
    const wxRect& rect = found->getRect();
    // A row at y 48 with height 24 gives 71, its last pixel, for the bottom edge and 48 for the
    // top.
    const int pos = bottomEdge ? rect.y + rect.height - 1 : rect.y;
    if (scrollBar) {
        scrollBar->setScrollPosition(pos, ScrollBar::SCROLL_KEEP | ScrollBar::SCROLL_CENTER);
        scrollBar->Refresh();
    }
    if (canvas) canvas->Refresh();
}

void DropDownPopup::selectNext() {
    if (data.options.empty() || rows.empty()) return;
    // Stops before the last row, so a selected last row and a missing selection both fall through
    // to the first row: the highlight wraps around.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (getRow(i)->isSelected()) {
            setSelectedOption(getRow(i + 1)->getOption(), true, false, true);
            return;
        }
    }
    setSelectedOption(getRow(0)->getOption(), false, false, true);
}

void DropDownPopup::selectPrev() {
    if (data.options.empty() || rows.empty()) return;
    // The unsigned index ends at 1 and cannot run below zero, and the check for empty rows keeps
    // size() - 1 from wrapping. From the first row, or without a selection, the highlight goes to
    // the last row.
    for (size_t i = rows.size() - 1; i > 0; --i) {
        if (getRow(i)->isSelected()) {
            setSelectedOption(getRow(i - 1)->getOption(), false, false, true);
            return;
        }
    }
    setSelectedOption(getRow(rows.size() - 1)->getOption(), false, false, true);
}

SlotResult DropDownPopup::onOption(VnCanvasActionSlotData) {
    if (!canvas) return NEXT_SLOT;
    auto* row = dynamic_cast<PaintedDropDownOption*>(canvas->getLeftClickScope().getPainted());
    if (!row) return NEXT_SLOT;
    // Written directly because setSelectedOption() would return silently for the row already
    // selected, and clicking that row must still confirm it.
    state.selectedOption = row->getOption();
    notifyDropDownPopupAction(DropDownPopupAction::HARD_SELECT);
    Hide();
    return NEXT_SLOT;
}
