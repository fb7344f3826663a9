/*
 * Manages the lifetime of a drawing context around each draw() call and offers text, rectangle and
 * bitmap helpers on it. An object bound to a window creates and deletes its own context; an
 * unbound one borrows its parent's pointer for the length of a pass. The helpers work on currentDc
 * and add drawingOffset, and without a context they draw nothing. Wrapped text takes two passes:
 * tokenizeText splits and measures, then placeTokens finds the line breaks and positions.
 */
#include "gui/DrawingSupport.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <vector>

#include "Constants.h"
#include "gui/DrawTextNow.h"
#include "gui/VnImageResource.h"
#include "utils/Tokenizer.h"
#include "utils/VisibleCharacters.h"
#include "utils/gui/GuiUtils.h"

DrawingSupport::DrawingSupport(wxWindow* window) { bindPainting(window); }

DrawingSupport::~DrawingSupport() {
    // The handler is bound with this object as its receiver, so it has to go before the object
    // does. The bound window must still exist here.
    if (boundWindow) boundWindow->Unbind(wxEVT_PAINT, &DrawingSupport::onPaint, this);
    if (ownsPaintContext) delete currentDc;
    currentDc = nullptr;
}

void DrawingSupport::bindPainting(wxWindow* window) {
    if (!window) return;
    if (boundWindow) {
        boundWindow->Unbind(wxEVT_PAINT, &DrawingSupport::onPaint, this);
        // Taking the handler off the new window as well keeps a repeated call with the same window
        // from painting twice per event.
        window->Unbind(wxEVT_PAINT, &DrawingSupport::onPaint, this);
    }
    boundWindow = window;
    ownsPaintContext = true;
    window->Bind(wxEVT_PAINT, &DrawingSupport::onPaint, this);
    window->SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void DrawingSupport::onPaint(wxPaintEvent&) {
    // wxWidgets requires a paint context to be created inside the paint handler, so it is made
    // anew for each event.
    beforeDrawing();
    draw();
    afterDrawing();
}

void DrawingSupport::beforeDrawing() {
    if (ownsPaintContext && boundWindow) {
        delete currentDc;
        currentDc = new wxAutoBufferedPaintDC(boundWindow);
    }
}

void DrawingSupport::afterDrawing() { cleanUp(); }

void DrawingSupport::cleanUp() {
    // Destroying a buffered context is what copies its picture to the window, so this comes after
    // draw(). A borrowed context belongs to the parent and is only let go.
    if (ownsPaintContext) delete currentDc;
    currentDc = nullptr;
}

void DrawingSupport::drawWithBeforeAfter() {
    beforeDrawing();
    draw();
    afterDrawing();
}

void DrawingSupport::draw(DrawingSupport* parent, const wxPoint& offset) {
    // The offset stays set after the call, until the next draw or setDrawingOffset replaces it.
    drawingOffset = offset;
    if (ownsPaintContext)
        beforeDrawing();
    else
        currentDc = parent ? parent->currentDc : nullptr;
    draw();
    cleanUp();
}

void DrawingSupport::adaptParent(DrawingSupport* parent) {
    // The pointer is borrowed until the next cleanUp and must not be used once the parent's
    // context is gone. An object with its own paint context ignores the call.
    if (!ownsPaintContext) currentDc = parent ? parent->currentDc : nullptr;
}

void DrawingSupport::drawText(const wxString& text, FontName font, const wxColour& colour, const wxPoint& at) {
    if (!currentDc) return;
    // When the catalogue has no such font, the text is drawn in the font the context already has.
    if (wxFont* f = Fonts::getFont(font)) currentDc->SetFont(*f);
    currentDc->SetTextForeground(colour);
    vn::drawText(*currentDc, text, at + drawingOffset);
}

void DrawingSupport::drawText(const wxString& text, FontName font, const wxColour& colour, const wxSize& box) {
    if (!currentDc) return;
    if (wxFont* f = Fonts::getFont(font)) currentDc->SetFont(*f);
    currentDc->SetTextForeground(colour);
    const wxSize extent = currentDc->GetTextExtent(text);
    // Half of the spare room goes on each side: a text 60 wide in a box of 100 starts at 20. One
    // 140 wide starts at -20 and overhangs both edges equally, as nothing clips it here.
    vn::drawText(*currentDc, text, drawingOffset.x + (box.x - extent.x) / 2, drawingOffset.y + (box.y - extent.y) / 2);
}

void DrawingSupport::drawTextFitting(const wxString& text, FontName font, const wxColour& colour, const wxSize& box,
                                     int maxWidth) {
    if (!currentDc) return;
    wxFont* f = Fonts::getFont(font);
    if (!f) {
        drawText(text, font, colour, box);
        return;
    }
    wxSize extent;
    GuiUtils::fitFontToWidth(*currentDc, text, *f, maxWidth, extent);
    currentDc->SetTextForeground(colour);
    currentDc->DrawText(text, drawingOffset.x + (box.x - extent.x) / 2, drawingOffset.y + (box.y - extent.y) / 2);
}

void DrawingSupport::drawText(const wxString& text, const wxPoint& at, int maxWidth, int maxLines) {
    if (!currentDc) return;
    if (maxWidth < 1) {
        vn::drawText(*currentDc, text, at + drawingOffset);
        return;
    }
    drawText(currentDc, tokenizeText(currentDc, text, maxWidth, maxLines), false, at);
}

wxSize DrawingSupport::drawText(wxDC* dc, bool measureOnly, const wxString& text, const wxPoint& at, int maxWidth,
                                int maxLines) {
    if (!dc) return wxSize(0, 0);
    if (maxWidth < 1) {
        const wxSize size = dc->GetTextExtent(text);
        if (!measureOnly) vn::drawText(*dc, text, at + drawingOffset);
        return size;
    }
    return drawText(dc, tokenizeText(dc, text, maxWidth, maxLines), measureOnly, at);
}

wxSize DrawingSupport::drawText(wxDC* dc, const TokenInfo& info, bool measureOnly, const wxPoint& at) {
    wxSize size;
    // The layout also runs when only measuring, so the returned size comes from the same positions
    // that drawing uses.
    const std::vector<PlacedPiece> placed = placeTokens(dc, info, size);
    if (!measureOnly && currentDc)
        for (const PlacedPiece& p : placed)
            vn::drawText(*currentDc, p.text, at.x + p.position.x + drawingOffset.x,
                         at.y + p.position.y + drawingOffset.y);
    return size;
}

std::vector<DrawingSupport::PlacedPiece> DrawingSupport::placeTokens(wxDC* dc, const TokenInfo& info, wxSize& size) {
    std::vector<PlacedPiece> placed;
    size = wxSize(0, 0);
    if (info.width < 1 || info.tokens.empty()) return placed;
    int x = 0, y = 0;
    const int lineHeight = info.height;
    const size_t count = info.tokens.size();
    for (size_t i = 0; i < count; ++i) {
        wxString piece = info.tokens[i].first;
        int w = info.tokens[i].second;
        // The last piece of a truncated text is never wrapped; it stays on the current line, in
        // the width left after x.
        if (info.truncated && i + 1 == count) {
            // The piece that opened the surplus line is cut to the rest of the last line.
            if (dc) {
                wxSize cut;
                piece = GuiUtils::cutStringToLength(*dc, piece, info.width - x, cut, false);
                // Placed by what it really measures (the cut's reported width
                // counts one character more than it keeps).
                w = dc->GetTextExtent(piece).x;
            }
        } else if (x + w > info.width) {
            size.x = std::max(size.x, x);
            y += lineHeight;
            size.y = std::max(size.y, y);
            x = 0;
            // A wrapped line does not start with the blank that separated it.
            if (!piece.empty() && (piece[0] == L' ' || piece[0] == L'\t')) {
                piece.Remove(0, 1);
                w = dc ? dc->GetTextExtent(piece).x : 0;
            }
        }
        placed.push_back({piece, wxPoint(x, y), w});
        x += w;
    }
    size.x = std::max(size.x, x);
    size.y = std::max(size.y, y + lineHeight);
    return placed;
}

DrawingSupport::TokenInfo DrawingSupport::tokenizeText(wxDC* dc, const wxString& text, int maxWidth, int maxLines) {
    TokenInfo info;
    info.ok = true;
    info.lines = 1;
    info.width = maxWidth;
    if (!dc) return info;

    int lineWidth = 0;
    bool stop = false;
    // Appends one piece and applies the line rule; false once the line limit is passed.
    auto append = [&](const wxString& piece, int w) {
        // The piece that breaks the limit is stored before the check, because placeTokens needs it
        // as the one to cut. With maxWidth 100 and maxLines 1, pieces of 60, 30 and 20 reach 110:
        // the count becomes 2, truncated is set and all three are kept.
        info.tokens.emplace_back(piece, w);
        lineWidth += w;
        if (lineWidth > maxWidth) {
            ++info.lines;
            lineWidth = w;
            if (info.lines > maxLines) {
                info.truncated = true;
                stop = true;
            }
        }
        return !stop;
    };

    Tokenizer tokenizer(text);
    while (tokenizer.hasMoreTokens() && !stop) {
        const wxString token = tokenizer.getNextToken();
        if (token.empty()) continue;
        wxCoord w = 0, h = 0;
        dc->GetTextExtent(token, &w, &h);
        // One height serves all lines, that of the tallest token, so it is taken before over-long
        // words are split.
        info.height = std::max(info.height, static_cast<int>(h));
        if (w <= maxWidth) {
            append(token, w);
            continue;
        }
        // An over-long word is cut into pieces that each fit the width, only
        // where a visible character begins.
        wxString rest = token;
        while (!rest.empty() && !stop) {
            wxArrayInt extents;
            dc->GetPartialTextExtents(rest, extents);
            const int n = static_cast<int>(std::min(rest.length(), extents.size()));
            if (n == 0) break;
            int k = -1;
            // The extents are running totals from the start of the rest, so k ends as the index of
            // the last character that still fits: totals of 10, 20, 30 and 40 with maxWidth 35
            // give 2.
            for (int i = 0; i < n; ++i)
                if (extents[i] <= maxWidth) k = i;
            if (k < 0) break;  // not even one character fits: the rest is not shown
            // The remainder fits whole; it goes through append like any token, so following words
            // can continue on its line.
            if (k == n - 1) {
                append(rest, dc->GetTextExtent(rest).x);
                break;
            }
            // The last start of a visible character within the first k
            // characters; none but the first: that one goes alone and the
            // cutting goes on.
            const std::vector<std::size_t> starts = VisibleCharacters::starts(rest.ToStdWstring());
            // upper_bound finds the first start beyond k, and one step back gives the last start
            // not beyond it. With starts 0, 1, 3 and k 2 that is 1, so a character spanning
            // positions 1 and 2 is not split.
            auto at = std::upper_bound(starts.begin(), starts.end(), static_cast<std::size_t>(k)) - 1;
            if (at == starts.begin()) ++at;
            const size_t length = *at;
            const wxString piece = rest.Left(length);
            append(piece, dc->GetTextExtent(piece).x);
            rest = rest.Mid(length);
        }
    }
    return info;
}

void DrawingSupport::drawRectangle(const wxRect& rect, const wxColour& fill, const wxColour& border) {
    if (!currentDc) return;
    currentDc->SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    // An outline in the fill's own colour is left out: it would lie half a
    // pixel inside and leave the last device column and row unpainted at two
    // device pixels per pixel, while it covers nothing more at one.
    if (border == fill)
        currentDc->SetPen(*wxTRANSPARENT_PEN);
    else
        currentDc->SetPen(wxPen(border, 1, wxPENSTYLE_SOLID));
    currentDc->DrawRectangle(translate(rect, drawingOffset));
}

// Passing the colour twice selects the branch without an outline.
void DrawingSupport::drawRectangle(const wxRect& rect, const wxColour& colour) { drawRectangle(rect, colour, colour); }

void DrawingSupport::drawBitmap(VnImageResource* image, const wxSize& size, int opacity, const wxColour& colour,
                                const wxPoint& at, bool forceAlpha) {
    if (!currentDc || !image) return;
    // On a high-density display the icon is rendered at device pixels.
    const double contentScale = currentDc->GetContentScaleFactor();
    const wxBitmap bitmap = contentScale > 1.0 ? image->getBitmapForScale(size, opacity, contentScale)
                                               : image->getBitmap(size, opacity, colour, forceAlpha);
    if (bitmap.IsOk()) currentDc->DrawBitmap(bitmap, at + drawingOffset, false);
}

void DrawingSupport::drawBitmap(const wxPoint& at, const wxBitmap& normal, const wxBitmap& highDensity) {
    if (!currentDc) return;
    // A valid high-density bitmap takes precedence; if neither is valid, nothing is drawn.
    if (highDensity.IsOk())
        currentDc->DrawBitmap(highDensity, at + drawingOffset, false);
    else if (normal.IsOk())
        currentDc->DrawBitmap(normal, at + drawingOffset, false);
}
