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
    void setRange(const Range& value) { range = value; }
    Range getDragRange() const { return range; }

    void setStartRect(const wxRect& r) { startRect = r; }
    void setEndRect(const wxRect& r) { endRect = r; }
    wxRect getStartRect() const { return startRect; }
    wxRect getEndRect() const { return endRect; }
    bool hasRects() const { return startRect != wxRect(-1, -1, -1, -1) || endRect != wxRect(-1, -1, -1, -1); }
    Knob getKnob() const { return knob; }
    void setKnob(Knob value) { knob = value; }

private:
    boost::weak_ptr<Passage> passage;
    wxRect startRect{-1, -1, -1, -1};
    wxRect endRect{-1, -1, -1, -1};
    Knob knob = NONE;
    Range range = Range::NULL_RANGE;
};
