#pragma once
// Creates groups for the groups panel: empty (menu entry 180) or with the
// texts of selection A (181) or B (182), together with the group's memo, as
// one undo step, and opens the new group in the panel's edit dialog.
// Confirming that dialog opens the group view on the new group unless a view
// was selected meanwhile. Entries 181 and 182 are enabled exactly while the
// filter of their side holds texts.
#include <boost/shared_ptr.hpp>
#include <wx/weakref.h>

#include <list>

#include "utils/signals/FilterActionObserveable.h"
#include "utils/signals/GroupEditDlgActionObserveable.h"
#include "utils/signals/GroupManagerActionObserveable.h"
#include "utils/signals/ViewSelectorActionObserveable.h"

class Group;
class GroupEditDlg;
class GroupManager;
class SelectiveFilter;
class Text;
class ViewSelector;

class GroupCreatorController : public ActionListener {
public:
    static constexpr int GROUP_EMPTY_ID = 180;
    static constexpr int GROUP_FROM_A_ID = 181;
    static constexpr int GROUP_FROM_B_ID = 182;

    static GroupCreatorController& getInstance();

    void setFilterA(SelectiveFilter* filter);
    void setFilterB(SelectiveFilter* filter);
    void setGroupEditDlg(GroupEditDlg* dialog);
    void setGroupManager(GroupManager* manager);
    void setViewSelector(ViewSelector* selector);
    GroupManager* getGroupManager() const { return groupManager; }
    GroupEditDlg* getGroupEditDlg() const { return groupEditDlg; }

    SlotResult onNewGroup(GroupManagerActionSlotData data);
    SlotResult onFilterChange(FilterActionSlotData data);
    SlotResult onGroupEditDlgClosed(GroupEditDlgActionSlotData data);
    SlotResult onViewChanged(ViewSelectorActionSlotData data);

    // Creates a group with a memo and the texts as members in the active
    // project as one undo step and opens its dialog; empty when no group
    // could be found after the creation.
    boost::shared_ptr<Group> createGroup(std::list<boost::shared_ptr<Text>> texts);

private:
    GroupCreatorController() = default;

    // The selection view's filters; a filter that went away counts as none.
    wxWeakRef<SelectiveFilter> filterA;
    wxWeakRef<SelectiveFilter> filterB;
    GroupEditDlg* groupEditDlg = nullptr;
    GroupManager* groupManager = nullptr;
    ViewSelector* viewSelector = nullptr;
};
