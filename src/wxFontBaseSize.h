#pragma once
// A font together with its point size per element style (the system's own
// class despite its prefix). The font registry keeps one per font role.
#include <wx/font.h>

#include "style/BaseSize.h"

class wxFontBaseSize {
public:
    // Standard size 0, no per-style sizes and a null font.
    wxFontBaseSize() = default;
    // Copies both; the font is shared by reference counting until changed.
    wxFontBaseSize(const BaseSize<int>& baseSize, const wxFont& baseFont) : baseSize(baseSize), baseFont(baseFont) {}

    const BaseSize<int>& getBaseSize() const { return baseSize; }
    const wxFont& getBaseFont() const { return baseFont; }
    void setBaseSize(const BaseSize<int>& size) {
        if (&size != &baseSize) baseSize = size;
    }
    void setBaseFont(const wxFont& font) {
        if (&font != &baseFont) baseFont = font;
    }

private:
    BaseSize<int> baseSize;
    wxFont baseFont;
};
