/*
 * Connects the code, text and group panels to the shared filter logic of FilterManagerCore, one
 * controller per panel. Each setter stores the panel for the direction from filters to panel and
 * connects the panel's selection signal for the opposite direction. The selection handlers pass
 * their data on to panelSelectionChanged, which ignores calls while the busy guard is set.
 */
#include "controllers/CodeFilterManagerController.h"
#include "controllers/GroupFilterManagerController.h"
#include "controllers/TextFilterManagerController.h"
#include "dialogs/TextEditDlg.h"

CodeFilterManagerController* CodeFilterManagerController::getInstance() {
    // Created on the first call and never deleted, so the pointers handed out and the connected
    // slots stay valid until the process ends.
    static CodeFilterManagerController* instance = new CodeFilterManagerController();
    return instance;
}

void CodeFilterManagerController::setCodeManager(CodeManager* manager) {
    setPanel(manager);
    if (manager)
        manager->connectCodeManagerAction(CodeManagerAction::SELECT_CODE,
                                          &CodeFilterManagerController::onCodeSelection, this);
}

SlotResult CodeFilterManagerController::onCodeSelection(CodeManagerActionSlotData data) {
    panelSelectionChanged(data);
    return NEXT_SLOT;
}

TextFilterManagerController* TextFilterManagerController::getInstance() {
    static TextFilterManagerController* instance = new TextFilterManagerController();
    return instance;
}

void TextFilterManagerController::setTextManager(TextManager* manager) {
    setPanel(manager);
    // The dialog is taken from the manager once, here; with a null manager it becomes null too,
    // and onTextSelection then skips the cancel step.
    textEditDlg = manager ? manager->getTextEditDlg() : nullptr;
    if (manager)
        manager->connectTextManagerAction(TextManagerAction::SELECT_TEXT,
                                          &TextFilterManagerController::onTextSelection, this);
}

SlotResult TextFilterManagerController::onTextSelection(TextManagerActionSlotData data) {
    // A title being edited is given up when another text is chosen, busy or not.
    if (textEditDlg && textEditDlg->IsShown()) textEditDlg->onCancel();
    panelSelectionChanged(data);
    return NEXT_SLOT;
}

GroupFilterManagerController* GroupFilterManagerController::getInstance() {
    static GroupFilterManagerController* instance = new GroupFilterManagerController();
    return instance;
}

void GroupFilterManagerController::setGroupManager(GroupManager* manager) {
    setPanel(manager);
    if (manager)
        manager->connectGroupManagerAction(GroupManagerAction::SELECT_GROUP,
                                           &GroupFilterManagerController::onGroupSelection, this);
}

SlotResult GroupFilterManagerController::onGroupSelection(GroupManagerActionSlotData data) {
    panelSelectionChanged(data);
    return NEXT_SLOT;
}
