#pragma once
// Keeps the editors in which the tool bar's memo button shows or hides the
// memo boxes. Every editor that should follow the button registers here and
// leaves again before it is destroyed.
#include <vector>

class Editor;

class ToolBarEditorController {
public:
    static ToolBarEditorController& getInstance();

    void addEditor(Editor* editor);
    void removeEditor(Editor* editor);
    bool containsEditor(Editor* editor) const;
    const std::vector<Editor*>& getEditors() const { return editors; }

private:
    ToolBarEditorController() = default;
    std::vector<Editor*> editors;
};
