#include "commands/DocumentCommand.h"

#include <memory>

#include <boost/regex.hpp>

#include <algorithm>

#include "PreferenceManager.h"
#include "commands/EmptyCommand.h"
#include "commands/PassageCommand.h"
#include "commands/RedoJournal.h"
#include "commands/StylingCommand.h"
#include "commands/TimestampCommand.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/Timestamp.h"

const std::wstring DocumentCommand::MEMO_SEPARATOR = L"====";
DocumentCommand::QuestionHandler DocumentCommand::questionHandler;

namespace {
bool isNullRange(const Range& range) {
    return range == Range::NULL_RANGE;
}

// Keeps a document from reporting its own changes for a scope; the flag it
// had comes back on every exit.
class Silenced {
public:
    explicit Silenced(Document& document) : document(document), told(document.getInfoOnUpdate()) {
        document.setInfoOnUpdate(false);
    }
    ~Silenced() { document.setInfoOnUpdate(told); }
    Silenced(const Silenced&) = delete;
    Silenced& operator=(const Silenced&) = delete;

private:
    Document& document;
    const bool told;
};
}  // namespace

void DocumentCommand::setQuestionHandler(QuestionHandler handler) {
    questionHandler = std::move(handler);
}

Command* DocumentCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

DocumentCommand* DocumentCommand::createNewTextCommand(const std::wstring& title,
                                                       const boost::shared_ptr<Project>& project) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::NEW;
    c->docType = 1;
    c->title = title;
    c->paragraphStarts = {0};
    c->memo = DocumentRegistry::getNullMemo();
    c->setProject(project);
    return c;
}

DocumentCommand* DocumentCommand::createNewMemoCommand(const boost::shared_ptr<Memoable>& owner) {
    return createNewMemoCommand(owner, L"", {0});
}

DocumentCommand* DocumentCommand::createNewMemoCommand(const boost::shared_ptr<Memoable>& owner,
                                                       const std::wstring& content,
                                                       const std::vector<int>& paragraphStarts) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::NEW;
    c->docType = 2;
    c->owner = owner;
    c->content = content;
    c->paragraphStarts = paragraphStarts;
    c->setProject(owner->getProject());
    return c;
}

DocumentCommand* DocumentCommand::createDeleteDocumentCommand(const boost::shared_ptr<Document>& document) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::DELETE;
    c->document = document;
    c->setProject(document->getProject());
    return c;
}

DocumentCommand* DocumentCommand::createRegisterDocumentCommand(const boost::shared_ptr<Document>& document,
                                                                const boost::shared_ptr<Project>& project) {
    return createInsertDocumentCommand(document, -1, project);
}

DocumentCommand* DocumentCommand::createInsertDocumentCommand(const boost::shared_ptr<Document>& document, int index,
                                                              const boost::shared_ptr<Project>& project) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::INSERT;
    c->document = document;
    c->index = index;
    c->setProject(project);
    return c;
}

DocumentCommand* DocumentCommand::createMoveCommand(const boost::shared_ptr<Document>& document,
                                                    const boost::shared_ptr<Document>& before) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::MOVE;
    c->document = document;
    c->otherDocument = before;
    c->adjustDependents = false;
    c->setProject(document->getProject());
    return c;
}

DocumentCommand* DocumentCommand::createMergeMemoCommand(const boost::shared_ptr<Memoable>& owner,
                                                         const boost::shared_ptr<Memo>& first,
                                                         const boost::shared_ptr<Memo>& second) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::MERGE;
    c->docType = 2;
    c->owner = owner;
    c->document = first;
    c->otherDocument = second;
    c->setProject(owner->getProject());
    return c;
}

DocumentCommand* DocumentCommand::createSetTitleCommand(const boost::shared_ptr<Text>& text,
                                                        const std::wstring& title) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::CHANGE;
    c->property = DocumentProperty::TITLE;
    c->document = text;
    c->title = title;
    c->setProject(text->getProject());
    return c;
}

