/*
 * Keeps one message as text, progress and colour, and turns it into pixels through a single paint
 * routine. A new message is stored first, then compared with the snapshot onPaint took after the
 * last painting, and a repaint is forced when the two differ. The paint routine leaves behind the
 * rectangles that complete that snapshot, and cached text measures for the next painting. The
 * one-shot timer empties the same stored message, so a time-out and a new message end in the same
 * paint path.
 */
#include "gui/StatusCtrl.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <cmath>

#include "Fonts.h"
#include "controllers/StatusController.h"
#include "gui/PaintNow.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

StatusCtrl::StatusCtrl(wxWindow* parent, wxWindowID id, const int& width)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, wxPanelNameStr),
      PPISupport(this) {
    barHeight = addScalableSize(BaseSize<int>(6).xsmall(4));
    minBarWidth = addScalableSize(BaseSize<int>(50).xsmall(20));
    maxBarWidth = addScalableSize(BaseSize<int>(100));
    textBarGap = addScalableSize(SIZE_MANAGER_BUTTON_SPACE);
    leftMargin = addScalableSize(SIZE_MANAGER_BUTTON_SPACE);
    rightMargin = addScalableSize(BaseSize<int>(33));
    textOffset = addScalableSize(BaseSize<int>(3).xsmall(4));
    bestWidth = addScalableSize(BaseSize<int>(width));
    bestHeight = addScalableSize(SIZE_STATUS_HEIGHT);
    // wxAutoBufferedPaintDC needs this style. The system then erases nothing, so paint has to fill
    // the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    timer = new wxTimer(this, TIMER_ID);
    Bind(wxEVT_PAINT, &StatusCtrl::onPaint, this);
    Bind(wxEVT_TIMER, &StatusCtrl::onTimeout, this, TIMER_ID);
    updatePPI();
}

StatusCtrl::~StatusCtrl() {
    // Done while the object is still whole. The timer sends its events to this window and is owned
    // here, so it goes before the panel part is destroyed.
    StatusController::getInstance().removeStatusCtrl(this);
    timer->Stop();
    delete timer;
}

void StatusCtrl::setStatusText(const wxString& newText, int duration, int newProgress, const wxColour& newColour) {
    progress = newProgress;
    text = newText;
    colour = newColour;
    // Handled before the early return below: the same message sent again repaints nothing but
    // still restarts or cancels the time-out, and an old time-out can't wipe a newer message.
    if (duration > 0)
        timer->StartOnce(duration);
    else
        timer->Stop();
    // A search reports every percent; most steps change nothing on a bar of
    // a hundred pixels or less.
    if (showsLastPainting()) return;
    Refresh();
    // Painted before the call returns, without waiting for the display to
    // finish what was drawn before, and alone: the view that reports its
    // progress is painted once it is done.
    vn::paintAlone(this);
    vn::paintNow(this);
}

StatusCtrl::PaintedState StatusCtrl::currentState() const {
    PaintedState state;
    state.text = text;
    state.colour = colour;
    state.background = GetBackgroundColour();
    state.foreground = GetForegroundColour();
    state.font = GetFont();
    if (wxFont* font = Fonts::getFont(STATUS_FONT)) state.statusFont = *font;
    state.size = GetSize();
    // Any further size that paint reads must be listed here too, or a change of it alone would
    // count as already shown.
    state.sizes = {*barHeight, *minBarWidth, *maxBarWidth, *textBarGap, *leftMargin, *rightMargin, *textOffset};
    state.withBar = progress >= 0;
    return state;
}

// At progress 37 a bar 100 wide gives 37, less one pixel on both sides, so 35. At progress 2
// nothing is left and the result is 0.
int StatusCtrl::fillWidth(int barWidth) const {
    // The fill lies one pixel inside the outline; nothing is drawn while it
    // has no width left.
    const int fill = static_cast<int>(std::trunc(barWidth / 100.0 * progress));
    const wxRect inner = wxRect(0, 0, fill, *barHeight).Deflate(1);
    return inner.width > 0 && inner.height > 0 ? inner.width : 0;
}

