#pragma once
// Creates, registers, changes and removes the timestamps of a text, and moves
// them along when content is inserted or deleted.
#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

#include "commands/Command.h"
#include "data/EditMode.h"
#include "utils/Range.h"
#include "utils/Timestamp.h"

class Text;

class TimestampCommand : public Command {
public:
    TimestampCommand(const boost::shared_ptr<Text>& text, int position, const Timestamp& timestamp, EditMode mode);
    TimestampCommand(const boost::shared_ptr<Text>& text, const Range& range, EditMode mode);

    // Puts the timestamp mark into the content at the position and the
    // timestamp on it.
    static TimestampCommand* createNewTimestampCommand(const boost::shared_ptr<Text>& text, int position,
                                                       const Timestamp& timestamp);
    static TimestampCommand* createModifyTimestampCommand(const boost::shared_ptr<Text>& text, int position,
                                                          const Timestamp& timestamp);
    // Registers a timestamp on a mark already in the content.
    static TimestampCommand* createInsertTimestampCommand(const boost::shared_ptr<Text>& text, int position,
                                                          const Timestamp& timestamp);
    // Unregisters the timestamp; the mark stays in the content.
    static TimestampCommand* createDeleteTimestampCommand(const boost::shared_ptr<Text>& text, int position);
    // report false: the timestamps move without their change record, which
    // the caller sends once the insert or removal itself is reported. The
    // inverse reports as the command does. A narrowing takes the timestamps
    // of the removed range out, and its inverse puts them back.
    static TimestampCommand* createExpandCommand(const boost::shared_ptr<Text>& text, const Range& inserted,
                                                 bool report = true);
    static TimestampCommand* createNarrowCommand(const boost::shared_ptr<Text>& text, const Range& removed,
                                                 bool report = true);

    Command* doStuff() override;

private:
    void moveTimestamps(int from, int delta);

    Timestamp timestamp;
    boost::shared_ptr<Text> text;
    int position = 0;
    EditMode mode;
    Range range = Range::NULL_RANGE;
    bool report = true;
    // An expansion that undoes a narrowing: the timestamps it took out.
    std::vector<std::pair<int, Timestamp>> removed;
};
