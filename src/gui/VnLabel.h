#pragma once
// The plain text label: a native static text that keeps the text it was given
// and wraps it again whenever it gets a new width; in its no-wrap mode it stays
// on one line and ends in an ellipsis at the width it is given. It never takes
// the keyboard focus.
#include <wx/stattext.h>

#include <climits>

#include "Fonts.h"

class VnLabel : public wxStaticText {
public:
    VnLabel(wxWindow* parent, wxString text, bool noWrap);
    ~VnLabel() override;

    // The shown text; every step below sets it through here.
    void SetLabel(const wxString& label) override;
    // A new font lays the text out again as it was laid out last: at the
    // width it was last wrapped for, at its one-line size, or at its fixed
    // width in the no-wrap mode.
    bool SetFont(const wxFont& font) override;
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // A new text shown on one line (not wrapped); the same text again changes nothing.
    void setLabel(const wxString& text);
    // A new text laid out for the width as setMaxWidth does.
    void setLabel(const wxString& text, int width);
    // Wrapping mode: wraps at the width. No-wrap mode: the label becomes
    // exactly `width` wide and no wider; a longer text ends in an ellipsis.
    void setMaxWidth(int width);
    // Wraps the text at the width, in either mode; never wider than the text.
    // A word wider than the width is broken inside (a long path after one of
    // its separators), so that every character stays on the screen.
    void rewrap(int width);
    // Shows the text unwrapped and forgets the cached best size, without
    // resizing: GetBestSize() then gives the text's natural size.
    void unwrap();
    // Takes the font of the role from the font registry, also after
    // element-style changes.
    void setFont(const FontName& font);

    const wxString& getUnwrappedText() const { return unwrappedText; }
    bool isNoWrap() const { return noWrap; }
    int getWrapWidth() const { return wrapWidth; }

protected:
    wxSize DoGetBestSize() const override;
    void onSize(wxSizeEvent& event);

private:
    void show(const wxString& text);
    void wrapAt(int width);
    void showOnOneLine();
    void fixWidth(int width);

    // How the text was laid out last, so that a new font repeats it.
    enum class Layout { none, oneLine, wrapped, fixed };

    wxString unwrappedText;
    bool noWrap;
    // The width of the last layout; unset (INT_MIN) until the first one.
    int wrapWidth;
    Layout layout = Layout::none;
    // The width of the last wrapping or fixed width (the room it was given).
    int room = 0;
    // The width the last wrapping gave the label itself.
    int wrappedWidth = INT_MIN;

    wxDECLARE_EVENT_TABLE();
};
