#pragma once
// A part that hands out copies of its data record.
#include "controllers/Component.h"

template <typename Data, typename State>
class DataTransmitter : public virtual Component<Data, State> {
public:
    // A copy of the data record; later changes of the part do not reach it.
    virtual Data getData() { return this->data; }
    ~DataTransmitter() override = default;
};
