/*
 * Running the command resolves the held passage to one registered at that moment and hands it to
 * the handler, provided the handler still lives. doStuff asks PassageRegistry for the passage
 * itself first and falls back to findAlternativePassage, which searches at the passage's start.
 * When neither yields a passage, the handler is not called.
 */
#include "commands/PassageHandlerCommand.h"

#include <memory>

#include "commands/EmptyCommand.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/PassageRegistry.h"

PassageHandlerCommand::PassageHandlerCommand(Action action, PassageHandlerBase* handler,
                                             const boost::shared_ptr<Passage>& passage)
    : action(action), passage(passage) {
    // A null handler leaves the weak pointer empty, so liveHandler returns null and doStuff stops
    // before any lookup.
    if (handler) this->handler = handler->getLifeToken();
    if (passage && passage->getDocument()) setProject(passage->getDocument()->getProject());
}

PassageHandlerCommand* PassageHandlerCommand::createSetPassageCommand(PassageHandlerBase* handler,
                                                                      const boost::shared_ptr<Passage>& passage) {
    return new PassageHandlerCommand(SET_PASSAGE, handler, passage);
}

PassageHandlerBase* PassageHandlerCommand::liveHandler() const {
    // The lock keeps only the shared pointer cell alive, not the handler itself, so the result is
    // for immediate use and must not be stored.
    auto token = handler.lock();
    return token ? *token : nullptr;
}

Command* PassageHandlerCommand::getUndoCommand() {
    if (action != SET_PASSAGE) return new EmptyCommand(getProject());
    // The inverse names the same passage, not the one the handler showed before; which registered
    // passage that means is decided anew when it runs.
    return new PassageHandlerCommand(action, liveHandler(), passage);
}

Command* PassageHandlerCommand::doStuff() {
    std::unique_ptr<Command> inverse(getUndoCommand());
    if (action != SET_PASSAGE || !passage) return inverse.release();
    PassageHandlerBase* target = liveHandler();
    if (!target) return inverse.release();
    if (auto registered = PassageRegistry::getPassage(passage.get())) {
        target->setPassage(registered);
    } else if (auto alternative = findAlternativePassage(passage)) {
        target->setPassage(alternative);
    }
    return inverse.release();
}

boost::shared_ptr<Passage> PassageHandlerCommand::findAlternativePassage(const boost::shared_ptr<Passage>& passage) {
    if (!passage) return nullptr;
    const Range start(passage->getStart(), 1);
    if (auto coding = boost::dynamic_pointer_cast<Coding>(passage)) {
        for (const auto& candidate : PassageRegistry::getPassages(passage->getDocument(), start)) {
            auto other = boost::dynamic_pointer_cast<Coding>(candidate);
            // Codes are compared by object identity, so a different code object with equal
            // contents does not match.
            if (other && other->getCode().get() == coding->getCode().get()) return other;
        }
        return nullptr;
    }
    if (boost::dynamic_pointer_cast<Comment>(passage)) {
        auto comments = PassageRegistry::getComments(passage->getDocument(), start);
        if (!comments.empty()) return comments.front();
    }
    return nullptr;
}
