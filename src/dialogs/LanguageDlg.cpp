/*
 * Offers one button for each entry of LANGUAGE_CODES, captioned from LANGUAGE_NAMES at the same
 * index. The constructor builds the whole window through init() and leaves it hidden. Each
 * button's window id keys a map to its language code; a click stores that id and hides the dialog,
 * and getSelection() turns the stored id back into the code.
 */
#include "dialogs/LanguageDlg.h"

#include "Constants.h"
#include "gui/VnLabel.h"
#include "style/SharedStyle.h"

wxBEGIN_EVENT_TABLE(LanguageDlg, VnDialog)
    EVT_ERASE_BACKGROUND(LanguageDlg::onErase)
wxEND_EVENT_TABLE()

LanguageDlg::LanguageDlg() : VnDialog(nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize, false, 0) {
    disableAutoCloseOnMouseclick();
    disableAutoCloseOnMousemove();
    init();
    Hide();
}

LanguageDlg::~LanguageDlg() = default;

void LanguageDlg::init() {
    selectedId = -1;
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    contentPanel->SetSizer(outer);
    languageSizer = new wxBoxSizer(wxVERTICAL);
    for (const wxString& prompt : {wxString("Please choose your language:"),
                                   wxString::FromUTF8("Bitte w\xC3\xA4hlen sie ihre Sprache:")}) {
        auto* line = new VnLabel(contentPanel, prompt, true);
        line->SetForegroundColour(*wxWHITE);
        languageSizer->Add(line, 0, wxEXPAND, 0);
    }
    // addLanguage() puts SIZE_GAP above its button, so this shortened spacer brings the distance
    // from the prompts to the first button to SIZE_MESSAGE_PADDING in all.
    addScalableSpacer(languageSizer, SIZE_MESSAGE_PADDING - SIZE_GAP);
    initLanguages();
    setPadding(SIZE_MESSAGE_PADDING);
    outer->Add(languageSizer, 1, wxEXPAND, 0);
    updatePPI();
    SetSize(GetBestSize());
    centreOn(nullptr);
}

void LanguageDlg::initLanguages() {
    VnButton* first = nullptr;
    for (size_t i = 0; i < LANGUAGE_CODES.size(); ++i) {
        // Ids count up from FIRST_LANGUAGE_ID, so index 2 gets 226. LANGUAGE_NAMES must have at
        // least as many entries as LANGUAGE_CODES.
        VnButton* button = addLanguage(FIRST_LANGUAGE_ID + static_cast<int>(i), LANGUAGE_CODES[i], LANGUAGE_NAMES[i]);
        if (!first) first = button;
    }
    if (first) {
        first->SetFocus();
        // A hidden frame cannot hold the focus yet: the show gives it.
        setFocusWindowAfterShow(first);
    }
}

VnButton* LanguageDlg::addLanguage(int id, wxString code, wxString label) {
    languageCodes.emplace(id, code);
    auto* button = new VnButton(contentPanel, id, wxString(), wxALIGN_CENTER);
    button->setLabel(label, BUTTON_FONT, wxNullColour);
    button->adaptToDarkBackground();
    addScalableSpacer(languageSizer, SIZE_GAP);
    languageSizer->Add(button, 0, wxEXPAND, 0);
    Bind(wxEVT_BUTTON, &LanguageDlg::onLanguageButton, this, id);
    return button;
}

void LanguageDlg::onLanguageButton(wxCommandEvent& event) {
    selectedId = event.GetId();
    Hide();
}

// The event is not skipped, so the default background erase does not follow.
void LanguageDlg::onErase(wxEraseEvent&) {}

wxString LanguageDlg::getSelection() const {
    const auto it = languageCodes.find(selectedId);
    // The initial id -1 is no key of the map and so gives the empty string.
    return it == languageCodes.end() ? wxString() : it->second;
}
