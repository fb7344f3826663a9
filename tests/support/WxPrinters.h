#pragma once
// How GoogleTest shows toolkit values in failure messages. Without these it
// dumps the objects' bytes, which for a colour are the addresses of its
// shared data. Found by argument-dependent lookup, so they live in the
// toolkit's (global) namespace. The GUI test helpers include this; a test
// without them that compares colours includes it itself.
#include <wx/colour.h>

#include <ostream>

inline void PrintTo(const wxColour& colour, std::ostream* out) {
    if (!colour.IsOk()) {
        *out << "wxNullColour";
        return;
    }
    *out << "RGBA(" << static_cast<int>(colour.Red()) << ", " << static_cast<int>(colour.Green()) << ", "
         << static_cast<int>(colour.Blue()) << ", " << static_cast<int>(colour.Alpha()) << ")";
}
