// How an editor follows the changes of the project under it, and the flush
// that makes an off-screen rebuilt content the shown one.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "controllers/StatusController.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "gui/VnButton.h"
#include "pins/CodeAssignmentDlg.h"

namespace {

int activeContext() { return CommandRegistry::getContext(Project::getActiveProject()); }

// A stretch of a document as a block shows it.
struct BlockKey {
    Document* document;
    int start;
    int length;
    bool operator==(const BlockKey& other) const {
        return document == other.document && start == other.start && length == other.length;
    }
};
struct BlockKeyHash {
    std::size_t operator()(const BlockKey& key) const {
        std::size_t h = std::hash<const void*>()(key.document);
        h = h * 1000003u ^ std::hash<int>()(key.start);
        return h * 1000003u ^ std::hash<int>()(key.length);
    }
};

// An old block of the buffer block's document whose range meets the buffer
// block's (or equals it); null when there is none. The old blocks of each
// document are sorted by their start.
Block* overlappingBlock(const std::unordered_map<Document*, std::vector<Block*>>& oldByStart, const Block* b) {
    const auto found = oldByStart.find(b->getDocument().get());
    if (found == oldByStart.end()) return nullptr;
    const std::vector<Block*>& blocks = found->second;
    // The old blocks that start at or before the buffer block's end, the
    // latest first; a few are looked at (blocks of one document overlap only
    // where a stretch is shown twice).
    auto it = std::upper_bound(blocks.begin(), blocks.end(), b->getEnd(),
                               [](int end, const Block* v) { return end < v->getStart(); });
    for (int looked = 0; it != blocks.begin() && looked < 8; ++looked) {
        Block* v = *--it;
        if (b->intersects(v->getRange()) || b->getRange() == v->getRange()) return v;
    }
    return nullptr;
}

}  // namespace

void Editor::afterUpdateDocument(DocumentEvent event) {
    Document* doc = event.getDocument();
    const Range r = event.getRange();
    const EditMode mode = event.getMode();
    const int property = static_cast<int>(event.getProperty());
    if (property == static_cast<int>(DocumentProperty::TIMESTAMPS) && mode == EditMode::MOVE) {
        geometry.ensure(startBlock);
        bool ascending = false;
        if (const ChainGeometry::Indices* ofDocument = geometry.blocksOf(doc, ascending)) {
            // Ascending blocks start in order too: those from the change on
            // are the last ones.
            auto from = ofDocument->begin();
            if (ascending)
                from = std::lower_bound(ofDocument->begin(), ofDocument->end(), r.getStart(),
                                        [this](std::size_t i, int p) { return geometry.at(i)->getStart() < p; });
            for (auto it = from; it != ofDocument->end(); ++it)
                if (geometry.at(*it)->getStart() >= r.getStart()) geometry.at(*it)->refreshTimestamp();
        }
        return;
    }
    if (property == static_cast<int>(DocumentProperty::STYLING)) {
        for (Block* b = startBlock; b; b = b->getNextBlock())
            if (b->getDocument().get() == doc && b->intersects(r)) b->setDirty(true);
        renderAll(true, wxString());
        return;
    }
    if (!(property & 3)) return;

    clearSelections();
    bool changed = false;
    const bool removal = mode == EditMode::DELETE;
    // The document's blocks in chain order, over the array of the chain.
    geometry.ensure(startBlock);
    bool ascending = false;
    static const ChainGeometry::Indices none;
    const ChainGeometry::Indices* known = geometry.blocksOf(doc, ascending);
    const ChainGeometry::Indices& ofDocument = known ? *known : none;
    // In ascending blocks, those that end before the last one ending before
    // the change neither touch it nor frame it with their next one.
    std::size_t at = 0;
    if (ascending) {
        const std::size_t ending = geometry.firstEndingFrom(ofDocument, r.getStart());
        at = ending > 0 ? ending - 1 : 0;
    }
    while (at < ofDocument.size()) {
        Block* b = geometry.at(ofDocument[at]);
        if (b->getRange().mergeable(r)) {
            changed = true;
            if (removal) {
                const boost::shared_ptr<Document> shown = b->getDocument();
                Block::narrowBlock(b, r, startBlock);
                setCaretPositionAndScroll(r.getStart(), shown, 9);
            } else {
                Block::extendBlock(b, r, ascending);
                // Behind the inserted text, also when the insert split the
                // block and its end now lies in a later one.
                b->setCaret(r.getEnd(), true);
            }
            break;
        }
        Block* next = at + 1 < ofDocument.size() ? geometry.at(ofDocument[at + 1]) : nullptr;
        if (next && b->getEnd() <= r.getStart() && r.getEnd() <= next->getStart()) {
            Block::moveBlocks(next, removal ? -r.getLength() : r.getLength());
            changed = true;
            break;
        }
        ++at;
    }
    // Memo boxes of comments ending right where the change starts are rebuilt.
    if (r.getStart() > 0)
        if (const auto shared = DocumentRegistry::getDocument(doc))
            for (const auto& comment : PassageRegistry::getComments(shared, Range(r.getStart() - 1, 1)))
                if (comment->getEnd() == r.getStart()) refreshComment(comment);
    if (changed) {
        renderAll(true, wxString());
        if (Block* caret = getBlockWithCaret())
            scrollForwardToCaret(startBlock, caret->getCaretPos(), caret->getDocument().get(), 0, 10);
    }
}

