#pragma once
// Merges a group of a merged-in project into the same-named group of the
// open project: the texts that stand for the source group's texts (through
// the text map) become members, unless the group has a member of that title
// already, and the source group's memo is appended to the target group's
// memo (behind the origin line with the merge label).
//
// Every change is made by nested commands; the command's own inverse is
// empty. A copy of an executed command, executed later, computes the members
// afresh from the maps and the groups as they stand, registers a memo the
// first run created again and repeats the memo merge (redo).
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

#include "commands/Command.h"
#include "commands/FusionDocumentContentCommand.h"

class Group;
class Memo;
class Text;

// Each text of a merged-in project with the text of the open project that
// stands for it (its copy, or the same-titled text it was merged into).
using TextMap = std::map<boost::shared_ptr<Text>, boost::shared_ptr<Text>>;

class FusionGroupCommand : public Command {
public:
    static FusionGroupCommand* createFusionGroupCommand(const boost::shared_ptr<Group>& target,
                                                        const boost::shared_ptr<Group>& source,
                                                        const std::wstring& label, const CodeMap& codeMap,
                                                        const TextMap& textMap);
    FusionGroupCommand(const boost::shared_ptr<Group>& target, const boost::shared_ptr<Group>& source,
                       const std::wstring& label, const CodeMap& codeMap, const TextMap& textMap);
    FusionGroupCommand(const FusionGroupCommand& other) = default;
    ~FusionGroupCommand() override;

    Command* doStuff() override;
    Command* undoStuff() override;
    Command* redoStuff() override;
    // The memo step: appends the source group's memo, or on a re-run puts
    // back what the first run did.
    void doCopyGroupComment();

private:
    Command* emptyCommand() const;

    int runState = 0;
    boost::shared_ptr<Group> sourceGroup;
    boost::shared_ptr<Group> targetGroup;
    std::wstring label;
    CodeMap codeMap;
    boost::shared_ptr<Memo> createdMemo;
    int createdMemoPosition = -1;
    boost::shared_ptr<FusionDocumentContentCommand> keptContentMerge;
    TextMap textMap;
};
