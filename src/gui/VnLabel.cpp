#include "gui/VnLabel.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "style/SharedStyle.h"

namespace {

// The parts of the text between the separators, empty ones included: n
// separators give n + 1 parts.
std::vector<wxString> partsOf(const wxString& text, wxUniChar separator) {
    std::vector<wxString> parts(1);
    for (const wxUniChar c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A text wrapped at a width: each paragraph's words filled into lines, a
// line broken at a blank where the next word would make it wider than the
// width (the blank goes). A word wider than the width (a long path) is broken
// inside, after its last path separator that still fits, otherwise after its
// last character that fits, and the words after it go on behind its last
// piece: no line is wider than the width, so none is shortened, and every
// character stays.
class LineBreaker {
public:
    LineBreaker(const wxWindow* window, int width) : window(window), width(width) {}

    wxString wrap(const wxString& text) {
        wxString result;
        bool firstParagraph = true;
        for (const wxString& paragraph : partsOf(text, '\n')) {
            if (!firstParagraph) result += '\n';
            firstParagraph = false;
            result += wrapParagraph(paragraph);
        }
        return result;
    }

private:
    bool fits(const wxString& line) const { return line.empty() || window->GetTextExtent(line).x <= width; }

    wxString wrapParagraph(const wxString& paragraph) const {
        wxString lines, line;
        bool open = false;  // the line holds a word
        bool firstLine = true;
        auto emit = [&](const wxString& done) {
            if (!firstLine) lines += '\n';
            firstLine = false;
            lines += done;
        };
        for (wxString word : partsOf(paragraph, ' ')) {
            if (open && fits(line + ' ' + word)) {
                line += ' ' + word;
                continue;
            }
            if (open) emit(line);
            while (word.length() > 1 && !fits(word)) {
                const std::size_t cut = breakPoint(word);
                emit(word.Left(cut));
                word = word.Mid(cut);
            }
            line = word;
            open = true;
        }
        emit(line);
        return lines;
    }

    // Where a word too wide for the width is broken: after its last path
    // separator within the longest start that fits, otherwise at the end of
    // that start; one character at least.
    std::size_t breakPoint(const wxString& word) const {
        std::size_t low = 1, high = word.length();
        while (low < high) {
            const std::size_t middle = (low + high + 1) / 2;
            if (fits(word.Left(middle)))
                low = middle;
            else
                high = middle - 1;
        }
        const std::size_t separator = word.find_last_of(L"/\\", low - 1);
        return separator != wxString::npos && separator > 0 ? separator + 1 : low;
    }

    const wxWindow* window;
    int width;
};

}  // namespace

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
    show(LineBreaker(this, std::max(1, width - 1)).wrap(unwrappedText));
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
