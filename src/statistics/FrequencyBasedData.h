#pragma once
// The layout of the tables whose rows are texts and groups and whose columns
// are codes (calculations 1 to 4): rows 0 .. textCount-1 are the filter's
// texts, the filter's groups follow, columns are the filter's codes. A column
// of the project's all-memos code counts comments instead of codings.
#include <boost/shared_ptr.hpp>

#include <vector>

#include "statistics/TableData.h"

class Code;
class Group;
class Text;

class FrequencyBasedData : public TableData {
public:
    FrequencyBasedData();

    bool applyFilterData(const TableFilterData& filter) override;
    void clear(bool destroy) override;

    bool isGroup(int row) const { return row >= textCount; }
    bool isMemo(int column) const;

protected:
    std::vector<boost::shared_ptr<Text>> texts;
    std::vector<boost::shared_ptr<Code>> codes;
    std::vector<boost::shared_ptr<Group>> groups;
    int textCount = 0;
};
