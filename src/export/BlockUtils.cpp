/*
 * Cuts a chain of blocks into lists and turns such lists into document ranges. buildBlockLists
 * asks a predicate, for which sameLeader and adjecting have the right form, about neighbouring
 * blocks only. The range functions then read start, end and document from the blocks of one list.
 * Lists hold plain pointers, so they are valid only as long as the blocks exist.
 */
#include "export/BlockUtils.h"

#include <boost/make_shared.hpp>

#include <iostream>

#include "data/Document.h"
#include "data/Passage.h"
#include "editor/Block.h"
#include "utils/Converter.h"

std::list<BlockList> BlockUtils::buildBlockLists(Block* first, BlockPredicate predicate) {
    std::list<BlockList> lists;
    BlockList current;
    for (Block* block = first; block != nullptr; block = block->getNextBlock()) {
        // The last block of the list is asked, not the first, so a list can link blocks that would
        // not match directly.
        if (!current.empty() && !predicate(current.back(), block)) {
            lists.push_back(std::move(current));
            // A moved-from list has no guaranteed content; clear makes it empty for certain.
            current.clear();
        }
        current.push_back(block);
    }
    // The last list has no following block to close it. A null `first` gives no lists.
    if (!current.empty()) lists.push_back(std::move(current));
    return lists;
}

bool BlockUtils::sameLeader(Block* a, Block* b) {
    return a->getGroupLeader() == b->getGroupLeader();
}

bool BlockUtils::adjecting(Block* a, Block* b) {
    return Passage::onlyBlockSeparatorsBetweenPassages(a, b);
}

Range BlockUtils::getQuotableRange(const BlockList& list) {
    const Block* first = list.front();
    const Document* document = first->getDocument().get();
    int end = first->getEnd();
    // Blocks of other documents are passed over: 20-40, a foreign block, then 40-90 give start 20
    // and length 70.
    for (const Block* block : list) {
        if (block->getDocument().get() == document) end = block->getEnd();
    }
    return Range(first->getStart(), end - first->getStart());
}

std::wstring BlockUtils::buildReferenceString(const BlockList& list) {
    return list.front()->getDocument()->getReferenceString(getQuotableRange(list));
}

// Blocks 0-10 and 11-20 with only separators between them become one range with start 0 and length
// 20; a block 50-60 after other text then gives start 50 and length 10.
std::list<boost::shared_ptr<DocRange>> BlockUtils::buildBlockPassages(BlockList list) {
    std::list<boost::shared_ptr<DocRange>> passages;
    if (list.empty()) return passages;
    auto it = list.begin();
    Block* previous = *it;
    boost::shared_ptr<Document> document = previous->getDocument();
    int start = previous->getStart();
    int end = previous->getEnd();
    for (++it; it != list.end(); ++it) {
        Block* block = *it;
        if (Passage::onlyBlockSeparatorsBetweenPassages(previous, block)) {
            end = block->getEnd();
        } else {
            passages.push_back(boost::make_shared<DocRange>(document, Range(start, end - start)));
            document = block->getDocument();
            start = block->getStart();
            end = block->getEnd();
        }
        // Moves on in both cases, so each block is compared with its direct neighbour and not with
        // the start of the run.
        previous = block;
    }
    // The run still open at the end is added here.
    passages.push_back(boost::make_shared<DocRange>(document, Range(start, end - start)));
    return passages;
}

void BlockUtils::printBlockList(const BlockList& list) {
    int index = 0;
    for (const Block* block : list) {
        const std::wstring& content = block->getDocument()->getContent();
        std::wstring head;
        if (block->getStart() < static_cast<int>(content.size()))
            head = content.substr(static_cast<size_t>(block->getStart()), 10);
        // The ten characters may reach into the next block: a block of length 4 shows only 4.
        if (static_cast<int>(head.size()) > block->getLength()) head.resize(static_cast<size_t>(std::max(0, block->getLength())));
        std::cout << "Block No." << index++ << ": '" << Converter::wstr2str(head) << "'" << std::endl;
    }
}
