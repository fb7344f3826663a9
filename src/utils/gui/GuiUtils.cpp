/*
 * Computes colours, walks window trees, measures and draws on device contexts and looks up
 * interface texts; nothing is kept between calls. The larger functions build on the small ones:
 * the contrast search scores candidates with contrastRatio, focus movement finds its position with
 * isChildOf, and the code label is put together from two calls of cutStringToLength. What does
 * outlast a call is left on the objects passed in: the text functions leave their font on the
 * context, and the drawing functions leave their pen and brush. Interface texts come from the
 * global languagePrefs, which may be null and then yields empty strings.
 */
#include "utils/gui/GuiUtils.h"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Constants.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/MessageDlg.h"
#include "utils/VisibleCharacters.h"

// --- Colours ----------------------------------------------------------------

bool GuiUtils::isDarkClr(const wxColour& colour) { return isDarkClr(colour.Red(), colour.Green(), colour.Blue()); }

namespace {
// Relative luminance from 0 (black) to 1 (white), since the three weights add up to 1. This is not
// the scale of isDarkClr, which weighs the raw 0 … 255 channels without linearising them.
double linearLuminance(const wxColour& c) {
    auto channel = [](unsigned char value) {
        const double v = value / 255.0;
        // The sRGB curve is linear near black and a power above it: channel values up to 10 (10 /
        // 255 = 0.0392) take the division, 11 and more the power.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
}
}  // namespace

double GuiUtils::contrastRatio(const wxColour& a, const wxColour& b) {
    const double la = linearLuminance(a), lb = linearLuminance(b);
    // The 0.05 keeps the divisor above zero for black and sets the upper end: white on black gives
    // 1.05 / 0.05 = 21. Taking the maximum and minimum makes the order of the arguments
    // irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour GuiUtils::contrastingColour(const wxColour& preferred, const std::vector<wxColour>& against,
                                     double minimum) {
    // The smallest contrast of the candidate with the valid colours. It starts at 21, the largest
    // ratio there is, so an empty or wholly invalid list lets any valid preferred colour through.
    auto weakest = [&](const wxColour& candidate) {
        double result = 21.0;
        for (const wxColour& other : against)
            if (other.IsOk()) result = std::min(result, contrastRatio(candidate, other));
        return result;
    };
    if (preferred.IsOk() && weakest(preferred) >= minimum) return preferred;
    // The search starts from black and replaces it only on a strictly better contrast, so of
    // equally good greys the darkest wins. The winner may still lie below the minimum: against
    // black and white together no grey gets past about 4.6.
    wxColour best(0, 0, 0);
    double bestContrast = weakest(best);
    for (int grey = 1; grey < 256; ++grey) {
        const wxColour candidate(grey, grey, grey);
        const double contrast = weakest(candidate);
        if (contrast > bestContrast) {
            best = candidate;
            bestContrast = contrast;
        }
    }
    return best;
}

namespace {
// The remainder of a negative number is negative in C++, hence the second step: -10 gives -10 +
// 256 = 246. Values wrap around instead of stopping at 0 or 255.
unsigned char wrapChannel(int value) { return static_cast<unsigned char>(((value % 256) + 256) % 256); }
}  // namespace

// A channel smaller than the amount wraps to the bright end: 5 darkened by 15 becomes 246. Callers
// that want a darker shade must keep the amount within the smallest channel.
wxColour GuiUtils::makeDarker(const wxColour& colour, int amount) {
    return wxColour(wrapChannel(colour.Red() - amount), wrapChannel(colour.Green() - amount),
                    wrapChannel(colour.Blue() - amount), 255);
}

wxColour GuiUtils::makeLighter(const wxColour& colour, int amount) {
    return wxColour(wrapChannel(colour.Red() + amount), wrapChannel(colour.Green() + amount),
                    wrapChannel(colour.Blue() + amount), 255);
}

wxColour GuiUtils::getHoverClr(const wxColour& colour) {
    // Decided once for the whole colour, so that all three channels go through the same formula.
    const bool dark = isDarkClr(colour);
    auto channel = [dark](unsigned char c) {
        // Both formulas stay within a byte, so the cast cannot overflow: the dark one maps 0 … 255
        // to 153 … 255, the light one to 0 … 204. Fractions are dropped.
        const double v = dark ? c * 0.4 + 153.0 : c * 0.8;
        return static_cast<unsigned char>(static_cast<int>(v));
    };
    return wxColour(channel(colour.Red()), channel(colour.Green()), channel(colour.Blue()), 255);
}

int GuiUtils::wxColourToInt(const wxColour& colour) {
    return colour.Red() * 65536 + colour.Green() * 256 + colour.Blue();
}

// --- Geometry and window tree -------------------------------------------------

int GuiUtils::getDistance(const wxPoint& a, const wxPoint& b) {
    // Converted to double before subtracting, so that coordinates far apart cannot overflow an
    // int.
    const double dx = std::abs(static_cast<double>(a.x) - b.x);
    const double dy = std::abs(static_cast<double>(a.y) - b.y);
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

namespace {
// The display meant: the first that reports itself primary (else the last
// one), or the one under the pointer (else the primary one); wxNOT_FOUND
// when the system reports no display.
int chooseDisplay(bool primary) {
    const unsigned count = wxDisplay::GetCount();
    if (count == 0) return wxNOT_FOUND;
    if (!primary) {
        const int under = wxDisplay::GetFromPoint(wxGetMousePosition());
        if (under != wxNOT_FOUND) return under;
    }
    for (unsigned i = 0; i < count; ++i)
        if (wxDisplay(i).IsPrimary()) return static_cast<int>(i);
    return static_cast<int>(count) - 1;
}
}  // namespace

wxPoint GuiUtils::getDisplayCentre(bool primary) {
    const int index = chooseDisplay(primary);
    // Without a display the centre is the origin; the overload below then gives a negative corner,
    // (-200, -150) for a window of 400 × 300.
    if (index == wxNOT_FOUND) return wxPoint(0, 0);
    const wxRect geometry = wxDisplay(static_cast<unsigned>(index)).GetGeometry();
    // The display's own origin has to be added: one that begins at x = 1920 and is 1280 wide has
    // its centre at 2560. The geometry is the whole display, including any task bar.
    return wxPoint(geometry.x + geometry.width / 2, geometry.y + geometry.height / 2);
}

wxPoint GuiUtils::getDisplayCentre(const wxSize& size, bool primary) {
    const wxPoint centre = getDisplayCentre(primary);
    return wxPoint(centre.x - size.x / 2, centre.y - size.y / 2);
}

// IsShown tells only about the window's own flag, so a shown window inside a hidden panel needs
// the walk up. A null window passes the loop untouched and counts as visible.
bool GuiUtils::isHierarchicalVisible(wxWindow* window) {
    for (wxWindow* w = window; w; w = w->GetParent())
        if (!w->IsShown()) return false;
    return true;
}

// The walk follows GetParent across top-level windows too, so a control in a dialog counts as a
// child of the frame that is the dialog's parent.
bool GuiUtils::isChildOf(wxWindow* parent, wxWindow* child) {
    if (!parent || !child) return false;
    for (wxWindow* w = child; w; w = w->GetParent())
        if (w == parent) return true;
    return false;
}

void GuiUtils::ReLayoutParent(wxWindow* window, int levels) {
    if (!window) return;
    wxWindow* current = window->GetParent();
    for (int i = 0; i < levels; ++i) {
        if (!current) return;
        // A window is laid out only if it has a parent; one without ends the climb, and the
        // remaining passes do nothing. With two levels and a window in panel P in panel Q in a
        // frame, P and then Q are laid out and the frame is refreshed. Zero levels only refresh
        // the direct parent.
        if (wxWindow* parent = current->GetParent()) {
            current->Layout();
            current = parent;
        }
    }
    if (current) current->Refresh(true);
}

void GuiUtils::connectRecursive(wxWindow* handler, wxWindow* root, int id, int eventType,
                                void (wxEvtHandler::*method)(wxEvent&)) {
    if (!root) return;
    // The method runs on handler, not on the window that received the event. Only windows present
    // now are bound: children added later need a call of their own, and a second call over the
    // same tree binds them twice.
    root->Connect(id, wxID_ANY, eventType, method, nullptr, handler);
    for (wxWindow* child : root->GetChildren()) connectRecursive(handler, child, id, eventType, method);
}

void GuiUtils::navigateFocus(wxWindowList* list, bool forward) {
    if (!list || list->empty()) return;
    wxWindow* focus = wxWindowBase::FindFocus();
    const auto n = static_cast<int>(list->size());
    // Copied into a vector because the steps below address the elements by index, from either end.
    std::vector<wxWindow*> windows(list->begin(), list->end());
    int current = -1;
    for (int step = 0; step < n && current < 0; ++step) {
        const int i = forward ? step : n - 1 - step;
        // An element also holds the focus when the focused window lies somewhere inside it, as in
        // a composite control. If elements are nested, the search direction decides which one
        // counts: the first in the list going forward, the last going backward.
        if (focus && isChildOf(windows[i], focus)) current = i;
    }
    int target = 0;
    if (current < 0)
        target = forward ? 0 : n - 1;
    else
        target = forward ? (current + 1) % n : (current + n - 1) % n;
    if (windows[target]) windows[target]->SetFocus();
}

// --- Keyboard -------------------------------------------------------------------

void GuiUtils::emulateKeyPressed(wxEvtHandler* handler, int code) {
    if (!handler) return;
    wxKeyEvent event(wxEVT_CHAR);
    // Only the Unicode character is filled in; the key code stays unset, so the handler must read
    // the character through GetUnicodeKey.
    event.m_uniChar = static_cast<wxChar>(code);
    handler->ProcessEvent(event);
}

int GuiUtils::createKeyCodeOfNumpadCombination(std::list<int>& keys) {
    long long value = 0;
    for (int code : keys) {
        if (code < WXK_NUMPAD0 || code > WXK_NUMPAD9) continue;
        // The digits are read from left to right: keypad 1, 2, 8 gives 1, 12, 128. The value is at
        // most 0x7fffffff before each step, so the multiplication fits into a long long and the
        // final cast into an int.
        value = value * 10 + (code - WXK_NUMPAD0);
        // More digits than any character code needs: keep the number bounded.
        if (value > 0x7fffffffLL) value %= 0x80000000LL;
    }
    return static_cast<int>(value);
}

// --- Drawing --------------------------------------------------------------------

void GuiUtils::drawMonoSpaceTextPerChar(wxDC* dc, const wxString& text, const wxPoint& pos) {
    if (!dc || text.empty()) return;
    // An average width: a wider glyph runs into the next cell. Every element of the string takes a
    // cell, a combining accent included.
    const int w = dc->GetCharWidth();
    int i = 0;
    for (auto it = text.begin(); it != text.end(); ++it, ++i) dc->DrawText(wxString(*it), pos.x + i * w, pos.y);
}

void GuiUtils::drawBorderedRectangle(wxDC* dc, const wxRect& rect, const wxColour& fill, const int& sides,
                                     const wxColour& borderColour, const int& borderWidth) {
    if (!dc) return;
    // Filled without an outline: a one-pixel pen in the fill's colour lies half
    // a pixel inside, which at two device pixels per pixel leaves the last
    // device column and row unpainted. Both cover the same pixels at one.
    dc->SetPen(*wxTRANSPARENT_PEN);
    if (fill.IsOk()) {
        dc->SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
        dc->DrawRectangle(rect.x, rect.y, rect.width, rect.height);
    }
    if (sides == 0 || !borderColour.IsOk() || borderWidth <= 0) return;
    // The sides are filled strips inside the rectangle rather than stroked
    // lines: a stroke is centred on its line and shifted by half a pixel, which
    // on a display with two device pixels per logical one covers one device
    // pixel on two sides and two on the others. Strips cover whole pixels.
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(borderColour, wxBRUSHSTYLE_SOLID));
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // A border thicker than the rectangle is cut down to it, so no strip reaches outside: width 5
    // on a rectangle 3 pixels wide gives 3. An empty rectangle ends at the next line.
    const int b = std::min({borderWidth, w, h});
    if (b <= 0) return;
    // Each strip runs the full length of its side, so adjoining strips overlap in the corners and
    // no corner stays open when only some sides are drawn. At x = 10 with width 100 and border 2,
    // the right strip covers 108 and 109.
    if (sides & wxTOP) dc->DrawRectangle(x, y, w, b);
    if (sides & wxBOTTOM) dc->DrawRectangle(x, y + h - b, w, b);
    if (sides & wxLEFT) dc->DrawRectangle(x, y, b, h);
    if (sides & wxRIGHT) dc->DrawRectangle(x + w - b, y, b, h);
}

void GuiUtils::drawBorderedRectangle(wxGraphicsContext* gc, const wxRect& rect, const wxColour& fill,
                                     const int& sides, const wxColour& borderColour, const int& borderWidth) {
    if (!gc) return;
    gc->SetBrush(fill.IsOk() ? wxBrush(fill, wxBRUSHSTYLE_SOLID) : *wxTRANSPARENT_BRUSH);
    gc->SetPen(fill.IsOk() ? wxPen(fill, 1, wxPENSTYLE_SOLID) : *wxTRANSPARENT_PEN);
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    gc->DrawRectangle(x, y, w + 1, h + 1);
    if (sides == 0 || !borderColour.IsOk()) return;
    // Unlike the strips of the version above, these strokes are centred on the edge, so half of
    // the border's width lies outside the line.
    gc->SetPen(wxPen(borderColour, borderWidth, wxPENSTYLE_SOLID));
    if (sides & wxTOP) gc->StrokeLine(x, y, x + w, y);
    if (sides & wxBOTTOM) gc->StrokeLine(x, y + h, x + w, y + h);
    if (sides & wxLEFT) gc->StrokeLine(x, y, x, y + h);
    if (sides & wxRIGHT) gc->StrokeLine(x + w, y, x + w, y + h);
}

// --- Texts ----------------------------------------------------------------------

wxFont GuiUtils::fitFontToWidth(wxDC& dc, const wxString& text, const wxFont& font, int maxWidth, wxSize& extent) {
    dc.SetFont(font);
    extent = dc.GetTextExtent(text);
    // Past this line maxWidth is positive and the text wider than it, so the division below has a
    // non-zero divisor and the scale is below 1.
    if (text.empty() || maxWidth <= 0 || extent.x <= maxWidth || !font.IsOk()) return font;
    const double points = font.GetFractionalPointSize();
    // A font already below six points is its own lower limit, so the function never enlarges it.
    const double smallest = std::min(points, 6.0);
    // The length follows the size nearly in proportion; what the rounding of
    // glyph widths leaves is taken off in small steps.
    double size = std::max(smallest, points * maxWidth / extent.x);
    wxFont fitted(font);
    // The first guess for 12 points, 300 pixels and a limit of 200 is 8 points; then a quarter
    // point goes per pass. Each pass sets and measures the font before shrinking the size, so the
    // returned font, the one on the context and extent agree however the loop ends.
    for (int step = 0; step < 16; ++step) {
        fitted.SetFractionalPointSize(size);
        dc.SetFont(fitted);
        extent = dc.GetTextExtent(text);
        if (extent.x <= maxWidth || size <= smallest) break;
        size = std::max(smallest, size - 0.25);
    }
    return fitted;
}

wxString GuiUtils::cutStringToLength(wxDC& dc, const wxString& text, int maxWidth, wxSize& size, bool cutFront) {
    const int charHeight = dc.GetCharHeight();
    if (text.empty()) {
        size = wxSize(0, charHeight);
        return text;
    }
    wxArrayInt widths;
    // Entry i is the width of the text up to and including character i, so the last entry is the
    // whole width. The empty text has returned already, which keeps the index n - 1 valid.
    dc.GetPartialTextExtents(text, widths);
    const int n = static_cast<int>(text.length());
    if (static_cast<int>(widths.size()) < n) {
        // Some fonts report no partial extents; measure the prefixes instead.
        widths.clear();
        for (int i = 1; i <= n; ++i) widths.push_back(dc.GetTextExtent(text.Left(i)).x);
    }
    const int total = widths[n - 1];
    if (total <= maxWidth) {
        size = wxSize(total, charHeight);
        return text;
    }
    // The text is cut only where a visible character begins: never inside a
    // flag, an emoji sequence or between a letter and its accents.
    const std::vector<std::size_t> starts = VisibleCharacters::starts(text.ToStdWstring());
    // The list is used as ending with an entry for the end of the text, so two entries mean a
    // single visible character. The check also guarantees that the iterator arithmetic below stays
    // inside the list.
    if (starts.size() <= 2) {
        size = wxSize(total, charHeight);
        return text;
    }
    const wxString ellipsis = ELLIPSIS;
    const int e = dc.GetTextExtent(ellipsis).x;
    wxString result;
    int width = 0;
    if (!cutFront) {
        // The last start before the end from which the kept part with the
        // ellipsis fits; w[j] measures one character more than the j kept.
        auto at = starts.end() - 2;
        while (at != starts.begin() && widths[static_cast<int>(*at)] + e > maxWidth) --at;
        // Four characters of 10 pixels, an ellipsis of 8 and a limit of 30: the starts 3, 2 and 1
        // measure 48, 38 and 28, so one character is kept. When no start fits, j is 0 and the
        // ellipsis stands alone.
        const int j = static_cast<int>(*at);
        result = text.Left(j) + ellipsis;
        width = widths[j] + e;
    } else {
        // The first start after the beginning from which the rest fits
        // behind the ellipsis, at the latest the start of the last character.
        auto at = starts.begin() + 1;
        while (at + 2 != starts.end() && total - widths[static_cast<int>(*at)] + e > maxWidth) ++at;
        const int k = static_cast<int>(*at);
        result = ellipsis + text.Mid(k);
        width = total - widths[k] + e;
    }
    size = wxSize(width, charHeight);
    return result;
}

wxString GuiUtils::getSnippedCodeLabel(wxDC* dc, boost::shared_ptr<Code> code, const wxFont& font, int maxWidth,
                                       wxSize& size) {
    if (!dc) {
        size = wxSize(0, 0);
        return wxString();
    }
    dc->SetFont(font);
    if (!code) {
        size = wxSize(0, dc->GetCharHeight());
        return wxString();
    }
    const wxString name(code->getName());
    const wxString cutName = cutStringToLength(*dc, name, maxWidth, size, false);
    // cutStringToLength returns a fitting text unchanged, so a difference means the name was cut
    // and no room is left for the path.
    if (cutName != name) return cutName;
    const wxString path(code->getPath());
    // Takes the path to end with the name, so what precedes it is the parents' part: a path of 12
    // characters and a name of 5 leave 7. The comparison keeps the unsigned subtraction from
    // wrapping when the name is longer.
    const size_t prefixLength = path.length() >= name.length() ? path.length() - name.length() : 0;
    wxSize prefixSize;
    // The prefix gets only the width the name leaves over; size still holds the name's width here
    // and must not be overwritten, hence the separate prefixSize.
    const wxString prefix = cutStringToLength(*dc, path.Left(prefixLength), maxWidth - size.x, prefixSize, false);
    size.x += prefixSize.x;
    return prefix + name;
}

namespace {
wxString interfaceText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }
}  // namespace

