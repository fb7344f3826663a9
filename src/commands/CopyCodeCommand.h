#pragma once
// Carries the code tree below one code of a merged-in project over to a code
// of the open project and builds the code map that the later merge steps use
// to translate codes: a child is matched with the first child of exactly the
// same name under the code its parent was matched with; a child without such
// a partner is created there, as the last child, with its name and colour,
// and its whole subtree follows. The memos of the source codes are then
// appended to the memos of their target codes.
//
// Every change is made by nested commands; the command's own inverse is
// empty. A copy of an executed command, executed later, puts the very codes
// and memos of the first run back at their places and repeats the memo
// merges (redo).
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "commands/Command.h"
#include "commands/FusionDocumentContentCommand.h"

class Code;
class Memo;

class CopyCodeCommand : public Command {
public:
    static CopyCodeCommand* createCopyCodeCommand(boost::shared_ptr<Code> targetParent,
                                                  boost::shared_ptr<Code> sourceParent, std::wstring label);
    CopyCodeCommand(boost::shared_ptr<Code> targetParent, boost::shared_ptr<Code> sourceParent, std::wstring label);
    CopyCodeCommand(const CopyCodeCommand& other) = default;
    ~CopyCodeCommand() override;

    // Every descendant of the source parent with the target code that stands
    // for it; meaningful after the first run.
    CodeMap getMapping() const { return codeMap; }
    bool isCreateMissing() const { return createMissing; }
    void setCreateMissing(bool value) { createMissing = value; }

    Command* doStuff() override;
    Command* undoStuff() override;
    Command* redoStuff() override;

private:
    struct CreatedCode {
        boost::shared_ptr<Code> code;
        boost::shared_ptr<Code> parent;
        int index;
    };
    struct CreatedMemo {
        boost::shared_ptr<Memo> memo;
        int position;
    };

    Command* emptyCommand() const;
    // Walks the source subtree depth first without recursion, so that a
    // very deep tree cannot exhaust the stack.
    // `mappedOrder` takes the source codes in the order they were mapped
    // (source tree order): the memo merges follow it, so their order does
    // not depend on addresses.
    void createMissingCodesAndMapping(const boost::shared_ptr<Code>& source, const boost::shared_ptr<Code>& target,
                                      std::vector<boost::shared_ptr<Code>>& mappedOrder);
    boost::shared_ptr<Code> matchOrCreate(const boost::shared_ptr<Code>& sourceChild,
                                          const boost::shared_ptr<Code>& target);
    void copyComments(const std::vector<boost::shared_ptr<Code>>& mappedOrder);

    boost::shared_ptr<Code> targetParent;
    boost::shared_ptr<Code> sourceParent;
    int runState = 0;
    std::wstring label;
    CodeMap codeMap;
    // In creation order: a parent before its children, siblings by index.
    std::vector<CreatedCode> createdCodes;
    // In creation order, which is ascending position.
    std::vector<CreatedMemo> createdMemos;
    std::list<boost::shared_ptr<FusionDocumentContentCommand>> keptContentMerges;
    bool createMissing = true;
};
