#pragma once
// Something that can be marked for a moment to draw the eye to it: the chips
// on canvases and the pins of the pin board.
class Highlightable {
public:
    virtual ~Highlightable() = default;
    virtual void setHighlighted(bool highlighted) = 0;
};
