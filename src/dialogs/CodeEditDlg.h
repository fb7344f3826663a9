#pragma once
// The code edit dialog: a code's name, its colour (a narrow button that opens
// the colour pop-up) and its memo. It floats beside the code it edits without
// a modal loop. The name is committed as a rename command on OK, on Enter and
// when the focus leaves the edited field, never on cancel; a colour picked in
// the pop-up becomes a change-colour command at once; the memo editor changes
// the memo itself as the user types.
//
// The code tree keeps one instance and reuses it; it opens it with Hide,
// setCode, SetPosition and Show. Escape and the deletion of any code cancel
// it; renames and recolours of its code elsewhere are shown at once.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/colour.h>

#include "data/Code.h"
#include "data/CodeRegistryObserver.h"
#include "gui/VnDialog.h"

class ColourDlg;
class Editor;
class VnButton;
class VnExtendedLabel;
class VnTextCtrl;

class CodeEditDlg : public VnDialog, public CodeRegistryObserver {
public:
    static constexpr int WINDOW_ID = 158;
    static constexpr int COLOUR_BUTTON_ID = 174;
    static constexpr int NAME_FIELD_ID = 159;

    // Built hidden; the colour button first shows `colour`.
    CodeEditDlg(const wxColour& colour, wxWindow* parent);
    ~CodeEditDlg() override;

    void onOk() override;
    void onCancel() override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void updateSizes() override;

    // Loads a code: its name, memo and colour.
    void setCode(const boost::shared_ptr<Code>& code);
    // Pixels from the dialog's top edge to the middle of the name field.
    int getDefaultPositionOffset() const;
    // Forgets the code and empties the dialog; it stays as shown or hidden.
    void clear();
    // Paints the colour button.
    void setSelectedClr(const wxColour& colour);
    // Runs the colour pop-up for the held code, below the colour button.
    void selectClr();
    // Renames the held code when the name field differs from its name.
    void updateName() const;
    void createTabOrder();

    boost::weak_ptr<Code> getCode() const { return code; }
    VnTextCtrl* getNameField() const { return nameField; }
    VnButton* getColourButton() const { return colourButton; }
    Editor* getMemoEditor() const { return memoEditor; }
    VnButton* getOkButton() const { return okButton; }
    ColourDlg* getColourDlg() const { return colourDlg; }

private:
    void createComponents();
    void layoutComponents();
    void connectComponents();
    // Drops the code and empties the fields; the colour button turns white.
    void reset();

    void onButton(wxCommandEvent& event);
    void onTitleChange(wxCommandEvent& event);
    void onKey(wxKeyEvent& event);

    wxSize* dialogSize = nullptr;
    VnButton* colourButton = nullptr;
    VnTextCtrl* nameField = nullptr;
    VnExtendedLabel* caption = nullptr;
    Editor* memoEditor = nullptr;
    VnButton* okButton = nullptr;
    ColourDlg* colourDlg = nullptr;
    boost::shared_ptr<Code> code;

    wxDECLARE_EVENT_TABLE();
};
