#include "loader/TouchingComments.h"

#include <boost/pointer_cast.hpp>

#include <list>

#include "commands/DocumentCommand.h"
#include "commands/FusionDocumentContentCommand.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"

namespace vn {

namespace {
bool holdsSomething(const boost::shared_ptr<Memo>& memo) {
    return memo && memo != DocumentRegistry::getNullMemo() && !memo->isEmpty();
}
}  // namespace

void joinMemosOfTouchingComments(const boost::shared_ptr<Document>& document) {
    // The runs are found as the merge finds them: in position order, each
    // from its first comment, by a range that grows with every one taken.
    std::list<boost::shared_ptr<Passage>> rest = PassageRegistry::asPassageList(PassageRegistry::getComments(document));
    while (rest.size() > 1) {
        const boost::shared_ptr<Passage> head = rest.front();
        rest.pop_front();
        const auto first = boost::dynamic_pointer_cast<Comment>(head);
        for (const auto& passage : PassageRegistry::findRealMergeCandidates(head, rest)) {
            // The run leads what is left of the list.
            if (rest.front() == passage)
                rest.pop_front();
            else
                rest.remove(passage);
            const auto joined = boost::dynamic_pointer_cast<Comment>(passage);
            if (!first || !joined) continue;
            const boost::shared_ptr<Memo> memo = joined->getMemo();
            if (!memo || memo == DocumentRegistry::getNullMemo()) continue;
            if (holdsSomething(memo)) {
                if (!first->hasMemo()) DocumentCommand::createNewMemoCommand(first)->execute();
                FusionDocumentContentCommand::createFusionDocumentContentCommand(first->getMemo(), memo, L"")
                    ->execute();
            }
            DocumentCommand::createDeleteDocumentCommand(memo)->execute();
            joined->setMemo(DocumentRegistry::getNullMemo());
        }
    }
}

}  // namespace vn
