/*
 * Stores a component's current and previous element style and manages its registration with the
 * controller, which calls back through notifyElementStyleChange(). The autoUpdateEnabled flag
 * pairs each registration with one removal.
 */
#include "gui/ElementStyleAwareness.h"

#include "controllers/ElementStyleAwarenessController.h"

ElementStyleAwareness::ElementStyleAwareness()
    : previousElementStyle(ElementStyleAwarenessController::getInstance()->getElementStyle()),
      elementStyle(previousElementStyle) {}

// A copy has the same styles but is not registered until it asks to be.
ElementStyleAwareness::ElementStyleAwareness(const ElementStyleAwareness& other)
    : previousElementStyle(other.previousElementStyle), elementStyle(other.elementStyle) {}

// Leaves autoUpdateEnabled alone: the controller was given this object's address, so assigning
// styles must not change who is registered.
ElementStyleAwareness& ElementStyleAwareness::operator=(const ElementStyleAwareness& other) {
    previousElementStyle = other.previousElementStyle;
    elementStyle = other.elementStyle;
    return *this;
}

// The controller holds a plain pointer to this object, so the registration must end with it.
ElementStyleAwareness::~ElementStyleAwareness() { disableElementStyleAutoUpdate(); }

void ElementStyleAwareness::enableElementStyleAutoUpdate(bool priority) {
    if (autoUpdateEnabled) return;
    auto* controller = ElementStyleAwarenessController::getInstance();
    if (priority)
        controller->addPriorityComponent(this);
    else
        controller->addElementStyleAwarenessComponent(this);
    autoUpdateEnabled = true;
}

void ElementStyleAwareness::disableElementStyleAutoUpdate() {
    if (!autoUpdateEnabled) return;
    ElementStyleAwarenessController::getInstance()->removeElementStyleAwarenessComponent(this);
    autoUpdateEnabled = false;
}

void ElementStyleAwareness::notifyElementStyleChange(const ElementStyleEvent& event) {
    // The old style has to be saved before it is overwritten, and the handler runs last so that it
    // can compare both.
    previousElementStyle = elementStyle;
    elementStyle = event.getElementStyle();
    onElementStyleChange(event);
}
