#pragma once
// The group edit dialog: a group's name and its memo. It floats beside the
// group's row without a modal loop. The name is committed as a rename command
// on OK, on Enter and when the focus leaves the edited field, never on
// cancel; the memo editor changes the memo itself as the user types.
//
// Opened with its jump flag set (for a group just made from a selection's
// texts), confirming it announces JUMP_TO_GROUP after the rename and after it
// has hidden, so that the new group gets selected. Escape and the deletion of
// any group cancel it and announce nothing; a rename of its group elsewhere is
// shown at once.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "controllers/DataTransceiver.h"
#include "data/GroupRegistryObserver.h"
#include "gui/VnDialog.h"
#include "utils/signals/GroupEditDlgActionObserveable.h"

class Editor;
class Group;
class VnButton;
class VnExtendedLabel;
class VnTextCtrl;

struct GroupEditDlgData {
    boost::shared_ptr<Group> group;
};

struct GroupEditDlgState {
    bool jumpToGroup = false;
};

class GroupEditDlg : public VnDialog,
                     public GroupRegistryObserver,
                     public DataTransceiver<GroupEditDlgData, GroupEditDlgState>,
                     public GroupEditDlgActionObserveable {
public:
    static constexpr int WINDOW_ID = 109;
    static constexpr int NAME_FIELD_ID = 112;

    // The dialog, built, initialised and hidden.
    static GroupEditDlg* create(wxWindow* parent);
    ~GroupEditDlg() override;

    void onCancel() override;
    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;
    void updateSizes() override;
    // Stores the record and loads its group.
    void setData(GroupEditDlgData data) override;

    // Loads a group: its name and memo.
    void setGroup(const boost::shared_ptr<Group>& group);
    void setJumpToGroup(bool value) { state.jumpToGroup = value; }
    bool isJumpToGroup() const { return state.jumpToGroup; }
    // Pixels from the dialog's top edge to the middle of the name field.
    int getDefaultPositionOffset() const;
    // Forgets the group and empties the fields; it stays as shown or hidden.
    void clear();
    // Renames the held group when the name field differs from its name.
    void updateName() const;
    // Commits the name, accepts, and with the jump flag announces JUMP_TO_GROUP.
    void okAndJumpToGroup();

    boost::weak_ptr<Group> getGroup() const { return data.group; }
    VnTextCtrl* getNameField() const { return nameField; }
    Editor* getMemoEditor() const { return memoEditor; }
    VnButton* getOkButton() const { return okButton; }

private:
    explicit GroupEditDlg(wxWindow* parent);

    void onButton(wxCommandEvent& event);
    void onTitleChange(wxCommandEvent& event);
    void onKey(wxKeyEvent& event);

    wxSize* dialogSize = nullptr;
    VnTextCtrl* nameField = nullptr;
    VnExtendedLabel* caption = nullptr;
    Editor* memoEditor = nullptr;
    VnButton* okButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
