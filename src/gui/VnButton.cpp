/*
 * Builds, measures, paints and operates a button whose form follows from two facts: whether it was
 * made with an icon and whether its label is empty. The input handlers keep a few state flags and
 * ask for a repaint; while painting, the determine functions turn those flags into colours and an
 * icon opacity. A click takes a detour through GlobalEventManager: the press registers the button,
 * and the release arrives in handleEvent, which calls onPress. Sizes are held as pointers handed
 * out by addScalableSize, so the constructors assign them before anything can measure or paint the
 * button.
 */
#include "gui/VnButton.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

#include <algorithm>

#include "controllers/ToolBarButtonController.h"
#include "gui/PointerState.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

wxBEGIN_EVENT_TABLE(VnButton, wxWindow)
    EVT_PAINT(VnButton::onPaint)
    EVT_SIZE(VnButton::onSize)
    EVT_LEFT_DOWN(VnButton::onClick)
    EVT_CHAR_HOOK(VnButton::onCharHook)
    EVT_MOTION(VnButton::onMotion)
    EVT_ENTER_WINDOW(VnButton::onEnter)
    EVT_LEAVE_WINDOW(VnButton::onLeave)
    EVT_SET_FOCUS(VnButton::onFocus)
    EVT_KILL_FOCUS(VnButton::onFocus)
wxEND_EVENT_TABLE()

namespace {
// Starting values for sizes that a constructor must register, because the pointers are
// dereferenced without a check, but that add nothing until a setter replaces them.
const BaseSize<int> ZERO(0);
const BaseSize<wxSize> ZERO_SIZE(wxSize(0, 0));
}  // namespace

void VnButton::createWindow() {
    // wxAutoBufferedPaintDC in onPaint requires this style; it also stops the system from erasing
    // the background before each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

// imageButton is set before setUpColours runs, because that method reads it. With the label still
// empty, the button gets the parent's background as its fill.
VnButton::VnButton(wxWindow* parent, int id, const BaseSize<wxSize>& size, std::string svg, int alignment)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, 0), PPISupport(this), alignment(alignment) {
    imageButton = true;
    transparent = true;
    // Both icons start from the same SVG, so the string is copied, not moved. While they are
    // equal, the on state shows by its opacity, see updateOpacityToggled.
    standardIcon = std::make_unique<VnImageResource>(svg);
    toggleIcon = std::make_unique<VnImageResource>(svg);
    imageSize = addScalableSize(size);
    // Without padding the button is exactly as high as its icon until another base height is set.
    heightBase = addScalableSize(getY(size));
    widthBase = addScalableSize(ZERO);
    paddingLeft = addScalableSize(ZERO);
    paddingRight = addScalableSize(ZERO);
    paddingTopBottom = addScalableSize(ZERO);
    gap = addScalableSize(SIZE_BUTTON_PADDING);
    imageOffset = addScalableSize(ZERO_SIZE);
    focusBorderInset = addScalableSize(ZERO);
    innerClrFocused = wxNullColour;
    createWindow();
    setUpColours();
    updatePPI();
}

VnButton::VnButton(wxWindow* parent, int id, const wxSize& size, std::string svg, int alignment)
    : VnButton(parent, id, BaseSize<wxSize>(size), std::move(svg), alignment) {}

VnButton::VnButton(wxWindow* parent, int id, wxString text, int alignment)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, 0), PPISupport(this), label(text), alignment(alignment) {
    imageSize = addScalableSize(ZERO_SIZE);
    heightBase = addScalableSize(SIZE_INPUT_HEIGHT);
    widthBase = addScalableSize(ZERO);
    paddingLeft = addScalableSize(SIZE_BUTTON_PADDING);
    paddingRight = addScalableSize(SIZE_BUTTON_PADDING);
    paddingTopBottom = addScalableSize(BaseSize<int>(4));
    gap = addScalableSize(SIZE_BUTTON_PADDING);
    imageOffset = addScalableSize(ZERO_SIZE);
    focusBorderInset = addScalableSize(ZERO);
    innerClrFocused = wxNullColour;
    createWindow();
    SetLabel(text);
    // The invalid colour leaves labelClr alone; setUpColours fills it in on the next line.
    setLabel(text, BUTTON_FONT, wxNullColour);
    setUpColours();
    enableElementStyleAutoUpdate(false);
    activateSilentDC();
    updatePPI();
}

