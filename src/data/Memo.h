#pragma once
// The free text written about one item (a text, a code, a group, a comment,
// or the project through its all-memos code). The memo refers to its owner
// weakly; the owner holds the memo.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>
#include <string>
#include <vector>

#include "data/Document.h"
#include "data/Groupable.h"

class Memoable;

class Memo : public Document, public Groupable {
public:
    // Without owner: only the base part of the null memo.
    Memo();
    explicit Memo(boost::weak_ptr<Memoable> owner);
    Memo(boost::weak_ptr<Memoable> owner, std::wstring content, std::vector<int> paraStarts);
    Memo(boost::weak_ptr<Memoable> owner, const std::list<std::wstring>& paragraphs);
    // Copy of the source's content, starts and styles for the owner.
    Memo(const Memo* source, boost::weak_ptr<Memoable> owner);
    ~Memo() override;

    boost::weak_ptr<Memoable> getOwner() const { return owner; }

    // 2 for every memo, and only for a memo.
    int getDocType() const final;
    // The document as a memo, or null; its type is asked first, which costs
    // far less than a cast that fails.
    static Memo* of(Document* document) {
        return document && document->getDocType() == 2 ? dynamic_cast<Memo*>(document) : nullptr;
    }
    boost::shared_ptr<Document> getNullObject() override;
    // Names the item the memo was written about.
    std::wstring getReferenceString(const Range& range) override;
    int hashCode() override;
    using Document::clone;
    // A new memo of the given owner with a copy of this one's content; not
    // entered in any registry.
    virtual boost::shared_ptr<Memo> clone(boost::weak_ptr<Memoable> newOwner);
    // The owner's project while the owner lives, otherwise the memo's own.
    const boost::shared_ptr<Project>& getProject() const override;

private:
    boost::weak_ptr<Memoable> owner;
};

// The shared memo of items that have none.
class NullMemo : public Memo {
public:
    static NullMemo& getInstance();
    // Always the same pointer; it never deletes the instance.
    static boost::shared_ptr<Memo> getShPtr();

private:
    NullMemo() = default;
};
