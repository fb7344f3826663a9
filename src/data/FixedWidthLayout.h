#pragma once
// How a stretch of a document wraps when it is laid out with a fixed number
// of characters per line (the editor's fixed-width mode). The stretch is cut
// into tokens (words, single delimiters, timestamp marks); a timestamp mark
// is laid out as its timestamp text.
//
// The program-wide layout is a plain character grid until the editor installs
// its own, which measures the tokens with the editor's fixed-width font.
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

    // The installed layout.
    static FixedWidthLayout& get();
    // Replaces the installed layout; null puts the character grid back.
    static void install(std::unique_ptr<FixedWidthLayout> layout);
};

// One character per cell; a word that does not fit on the rest of a line
// starts a new line, white space stays at the end of its line, a word longer
// than a line is cut at the line width, and a line feed or paragraph
// separator ends its line.
class CharacterGridLayout : public FixedWidthLayout {
public:
    int getInnerLineStartForInnerPos(Document* document, const Range& range, int& innerPos, int width) override;
};
