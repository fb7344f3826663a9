#include "commands/PassageCommand.h"

#include <memory>

#include <boost/make_shared.hpp>
#include <wx/log.h>

#include <algorithm>
#include <vector>

#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "commands/FusionDocumentContentCommand.h"
#include "commands/RedoJournal.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"

namespace {
// The kind is asked first: a cast across the passage classes' several bases
// is dear, and a bulk delete asks once per passage.
boost::shared_ptr<Coding> asCoding(const boost::shared_ptr<Passage>& passage) {
    if (!passage || passage->getType() != PassageType::CODING) return {};
    return boost::dynamic_pointer_cast<Coding>(passage);
}
boost::shared_ptr<Comment> asComment(const boost::shared_ptr<Passage>& passage) {
    if (!passage || passage->getType() != PassageType::COMMENT) return {};
    return boost::dynamic_pointer_cast<Comment>(passage);
}
bool isNullMemo(const boost::shared_ptr<Memo>& memo) {
    return !memo || memo == DocumentRegistry::getNullMemo();
}
bool isRegistered(const boost::shared_ptr<Passage>& passage) {
    return passage && PassageRegistry::getPassage(passage.get()) != nullptr;
}

// Tells the passages of a document that stay registered while its content
// changes: each was registered when the walk began, and stays so until a
// passage is removed (the test is then made in full).
class RegisteredWhileWalking : public PassageRegistryObserver {
public:
    explicit RegisteredWhileWalking(const boost::shared_ptr<Document>& document) : document(document) {
        PassageRegistry::enregisterObserver(*this, false);
    }
    ~RegisteredWhileWalking() override { PassageRegistry::deregisterObserver(*this); }
    RegisteredWhileWalking(const RegisteredWhileWalking&) = delete;
    RegisteredWhileWalking& operator=(const RegisteredWhileWalking&) = delete;

    void beforeDeletePassage(Passage*) override { removed = true; }
    // For a passage of the document's list taken when the walk began.
    bool isStillRegistered(const boost::shared_ptr<Passage>& passage) const {
        if (!removed && passage && passage->getDocument() == document) return true;
        return isRegistered(passage);
    }

private:
    boost::shared_ptr<Document> document;
    bool removed = false;
};

// New codings, comments and comment memos, made afresh on a first run and
// the same objects again when the outermost command is redone.
boost::shared_ptr<Coding> makeCoding(const boost::shared_ptr<Document>& document, const Range& range,
                                     const boost::shared_ptr<Code>& code) {
    auto coding = RedoJournal::reuse<Coding>([](const auto& c) { return !isRegistered(c); });
    if (!coding) {
        coding = PassageRegistry::create(document, range, code);
        RedoJournal::record(coding);
        return coding;
    }
    coding->setDocument(document);
    coding->setRange(range);
    coding->setCode(code);
    PassageRegistry::setRecent(coding);
    return coding;
}

boost::shared_ptr<Comment> makeComment(const boost::shared_ptr<Document>& document, const Range& range) {
    auto comment = RedoJournal::reuse<Comment>([](const auto& c) { return !isRegistered(c); });
    if (comment) {
        comment->setDocument(document);
        comment->setRange(range);
        PassageRegistry::setRecent(comment);
    } else {
        comment = PassageRegistry::create(document, range, DocumentRegistry::getNullMemo());
        RedoJournal::record(comment);
    }
    auto memo = RedoJournal::reuse<Memo>([](const auto& m) { return DocumentRegistry::getIndex(m) < 0; });
    if (memo) {
        if (memo->getContentLength() > 0) memo->removeContent(Range(0, memo->getContentLength()));
        memo->getStyles() = StyleList();
    } else {
        memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment));
        RedoJournal::record(memo);
    }
    comment->setMemo(memo);
    return comment;
}
}  // namespace

// The project a command on the document or passage acts on: the document's,
// or the active project when there is no document.
boost::shared_ptr<Project> PassageCommand::projectOf(const boost::shared_ptr<Document>& document) {
    return document ? document->getProject() : Project::getActiveProject();
}

