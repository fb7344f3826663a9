#pragma once
// Colours applied to a run of styled text: background, text and one coding
// underline. A null colour (wxNullColour) leaves that colour of the run as it
// is; a null underline takes no underline line.
#include <wx/colour.h>

struct clrStyle {
    wxColour background;
    wxColour text;
    wxColour underline;
};

// Changes no colour and takes no underline line.
static const clrStyle NULL_CLR_STYLE = {wxNullColour, wxNullColour, wxNullColour};
