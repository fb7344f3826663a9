#pragma once
// Creates groups for the groups panel (empty, or from the texts of selection
// A or B) and opens the new group in the panel's edit dialog. So far it only
// keeps the panel and its dialog.
class GroupManager;
class GroupEditDlg;

class GroupCreatorController {
public:
    static GroupCreatorController& getInstance();

    void setGroupManager(GroupManager* manager) { groupManager = manager; }
    void setGroupEditDlg(GroupEditDlg* dialog) { groupEditDlg = dialog; }
    GroupManager* getGroupManager() const { return groupManager; }
    GroupEditDlg* getGroupEditDlg() const { return groupEditDlg; }

private:
    GroupCreatorController() = default;

    GroupManager* groupManager = nullptr;
    GroupEditDlg* groupEditDlg = nullptr;
};