boost::shared_ptr<Project> PassageCommand::projectOf(const boost::shared_ptr<Passage>& passage) {
    return passage ? projectOf(passage->getDocument()) : Project::getActiveProject();
}

void PassageCommand::askAhead(int stage) const {
    if (stage == 0) {
        __builtin_prefetch(extra.get());
        PassageRegistry::prefetch(passage.get());
        return;
    }
    const Code* code = nullptr;
    const Document* document = nullptr;
    if (passage && passage->getType() == PassageType::CODING) {
        code = static_cast<const Coding*>(passage.get())->getCode().get();
        document = passage->getDocument().get();
    } else if (!passage && extra) {
        code = extra->code.get();
        document = extra->document.get();
    }
    static_assert(ASK_STAGES == PassageRegistry::LOOKUP_STAGES + 1, "one stage for the command, then the lookup's");
    // A new coding or one registered again is filed under its code.
    const bool filing = mode == EditMode::NEW || mode == EditMode::INSERT;
    if (code != nullptr) PassageRegistry::prefetchLookup(code, document, stage - 1, filing);
}

// Factories.

PassageCommand* PassageCommand::createNewCodingCommand(const boost::shared_ptr<Document>& document,
                                                       const Range& range, const boost::shared_ptr<Code>& code) {
    return new PassageCommand(document, range, code);
}

PassageCommand* PassageCommand::createNewCommentCommand(const boost::shared_ptr<Document>& document,
                                                        const Range& range) {
    return new PassageCommand(document, range);
}

PassageCommand* PassageCommand::createInsertPassageCommand(const boost::shared_ptr<Passage>& passage) {
    return new PassageCommand(passage, EditMode::INSERT);
}

PassageCommand* PassageCommand::createDeletePassageCommand(const boost::shared_ptr<Passage>& passage) {
    return new PassageCommand(passage, EditMode::DELETE);
}

PassageCommand* PassageCommand::createMoveCommand(const boost::shared_ptr<Passage>& passage, int delta) {
    return new PassageCommand(passage, EditMode::MOVE, delta);
}

PassageCommand* PassageCommand::createModifyCommand(const boost::shared_ptr<Passage>& passage, const Range& range) {
    if (range.getLength() < 1) return createDeletePassageCommand(passage);
    Passage* copy = passage->clone();
    copy->setStart(range.getStart());
    copy->setLength(range.getLength());
    return new PassageCommand(passage, copy, EditMode::CHANGE);
}

Command* PassageCommand::createSetCodeCommand(const boost::shared_ptr<Passage>& passage,
                                              const boost::shared_ptr<Code>& code) {
    if (!asCoding(passage)) {
        wxLogWarning("PassageCommand::createSetCodeCommand: Nicht-Coding mit Code geht nicht");
        auto* empty = new EmptyCommand(Project::getActiveProject());
        if (passage && passage->getDocument()) empty->setProject(passage->getDocument()->getProject());
        return empty;
    }
    // Built with the new code: setting it on a copy would announce a change
    // of an object no observer knows.
    auto* copy = new Coding(passage->getDocument(), passage->getRange(), code);
    return new PassageCommand(passage, copy, EditMode::CHANGE);
}

PassageCommand* PassageCommand::createExpandCommand(const boost::shared_ptr<Document>& document,
                                                    const Range& inserted) {
    return new PassageCommand(document, inserted, EditMode::EXPAND);
}

PassageCommand* PassageCommand::createNarrowCommand(const boost::shared_ptr<Document>& document,
                                                    const Range& removed) {
    return new PassageCommand(document, removed, EditMode::NARROW);
}

// Construction.

PassageCommand::PassageCommand(const boost::shared_ptr<Passage>& passage, EditMode mode)
    : Command(projectOf(passage)), mode(mode), passage(passage) {}

PassageCommand::PassageCommand(const boost::shared_ptr<Passage>& passage, EditMode mode, int delta)
    : PassageCommand(passage, mode) {
    details().delta = delta;
}

