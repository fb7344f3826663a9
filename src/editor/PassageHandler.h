#pragma once
// The handle drawn at one coding, comment or selection of an editor: the
// passage (held weakly), the two knob rectangles set by each paint, the knob
// held and the range while a knob is dragged.
#include <wx/gdicmn.h>

#include <boost/weak_ptr.hpp>

#include "commands/PassageHandlerCommand.h"
#include "data/Passage.h"
#include "utils/Range.h"

class PassageHandler : public PassageHandlerBase {
public:
    enum Knob { NONE = 0, START = 1, END = 2 };

    void setPassage(boost::weak_ptr<Passage> value) override {
        passage = value;
        startRect = endRect = wxRect(-1, -1, -1, -1);
        range = Range::NULL_RANGE;
        knob = NONE;
    }
    boost::shared_ptr<Passage> getPassage() const { return passage.lock(); }
    bool isPassageSet() const { return !passage.expired(); }
    void clear() { setPassage(boost::weak_ptr<Passage>()); }

    // The dragged range while a knob is held, else the passage's range;
    // the null range without a passage.
    Range getRange() const {
        if (range != Range::NULL_RANGE) return range;
        auto p = passage.lock();
        return p ? p->getRange() : Range::NULL_RANGE;
    }
    // A selection takes the dragged range at once; a coding or comment keeps
    // its range until the release.
    void setRange(const Range& value) {
        range = value;
        auto p = passage.lock();
        if (p && p->getType() == PassageType::SELECTION) p->setRange(value);
    }
    Range getDragRange() const { return range; }

    void setStartRect(const wxRect& r) { startRect = r; }
    void setEndRect(const wxRect& r) { endRect = r; }
    wxRect getStartRect() const { return startRect; }
    wxRect getEndRect() const { return endRect; }
    bool hasRects() const { return startRect != wxRect(-1, -1, -1, -1) || endRect != wxRect(-1, -1, -1, -1); }
    Knob getKnob() const { return knob; }
    void setKnob(Knob value) { knob = value; }

    // Back to no passage, no rectangles, no knob held, no dragged range.
    void reset() {
        clear();
        startRect = endRect = wxRect(-1, -1, -1, -1);
    }
    void selectNone() { knob = NONE; }
    void selectStart() { knob = START; }
    void selectEnd() { knob = END; }
    int getSelection() const { return knob; }
    bool isInStartRect(const wxPoint& point) const { return isPassageSet() && startRect.Contains(point); }
    bool isInEndRect(const wxPoint& point) const { return isPassageSet() && endRect.Contains(point); }

private:
    boost::weak_ptr<Passage> passage;
    wxRect startRect{-1, -1, -1, -1};
    wxRect endRect{-1, -1, -1, -1};
    Knob knob = NONE;
    Range range = Range::NULL_RANGE;
};
