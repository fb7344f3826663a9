#pragma once
// A stretch of a document the user selected in an editor, with the position
// where the selecting began.
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstdlib>

#include "data/Passage.h"

class Selection : public Passage {
public:
    Selection(const boost::shared_ptr<Document>& document, const Range& range, int anchor = -1)
        : Passage(document, range), anchor(anchor < 0 ? range.getStart() : anchor) {}
    Passage* clone() override { return new Selection(getDocument(), getRange(), anchor); }
    int getType() const override { return PassageType::SELECTION; }
    int getAnchor() const { return anchor; }
    void setAnchor(int value) { anchor = value; }

    // The range becomes the positions between the anchor and the given one.
    void setEnd(int position) { setRange(Range(std::min(anchor, position), std::abs(position - anchor))); }
    // Grows the range to take in the position; true when it changed.
    bool extend(int position) {
        Range r = getRange();
        const bool changed = r.extend(position);
        if (changed) setRange(r);
        return changed;
    }
    // Another selection: the range becomes the smallest one covering both.
    // Other passages are ignored.
    void merge(const boost::shared_ptr<Passage>& other) {
        if (!other || !dynamic_cast<Selection*>(other.get())) return;
        setRange(Range::merge(getRange(), other->getRange()));
    }
    // Smaller start first; at equal starts the shorter one.
    bool operator<(const Selection& other) const {
        if (getStart() != other.getStart()) return getStart() < other.getStart();
        return getLength() < other.getLength();
    }

private:
    int anchor;
};