void Editor::beforeDeleteDocument(Document* document) {
    if (!document || !startBlock) return;
    startBlock = Block::deleteBlocksForDocument(startBlock, document, nullptr);
    if (!startBlock) addText(DocumentRegistry::getNullDocument(), 0, 0, false, nullptr);
    commentMarkersDirty = true;
    Refresh();
    renderAll(true, wxString());
}

void Editor::afterUpdateCode(Code*, Code::Property property) {
    if (property == Code::Property::COLOUR) Refresh();
}

void Editor::beforeDeleteCode(Code* code) {
    if (lastCodingCode && lastCodingCode.get() == code) lastCodingCode.reset();
}

void Editor::beforeInsertPassage(boost::shared_ptr<Passage> passage) {
    if (!boost::dynamic_pointer_cast<Comment>(passage) || activeContext() != CommandContext::EDITOR_DRAG ||
        dragCommentRange != Range::NULL_RANGE)
        return;
    if (!PassageRegistry::getComments(passage->getDocument(), passage->getRange()).empty())
        dragCommentRange = passage->getRange();
}

void Editor::afterInsertPassage(Passage* passage) {
    commentMarkersDirty = true;
    Refresh();
    // A comment inserted over the range of one a handle drag removed or merged
    // gets its memo box opened again.
    auto* comment = dynamic_cast<Comment*>(passage);
    if (!comment || activeContext() != CommandContext::EDITOR_DRAG || dragCommentRange == Range::NULL_RANGE ||
        !comment->getRange().intersects(dragCommentRange))
        return;
    if (auto shared = boost::dynamic_pointer_cast<Comment>(PassageRegistry::getPassage(comment)))
        showComments({shared}, false);
}

void Editor::beforeUpdatePassage(PassageEvent) {}

void Editor::afterUpdatePassage(PassageEvent event) {
    Refresh();
    // A comment whose range changed gets its memo box rebuilt.
    Passage* passage = event.getPassage();
    if (!passage || event.getMode() != EditMode::CHANGE || !(event.getProperty() & 1)) return;
    auto* changed = dynamic_cast<Comment*>(passage);
    // Only a box that is open has anything to rebuild; an edit moves every
    // comment behind it, so the others must cost nothing.
    if (!changed || !changed->getMemo() || !Block::findFirstBlockForDoc(startBlock, changed->getMemo().get())) return;
    if (auto comment = boost::dynamic_pointer_cast<Comment>(PassageRegistry::getPassage(passage))) {
        refreshComment(comment);
        renderAll(true, wxString());
    }
}

void Editor::afterShiftPassages(const std::vector<Passage*>&) {
    // Moved passages keep their ranges' lengths: no comment box changes.
    Refresh();
}

void Editor::beforeDeletePassage(Passage* passage) {
    hoveredPassages.remove_if([passage](const auto& p) { return p.get() == passage; });
    if (passage && passage->getType() == PassageType::COMMENT && dynamic_cast<Comment*>(passage) &&
        activeContext() == CommandContext::EDITOR_DRAG)
        dragCommentRange = passage->getRange();
}

void Editor::afterDeletePassage(void* passage) {
    const auto held = passageHandler.getPassage();
    if (passage && held && held.get() == passage) {
        passageHandler.clear();
        if (codeAssignmentDlg) codeAssignmentDlg->Hide();
        if (memoButton) memoButton->Hide();
    }
    commentMarkersDirty = true;
    Refresh();
}

void Editor::onCommandEvent(CommandEvent* event) {
    if (!event) return;
    const auto type = event->getEventType();
    if (type == CommandEventType::CONTEXT_START && event->getContext() == CommandContext::MERGE_PROJECTS) {
        savedScrollPos = getScrollPosPair();
        if (savedScrollPos.document) savedScrollDocument = DocumentRegistry::getDocument(savedScrollPos.document);
        return;
    }
    if (type != CommandEventType::CONTEXT_END) return;
    if (event->getContext() == CommandContext::EDITOR_DRAG) {
        dragCommentRange = Range::NULL_RANGE;
        return;
    }
    if (event->getContext() != CommandContext::MERGE_PROJECTS) return;
    updateShowMemos();
    if (!savedScrollDocument) return;
    if (auto memo = boost::dynamic_pointer_cast<Memo>(savedScrollDocument)) {
        auto comment = boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock());
        if (comment && !PassageRegistry::getPassage(comment.get())) {
            auto others = PassageRegistry::getComments(comment->getDocument(), comment->getRange());
            if (!others.empty()) savedScrollDocument = others.back()->getMemo();
        }
    }
    int p = savedScrollPos.position;
    int o = savedScrollPos.offset;
    if (savedScrollDocument->getContentLength() < p) {
        p = savedScrollDocument->getContentLength();
        o = 0;
    }
    savedScrollPos.position = p;
    savedScrollPos.offset = o;
    savedScrollPos.document = savedScrollDocument.get();
    scrollForwardToCaret(startBlock, p, savedScrollDocument.get(), o, 1);
    savedScrollDocument.reset();
}

