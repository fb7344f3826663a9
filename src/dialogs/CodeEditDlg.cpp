#include "dialogs/CodeEditDlg.h"

#include "data/Code.h"

CodeEditDlg::CodeEditDlg(const wxColour& colour, wxWindow* parent)
    : EditDlgBase(parent), colour(colour) {}

void CodeEditDlg::setCode(const boost::shared_ptr<Code>& newCode) {
    code = newCode;
    if (!newCode) return;
    setNameValue(wxString(newCode->getName()));
    colour = newCode->getColour();
}
