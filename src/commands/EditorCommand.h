#pragma once
// Puts the caret of the active editor on a position of a document and
// scrolls to it, so that undo and redo bring the view back to where a change
// happened. Changes nothing in the project.
//
// The editor is reached through the small CaretEditor interface: the editor
// implements it and announces itself with setActiveEditor while it is the
// one active for editing (and withdraws before it is destroyed).
#include <boost/shared_ptr.hpp>

#include "commands/Command.h"

class Document;

class CaretEditor {
public:
    virtual ~CaretEditor() = default;
    // The document of the block that holds the caret and the caret's
    // position there; false when no block holds the caret.
    virtual bool getCaret(boost::shared_ptr<Document>& document, int& position) = 0;
    // Puts the caret at the position in the block that shows the document
    // and scrolls it into view; the flags go to the scroll positioning.
    virtual void setCaretPositionAndScroll(int position, const boost::shared_ptr<Document>& document, int flags) = 0;
};

class EditorCommand : public Command {
public:
    enum Action { SET_CARET = 0 };
    // Scroll flags of the set-caret command.
    static const int SCROLL_FLAGS = 9;

    EditorCommand(Action action, const boost::shared_ptr<Document>& document, int position);
    static EditorCommand* createSetCaretCommand(const boost::shared_ptr<Document>& document, int position);

    // The editor active for editing, or null.
    static CaretEditor* getActiveEditor() { return activeEditor; }
    static void setActiveEditor(CaretEditor* editor) { activeEditor = editor; }

    Command* doStuff() override;
    // The caret's place now, as a set-caret command; empty without an
    // active editor or caret.
    Command* getUndoCommand();

private:
    Action action;
    boost::shared_ptr<Document> document;
    int position;

    static CaretEditor* activeEditor;
};
