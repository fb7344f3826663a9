/*
 * Builds the search bar and turns clicks, keys and typed text into search actions for its
 * listeners. The current search term is kept in `data`, which is updated before VALUE_CHANGED is
 * sent, so that listeners can read the new term. Showing the bar takes the term from the text
 * field again, while hiding it empties `data` and leaves the field's text alone. Disabling a
 * visible bar hides it, and enabling it brings it back. The widgets have to exist before tooltips,
 * layout and event bindings are set up, as those steps use them directly.
 */
#include "editor/SearchBar.h"

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "controllers/SearchBarToolBarController.h"
#include "gui/VnButton.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnTextCtrl.h"
#include "pins/SearchBarSyncController.h"
#include "utils/gui/GuiUtils.h"

namespace {

const wxColour BAR_BACKGROUND(71, 71, 71);

// Without loaded language preferences the key itself serves as the text.
wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

constexpr int ICON_SIZE = 32;

// The second press of a double click arrives as a double-click event: the
// button takes it as a press of its own.
void actOnDoubleClick(VnButton* button) {
    button->Bind(wxEVT_LEFT_DCLICK, [button](wxMouseEvent& event) {
        // The type is changed on a copy, which keeps the position and modifier keys of the
        // original event. It goes through the button's own handler chain like a real press.
        wxMouseEvent down(event);
        down.SetEventType(wxEVT_LEFT_DOWN);
        button->GetEventHandler()->ProcessEvent(down);
    });
}

// One of the bar's icon buttons that act on a press.
VnButton* makeIconButton(wxWindow* parent, int id, const std::string& svg) {
    auto* button = new VnButton(parent, id, wxSize(ICON_SIZE, ICON_SIZE), svg, wxALIGN_CENTER);
    actOnDoubleClick(button);
    return button;
}

}  // namespace

// Both head strokes start at (5.0, 16.3), the left end of the shaft, so the arrow points left
// without any transform. Like the other icons, the text is a function-local static, so the
// returned reference stays valid while the bar is in use.
const std::string& SearchBar::prevIcon() {
    // Shaft and head drawn pointing right, then turned to point left.
    static const std::string svg = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="32px" height="32px" viewBox="0 0 32 32" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <g fill="none" stroke="#FFFFFF" stroke-linecap="round">
        <line x1="5.4" y1="16.3" x2="27.2" y2="16.3" stroke-width="2"/>
        <line x1="5.0" y1="16.3" x2="10.66" y2="10.64" stroke-width="1.7"/>
        <line x1="5.0" y1="16.3" x2="10.66" y2="21.96" stroke-width="1.7"/>
    </g>
</svg>
)SVG";
    return svg;
}

// The previous arrow mirrored about x = 16: every x becomes 32 - x, so 5.0 turns into 27.0 and
// 10.66 into 21.34. A change to one arrow needs the same change in the other.
const std::string& SearchBar::nextIcon() {
    static const std::string svg = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="32px" height="32px" viewBox="0 0 32 32" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <g fill="none" stroke="#FFFFFF" stroke-linecap="round">
        <line x1="26.6" y1="16.3" x2="4.8" y2="16.3" stroke-width="2"/>
        <line x1="27.0" y1="16.3" x2="21.34" y2="10.64" stroke-width="1.7"/>
        <line x1="27.0" y1="16.3" x2="21.34" y2="21.96" stroke-width="1.7"/>
    </g>
</svg>
)SVG";
    return svg;
}

// Two bars of 24 by 2, centred on (16, 16), are turned by 45 degrees each way to form the cross.
const std::string& SearchBar::closeIcon() {
    static const std::string svg = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="32px" height="32px" viewBox="0 0 32 32" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <g fill="#FFFFFF">
        <rect x="4" y="15" width="24" height="2" transform="rotate(45 16 16)"/>
        <rect x="4" y="15" width="24" height="2" transform="rotate(-45 16 16)"/>
    </g>
</svg>
)SVG";
    return svg;
}

