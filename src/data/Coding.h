#pragma once
// A passage of a text or memo marked with a code; an identified item with its
// own id and project (the document's project), but no memo.
#include <boost/shared_ptr.hpp>

#include <string>

#include "data/Code.h"
#include "data/DataItem.h"
#include "data/Passage.h"

class Coding : public Passage, public DataItem {
public:
    Coding(const boost::shared_ptr<Document>& document, const Range& range, const boost::shared_ptr<Code>& code);
    // A new coding (new id) with the same document, range and code.
    Coding(const Coding& other);
    ~Coding() override;

    Passage* clone() override;
    // Only a coding of the same code object, in the same document, whose
    // range overlaps or touches this one.
    bool mergeable(const boost::shared_ptr<Passage>& other) override;
    using Passage::mergeable;
    std::wstring toString() override;
    int hashCode() override;
    // Equal ranges: the smaller code path first; otherwise by range.
    bool isLessThen(Passage* other) override;
    int getType() const override { return PassageType::CODING; }
    bool isMemoable() const override { return false; }

    const boost::shared_ptr<Code>& getCode() const { return code; }
    // Tells the passage registry's observers before and after a real change.
    void setCode(const boost::shared_ptr<Code>& value);

    // Where the coded passage stands: "T, Paragraph 2 - 4" in a text, the
    // memo's item in a memo.
    std::wstring buildReference();

private:
    boost::shared_ptr<Code> code;
};
