#pragma once
// Mixin of every component that reacts to a change of the element style
// (the interface density). Registered with the element-style controller by
// enableElementStyleAutoUpdate, it receives onElementStyleChange with the new
// style already stored in elementStyle and the old one in
// previousElementStyle.
#include "style/ElementStyle.h"

class ElementStyleAwareness {
public:
    // Takes the controller's current style; does not register.
    ElementStyleAwareness();
    ElementStyleAwareness(const ElementStyleAwareness& other);
    ElementStyleAwareness& operator=(const ElementStyleAwareness& other);
    virtual ~ElementStyleAwareness();

    virtual void onElementStyleChange(const ElementStyleEvent& event) = 0;

    // Registers with the controller once (as a priority component, told
    // before all others, when priority is set); later calls do nothing.
    void enableElementStyleAutoUpdate(bool priority);
    void disableElementStyleAutoUpdate();
    bool isAutoUpdateEnabled() const { return autoUpdateEnabled; }

    // Called by the controller: stores the event's style, then runs the handler.
    void notifyElementStyleChange(const ElementStyleEvent& event);

protected:
    ElementStyle previousElementStyle;
    ElementStyle elementStyle;
    bool autoUpdateEnabled = false;
};
