#include "gui/VnLabel.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <climits>

#include "style/SharedStyle.h"

wxBEGIN_EVENT_TABLE(VnLabel, wxStaticText)
    EVT_SIZE(VnLabel::onSize)
wxEND_EVENT_TABLE()

VnLabel::VnLabel(wxWindow* parent, wxString text, bool noWrap)
    : wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END),
      unwrappedText(std::move(text)),
      noWrap(noWrap),
      wrapWidth(INT_MIN) {
    show(unwrappedText);
    if (parent) SetBackgroundColour(parent->GetBackgroundColour());
    if (wxFont* font = Fonts::getFont(TEXT_FONT_BOLD)) SetFont(*font);
    SetForegroundColour(CLR_TEXT);
}

VnLabel::~VnLabel() { Fonts::getInstance()->removeWindow(this); }

void VnLabel::SetLabel(const wxString& label) { wxStaticText::SetLabel(label); }

// An ampersand is shown as it stands, never taken as a mnemonic marker.
void VnLabel::show(const wxString& text) { SetLabel(wxControl::EscapeMnemonics(text)); }

void VnLabel::wrapAt(int width) {
    show(unwrappedText);
    // The toolkit raises a best size to the minimum size: the minimum of an
    // earlier wrapping must not count now.
    SetMinSize(wxDefaultSize);
    InvalidateBestSize();
    // One pixel narrower: the best size adds one to the widest line, and the
    // label must stay within the width without ellipsizing a word away.
    Wrap(std::max(1, width - 1));
    InvalidateBestSize();
    wxSize best = GetBestSize();
    if (width < best.x) best.x = width;
    wrapWidth = best.x;
    layout = Layout::wrapped;
    room = width;
    wrappedWidth = best.x;
    SetSize(best);
    SetMinSize(best);
}

bool VnLabel::SetFont(const wxFont& font) {
    if (!wxStaticText::SetFont(font)) return false;
    switch (layout) {
        case Layout::none: break;
        case Layout::oneLine: showOnOneLine(); break;
        case Layout::wrapped: wrapAt(room); break;
        case Layout::fixed: fixWidth(room); break;
    }
    return true;
}

wxSize VnLabel::DoGetBestSize() const {
    // The native label may still measure with the font it had before the
    // last font change; the lines are measured here in the font set now, so
    // that a label is never given less room than its text takes.
    wxSize best = wxStaticText::DoGetBestSize();
    int widest = 0;
    int height = 0;
    for (const wxString& line : wxSplit(GetLabelText(), '\n', '\0')) {
        const wxSize extent = GetTextExtent(line.empty() ? wxString(" ") : line);
        widest = std::max(widest, extent.x);
        height += extent.y;
    }
    best.x = std::max(best.x, widest + 1);
    best.y = std::max(best.y, height);
    return best;
}

void VnLabel::setLabel(const wxString& text) {
    if (text == unwrappedText) return;
    unwrappedText = text;
    showOnOneLine();
}

void VnLabel::showOnOneLine() {
    show(unwrappedText);
    // The minimum of an earlier layout (another font) must not count now.
    if (layout != Layout::none) SetMinSize(wxDefaultSize);
    InvalidateBestSize();
    const wxSize best = GetBestSize();
    wrapWidth = best.x;
    layout = Layout::oneLine;
    wrappedWidth = INT_MIN;
    SetSize(best);
    SetMinSize(best);
}

void VnLabel::setLabel(const wxString& text, int width) {
    unwrappedText = text;
    setMaxWidth(width);
}

void VnLabel::setMaxWidth(int width) {
    if (!noWrap) {
        wrapAt(width);
        return;
    }
    fixWidth(width);
}

void VnLabel::fixWidth(int width) {
    show(unwrappedText);
    // The limit of an earlier layout (another font) must not cut the height.
    SetMaxSize(wxDefaultSize);
    InvalidateBestSize();
    const wxSize best = GetBestSize();
    wrapWidth = width;
    layout = Layout::fixed;
    room = width;
    wrappedWidth = INT_MIN;
    SetSize(wxSize(width, best.y));
    SetMaxSize(wxSize(width, best.y));
}

void VnLabel::rewrap(int width) { wrapAt(width); }

void VnLabel::unwrap() {
    show(unwrappedText);
    // The toolkit raises a best size to the minimum size, which the last
    // wrapping set: drop it so that the best size is the text's own.
    SetMinSize(wxDefaultSize);
    InvalidateBestSize();
}

void VnLabel::setFont(const FontName& font) { Fonts::getInstance()->addWindow(this, font); }

void VnLabel::onSize(wxSizeEvent& event) {
    const int width = event.GetSize().x;
    // The width that the last wrapping gave the label itself comes back
    // from a sizer that lays the label out at its minimum: wrapping at it
    // again could only break a line once more, and the next layout would
    // then narrow the label further, down to a word a line.
    if (!noWrap && width != wrapWidth && width != wrappedWidth) wrapAt(width);
    wrapWidth = width;
    event.Skip();
}
