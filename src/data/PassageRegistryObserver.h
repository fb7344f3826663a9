#pragma once
// Observer of the codings and comments of projects. Every operation does
// nothing by default.
#include <boost/shared_ptr.hpp>

#include <vector>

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

    // Many passages of one document that move by one distance together (the
    // passages behind an insertion of text). An observer that takes such a
    // shift whole is told once before the first passage moves and once after
    // the last, with the passages in the order they move; to every other
    // observer each passage is a move of its own (before and after update,
    // mode move, the range), one after the other.
    virtual bool takesShiftsWhole() const { return false; }
    virtual void beforeShiftPassages(const std::vector<Passage*>&) {}
    virtual void afterShiftPassages(const std::vector<Passage*>&) {}
};
