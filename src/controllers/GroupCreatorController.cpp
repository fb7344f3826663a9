/*
 * Reacts to four sources: the groups panel asks for a new group, the two filters report whether
 * they hold texts, the edit dialog reports a jump to its group, and the view selector cancels that
 * jump. A request goes from onNewGroup, which picks the texts, to createGroup, which runs the
 * commands and opens the dialog. The later jump comes back through onGroupEditDlgClosed. Each
 * setter accepts null, and the handlers check the stored pointers before use.
 */
#include "controllers/GroupCreatorController.h"

#include "PreferenceManager.h"
#include "commands/DocumentCommand.h"
#include "commands/GroupCommand.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/GroupEditDlg.h"
#include "filters/FilterData.h"
#include "filters/gui/SelectiveFilter.h"
#include "panels/GroupManager.h"
#include "views/ViewSelector.h"

GroupCreatorController& GroupCreatorController::getInstance() {
    static GroupCreatorController* instance = new GroupCreatorController();
    return *instance;
}

void GroupCreatorController::setFilterA(SelectiveFilter* filter) {
    filterA = filter;
    if (filter)
        filter->connectFilterAction(FilterAction::FILTER_CHANGED, &GroupCreatorController::onFilterChange, this);
}

void GroupCreatorController::setFilterB(SelectiveFilter* filter) {
    filterB = filter;
    if (filter)
        filter->connectFilterAction(FilterAction::FILTER_CHANGED, &GroupCreatorController::onFilterChange, this);
}

void GroupCreatorController::setGroupEditDlg(GroupEditDlg* dialog) {
    groupEditDlg = dialog;
    if (dialog)
        dialog->connectGroupEditDlgAction(GroupEditDlgAction::JUMP_TO_GROUP,
                                          &GroupCreatorController::onGroupEditDlgClosed, this);
}

void GroupCreatorController::setGroupManager(GroupManager* manager) {
    groupManager = manager;
    if (manager)
        manager->connectGroupManagerAction(GroupManagerAction::NEW_GROUP, &GroupCreatorController::onNewGroup, this);
}

void GroupCreatorController::setViewSelector(ViewSelector* selector) {
    viewSelector = selector;
    if (selector)
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED, &GroupCreatorController::onViewChanged,
                                            this);
}

SlotResult GroupCreatorController::onNewGroup(GroupManagerActionSlotData) {
    std::list<boost::shared_ptr<Text>> texts;
    // Without a panel the id is -1, which matches neither side. Then, as with entry 180 or when
    // the chosen filter is gone, the text list stays empty and an empty group is created.
    const int creatorId = groupManager ? groupManager->getCreatorId() : -1;
    SelectiveFilter* source = creatorId == GROUP_FROM_A_ID   ? filterA.get()
                              : creatorId == GROUP_FROM_B_ID ? filterB.get()
                                                             : nullptr;
    if (source) texts = source->getFilterData().getAllTexts();
    createGroup(texts);
    return NEXT_SLOT;
}

// Runs one command for the group, one for its memo and one per text, and bundles the later ones
// with the group command so that a single undo takes back all of them. The order matters: the memo
// and insert commands need the group object, which exists only after the first command has run.
boost::shared_ptr<Group> GroupCreatorController::createGroup(std::list<boost::shared_ptr<Text>> texts) {
    const boost::shared_ptr<Project> project = Project::getActiveProject();
    const wxString base = languagePrefs ? languagePrefs->GetPref("UNNAMED_GROUP") : wxString("UNNAMED_GROUP");
    const std::wstring name = GroupRegistry::testTitle(base.ToStdWstring(), project);

    GroupCommand* newGroup = GroupCommand::createNewGroupCommand(name, project, -1);
    newGroup->execute();
    // The group is fetched from the registry as the project's most recent one. If there is none,
    // the method stops before any memo or dialog is made.
    boost::shared_ptr<Group> group = GroupRegistry::getRecent(project);
    if (!group) return {};

    DocumentCommand* newMemo = DocumentCommand::createNewMemoCommand(group);
    newGroup->bundleWith(newMemo);
    newMemo->execute();
    for (const boost::shared_ptr<Text>& text : texts) {
        // Null entries are skipped without a command, so a list of three texts with one null gives
        // two inserts.
        if (!text) continue;
        GroupCommand* insert = GroupCommand::createInsertToGroupCommand(group, text);
        insert->execute();
        newGroup->bundleWith(insert);
    }
    // The memo is found as the most recently registered document. If that document is not a memo,
    // the cast gives null and the group's memo is left as it was.
    if (auto memo = boost::dynamic_pointer_cast<Memo>(DocumentRegistry::getRecent())) group->setMemo(memo);

    if (groupManager) groupManager->showGroupEditDlg(group, nullptr, true);
    return group;
}

SlotResult GroupCreatorController::onFilterChange(FilterActionSlotData data) {
    auto* filter = dynamic_cast<SelectiveFilter*>(data.sender);
    if (!filter || !groupManager) return NEXT_SLOT;
    const bool notEmpty = !filter->getFilterData().allTextsEmpty();
    // Two separate tests rather than an else: one filter serving as both A and B updates both menu
    // entries.
    if (filter == filterA.get()) groupManager->enableGroupFromA(notEmpty);
    if (filter == filterB.get()) groupManager->enableGroupFromB(notEmpty);
    return NEXT_SLOT;
}

SlotResult GroupCreatorController::onGroupEditDlgClosed(GroupEditDlgActionSlotData data) {
    auto* dialog = dynamic_cast<GroupEditDlg*>(data.sender);
    if (!groupManager || !dialog) return NEXT_SLOT;
    const boost::shared_ptr<Group> group = dialog->getData().group;
    // A group removed while its dialog was open (an undo, say) is not
    // selected: the panel has no row for it.
    if (!group || GroupRegistry::getGroup(group.get()) != group) return NEXT_SLOT;
    groupManager->selectGroup(group, true, true);
    return NEXT_SLOT;
}

SlotResult GroupCreatorController::onViewChanged(ViewSelectorActionSlotData) {
    // Any view selection drops the pending jump, so confirming the dialog later does not pull the
    // user away from the view just chosen.
    if (groupEditDlg) groupEditDlg->setJumpToGroup(false);
    return NEXT_SLOT;
}
