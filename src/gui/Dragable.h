#pragma once
// What a drag source is to the drop targets: an object of a kind that is told
// when its drag ends.

// The kinds of dragged objects, as the drag sources report them.
enum DragObjectType : int {
    DRAG_CODE = 0,          // a row of the code tree
    DRAG_GROUP = 2,         // a row of the groups panel
    DRAG_TEXT = 3,          // a row of the document list
    DRAG_GROUP_MEMBER = 4,  // a member row of the group members panel
};

class Dragable {
public:
    // A source that is destroyed while it is still the stored drag object
    // takes itself out of the drag clipboard, so that no drop target ever
    // reaches a destroyed object.
    virtual ~Dragable();
    virtual DragObjectType getType() = 0;
    // The drag of this object ended (dropped or abandoned).
    virtual void onDragEnd() = 0;
};
