/*
 * Edits the title, memo and media file of one Text. setText() fills the form from the document,
 * and clear() empties it and lets the document go. Title and media changes are written through
 * DocumentCommand: the title on Enter or OK, the media path as soon as it is chosen or removed.
 * The dialog also observes the DocumentRegistry, so title and media changes made elsewhere show up
 * in the form and a deletion closes it. A null text means that nothing is loaded, and the writing
 * methods then do nothing.
 */
#include "dialogs/TextEditDlg.h"

#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "commands/DocumentCommand.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "dialogs/EditDlgParts.h"
#include "editor/Editor.h"
#include "gui/FileChooser.h"
#include "gui/ScrollBar.h"
#include "gui/VnButton.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnTextCtrl.h"
#include "style/SharedIcons.h"
#include "utils/gui/GuiUtils.h"

namespace {
const wxColour MEDIA_ROW_CLR(255, 255, 255);
const wxColour MEDIA_TEXT_CLR(36, 36, 36);
constexpr int MEDIA_ICON_OPACITY = 50;
}  // namespace

wxBEGIN_EVENT_TABLE(TextEditDlg, VnDialog)
    EVT_ERASE_BACKGROUND(TextEditDlg::onErase)
    EVT_KEY_DOWN(TextEditDlg::onKey)
wxEND_EVENT_TABLE()

TextEditDlg::TextEditDlg(wxWindow* parent) : VnDialog(parent, WINDOW_ID, wxDefaultPosition, wxDefaultSize, false, 0) {
    disableAutoCloseOnMousemove();
    disableAutoCloseOnMouseclick();
    // The order is fixed: layout, colours, handlers and tab order all use the controls made here.
    createComponents();
    layoutComponents();
    updateMode();
    connectEventHandlersWithComponents();
    createTabOrder();
    // Nothing to remove before a text is loaded.
    removeButton->Hide();
    Hide();
    ScrollBar::addIgnorable(this);
    DocumentRegistry::enregisterObserver(*this, true);
}

TextEditDlg::~TextEditDlg() {
    // Takes back the two registrations of the constructor, so neither list still names the dialog
    // once it is gone.
    ScrollBar::removeIgnorable(this);
    DocumentRegistry::deregisterObserver(*this);
    editdlg::releaseMemoEditor(memoEditor);
    text.reset();
    mediaString.clear();
}

// Builds pairs of description and patterns separated by "|". The media filter comes first and is
// the one preselected; the second pair lets the user pick files with other endings.
wxString TextEditDlg::mediaWildcard() {
    return editdlg::uiText("MEDIA_FILES") +
           "|*.3gpp;*.aac;*.ac3;*.ape;*.dat;*.dss;*.ds2;*.dts;*.flac;*.flv;*.hdmov;*.it;*.m2ts;*.mkv;*.mkv;*.mo3;"
           "*.mod;*.mov;*.mp3;*.mp4;*.mpeg;*.mpg;*.mtm;*.nuv;*.ogg;*.ogm;*.ps;*.s3m;*.ts;*.tta;*.umx;*.vi;*.vob;"
           "*.vorbis;*.wav;*.wma;*.wmv;*.wv;*.xm|" +
           editdlg::uiText("ALL_FILES") + " (*.*)|*.*";
}

void TextEditDlg::createComponents() {
    wxPanel* content = getContentPanel();
    mediaRow = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
    titleCaption = editdlg::createCaption(content, "TEXT_TITLE_LABEL");
    memoCaption = editdlg::createCaption(content, "COMMENT");
    mediaCaption = editdlg::createCaption(content, "MEDIA_PATH");
    titleField = new VnTextCtrl(content, TITLE_FIELD_ID, wxString(), false);
    setFocusWindowAfterShow(titleField);
    memoEditor = editdlg::createMemoEditor(content);
    // The label and both buttons are children of mediaRow, not of the content panel, so they
    // follow the row's own sizer and share its background.
    mediaLabel = new VnExtendedLabel(mediaRow, wxString());
    mediaLabel->setFont(BUTTON_FONT);
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
    chooseButton = new VnButton(mediaRow, CHOOSE_BUTTON_ID, wxSize(18, 18), ICON_PENCIL_DARK, centred);
    removeButton = new VnButton(mediaRow, REMOVE_BUTTON_ID, wxSize(18, 18), ICON_DELETE_RED, centred);
    okButton = editdlg::createOkButton(content);
}

