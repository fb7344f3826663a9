#pragma once
// A located piece of a document: the document (held strongly) and a range of
// character positions. Codings and comments are passages; so are the small
// value classes DocRange (a range in a document), DocPos (a position) and
// Paragraph. A plain passage is no identified item. No setter notifies
// anybody: the passage registry and the passage commands send the records.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/EditMode.h"
#include "utils/Range.h"

class Document;

// The kind of a passage (getType).
namespace PassageType {
enum : int {
    PASSAGE = 0,
    CODING = 1,
    COMMENT = 2,
    SELECTION = 3,
    DOC_RANGE = 4,
    PARAGRAPH = 5,
    // 6 is not used.
    STYLED_PASSAGE = 7,
    BLOCK = 8,
};
}

class Passage {
public:
    Passage(const boost::shared_ptr<Document>& document, const Range& range);
    virtual ~Passage();

    // A new object of the receiver's own kind; the caller owns it.
    virtual Passage* clone() = 0;
    // Same document object and ranges that overlap or touch. Codings and
    // comments refine the shared-pointer form.
    virtual bool mergeable(const boost::shared_ptr<Passage>& other);
    virtual bool mergeable(Passage* other);
    // Debugging text with the object's address.
    virtual std::wstring toString();
    virtual int hashCode();
    // By range: smaller start, then smaller length. The document is not
    // compared.
    virtual bool isLessThen(Passage* other);
    virtual int getType() const { return PassageType::PASSAGE; }

    const boost::shared_ptr<Document>& getDocument() const { return document; }
    void setDocument(const boost::shared_ptr<Document>& value) {
        // Both documents see the change.
        noteChange();
        document = value;
        noteChange();
    }
    const Range& getRange() const { return range; }
    void setRange(const Range& value) {
        range = value;
        noteChange();
    }
    int getStart() const { return range.getStart(); }
    void setStart(int start) {
        range.setStart(start);
        noteChange();
    }
    int getLength() const { return range.getLength(); }
    void setLength(int length) {
        range.setLength(length);
        noteChange();
    }
    int getEnd() const { return range.getEnd(); }

    // The document's text of the range, clipped at its end.
    std::wstring getPassageContent() const;
    bool intersects(const Range& other) const { return range.intersects(other); }
    bool inRange(int position) const { return range.inRange(position); }
    bool isEmpty() const { return range.getLength() <= 0; }
    // The document holds only white space in the range.
    bool isInvisible() const;
    bool isInSameDocument(const Passage* other) const;
    // Same document object and equal ranges.
    bool operator==(const Passage& other) const;
    bool operator<(const Passage& other) const { return range < other.range; }
    static bool compare(const boost::shared_ptr<Passage>& a, const boost::shared_ptr<Passage>& b);

    // Mergeable, or apart with only CR, LF or paragraph separators between.
    bool isDirectNeighbour(Passage* other);
    static bool onlyBlockSeparatorsBetweenPassages(const Passage* a, const Passage* b);
    static bool stringHasOnlyBlockSeparators(std::wstring_view text);

    // Moves start and end inwards past the positions the predicate skips.
    void trim(const std::function<bool(int)>& skip);
    // Skips white space and positions outside the content.
    void trim();
    // Skips paragraph separators and positions outside the content.
    void trimParSign();
    // Makes an empty passage cover the nearest visible character.
    void extendEmptyPassage();

    // Grows whenever the range, document or code of a coding or comment
    // changes in place; the passage registry rebuilds its sorted views when
    // it differs from the value they were built at.
    static std::uint64_t getChangeStamp() { return changeStamp; }

protected:
    void noteChange() {
        const int type = getType();
        if (type == PassageType::CODING || type == PassageType::COMMENT) {
            ++changeStamp;
            if (document) noteDocumentChange();
        }
    }

    boost::shared_ptr<Document> document;
    Range range;

private:
    void noteDocumentChange();
    // trim with the predicate called directly, not through a function
    // object: a load trims every coding.
    template <class Skip>
    void trimWhere(const Skip& skip);

    static inline std::uint64_t changeStamp = 0;
};

// A range in a document: pins, search hits, exporter input.
class DocRange : public Passage {
public:
    DocRange(const boost::shared_ptr<Document>& document, const Range& range);
    ~DocRange() override;

    Passage* clone() override;
    int getType() const override { return PassageType::DOC_RANGE; }
    bool operator!=(const Passage& other) const { return !(*this == other); }
};

class DocPos;

// Stands for DocPos::NULL_POS. The null position is built on first use, so
// that merely loading the program makes no item.
struct NullDocPosRef {
    const DocPos& get() const;
    operator const DocPos&() const { return get(); }
};

// A one-character range standing for a position.
class DocPos : public DocRange {
public:
    // The null position: the null document, range (0, 0).
    DocPos();
    DocPos(const boost::shared_ptr<Document>& document, int position);
    ~DocPos() override;

    int getPos() const { return range.getStart(); }

    // The null position; a position is null when it equals it.
    static const NullDocPosRef NULL_POS;
};

// One paragraph of a document, its separator included.
class Paragraph : public Passage {
public:
    Paragraph(const boost::shared_ptr<Document>& document, const Range& range);
    ~Paragraph() override;

    Passage* clone() override;
    int getType() const override { return PassageType::PARAGRAPH; }
};

// Change record of a passage, passed by copy to the passage registry's
// observers.
class PassageEvent {
public:
    // What changed; a change of several carries their sum.
    enum Property : int {
        RANGE = 1,
        DOCUMENT = 2,
        CODE = 4,
    };

    PassageEvent(Passage* passage, EditMode mode, int property)
        : passage(passage), mode(mode), property(property) {}

    Passage* getPassage() const { return passage; }
    EditMode getMode() const { return mode; }
    int getProperty() const { return property; }

private:
    Passage* passage;  // not owned
    EditMode mode;
    int property;
};