// Starts as an icon button and then gets a label. setUpColours has to run again after setLabel:
// the constructor's call saw an empty label and chose the parent's background for the fills,
// whereas now the button colours apply. The transparent flag stays on, so draw paints neither
// border nor state fill until setTransparent(false) is called.
VnButton* VnButton::createBitmapLabelButton(wxWindow* parent, int id, const wxSize& size, std::string svg,
                                            const wxString& label, int alignment) {
    auto* button = new VnButton(parent, id, size, std::move(svg), alignment);
    button->setLabel(label, BUTTON_FONT, CLR_BUTTON_LABEL);
    button->setUpColours();
    button->setHeightBase(SIZE_INPUT_HEIGHT);
    button->setPaddingLeftRightBase(SIZE_BUTTON_PADDING);
    button->setPaddingTopBottomBase(SIZE_BUTTON_PADDING);
    button->activateSilentDC();
    button->updatePPI();
    return button;
}

// The manager may still hold this button from onClick, setAcceptFromOutside or
// setMouseMotionHover, so it is taken off before the object goes.
VnButton::~VnButton() { GlobalEventManager::deregisterCatcher(this); }

// Overwrites the label, border and fill colours, so individual colours have to be set after this
// call. innerClrFocused and focusContrastClr are left as they are.
void VnButton::setUpColours() {
    wxWindow* parent = GetParent();
    const wxColour parentBg = parent ? parent->GetBackgroundColour() : GetBackgroundColour();
    SetBackgroundColour(parentBg);
    labelClr = CLR_BUTTON_LABEL;
    labelClrHovered = CLR_BUTTON_LABEL_HOVER;
    labelClrSelected = CLR_BUTTON_LABEL_SELECTED;
    labelClrDisabled = CLR_BUTTON_LABEL_DISABLED;
    borderClr = CLR_BUTTON_BORDER;
    borderClrDisabled = CLR_BUTTON_DISABLED;
    borderClrHovered = CLR_BUTTON_BORDER_HOVER;
    borderClrFocused = CLR_BUTTON_BORDER_FOCUS;
    // An icon without label blends into its parent in every state; hover and switching then show
    // in the icon's opacity, not in the fill.
    const bool parentFill = imageButton && label.empty();
    innerClr = parentFill ? parentBg : CLR_BUTTON_INNER;
    innerClrDisabled = parentFill ? parentBg : CLR_BUTTON_DISABLED;
    innerClrHovered = parentFill ? parentBg : CLR_BUTTON_INNER_SELECTED;
    innerClrSelected = parentFill ? parentBg : CLR_BUTTON_INNER_SELECTED;
}

// Replaces only the colours named here. The hovered, selected and disabled label colours and fills
// keep their values, and a later setUpColours undoes the change.
void VnButton::adaptToDarkBackground() {
    labelClr = CLR_WHITE_TEXT;
    borderClr = CLR_DARK_BUTTON_BORDER;
    borderClrHovered = CLR_DARK_BUTTON_BORDER;
    borderClrFocused = CLR_DARK_BUTTON_BORDER_FOCUS;
    innerClr = CLR_DARK_BUTTON_INNER;
    SetBackgroundColour(CLR_DIALOG_BG);
}

// A transparent icon button is painted with the window background and not with innerClr, so both
// are set. The hovered, selected and disabled fills do not follow.
void VnButton::setInnerClr(const wxColour& c) {
    innerClr = c;
    SetBackgroundColour(c);
}

// --- Label, alignment, toggle --------------------------------------------------

void VnButton::setLabel(const wxString& text, const FontName& fontName, const wxColour& colour) {
    label = text;
    font = fontName;
    // The window's own label is separate from the painted one: applyToggleTexts may replace it
    // later without changing the text on the button.
    SetLabel(text);
    if (colour.IsOk()) labelClr = colour;
    // wxWidgets caches the best size, so without this a layout would go on using the size of the
    // old text.
    InvalidateBestSize();
    updateSizes();
}

void VnButton::setAlignment(int value) {
    // For a text button the value is just stored and takes effect at the next paint.
    alignment = value;
    if (imageButton) updatePPI();
}

