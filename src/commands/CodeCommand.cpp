/*
 * Carries out edits on the tree of codes and hands back, for each edit, a command that reverses
 * it. A factory builds the command with its mode and project, and doStuff picks the method for
 * that mode. Larger edits are put together from smaller commands: a delete runs deletes for the
 * children, codings and memo, and a merge runs create, move, reassign and delete commands. Such
 * nested steps produce their own inverses, so the outer command returns one for its own part
 * alone, or an empty command. Code objects are kept across runs, so that running again puts back
 * the same object instead of a copy.
 */
#include "commands/CodeCommand.h"

#include <vector>

#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "commands/PassageCommand.h"
#include "commands/RedoJournal.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"

// Factories: each command acts on the project of the code named last below.

CodeCommand* CodeCommand::createNewCodeCommand(const std::wstring& name, const boost::shared_ptr<Code>& parent,
                                               int index) {
    auto* c = new CodeCommand(name, parent, index);
    c->setProject(parent->getProject());
    return c;
}

CodeCommand* CodeCommand::createNewCodeCommand(const std::wstring& name, const boost::shared_ptr<Code>& parent) {
    // Position 0 puts the new code ahead of the parent's other children.
    return createNewCodeCommand(name, parent, 0);
}

CodeCommand* CodeCommand::createDeleteCodeCommand(const boost::shared_ptr<Code>& code) {
    auto* c = new CodeCommand(code);
    c->setProject(code->getProject());
    return c;
}

CodeCommand* CodeCommand::createMoveCodeCommand(const boost::shared_ptr<Code>& code,
                                                const boost::shared_ptr<Code>& newParent, int index) {
    // MOVE and RESTORE share one constructor, so the mode has to be passed in; the other
    // constructors fix it themselves.
    auto* c = new CodeCommand(code, newParent, index, EditMode::MOVE);
    c->setProject(newParent->getProject());
    return c;
}

CodeCommand* CodeCommand::createRestoreCodeCommand(const boost::shared_ptr<Code>& code,
                                                   const boost::shared_ptr<Code>& parent, int index) {
    auto* c = new CodeCommand(code, parent, index, EditMode::RESTORE);
    c->setProject(parent->getProject());
    return c;
}

CodeCommand* CodeCommand::createRenameCodeCommand(const boost::shared_ptr<Code>& code, const std::wstring& name) {
    auto* c = new CodeCommand(code, name);
    c->setProject(code->getProject());
    return c;
}

CodeCommand* CodeCommand::createMergeCodesCommand(const std::wstring& name, const boost::shared_ptr<Code>& first,
                                                  const boost::shared_ptr<Code>& second) {
    auto* c = new CodeCommand(name, first, second);
    c->setProject(first->getProject());
    return c;
}

CodeCommand* CodeCommand::createChangeCodeColorCommand(const boost::shared_ptr<Code>& code, const wxColour& colour,
                                                       bool toChildren) {
    auto* c = new CodeCommand(code, colour, toChildren);
    c->setProject(code->getProject());
    return c;
}

// For NEW, firstCode is the parent, not the code to be made. secondCode stays empty until the
// first run stores the made code there, which is how doNew recognises a later run.
CodeCommand::CodeCommand(const std::wstring& name, const boost::shared_ptr<Code>& parent, int index)
    : mode(EditMode::NEW), firstCode(parent), index(index), name(name) {}

CodeCommand::CodeCommand(const boost::shared_ptr<Code>& code) : mode(EditMode::DELETE), firstCode(code) {}

CodeCommand::CodeCommand(const boost::shared_ptr<Code>& code, const boost::shared_ptr<Code>& second, int index,
                         EditMode mode)
    : mode(mode), firstCode(code), secondCode(second), index(index) {}

CodeCommand::CodeCommand(const boost::shared_ptr<Code>& code, const std::wstring& name)
    : mode(EditMode::RENAME), firstCode(code), name(name) {}

CodeCommand::CodeCommand(const std::wstring& name, const boost::shared_ptr<Code>& first,
                         const boost::shared_ptr<Code>& second)
    : mode(EditMode::MERGE), firstCode(first), secondCode(second), name(name) {}

CodeCommand::CodeCommand(const boost::shared_ptr<Code>& code, const wxColour& colour, bool toChildren)
    : mode(EditMode::CHANGE), firstCode(code), colour(colour), toChildren(toChildren) {}

CodeCommand::~CodeCommand() = default;