void TextEditDlg::layoutComponents() {
    dialogSize = addScalableSize(BaseSize<wxSize>(wxSize(320, 300)));
    titleField->setHeightBase(BaseSize<int>(32));
    chooseButton->setHeightBase(BaseSize<int>(32));
    removeButton->setHeightBase(BaseSize<int>(32));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The border is given twice: the plain number goes to the sizer, and the BaseSize lets the
    // dialog scale the same border later. Both should be changed together, here and in the rows
    // below.
    addScalableBorderItem(sizer->Add(titleCaption, 0, wxEXPAND | wxBOTTOM, 2), BaseSize<int>(2));
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(titleField, 1, wxEXPAND);
    addScalableBorderItem(sizer->Add(titleRow, 0, wxEXPAND | wxBOTTOM, 11), BaseSize<int>(11));
    addScalableBorderItem(sizer->Add(memoCaption, 0, wxEXPAND | wxBOTTOM, 2), BaseSize<int>(2));
    // The only item with a proportion of 1, so the memo editor takes all the height that the other
    // rows leave.
    addScalableBorderItem(sizer->Add(memoEditor, 1, wxEXPAND | wxBOTTOM, 11), BaseSize<int>(11));
    addScalableBorderItem(sizer->Add(mediaCaption, 0, wxEXPAND | wxBOTTOM, 2), BaseSize<int>(2));
    addScalableBorderItem(sizer->Add(mediaRow, 0, wxEXPAND | wxBOTTOM, 11), BaseSize<int>(11));
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->AddStretchSpacer(1);
    buttonRow->Add(okButton, 0, wxEXPAND);
    sizer->Add(buttonRow, 0, wxEXPAND);
    getContentPanel()->SetSizer(sizer);

    auto* mediaSizer = new wxBoxSizer(wxHORIZONTAL);
    addScalableBorderItem(mediaSizer->Add(mediaLabel, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 5), BaseSize<int>(5));
    mediaSizer->AddStretchSpacer(1);
    // The space stays reserved while the button is hidden, so the rest of the row does not jump
    // when a media file is set or removed.
    addScalableBorderItem(
        mediaSizer->Add(removeButton, 0, wxEXPAND | wxLEFT | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5),
        BaseSize<int>(5));
    addScalableBorderItem(mediaSizer->Add(chooseButton, 0, wxEXPAND | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5),
                          BaseSize<int>(5));
    mediaRow->SetSizer(mediaSizer);
    setPadding(BaseSize<int>(9));
    // Comes last, when all base sizes, borders and the padding are registered, so that the rescale
    // covers them.
    updatePPI();
}

// Runs from the constructor and again after each system colour change. It only sets fixed values,
// so repeating it gives the same state.
void TextEditDlg::updateMode() {
    mediaRow->SetBackgroundColour(MEDIA_ROW_CLR);
    mediaLabel->setTextColor(MEDIA_TEXT_CLR);
    mediaLabel->SetBackgroundColour(MEDIA_ROW_CLR);
    chooseButton->setInnerClr(MEDIA_ROW_CLR);
    chooseButton->setInnerClrHovered(MEDIA_ROW_CLR);
    chooseButton->setStandardSvg(ICON_PENCIL_DARK);
    removeButton->setInnerClr(MEDIA_ROW_CLR);
    removeButton->setInnerClrHovered(MEDIA_ROW_CLR);
    chooseButton->setOpacityStandard(MEDIA_ICON_OPACITY);
    removeButton->setOpacityStandard(MEDIA_ICON_OPACITY);
    mediaRow->Refresh();
}

