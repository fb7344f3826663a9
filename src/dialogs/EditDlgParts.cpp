/*
 * Builds the widgets the edit dialogs have in common and answers two questions for them: whether a
 * key confirms, and how far down the name field sits. createMemoEditor and releaseMemoEditor are a
 * pair over one array of preference keys, so a dialog calls the second while its editor still
 * exists. A key press runs from onNameDialogKey through isConfirmKey to the callback the dialog
 * passed in.
 */
#include "dialogs/EditDlgParts.h"

#include <wx/sizer.h>

#include "PreferenceManager.h"
#include "controllers/PreferenceEditorController.h"
#include "editor/Editor.h"
#include "gui/ScrollBar.h"
#include "gui/VnButton.h"
#include "gui/VnDialog.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnTextCtrl.h"

namespace editdlg {

namespace {
const wxColour MEMO_PAPER_CLR(255, 252, 206);
const wxColour MEMO_PICKER_CLR(230, 228, 221);
// The editor preferences a memo editor follows, in the order of registration.
const char* const MEMO_PREFERENCE_KEYS[] = {"COMMENT_AS_MONO", "VISIBLE_CODINGS_IN_COMMENTS"};
constexpr int MEMO_EDITOR_STYLE = 52;
}  // namespace

// Without preferences the key itself is returned, so the caption still shows something.
wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

VnExtendedLabel* createCaption(wxWindow* parent, const char* key) {
    auto* caption = new VnExtendedLabel(parent, uiText(key));
    caption->setFont(CAPTION_FONT);
    caption->setTextColor(*wxWHITE);
    return caption;
}

Editor* createMemoEditor(wxWindow* parent) {
    auto* editor = new Editor(parent, MEMO_EDITOR_ID);
    editor->setEditorStyle(MEMO_EDITOR_STYLE);
    editor->SetBackgroundColour(MEMO_PAPER_CLR);
    editor->setScrollBarPickerClr(MEMO_PICKER_CLR);
    editor->setMarginLeftBase(BaseSize<int>(14));
    editor->setMarginTopBase(BaseSize<int>(14));
    editor->setMarginBottomBase(BaseSize<int>(14));
    editor->setMarginRightBase(BaseSize<int>(24));
    editor->setPassageHandlerRectBase(BaseSize<int>(14));
    editor->getScrollBar()->setVerticalPaddingTop(BaseSize<int>(8));
    for (const char* key : MEMO_PREFERENCE_KEYS) PreferenceEditorController::getInstance().registerFor(editor, key);
    return editor;
}

void releaseMemoEditor(Editor* editor) {
    // Null is accepted, so a dialog whose memo editor was never created can call this too.
    if (!editor) return;
    for (const char* key : MEMO_PREFERENCE_KEYS) PreferenceEditorController::getInstance().deregisterFor(editor, key);
}

VnButton* createOkButton(wxWindow* parent) {
    auto* ok = new VnButton(parent, OK_BUTTON_ID, wxString(), wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    ok->setLabel(uiText("OK"), BUTTON_FONT, wxNullColour);
    ok->setWidthBase(BaseSize<int>(70));
    ok->adaptToDarkBackground();
    return ok;
}

wxBoxSizer* nameMemoAndOkColumn(PPISupport& ppi, wxSizer* nameRow, wxWindow* caption, wxWindow* memoEditor,
                                wxWindow* okButton) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The number goes in twice, as the sizer's border in pixels and as the base size given to ppi;
    // change both together.
    ppi.addScalableBorderItem(sizer->Add(nameRow, 0, wxEXPAND | wxBOTTOM, 11), BaseSize<int>(11));
    ppi.addScalableBorderItem(sizer->Add(caption, 0, wxEXPAND | wxBOTTOM, 2), BaseSize<int>(2));
    ppi.addScalableBorderItem(sizer->Add(memoEditor, 1, wxEXPAND | wxBOTTOM, 11), BaseSize<int>(11));
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->AddStretchSpacer(1);
    buttonRow->Add(okButton, 0, wxEXPAND);
    sizer->Add(buttonRow, 0, wxEXPAND);
    return sizer;
}

bool isConfirmKey(const wxKeyEvent& event, VnTextCtrl* field) {
    const int code = event.GetKeyCode();
    if (code != WXK_RETURN && code != WXK_NUMPAD_ENTER) return false;
    // On macOS ControlDown reports the Command key and RawControlDown the Control key, so both are
    // asked.
    if (event.ControlDown() || event.ShiftDown() || event.AltDown() || event.MetaDown() || event.RawControlDown())
        return false;
    // Return typed in the memo editor fails this test and goes on to the editor instead of closing
    // the dialog.
    wxWindow* focus = VnTextCtrl::getFocusedWindow();
    return field && focus && focus == field->getTextCtrl();
}

void onNameDialogKey(VnDialog* dialog, wxKeyEvent& event, VnTextCtrl* field, const std::function<void()>& confirm) {
    if (isConfirmKey(event, field)) {
        confirm();
        return;
    }
    dialog->disableAutoCloseOnMousemove();
    event.Skip();
}

int positionOffset(const VnDialog* dialog, const VnTextCtrl* field) {
    // Positions are relative to the parent: add them up to the dialog.
    int y = 0;
    // The dialog's own position is not added. A field at y 4 in a panel at y 9, 32 pixels high,
    // gives 4 + 9 + 16 = 29.
    for (const wxWindow* w = field; w && w != dialog; w = w->GetParent()) {
        if (w->IsTopLevel()) break;
        y += w->GetPosition().y;
    }
    return y + field->GetSize().y / 2;
}

}  // namespace editdlg
