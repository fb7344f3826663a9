/*
 * Edits one code at a time in a reusable window. Loading a code fills the fields, and from then on
 * the held pointer marks that there is something to edit: renaming and recolouring return at once
 * without it. Both go out as commands, and the registry's reports come back to refresh the name
 * field and the colour button. Cancelling drops the code before the window closes, so a late
 * commit finds nothing to rename.
 */
#include "dialogs/CodeEditDlg.h"

#include <wx/sizer.h>
#include <wx/weakref.h>

#include "commands/CodeCommand.h"
#include "data/CodeRegistry.h"
#include "data/Memo.h"
#include "dialogs/ColourDlg.h"
#include "dialogs/EditDlgParts.h"
#include "editor/Editor.h"
#include "gui/ScrollBar.h"
#include "gui/VnButton.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnTextCtrl.h"
#include "utils/gui/GuiUtils.h"

namespace {
const wxColour EMPTY_CLR(255, 255, 255);
}  // namespace

wxBEGIN_EVENT_TABLE(CodeEditDlg, VnDialog)
    EVT_KEY_DOWN(CodeEditDlg::onKey)
wxEND_EVENT_TABLE()

CodeEditDlg::CodeEditDlg(const wxColour& colour, wxWindow* parent)
    : VnDialog(parent, WINDOW_ID, wxDefaultPosition, wxDefaultSize, false, 0) {
    disableAutoCloseOnMouseclick();
    disableAutoCloseOnMousemove();
    // Must come before the steps below, which all use the controls created here.
    createComponents();
    setSelectedClr(colour);
    layoutComponents();
    connectComponents();
    createTabOrder();
    Hide();
    ScrollBar::addIgnorable(this);
}

CodeEditDlg::~CodeEditDlg() {
    // The scroll bar's list and the code registry were both given this dialog during construction,
    // so it has to leave both before it is gone.
    ScrollBar::removeIgnorable(this);
    // The pop-up is kept between uses; the check avoids destroying it twice when its own deletion
    // is already under way.
    if (colourDlg && !colourDlg->IsBeingDeleted()) colourDlg->Destroy();
    colourDlg = nullptr;
    CodeRegistry::deregisterObserver(*this);
    editdlg::releaseMemoEditor(memoEditor);
    code.reset();
}