// Does nothing for a button that is not a toggle. An empty text counts as not set and leaves the
// current tool tip or window label in place.
void VnButton::applyToggleTexts(bool on) {
    if (!toggle) return;
    const wxString& tip = on ? toolTipOn : toolTipOff;
    if (!tip.empty()) SetToolTip(tip);
    const wxString& text = on ? accessibilityOn : accessibilityOff;
    if (!text.empty()) SetLabel(text);
}

// justSwitchedOn is not set here, so a button switched on by program under the pointer shows its
// hover colours, while one switched on by a press shows the selected colours.
void VnButton::setSelected(bool on) {
    switched = on;
    if (!on) justSwitchedOn = false;
    applyToggleTexts(on);
    Refresh();
}

void VnButton::setToggleToolTips(const wxString& off, const wxString& on) {
    toolTipOff = off;
    toolTipOn = on;
    // Applied at once, so that the text for the current state does not wait for the next switch.
    applyToggleTexts(toggle && switched);
}

void VnButton::setToggleAccessibilityTexts(const wxString& off, const wxString& on) {
    accessibilityOff = off;
    accessibilityOn = on;
    applyToggleTexts(toggle && switched);
}

// With one SVG for both states, opacity has to tell them apart: by default 70 when off and 90 when
// on. With two different SVGs the picture itself does so, and the on state uses the standard 70 as
// well. Every setter that changes an SVG or one of these two opacities must end here.
void VnButton::updateOpacityToggled() {
    const bool same = standardIcon && toggleIcon && standardIcon->getSvg() == toggleIcon->getSvg();
    opacitySwitched = same ? opacityToggled : opacityStandard;
}

void VnButton::setStandardSvg(std::string svg) {
    if (standardIcon) standardIcon->setSvg(std::move(svg));
    updateOpacityToggled();
}

void VnButton::setToggleSvg(std::string svg) {
    if (toggleIcon) toggleIcon->setSvg(std::move(svg));
    updateOpacityToggled();
}

void VnButton::setOpacityStandard(int opacity) {
    opacityStandard = opacity;
    updateOpacityToggled();
}

void VnButton::setOpacityToggled(int opacity) {
    opacityToggled = opacity;
    updateOpacityToggled();
}

// Adds a second source for mouseOver besides the enter and leave events: handleEvent then compares
// the pointer's screen position with the button on each motion it is given.
void VnButton::setMouseMotionHover(bool on) {
    mouseMotionHover = on;
    if (on)
        GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
    else
        GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
}

void VnButton::setAcceptFromOutside(bool on) {
    // With the flag set, onClick and handleEvent leave the registration alone, so it outlasts each
    // release. A release over the button then presses it even when the mouse went down elsewhere.
    acceptFromOutside = on;
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, true);
}

void VnButton::setPaddingLeftRightBase(const BaseSize<int>& size) {
    setPaddingLeftBase(size);
    setPaddingRightBase(size);
}

void VnButton::setPaddingBase(const BaseSize<int>& size) {
    setPaddingLeftRightBase(size);
    setPaddingTopBottomBase(size);
}

void VnButton::enableIconWidthSync() { ToolBarButtonController::getInstance()->addButton(this); }

bool VnButton::Enable(bool enable) {
    const bool result = wxWindow::Enable(enable);
    Refresh();
    return result;
}

// --- Input ------------------------------------------------------------------------

void VnButton::onEnter(wxMouseEvent&) {
    mouseOver = true;
    Refresh();
}

// Forgetting the just-switched flags ends the look that follows a press; when the pointer comes
// back, the normal hover colours apply.
void VnButton::onLeave(wxMouseEvent&) {
    mouseOver = false;
    justSwitchedOff = false;
    justSwitchedOn = false;
    Refresh();
}

void VnButton::onMotion(wxMouseEvent&) { Refresh(); }

// Serves both focus events and tells them apart by type. Skip lets wxWidgets do its own focus
// handling too.
void VnButton::onFocus(wxFocusEvent& event) {
    focused = event.GetEventType() == wxEVT_SET_FOCUS;
    if (!focused) {
        justSwitchedOff = false;
        justSwitchedOn = false;
    }
    Refresh();
    event.Skip();
}

