#pragma once
// The text edit dialog: shows a text's title for editing. The text list keeps
// one, hidden, and places it beside a row or its new-text button.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "dialogs/EditDlgBase.h"

class Text;

class TextEditDlg : public EditDlgBase {
public:

    explicit TextEditDlg(wxWindow* parent);

    // Loads the text's title into the dialog.
    void setText(const boost::shared_ptr<Text>& text);
    boost::weak_ptr<Text> getText() const { return text; }

private:
    boost::weak_ptr<Text> text;
};
