/*
 * Paints a row with a name and an optional count, works out the height the wrapped name needs and
 * reports mouse actions to the parent. Painting and measuring share renderLabels(), so the
 * measured height matches what is drawn. Measurements are cached under a key of all their inputs,
 * because size events and layout ask for them repeatedly. Clicks, entering and leaving reach the
 * parent as queued button events whose integer tells the action.
 */
#include "gui/EntityLabel.h"

#include <algorithm>
#include <utility>

#include "Fonts.h"
#include "style/SharedStyle.h"
#include "utils/Tokenizer.h"
#include "utils/gui/GuiUtils.h"

namespace {
bool anyButtonDown(const wxMouseEvent& event) {
    return event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown() || event.Aux1IsDown() ||
           event.Aux2IsDown();
}

// Whether one word of the name alone is wider than the row's room, so that
// wrapping would break it inside.
bool hasOverlongWord(wxDC& dc, const wxString& name, int room) {
    // Measures with the font currently set in the device context, so the caller has to set the
    // name's font first. A word exactly as wide as the room still fits.
    Tokenizer tokenizer(name);
    while (tokenizer.hasMoreTokens()) {
        const wxString token = tokenizer.getNextToken();
        if (!token.empty() && dc.GetTextExtent(token).x > room) return true;
    }
    return false;
}

wxFont entityFont() {
    wxFont* font = Fonts::getFont(ENTITY_FONT);
    return font ? *font : *wxNORMAL_FONT;
}
}  // namespace

EntityLabel::EntityLabel(wxWindow* parent, wxWindowID id, int maxLines, const wxPoint& pos, const wxSize& size,
                         int style)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, wxPanelNameStr),
      ExtendedMouseEventObserver(this),
      PPISupport(this),
      DrawingSupport(this),
      style(style),
      maxLines(maxLines) {
    // The sizes must be registered before anything below measures or paints, as those methods
    // dereference the pointers unchecked.
    rowHeight = addScalableSize(SIZE_ROW_HEIGHT);
    nameIndent = addScalableSize(BaseSize<int>(16));
    rightGap = addScalableSize(BaseSize<int>(16));
    // A negative maximum means no limit: DoGetBestSize() then asks for the full width of the
    // unwrapped name.
    maxWidth = addScalableSize(BaseSize<int>(-1));
    SetAutoLayout(false);
    if (parent) SetBackgroundColour(parent->GetBackgroundColour());
    EntityLabel::connectComponents();
    // The row kind's count is not in force yet; the base rule gives 0.
    itemCount = 0;
    updatePPI();
    // From here on a rescale may measure the name: the row kind is built.
    measurable = true;
}

void EntityLabel::connectComponents() {
    Bind(wxEVT_ERASE_BACKGROUND, &EntityLabel::onErase, this);
    Bind(wxEVT_SIZE, &EntityLabel::onSize, this);
    Bind(wxEVT_KEY_DOWN, &EntityLabel::onKey, this);
    Bind(wxEVT_MOTION, &EntityLabel::onMove, this);
    Bind(wxEVT_LEAVE_WINDOW, &EntityLabel::leaveHandler, this);
    Bind(wxEVT_ENTER_WINDOW, &EntityLabel::enterHandler, this);
}

// Mirrors connectComponents(): a handler bound there needs its Unbind here, so that events
// arriving during the teardown no longer reach this class.
bool EntityLabel::Destroy() {
    removeExtendedMouseEvents();
    Unbind(wxEVT_ERASE_BACKGROUND, &EntityLabel::onErase, this);
    Unbind(wxEVT_SIZE, &EntityLabel::onSize, this);
    Unbind(wxEVT_KEY_DOWN, &EntityLabel::onKey, this);
    Unbind(wxEVT_MOTION, &EntityLabel::onMove, this);
    Unbind(wxEVT_LEAVE_WINDOW, &EntityLabel::leaveHandler, this);
    Unbind(wxEVT_ENTER_WINDOW, &EntityLabel::enterHandler, this);
    return wxPanel::Destroy();
}

bool EntityLabel::Show(bool show) {
    // The count is brought up to date before the visibility changes, so the first paint after
    // showing has the current number.
    if (show != IsShown()) refreshItemCount();
    return wxPanel::Show(show);
}

// --- looks ------------------------------------------------------------------------

wxColour EntityLabel::determineBackgroundColor() const {
    if (selected || dragMode) return backgroundSelectedClr;
    // IsThisEnabled() looks at the row's own state only; a disabled parent does not change the
    // colours.
    return IsThisEnabled() ? GetBackgroundColour() : backgroundDisabledClr;
}

wxColour EntityLabel::determineTextColor() const {
    if (selected || dragMode) return textSelectedClr;
    return IsThisEnabled() ? textClr : textDisabledClr;
}

wxFont EntityLabel::determineNameFont() { return entityFont(); }

wxFont EntityLabel::determineCountFont() const { return entityFont(); }

