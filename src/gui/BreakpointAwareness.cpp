/*
 * Ties registration with the breakpoint controller to the object's lifetime: the constructor adds
 * the component by address and the destructor removes it.
 */
#include "gui/BreakpointAwareness.h"

#include "controllers/MainFrameBreakpointController.h"

BreakpointAwareness::BreakpointAwareness() {
    MainFrameBreakpointController::getInstance()->addBreakpointAwarenessComponent(this);
}

BreakpointAwareness::~BreakpointAwareness() {
    MainFrameBreakpointController::getInstance()->removeBreakpointAwarenessComponent(this);
}

void BreakpointAwareness::onBreakpointChange(const BreakpointEvent&) {}
