#pragma once
// What the selection view hands to its DOCX export: for each side the codes,
// texts and groups of its filter with the code operator, the first block of
// its editor and the memos listed in its comment area. Copies share the
// items; the blocks belong to the editors.
#include <boost/shared_ptr.hpp>

#include <list>

#include "EnumNames.h"

class Block;
class Code;
class Group;
class Memo;
class Text;

class SelectionViewData {
public:
    SelectionViewData() = default;
    SelectionViewData(const std::list<boost::shared_ptr<Code>>& codes, CodeFilterOperator cfOperator,
                      const std::list<boost::shared_ptr<Text>>& texts,
                      const std::list<boost::shared_ptr<Group>>& groups, Block* startBlock,
                      const std::list<boost::shared_ptr<Memo>>& comments)
        : codes(codes), texts(texts), groups(groups), cfOperator(cfOperator), startBlock(startBlock),
          comments(comments) {}

    const std::list<boost::shared_ptr<Code>>& getCodes() const { return codes; }
    const std::list<boost::shared_ptr<Text>>& getTexts() const { return texts; }
    const std::list<boost::shared_ptr<Group>>& getGroups() const { return groups; }
    CodeFilterOperator getCfOperator() const { return cfOperator; }
    // Null when the side shows nothing.
    Block* getStartBlock() const { return startBlock; }
    const std::list<boost::shared_ptr<Memo>>& getComments() const { return comments; }

private:
    std::list<boost::shared_ptr<Code>> codes;
    std::list<boost::shared_ptr<Text>> texts;
    std::list<boost::shared_ptr<Group>> groups;
    CodeFilterOperator cfOperator = CodeFilterOperator::OR;
    Block* startBlock = nullptr;
    std::list<boost::shared_ptr<Memo>> comments;
};

class SelectionViewExportData {
public:
    SelectionViewExportData() = default;
    SelectionViewExportData(const SelectionViewData& svdA, const SelectionViewData& svdB) : svdA(svdA), svdB(svdB) {}

    const SelectionViewData& getSvdA() const { return svdA; }
    const SelectionViewData& getSvdB() const { return svdB; }

private:
    SelectionViewData svdA;
    SelectionViewData svdB;
};
