#pragma once
// A note on a passage of a text: a passage that carries a memo holding the
// comment's text. An identified item without name or title.
#include <boost/shared_ptr.hpp>

#include <string>

#include "data/Memoable.h"
#include "data/Passage.h"

class Comment : public Passage, public Memoable {
public:
    Comment(const boost::shared_ptr<Document>& document, const Range& range, const boost::shared_ptr<Memo>& memo);
    // A new comment (new id) with the same document, range and memo object.
    Comment(const Comment& other);
    ~Comment() override;

    Passage* clone() override;
    // Only another comment in the same document whose range overlaps or
    // touches this one; the memos are not compared.
    bool mergeable(const boost::shared_ptr<Passage>& other) override;
    using Passage::mergeable;
    std::wstring toString() override;
    int hashCode() override;
    int getType() const override { return PassageType::COMMENT; }
    std::wstring getName() const override { return std::wstring(); }
    // A one-line quote of the commented text: "- “…” -".
    virtual std::wstring getShortInfo();

    // "T, Paragraph 2 - 4" for a comment in a text; empty otherwise.
    std::wstring buildReference();
    // Whether the document is the memo of a living comment.
    static bool isMemoOfComment(const boost::shared_ptr<Document>& document);
};