DocumentCommand* DocumentCommand::createSetMediaCommand(const boost::shared_ptr<Text>& text,
                                                        const std::wstring& path) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::CHANGE;
    c->property = DocumentProperty::MEDIA;
    c->document = text;
    c->mediaFile = path;
    c->setProject(text->getProject());
    return c;
}

DocumentCommand* DocumentCommand::createDeleteContentCommand(const boost::shared_ptr<Document>& document,
                                                             Range range) {
    if (!isNullRange(range) && range.getStart() < 0 && range.getLength() >= 0) range = Range(0, range.getLength());
    auto* c = new DocumentCommand();
    c->mode = EditMode::DELETE;
    c->document = document;
    c->range = range;
    c->setProject(document->getProject());
    return c;
}

DocumentCommand* DocumentCommand::createInsertTextCommand(const boost::shared_ptr<Document>& document, int position,
                                                          const std::wstring& text,
                                                          const std::vector<int>& paragraphStarts) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::INSERT;
    c->document = document;
    c->position = position;
    c->content = text;
    c->paragraphStarts = paragraphStarts;
    c->range = Range(position, static_cast<int>(text.size()));
    c->setProject(document->getProject());
    return c;
}

DocumentCommand* DocumentCommand::createFindAndReplaceTimestampsCommand(const boost::shared_ptr<Document>& document,
                                                                        const Range& range) {
    auto* c = new DocumentCommand();
    c->mode = EditMode::REPLACE;
    c->document = document;
    c->range = range;
    c->adjustDependents = false;
    c->setProject(document->getProject());
    return c;
}

Command* DocumentCommand::getUndoCommand() {
    switch (mode) {
        case EditMode::CHANGE: {
            auto text = boost::dynamic_pointer_cast<Text>(document);
            if (!text) return emptyCommand();
            DocumentCommand* inverse = nullptr;
            if (property == DocumentProperty::TITLE) inverse = createSetTitleCommand(text, text->getTitle());
            if (property == DocumentProperty::MEDIA) inverse = createSetMediaCommand(text, text->getMediaFile());
            if (!inverse) return emptyCommand();
            // On the stack the change was recorded on, also when that is not
            // the text's own project (a merge retitles texts of the project
            // it merges in).
            inverse->setProject(getProject());
            return inverse;
        }
        case EditMode::INSERT:
            if (isNullRange(range)) return createDeleteDocumentCommand(document);
            {
                DocumentCommand* inverse = createDeleteContentCommand(document, range);
                inverse->adjustDependents = false;
                return inverse;
            }
        case EditMode::DELETE:
            if (isNullRange(range))
                return createInsertDocumentCommand(document, DocumentRegistry::getIndex(document), getProject());
            {
                const int s = range.getStart();
                std::vector<int> starts = document->getParaStartsInRange(range);
                for (int& p : starts) p -= s;
                DocumentCommand* inverse =
                    createInsertTextCommand(document, s, document->getSubcontent(range), starts);
                inverse->adjustDependents = false;
                return inverse;
            }
        case EditMode::MOVE:
            return createMoveCommand(document, DocumentRegistry::getSuccessor(document));
        default:
            return emptyCommand();
    }
}

Command* DocumentCommand::doStuff() {
    // Owned here until the work is done: a change that fails frees it.
    std::unique_ptr<Command> inverse(getUndoCommand());
    switch (mode) {
        case EditMode::NEW:
            if (docType == 1)
                doCreateText();
            else if (docType == 2)
                doCreateMemo();
            else
                break;
            createRegisterDocumentCommand(document, getProject())->execute();
            mode = EditMode::RESTORE;
            break;
        case EditMode::CHANGE:
            if (property == DocumentProperty::TITLE)
                doChangeTitle();
            else if (property == DocumentProperty::MEDIA)
                doChangeMedia();
            break;
        case EditMode::INSERT:
            if (isNullRange(range))
                doInsertDocument();
            else
                doInsertText(dynamic_cast<DocumentCommand*>(inverse.get()));
            break;
        case EditMode::DELETE:
            if (isNullRange(range)) {
                // The undo puts the document back before its memo returns
                // (the memo's entry is undone later): its place is the one
                // it had once its memo was gone.
                const int at = doRemoveDocument();
                if (auto* reinsert = dynamic_cast<DocumentCommand*>(inverse.get())) reinsert->index = at;
            } else
                doRemoveContent(dynamic_cast<DocumentCommand*>(inverse.get()));
            break;
        case EditMode::REPLACE:
            if (replaceMode == ReplaceMode::REPLACE_TIMESTAMPS) {
                if (auto text = boost::dynamic_pointer_cast<Text>(document))
                    doFindAndReplaceTimeStamps(text, range, timestampFormat);
            }
            break;
        case EditMode::MOVE:
            DocumentRegistry::moveBefore(document, otherDocument);
            break;
        case EditMode::MERGE:
            if (docType == 2) doMergeMemo();
            break;
        case EditMode::RESTORE:
            createRegisterDocumentCommand(document, getProject())->execute();
            break;
        default:
            break;
    }
    return inverse.release();
}