const std::string& SearchBar::magnifierIcon() {
    static const std::string svg = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="32px" height="32px" viewBox="0 0 32 32" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <g fill="none" stroke="#242424" stroke-width="2">
        <circle cx="14.1" cy="14.1" r="9.1"/>
        <line x1="20.5" y1="20.5" x2="27.7" y2="27.7" stroke-linecap="round"/>
    </g>
</svg>
)SVG";
    return svg;
}

SearchBar::SearchBar(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this) {
    SetBackgroundColour(BAR_BACKGROUND);
    initialize();
    // Registered for both keys because the tooltips name them; onPreferenceEvent then rebuilds the
    // texts. That handler uses the buttons, so they must exist before a change can arrive.
    HotkeyManager::getInstance()->registerObserver(this, SEARCH_PREV_KEY);
    HotkeyManager::getInstance()->registerObserver(this, SEARCH_NEXT_KEY);
}

SearchBar::~SearchBar() {
    // A bar may go before the end of the run (a closed pin board): it must
    // neither hear hotkey changes nor stay the bar the hotkey opens.
    HotkeyManager::getInstance()->deregisterObserver(this);
    SearchBarToolBarController::getInstance().removeSearchBar(this);
    visibilityItems.clear();
}

void SearchBar::createComponents() {
    searchInViewLabel = new VnExtendedLabel(this, uiText("SEARCH_IN_VIEW"));
    searchInViewLabel->setTextColor(*wxWHITE);
    searchInViewLabel->setFont(FontName::MANAGER_HEADLINE_FONT);
    labelSpacer = new wxPanel(this, wxID_ANY);
    labelSpacer->SetBackgroundColour(BAR_BACKGROUND);

    prevButton = makeIconButton(this, PREV_BUTTON_ID, prevIcon());
    nextButton = makeIconButton(this, NEXT_BUTTON_ID, nextIcon());

    searchFieldPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                                   "panel");
    searchField = new VnTextCtrl(searchFieldPanel, SEARCH_FIELD_ID, wxString(), false);
    // The panel takes the field's colour so that field and magnifier look like one box; the field
    // therefore has to be created first.
    searchFieldPanel->SetBackgroundColour(searchField->GetBackgroundColour());
    searchIcon = new VnButton(searchFieldPanel, wxID_ANY, wxSize(ICON_SIZE, ICON_SIZE), magnifierIcon(),
                              wxALIGN_CENTER);
    searchIcon->setOpacityDisabled(70);
    // The magnifier is decoration only: disabled, it takes no clicks.
    searchIcon->Enable(false);

    closeButton = makeIconButton(this, CLOSE_BUTTON_ID, closeIcon());

    createTooltips();
    layoutComponents();
}

void SearchBar::createTooltips() {
    HotkeyManager* keys = HotkeyManager::getInstance();
    nextButton->SetToolTip(keys->getTooltip(SEARCH_NEXT_KEY));
    prevButton->SetToolTip(keys->getTooltip(SEARCH_PREV_KEY));
    closeButton->SetToolTip(uiText("CLOSE"));
}

void SearchBar::layoutComponents() {
    for (VnButton* button : {prevButton, nextButton, closeButton}) {
        button->setHeightBase(BaseSize<int>(ICON_SIZE));
        button->setWidthBase(BaseSize<int>(ICON_SIZE));
    }
    // A width of -1 leaves the width to the sizer, so only the height is prescribed. The result is
    // kept for updateSizes.
    searchFieldPanelSize = addScalableSize(BaseSize<wxSize>(wxSize(-1, 44)).xsmall(wxSize(-1, 32)));

    auto* fieldSizer = new wxBoxSizer(wxHORIZONTAL);
    fieldSizer->Add(searchField, 1, wxALIGN_CENTER_VERTICAL);
    addScalableBorderItem(fieldSizer->Add(searchIcon, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT), BaseSize<int>(8));
    searchFieldPanel->SetSizer(fieldSizer);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    addScalableBorderItem(row->Add(searchInViewLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT),
                          BaseSize<int>(34));
    row->Add(labelSpacer, 0);
    addScalablePanel(labelSpacer, BaseSize<wxSize>(wxSize(18, -1)));
    addScalableBorderItem(row->Add(prevButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT), BaseSize<int>(16));
    addScalableBorderItem(row->Add(nextButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT), BaseSize<int>(4));
    // This is the one item of the row with proportion 1, so the search field takes all width the
    // others leave.
    addScalableBorderItem(row->Add(searchFieldPanel, 1, wxALIGN_CENTER_VERTICAL | wxLEFT), BaseSize<int>(16));
    addScalableBorderItem(row->Add(closeButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT), BaseSize<int>(16));

    for (VnButton* button : {prevButton, nextButton, searchIcon, closeButton}) button->enableIconWidthSync();

    auto* column = new wxBoxSizer(wxVERTICAL);
    addScalableBorderItem(column->Add(row, 1, wxEXPAND | wxTOP | wxBOTTOM), BaseSize<int>(10));
    SetSizer(column);
    // Comes last, when all scalable sizes and borders have been registered.
    updatePPI();
}

