#pragma once
// Minimal interface of a data item as the value types need it; the data model
// provides the full class.

class DataItem {
public:
    virtual ~DataItem() = default;
    virtual int hashCode() = 0;
};
