/*
 * Marks a range of a document with a code and words a reference to the marked place. Passage
 * supplies the document, the range and the basic merging and ordering, DataItem the id and
 * project; the methods here add the code to those answers. The code is changed through setCode,
 * which notifies the passage registry before and after. A reference depends on the kind of
 * document: a text gives paragraph numbers, a memo is described by its owner.
 */
#include "data/Coding.h"

#include <sstream>

#include "PreferenceManager.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/HashCode.h"

namespace {
std::wstring interfaceText(const char* key) {
    // Without language preferences only the labels drop out; titles and numbers are still put
    // together.
    if (!languagePrefs) return std::wstring();
    return languagePrefs->GetPref(key).ToStdWstring();
}

// The project of a coding made without a document. A coding takes its
// project in its construction, not by a replacement afterwards: every copy
// of the pointer is a locked change of its count, and a load makes a
// million codings.
const boost::shared_ptr<Project>& nullProject() {
    static const boost::shared_ptr<Project> none = NullProject::getShPtr();
    return none;
}

}  // namespace

Coding::Coding(const boost::shared_ptr<Document>& document, const Range& range, const boost::shared_ptr<Code>& code)
    : Passage(document, range), DataItem(document ? document->getProject() : nullProject()), code(code) {}

// Delegates rather than copying the bases: DataItem's copy constructor would leave the new coding
// with the null project, while this way it takes the document's.
Coding::Coding(const Coding& other) : Coding(other.document, other.range, other.code) {}

Coding::~Coding() = default;

Passage* Coding::clone() {
    return new Coding(*this);
}

bool Coding::mergeable(const boost::shared_ptr<Passage>& other) {
    if (!other || other->getType() != PassageType::CODING) return false;
    auto* coding = static_cast<Coding*>(other.get());
    return coding->code.get() == code.get() && Passage::mergeable(other.get());
}

std::wstring Coding::toString() {
    return Passage::toString() + L"  code: " + (code ? code->toString() : std::wstring());
}

int Coding::hashCode() {
    HashCode hash;
    hash.add(Passage::hashCode());
    if (code) hash.add(code->hashCode());
    return hash.getHashCode();
}

bool Coding::isLessThen(Passage* other) {
    if (other && other->getType() == PassageType::CODING && other->getRange() == range) {
        auto* coding = static_cast<Coding*>(other);
        // A coding without a code counts as having an empty path, so on an equal range it comes
        // before one whose path is not empty.
        const std::wstring mine = code ? code->getPath() : std::wstring();
        const std::wstring theirs = coding->code ? coding->code->getPath() : std::wstring();
        return mine < theirs;
    }
    return Passage::isLessThen(other);
}

void Coding::setCode(const boost::shared_ptr<Code>& value) {
    if (value.get() == code.get()) return;
    PassageRegistry::beforeUpdateNotification(PassageEvent(this, EditMode::CHANGE, PassageEvent::CODE));
    const Code* previous = code.get();
    code = value;
    noteChange();
    // The coding already answers with the new code here, so the previous one has to be handed over
    // separately.
    PassageRegistry::codeChanged(this, previous);
    PassageRegistry::updateNotification(PassageEvent(this, EditMode::CHANGE, PassageEvent::CODE));
}

std::wstring Coding::buildReference() {
    if (auto* text = dynamic_cast<Text*>(document.get())) {
        // Paragraphs are counted from 0 with empty ones left out, hence the + 1: results 1 and 3
        // print as "2 - 4", 1 and 1 as "2" alone.
        const int a = text->getNonemptyParagraphByPosition(getStart()) + 1;
        const int b = text->getNonemptyParagraphByPosition(getEnd()) + 1;
        std::wstring result = text->getTitle() + L", " + interfaceText("PARAGRAPH") + L" " + std::to_wstring(a);
        if (b != a) result += L" - " + std::to_wstring(b);
        return result;
    }
    if (auto* memo = dynamic_cast<Memo*>(document.get())) {
        const boost::shared_ptr<Memoable> owner = memo->getOwner().lock();
        // The owner is held weakly; once it is gone there is nothing to name and the reference is
        // empty.
        if (!owner) return std::wstring();
        if (auto text = boost::dynamic_pointer_cast<Text>(owner))
            return text->getTitle() + L", " + interfaceText("TEXT_COMMENT");
        // The comment describes its own place. If it does not lie in a text, its part is empty and
        // only the label remains.
        if (auto comment = boost::dynamic_pointer_cast<Comment>(owner))
            return interfaceText("MEMO_FROM") + L" " + comment->buildReference();
        if (auto group = boost::dynamic_pointer_cast<Group>(owner))
            return group->getName() + L", " + interfaceText("GROUP_COMMENT");
        if (auto c = boost::dynamic_pointer_cast<Code>(owner))
            return c->getName() + L", " + interfaceText("CODE_COMMENT");
    }
    return std::wstring();
}