void SearchBar::connectComponents() {
    Bind(wxEVT_BUTTON, &SearchBar::onButtonClick, this, NEXT_BUTTON_ID);
    Bind(wxEVT_BUTTON, &SearchBar::onButtonClick, this, PREV_BUTTON_ID);
    Bind(wxEVT_BUTTON, &SearchBar::onButtonClick, this, CLOSE_BUTTON_ID);
    // Key events do not travel up to parent windows in wxWidgets, so the handler is bound to the
    // inner text control that has the focus.
    searchField->getTextCtrl()->Bind(wxEVT_KEY_DOWN, &SearchBar::onKey, this);
    searchField->Bind(wxEVT_TEXT, &SearchBar::onSearchFieldTextChange, this, SEARCH_FIELD_ID);
    SearchBarSyncController& sync = SearchBarSyncController::getInstance();
    connectSearchAction(SearchAction::VALUE_CHANGED, &SearchBarSyncController::onSearchBarValueChange, &sync);
    connectSearchAction(SearchAction::SHOWN, &SearchBarSyncController::onSearchBarShown, &sync);
    // The destructor undoes this registration; the two must stay paired.
    SearchBarToolBarController::getInstance().addSearchSearchBar(this);
}

void SearchBar::updateSizes() {
    // Nothing happens until createComponents and layoutComponents have set both members. The
    // minimum size is set as well because the sizer goes by it in later layouts.
    if (!searchFieldPanel || !searchFieldPanelSize) return;
    searchFieldPanel->SetSize(*searchFieldPanelSize);
    searchFieldPanel->SetMinSize(*searchFieldPanelSize);
}

// Items added here are shown and hidden together with the bar by Show; null is ignored.
void SearchBar::addToVisibility(wxSizerItem* item) {
    if (item) visibilityItems.push_back(item);
}

void SearchBar::onPreferenceEvent(wxString, PreferenceObserver::PreferenceEventType) {
    createTooltips();
    Layout();
}

void SearchBar::onKey(wxKeyEvent& event) {
    HotkeyManager* keys = HotkeyManager::getInstance();
    const int code = event.GetKeyCode();
    // Keys handled here are not skipped, so the text control does not also move its caret on them.
    // All other keys are skipped, without which typing would not work.
    if (keys->isHotkeyEvent(event, SEARCH_NEXT_KEY) || code == WXK_DOWN || code == WXK_PAGEDOWN) {
        notifySearchAction(SearchAction::NEXT);
    } else if (keys->isHotkeyEvent(event, SEARCH_PREV_KEY) || code == WXK_UP || code == WXK_PAGEUP) {
        notifySearchAction(SearchAction::PREV);
    } else if (code == WXK_ESCAPE || keys->isHotkeyEvent(event, OPEN_SEARCH_KEY)) {
        closeByUser();
        if (GetParent()) GetParent()->Refresh();
    } else {
        event.Skip();
    }
}

void SearchBar::closeByUser() {
    // Sent while `data` still holds the search term; Show(false) empties it right after.
    notifySearchAction(SearchAction::HIDDEN);
    Show(false);
}