// Stands in wherever an edit has nothing of its own to reverse, so that doStuff returns a command
// in those cases too.
Command* CodeCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* CodeCommand::doStuff() {
    // The methods below use firstCode without a check of their own.
    if (!firstCode) return emptyCommand();
    switch (mode) {
        case EditMode::NEW:
            return doNew();
        case EditMode::CHANGE:
            return doChangeColour();
        case EditMode::DELETE:
            return doDelete();
        case EditMode::RENAME:
            return doRename();
        case EditMode::MOVE:
            return doMove();
        case EditMode::MERGE:
            return doMerge();
        case EditMode::RESTORE:
            return doRestore();
        default:
            return emptyCommand();
    }
}

Command* CodeCommand::doNew() {
    if (secondCode) {
        // Running again: the very code object of the first run goes back.
        createRestoreCodeCommand(secondCode, firstCode, index)->execute();
    } else if (auto code = RedoJournal::reuse<Code>([](const auto& c) { return !CodeRegistry::getCode(c.get()); })) {
        // Made inside a command that is being redone: the code of the first
        // run, as it was made.
        code->setName(name);
        // The object may carry changes made after its first creation, so name, colour and parent
        // are all set again. It enters the registry and the tree before the notifications go out,
        // so that a listener finds it in place.
        code->setColour(firstCode->getColour());
        code->setParent(firstCode);
        CodeRegistry::insert(code);
        firstCode->addChild(code, index);
        CodeRegistry::createNotification(code.get());
        CodeRegistry::updateNotification(firstCode.get(), Code::CHILDREN);
        secondCode = code;
    } else {
        CodeRegistry::create(firstCode, name, index, true);
        secondCode = CodeRegistry::getRecent();
        RedoJournal::record(secondCode);
    }
    return createDeleteCodeCommand(secondCode);
}

Command* CodeCommand::doChangeColour() {
    if (colour == wxNullColour) return emptyCommand();
    // Built before the colour changes, because it has to hold the old one. It leaves the children
    // out: each is recoloured by a command whose inverse holds that child's own old colour,
    // whereas passing true would paint a red and a blue child alike in the parent's former colour.
    Command* inverse = createChangeCodeColorCommand(firstCode, firstCode->getColour(), false);
    firstCode->setColour(colour);
    if (toChildren)
        for (const auto& child : firstCode->getChildren()) createChangeCodeColorCommand(child, colour, true)->execute();
    CodeRegistry::updateNotification(firstCode.get(), Code::COLOUR);
    return inverse;
}

Command* CodeCommand::doDelete() {
    Command* inverse = emptyCommand();
    if (auto parent = firstCode->getParent().lock()) {
        delete inverse;
        // The position must be read while the code still hangs under its parent. A code without a
        // parent has no place to go back to and keeps the empty command.
        inverse = createRestoreCodeCommand(firstCode, parent, parent->getIndexOfChild(firstCode));
    }
    const int children = firstCode->getChildCount();
    // Relies on each delete taking the child out of firstCode, so that the next one moves up to
    // position 0. With three children, position 0 is deleted three times; the count is read
    // beforehand because it shrinks on the way.
    for (int i = 0; i < children; ++i) createDeleteCodeCommand(firstCode->getChild(0))->execute();
    for (const auto& coding : PassageRegistry::getCodings(firstCode))
        PassageCommand::createDeletePassageCommand(coding)->execute();
    auto memo = firstCode->getMemo();
    if (memo && memo != DocumentRegistry::getNullMemo()) DocumentCommand::createDeleteDocumentCommand(memo)->execute();
    CodeRegistry::remove(firstCode);
    return inverse;
}

Command* CodeCommand::doRename() {
    const std::wstring old = firstCode->getName();
    firstCode->setName(name);
    CodeRegistry::updateNotification(firstCode.get(), Code::NAME);
    return createRenameCodeCommand(firstCode, old);
}

Command* CodeCommand::doMove() {
    Command* inverse = emptyCommand();
    if (auto oldParent = firstCode->getParent().lock()) {
        // The code leaves its old parent before it is added to the new one, so within one parent
        // the index counts the siblings without it: moving X in X, Y, Z to index 2 gives Y, Z, X.
        // The inverse uses the erased position, here 0, by the same rule.
        const int oldIndex = oldParent->eraseChild(firstCode);
        CodeRegistry::updateNotification(oldParent.get(), Code::CHILDREN);
        secondCode->addChild(firstCode, index);
        firstCode->setParent(secondCode);
        delete inverse;
        inverse = createMoveCodeCommand(firstCode, oldParent, oldIndex);
    }
    CodeRegistry::updateNotification(secondCode.get(), Code::CHILDREN);
    CodeRegistry::updateNotification(firstCode.get(), Code::MOVED);
    return inverse;
}

