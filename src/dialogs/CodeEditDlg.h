#pragma once
// The code edit dialog: shows a code's name for editing. The code tree keeps
// one, hidden, and places it beside a row each time it opens it.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/colour.h>

#include "dialogs/EditDlgBase.h"

class Code;

class CodeEditDlg : public EditDlgBase {
public:

    CodeEditDlg(const wxColour& colour, wxWindow* parent);

    // Loads the code's name and colour into the dialog.
    void setCode(const boost::shared_ptr<Code>& code);
    boost::weak_ptr<Code> getCode() const { return code; }
    wxColour getColour() const { return colour; }

private:
    boost::weak_ptr<Code> code;
    wxColour colour;
};
