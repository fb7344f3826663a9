#pragma once
// Keeps the tool bars' memo button and the memo display of the registered
// editors in step: the memo button of either tool bar, the hotkey
// SHOW_HIDE_MEMOS_KEY (caught application-wide) and an editor becoming active
// all go through here. Every editor that should follow the button registers
// here and leaves again before it is destroyed.
#include <wx/weakref.h>

#include <vector>

#include "GlobalEventManager.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/EditorActionObserveable.h"
#include "utils/signals/ToolBarActionObserveable.h"

class Editor;
class ToolBar;

class ToolBarEditorController : public GlobalEventCatcher, public ActionListener {
public:
    static ToolBarEditorController& getInstance();
    ~ToolBarEditorController() override;

    // Sets the tool bar's memo button to the current display, appends it and
    // listens to its memo button.
    void addToolBar(ToolBar* toolBar);
    // Gives the editor the current display, appends it (an editor added twice
    // is listed twice) and listens to its activation.
    void addEditor(Editor* editor);
    // Forgets every entry of the editor and stops listening to it.
    void removeEditor(Editor* editor);
    bool containsEditor(Editor* editor) const;
    // The listed editors that still exist.
    std::vector<Editor*> getEditors() const;

    // Shows or hides the memos in every editor and sets every memo button.
    void updateMemosInComponents(bool show);
    bool isShowMemos() const { return showMemos; }

    SlotResult onToolBarMemoButton(ToolBarActionSlotData data);
    SlotResult onEditorActive(EditorActionSlotData data);
    // The memo hotkey toggles the display once per key press and is
    // consumed (false); everything else goes on (true).
    bool handleEvent(wxEvent& event) override;

private:
    ToolBarEditorController();

    bool showMemos = true;
    // Tool bars that were destroyed are skipped.
    std::vector<wxWeakRef<ToolBar>> toolBars;
    // Editors that were destroyed without leaving are skipped.
    std::vector<wxWeakRef<Editor>> editors;
    long lastKeyTimestamp = -1;
};
