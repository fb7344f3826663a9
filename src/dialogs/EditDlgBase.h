#pragma once
// What the three edit dialogs of codes, texts and groups share so far: a
// name field shown in a floating dialog, and the distance from the dialog's
// top edge to the middle of that field, which callers use to line the field
// up with the row or point the dialog opens at.
#include <wx/textctrl.h>

#include "gui/VnDialog.h"

class EditDlgBase : public VnDialog {
public:
    explicit EditDlgBase(wxWindow* parent);

    // Vertical distance from the dialog's top edge to the middle of its name
    // field, in pixels.
    int getDefaultPositionOffset();
    wxString getNameValue() const { return nameField->GetValue(); }

protected:
    void setNameValue(const wxString& name) { nameField->ChangeValue(name); }

private:
    wxTextCtrl* nameField = nullptr;
};
