#pragma once
// Change record of a document, passed by copy to the document registry's
// observers.
#include "data/EditMode.h"
#include "utils/Range.h"

class Document;

// Which property of a document changed; one bit per record. No record uses 2,
// so receivers that look for content changes test the mask 3.
enum class DocumentProperty {
    CONTENT = 1,
    STYLING = 4,
    TITLE = 8,
    MEDIA = 16,
    TIMESTAMPS = 32,
};

class DocumentEvent {
public:
    DocumentEvent(Document* document, Range range, EditMode mode, DocumentProperty property)
        : document(document), range(range), mode(mode), property(property) {}

    Document* getDocument() const { return document; }
    Range getRange() const { return range; }
    EditMode getMode() const { return mode; }
    DocumentProperty getProperty() const { return property; }

private:
    Document* document;  // not owned
    Range range;
    EditMode mode;
    DocumentProperty property;
};
