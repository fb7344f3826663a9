#pragma once
// Owner of every coding and comment of every open project, kept per document
// in registration order, and the notifications about them.
//
// Scope flag of an observer: true = told only of passages whose document
// belongs to the active project; false = told of every passage.
#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <vector>

#include "data/PassageRegistryObserver.h"

class Code;
class Coding;
class Comment;
class Document;
class Memo;
class Project;

class PassageRegistry {
public:
    PassageRegistry() = delete;

    // The passages of one document.
    struct PassageOfDocument {
        std::list<boost::shared_ptr<Comment>> comments;
        std::list<boost::shared_ptr<Coding>> codings;
    };

    // New passages; they become the recent passage but are not registered.
    static boost::shared_ptr<Coding> create(const boost::shared_ptr<Document>& document, const Range& range,
                                            const boost::shared_ptr<Code>& code);
    static boost::shared_ptr<Comment> create(const boost::shared_ptr<Document>& document, const Range& range,
                                             const boost::shared_ptr<Memo>& memo);
    static void setRecent(const boost::shared_ptr<Coding>& coding);
    static void setRecent(const boost::shared_ptr<Comment>& comment);
    // The recent coding when set, otherwise the recent comment.
    static boost::shared_ptr<Passage> getRecent();
    static boost::shared_ptr<Coding> getRecentCoding() { return recentCoding; }
    static boost::shared_ptr<Comment> getRecentComment() { return recentComment; }

    // Appends to the document's list; no duplicate check, no merging. With
    // notify, the after-insert notification.
    static void insert(const boost::shared_ptr<Coding>& coding, bool notify);
    static void insert(const boost::shared_ptr<Comment>& comment, bool notify);
    // Appends without notification; the last becomes the recent coding.
    static void bulkInsert(const std::vector<boost::shared_ptr<Coding>>& codings);
    // Unregisters a coding or comment with before and after notification;
    // false for any other passage or a document without an entry.
    static bool remove(const boost::shared_ptr<Passage>& passage);
    // Every passage of the project's documents, with notifications.
    static void clear(const boost::shared_ptr<Project>& project);
    // The same at once, silently.
    static void bulkClear(const boost::shared_ptr<Project>& project);

    // The registered shared pointer of the object; empty when unregistered.
    static boost::shared_ptr<Coding> getCoding(Coding* coding);
    static boost::shared_ptr<Comment> getComment(Comment* comment);
    static boost::shared_ptr<Passage> getPassage(Passage* passage);

    static void enregisterObserver(PassageRegistryObserver& observer, bool activeProjectOnly);
    static void deregisterObserver(PassageRegistryObserver& observer);

    // Sent by the insert command before it registers the passage.
    static void beforeInsertNotification(const boost::shared_ptr<Passage>& passage);
    static void afterInsertNotification(Passage* passage);
    // Nothing at all for a passage without document or whose document has its
    // notification switch off.
    static void beforeUpdateNotification(PassageEvent event);
    static void updateNotification(PassageEvent event);
    static void beforeDeleteNotification(const boost::shared_ptr<Passage>& passage);
    static void afterDeleteNotification(const boost::shared_ptr<Passage>& passage);

private:
    template <class Call>
    static void notify(const Passage* passage, Call call);

    static std::map<boost::shared_ptr<Document>, PassageOfDocument> registeredPassages;
    static boost::shared_ptr<Coding> recentCoding;
    static boost::shared_ptr<Comment> recentComment;
    static std::map<PassageRegistryObserver*, bool> registeredObservers;
};