void EntityLabel::setSelected(bool value, bool refresh) {
    selected = value;
    if (refresh) Refresh();
}

void EntityLabel::setDragMode(bool value) {
    dragMode = value;
    Refresh();
}

void EntityLabel::refreshItemCount() {
    const int before = itemCount;
    updateItemCount();
    if (itemCount != before) Refresh();
}

int EntityLabel::getNameXPos() { return *nameIndent; }

wxString EntityLabel::createCountLabel() { return wxString::Format("%d", itemCount); }

// --- painting and measuring ----------------------------------------------------------

void EntityLabel::drawBackground() {
    const wxSize size = GetSize();
    drawRectangle(wxRect(0, 0, size.x, size.y), determineBackgroundColor());
}

void EntityLabel::draw() {
    drawBackground();
    if (currentDc) renderLabels(currentDc, false, GetSize());
}

wxSize EntityLabel::renderLabels(wxDC* dc, bool measureOnly, const wxSize& size) {
    // The count goes first so that the name is painted over it. With a row 300 wide and an indent
    // and gap of 16 each, the name gets 268 pixels; a name 120 wide gives a result of 152, in
    // which the count has no part.
    if (style & SHOW_COUNT) renderCount(dc, measureOnly, size);
    // The count takes nothing from the name's width: a long name runs into
    // the count's place and is painted over it.
    const wxSize name = renderName(dc, measureOnly, size.x - (*nameIndent + *rightGap));
    return wxSize(name.x + *nameIndent + *rightGap, name.y);
}

wxSize EntityLabel::renderName(wxDC* dc, bool measureOnly, int maxWidthPx) {
    if (!dc) return wxSize(0, 0);
    dc->SetFont(determineNameFont());
    dc->SetTextForeground(determineTextColor());
    const wxString text = getName();
    const int h = dc->GetTextExtent(text).y;
    const int y = (*rowHeight - h) / 2;
    const int x = getNameXPos();
    // A name is wrapped between words only: one with a word too wide for the
    // row stays on one line, cut at its end with the ellipsis.
    if (maxWidthPx >= 1 && hasOverlongWord(*dc, text, maxWidthPx)) {
        wxSize cut;
        const wxString shown = GuiUtils::cutStringToLength(*dc, text, maxWidthPx, cut, false);
        if (!measureOnly && currentDc) currentDc->DrawText(shown, x + drawingOffset.x, y + drawingOffset.y);
        return wxSize(cut.x, h + 2 * y);
    }
    const wxSize s = drawText(dc, measureOnly, text, wxPoint(x, y), maxWidthPx, maxLines);
    return wxSize(s.x, s.y + 2 * y);
}

wxSize EntityLabel::renderCount(wxDC* dc, bool measureOnly, const wxSize& size) {
    if (!dc) return wxSize(0, 0);
    dc->SetFont(determineCountFont());
    dc->SetTextForeground(countTextClr);
    const wxString text = createCountLabel();
    if (text.empty()) return wxSize(0, 0);
    const wxSize extent = dc->GetTextExtent(text);
    // Right-aligned with the name's indent as its margin: in a row 300 wide, an indent of 16 and a
    // text 20 wide put it at x 264.
    if (!measureOnly) dc->DrawText(text, size.x - *nameIndent - extent.x + drawingOffset.x,
                                   (size.y - extent.y) / 2 + drawingOffset.y);
    const int reserve = dc->GetTextExtent(wxString('0', std::max(0, countMinChars))).x;
    return wxSize(std::max(extent.x, reserve), extent.y);
}

// Collects what the measured size depends on. A new input to the measuring code must be added to
// this key and to sameMeasure(), or an outdated size would be returned from the cache.
EntityLabel::Measure EntityLabel::measureFor(wxDC* dc, const wxSize& size) const {
    auto* self = const_cast<EntityLabel*>(this);
    Measure m;
    m.size = size;
    m.name = self->getName();
    m.count = self->createCountLabel();
    m.nameFont = self->determineNameFont();
    m.countFont = determineCountFont();
    m.dc = dc;
    m.style = style;
    m.maxLines = maxLines;
    m.countMinChars = countMinChars;
    m.maxWidth = *maxWidth;
    m.rowHeight = *rowHeight;
    m.nameIndent = *nameIndent;
    m.rightGap = *rightGap;
    m.valid = true;
    return m;
}

bool EntityLabel::sameMeasure(const Measure& a, const Measure& b) {
    return a.valid && b.valid && a.size == b.size && a.dc == b.dc && a.style == b.style &&
           a.maxLines == b.maxLines && a.countMinChars == b.countMinChars && a.maxWidth == b.maxWidth && a.rowHeight == b.rowHeight &&
           a.nameIndent == b.nameIndent && a.rightGap == b.rightGap && a.name == b.name && a.count == b.count &&
           a.nameFont == b.nameFont && a.countFont == b.countFont;
}