void VnButton::onSize(wxSizeEvent& event) { event.Skip(); }

// The release is awaited through the manager because it may happen over another window, where this
// button would get no mouse event of its own.
void VnButton::onClick(wxMouseEvent&) {
    if (!acceptFromOutside) GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, true);
}

// The key is passed on even after it has pressed the button, so other handlers see it as well.
void VnButton::onCharHook(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    const bool modifier = event.ControlDown() || event.ShiftDown() || event.AltDown() || event.MetaDown();
    if ((code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_SPACE) && !modifier) onPress();
    event.Skip();
}

bool VnButton::handleEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_UP) {
        // One press is good for one release, so the registration goes first, whether or not a
        // press follows. Press on the button, drag off it and release: onLeave has cleared
        // mouseOver, and nothing is announced.
        if (!acceptFromOutside) GlobalEventManager::deregisterCatcher(this);
        if (mouseOver && IsEnabled()) onPress();
    } else if (type == wxEVT_MOTION && mouseMotionHover) {
        // The event may come from another window with coordinates relative to that window, hence
        // the comparison in screen coordinates. Repainting only on a change keeps frequent motion
        // cheap.
        const bool over = vn::screenRect(this).Contains(vn::pointerState().position);
        if (over != mouseOver) {
            mouseOver = over;
            Refresh();
        }
    }
    return true;
}

void VnButton::onPress() {
    if (toggle) {
        // The old state has to be read before it is flipped. From on: justSwitchedOff becomes
        // true, switched false and justSwitchedOn false. Until the pointer leaves, these flags
        // replace the hover colours, so the result of the press is visible at once.
        justSwitchedOff = switched;
        switched = !switched;
        justSwitchedOn = switched;
        applyToggleTexts(switched);
    }
    wxCommandEvent press(wxEVT_BUTTON, GetId());
    press.SetEventObject(this);
    // AddPendingEvent queues a copy, so the local event may go out of scope. The parent handles it
    // later from the event loop, after the PRESSED listeners below have already run.
    if (wxWindow* parent = GetParent()) parent->GetEventHandler()->AddPendingEvent(press);
    notifyVnButtonAction(VnButtonAction::PRESSED);
    Refresh();
}

void VnGroupedButton::onPress() {
    // Pressing the member that is already on does nothing: no event, no signal, and the group is
    // not left without a selection.
    if (toggle && switched) return;
    // The others go off before the base class switches this one on and notifies, so a listener
    // finds at most one member on. Update paints each at once instead of waiting for the event
    // loop.
    for (VnGroupedButton* member : buttonGroup) {
        if (!member || member == this) continue;
        member->switched = false;
        member->justSwitchedOn = false;
        member->applyToggleTexts(false);
        member->Refresh();
        member->Update();
    }
    VnButton::onPress();
}

// Starts with an empty label, for which draw paints just the background and border until setLabel
// is called.
VnGroupedButton::VnGroupedButton(wxWindow* parent, int id) : VnButton(parent, id, wxString(), wxALIGN_CENTER) {
    toggle = true;
}

// --- Sizes ------------------------------------------------------------------------

wxSize VnButton::getLabelSize() {
    // Measuring needs a device context outside of painting; it is created on first use. If there
    // is none, the label counts as 0 by 0.
    if (!getSilentDc()) activateSilentDC();
    wxDC* dc = getSilentDc();
    if (!dc) return wxSize(0, 0);
    if (wxFont* f = Fonts::getFont(font)) dc->SetFont(*f);
    return dc->GetTextExtent(label);
}

// For example, a 60x14 label with a 16x16 icon and a gap of 8 gives 84x16. The gap counts only
// when both are present.
wxSize VnButton::getContentSize() {
    wxSize content(0, 0);
    const bool hasLabel = isLabelButton();
    if (hasLabel && imageButton) {
        const wxSize l = getLabelSize();
        content = wxSize(l.x + imageSize->x + *gap, std::max(l.y, imageSize->y));
    } else if (hasLabel) {
        content = getLabelSize();
    } else if (imageButton) {
        content = *imageSize;
    }
    // An image height of -1, as in wxDefaultSize, counts as no height.
    if (content.y < 0) content.y = 0;
    return content;
}