void SearchBar::onButtonClick(wxCommandEvent& event) {
    switch (event.GetId()) {
        case PREV_BUTTON_ID:
            notifySearchAction(SearchAction::PREV);
            // The click took the focus from the field; giving it back keeps typing and the keys of
            // onKey working.
            searchField->SetFocus();
            break;
        case NEXT_BUTTON_ID:
            notifySearchAction(SearchAction::NEXT);
            searchField->SetFocus();
            break;
        case CLOSE_BUTTON_ID:
            closeByUser();
            break;
        default:
            break;
    }
}

void SearchBar::onSearchFieldTextChange(wxCommandEvent& event) {
    if (event.GetEventType() != wxEVT_TEXT) return;
    const wxString text = searchField->GetValue();
    // A single character counts as no search: "a" gives an empty term, "ab" is searched for.
    // VALUE_CHANGED is sent in both cases, so listeners also learn that a former term is gone.
    data.searchString = text.length() < 2 ? std::wstring() : text.ToStdWstring();
    data.searchMode = SearchMode::NONE;
    notifySearchAction(SearchAction::VALUE_CHANGED);
}

bool SearchBar::Show(bool show) {
    // A disabled, hidden bar refuses to be shown. The actions below are sent whether or not the
    // visibility really changes, so calling this twice notifies twice.
    if (show && !IsEnabled() && !IsShown()) return false;
    const bool result = wxPanel::Show(show);
    for (wxSizerItem* item : visibilityItems) item->Show(show);
    if (show) {
        notifySearchAction(SearchAction::SHOWN);
        // Hiding has emptied `data`, but the field kept its text, so the former search comes back
        // with the bar.
        data.searchString = searchField->GetValue().ToStdWstring();
        data.searchMode = SearchMode::NONE;
        notifySearchAction(SearchAction::VALUE_CHANGED);
        searchField->SetFocus();
    } else {
        data.searchString.clear();
        data.searchMode = SearchMode::NONE;
        notifySearchAction(SearchAction::VALUE_CHANGED);
        notifySearchAction(SearchAction::HIDDEN);
    }
    GuiUtils::ReLayoutParent(this, 3);
    if (GetParent()) GetParent()->Refresh();
    return result;
}

bool SearchBar::Enable(bool enable) {
    const bool wasEnabled = IsEnabled();
    const bool result = wxPanel::Enable(enable);
    // Only a real change of state goes on; a repeated Enable(false) would otherwise find the bar
    // hidden and clear hiddenByDisable.
    if (wasEnabled == IsEnabled()) return result;
    if (!enable) {
        if (IsShown()) {
            Show(false);
            // Remembers that the bar was open. A bar that was already closed gets false, so
            // enabling does not open it.
            hiddenByDisable = true;
        } else {
            hiddenByDisable = false;
        }
    } else if (!IsShown() && hiddenByDisable) {
        // The panel is enabled by now, so the check at the top of Show lets this through.
        Show(true);
    }
    return result;
}

void SearchBar::setActive(bool active) {
    if (state.active == active) return;
    state.active = active;
    notifySearchAction(active ? SearchAction::ACTIVATE : SearchAction::DEACTIVATE);
}

void SearchBar::setData(SearchBarData newData) {
    // Equal data ends here, which stops an endless exchange if a listener hands a value back to
    // the bar it came from.
    if (newData.searchString == data.searchString && newData.searchMode == data.searchMode) return;
    data = newData;
    // The field already shows this text, so the data is stored without notifying anyone.
    if (searchField->GetValue().ToStdWstring() == data.searchString) return;
    searchField->changeValue(wxString(data.searchString));
    notifySearchAction(SearchAction::VALUE_CHANGED);
}

// Empties field and term but sends no search action of its own; the search mode is kept.
void SearchBar::reset() {
    searchField->changeValue(wxString());
    data.searchString.clear();
}

void SearchBar::hideLabel() {
    searchInViewLabel->Hide();
    // The spacer goes with the label, otherwise its gap would stay in front of the buttons.
    labelSpacer->Hide();
    Layout();
}