wxString GuiUtils::getCommentToolTip(boost::shared_ptr<Memoable> item) {
    constexpr int SHOWN_CHARACTERS = 160;
    wxString tip = interfaceText("COMMENT");
    if (!item) return tip;
    if (boost::dynamic_pointer_cast<Text>(item)) {
        tip = interfaceText("TEXT_COMMENT");
    } else if (auto code = boost::dynamic_pointer_cast<Code>(item)) {
        const boost::shared_ptr<Project>& project = code->getProject();
        // The code that carries the project's own memo is announced by its path; other codes get
        // the general wording.
        if (project && project->getMemoCode() == code)
            tip = interfaceText("COMMENT_OF") + " '" + wxString(code->getPath()) + "'";
        else
            tip = interfaceText("CODE_COMMENT");
    }
    const boost::shared_ptr<Memo> memo = item->getMemo();
    // A missing memo can show up as a null pointer or as the registry's shared null memo; both,
    // like an empty memo, leave the tip at its heading.
    if (memo && memo != DocumentRegistry::getNullMemo() && memo->getContentLength() > 0) {
        tip += ": ";
        const int length = memo->getContentLength();
        // Exactly 160 characters are still shown whole; from 161 on the text is cut, which also
        // makes the range of 161 read below lie within the memo.
        if (length <= SHOWN_CHARACTERS) {
            tip += wxString(memo->getPlainContent(Range(0, length)));
        } else {
            // One character more tells whether the cut falls between two
            // visible characters.
            const std::wstring start = memo->getPlainContent(Range(0, SHOWN_CHARACTERS + 1));
            tip += wxString(VisibleCharacters::leading(start, SHOWN_CHARACTERS)) + ELLIPSIS;
        }
    }
    return tip;
}

// --- Files ----------------------------------------------------------------------

bool GuiUtils::checkFileExistenceWithGuiErrorNotification(wxWindow* parent, const wxString& path) {
    wxString key;
    // Existence is tested first so that a missing file is not reported as unreadable. FileExists
    // is false for a directory, which therefore gets the message for a missing file.
    if (!wxFileName::FileExists(path))
        key = "ERROR_FILE_NOT_EXISTS";
    else if (!wxFileName::IsFileReadable(path))
        key = "ERROR_FILE_NOT_READABLE";
    else
        return true;
    wxString message = languagePrefs ? languagePrefs->GetPref(key) : wxString();
    // A plain text replacement, not a printf call, so percent signs in a file name do no harm. The
    // message names the file without its directory.
    message.Replace("%ls", wxFileName(path).GetFullName());
    MessageDlg::displayNotificationDlg(parent, message, wxEmptyString);
    return false;
}