// The cast is needed because measuring the label may create the silent device context. With a
// 60x14 label, side paddings of 10, a vertical padding of 4 and base sizes of 0 and 24, the result
// is 80 wide and, since 14 + 8 is less than 24, 24 high.
wxSize VnButton::DoGetBestSize() const {
    const wxSize content = const_cast<VnButton*>(this)->getContentSize();
    const int width = std::max(*paddingLeft + *paddingRight + content.x, *widthBase);
    const int height = std::max(content.y + 2 * *paddingTopBottom, *heightBase);
    return wxSize(width, height);
}

void VnButton::updateSizes() {
    if (bestSizeAsMinSize) SetMinSize(DoGetBestSize());
    Refresh();
}

// --- Painting ---------------------------------------------------------------------

int VnButton::determineOpacity() const {
    if (!IsEnabled()) return opacityDisabled;
    // A toggle button has no hover opacity, and being on outranks the focus: by default 90 when
    // on, 80 when focused and 70 otherwise.
    if (toggle) {
        if (switched) return opacitySwitched;
        if (focused) return opacityFocused;
        return opacityStandard;
    }
    if (focused) return opacityFocused;
    if (mouseOver && !justSwitchedOff) return opacityHover;
    return opacityStandard;
}

wxColour VnButton::determineInnerClr() const {
    if (useParentClrAsInnerClr && GetParent()) return GetParent()->GetBackgroundColour();
    return innerClr;
}

wxColour VnButton::determineHoverClr() const {
    if (useParentClrAsInnerClr && GetParent()) return GetParent()->GetBackgroundColour();
    return innerClrHovered;
}

wxColour VnButton::determineLabelClr() const {
    if (!IsEnabled()) return labelClrDisabled;
    if (toggle) {
        if (mouseOver) {
            // Right after a press the pointer is still over the button. Showing the hover colour
            // now would hide which state the press led to.
            if (justSwitchedOff) return labelClr;
            if (justSwitchedOn) return labelClrSelected;
            return labelClrHovered;
        }
        return switched ? labelClrSelected : labelClr;
    }
    return mouseOver ? labelClrHovered : labelClr;
}

wxColour VnButton::determineBorderClr() const {
    // IsThisEnabled asks for the button's own state, whereas IsEnabled, used for label and
    // opacity, also counts disabled parents. In a disabled panel the label and icon therefore
    // change while border and fill stay.
    if (!IsThisEnabled()) return borderClrDisabled;
    if (mouseOver) return borderClrHovered;
    if (focused) return borderClrFocused;
    return borderClr;
}

wxColour VnButton::determineFocusBorderClr() const {
    // Has to name the fill that draw really puts under the outline, so it repeats draw's test for
    // a transparent icon button.
    const wxColour fill = (imageButton && transparent) ? GetBackgroundColour() : determineBackgroundFill();
    return GuiUtils::contrastingColour(borderClrFocused, {fill, focusContrastClr});
}

wxColour VnButton::determineBackgroundFill() const {
    if (!IsThisEnabled()) return innerClrDisabled;
    // An invalid innerClrFocused, the default, means that focus does not change the fill. Hover
    // and the on state outrank it.
    const wxColour resting = focused && innerClrFocused.IsOk() ? innerClrFocused : innerClr;
    if (toggle) {
        if (mouseOver) {
            if (justSwitchedOff) return innerClr;
            if (justSwitchedOn) return innerClrSelected;
            return innerClrHovered;
        }
        return switched ? innerClrSelected : resting;
    }
    return mouseOver ? innerClrHovered : resting;
}

void VnButton::drawButtonBGRect(wxDC* dc, const wxRect& rect) {
    GuiUtils::drawBorderedRectangle(dc, rect, determineBackgroundFill(), wxALL, determineBorderClr(), 1);
}

void VnButton::drawBitmap(wxDC* dc, const wxPoint& at) {
    VnImageResource* image = (toggle && switched) ? toggleIcon.get() : standardIcon.get();
    if (!image) return;
    const wxColour backdrop = mouseOver ? determineHoverClr() : determineInnerClr();
    const double contentScale = getContentScale();
    // On a scaled display the size stays in logical pixels and the factor goes along separately;
    // the backdrop colour is passed only for the unscaled bitmap.
    const wxBitmap bitmap = contentScale > 1.0 ? image->getBitmapForScale(*imageSize, determineOpacity(), contentScale)
                                               : image->getBitmap(*imageSize, determineOpacity(), backdrop, false);
    if (bitmap.IsOk()) dc->DrawBitmap(bitmap, at, false);
}

