/*
 * Moves the caret of the registered editor and hands back a command that returns it to where it
 * stood. The editor is one shared static pointer, looked up when a command runs; while it is null,
 * running moves nothing and the inverse is empty.
 */
#include "commands/EditorCommand.h"

#include <memory>

#include "commands/EmptyCommand.h"
#include "data/Document.h"

CaretEditor* EditorCommand::activeEditor = nullptr;

EditorCommand::EditorCommand(Action action, const boost::shared_ptr<Document>& document, int position)
    : action(action), document(document), position(position) {
    if (document) setProject(document->getProject());
}

EditorCommand* EditorCommand::createSetCaretCommand(const boost::shared_ptr<Document>& document, int position) {
    return new EditorCommand(SET_CARET, document, position);
}

Command* EditorCommand::getUndoCommand() {
    boost::shared_ptr<Document> caretDocument;
    int caretPosition = 0;
    if (action == SET_CARET && activeEditor && activeEditor->getCaret(caretDocument, caretPosition) && caretDocument)
        return createSetCaretCommand(caretDocument, caretPosition);
    return new EmptyCommand(getProject());
}

Command* EditorCommand::doStuff() {
    // Must be taken before the move: getUndoCommand reads the live caret.
    std::unique_ptr<Command> inverse(getUndoCommand());
    if (action == SET_CARET && activeEditor) activeEditor->setCaretPositionAndScroll(position, document, SCROLL_FLAGS);
    return inverse.release();
}
