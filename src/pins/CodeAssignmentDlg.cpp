#include "pins/CodeAssignmentDlg.h"

#include "commands/PassageCommand.h"
#include "data/Coding.h"

CodeAssignmentDlg::CodeAssignmentDlg(wxWindow* parent)
    : VnDialog(parent, ID, wxDefaultPosition, wxDefaultSize, false, 0) {}

CodeAssignmentDlg::~CodeAssignmentDlg() = default;

void CodeAssignmentDlg::setPassages(const std::list<boost::shared_ptr<Passage>>& list) { passages = list; }

boost::shared_ptr<Coding> CodeAssignmentDlg::getLastDeletedCoding() {
    auto deleted = lastDeleted;
    lastDeleted.reset();
    return deleted;
}

void CodeAssignmentDlg::pickRow(const boost::shared_ptr<Passage>& passage) {
    selection = passage;
    postToParent();
}

void CodeAssignmentDlg::deleteRow(const boost::shared_ptr<Passage>& passage) {
    auto coding = boost::dynamic_pointer_cast<Coding>(passage);
    if (!coding) return;
    lastDeleted = coding;
    passages.remove(passage);
    if (mouseOver == passage) mouseOver.reset();
    if (Command* command = PassageCommand::createDeletePassageCommand(passage)) command->execute();
    postToParent();
}

bool CodeAssignmentDlg::Show(bool show) {
    if (!show) {
        selection.reset();
        mouseOver.reset();
    }
    return VnDialog::Show(show);
}

void CodeAssignmentDlg::Hide() {
    const bool wasShown = IsShown();
    VnDialog::Hide();
    selection.reset();
    mouseOver.reset();
    if (wasShown) postToParent();
}

void CodeAssignmentDlg::postToParent() {
    if (!GetParent()) return;
    wxCommandEvent event(wxEVT_BUTTON, ID);
    event.SetEventObject(this);
    wxPostEvent(GetParent(), event);
}
