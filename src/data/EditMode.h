#pragma once
// The kind of a change, shared by the change records of documents and
// passages and by the commands.

enum class EditMode {
    NEW = 0,          // an item is created
    CHANGE = 1,       // a property changes
    INSERT = 2,       // text, a style run or an existing object is put in
    APPEND = 3,       // a paragraph or text is appended (document records only)
    DELETE = 4,       // text, a style run, an item or a member is removed
    REPLACE = 5,      // timestamp-like text is replaced by timestamps
    MOVE_MEMBER = 6,  // a member moves within a group
    EXPAND = 7,       // passages, runs or timestamps behind an insertion shift or grow
    NARROW = 8,       // passages, runs or timestamps behind a removal shift or shrink
    RENAME = 9,       // a code or group gets a new name
    MOVE = 10,        // an item moves
    MERGE = 11,       // two codes, groups or memos become one
    // 12 is not used.
    RESTORE = 13,     // a removed object is put back
};
