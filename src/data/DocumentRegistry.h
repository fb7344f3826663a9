#pragma once
// Owner of the texts and memos of every project, and the notifications about
// them.
//
// Scope flag of an observer: true = told only of documents of the active
// project; false = told of the documents of every project. A document's
// project is its getProject() (for a memo, its owner's project).
#include <boost/shared_ptr.hpp>

#include <map>

#include "data/DocumentEvent.h"
#include "data/DocumentRegistryObserver.h"

class Document;
class Memo;

class DocumentRegistry {
public:
    DocumentRegistry() = delete;

    static boost::shared_ptr<Memo> getNullMemo();
    static boost::shared_ptr<Document> getNullDocument();

    // Observers.
    static void enregisterObserver(DocumentRegistryObserver& observer, bool activeProjectOnly);
    static void deregisterObserver(DocumentRegistryObserver& observer);

    // Notifications, each to every observer in scope.
    static void createNotification(Document* document);
    // Nothing at all for a null document or one whose notification switch is
    // off.
    static void updateNotification(DocumentEvent event);
    static void beforeDeleteNotification(Document* document);
    static void afterDeleteNotification(Document* document);
    static void afterMoveNotification(Document* document);

private:
    template <class Call>
    static void notify(Document* document, Call call);

    static std::map<DocumentRegistryObserver*, bool> registeredObservers;
};