void TextEditDlg::connectEventHandlersWithComponents() {
    Bind(wxEVT_BUTTON, &TextEditDlg::onButton, this, editdlg::OK_BUTTON_ID);
    Bind(wxEVT_BUTTON, &TextEditDlg::onButton, this, CHOOSE_BUTTON_ID);
    Bind(wxEVT_BUTTON, &TextEditDlg::onButton, this, REMOVE_BUTTON_ID);
    Bind(wxEVT_TEXT_ENTER, &TextEditDlg::onTitleChange, this, TITLE_FIELD_ID);
    // wxWidgets does not pass key events up to the parent window, so the handler is connected to
    // the controls inside as well. They must exist by now.
    GuiUtils::connectRecursive(this, this, wxID_ANY, wxEVT_KEY_DOWN, wxKeyEventHandler(TextEditDlg::onKey));
    Bind(wxEVT_SYS_COLOUR_CHANGED, &TextEditDlg::onSysColourChanged, this);
    for (VnExtendedLabel* caption : {titleCaption, memoCaption, mediaCaption}) addToDragArea(caption);
}

// The resulting order is title, memo, media row with remove before choose, then OK.
// MoveAfterInTabOrder() works among siblings only, so the two buttons are ordered within mediaRow
// and the row itself among the content panel's children.
void TextEditDlg::createTabOrder() {
    memoEditor->MoveAfterInTabOrder(titleField);
    mediaRow->MoveAfterInTabOrder(memoEditor);
    chooseButton->MoveAfterInTabOrder(removeButton);
    okButton->MoveAfterInTabOrder(mediaRow);
}

void TextEditDlg::updateSizes() {
    if (dialogSize) VnDialog::SetSize(*dialogSize);
    if (mediaRow && chooseButton) {
        // The row takes its height from the button, whose best size follows the current scale.
        const int height = chooseButton->GetBestSize().y;
        mediaRow->SetMinSize(wxSize(-1, height));
        mediaRow->SetSize(wxSize(mediaRow->GetSize().x, height));
    }
    // Refreshes only the label. setMediaString() would also set the button's visibility and run
    // further layouts.
    if (!mediaString.empty()) updateMedia(mediaString);
    Layout();
    Refresh();
}

// ---- content

void TextEditDlg::clear() {
    // The text is let go first, so updateName() finds none while the controls are emptied and no
    // empty title can reach the document.
    text.reset();
    setMediaString(std::wstring());
    titleField->reset();
    memoEditor->clear();
}

void TextEditDlg::setText(const boost::shared_ptr<Text>& newText) {
    // Runs for a null text too, which leaves an empty form and nothing left over from the previous
    // text.
    clear();
    text = newText;
    if (!text) return;
    // ChangeValue() sends no text event, so filling the form does not look like user input.
    titleField->getTextCtrl()->ChangeValue(wxString(text->getTitle()));
    setMediaString(text->getMediaFile());
    memoEditor->addText(text->getMemo(), 0, 0, false, nullptr);
    memoEditor->renderAll(true, wxString());
    titleField->SetFocus();
}

int TextEditDlg::getDefaultPositionOffset() const { return editdlg::positionOffset(this, titleField); }

void TextEditDlg::updateMedia(const std::wstring& path) {
    const wchar_t separator = static_cast<wchar_t>(wxFileName::GetPathSeparators()[0].GetValue());
    // The label shows the part after the last separator and the tooltip the whole path. With "/"
    // as separator, "/media/talk.mp3" is shown as "talk.mp3"; a path without a separator is shown
    // whole.
    const std::size_t cut = path.find_last_of(separator);
    mediaLabel->setLabel(wxString(cut == std::wstring::npos ? path : path.substr(cut + 1)));
    mediaLabel->SetToolTip(wxString(path));
}

// Changes the form only; callers that mean to change the document run a media command as well. An
// empty path hides the remove button.
void TextEditDlg::setMediaString(const std::wstring& path) {
    updateMedia(path);
    removeButton->Show(!path.empty());
    mediaString = path;
    Layout();
    mediaRow->Layout();
}