Command* CodeCommand::doMerge() {
    const boost::shared_ptr<Code>& a = firstCode;
    const boost::shared_ptr<Code>& b = secondCode;
    auto parent = a->getParent().lock();
    // Every code a user can merge hangs in the tree; without a parent there
    // is no place for the merged code, and nothing is done.
    if (!parent || !b) return emptyCommand();
    // The merged code goes in at the position of a and pushes a back by one; once both are deleted
    // it stands in their place. From P, a, Q, b with k = 1 come P, merged, a, Q, b and finally P,
    // merged, Q.
    const int k = parent->getIndexOfChild(a);

    if (mergedCode) {
        createRestoreCodeCommand(mergedCode, parent, k)->execute();
    } else {
        createNewCodeCommand(name, parent, k)->execute();
        // getRecent has to yield the code that the nested command just placed, also when doNew
        // reused one. Keeping it lets a later run restore this very object.
        mergedCode = CodeRegistry::getRecent();
    }
    mergedCode->setColour(a->getColour());
    CodeRegistry::updateNotification(mergedCode.get(), Code::COLOUR);

    const int nB = b->getChildCount();
    // Taking children from the last to the first and inserting each at 0 keeps their order, and
    // moving those of b first leaves those of a in front. With A1, A2 and B1 the result is A1, A2,
    // B1.
    for (int i = nB - 1; i >= 0; --i) createMoveCodeCommand(b->getChild(i), mergedCode, 0)->execute();
    const int nA = a->getChildCount();
    for (int i = nA - 1; i >= 0; --i) createMoveCodeCommand(a->getChild(i), mergedCode, 0)->execute();
    // The first nA children came from a, the rest from b. If either side had none, no names from
    // the two sides can meet.
    if (nA != 0 && nB != 0) CodeRegistry::mergeAddedCodes(nA, mergedCode);

    // Gathered before the first reassignment, so that the loop does not walk the registry's lists
    // while they change.
    std::vector<boost::shared_ptr<Coding>> codings;
    for (const auto& coding : PassageRegistry::getCodings(b)) codings.push_back(coding);
    for (const auto& coding : PassageRegistry::getCodings(a)) codings.push_back(coding);
    for (const auto& coding : codings) PassageCommand::createSetCodeCommand(coding, mergedCode)->execute();

    DocumentCommand::createMergeMemoCommand(mergedCode, a->getMemo(), b->getMemo())->execute();
    // Deleting comes last: doDelete also removes the children, codings and memo a code still has,
    // so these must have been handed to the merged code by now.
    createDeleteCodeCommand(b)->execute();
    createDeleteCodeCommand(a)->execute();
    return emptyCommand();
}

Command* CodeCommand::doRestore() {
    // Brings back the code alone; what was deleted along with it returns through the inverses of
    // those nested deletes. The parent link is not set here, unlike in doMove.
    CodeRegistry::insert(firstCode);
    secondCode->addChild(firstCode, index);
    CodeRegistry::createNotification(firstCode.get());
    CodeRegistry::updateNotification(secondCode.get(), Code::CHILDREN);
    return createDeleteCodeCommand(firstCode);
}

// Merges each child from position n on into the first of the first n
// children that bears its name; lives here because it works through merge
// commands.
void CodeRegistry::mergeAddedCodes(int n, const boost::shared_ptr<Code>& parent) {
    // With n = 2 and children X, Y, Y, Z, the second Y merges into the first and leaves X, Y, Z; Z
    // now stands at position 2 and is looked at next. The child count is read anew each turn
    // because merges shrink it. Merging two codes that both have children comes back here for
    // those children, so equal names are joined at deeper levels too.
    int k = n;
    while (k < parent->getChildCount()) {
        const boost::shared_ptr<Code> added = parent->getChild(k);
        for (int i = 0; i < n; ++i) {
            const boost::shared_ptr<Code> old = parent->getChild(i);
            if (old->getName() == added->getName()) {
                // The old code goes first, so the result takes its position and colour, and the
                // first n places stay n.
                CodeCommand::createMergeCodesCommand(old->getName(), old, added)->execute();
                // Cancels the increment below, since the next added child has moved into position
                // k.
                --k;
                break;
            }
        }
        ++k;
    }
}
