#pragma once
// Marker base of the items that can be members of a group (texts, memos,
// codes). A group holds its members as weak pointers to Groupable.

class Groupable {
public:
    virtual ~Groupable() = default;
};
