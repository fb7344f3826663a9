#pragma once
// The blocks of an editor's text chain in their order, with the top of each
// (a block's height is the next one's top less its own), learnt in one walk of the chain and kept while no chain's
// links change and no block's laid-out size changes but through the
// editor's own layout pass, which hands the new heights over. The block at
// a height is then found by bisection and a block's top read off, and the
// editor's other walks over the chain run over an array instead of the
// links, whose blocks lie all over the heap.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Block;
class Document;

class ChainGeometry {
public:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    // Whether what was learnt still holds for the chain from `first`.
    bool holds(const Block* first) const;
    // Learns the chain from `first` again unless what was learnt holds (only
    // the tops when the links stand still and only sizes changed).
    void ensure(Block* first);
    void forget();

    std::size_t size() const { return blocks.size(); }
    Block* at(std::size_t i) const { return blocks[i]; }
    // The sum of the heights of the blocks before block i (i == size():
    // of all).
    long topOf(std::size_t i) const { return tops[i]; }
    long total() const { return tops.back(); }
    // The first block with top <= y <= top + height (y from the first
    // block's top), NONE when there is none.
    std::size_t indexAt(long y) const;
    // Where the block stands, NONE when it is not in the chain.
    std::size_t indexOf(const Block* block) const;

    // Where blocks stand in the chain: four bytes each (a chain of more
    // blocks would not fit in memory anyway).
    using Index = std::uint32_t;
    using Indices = std::vector<Index>;

    // The blocks of a document in chain order (their indices), null when
    // the document has none. `ascending` tells whether each of them ended at
    // or before the next one's start when the chain was learnt; the edits
    // that the editor follows move, grow, cut or merge a document's blocks
    // together and keep that order, and any other change of the chain lets
    // it be learnt again.
    const Indices* blocksOf(const Document* document, bool& ascending) const;
    // For a document whose blocks are ascending: the place in blocksOf of
    // its first block that ends at or after `position` (its size: none).
    std::size_t firstEndingFrom(const Indices& ofDocument, int position) const;

    // The layout pass: the height of block i as it is now, handed over in
    // chain order (the tops behind the last one handed over are moved along
    // as the pass goes on, those behind the pass's end in finishHeights,
    // which also takes the size changes of the pass (the block counter's
    // values before and after it) as seen). The tops are read after the pass.
    void setHeight(std::size_t i, int height);
    void finishHeights(std::uint64_t sizesBefore, std::uint64_t sizesAfter);

private:
    const Block* chainFirst = nullptr;
    bool known = false;
    std::uint64_t chainChangesSeen = 0;
    std::uint64_t sizeChangesSeen = 0;
    std::vector<Block*> blocks;
    // size() + 1 entries: tops[i] is the top of block i, the last the total.
    std::vector<long> tops;
    struct DocumentBlocks {
        Indices indices;
        bool ascending = true;
    };
    std::unordered_map<const Document*, DocumentBlocks> byDocument;
    // In a layout pass: tops[i] for i <= movedUpTo are the pass's, those
    // behind it are still to be moved by `shift`.
    std::size_t movedUpTo = NONE;
    long shift = 0;
    void moveTopsUpTo(std::size_t last);
    void learnTops();
    mutable std::size_t lastFound = 0;
};
