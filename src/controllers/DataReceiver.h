#pragma once
// A part that takes a new data record from whoever feeds it.
#include "controllers/Component.h"

template <typename Data, typename State>
class DataReceiver : public virtual Component<Data, State> {
public:
    // Replaces the part's data record; what else changes is the part's business.
    virtual void setData(Data data) { this->data = std::move(data); }
    ~DataReceiver() override = default;
};
