#pragma once
// Observer of the codings and comments of projects. Every operation does
// nothing by default.
#include <boost/shared_ptr.hpp>

#include "data/Passage.h"

class PassageRegistryObserver {
public:
    virtual ~PassageRegistryObserver() = default;

    virtual void beforeInsertPassage(boost::shared_ptr<Passage>) {}
    virtual void afterInsertPassage(Passage*) {}
    virtual void beforeUpdatePassage(PassageEvent) {}
    virtual void afterUpdatePassage(PassageEvent) {}
    virtual void beforeDeletePassage(Passage*) {}
    // The passage that was deleted.
    virtual void afterDeletePassage(void*) {}
};
