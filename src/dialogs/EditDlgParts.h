#pragma once
// The pieces the code, group and text edit dialogs build alike: the white
// captions, the memo editor with its margins and colours, the OK button, the
// column of name, caption, memo and button, the check that decides whether a
// key confirms the dialog, what a key does in a dialog with a name field, and
// the position offset of the name field.
#include <wx/event.h>
#include <wx/string.h>

#include <functional>

#include "gui/PPISupport.h"

class Editor;
class VnButton;
class VnDialog;
class VnExtendedLabel;
class VnTextCtrl;
class wxBoxSizer;
class wxPanel;
class wxSizer;
class wxWindow;

namespace editdlg {

// Window id of the memo editor of every edit dialog.
constexpr int MEMO_EDITOR_ID = 900;
// Window id of the OK button of every edit dialog.
constexpr int OK_BUTTON_ID = 5001;

// The interface text of a key.
wxString uiText(const char* key);

// A white caption in the caption font.
VnExtendedLabel* createCaption(wxWindow* parent, const char* key);
// The memo editor: memo style, light yellow paper, margins, scroll bar look;
// registered for the comment preferences.
Editor* createMemoEditor(wxWindow* parent);
// Leaves the preference registrations of createMemoEditor.
void releaseMemoEditor(Editor* editor);
// The OK button, 70 units wide, for dark backgrounds.
VnButton* createOkButton(wxWindow* parent);

// The column of a dialog with a name field: the name row, the caption, the
// memo editor (taking the height left) and the OK button at the right.
wxBoxSizer* nameMemoAndOkColumn(PPISupport& ppi, wxSizer* nameRow, wxWindow* caption, wxWindow* memoEditor,
                                wxWindow* okButton);

// Return or keypad Enter without a modifier while the keyboard focus is in
// the field's inner text entry.
bool isConfirmKey(const wxKeyEvent& event, VnTextCtrl* field);
// A key pressed in a dialog with a name field: the confirm key runs
// `confirm`; any other key keeps the dialog open when the pointer leaves it
// and goes on to the focused control.
void onNameDialogKey(VnDialog* dialog, wxKeyEvent& event, VnTextCtrl* field, const std::function<void()>& confirm);

// Pixels from the dialog's top edge to the middle of the field.
int positionOffset(const VnDialog* dialog, const VnTextCtrl* field);

}  // namespace editdlg
