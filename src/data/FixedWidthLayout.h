#pragma once
// How a stretch of a document wraps when it is laid out with a fixed number
// of characters per line (the editor's fixed-width mode). The editor installs
// the one layout there is, over its styled texts, so that documents compute
// the same line starts as the editor shows; before that nothing wraps.
#include <memory>

#include "utils/Range.h"

class Document;

class FixedWidthLayout {
public:
    virtual ~FixedWidthLayout();

    // Lays the range of the document out in lines of `width` characters and
    // returns the start, counted from the range's start, of the line that
    // holds innerPos (counted from the range's start as well). On return
    // innerPos is counted in laid-out characters.
    virtual int getInnerLineStartForInnerPos(Document* document, const Range& range, int& innerPos, int width) = 0;

    // The installed layout; null while none is.
    static FixedWidthLayout* get();
    // Replaces the installed layout; null removes it.
    static void install(std::unique_ptr<FixedWidthLayout> layout);
};
