#include "dialogs/EditDlgBase.h"

#include <wx/sizer.h>

EditDlgBase::EditDlgBase(wxWindow* parent)
    : VnDialog(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, false, 0) {
    wxPanel* content = getContentPanel();
    nameField = new wxTextCtrl(content, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(280, -1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(nameField, 0, wxEXPAND | wxALL, 16);
    content->SetSizer(sizer);
    sizer->SetSizeHints(content);
    VnDialog::SetSize(wxSize(320, content->GetBestSize().y));
    Hide();
}

int EditDlgBase::getDefaultPositionOffset() {
    const wxPoint field = nameField->GetScreenPosition();
    const wxPoint top = GetScreenPosition();
    const int offset = field.y - top.y + nameField->GetSize().y / 2;
    // Before the dialog was ever placed the screen positions may not be
    // known yet; the field sits below the padding then.
    return offset > 0 ? offset : 16 + nameField->GetSize().y / 2;
}