void DocumentCommand::doInsertDocument() {
    const int current = DocumentRegistry::getIndex(document);
    if (current < 0 || index < 0 || current == index) {
        DocumentRegistry::insert(document, index, getProject(), true);
        return;
    }
    // Listed already (a comment's memo comes back with its comment before the
    // inverse of its own removal runs): it goes back to its former place, so
    // that undo restores the order exactly.
    DocumentRegistry::moveTo(document, index);
}

void DocumentCommand::doCreateText() {
    document = DocumentRegistry::createText(title, content, paragraphStarts, memo, getProject());
}

void DocumentCommand::doCreateMemo() {
    auto memo = RedoJournal::reuse<Memo>([](const auto& m) { return DocumentRegistry::getIndex(m) < 0; });
    if (memo) {
        // Made inside a command that is being redone: the memo of the first
        // run, with the content it was made with.
        if (memo->getContentLength() > 0) memo->removeContent(Range(0, memo->getContentLength()));
        memo->getStyles() = StyleList();
        if (!content.empty()) memo->insertTextWithParStarts(0, content, paragraphStarts);
    } else {
        memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(owner), content, paragraphStarts);
        RedoJournal::record(memo);
    }
    document = memo;
    owner->setMemo(memo);
}

void DocumentCommand::doChangeTitle() {
    if (auto text = boost::dynamic_pointer_cast<Text>(document)) {
        text->setTitle(title);
        DocumentRegistry::updateNotification(
            DocumentEvent(document.get(), Range::NULL_RANGE, EditMode::CHANGE, DocumentProperty::TITLE));
    }
}

void DocumentCommand::doChangeMedia() {
    if (auto text = boost::dynamic_pointer_cast<Text>(document)) {
        text->setMediaFile(mediaFile);
        DocumentRegistry::updateNotification(
            DocumentEvent(document.get(), Range::NULL_RANGE, EditMode::CHANGE, DocumentProperty::MEDIA));
    }
}

int DocumentCommand::doRemoveDocument() {
    if (auto text = boost::dynamic_pointer_cast<Text>(document)) {
        auto textMemo = text->getMemo();
        if (textMemo && textMemo != DocumentRegistry::getNullMemo()) createDeleteDocumentCommand(textMemo)->execute();
    }
    for (const auto& passage : PassageRegistry::getPassages(document))
        PassageCommand::createDeletePassageCommand(passage)->execute();
    const int at = DocumentRegistry::getIndex(document);
    DocumentRegistry::remove(document);
    return at;
}

void DocumentCommand::doMergeMemo() {
    auto first = boost::dynamic_pointer_cast<Memo>(document);
    auto second = boost::dynamic_pointer_cast<Memo>(otherDocument);
    const auto nullMemo = DocumentRegistry::getNullMemo();
    if (first == nullMemo) first.reset();
    if (second == nullMemo) second.reset();
    if (!first && !second) return;
    createNewMemoCommand(owner)->execute();
    auto merged = DocumentRegistry::getRecent();
    if (first) {
        merged->appendDocument(first);
        if (!second) return;
        if (!first->isEmpty() && !second->isEmpty()) merged->appendParagraph(MEMO_SEPARATOR);
        merged->appendParagraph(L"");
        merged->appendDocument(second);
    } else {
        merged->appendDocument(second);
    }
}

