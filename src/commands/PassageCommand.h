#pragma once
// The undoable changes of codings and comments: creating one on a range,
// giving a coding another code or a passage another range, registering and
// unregistering one, moving a passage's start, and making the passages of a
// document follow an insertion or removal of content.
//
// Whenever a coding or comment is created or changed it merges with the
// registered passages of its kind that it overlaps or touches (codings only
// with codings of the same code) into one new passage over their covering
// range; a merged comment's memo receives the texts of all memos involved.
#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>

#include "commands/Command.h"
#include "data/EditMode.h"
#include "utils/Range.h"

class Code;
class Document;
class FusionDocumentContentCommand;
class Passage;
class Project;

class PassageCommand : public Command {
public:
    static PassageCommand* createNewCodingCommand(const boost::shared_ptr<Document>& document, const Range& range,
                                                  const boost::shared_ptr<Code>& code);
    static PassageCommand* createNewCommentCommand(const boost::shared_ptr<Document>& document, const Range& range);
    // Registers an existing coding or comment (a comment with its memo),
    // deleting the passages of its kind that it overlaps or touches.
    static PassageCommand* createInsertPassageCommand(const boost::shared_ptr<Passage>& passage);
    // Unregisters the passage; a comment's memo goes with it.
    static PassageCommand* createDeletePassageCommand(const boost::shared_ptr<Passage>& passage);
    static PassageCommand* createMoveCommand(const boost::shared_ptr<Passage>& passage, int delta);
    // A range shorter than 1 gives the delete command for the passage.
    static PassageCommand* createModifyCommand(const boost::shared_ptr<Passage>& passage, const Range& range);
    // Only for codings; any other passage gives an empty command.
    static Command* createSetCodeCommand(const boost::shared_ptr<Passage>& passage, const boost::shared_ptr<Code>& code);
    static PassageCommand* createExpandCommand(const boost::shared_ptr<Document>& document, const Range& inserted);
    static PassageCommand* createNarrowCommand(const boost::shared_ptr<Document>& document, const Range& removed);

    PassageCommand(const boost::shared_ptr<Passage>& passage, EditMode mode);
    PassageCommand(const boost::shared_ptr<Passage>& passage, EditMode mode, int delta);
    PassageCommand(const boost::shared_ptr<Passage>& passage, Passage* changedCopy, EditMode mode);
    PassageCommand(const boost::shared_ptr<Document>& document, const Range& range, EditMode mode);
    PassageCommand(const boost::shared_ptr<Document>& document, const Range& range, const boost::shared_ptr<Code>& code);
    PassageCommand(const boost::shared_ptr<Document>& document, const Range& range);
    ~PassageCommand() override;

    Command* doStuff() override;
    // The passage it registers or removes and the command's own details,
    // then what looking up the coding's code under its document reads.
    void askAhead(int stage) const override;
    Command* getUndoCommand();

    EditMode getMode() const { return mode; }
    boost::shared_ptr<Passage> getPassage() const { return passage; }

private:
    static boost::shared_ptr<Project> projectOf(const boost::shared_ptr<Document>& document);
    static boost::shared_ptr<Project> projectOf(const boost::shared_ptr<Passage>& passage);
    Command* emptyCommand() const;

    void doCreatePassage();
    void doChangePassage();
    void doInsertPassage();
    void doRemovePassage();
    void doMovePassage();
    // Replaces `passage` by a fresh merged passage when registered passages
    // of its kind overlap or touch it; true when it did.
    bool autoMerge();
    // Runs the kept memo merges again, each through a fresh copy.
    void repeatFusions();

    // What only some kinds of change need: the place and code of a new
    // passage, the stretch of an expansion or narrowing, a move's distance,
    // a change's target with the merge it made. Deletes and inserts, by far
    // the most numerous (a bulk delete makes two per passage), never need it
    // and stay small.
    struct Details {
        boost::shared_ptr<Document> document;
        boost::shared_ptr<Code> code;
        Range range = Range::NULL_RANGE;
        int delta = 0;
        std::unique_ptr<Passage> changedCopy;
        std::list<boost::shared_ptr<FusionDocumentContentCommand>> fusionCommands;
        // A change that merged keeps the passage its first run made, so that
        // running it again performs the same change and registers that same
        // object with the same neighbours removed.
        boost::shared_ptr<Passage> mergedPassage;
        // Set on the inverse of a change: it puts the passage back as it was
        // and leaves merging alone, the merge being undone by its own
        // inverses.
        bool restoreOnly = false;
    };
    // Made on first use.
    Details& details();

    EditMode mode;
    boost::shared_ptr<Passage> passage;
    std::unique_ptr<Details> extra;
};
