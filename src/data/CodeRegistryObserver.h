#pragma once
// Observer of the codes of projects. Every notification does nothing by
// default.
#include "data/Code.h"

class CodeRegistryObserver {
public:
    virtual ~CodeRegistryObserver() = 0;

    // A code was entered with notification.
    virtual void afterCreateCode(Code*) {}
    // A property of the code changed.
    virtual void afterUpdateCode(Code*, Code::Property) {}
    // The code is about to leave its project (it is still listed).
    virtual void beforeDeleteCode(Code*) {}
    // The code has left its project.
    virtual void afterDeleteCode(Code*) {}
};

inline CodeRegistryObserver::~CodeRegistryObserver() = default;
