#pragma once
// The undoable changes of a project's code tree: creating a code, changing
// its colour (optionally for its whole subtree), deleting it with its
// sub-codes, codings and memo, renaming, moving, merging two codes into a new
// one, and putting a deleted code back. Codings, memos and sub-codes change
// through nested commands, so that one undo step takes back the whole change.
#include <boost/shared_ptr.hpp>

#include <wx/colour.h>

#include <string>

#include "commands/Command.h"
#include "data/EditMode.h"

class Code;

class CodeCommand : public Command {
public:
    static CodeCommand* createNewCodeCommand(const std::wstring& name, const boost::shared_ptr<Code>& parent,
                                             int index);
    // The new code goes first.
    static CodeCommand* createNewCodeCommand(const std::wstring& name, const boost::shared_ptr<Code>& parent);
    static CodeCommand* createDeleteCodeCommand(const boost::shared_ptr<Code>& code);
    static CodeCommand* createMoveCodeCommand(const boost::shared_ptr<Code>& code,
                                              const boost::shared_ptr<Code>& newParent, int index);
    static CodeCommand* createRestoreCodeCommand(const boost::shared_ptr<Code>& code,
                                                 const boost::shared_ptr<Code>& parent, int index);
    static CodeCommand* createRenameCodeCommand(const boost::shared_ptr<Code>& code, const std::wstring& name);
    static CodeCommand* createMergeCodesCommand(const std::wstring& name, const boost::shared_ptr<Code>& first,
                                                const boost::shared_ptr<Code>& second);
    static CodeCommand* createChangeCodeColorCommand(const boost::shared_ptr<Code>& code, const wxColour& colour,
                                                     bool toChildren);

    CodeCommand(const std::wstring& name, const boost::shared_ptr<Code>& parent, int index);
    explicit CodeCommand(const boost::shared_ptr<Code>& code);
    CodeCommand(const boost::shared_ptr<Code>& code, const boost::shared_ptr<Code>& second, int index, EditMode mode);
    CodeCommand(const boost::shared_ptr<Code>& code, const std::wstring& name);
    CodeCommand(const std::wstring& name, const boost::shared_ptr<Code>& first, const boost::shared_ptr<Code>& second);
    CodeCommand(const boost::shared_ptr<Code>& code, const wxColour& colour, bool toChildren);
    ~CodeCommand() override;

    Command* doStuff() override;

    EditMode getMode() const { return mode; }

private:
    Command* emptyCommand() const;
    Command* doNew();
    Command* doChangeColour();
    Command* doDelete();
    Command* doRename();
    Command* doMove();
    Command* doMerge();
    Command* doRestore();

    EditMode mode;
    boost::shared_ptr<Code> firstCode;
    boost::shared_ptr<Code> secondCode;
    boost::shared_ptr<Code> mergedCode;
    int index = -1;
    std::wstring name;
    wxColour colour;
    bool toChildren = true;
};