void VnButton::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    draw(&dc, nullptr);
}

void VnButton::draw(wxDC* dc, wxGraphicsContext*) {
    if (!dc) return;
    const wxSize size = GetSize();
    const int w = size.x, h = size.y;
    const wxRect rect(0, 0, w, h);
    if (imageButton && transparent)
        GuiUtils::drawBorderedRectangle(dc, rect, GetBackgroundColour(), 0, wxNullColour, 0);
    else
        drawButtonBGRect(dc, rect);

    const wxSize content = getContentSize();
    const int padL = *paddingLeft, padR = *paddingRight, padTB = *paddingTopBottom;
    // The vertical margin centres the content but is at least the padding. With height 24, content
    // 14 and padding 4 it is 5, which leaves an inner height of 14; with height 20 it is 4 instead
    // of 3, and the inner height is 12.
    const int v = std::max((h - content.y) / 2, padTB);
    const wxRect inner(padL, v, w - padL - padR, h - 2 * v);
    const wxSize o = *imageOffset;

    // The content is placed as one block. With width 100, paddings of 10 and content 60, the
    // centred block starts at 20. An offset of 4 gives 10 + 4 + (80 - 4 - 60) / 2 = 22, so
    // centring halves the offset. Left and right alignment ignore it.
    int x = padL;
    if (alignment & wxALIGN_CENTER_HORIZONTAL)
        x = padL + o.x + (inner.width - o.x - content.x) / 2;
    else if (alignment & wxALIGN_RIGHT)
        x = padL + inner.width - content.x;
    int y = v;
    if (alignment & wxALIGN_CENTER_VERTICAL)
        y = v + o.y + (inner.height - o.y - content.y) / 2;
    else if (alignment & wxALIGN_BOTTOM)
        y = v + inner.height - content.y;

    auto drawFocusOutline = [&] {
        if (!focused || !showFocusBorder) return;
        // A negative inset counts as zero, and one that leaves no area draws nothing.
        const int inset = std::max(0, *focusBorderInset);
        const wxRect ring(inner.x + inset, inner.y + inset, inner.width - 2 * inset, inner.height - 2 * inset);
        if (ring.width > 0 && ring.height > 0)
            GuiUtils::drawBorderedRectangle(dc, ring, wxNullColour, wxALL, determineFocusBorderClr(), 1);
    };
    auto drawLabel = [&](const wxPoint& at) {
        if (wxFont* f = Fonts::getFont(font)) dc->SetFont(*f);
        dc->SetTextForeground(determineLabelClr());
        dc->DrawText(label, at);
    };

    // Without icon and label the background is all there is to paint.
    if (label.empty()) {
        if (imageButton) {
            drawBitmap(dc, wxPoint(x, y));
            drawFocusOutline();
        }
        return;
    }
    if (imageButton) {
        const wxSize icon = *imageSize;
        // Icon and label are each aligned in the inner height on their own, because they may
        // differ in height; the block's y is not used here. With an inner height of 16, a 16 high
        // icon starts at 0 and a 14 high label at 1.
        int iconY = inner.y + o.y;
        const bool centred = alignment & wxALIGN_CENTER_VERTICAL;
        const bool bottom = !centred && (alignment & wxALIGN_BOTTOM);
        if (centred)
            iconY += (inner.height - icon.y) / 2;
        else if (bottom)
            iconY += inner.height - icon.y;
        drawBitmap(dc, wxPoint(x, iconY));
        // Comes after the icon, which would otherwise cover the outline.
        drawFocusOutline();
        const wxSize labelSize = getLabelSize();
        const int labelY = bottom ? inner.y + o.y + inner.height - labelSize.y
                                  : inner.y + o.y + (inner.height - labelSize.y) / 2;
        drawLabel(wxPoint(x + icon.x + *gap, labelY));
        return;
    }
    // A text button gets no focus outline; its focus shows in the border colour and, if set, in
    // the focused fill.
    drawLabel(wxPoint(x, y));
}
