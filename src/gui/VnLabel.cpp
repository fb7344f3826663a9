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
    SetSize(best);
    SetMinSize(best);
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
    show(text);
    InvalidateBestSize();
    const wxSize best = GetBestSize();
    wrapWidth = best.x;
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
    show(unwrappedText);
    InvalidateBestSize();
    const wxSize best = GetBestSize();
    wrapWidth = width;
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
    if (!noWrap && width != wrapWidth) wrapAt(width);
    wrapWidth = width;
    event.Skip();
}
