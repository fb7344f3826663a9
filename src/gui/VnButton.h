#pragma once
// The program's push button: a plain window that paints itself as an icon
// button (an SVG icon), a text button (a label) or both. Any button can be a
// two-state (toggle) button. A press is announced twice: as a wxEVT_BUTTON
// command event with the button's id, queued on the parent, and at once as
// the PRESSED action signal. Fill, border, label colour and icon opacity
// follow the state (disabled, pointer over, focused, switched on); all sizes
// are styled values rescaled with the display density.
//
// A left-button press on the button registers it for the application's next
// left-button release; the release presses it when the pointer is still over
// the enabled button. Return, numpad Enter and Space (without modifiers)
// press a focused button.
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/window.h>

#include <list>
#include <memory>
#include <string>

#include "Fonts.h"
#include "GlobalEventManager.h"
#include "gui/PPISupport.h"
#include "gui/VnImageResource.h"
#include "style/BaseSize.h"
#include "utils/signals/VnButtonActionObserveable.h"

class wxGraphicsContext;

class VnButton : public wxWindow, public GlobalEventCatcher, public VnButtonActionObserveable, public PPISupport {
public:
    // Icon button.
    VnButton(wxWindow* parent, int id, const BaseSize<wxSize>& size, std::string svg, int alignment);
    VnButton(wxWindow* parent, int id, const wxSize& size, std::string svg, int alignment);
    // Text button.
    VnButton(wxWindow* parent, int id, wxString label, int alignment);
    // Icon-and-label button.
    static VnButton* createBitmapLabelButton(wxWindow* parent, int id, const wxSize& size, std::string svg,
                                             const wxString& label, int alignment);
    ~VnButton() override;

    // Paints the button; the graphics context is not used.
    virtual void draw(wxDC* dc, wxGraphicsContext* gc);
    // The press: toggles, queues wxEVT_BUTTON on the parent, notifies PRESSED.
    virtual void onPress();
    bool handleEvent(wxEvent& event) override;
    void updateSizes() override;
    bool Enable(bool enable = true) override;
    wxSize DoGetBestSize() const override;

    void setLabel(const wxString& label, const FontName& font, const wxColour& colour);
    const wxString& getLabel() const { return label; }
    void setFont(FontName name) { font = name; }
    FontName getFontName() const { return font; }
    void setAlignment(int alignment);
    int getAlignment() const { return alignment; }

    void enableToggleButton(bool on) { toggle = on; }
    bool isToggleButton() const { return toggle; }
    // Toggle and switched.
    bool isSwitched() const { return toggle && switched; }
    // Switches without event and signal.
    void setSelected(bool on);
    void setToggleToolTips(const wxString& off, const wxString& on);
    void setToggleAccessibilityTexts(const wxString& off, const wxString& on);
    void setStandardSvg(std::string svg);
    void setToggleSvg(std::string svg);
    void setOpacityStandard(int opacity);
    int getOpacityStandard() const { return opacityStandard; }
    void setOpacityToggled(int opacity);
    void setOpacityDisabled(int opacity) { opacityDisabled = opacity; }
    void setOpacityHover(int opacity) { opacityHover = opacity; }
    int getOpacitySwitched() const { return opacitySwitched; }

    void setLabelClr(const wxColour& c) { labelClr = c; }
    void setLabelClrHovered(const wxColour& c) { labelClrHovered = c; }
    void setLabelClrSelected(const wxColour& c) { labelClrSelected = c; }
    void setLabelClrDisabled(const wxColour& c) { labelClrDisabled = c; }
    void setBorderClr(const wxColour& c) { borderClr = c; }
    void setBorderClrDisabled(const wxColour& c) { borderClrDisabled = c; }
    void setBorderClrHovered(const wxColour& c) { borderClrHovered = c; }
    void setBorderClrFocused(const wxColour& c) { borderClrFocused = c; }
    // Also the window's background colour.
    void setInnerClr(const wxColour& c);
    void setInnerClrDisabled(const wxColour& c) { innerClrDisabled = c; }
    void setInnerClrHovered(const wxColour& c) { innerClrHovered = c; }
    void setInnerClrSelected(const wxColour& c) { innerClrSelected = c; }
    void setInnerClrFocused(const wxColour& c) { innerClrFocused = c; }
    wxColour getInnerClr() const { return innerClr; }
    const wxColour& getInnerClrHovered() const { return innerClrHovered; }
    // The colours for a dark background.
    void adaptToDarkBackground();

    void setUseParentClrAsInnerClr(bool on) { useParentClrAsInnerClr = on; }
    void setTransparent(bool on) { transparent = on; }
    void setShowFocusBorder(bool on) { showFocusBorder = on; }
    // How far inside the content area the focus outline runs (0: on its edge),
    // for icons whose own outline lies on that edge.
    void setFocusBorderInsetBase(const BaseSize<int>& size) { updateScalableSize(focusBorderInset, size); }
    // A colour of the icon the focus outline must stand out from as well as
    // from the fill (invalid: only the fill counts).
    void setFocusContrastClr(const wxColour& c) { focusContrastClr = c; }
    void setBestSizeAsMinSize(bool on) { bestSizeAsMinSize = on; }
    // Kept; the outline is always drawn on all four sides.
    void setBorder(wxDirection sides) { borderSides = sides; }
    void setRetinaFix(bool on) { retinaFix = on; }
    void setMouseOver(bool on) { mouseOver = on; }
    bool isMouseOver() const { return mouseOver; }
    bool isFocused() const { return focused; }
    void setMouseMotionHover(bool on);
    void setAcceptFromOutside(bool on);

