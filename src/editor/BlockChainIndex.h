#pragma once
// Where each document's blocks end in one chain, so that adding a block of a
// plain document (a text, or a memo without a live owner) finds its place by
// walking back from its document's last block instead of from the chain's
// end. The record is learnt in one walk and kept up to date by the additions
// made through it; any other change of any chain makes it learn again.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

class Block;
class Document;

class BlockChainIndex {
public:
    // As Block::addBlock followed by the new block's autoSplitBlock: the
    // block goes where getInsertionBlock places it, and the same blocks
    // come out. Returns the chain's first block.
    Block* addAndSplit(Block* first, Block*& newBlock);
    void forget();

private:
    bool knows(Block* first) const;
    void learn(Block* first);

    bool known = false;
    Block* chainFirst = nullptr;
    std::uint64_t changesSeen = 0;
    // For each document with blocks in the chain a block of it behind which
    // none of its blocks stand.
    std::unordered_map<const Document*, Block*> lastOfDocument;
    // Documents whose blocks may stand behind the block kept for them (or
    // that have blocks and none kept): the next addition of one learns again.
    std::unordered_set<const Document*> unsure;

    // The memos of texts stand in one run at the chain's end, and a new one
    // goes in front of that run: where the walk from the end stopped, as long
    // as the chain changed only by memos of texts added through here and the
    // new memo has no block in the run yet. Filling a view with the memos of
    // thousands of texts walks the run once instead of once per memo.
    struct TextMemoRun {
        bool valid = false;
        Block* chainFirst = nullptr;
        std::uint64_t changesSeen = 0;
        // The block the run follows; null when the run begins the chain.
        Block* stop = nullptr;
        std::unordered_set<const Document*> documents;
    };
    bool holds(const TextMemoRun& run, Block* first) const;
    TextMemoRun textMemoRun;
};
