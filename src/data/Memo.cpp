/*
 * Implements a document that takes its label, part of its hash and its project from the item it is
 * written about. Each of these locks the weak owner first and has a fallback once the owner is
 * gone: an empty label, the hash of the document alone, or the memo's own project.
 */
#include "data/Memo.h"

#include <boost/make_shared.hpp>

#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/Comment.h"
#include "data/Group.h"
#include "data/Memoable.h"
#include "data/Project.h"
#include "data/NullDeleter.h"
#include "data/Text.h"
#include "utils/HashCode.h"

namespace {
std::wstring interfaceText(const char* key) {
    // Without language preferences the wording is empty, and a label keeps only its punctuation
    // and title.
    if (!languagePrefs) return std::wstring();
    return languagePrefs->GetPref(key).ToStdWstring();
}
}  // namespace

Memo::Memo() = default;

Memo::Memo(boost::weak_ptr<Memoable> owner) : owner(std::move(owner)) {}

Memo::Memo(boost::weak_ptr<Memoable> owner, std::wstring content, std::vector<int> paraStarts)
    : Document(std::move(content), std::move(paraStarts)), owner(std::move(owner)) {}

Memo::Memo(boost::weak_ptr<Memoable> owner, const std::list<std::wstring>& paragraphs)
    : Document(paragraphs), owner(std::move(owner)) {}

Memo::Memo(const Memo* source, boost::weak_ptr<Memoable> owner)
    : DataItem(), Document(static_cast<const Document*>(source)), owner(std::move(owner)) {}

Memo::~Memo() = default;

int Memo::getDocType() const {
    return 2;
}

boost::shared_ptr<Document> Memo::getNullObject() {
    return NullMemo::getShPtr();
}

std::wstring Memo::getReferenceString(const Range& range) {
    boost::shared_ptr<Memoable> item = owner.lock();
    if (!item) return std::wstring();
    if (auto comment = boost::dynamic_pointer_cast<Comment>(item)) {
        // With a content length of 10, the range 0 to 10 counts as the whole memo and 2 to 10 as
        // an excerpt, which gets other wording.
        const bool whole = range.getStart() <= 0 && range.getEnd() >= getContentLength();
        std::wstring result = interfaceText(whole ? "MEMO_FROM" : "OF_MEMO_FROM") + L": ";
        if (const boost::shared_ptr<Document>& commented = comment->getDocument())
            result += commented->getReferenceString(comment->getRange());
        return result;
    }
    if (auto text = boost::dynamic_pointer_cast<Text>(item))
        return interfaceText("COMMENT_OF_TEXT") + L": " + text->getTitle();
    if (auto group = boost::dynamic_pointer_cast<Group>(item))
        return interfaceText("COMMENT_OF_GROUP") + L": " + group->getTitle();
    if (auto code = boost::dynamic_pointer_cast<Code>(item)) {
        const boost::shared_ptr<Project>& project = code->getProject();
        // The project's all-memos code is told by address and has to be tested before the general
        // code label.
        if (project && project->getMemoCode().get() == code.get())
            return interfaceText("COMMENT_OF") + L" '" + code->getPath() + L"'";
        return interfaceText("COMMENT_OF_CODE") + L": " + code->getPath();
    }
    return std::wstring();
}

int Memo::hashCode() {
    HashCode hash;
    hash.add(Document::hashCode());
    // Mixes in the owner, so that memos of equal content on different items normally differ.
    if (boost::shared_ptr<Memoable> item = owner.lock()) hash.add(item->hashCode());
    return hash.getHashCode();
}

boost::shared_ptr<Memo> Memo::clone(boost::weak_ptr<Memoable> newOwner) {
    return boost::make_shared<Memo>(this, std::move(newOwner));
}

const boost::shared_ptr<Project>& Memo::getProject() const {
    // Asked on every call, so the memo follows its owner without being updated.
    if (boost::shared_ptr<Memoable> item = owner.lock()) return item->getProject();
    return DataItem::getProject();
}

NullMemo& NullMemo::getInstance() {
    static NullMemo instance;
    return instance;
}

boost::shared_ptr<Memo> NullMemo::getShPtr() {
    // The instance is static and must not be deleted, hence the deleter that does nothing.
    static const boost::shared_ptr<Memo> ptr(&getInstance(), NullDeleter());
    return ptr;
}
