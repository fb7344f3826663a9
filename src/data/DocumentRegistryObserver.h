#pragma once
// Observer of the texts and memos of projects. Every operation does nothing
// by default.
#include "data/DocumentEvent.h"

class Document;

class DocumentRegistryObserver {
public:
    virtual ~DocumentRegistryObserver() = default;

    // A document was entered with notification.
    virtual void afterCreateDocument(Document*) {}
    // A document changed; the record says how.
    virtual void afterUpdateDocument(DocumentEvent) {}
    // The document is about to leave its project.
    virtual void beforeDeleteDocument(Document*) {}
    // The document has left its project.
    virtual void afterDeleteDocument(Document*) {}
    // The document has a new place in its project's list.
    virtual void afterMoveDocument(Document*) {}
};