PassageCommand::PassageCommand(const boost::shared_ptr<Passage>& passage, Passage* changedCopy, EditMode mode)
    : PassageCommand(passage, mode) {
    details().changedCopy.reset(changedCopy);
}

PassageCommand::PassageCommand(const boost::shared_ptr<Document>& document, const Range& range, EditMode mode)
    : Command(projectOf(document)), mode(mode) {
    details().document = document;
    details().range = range;
}

PassageCommand::PassageCommand(const boost::shared_ptr<Document>& document, const Range& range,
                               const boost::shared_ptr<Code>& code)
    : PassageCommand(document, range, EditMode::NEW) {
    details().code = code;
}

PassageCommand::PassageCommand(const boost::shared_ptr<Document>& document, const Range& range)
    : PassageCommand(document, range, EditMode::NEW) {}

PassageCommand::~PassageCommand() = default;

PassageCommand::Details& PassageCommand::details() {
    if (!extra) extra = std::make_unique<Details>();
    return *extra;
}

Command* PassageCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

// Running.

Command* PassageCommand::getUndoCommand() {
    switch (mode) {
        case EditMode::CHANGE: {
            auto* inverse = new PassageCommand(passage, passage->clone(), EditMode::CHANGE);
            inverse->details().restoreOnly = true;
            return inverse;
        }
        case EditMode::INSERT:
            return createDeletePassageCommand(passage);
        case EditMode::DELETE:
            return createInsertPassageCommand(passage);
        case EditMode::MOVE:
            return createMoveCommand(passage, -details().delta);
        default:
            return emptyCommand();
    }
}

Command* PassageCommand::doStuff() {
    if (mode == EditMode::NEW) {
        std::unique_ptr<Command> inverse(emptyCommand());
        doCreatePassage();
        return inverse.release();
    }
    if (!passage && mode != EditMode::EXPAND && mode != EditMode::NARROW) return emptyCommand();
    // Owned here until the work is done: a change that fails frees it.
    std::unique_ptr<Command> inverse(getUndoCommand());
    switch (mode) {
        case EditMode::CHANGE:
            doChangePassage();
            break;
        case EditMode::INSERT:
            doInsertPassage();
            break;
        case EditMode::DELETE:
            doRemovePassage();
            break;
        case EditMode::MOVE:
            doMovePassage();
            break;
        case EditMode::EXPAND:
            PassageRegistry::expandPassages(details().range, details().document);
            break;
        case EditMode::NARROW:
            PassageRegistry::narrowPassages(details().range, details().document);
            break;
        default:
            break;
    }
    return inverse.release();
}

void PassageCommand::doCreatePassage() {
    const Details& target = details();
    if (target.code)
        passage = makeCoding(target.document, target.range, target.code);
    else
        passage = makeComment(target.document, target.range);
    autoMerge();
    createInsertPassageCommand(passage)->execute();
    // Running the command again registers the same object again.
    mode = EditMode::INSERT;
}

bool PassageCommand::autoMerge() {
    auto coding = asCoding(passage);
    auto comment = asComment(passage);
    std::list<boost::shared_ptr<Passage>> candidates;
    if (coding)
        candidates = PassageRegistry::findMergeCandidates(coding);
    else if (comment)
        candidates = PassageRegistry::findMergeCandidates(comment);
    if (candidates.empty()) return false;

    std::list<Range> ranges{passage->getRange()};
    for (const auto& candidate : candidates) ranges.push_back(candidate->getRange());
    const Range coverage = Range::calcCoverage(ranges);

    if (coding) {
        passage = makeCoding(coding->getDocument(), coverage, coding->getCode());
        return true;
    }
    std::vector<boost::shared_ptr<Memo>> memos{comment->getMemo()};
    for (const auto& candidate : candidates) memos.push_back(asComment(candidate)->getMemo());
    auto fresh = makeComment(comment->getDocument(), coverage);
    auto memo = fresh->getMemo();
    for (const auto& source : memos) {
        FusionDocumentContentCommand* fusion =
            FusionDocumentContentCommand::createFusionDocumentContentCommand(memo, source, L"");
        fusion->execute();
        details().fusionCommands.push_back(boost::make_shared<FusionDocumentContentCommand>(*fusion));
    }
    passage = fresh;
    return true;
}

