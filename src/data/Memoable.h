#pragma once
// Base of the items that can carry a memo: codes, texts, groups and comments.
// An item without a memo holds the shared null memo, never an empty pointer.
#include <boost/shared_ptr.hpp>

#include <string>

#include "data/DataItem.h"

class Memo;

class Memoable : public virtual DataItem {
public:
    // Holds the null memo.
    Memoable();
    explicit Memoable(const boost::shared_ptr<Memo>& memo);
    ~Memoable() override;

    // True unless the memo is the null memo; an empty real memo counts.
    virtual bool hasMemo() const;
    virtual boost::shared_ptr<Memo> getMemo() const;
    // Plain replacement: the memo's owner is not changed, nobody is notified.
    virtual void setMemo(boost::shared_ptr<Memo> memo);
    // Each concrete item overrides one of the two; each returns the other.
    virtual std::wstring getTitle() const;
    virtual std::wstring getName() const;
    bool isMemoable() const override { return true; }

    const boost::shared_ptr<Memo>& getMemoRef() const { return memo; }

private:
    boost::shared_ptr<Memo> memo;
};
