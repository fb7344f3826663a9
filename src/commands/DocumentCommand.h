#pragma once
// The undoable changes of texts and memos: creating, registering, removing,
// retitling and moving documents, merging memos, and the content edits
// (inserting and deleting a stretch with style runs, passages and timestamps
// following, and turning timestamp-like text into timestamps).
#include <boost/shared_ptr.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "data/DocumentEvent.h"
#include "data/EditMode.h"
#include "utils/Range.h"

class Document;
class Memo;
class Memoable;
class Project;
class Text;

enum class ReplaceMode { REPLACE_TIMESTAMPS = 0 };

class DocumentCommand : public Command {
public:
    using TimestampContext = std::map<std::wstring, bool>;
    // Asks the user a yes/no question with the given text; the GUI installs
    // one that shows a question dialog. Without one every answer is no.
    using QuestionHandler = std::function<bool(const std::wstring& question)>;

    static const std::wstring MEMO_SEPARATOR;

    static DocumentCommand* createNewTextCommand(const std::wstring& title, const boost::shared_ptr<Project>& project);
    static DocumentCommand* createNewMemoCommand(const boost::shared_ptr<Memoable>& owner);
    static DocumentCommand* createNewMemoCommand(const boost::shared_ptr<Memoable>& owner, const std::wstring& content,
                                                 const std::vector<int>& paragraphStarts);
    static DocumentCommand* createDeleteDocumentCommand(const boost::shared_ptr<Document>& document);
    static DocumentCommand* createRegisterDocumentCommand(const boost::shared_ptr<Document>& document,
                                                          const boost::shared_ptr<Project>& project);
    static DocumentCommand* createInsertDocumentCommand(const boost::shared_ptr<Document>& document, int index,
                                                        const boost::shared_ptr<Project>& project);
    static DocumentCommand* createMoveCommand(const boost::shared_ptr<Document>& document,
                                              const boost::shared_ptr<Document>& before);
    static DocumentCommand* createMergeMemoCommand(const boost::shared_ptr<Memoable>& owner,
                                                   const boost::shared_ptr<Memo>& first,
                                                   const boost::shared_ptr<Memo>& second);
    static DocumentCommand* createSetTitleCommand(const boost::shared_ptr<Text>& text, const std::wstring& title);
    static DocumentCommand* createSetMediaCommand(const boost::shared_ptr<Text>& text, const std::wstring& path);

    static DocumentCommand* createDeleteContentCommand(const boost::shared_ptr<Document>& document, Range range);
    static DocumentCommand* createInsertTextCommand(const boost::shared_ptr<Document>& document, int position,
                                                    const std::wstring& text, const std::vector<int>& paragraphStarts);
    // Range::NULL_RANGE means the whole text.
    static DocumentCommand* createFindAndReplaceTimestampsCommand(const boost::shared_ptr<Document>& document,
                                                                  const Range& range);

    // Answers shared between the find-and-replace commands of one import run.
    void setTimestampContext(const boost::shared_ptr<TimestampContext>& context) { timestampContext = context; }
    bool askForReplace(const std::wstring& format) const;
    static void setQuestionHandler(QuestionHandler handler);

    Command* doStuff() override;
    Command* getUndoCommand();

    // Runs once an insert's content, style runs and timestamps are in place,
    // right before the insert is reported (a new timestamp is registered on
    // its mark there).
    void setWhenInPlace(std::function<void()> step) { whenInPlace = std::move(step); }

    EditMode getMode() const { return mode; }
    boost::shared_ptr<Document> getDocument() const { return document; }

private:
    DocumentCommand() = default;
    Command* emptyCommand() const;

    void doInsertDocument();
    void doCreateText();
    void doCreateMemo();
    void doChangeTitle();
    void doChangeMedia();
    // The index the document had right before it left the list.
    int doRemoveDocument();
    void doMergeMemo();
    // The content edits. The style runs and timestamps follow an edit as
    // part of it: their inverses go into the edit's inverse, which puts
    // them back before it reports, as the edit itself reports only once
    // they have followed.
    void doInsertText(DocumentCommand* inverse);
    void doRemoveContent(DocumentCommand* inverse);
    void undoInsertText();
    void undoRemoveContent();
    // Runs one step of an edit now and keeps its inverse in the edit's.
    static void followEdit(Command* step, DocumentCommand* inverse);
    // Runs the kept inverses, newest first, without change records.
    void restoreFollowers();
    void reportContentChange(const Range& changed, EditMode editMode);
    void doFindAndReplaceTimeStamps(const boost::shared_ptr<Text>& text, const Range& range, std::wstring format);

    boost::shared_ptr<Document> document;
    boost::shared_ptr<Document> otherDocument;
    Range range = Range::NULL_RANGE;
    boost::shared_ptr<Memoable> owner;
    boost::shared_ptr<Memo> memo;
    int docType = 0;
    DocumentProperty property = DocumentProperty::TITLE;
    std::wstring title;
    std::wstring mediaFile;
    std::wstring content;
    int position = 0;
    int index = -1;
    std::vector<int> paragraphStarts;
    EditMode mode = EditMode::NEW;
    ReplaceMode replaceMode = ReplaceMode::REPLACE_TIMESTAMPS;
    bool adjustDependents = true;
    std::wstring timestampFormat;
    boost::shared_ptr<TimestampContext> timestampContext;
    std::function<void()> whenInPlace;
    // In the inverse of a content edit: the inverses of the style runs' and
    // timestamps' steps that followed the edit, oldest first.
    std::vector<std::shared_ptr<Command>> followers;

    static QuestionHandler questionHandler;
};