void EntityLabel::forgetMeasures() const {
    bestSizeMeasure.valid = false;
    for (Measure& kept : labelsMeasures) kept.valid = false;
}

wxSize EntityLabel::DoGetBestSize() const {
    auto* self = const_cast<EntityLabel*>(this);
    wxDC* dc = self->getSilentDc();
    if (!dc) return wxDefaultSize;
    Measure key = measureFor(dc, wxSize(-1, -1));
    if (sameMeasure(key, bestSizeMeasure)) return bestSizeMeasure.result;
    wxSize best;
    // Without a limit the parts are added up: a count 20 wide and a name 120 wide with an indent
    // and gap of 16 each give 20 + 16 + 120 + 16 + 16 = 188.
    if (*maxWidth < 0) {
        int countPart = 0;
        int countHeight = 0;
        if (style & SHOW_COUNT) {
            dc->SetFont(determineCountFont());
            const wxSize extent = dc->GetTextExtent(self->createCountLabel());
            countPart = extent.x + *nameIndent;
            countHeight = extent.y;
        }
        dc->SetFont(self->determineNameFont());
        const int nameWidth = dc->GetTextExtent(self->getName()).x;
        best = wxSize(countPart + nameWidth + *nameIndent + *rightGap, std::max(*rowHeight, countHeight));
    } else {
        best = self->renderLabels(dc, true, wxSize(*maxWidth, *rowHeight));
    }
    key.result = best;
    bestSizeMeasure = std::move(key);
    return best;
}

// Returns false when the row needs another height than it has and the minimum size was changed for
// it, otherwise true. Rows of a single line take just the best height and keep their minimum
// width.
bool EntityLabel::fixMinSize(const wxSize& size) {
    wxDC* dc = getSilentDc();
    if (maxLines > 1 && dc) {
        Measure key = measureFor(dc, size);
        if (!sameMeasure(key, labelsMeasures[0])) {
            // The newest measurement stays first.
            std::swap(labelsMeasures[0], labelsMeasures[1]);
            if (!sameMeasure(key, labelsMeasures[0])) {
                key.result = renderLabels(dc, true, size);
                labelsMeasures[0] = std::move(key);
            }
        }
        const wxSize s = labelsMeasures[0].result;
        if (GetSize().y == s.y) return true;
        SetMinSize(s);
        return false;
    }
    SetMinSize(wxSize(GetMinSize().x, DoGetBestSize().y));
    return true;
}

// A new element style or display scale gives the row another height even
// when no size event reaches it (its width stays): the minimum follows now.
void EntityLabel::updateSizes() {
    // During the constructor measurable is still false, since virtual calls would not reach the
    // derived row yet.
    if (!measurable || !getSilentDc()) return;
    // Before the first layout the width is 0 and gives no room to wrap in, so the best height
    // serves as the minimum.
    if (GetSize().x > 0) {
        fixMinSize(GetSize());
    } else {
        SetMinSize(wxSize(GetMinSize().x, DoGetBestSize().y));
    }
    // The toolkit caches the best size; dropping it makes the sizers ask DoGetBestSize() again.
    InvalidateBestSize();
}

// --- events -------------------------------------------------------------------------

void EntityLabel::onSize(wxSizeEvent& event) {
    // The event goes on to other handlers only when the height already fits.
    if (fixMinSize(event.GetSize())) event.Skip();
}

void EntityLabel::onKey(wxKeyEvent& event) {
    // Without Skip() the toolkit would not produce the character event that follows a key press.
    if (!IsBeingDeleted()) event.Skip();
}

void EntityLabel::onMove(wxMouseEvent& event) {
    if (anyButtonDown(event)) onDrag(event);
    event.Skip();
}

void EntityLabel::onClick(int count, const wxMouseEvent&) {
    // A count of three or more is reported as a double click; zero is ignored.
    if (count == 1)
        onSingleClick();
    else if (count >= 2)
        onDoubleClick();
}

void EntityLabel::sendToParent(int what) {
    if (IsBeingDeleted() || !GetParent()) return;
    auto* event = new wxCommandEvent(wxEVT_BUTTON, GetId());
    event->SetEventObject(this);
    event->SetInt(what);
    // Queued rather than handled at once, so the parent reacts after this row's handler has
    // returned. The queue takes ownership of the event, so it must not be deleted here.
    GetParent()->GetEventHandler()->QueueEvent(event);
}

void EntityLabel::onSingleClick() { sendToParent(SINGLE_CLICK); }

void EntityLabel::onDoubleClick() { sendToParent(DOUBLE_CLICK); }

void EntityLabel::onEnter(wxMouseEvent& event) {
    if (IsBeingDeleted()) return;
    sendToParent(ENTER);
    Refresh();
    event.Skip();
}

void EntityLabel::onLeave(wxMouseEvent& event) {
    if (IsBeingDeleted()) return;
    sendToParent(LEAVE);
    Refresh();
    event.Skip();
}
