// Document::appendDocument and Document::copyPassages: joining two texts or
// two memos, passages and styles included.
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/PassageRegistry.h"

namespace {
const wchar_t PARAGRAPH_SIGN = L'\u2029';
}

void Document::appendDocument(const boost::shared_ptr<Document>& other) {
    if (!other || other == other->getNullObject()) return;
    // The passages are copied onto a shared pointer of this document; without
    // one nothing is changed at all.
    const boost::shared_ptr<Document> self = weak_from_this().lock();
    if (!self) throw boost::bad_weak_ptr();
    // Taken first: the other document may be this one.
    const std::wstring otherContent = other->content;
    const std::vector<int> otherStarts = other->paraStarts;
    StyleList otherStyles = other->styles;

    ++contentChanges;
    int join;
    // A last start equal to the length marks an empty last paragraph, which the appended text
    // fills. With "ab" plus a separator and starts {0, 3}, the 3 is dropped and join is 3; an
    // empty document with {0} gets join 0 and no separator. Plain "ab" first gains a separator, so
    // join is 3 as well.
    if (!paraStarts.empty() && paraStarts.back() == getContentLength()) {
        paraStarts.pop_back();
        join = getContentLength();
    } else {
        content += PARAGRAPH_SIGN;
        join = getContentLength();
    }
    content += otherContent;
    // The first appended start is 0, so this also puts back the start popped above.
    for (int start : otherStarts) paraStarts.push_back(join + start);

    other->copyPassages(self, join);

    // Only the local copy is shifted, so the other document keeps its own runs.
    otherStyles.shiftAll(join);
    styles = styles | otherStyles;
}

void Document::copyPassages(const boost::shared_ptr<Document>& target, int offset) {
    const boost::shared_ptr<Document> self = weak_from_this().lock();
    // Unlike appendDocument, a document without an owner is passed over silently.
    if (!self || !target) return;
    // Null when the target is not a Memoable; the memo copies then get an empty owner pointer.
    const boost::shared_ptr<Memoable> targetItem = boost::dynamic_pointer_cast<Memoable>(target);
    for (const boost::shared_ptr<Passage>& passage : PassageRegistry::getPassages(self)) {
        Range range = passage->getRange();
        range.move(offset);
        if (auto coding = boost::dynamic_pointer_cast<Coding>(passage)) {
            PassageRegistry::create(target, range, coding->getCode());
            // Inserts the coding just created, fetched back as the most recent one, so no other
            // create may come between the two calls.
            PassageRegistry::insert(PassageRegistry::getRecentCoding(), true);
        } else if (auto comment = boost::dynamic_pointer_cast<Comment>(passage)) {
            const boost::shared_ptr<Memo> memo = comment->getMemo()->clone(boost::weak_ptr<Memoable>(targetItem));
            PassageRegistry::create(target, range, memo);
            PassageRegistry::insert(PassageRegistry::getRecentComment(), true);
        }
    }
}