    void setPaddingLeftBase(const BaseSize<int>& size) { updateScalableSize(paddingLeft, size); }
    void setPaddingRightBase(const BaseSize<int>& size) { updateScalableSize(paddingRight, size); }
    void setPaddingTopBottomBase(const BaseSize<int>& size) { updateScalableSize(paddingTopBottom, size); }
    void setHeightBase(const BaseSize<int>& size) { updateScalableSize(heightBase, size); }
    void setWidthBase(const BaseSize<int>& size) { updateScalableSize(widthBase, size); }
    void setPaddingLeftRightBase(const BaseSize<int>& size);
    void setPaddingBase(const BaseSize<int>& size);
    void setImageSize(const BaseSize<wxSize>& size) { updateScalableSize(imageSize, size); }
    void setImageOffset(const BaseSize<wxSize>& size) { updateScalableSize(imageOffset, size); }
    wxSize getImageSize() const { return *imageSize; }

    bool isImageButton() const { return imageButton; }
    bool isLabelButton() const { return !label.empty(); }
    bool isImageLabelButton() const { return isImageButton() && isLabelButton(); }

    wxSize getLabelSize();
    wxSize getContentSize();
    int determineOpacity() const;
    wxColour determineInnerClr() const;
    wxColour determineHoverClr() const;
    // The label colour, fill and border the next paint uses.
    wxColour determineLabelClr() const;
    wxColour determineBackgroundFill() const;
    wxColour determineBorderClr() const;
    // The focus outline's colour: the focused border colour where it stands
    // out from the fill under it (and the icon's contrast colour), else a
    // grey that does.
    wxColour determineFocusBorderClr() const;

    // Hands the button to the tool bar's icon-width synchronisation.
    void enableIconWidthSync();

protected:
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onClick(wxMouseEvent& event);
    void onCharHook(wxKeyEvent& event);
    void onMotion(wxMouseEvent& event);
    void onEnter(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onFocus(wxFocusEvent& event);

    // Applies the tool tip and accessibility text of a toggle state.
    void applyToggleTexts(bool on);
    void updateOpacityToggled();
    void setUpColours();
    void drawButtonBGRect(wxDC* dc, const wxRect& rect);
    void drawBitmap(wxDC* dc, const wxPoint& at);

    wxString label;
    int alignment;
    bool imageButton = false;
    std::unique_ptr<VnImageResource> standardIcon;
    std::unique_ptr<VnImageResource> toggleIcon;
    FontName font = BUTTON_FONT;
    bool mouseOver = false;
    bool focused = false;
    bool transparent = false;
    bool toggle = false;
    bool switched = false;
    bool justSwitchedOff = false;
    bool justSwitchedOn = false;
    bool acceptFromOutside = false;
    bool mouseMotionHover = false;
    bool showFocusBorder = false;
    bool useParentClrAsInnerClr = false;
    bool bestSizeAsMinSize = false;
    wxDirection borderSides = wxALL;
    bool retinaFix = false;
    wxString toolTipOff, toolTipOn;
    wxString accessibilityOff, accessibilityOn;

    wxColour labelClr, labelClrHovered, labelClrSelected, labelClrDisabled;
    wxColour borderClr, borderClrDisabled, borderClrHovered, borderClrFocused;
    wxColour innerClr, innerClrDisabled, innerClrHovered, innerClrSelected, innerClrFocused;

    int opacityDisabled = 40;
    int opacityStandard = 70;
    int opacityToggled = 90;
    int opacityFocused = 80;
    int opacityHover = 100;
    int opacitySwitched = 90;

    wxSize* imageSize = nullptr;
    int* heightBase = nullptr;
    int* widthBase = nullptr;
    int* paddingLeft = nullptr;
    int* paddingRight = nullptr;
    int* paddingTopBottom = nullptr;
    int* gap = nullptr;
    wxSize* imageOffset = nullptr;
    int* focusBorderInset = nullptr;
    wxColour focusContrastClr;

private:
    // The window, signals and flags common to every form.
    void createWindow();

    wxDECLARE_EVENT_TABLE();
};

// A toggle text button in a group in which a press switches the pressed
// member on and every other member off. Tab strips are made of it.
class VnGroupedButton : public VnButton {
public:
    VnGroupedButton(wxWindow* parent, int id);

    void onPress() override;
    // Takes the list over (not the buttons); it normally holds every member,
    // this button included.
    void setButtonGroup(std::list<VnGroupedButton*> group) { buttonGroup = std::move(group); }
    const std::list<VnGroupedButton*>& getButtonGroup() const { return buttonGroup; }

private:
    std::list<VnGroupedButton*> buttonGroup;
};