bool StatusCtrl::showsLastPainting() const {
    if (!painted) return false;
    const PaintedState now = currentState();
    // Colours and fonts compare by value.
    const bool same = now.text == painted->text && now.colour == painted->colour &&
                      now.background == painted->background && now.foreground == painted->foreground &&
                      now.font == painted->font && now.statusFont == painted->statusFont &&
                      now.size == painted->size && now.sizes == painted->sizes && now.withBar == painted->withBar;
    // The same text in the same room gives the bar the same width.
    return same && (!now.withBar || fillWidth(painted->barWidth) == painted->fillWidth);
}

void StatusCtrl::clear() {
    text.clear();
    progress = -1;
    colour = wxNullColour;
}

void StatusCtrl::onTimeout(wxTimerEvent&) {
    clear();
    Refresh();
}

wxSize StatusCtrl::DoGetBestClientSize() const { return wxSize(*bestWidth, *bestHeight); }

void StatusCtrl::updateSizes() { Refresh(); }

void StatusCtrl::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    paint(dc);
    // Taken after paint, because the bar width comes from the rectangle paint has just set.
    painted = currentState();
    painted->barWidth = barRect.width;
    painted->fillWidth = progress >= 0 ? fillWidth(barRect.width) : 0;
}

void StatusCtrl::paint(wxDC& dc) {
    const wxSize size = GetSize();
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);

    // The width that decides the bar and the height that places the text are
    // those of the text in the window's own font.
    const wxFont font = GetFont();
    const double scale = GetContentScaleFactor();
    if (measures.text != text || measures.font != font || measures.scale != scale) {
        dc.SetFont(font);
        measures.text = text;
        measures.font = font;
        measures.scale = scale;
        measures.extent = dc.GetTextExtent(text);
        measures.room = -1;
    }
    const wxSize extent = measures.extent;
    int room = size.x - *leftMargin - *rightMargin;
    int gap = 0;
    int barWidth = 0;
    if (progress >= 0) {
        gap = *textBarGap;
        barWidth = *minBarWidth;
        room -= gap + barWidth;
        // A bar takes room the text leaves over. With 240 left beside a minimum bar of 50 and a
        // maximum of 100, a text of 200 gives a bar of 90 and a room of 200; a text of 260 keeps
        // the bar at 50 and is cut to 240.
        if (extent.x <= room) {
            barWidth = std::min(room - extent.x + *minBarWidth, *maxBarWidth);
            room -= barWidth - *minBarWidth;
        }
    }

    const wxFont* statusFont = Fonts::getFont(STATUS_FONT);
    const wxFont cutFont = statusFont ? *statusFont : font;
    dc.SetFont(cutFont);
    const wxColour foreground = GetForegroundColour();
    // A message colour tints the text alone; the bar keeps the foreground colour.
    dc.SetTextForeground(colour.IsOk() ? colour : foreground);
    if (measures.room != room || measures.statusFont != cutFont) {
        measures.room = room;
        measures.statusFont = cutFont;
        measures.cut = GuiUtils::cutStringToLength(dc, text, room, measures.cutSize, false);
    }
    const wxString cut = measures.cut;
    const wxSize cutSize = measures.cutSize;
    const int y = (size.y - extent.y) / 2 + *textOffset;
    // Placed from the right edge: width 400, margin 33, bar 90, gap 10 and text 200 give 67.
    // Without a bar, both bar and gap are 0.
    const int x = size.x - *rightMargin - barWidth - gap - cutSize.x;
    dc.DrawText(cut, x, y);
    drawnText = cut;
    textRect = wxRect(x, y, cutSize.x, cutSize.y);
    barRect = wxRect();

    if (progress >= 0) {
        const int barX = size.x - *rightMargin - barWidth;
        const int barY = static_cast<int>(std::trunc((cutSize.y - *barHeight) * 0.5 + y));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(foreground, 1));
        dc.DrawRectangle(barX, barY, barWidth, *barHeight);
        barRect = wxRect(barX, barY, barWidth, *barHeight);
        if (const int fill = fillWidth(barWidth); fill > 0) {
            dc.SetBrush(wxBrush(foreground));
            // Starts inside the outline; a full bar of 100 fills 98 pixels and leaves the right
            // edge visible.
            dc.DrawRectangle(barX + 1, barY + 1, fill, *barHeight - 2);
        }
    }
}
