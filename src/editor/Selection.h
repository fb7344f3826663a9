#pragma once
// A stretch of a document the user selected in an editor, with the position
// where the selecting began.
#include "data/Passage.h"

class Selection : public Passage {
public:
    Selection(const boost::shared_ptr<Document>& document, const Range& range, int anchor = -1)
        : Passage(document, range), anchor(anchor < 0 ? range.getStart() : anchor) {}
    Passage* clone() override { return new Selection(getDocument(), getRange(), anchor); }
    int getType() const override { return PassageType::SELECTION; }
    int getAnchor() const { return anchor; }
    void setAnchor(int value) { anchor = value; }

private:
    int anchor;
};
