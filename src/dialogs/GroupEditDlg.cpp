#include "dialogs/GroupEditDlg.h"

#include "data/Group.h"

GroupEditDlg::GroupEditDlg(wxWindow* parent) : EditDlgBase(parent) {}

GroupEditDlg* GroupEditDlg::create(wxWindow* parent) { return new GroupEditDlg(parent); }

void GroupEditDlg::setGroup(const boost::shared_ptr<Group>& newGroup) {
    group = newGroup;
    if (newGroup) setNameValue(wxString(newGroup->getName()));
}

void GroupEditDlg::onOk() {
    VnDialog::onOk();
    if (jumpToGroup) notifyGroupEditDlgAction(GroupEditDlgAction::JUMP_TO_GROUP);
}
