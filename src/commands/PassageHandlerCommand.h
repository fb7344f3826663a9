#pragma once
// Points a passage handler (the editor part that draws drag handles around
// one selected passage) at a passage, so that after undo or redo the handles
// sit on the passage that exists at that place. Changes nothing in the
// project.
//
// The handler is reached through the PassageHandlerBase interface. A command
// may outlive the editor whose handler it names (it stays on the command
// stack); it holds only a weak reference, and a handler that is gone is not
// reached.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>

#include "commands/Command.h"

class Passage;

class PassageHandlerBase {
public:
    PassageHandlerBase() : self(std::make_shared<PassageHandlerBase*>(this)) {}
    PassageHandlerBase(const PassageHandlerBase&) = delete;
    PassageHandlerBase& operator=(const PassageHandlerBase&) = delete;
    virtual ~PassageHandlerBase() = default;

    // Draws the handles around that passage from now on.
    virtual void setPassage(boost::weak_ptr<Passage> passage) = 0;

    // Expires when the handler is destroyed.
    std::weak_ptr<PassageHandlerBase*> getLifeToken() const { return self; }

private:
    std::shared_ptr<PassageHandlerBase*> self;
};

class PassageHandlerCommand : public Command {
public:
    enum Action { SET_PASSAGE = 0 };

    PassageHandlerCommand(Action action, PassageHandlerBase* handler, const boost::shared_ptr<Passage>& passage);
    static PassageHandlerCommand* createSetPassageCommand(PassageHandlerBase* handler,
                                                          const boost::shared_ptr<Passage>& passage);

    // The registered passage that stands where the passage started: for a
    // coding the first coding of the same code over its start, for a comment
    // the first comment there; null otherwise.
    static boost::shared_ptr<Passage> findAlternativePassage(const boost::shared_ptr<Passage>& passage);

    Command* doStuff() override;
    // A command doing the same again.
    Command* getUndoCommand();

private:
    PassageHandlerBase* liveHandler() const;

    Action action;
    std::weak_ptr<PassageHandlerBase*> handler;
    boost::shared_ptr<Passage> passage;
};
