#include "mainframe/VerticalPaintedCode.h"

VerticalPaintedCode::VerticalPaintedCode(double scaleFactor, ElementStyle style, boost::weak_ptr<Code> code,
                                         bool closable)
    : PaintedCode(scaleFactor, style, std::move(code), closable) {}
