/*
 * Stores an item's memo and recognises a missing one by the address of the shared null memo. To
 * take a memo away, pass that null memo to setMemo(); an empty pointer would count as a memo.
 */
#include "data/Memoable.h"

#include "data/Memo.h"

Memoable::Memoable() : memo(NullMemo::getShPtr()) {}

Memoable::Memoable(const boost::shared_ptr<Memo>& memo) : memo(memo) {}

Memoable::~Memoable() = default;

bool Memoable::hasMemo() const {
    return memo.get() != NullMemo::getShPtr().get();
}

boost::shared_ptr<Memo> Memoable::getMemo() const {
    return memo;
}

void Memoable::setMemo(boost::shared_ptr<Memo> m) {
    memo = std::move(m);
}

std::wstring Memoable::getTitle() const {
    return getName();
}

std::wstring Memoable::getName() const {
    return getTitle();
}
