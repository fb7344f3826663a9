#include "editor/ChainGeometry.h"

#include <algorithm>

#include "editor/Block.h"

bool ChainGeometry::holds(const Block* first) const {
    return known && first == chainFirst && chainChangesSeen == Block::getChainChanges() &&
           sizeChangesSeen == Block::getSizeChanges();
}

void ChainGeometry::ensure(Block* first) {
    if (holds(first)) return;
    if (known && first == chainFirst && chainChangesSeen == Block::getChainChanges()) {
        learnTops();
        return;
    }
    blocks.clear();
    tops.clear();
    byDocument.clear();
    // The tables are sized first: grown block by block, a long text's would
    // leave the heap holding all the smaller arrays they outgrew.
    std::size_t count = 0;
    {
        const Document* lastDocument = nullptr;
        std::size_t run = 0;
        auto reserveRun = [&] {
            if (run > 0) {
                Indices& indices = byDocument[lastDocument].indices;
                indices.reserve(indices.capacity() + run);
            }
        };
        for (Block* b = first; b; b = b->getNextBlock(), ++count, ++run) {
            const Document* d = b->getDocument().get();
            if (d != lastDocument) {
                reserveRun();
                lastDocument = d;
                run = 0;
            }
        }
        reserveRun();
    }
    blocks.reserve(count);
    tops.reserve(count + 1);
    tops.push_back(0);
    const Document* lastDocument = nullptr;
    DocumentBlocks* ofLast = nullptr;
    for (Block* b = first; b; b = b->getNextBlock()) {
        const Document* d = b->getDocument().get();
        if (d != lastDocument || !ofLast) {
            ofLast = &byDocument[d];
            lastDocument = d;
        }
        if (!ofLast->indices.empty() && blocks[ofLast->indices.back()]->getEnd() > b->getStart())
            ofLast->ascending = false;
        ofLast->indices.push_back(static_cast<Index>(blocks.size()));
        blocks.push_back(b);
        tops.push_back(tops.back() + b->getSize().GetHeight());
    }
    chainFirst = first;
    chainChangesSeen = Block::getChainChanges();
    sizeChangesSeen = Block::getSizeChanges();
    movedUpTo = NONE;
    shift = 0;
    lastFound = 0;
    known = true;
}

void ChainGeometry::learnTops() {
    // The chain's links stand as learnt: only sizes changed outside a layout
    // pass, and the blocks and their documents' tables still hold.
    for (std::size_t i = 0; i < blocks.size(); ++i) tops[i + 1] = tops[i] + blocks[i]->getSize().GetHeight();
    sizeChangesSeen = Block::getSizeChanges();
    movedUpTo = NONE;
    shift = 0;
}

void ChainGeometry::forget() {
    known = false;
    chainFirst = nullptr;
    blocks.clear();
    blocks.shrink_to_fit();
    tops.clear();
    tops.shrink_to_fit();
    byDocument.clear();
    movedUpTo = NONE;
    shift = 0;
}

const ChainGeometry::Indices* ChainGeometry::blocksOf(const Document* document, bool& ascending) const {
    const auto found = byDocument.find(document);
    ascending = found != byDocument.end() && found->second.ascending;
    return found == byDocument.end() ? nullptr : &found->second.indices;
}

std::size_t ChainGeometry::firstEndingFrom(const Indices& ofDocument, int position) const {
    const auto it = std::lower_bound(ofDocument.begin(), ofDocument.end(), position,
                                     [this](Index i, int p) { return blocks[i]->getEnd() < p; });
    return static_cast<std::size_t>(it - ofDocument.begin());
}

std::size_t ChainGeometry::indexAt(long y) const {
    if (blocks.empty()) return NONE;
    // The first block whose bottom (the next one's top) reaches y; the tops
    // grow along the chain, so its own top lies at or above y.
    const auto it = std::lower_bound(tops.begin() + 1, tops.end(), y);
    if (it == tops.end()) return NONE;
    const std::size_t i = static_cast<std::size_t>(it - tops.begin()) - 1;
    return tops[i] <= y ? i : NONE;
}

std::size_t ChainGeometry::indexOf(const Block* block) const {
    if (!block) return NONE;
    // Mostly the block asked for last or one beside it.
    for (std::size_t near : {lastFound, lastFound + 1, lastFound - 1})
        if (near < blocks.size() && blocks[near] == block) return lastFound = near;
    const auto it = std::find(blocks.begin(), blocks.end(), block);
    if (it == blocks.end()) return NONE;
    return lastFound = static_cast<std::size_t>(it - blocks.begin());
}

void ChainGeometry::moveTopsUpTo(std::size_t last) {
    if (movedUpTo == NONE || last <= movedUpTo) return;
    if (shift != 0)
        for (std::size_t j = movedUpTo + 1; j <= last; ++j) tops[j] += shift;
    movedUpTo = last;
}

void ChainGeometry::setHeight(std::size_t i, int height) {
    // A block before one handed over already: the tops are moved to the
    // end first, and the pass goes on from this block.
    if (movedUpTo != NONE && i < movedUpTo) {
        moveTopsUpTo(blocks.size());
        movedUpTo = NONE;
        shift = 0;
    }
    // Block i's top is the pass's then, its bottom still the one learnt
    // (moved by the changes before it).
    moveTopsUpTo(i);
    if (shift == 0 && tops[i + 1] - tops[i] == height) return;
    shift = tops[i] + height - tops[i + 1];
    tops[i + 1] = tops[i] + height;
    movedUpTo = i + 1;
}

void ChainGeometry::finishHeights(std::uint64_t sizesBefore, std::uint64_t sizesAfter) {
    moveTopsUpTo(blocks.size());
    movedUpTo = NONE;
    shift = 0;
    // The pass's own changes are the heights just handed over; any other
    // size change since the chain was learnt leaves it to be learnt again.
    if (sizeChangesSeen == sizesBefore) sizeChangesSeen = sizesAfter;
}
