#include "dialogs/TextEditDlg.h"

#include "data/Text.h"

TextEditDlg::TextEditDlg(wxWindow* parent) : EditDlgBase(parent) {}

void TextEditDlg::setText(const boost::shared_ptr<Text>& newText) {
    text = newText;
    if (newText) setNameValue(wxString(newText->getTitle()));
}
