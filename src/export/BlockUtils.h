#pragma once
// The editor's chain of blocks as lists of blocks that belong together, the
// document ranges such a list covers, and its quotation reference.
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

#include "utils/Range.h"

class Block;
class DocRange;

using BlockList = std::list<Block*>;
using BlockPredicate = bool (*)(Block*, Block*);

class BlockUtils {
public:
    // Walks the chain from the first block; a block for which the predicate,
    // asked with the last block of the current list, says no starts a new
    // list. No list is empty.
    static std::list<BlockList> buildBlockLists(Block* first, BlockPredicate predicate);
    static bool sameLeader(Block* a, Block* b);
    // Only block separators lie between the two.
    static bool adjecting(Block* a, Block* b);
    // From the first block's start to the end of the list's last block in the
    // first block's document. The list must not be empty.
    static Range getQuotableRange(const BlockList& list);
    static std::wstring buildReferenceString(const BlockList& list);
    // One range per run of blocks with only block separators between them.
    static std::list<boost::shared_ptr<DocRange>> buildBlockPassages(BlockList list);
    static void printBlockList(const BlockList& list);
};
