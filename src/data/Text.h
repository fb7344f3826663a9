#pragma once
// A project text: a document with a title, a memo, group membership, an
// optional media file and timestamps. Each timestamp ties a character
// position (holding U+F475 in the content) to a media time; the entries are
// kept in ascending position order.
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "data/Document.h"
#include "data/Groupable.h"
#include "data/Memoable.h"
#include "utils/Timestamp.h"

class Memo;
class Project;

class Text : public Memoable, public Document, public Groupable {
public:
    using TimestampEntry = std::pair<int, Timestamp>;

    Text(const std::wstring& title, std::wstring content, std::vector<int> paraStarts,
         const boost::shared_ptr<Memo>& memo, const boost::shared_ptr<Project>& project);
    Text(const std::wstring& title, const std::list<std::wstring>& paragraphs, const boost::shared_ptr<Memo>& memo,
         const boost::shared_ptr<Project>& project);
    Text(const std::wstring& title, const boost::shared_ptr<Memo>& memo, const boost::shared_ptr<Project>& project);
    ~Text() override;

    std::wstring getTitle() const override { return title; }
    bool isMemoable() const override { return true; }
    // Plain replacement; nobody is notified.
    void setTitle(const std::wstring& value);
    std::wstring getMediaFile() const { return mediaFile; }
    void setMediaFile(const std::wstring& value) { mediaFile = value; }

    // The title, ", " and the paragraph reference.
    std::wstring getReferenceString(const Range& range) override;
    int getDocType() const override;
    using Document::toString;
    std::wstring toString() override;
    int hashCode() override;
    // Each timestamp in the range appears as its clock time "HH:MM:SS,mmm" in
    // place of its character.
    std::wstring getPlainContent(const Range& range) override;

    // Before the first entry at or after the position. No notification.
    void insertTimestamp(int position, long millis);
    // Every entry at the position. No notification.
    void removeTimestamp(int position);
    // Every entry at the position gets the timestamp. No notification.
    void changeTimestamp(int position, const Timestamp& timestamp);
    // Adds delta to every entry at or after the position, then reports a
    // change record (position, delta), MOVE, TIMESTAMPS, even when nothing
    // moved.
    void moveTimestamps(int position, int delta);
    // The first entry at the position, else the empty timestamp.
    Timestamp getTimeStampOn(int position) const;
    // The last entry before the position; (-1, empty) when none.
    TimestampEntry getPrevTimestampFrom(int position) const;
    // The first entry after the position; (-1, empty) when none.
    TimestampEntry getNextTimestampFrom(int position) const;
    std::vector<TimestampEntry> getTimestamps() const { return timestamps; }
    std::vector<TimestampEntry> getTimestampsInRange(const Range& range) const;

private:
    std::wstring title;
    std::wstring mediaFile;
    std::vector<TimestampEntry> timestamps;
};