void PassageCommand::repeatFusions() {
    if (!extra) return;
    for (const auto& fusion : extra->fusionCommands) (new FusionDocumentContentCommand(*fusion))->execute();
}

void PassageCommand::doChangePassage() {
    Details& change = details();
    const std::unique_ptr<Passage>& changedCopy = change.changedCopy;
    if (!changedCopy) return;
    auto coding = asCoding(passage);
    auto comment = asComment(passage);
    auto* targetCoding = dynamic_cast<Coding*>(changedCopy.get());
    auto* targetComment = dynamic_cast<Comment*>(changedCopy.get());

    int bits = 0;
    if (changedCopy->getRange() != passage->getRange()) bits += PassageEvent::RANGE;
    if (changedCopy->getDocument() != passage->getDocument()) bits += PassageEvent::DOCUMENT;
    if (coding && targetCoding && coding->getCode().get() != targetCoding->getCode().get()) bits += PassageEvent::CODE;
    PassageRegistry::beforeUpdateNotification(PassageEvent(passage.get(), EditMode::CHANGE, bits));

    passage->setStart(changedCopy->getStart());
    passage->setLength(changedCopy->getLength());
    passage->setDocument(changedCopy->getDocument());
    if (coding && targetCoding) coding->setCode(targetCoding->getCode());
    if (comment && targetComment) comment->setMemo(targetComment->getMemo());

    if (!change.restoreOnly) {
        if (change.mergedPassage) {
            // Running again: the same merge as the first run, with the same
            // merged object.
            createInsertPassageCommand(change.mergedPassage)->execute();
            repeatFusions();
        } else {
            const boost::shared_ptr<Passage> changed = passage;
            if (autoMerge()) {
                change.mergedPassage = passage;
                passage = changed;
                createInsertPassageCommand(change.mergedPassage)->execute();
            }
        }
    }
    PassageRegistry::updateNotification(PassageEvent(passage.get(), EditMode::CHANGE, bits));
}

void PassageCommand::doInsertPassage() {
    PassageRegistry::beforeInsertNotification(passage);
    auto coding = asCoding(passage);
    auto comment = asComment(passage);
    std::list<boost::shared_ptr<Passage>> candidates;
    if (comment) {
        if (!isNullMemo(comment->getMemo()))
            DocumentCommand::createRegisterDocumentCommand(comment->getMemo(), getProject())->execute();
        candidates = PassageRegistry::findMergeCandidates(comment);
    } else if (coding) {
        candidates = PassageRegistry::findMergeCandidates(coding);
    }
    for (const auto& candidate : candidates)
        if (candidate != passage) createDeletePassageCommand(candidate)->execute();
    // Never twice in the registry.
    if (!isRegistered(passage)) {
        if (comment)
            PassageRegistry::insert(comment, true);
        else if (coding)
            PassageRegistry::insert(coding, true);
    }
    repeatFusions();
}

void PassageCommand::doRemovePassage() {
    if (auto comment = asComment(passage)) {
        if (!isNullMemo(comment->getMemo())) DocumentCommand::createDeleteDocumentCommand(comment->getMemo())->execute();
    }
    PassageRegistry::remove(passage);
}

namespace {
// The moves of many passages by one distance (the passages behind an
// insertion of text) as one command: a single entry of the undo list where a
// move command for each passage would make thousands, each told to every
// observer of the command stack, and one shift for the passage registry's
// observers. The inverse moves the same passages back in the opposite order.
class PassageShiftCommand : public Command {
public:
    using Passages = std::vector<boost::shared_ptr<Passage>>;