void DocumentCommand::followEdit(Command* step, DocumentCommand* inverse) {
    const std::unique_ptr<Command> owned(step);
    std::shared_ptr<Command> undoing(owned->doStuff());
    if (inverse && undoing) inverse->followers.push_back(std::move(undoing));
}

void DocumentCommand::restoreFollowers() {
    std::vector<std::shared_ptr<Command>> steps;
    steps.swap(followers);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) delete (*it)->doStuff();
}

void DocumentCommand::reportContentChange(const Range& changed, EditMode editMode) {
    DocumentRegistry::updateNotification(DocumentEvent(document.get(), changed, editMode, DocumentProperty::CONTENT));
}

void DocumentCommand::doInsertText(DocumentCommand* inverse) {
    if (!adjustDependents) {
        undoRemoveContent();
        return;
    }
    // The style runs and timestamps behind the insert move along before the
    // insert is reported: whoever lays the text out on that record finds
    // them in place. The passages follow with records of their own, then
    // the timestamps' record.
    const Range r(position, static_cast<int>(content.size()));
    const auto text = boost::dynamic_pointer_cast<Text>(document);
    document->insertText(position, content);
    document->insertParaStarts(position, paragraphStarts);
    followEdit(StylingCommand::createExpandCommand(document, r), inverse);
    if (text) followEdit(TimestampCommand::createExpandCommand(text, r, false), inverse);
    if (whenInPlace) whenInPlace();
    reportContentChange(r, EditMode::INSERT);
    PassageCommand::createExpandCommand(document, r)->execute();
    if (text)
        DocumentRegistry::updateNotification(DocumentEvent(text.get(), r, EditMode::MOVE, DocumentProperty::TIMESTAMPS));
}

void DocumentCommand::doRemoveContent(DocumentCommand* inverse) {
    if (!adjustDependents) {
        undoInsertText();
        return;
    }
    // As with an insert: the removal is reported once the style runs have
    // shrunk and the timestamps behind it have moved back; the passages
    // follow with records of their own, then the timestamps' record.
    const auto text = boost::dynamic_pointer_cast<Text>(document);
    {
        const Silenced silenced(*document);
        document->removeContent(range);
    }
    followEdit(StylingCommand::createNarrowCommand(document, range), inverse);
    if (text) followEdit(TimestampCommand::createNarrowCommand(text, range, false), inverse);
    reportContentChange(range, EditMode::DELETE);
    PassageCommand::createNarrowCommand(document, range)->execute();
    if (text)
        DocumentRegistry::updateNotification(DocumentEvent(
            text.get(), Range(range.getStart() + range.getLength(), -range.getLength()), EditMode::MOVE,
            DocumentProperty::TIMESTAMPS));
}

// The undo of an insert. The stack runs this inverse before those of the
// passage steps nested in the insert, so it restores the style runs and
// timestamps itself: the removal is reported with them in place, and the
// passages follow with records of their own, as after a removal.
void DocumentCommand::undoInsertText() {
    const auto text = boost::dynamic_pointer_cast<Text>(document);
    {
        const Silenced silenced(*document);
        document->removeContent(range);
        restoreFollowers();
    }
    reportContentChange(range, EditMode::DELETE);
    if (text)
        DocumentRegistry::updateNotification(DocumentEvent(
            text.get(), Range(range.getStart() + range.getLength(), -range.getLength()), EditMode::MOVE,
            DocumentProperty::TIMESTAMPS));
}

// The undo of a removal: the text, then its style runs and timestamps, then
// the record, as after an insert.
void DocumentCommand::undoRemoveContent() {
    const Range r(position, static_cast<int>(content.size()));
    const auto text = boost::dynamic_pointer_cast<Text>(document);
    {
        const Silenced silenced(*document);
        document->insertText(position, content);
        document->insertParaStarts(position, paragraphStarts);
        restoreFollowers();
    }
    reportContentChange(r, EditMode::INSERT);
    if (text)
        DocumentRegistry::updateNotification(DocumentEvent(text.get(), r, EditMode::MOVE, DocumentProperty::TIMESTAMPS));
}

