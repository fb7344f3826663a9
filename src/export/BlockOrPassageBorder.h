#pragma once
// Where a block or a passage begins or ends: sorted together, the borders
// tell which passages reach into which block.
#include <boost/shared_ptr.hpp>

#include "utils/PassageOrder.h"

class Block;
class Passage;

class BlockOrPassageBorder : public RangeBorder {
public:
    BlockOrPassageBorder(int position, bool opening, Block* block) : RangeBorder(position, opening), block(block) {}
    BlockOrPassageBorder(int position, bool opening, const boost::shared_ptr<Passage>& passage)
        : RangeBorder(position, opening), passage(passage) {}

    Block* getBlock() const { return block; }
    const boost::shared_ptr<Passage>& getPassage() const { return passage; }

private:
    Block* block = nullptr;
    boost::shared_ptr<Passage> passage;
};
