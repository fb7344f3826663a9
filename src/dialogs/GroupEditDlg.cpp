/*
 * Edits one group at a time: setData or setGroup loads it, the name goes back through a rename
 * command, and the memo editor is given the group's own memo. The shared state is data.group;
 * while it is empty, updateName and afterUpdateGroup do nothing. Confirming renames, accepts and
 * then announces the jump, in that order. Instances come from create, which makes the
 * registrations that the destructor undoes.
 */
#include "dialogs/GroupEditDlg.h"

#include <wx/sizer.h>

#include "commands/GroupCommand.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "dialogs/EditDlgParts.h"
#include "editor/Editor.h"
#include "gui/ScrollBar.h"
#include "gui/VnButton.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnTextCtrl.h"
#include "utils/gui/GuiUtils.h"

wxBEGIN_EVENT_TABLE(GroupEditDlg, VnDialog)
    EVT_KEY_DOWN(GroupEditDlg::onKey)
wxEND_EVENT_TABLE()

GroupEditDlg::GroupEditDlg(wxWindow* parent)
    : VnDialog(parent, WINDOW_ID, wxDefaultPosition, wxDefaultSize, false, 0) {
    disableAutoCloseOnMouseclick();
    disableAutoCloseOnMousemove();
}

GroupEditDlg* GroupEditDlg::create(wxWindow* parent) {
    auto* dialog = new GroupEditDlg(parent);
    // Runs after construction, since virtual calls from the base constructor would not reach this
    // class's overrides.
    dialog->initialize();
    dialog->Hide();
    ScrollBar::addIgnorable(dialog);
    // Registered last because the callbacks use the name field and memo editor.
    GroupRegistry::enregisterObserver(*dialog, true);
    return dialog;
}

GroupEditDlg::~GroupEditDlg() {
    ScrollBar::removeIgnorable(this);
    GroupRegistry::deregisterObserver(*this);
    // Child windows are deleted by the wxWindow destructor, after this body, so the editor still
    // exists here.
    editdlg::releaseMemoEditor(memoEditor);
    data.group.reset();
}

void GroupEditDlg::createComponents() {
    wxPanel* content = getContentPanel();
    caption = editdlg::createCaption(content, "COMMENT");
    nameField = new VnTextCtrl(content, NAME_FIELD_ID, wxString(), false);
    setFocusWindowAfterShow(nameField);
    memoEditor = editdlg::createMemoEditor(content);
    okButton = editdlg::createOkButton(content);

    dialogSize = addScalableSize(BaseSize<wxSize>(wxSize(320, 300)));
    nameField->setHeightBase(BaseSize<int>(32));
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(nameField, 1, wxEXPAND);
    content->SetSizer(editdlg::nameMemoAndOkColumn(*this, nameRow, caption, memoEditor, okButton));
    setPadding(BaseSize<int>(9));
}

void GroupEditDlg::connectComponents() {
    Bind(wxEVT_BUTTON, &GroupEditDlg::onButton, this, editdlg::OK_BUTTON_ID);
    Bind(wxEVT_TEXT_ENTER, &GroupEditDlg::onTitleChange, this, NAME_FIELD_ID);
    // Key events do not travel from a child to its parent, so the event table alone would miss
    // keys typed in the fields. The children must exist by now.
    GuiUtils::connectRecursive(this, this, wxID_ANY, wxEVT_KEY_DOWN, wxKeyEventHandler(GroupEditDlg::onKey));
    addToDragArea(caption);
}

void GroupEditDlg::initComponents() { updatePPI(); }

void GroupEditDlg::updateSizes() {
    // The size is null until createComponents has run.
    if (dialogSize) VnDialog::SetSize(*dialogSize);
}

// ---- content

void GroupEditDlg::clear() {
    data.group.reset();
    nameField->reset();
    memoEditor->clear();
}

void GroupEditDlg::setGroup(const boost::shared_ptr<Group>& group) {
    // Clearing comes first, as it also resets data.group and would otherwise drop the group just
    // stored.
    clear();
    data.group = group;
    if (!group) return;
    nameField->getTextCtrl()->ChangeValue(wxString(group->getName()));
    memoEditor->addText(group->getMemo(), 0, 0, false, nullptr);
    memoEditor->renderAll(true, wxString());
    nameField->SetFocus();
}

void GroupEditDlg::setData(GroupEditDlgData record) {
    DataTransceiver::setData(record);
    // Passes the local record, not data.group: setGroup takes a reference and empties data.group
    // before reading it.
    setGroup(record.group);
}

int GroupEditDlg::getDefaultPositionOffset() const { return editdlg::positionOffset(this, nameField); }

void GroupEditDlg::updateName() const {
    const boost::shared_ptr<Group>& group = data.group;
    if (!group) return;
    const std::wstring name = nameField->GetValue().ToStdWstring();
    if (name == group->getName()) return;
    GroupCommand::createRenameGroupCommand(group, name)->execute();
}

void GroupEditDlg::okAndJumpToGroup() {
    // The rename needs data.group and the typed name, so it precedes onOk. The jump flag is not
    // reset here.
    updateName();
    onOk();
    if (state.jumpToGroup) notifyGroupEditDlgAction(GroupEditDlgAction::JUMP_TO_GROUP);
}

void GroupEditDlg::onCancel() {
    // With the group dropped first, a commit set off by the field losing focus finds nothing to
    // rename.
    clear();
    VnDialog::onCancel();
}

// ---- registry

void GroupEditDlg::afterUpdateGroup(boost::weak_ptr<Group> changed, Group::Property property) {
    // An expired pointer locks to null and so never matches the held group.
    if (!data.group || property != Group::NAME || changed.lock() != data.group) return;
    nameField->getTextCtrl()->ChangeValue(wxString(data.group->getName()));
}

void GroupEditDlg::beforeDeleteGroup(boost::weak_ptr<Group>) { onCancel(); }

// ---- events

void GroupEditDlg::onButton(wxCommandEvent&) { okAndJumpToGroup(); }

void GroupEditDlg::onTitleChange(wxCommandEvent&) { updateName(); }

void GroupEditDlg::onKey(wxKeyEvent& event) {
    editdlg::onNameDialogKey(this, event, nameField, [this] { okAndJumpToGroup(); });
}
