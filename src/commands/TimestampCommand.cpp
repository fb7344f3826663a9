/*
 * Carries out one timestamp edit on a text per command, with the kind of edit fixed by the factory
 * that made it. doStuff() branches on the mode: the single-position modes use position and
 * timestamp, while EXPAND and NARROW use range and shift what lies behind it. Each branch that
 * edits hands back a new command that reverses its timestamp change, so the old value has to be
 * read from the text before it is overwritten or removed. EXPAND and NARROW are each other's
 * inverse, and the timestamps a narrowing takes out travel in the inverse's removed list.
 */
#include "commands/TimestampCommand.h"

#include "Constants.h"
#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "data/Text.h"

TimestampCommand::TimestampCommand(const boost::shared_ptr<Text>& text, int position, const Timestamp& timestamp,
                                   EditMode mode)
    : timestamp(timestamp), text(text), position(position), mode(mode) {
    // The text is dereferenced here, so it must not be null. The range keeps its NULL_RANGE
    // default, which the single-position modes do not read.
    setProject(text->getProject());
}

TimestampCommand::TimestampCommand(const boost::shared_ptr<Text>& text, const Range& range, EditMode mode)
    : text(text), mode(mode), range(range) {
    setProject(text->getProject());
}

TimestampCommand* TimestampCommand::createNewTimestampCommand(const boost::shared_ptr<Text>& text, int position,
                                                              const Timestamp& timestamp) {
    return new TimestampCommand(text, position, timestamp, EditMode::NEW);
}

TimestampCommand* TimestampCommand::createModifyTimestampCommand(const boost::shared_ptr<Text>& text, int position,
                                                                 const Timestamp& timestamp) {
    return new TimestampCommand(text, position, timestamp, EditMode::CHANGE);
}

TimestampCommand* TimestampCommand::createInsertTimestampCommand(const boost::shared_ptr<Text>& text, int position,
                                                                 const Timestamp& timestamp) {
    return new TimestampCommand(text, position, timestamp, EditMode::INSERT);
}

TimestampCommand* TimestampCommand::createDeleteTimestampCommand(const boost::shared_ptr<Text>& text, int position) {
    // The empty Timestamp only fills the parameter; doStuff() replaces it with the registered one
    // before removing that.
    return new TimestampCommand(text, position, Timestamp(), EditMode::DELETE);
}

TimestampCommand* TimestampCommand::createExpandCommand(const boost::shared_ptr<Text>& text, const Range& inserted,
                                                        bool report) {
    auto* c = new TimestampCommand(text, inserted, EditMode::EXPAND);
    c->report = report;
    return c;
}

TimestampCommand* TimestampCommand::createNarrowCommand(const boost::shared_ptr<Text>& text, const Range& removed,
                                                        bool report) {
    auto* c = new TimestampCommand(text, removed, EditMode::NARROW);
    c->report = report;
    return c;
}

// Shifts the timestamps from a position on by delta. When reporting is off, the text's info flag
// is lowered for this one call and then set back to its former value, not simply to true, so a
// caller that had already lowered it finds it still lowered.
void TimestampCommand::moveTimestamps(int from, int delta) {
    if (report) {
        text->moveTimestamps(from, delta);
        return;
    }
    const bool told = text->getInfoOnUpdate();
    text->setInfoOnUpdate(false);
    text->moveTimestamps(from, delta);
    text->setInfoOnUpdate(told);
}

Command* TimestampCommand::doStuff() {
    switch (mode) {
        case EditMode::NEW: {
            // Registered on its mark before the mark is reported, so that
            // whoever lays the text out on that record shows it.
            DocumentCommand* mark = DocumentCommand::createInsertTextCommand(text, position, TIMESTAMP_MARKER, {});
            const long millis = timestamp.getMillis();
            // The lambda holds its own copies of the text pointer, position and milliseconds, so
            // it does not depend on this command's members when it runs.
            mark->setWhenInPlace([t = text, at = position, millis] { t->insertTimestamp(at, millis); });
            mark->execute();
            return createDeleteTimestampCommand(text, position);
        }
        case EditMode::CHANGE: {
            const Timestamp old = text->getTimeStampOn(position);
            text->changeTimestamp(position, timestamp);
            return createModifyTimestampCommand(text, position, old);
        }
        case EditMode::INSERT:
            text->insertTimestamp(position, timestamp.getMillis());
            return createDeleteTimestampCommand(text, position);
        case EditMode::DELETE:
            // Has to precede the removal: the inverse needs this value to register the timestamp
            // again.
            timestamp = text->getTimeStampOn(position);
            text->removeTimestamp(position);
            return createInsertTimestampCommand(text, position, timestamp);
        case EditMode::EXPAND:
            // The shift comes first to open the gap. With start 10 and length 5, a timestamp at 12
            // moves to 17, and a taken-out one can then return to 12; put back earlier, it would
            // be shifted as well.
            moveTimestamps(range.getStart(), range.getLength());
            // Backwards, so that entries sharing a position keep their order.
            for (auto it = removed.rbegin(); it != removed.rend(); ++it)
                text->insertTimestamp(it->first, it->second.getMillis());
            return createNarrowCommand(text, range, report);
        case EditMode::NARROW: {
            TimestampCommand* inverse = createExpandCommand(text, range, report);
            inverse->removed = text->getTimestampsInRange(range);
            // Taken out before the shift below, because timestamps from behind the range then land
            // on these positions. With start 10 and length 5, the shift starts at 15 with delta -5
            // and brings an entry at 17 to 12.
            for (const auto& entry : inverse->removed) text->removeTimestamp(entry.first);
            moveTimestamps(range.getStart() + range.getLength(), -range.getLength());
            return inverse;
        }
        default:
            // A mode without a case changes nothing, and the caller still gets a command object
            // instead of null.
            return new EmptyCommand(getProject());
    }
}