void CodeEditDlg::createComponents() {
    wxPanel* content = getContentPanel();
    caption = editdlg::createCaption(content, "COMMENT");
    nameField = new VnTextCtrl(content, NAME_FIELD_ID, wxString(), false);
    colourButton = new VnButton(content, COLOUR_BUTTON_ID, wxString(), wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    setFocusWindowAfterShow(nameField);
    memoEditor = editdlg::createMemoEditor(content);
    okButton = editdlg::createOkButton(content);
}

void CodeEditDlg::layoutComponents() {
    dialogSize = addScalableSize(BaseSize<wxSize>(wxSize(320, 300)));
    colourButton->setWidthBase(BaseSize<int>(8));
    colourButton->setPaddingBase(BaseSize<int>(0));
    nameField->setHeightBase(BaseSize<int>(32));

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(colourButton, 0, wxEXPAND);
    nameRow->Add(nameField, 1, wxEXPAND);
    getContentPanel()->SetSizer(editdlg::nameMemoAndOkColumn(*this, nameRow, caption, memoEditor, okButton));
    setPadding(BaseSize<int>(9));
    updatePPI();
}

void CodeEditDlg::connectComponents() {
    Bind(wxEVT_BUTTON, &CodeEditDlg::onButton, this, editdlg::OK_BUTTON_ID);
    Bind(wxEVT_BUTTON, &CodeEditDlg::onButton, this, COLOUR_BUTTON_ID);
    Bind(wxEVT_TEXT_ENTER, &CodeEditDlg::onTitleChange, this, NAME_FIELD_ID);
    // Key events don't travel up to parent windows, so the handler is attached to each control.
    // This has to run after the controls are created.
    GuiUtils::connectRecursive(this, this, wxID_ANY, wxEVT_KEY_DOWN, wxKeyEventHandler(CodeEditDlg::onKey));
    CodeRegistry::enregisterObserver(*this, true);
    addToDragArea(caption);
}

void CodeEditDlg::createTabOrder() {
    // Each control is placed behind the one before it, giving colour, name, memo, OK. The name
    // field was created before the colour button, so creation order alone would differ.
    nameField->MoveAfterInTabOrder(colourButton);
    memoEditor->MoveAfterInTabOrder(nameField);
    okButton->MoveAfterInTabOrder(memoEditor);
}

void CodeEditDlg::updateSizes() {
    // The size is null until the layout step has registered it.
    if (dialogSize) VnDialog::SetSize(*dialogSize);
}

// ---- content

void CodeEditDlg::reset() {
    // Dropped first, so that a call to updateName while the fields are being emptied cannot rename
    // the code to an empty name.
    code.reset();
    nameField->reset();
    memoEditor->clear();
    setSelectedClr(EMPTY_CLR);
}

void CodeEditDlg::setCode(const boost::shared_ptr<Code>& newCode) {
    // Clears the previous code's name and memo first; with a null code the dialog simply stays
    // empty and white.
    reset();
    code = newCode;
    if (!code) return;
    // ChangeValue, unlike SetValue, sends no text event, so loading a name doesn't look like
    // typing.
    nameField->getTextCtrl()->ChangeValue(wxString(code->getName()));
    memoEditor->addText(code->getMemo(), 0, 0, false, nullptr);
    memoEditor->renderAll(true, wxString());
    nameField->SetFocus();
    setSelectedClr(code->getColour());
}

void CodeEditDlg::clear() { reset(); }

int CodeEditDlg::getDefaultPositionOffset() const { return editdlg::positionOffset(this, nameField); }

void CodeEditDlg::setSelectedClr(const wxColour& colour) {
    const wxColour hover = GuiUtils::getHoverClr(colour);
    colourButton->setInnerClr(colour);
    colourButton->setBorderClr(colour);
    colourButton->setInnerClrFocused(hover);
    colourButton->setBorderClrFocused(hover);
    colourButton->setInnerClrHovered(hover);
    colourButton->setBorderClrHovered(hover);
    colourButton->Refresh();
}

void CodeEditDlg::updateName() const {
    if (!code) return;
    const std::wstring name = nameField->GetValue().ToStdWstring();
    // An unchanged name makes no command. After Enter has renamed the code, a following OK finds
    // the names equal and doesn't rename again.
    if (name == code->getName()) return;
    CodeCommand::createRenameCodeCommand(code, name)->execute();
}

void CodeEditDlg::selectClr() {
    if (!code) return;
    const wxPoint at = colourButton->GetScreenPosition();
    const wxSize size = colourButton->GetSize();
    // The pop-up's top edge lies on the button's last pixel row: a button at y 100 with height 32
    // gives 131. The pop-up centres itself horizontally on the x given, here the button's left
    // edge.
    const wxPoint below(at.x, at.y + size.y - 1);
    if (!colourDlg || colourDlg->IsBeingDeleted()) colourDlg = new ColourDlg(this, below);
    // Repeated for a reused pop-up, since the button may have moved since it was created.
    colourDlg->SetPosition(below);
    disableAutoCloseOnMouseclick();
    disableAutoCloseOnMousemove();
    colourDlg->setSelectedClr(code->getColour());
    colourButton->setMouseOver(false);
    // The dialog may go with its owner, and the code with a deletion, while
    // the pop-up runs.
    wxWeakRef<wxWindow> self(this);
    const int result = colourDlg->showModal();
    // The weak reference has to be tested first, because no member may be read once the dialog is
    // destroyed. The code can be empty here even though it was set above: a deletion during the
    // pop-up runs onCancel, which drops it.
    if (!self || result == RESULT_CANCELLED || !code) return;
    const wxColour picked = colourDlg->getSelectedClr();
    if (!picked.IsOk() || picked == code->getColour()) return;
    CodeCommand::createChangeCodeColorCommand(code, picked, false)->execute();
    setSelectedClr(picked);
    Refresh();
}

// ---- closing

void CodeEditDlg::onOk() {
    updateName();
    VnDialog::onOk();
}

void CodeEditDlg::onCancel() {
    // Comes before the base class closes the window, so that losing the focus commits no name.
    // Colour and memo changes already made are not undone.
    reset();
    VnDialog::onCancel();
}

// ---- registry

void CodeEditDlg::afterUpdateCode(Code* changed, Code::Property property) {
    // Compared by address, so reports about other codes leave a half-typed name alone.
    if (!code || changed != code.get()) return;
    if (property == Code::NAME)
        nameField->getTextCtrl()->ChangeValue(wxString(code->getName()));
    else if (property == Code::COLOUR)
        setSelectedClr(code->getColour());
}

void CodeEditDlg::beforeDeleteCode(Code*) { onCancel(); }

// ---- events

void CodeEditDlg::onButton(wxCommandEvent& event) {
    if (event.GetId() == COLOUR_BUTTON_ID)
        selectClr();
    else if (event.GetId() == editdlg::OK_BUTTON_ID)
        onOk();
}

void CodeEditDlg::onTitleChange(wxCommandEvent&) { updateName(); }

void CodeEditDlg::onKey(wxKeyEvent& event) {
    editdlg::onNameDialogKey(this, event, nameField, [this] { onOk(); });
}
