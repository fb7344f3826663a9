#pragma once
// The text edit dialog: a text's title, its memo and the media file it is
// associated with (a white row with the file's name, a remove button and a
// button that opens the file chooser). It floats beside the text's row
// without a modal loop. The title is committed as a set-title command on OK,
// on Enter and when the focus leaves the edited field, never on cancel; a
// media file chosen or removed becomes a set-media command at once, which a
// later cancel does not undo; the memo editor changes the memo itself.
//
// The text list keeps one instance and opens it with Hide, setText,
// SetPosition and Show. Escape and the deletion of any text or memo cancel
// it; title and media changes are read back from its text at once.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

#include "data/DocumentRegistryObserver.h"
#include "gui/VnDialog.h"

class Editor;
class Text;
class VnButton;
class VnExtendedLabel;
class VnTextCtrl;

class TextEditDlg : public VnDialog, public DocumentRegistryObserver {
public:
    static constexpr int WINDOW_ID = 160;
    static constexpr int TITLE_FIELD_ID = 161;
    static constexpr int CHOOSE_BUTTON_ID = 259;
    static constexpr int REMOVE_BUTTON_ID = 166;

    // Built hidden for the parent.
    explicit TextEditDlg(wxWindow* parent);
    ~TextEditDlg() override;

    void onOk() override;
    void onCancel() override;
    void afterUpdateDocument(DocumentEvent event) override;
    void beforeDeleteDocument(Document* document) override;
    void updateSizes() override;

    // Loads a text: title, media file and memo.
    void setText(const boost::shared_ptr<Text>& text);
    // Pixels from the dialog's top edge to the middle of the title field.
    int getDefaultPositionOffset() const;
    // Lets the user choose the held text's media file; a choice is stored on
    // the text at once. Works while the dialog is hidden: the chooser then
    // opens over the window that holds the dialog's parent.
    void openFileDialog();
    // Shows and stores a media file path.
    void setMediaString(const std::wstring& path);
    const std::wstring& getMediaString() const { return mediaString; }
    // Shows the file name of the path, the whole path as tool tip.
    void updateMedia(const std::wstring& path);
    void enableTextEdit(bool enable);
    // The colours of the media row: white, with dark text and faded icons.
    void updateMode();
    // Forgets the text and empties the dialog; it stays as shown or hidden.
    void clear();
    // Sets the title of the held text when the field differs from it.
    void updateName() const;
    void createTabOrder();

    boost::weak_ptr<Text> getText() const { return text; }
    VnTextCtrl* getTitleField() const { return titleField; }
    Editor* getMemoEditor() const { return memoEditor; }
    VnButton* getOkButton() const { return okButton; }
    wxPanel* getMediaRow() const { return mediaRow; }
    VnExtendedLabel* getMediaLabel() const { return mediaLabel; }
    VnButton* getChooseButton() const { return chooseButton; }
    VnButton* getRemoveButton() const { return removeButton; }

    // The file-type list of the media chooser.
    static wxString mediaWildcard();

private:
    void createComponents();
    void layoutComponents();
    void connectEventHandlersWithComponents();

    void onButton(wxCommandEvent& event);
    void onTitleChange(wxCommandEvent& event);
    void onKey(wxKeyEvent& event);
    void onErase(wxEraseEvent&) {}
    void onSysColourChanged(wxSysColourChangedEvent& event);

    wxSize* dialogSize = nullptr;
    VnTextCtrl* titleField = nullptr;
    VnExtendedLabel* memoCaption = nullptr;
    Editor* memoEditor = nullptr;
    VnButton* okButton = nullptr;
    VnExtendedLabel* mediaCaption = nullptr;
    VnExtendedLabel* titleCaption = nullptr;
    wxPanel* mediaRow = nullptr;
    VnExtendedLabel* mediaLabel = nullptr;
    std::wstring mediaString;
    boost::shared_ptr<Text> text;
    VnButton* chooseButton = nullptr;
    VnButton* removeButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