void Editor::flushBuffer(const wxString& statusText) {
    int n = 0;
    for (Block* b = bufferStartBlock; b; b = b->getNextBlock()) ++n;
    int lastPercent = 0;
    int i = 0;
    // The old blocks by document and range, in chain order: a buffer block
    // takes over the first old block of its very stretch (the blocks of one
    // stretch are chained through `laterOfStretch`). Besides, by document and
    // start, for the measures of a buffer block that shows something else:
    // learnt when the first such block comes.
    std::vector<Block*> old;
    for (Block* v = startBlock; v; v = v->getNextBlock()) old.push_back(v);
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::unordered_map<BlockKey, std::pair<std::size_t, std::size_t>, BlockKeyHash> oldByStretch;  // first, last
    oldByStretch.reserve(old.size());
    std::vector<std::size_t> laterOfStretch(old.size(), NONE);
    for (std::size_t k = 0; k < old.size(); ++k) {
        const Block* v = old[k];
        const auto [at, added] =
            oldByStretch.try_emplace(BlockKey{v->getDocument().get(), v->getStart(), v->getLength()}, k, k);
        if (added) continue;
        laterOfStretch[at->second.second] = k;
        at->second.second = k;
    }
    std::unordered_map<Document*, std::vector<Block*>> oldByStart;
    bool byStartKnown = false;

    for (Block* b = bufferStartBlock; b; ++i) {
        if (!statusText.empty() && n > 0) {
            const int percent = static_cast<int>(100.0 / n * i);
            if (percent != lastPercent) {
                StatusController::getInstance().setStatusText(statusText, 1000, percent, wxNullColour);
                lastPercent = percent;
            }
        }
        Block* reuse = nullptr;
        auto same = oldByStretch.find(BlockKey{b->getDocument().get(), b->getStart(), b->getLength()});
        if (same != oldByStretch.end() && same->second.first != NONE) {
            reuse = old[same->second.first];
            same->second.first = laterOfStretch[same->second.first];
            // One that does not show its stretch as laid out is laid out
            // again, as a new block would be.
            if (!reuse->showsItsStretch()) reuse->setDirty(true);
        }
        if (!reuse) {
            // Laid out anew; the tokens an old block of the same place has
            // measured are taken over.
            if (!byStartKnown) {
                for (Block* v : old) oldByStart[v->getDocument().get()].push_back(v);
                for (auto& [doc, blocks] : oldByStart)
                    std::stable_sort(blocks.begin(), blocks.end(),
                                     [](const Block* a, const Block* c) { return a->getStart() < c->getStart(); });
                byStartKnown = true;
            }
            Block* near = overlappingBlock(oldByStart, b);
            if (near && !near->getCurrentStyledText().empty()) {
                StyledText fresh = b->getCurrentStyledText();
                if (fresh.empty()) fresh = b->createStyledText(zoom, -1);
                fresh.reuseContentFrom(near->getCurrentStyledText());
                b->setStyledText(fresh);
            }
            b = b->getNextBlock();
            continue;
        }
        // The old block takes the buffer block's place.
        Block* v = reuse;
        Block* vPrev = v->getPrevBlock();
        Block* vNext = v->getNextBlock();
        if (vPrev) vPrev->setNextBlock(vNext);
        if (vNext) vNext->setPrevBlock(vPrev);
        if (startBlock == v) startBlock = vNext;
        Block* bPrev = b->getPrevBlock();
        Block* bNext = b->getNextBlock();
        v->setPrevBlock(bPrev);
        v->setNextBlock(bNext);
        if (bPrev) bPrev->setNextBlock(v);
        if (bNext) bNext->setPrevBlock(v);
        if (bufferStartBlock == b) bufferStartBlock = v;
        if (b->getGroupLeader() == b) {
            for (Block* f = bNext; f && f->getGroupLeader() == b; f = f->getNextBlock()) f->setGroupLeader(v);
            v->setGroupLeader(v);
        } else {
            v->setGroupLeader(b->getGroupLeader());
        }
        b->setPrevBlock(nullptr);
        b->setNextBlock(nullptr);
        delete b;
        b = bNext;
    }
    clearSelections();
    if (codeAssignmentDlg && codeAssignmentDlg->IsShown()) codeAssignmentDlg->Hide();
    Block::deleteAllBlock(startBlock);
    startBlock = bufferStartBlock;
    bufferStartBlock = nullptr;
    commentMarkersDirty = true;
    // Blocks taken over from the old chain keep their layout; the new ones
    // are dirty and get laid out.
    delayedRenderAll(true, wxString());
}
