#pragma once
// The group edit dialog: shows a group's name for editing. Confirmed while
// its jump flag is set, it announces JUMP_TO_GROUP, so that a newly created
// group is selected and opened.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "dialogs/EditDlgBase.h"
#include "utils/signals/GroupEditDlgActionObserveable.h"

class Group;

class GroupEditDlg : public EditDlgBase, public GroupEditDlgActionObserveable {
public:

    // The dialog, created hidden.
    static GroupEditDlg* create(wxWindow* parent);

    // Loads the group's name into the dialog.
    void setGroup(const boost::shared_ptr<Group>& group);
    boost::weak_ptr<Group> getGroup() const { return group; }
    void setJumpToGroup(bool value) { jumpToGroup = value; }
    bool isJumpToGroup() const { return jumpToGroup; }

    void onOk() override;

private:
    explicit GroupEditDlg(wxWindow* parent);

    boost::weak_ptr<Group> group;
    bool jumpToGroup = false;
};