void TextEditDlg::enableTextEdit(bool enable) { titleField->Enable(enable); }

void TextEditDlg::updateName() const {
    if (!text) return;
    const std::wstring title = titleField->GetValue().ToStdWstring();
    // An unchanged title creates no command, so pressing OK after Enter has stored the title does
    // not store it a second time.
    if (title == text->getTitle()) return;
    DocumentCommand::createSetTitleCommand(text, title)->execute();
}

void TextEditDlg::openFileDialog() {
    if (!text) return;
    FileChooser::Request request;
    // A chooser over a window that is not on the screen is placed by the
    // window manager at its own choice: while this dialog is hidden, the
    // chooser belongs to the window that holds the dialog's parent.
    wxWindow* holder = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr;
    request.parent = IsShown() || !holder ? static_cast<wxWindow*>(this) : holder;
    request.message = editdlg::uiText("SELECT_DIRECTORY");
    request.defaultDir = wxString(mediaString);
    request.wildcard = mediaWildcard();
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    // The dialog itself may be destroyed while the chooser runs its own event loop; the reference
    // is checked first afterwards, before any member is touched.
    wxWeakRef<wxWindow> self(this);
    const FileChooser::Choice choice = FileChooser::choose(request);
    // The text may have gone while the chooser was open.
    if (!self || !choice.accepted || choice.path().empty() || !text) return;
    const std::wstring path = choice.path().ToStdWstring();
    // The form is updated before the document. A registry report about the new media path sets the
    // same value again.
    setMediaString(path);
    DocumentCommand::createSetMediaCommand(text, path)->execute();
}

// ---- closing

void TextEditDlg::onOk() {
    // Picks up a title that was typed but not confirmed with Enter. It must run before the base
    // class closes the dialog.
    updateName();
    VnDialog::onOk();
}

void TextEditDlg::onCancel() {
    // Drops a typed title that was not stored yet. Media changes have already gone into the
    // document and stay there. Later registry reports find no text and are ignored.
    clear();
    VnDialog::onCancel();
}

// ---- registry

void TextEditDlg::afterUpdateDocument(DocumentEvent event) {
    // The values below come from the held text, not from the event, so without a text there is
    // nothing to show.
    if (!text) return;
    if (event.getProperty() == DocumentProperty::TITLE)
        titleField->getTextCtrl()->ChangeValue(wxString(text->getTitle()));
    else if (event.getProperty() == DocumentProperty::MEDIA)
        setMediaString(text->getMediaFile());
}

// Closes without storing the title and gives up the held pointer before the deletion. The document
// passed in is not looked at.
void TextEditDlg::beforeDeleteDocument(Document*) { onCancel(); }

// ---- events

void TextEditDlg::onButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case CHOOSE_BUTTON_ID:
            openFileDialog();
            break;
        case editdlg::OK_BUTTON_ID:
            onOk();
            break;
        case REMOVE_BUTTON_ID:
            // Without a text there is no document to write to. Otherwise the form is emptied
            // first, which also hides this button, and an empty path is then stored in the
            // document.
            if (!text) break;
            setMediaString(std::wstring());
            DocumentCommand::createSetMediaCommand(text, std::wstring())->execute();
            Refresh();
            break;
        default:
            break;
    }
}

// Stores the title only; closing is left to onOk().
void TextEditDlg::onTitleChange(wxCommandEvent&) { updateName(); }

void TextEditDlg::onKey(wxKeyEvent& event) {
    if (editdlg::isConfirmKey(event, titleField)) {
        // A confirming key is not skipped, so the focused control does not act on it as well. All
        // other keys go on, or typing in the fields would stop working.
        onOk();
        return;
    }
    event.Skip();
}

void TextEditDlg::onSysColourChanged(wxSysColourChangedEvent& event) {
    updateMode();
    // Skipped so that the default handling of the colour change still runs.
    event.Skip();
}
