#pragma once
// Room for runs of ints handed out one after the other from large blocks, for
// what a full calculation writes once and lets go of all at once: a run costs
// no block of its own and needs no free. A reset lets go of every run and
// keeps the blocks used for the next ones, so that a calculation done again
// writes into memory it has had before.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace vn::statistics {

class IntArena {
public:
    // Room for n ints, valid until the next reset; null for none.
    int* take(std::size_t n) {
        if (n == 0) return nullptr;
        if (left < n) {
            // The next block, kept from before the last reset when it is
            // large enough.
            while (used < blocks.size() && blocks[used].size < n)
                blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(used));
            if (used == blocks.size()) {
                const std::size_t size = std::max<std::size_t>(BLOCK, n);
                blocks.push_back({std::make_unique_for_overwrite<int[]>(size), size});
            }
            next = blocks[used].ids.get();
            left = blocks[used].size;
            ++used;
        }
        int* run = next;
        next += n;
        left -= n;
        return run;
    }
    // Lets go of the runs; the blocks they took stay for the next ones.
    void reset() {
        blocks.resize(used);
        used = 0;
        next = nullptr;
        left = 0;
    }
    // Lets go of the runs and of every block.
    void release() {
        reset();
        blocks.clear();
    }

private:
    static constexpr std::size_t BLOCK = 1u << 16;
    struct Block {
        std::unique_ptr<int[]> ids;
        std::size_t size;
    };
    std::vector<Block> blocks;
    // The first `used` blocks hold runs; `left` ints are free from `next` on.
    std::size_t used = 0;
    int* next = nullptr;
    std::size_t left = 0;
};

}  // namespace vn::statistics