bool DocumentCommand::askForReplace(const std::wstring& format) const {
    std::wstring question;
    if (languagePrefs) question = languagePrefs->GetPref(wxS("TIMESTAMP_FORMAT_RECOGNIZED")).ToStdWstring();
    const auto at = question.find(L"%s");
    if (at != std::wstring::npos) question.replace(at, 2, format);
    return questionHandler ? questionHandler(question) : false;
}

void DocumentCommand::doFindAndReplaceTimeStamps(const boost::shared_ptr<Text>& text, const Range& searchRange,
                                                 std::wstring format) {
    // The search reads the text itself (a long text is not copied); the
    // stretch is taken again after the question, whose dialog runs events.
    int spanStart = 0;
    int spanEnd = 0;
    const auto searched = [&]() -> const std::wstring& {
        const std::wstring& now = text->getContent();
        const int length = static_cast<int>(now.size());
        spanStart = isNullRange(searchRange) ? 0 : searchRange.getStart();
        spanEnd = isNullRange(searchRange) ? length : searchRange.getStart() + searchRange.getLength();
        spanStart = std::clamp(spanStart, 0, length);
        spanEnd = std::clamp(spanEnd, spanStart, length);
        return now;
    };
    if (format.empty()) {
        const std::wstring& searchedText = searched();
        format = Timestamp::findTimestampFormat(searchedText.begin() + spanStart, searchedText.begin() + spanEnd);
        if (format.empty()) return;
        bool answer;
        if (timestampContext) {
            auto found = timestampContext->find(format);
            if (found != timestampContext->end()) {
                answer = found->second;
            } else {
                answer = askForReplace(format);
                (*timestampContext)[format] = answer;
            }
        } else {
            answer = askForReplace(format);
        }
        if (!answer) return;
        timestampFormat = format;
    }
    const boost::wregex expression(Timestamp::timeFormatToRegexStr(format), boost::regex::perl | boost::regex::icase);
    struct Record {
        Range range;
        long millis;
    };
    std::vector<Record> records;
    // Nothing changes the text until all its timestamps are found.
    const std::wstring& searchedText = searched();
    auto begin = searchedText.cbegin() + spanStart;
    const auto end = searchedText.cbegin() + spanEnd;
    boost::wsmatch match;
    while (begin < end && boost::regex_search(begin, end, match, expression)) {
        const int start = static_cast<int>(match[0].first - searchedText.cbegin());
        const int matchLength = static_cast<int>(match[0].length());
        auto millis = Timestamp::tryStringToMillis(match.str(0));
        if (millis) records.push_back({Range(start, matchLength), *millis});
        // An empty match must not stall the search.
        begin = match[0].second == begin ? begin + 1 : match[0].second;
    }
    // From the end of the text backwards, so the recorded positions stay valid.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return b.range < a.range; });
    for (const Record& record : records) {
        createDeleteContentCommand(text, record.range)->execute();
        TimestampCommand::createNewTimestampCommand(text, record.range.getStart(), Timestamp(record.millis))
            ->execute();
    }
}

void Document::convertTabsInSpaces(int lineWidth, int tabWidth) {
    if (lineWidth <= 0 || tabWidth <= 0) return;
    const boost::shared_ptr<Document> self = DocumentRegistry::getDocument(this);
    if (!self) return;
    for (std::size_t t = content.find(L'\t'); t != std::wstring::npos; t = content.find(L'\t')) {
        int q = static_cast<int>(t);
        const int lineStart = getLineStartForPosOnFixedWidth(q, lineWidth);
        const int column = (q - lineStart) % lineWidth;
        const int spaces = column + tabWidth > lineWidth ? lineWidth - column : tabWidth - column % tabWidth;
        Command* removal = DocumentCommand::createDeleteContentCommand(self, Range(static_cast<int>(t), 1));
        removal->execute();
        Command* insertion =
            DocumentCommand::createInsertTextCommand(self, static_cast<int>(t), std::wstring(spaces, L' '), {});
        insertion->execute();
        insertion->bundleWith(removal);
    }
}