    PassageShiftCommand(const boost::shared_ptr<Project>& project, boost::shared_ptr<const Passages> passages,
                        int delta, bool lastFirst)
        : Command(project), passages(std::move(passages)), delta(delta), lastFirst(lastFirst) {}

    Command* doStuff() override {
        std::vector<Passage*> order;
        order.reserve(passages->size());
        for (const auto& passage : *passages) order.push_back(passage.get());
        if (lastFirst) std::reverse(order.begin(), order.end());
        PassageRegistry::shiftPassages(order, delta);
        return new PassageShiftCommand(getProject(), passages, -delta, !lastFirst);
    }

private:
    // Shared with the inverse, which walks it the other way.
    boost::shared_ptr<const Passages> passages;
    int delta;
    bool lastFirst;
};
}  // namespace

void PassageCommand::doMovePassage() {
    PassageRegistry::beforeUpdateNotification(PassageEvent(passage.get(), EditMode::MOVE, PassageEvent::RANGE));
    passage->setStart(passage->getStart() + details().delta);
    PassageRegistry::updateNotification(PassageEvent(passage.get(), EditMode::MOVE, PassageEvent::RANGE));
}

// The passage registry's adjustments to content edits work through passage
// commands, so they live here.

void PassageRegistry::expandPassages(const Range& inserted, const boost::shared_ptr<Document>& document) {
    const int at = inserted.getStart();
    const auto widens = [at](const Range& r) { return r.getStart() < at && at < r.getEnd(); };
    const auto moves = [at](const Range& r) { return at <= r.getStart(); };
    // Only the passages that the insertion widens or moves, in position
    // order (the registry's order is already that of compare_pos_code); the
    // ones in front of the insertion point stay as they are.
    const std::vector<boost::shared_ptr<Passage>> passages =
        getPassagesInOrder(document, [&](const Range& r) { return widens(r) || moves(r); });
    RegisteredWhileWalking registered(document);
    // The passages that only move stand at the end of the order: they move
    // together in one step, the last first, as they would one by one.
    auto it = passages.rbegin();
    std::vector<boost::shared_ptr<Passage>> moved;
    for (; it != passages.rend() && moves((*it)->getRange()); ++it) moved.push_back(*it);
    if (!moved.empty())
        (new PassageShiftCommand(document->getProject(),
                                 boost::make_shared<const PassageShiftCommand::Passages>(std::move(moved)),
                                 inserted.getLength(), false))
            ->execute();
    for (; it != passages.rend(); ++it) {
        const boost::shared_ptr<Passage>& passage = *it;
        if (!registered.isStillRegistered(passage)) continue;
        const Range r = passage->getRange();
        if (widens(r))
            PassageCommand::createModifyCommand(passage, Range(r.getStart(), r.getLength() + inserted.getLength()))
                ->execute();
        else if (moves(r))
            PassageCommand::createMoveCommand(passage, inserted.getLength())->execute();
    }
}

void PassageRegistry::narrowPassages(const Range& removed, const boost::shared_ptr<Document>& document) {
    // Only the passages that the removal cuts or moves, in position order;
    // the ones wholly in front of it stay as they are.
    const std::vector<boost::shared_ptr<Passage>> passages = getPassagesInOrder(
        document, [&](const Range& r) { return removed.getStart() < r.getStart() || r.intersects(removed); });
    RegisteredWhileWalking registered(document);
    for (const boost::shared_ptr<Passage>& passage : passages) {
        // A passage merged away by an earlier step is left alone.
        if (!registered.isStillRegistered(passage)) continue;
        Range r = passage->getRange();
        const bool hit = r.intersects(removed);
        if (hit) r.setLength(r.getLength() - r.getIntersection(removed).getLength());
        if (removed.getStart() < r.getStart()) {
            r.setStart(hit ? removed.getStart() : r.getStart() - removed.getLength());
            PassageCommand::createModifyCommand(passage, r)->execute();
        } else if (hit) {
            PassageCommand::createModifyCommand(passage, r)->execute();
        }
    }
}
