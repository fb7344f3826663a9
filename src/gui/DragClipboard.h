#pragma once
// The single program-wide drag payload: the object being dragged and whether
// its drag still runs. A drag source stores itself when its drag gesture
// begins; drop targets ask what kind of object is dragged and clear the
// payload once they have handled the drop.
#include "gui/Dragable.h"

class DragClipboard {
public:
    DragClipboard() = delete;

    static Dragable* getDragObject() { return CUR_DRAG_OBJ; }
    // Stores the object and marks a drag running.
    static void setDragObject(Dragable* obj);
    // With an object set: tells it its drag ended, then forgets it. Without
    // one nothing changes.
    static void clear();
    // With an object set: tells it its drag ended and marks no drag running;
    // the object stays set. Without one nothing changes.
    static void stopDrag();
    static bool isDraging() { return DRAGING; }
    // A drag runs and the object set is of that kind.
    static bool isDragingFor(DragObjectType type);
    // An object of that kind is set, whether or not its drag still runs.
    static bool isDragObjectSet(DragObjectType type);
    // Forgets the object without telling it anything, if it is the one set
    // (used by a source that is being destroyed).
    static void forget(const Dragable* obj);

private:
    static inline Dragable* CUR_DRAG_OBJ = nullptr;
    static inline bool DRAGING = false;
};
