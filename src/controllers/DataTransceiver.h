#pragma once
// A part that both hands out copies of its data record and takes new ones.
// Both sides share the one virtual Component, so there is a single state,
// data record and initialised flag.
#include "controllers/DataReceiver.h"
#include "controllers/DataTransmitter.h"

template <typename Data, typename State>
class DataTransceiver : public DataReceiver<Data, State>, public DataTransmitter<Data, State> {
public:
    ~DataTransceiver() override = default;
};
