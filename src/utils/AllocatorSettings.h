#pragma once
// How the process's memory allocator works, set once when the program starts,
// and what long steps ask of it on the way.

namespace vn::memory {

// Small blocks that are freed go back to the heap, merged with their free
// neighbours, at once (beyond the few per size that each thread keeps for
// reuse). The allocator's default keeps them in lists of their own and
// merges all of them in one go whenever a large block is freed or asked for:
// after the load, merge, undo or redo of a large project that walk visits
// millions of blocks scattered over the heap. Does nothing where the C library
// has no such setting, and under the address sanitizer.
void useDirectFrees();

// Has the allocator sort the blocks freed since its last such request into
// its lists now, while they are at hand: otherwise the next request that its
// per-thread cache cannot serve sorts them all, after a long step that freed
// millions of them (an undo of a large merge) with each one far out of the
// caches. Costs little when little was freed. Changes nothing else.
void sortFreedBlocks();

}  // namespace vn::memory
