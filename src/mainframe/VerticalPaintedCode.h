#pragma once
// A code chip drawn turned by a quarter, for the vertical tool bar and the
// column headers of the statistics tables; with a remove mark (scope 5001)
// when closable. initLayout() must run after construction.
#include "pins/PaintedEntity.h"

class VerticalPaintedCode : public PaintedCode {
public:
    VerticalPaintedCode(double scaleFactor, ElementStyle style, boost::weak_ptr<Code> code, bool closable);
};
