/*
 * Builds the search panel, keeps what the user enters in the inherited data and state members, and
 * tells observers about changes. A change of the scope by a setter, a chip's close button or a
 * deletion goes the same way: data first, then the chips rebuilt from it, then the observers, so
 * that they read the new choice. A search lives inside startSearch, between two notifications, and
 * the counts stored in between decide whether the autocode button shows. createComponents has to
 * run before connectComponents and initComponents, which use the windows it makes.
 */
#include "filters/gui/SearchFilter.h"

#include <boost/pointer_cast.hpp>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "Constants.h"
#include "controllers/CodeFilterManagerController.h"
#include "controllers/GroupFilterManagerController.h"
#include "controllers/TextFilterManagerController.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Text.h"
#include "filters/gui/FilterChipPool.h"
#include "filters/gui/FilterItem.h"
#include "filters/gui/FilterPanelUtils.h"
#include "gui/VnButton.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "gui/VnTextCtrl.h"
#include "mainframe/MainFrame.h"
#include "panels/PanelUtils.h"
#include "utils/CollectionUtils.h"

using panels::uiText;

namespace {

const wxColour BACKGROUND(236, 236, 236);
const BaseSize<int> ROW_GAP = BaseSize<int>(24).xsmall(16);
// Used between chips and also between the text/group panel and the code panel, so the two stacks
// look like one evenly spaced list.
const BaseSize<int> CHIP_GAP = BaseSize<int>(4).xsmall(2);
// Equals the scalable spacers above and below the column in layoutComponents; getMinSizeBase
// counts it twice for them, so the three places have to change together.
const BaseSize<int> MIN_SIZE_CONSTANT = BaseSize<int>(32).xsmall(24);

// Releases the search lock when the run ends, also by an exception.
class SearchLockHolder {
public:
    // Takes over a mutex that the caller has already locked; it does not lock by itself.
    explicit SearchLockHolder(wxMutex& mutex) : mutex(mutex) {}
    ~SearchLockHolder() { mutex.Unlock(); }

private:
    wxMutex& mutex;
};

// The mouse-button registrations of one search run.
class MouseCatcherScope {
public:
    explicit MouseCatcherScope(GlobalEventCatcher* catcher) : catcher(catcher) {
        GlobalEventManager::registerCatcher(catcher, wxEVT_LEFT_DOWN, false);
        GlobalEventManager::registerCatcher(catcher, wxEVT_LEFT_UP, false);
    }
    ~MouseCatcherScope() { release(); }
    // Clearing the pointer makes a second call do nothing, so startSearch can release early and
    // the destructor still covers the path of an exception.
    void release() {
        if (!catcher) return;
        GlobalEventManager::deregisterCatcher(catcher, wxEVT_LEFT_DOWN);
        GlobalEventManager::deregisterCatcher(catcher, wxEVT_LEFT_UP);
        catcher = nullptr;
    }

private:
    GlobalEventCatcher* catcher;
};

}  // namespace

SearchFilter::SearchFilter(wxWindow* parent)
    : wxPanel(parent, WINDOW_ID, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      PPISupport(this) {
    SetBackgroundColour(BACKGROUND);
    // Called from this constructor's body, when the bases and fields are ready, so that virtual
    // calls made from it reach the overrides of this class.
    initialize();
}

SearchFilter::~SearchFilter() {
    // Without an event type, unlike in Show, because the panel may be destroyed while it is still
    // shown.
    GlobalEventManager::deregisterCatcher(this);
    // The flag is set at the end of connectComponents, so a panel that was never connected does
    // not try to leave the registries.
    if (registered) {
        CodeRegistry::deregisterObserver(*this);
        DocumentRegistry::deregisterObserver(*this);
        GroupRegistry::deregisterObserver(*this);
        if (mainPrefs) mainPrefs->deregisterObserver(this);
    }
    // Fires DEACTIVATE only when the panel is still active; for an inactive one setActive returns
    // at once.
    setActive(false);
}

void SearchFilter::createComponents() {
    SetDoubleBuffered(true);
    inputField = new VnTextCtrl(this, wxID_ANY, wxString(), false);
    inputField->setEnterOnFocusLost(false);
    termLabel = new VnExtendedLabel(this, uiText("SEARCH_TERM"));
    findButton = new VnButton(this, FIND_BUTTON_ID, wxString(), wxALIGN_CENTER);
    findButton->setLabel(uiText("START_SEARCH"), BUTTON_FONT, wxNullColour);
    // Starts disabled because the field is empty; onSearchStringText enables it from two
    // characters on.
    findButton->Disable();
    scopePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "");
    scopePanel->SetBackgroundColour(BACKGROUND);
    optionsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    optionsPanel->SetBackgroundColour(BACKGROUND);
    optionsPanel->SetLabel(uiText("OPTIONS"));

    wholeProjectLabel = new VnLabel(scopePanel, uiText("WHOLE_PROJECT"), true);
    scopeHint = new VnExtendedLabel(scopePanel, uiText("FILTER_SELECTION"));
    scopeHint->enableAlignmentFix();
    scopeHint->setFocusable(true);
    scopeHint->setTextColorFocused(*wxBLACK);
    scopeList = new VnScrollPanel(scopePanel, wxID_ANY, SCROLL_BAR_ID, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE);
    scopeList->setScrollBarWidth(BaseSize<int>(16).xsmall(12), BaseSize<int>(8).xsmall(6));
    scopeList->setPickerClr(wxColour(207, 205, 210));
    scopeList->SetBackgroundColour(BACKGROUND);
    scopeList->getContentPanel()->SetBackgroundColour(BACKGROUND);
    textGroupChipPanel = new wxPanel(scopeList->getContentPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxBORDER_NONE);
    codeChipPanel = new wxPanel(scopeList->getContentPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The list and both chip panels start hidden, which matches an empty choice; the update
    // methods show them once there is something to list.
    scopeList->Hide();
    textGroupChipPanel->Hide();
    codeChipPanel->Hide();

    subCodeButton = new VnButton(this, SUBCODES_BUTTON_ID, wxString(), wxALIGN_CENTER);
    subCodeButton->setLabel(uiText("WITH_SUBCODES"), BUTTON_FONT, wxNullColour);
    subCodeButton->enableToggleButton(true);
    subCodeButton->Hide();
    clearButton = new VnButton(this, CLEAR_BUTTON_ID, uiText("RESET_FILTER"), wxALIGN_CENTER);
    clearButton->Hide();

    optionsTitle = new VnExtendedLabel(optionsPanel, uiText("OPTIONS"));
    noteLabel = new VnExtendedLabel(optionsPanel, uiText("NOTE"));
    caseButton = new VnButton(optionsPanel, CASE_BUTTON_ID, uiText("CASE_SENSE"), wxALIGN_CENTER);
    caseButton->enableToggleButton(true);
    wholeWordButton = new VnButton(optionsPanel, WHOLE_WORD_BUTTON_ID, uiText("WHOLE_WORD"), wxALIGN_CENTER);
    wholeWordButton->enableToggleButton(true);
    showLabel = new VnExtendedLabel(optionsPanel, uiText("SHOW"));
    wordButton = new VnGroupedButton(optionsPanel, WORD_BUTTON_ID);
    wordButton->setLabel(uiText("WORD"), BUTTON_FONT, wxNullColour);
    wordCountButton = new VnGroupedButton(optionsPanel, WORD_COUNT_BUTTON_ID);
    // Needs wordCountButton to exist, and is also what rewrites the label when the preference
    // changes.
    updateWordCountButton();
    // The same preselection that clear() restores together with SearchResultUnit::WORDCOUNT.
    wordCountButton->setSelected(true);
    paragraphButton = new VnGroupedButton(optionsPanel, PARAGRAPH_BUTTON_ID);
    paragraphButton->setLabel(uiText("PARAGRAPH"), BUTTON_FONT, wxNullColour);
    const std::list<VnGroupedButton*> group{wordButton, wordCountButton, paragraphButton};
    // Each button gets the whole group, itself included, so the list can only be handed out after
    // all three are created.
    for (VnGroupedButton* button : group) button->setButtonGroup(group);

    autocodeButton = new VnButton(this, AUTOCODE_BUTTON_ID, wxString(), wxALIGN_CENTER);
    // The translated text serves as the format string, so each translation has to keep a
    // placeholder for one integer.
    autocodeButton->setLabel(wxString::Format(uiText("AUTOCODE"), 0), BUTTON_FONT, wxNullColour);
    autocodeButton->Hide();
    // Comes last because the sizers take the windows created above.
    layoutComponents();
}

void SearchFilter::layoutComponents() {
    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    termLabel->setFont(FILTER_MAIN_FONT);
    searchRow->Add(termLabel, 0, wxALIGN_CENTER_VERTICAL);
    addScalableSpacer(searchRow, BaseSize<int>(9));
    searchRow->Add(inputField, 1, wxEXPAND);
    addScalableSpacer(searchRow, BaseSize<int>(9));
    searchRow->Add(findButton);

    auto* chips = new wxBoxSizer(wxVERTICAL);
    chips->Add(textGroupChipPanel, 0, wxEXPAND);
    // The spacer item is kept so that the gap can be hidden along with the text and group chips;
    // otherwise code chips alone would start with an empty strip above them.
    chipPanelSpacer = addScalableSpacer(chips, CHIP_GAP);
    chips->Add(codeChipPanel, 0, wxEXPAND);
    scopeList->getContentPanel()->SetSizer(chips);
    // The chip panels get empty sizers here; addChips and the chip pools fetch them with
    // GetSizer() and rely on their being there.
    textGroupChipPanel->SetSizer(new wxBoxSizer(wxVERTICAL));
    codeChipPanel->SetSizer(new wxBoxSizer(wxVERTICAL));

    auto* scope = new wxBoxSizer(wxVERTICAL);
    scopeTitle = new VnLabel(scopePanel, uiText("IN"), false);
    scopeTitle->setFont(FILTER_MAIN_FONT);
    scope->Add(scopeTitle, 0, wxEXPAND);
    addScalableSpacer(scope, ROW_GAP);
    wholeProjectLabel->setFont(FILTER_NORMAL_FONT);
    // This label and the hint share the sizer with the chip list. Hidden windows take no room in a
    // sizer, so updateEmptyLabels switches between the two views by visibility alone.
    addScalableBorderItem(scope->Add(wholeProjectLabel, 0, wxBOTTOM), BaseSize<int>(9));
    scopeHint->setFont(FILTER_NORMAL_FONT);
    scopeHint->setMultiline(true);
    scopeHint->setExpandedBySizer(true);
    scopeHint->setTextColor(wxColour(36, 36, 36));
    scope->Add(scopeHint, 0, wxEXPAND);
    // Proportion 1 gives the list the height left over in the scope panel, so many chips scroll
    // instead of pushing the button row down.
    scope->Add(scopeList, 1, wxEXPAND | wxFIXED_MINSIZE);
    scopePanel->SetSizer(scope);

    auto* optionRow = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(optionRow, BaseSize<int>(9));
    optionRow->Add(caseButton);
    addScalableSpacer(optionRow, BaseSize<int>(9));
    optionRow->Add(wholeWordButton);
    caseButton->SetMinSize(caseButton->GetBestSize());
    wholeWordButton->SetMinSize(wholeWordButton->GetBestSize());
    auto* unitRow = new wxBoxSizer(wxHORIZONTAL);
    for (VnGroupedButton* button : {wordButton, wordCountButton, paragraphButton}) {
        addScalableSpacer(unitRow, BaseSize<int>(9));
        unitRow->Add(button);
    }
    // Two columns, captions on the left and button rows on the right; the items are added row by
    // row, so their order decides their cell.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    for (VnExtendedLabel* label : {noteLabel, showLabel}) {
        label->setHeightBase(BaseSize<int>(32));
        label->setFont(FILTER_MAIN_FONT);
    }
    addScalableBorderItem(grid->Add(noteLabel, 0, wxBOTTOM), BaseSize<int>(9));
    addScalableBorderItem(grid->Add(optionRow, 0, wxBOTTOM), BaseSize<int>(9));
    grid->Add(showLabel);
    grid->Add(unitRow);
    auto* options = new wxBoxSizer(wxVERTICAL);
    optionsTitle->setFont(FILTER_MAIN_FONT);
    options->Add(optionsTitle, 0, wxEXPAND);
    addScalableSpacer(options, ROW_GAP);
    options->Add(grid, 0, wxEXPAND);
    optionsPanel->SetSizerAndFit(options);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    addScalableBorderItem(buttonRow->Add(subCodeButton, 0, wxRIGHT), BaseSize<int>(9));
    buttonRow->Add(clearButton);
    // The stretch pushes the autocode button to the right edge, away from the two scope buttons.
    buttonRow->AddStretchSpacer(1);
    addScalableBorderItem(buttonRow->Add(autocodeButton, 0, wxLEFT), BaseSize<int>(9));

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // Scope and options have the same proportion and so share the extra width equally.
    middle->Add(scopePanel, 1, wxEXPAND);
    addScalableSpacer(middle, ROW_GAP);
    middle->Add(optionsPanel, 1, wxEXPAND);

    auto* column = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(column, BaseSize<int>(32).xsmall(24));
    column->Add(searchRow, 0, wxEXPAND);
    addScalableSpacer(column, ROW_GAP);
    // The only row with a proportion: extra height goes to scope and options, while the search row
    // and the button row keep theirs.
    column->Add(middle, 1, wxEXPAND);
    addScalableSpacer(column, ROW_GAP);
    column->Add(buttonRow, 0, wxEXPAND);
    addScalableSpacer(column, BaseSize<int>(32).xsmall(24));

    auto* main = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(main, BaseSize<int>(24));
    main->Add(column, 1, wxEXPAND);
    addScalableSpacer(main, BaseSize<int>(24));
    SetSizer(main);
}

void SearchFilter::connectComponents() {
    // Button events travel up the window hierarchy, so binding on this panel also catches buttons
    // that sit in optionsPanel. An id missing here never reaches its case in onButton.
    for (int id : {CASE_BUTTON_ID, WHOLE_WORD_BUTTON_ID, WORD_BUTTON_ID, WORD_COUNT_BUTTON_ID, PARAGRAPH_BUTTON_ID,
                   FIND_BUTTON_ID, AUTOCODE_BUTTON_ID, SUBCODES_BUTTON_ID})
        Bind(wxEVT_BUTTON, &SearchFilter::onButton, this, id);
    // Enter and plain edits share one handler, which tells them apart by event type.
    inputField->Bind(wxEVT_TEXT_ENTER, &SearchFilter::onSearchStringText, this);
    inputField->Bind(wxEVT_TEXT, &SearchFilter::onSearchStringText, this);
    // The panel joins as a text, a code and a group filter, one interface for each manager,
    // through which its three parts of the scope can be set and read separately.
    TextFilterManagerController::getInstance()->addFilter(static_cast<TextFilterDataInterface*>(this));
    CodeFilterManagerController::getInstance()->addFilter(static_cast<CodeFilterDataInterface*>(this));
    GroupFilterManagerController::getInstance()->addFilter(static_cast<GroupFilterDataInterface*>(this));
    // Chips come and go, but they all send the same window id, so one binding serves every present
    // and later chip.
    Bind(wxEVT_BUTTON, &SearchFilter::onFilterItem, this, FilterItem::WINDOW_ID);
    Bind(wxEVT_BUTTON, &SearchFilter::onButton, this, CLEAR_BUTTON_ID);
    CodeRegistry::enregisterObserver(*this, true);
    DocumentRegistry::enregisterObserver(*this, true);
    GroupRegistry::enregisterObserver(*this, true);
    // Registered for this one key only, which is why onPreferenceEvent need not look at the key it
    // gets.
    if (mainPrefs) mainPrefs->registerObserver(this, SEARCHRESULT_WORDRANGE);
    // Set after the registrations, as the destructor takes it as the sign that they have to be
    // undone.
    registered = true;
}

void SearchFilter::initComponents() {
    updatePPI();
    update();
}

bool SearchFilter::Show(bool show) {
    if (show) {
        inputField->SetFocus();
        // Keys are caught only while the panel is shown, so an Escape pressed in another view does
        // not abort through a hidden one.
        GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
    } else {
        GlobalEventManager::deregisterCatcher(this, wxEVT_KEY_DOWN);
    }
    return wxPanel::Show(show);
}

void SearchFilter::setActive(bool value) {
    // Equal values are dropped, so observers see ACTIVATE and DEACTIVATE strictly in turn.
    if (value == state.active) return;
    state.active = value;
    notifyFilterAction(value ? FilterAction::ACTIVATE : FilterAction::DEACTIVATE);
}

void SearchFilter::showContent(bool show) {
    if (show == state.contentShown) return;
    state.contentShown = show;
    update();
}

wxString SearchFilter::getSearchTerm() const { return inputField->GetValue(); }

// The field's height is in scaled pixels, while a BaseSize holds an unscaled value, so it is
// divided by the scale first. With a field of 50 pixels at scale 1.5 this gives 33 after
// truncation, and with the constant at 32 the result is 33 + 64 = 97. A scale of zero or less
// counts as 1, which avoids a division by zero.
BaseSize<int> SearchFilter::getMinSizeBase() {
    const double scale = determineScale();
    const int fieldHeight = static_cast<int>(inputField->GetSize().GetHeight() / (scale > 0 ? scale : 1.0));
    return BaseSize<int>(fieldHeight + 2 * MIN_SIZE_CONSTANT.get(elementStyle));
}

void SearchFilter::updateWordCountButton() {
    // Without preferences the label falls back to 10 words.
    const int range = mainPrefs ? mainPrefs->GetPrefInt(SEARCHRESULT_WORDRANGE) : 10;
    wordCountButton->setLabel(wxString::Format(uiText("WORD_COUNT"), range), BUTTON_FONT, wxNullColour);
}

void SearchFilter::onPreferenceEvent(wxString, PreferenceObserver::PreferenceEventType) {
    updateWordCountButton();
    // The number in the label may have gained or lost a digit, so the row is laid out again.
    Layout();
    Refresh();
}

// ---- search

void SearchFilter::startSearch() {
    // A search started while one runs (Enter or the find button pressed
    // while the running one yields to the event loop) is dropped.
    if (searchLock.TryLock() != wxMUTEX_NO_ERROR) return;
    // Must directly follow the successful TryLock: from here on every way out of the method
    // unlocks. Being declared first, it is destroyed last, so a new search can start only after
    // the mouse catchers and the main lock are gone.
    SearchLockHolder searchLockHolder(searchLock);
    inputField->SetFocus();
    // Both locks are scope objects, so a throwing slot leaves nothing locked.
    MainFrame::MainLocker mainLock(this);
    MouseCatcherScope mouseCatchers(this);
    // The counts are set during this call, so the autocode button can only be refreshed after it;
    // earlier it would show the number of the previous run.
    notifySearchFilterAction(SearchFilterAction::START_SEARCH);
    refreshAutoCodeButton();
    Layout();
    // Released before SEARCH_FINISHED, so observers of the end already work without the mouse
    // catchers, though both locks are still held.
    mouseCatchers.release();
    notifySearchFilterAction(SearchFilterAction::SEARCH_FINISHED);
}

bool SearchFilter::handleEvent(wxEvent& event) {
    // The mouse events registered by a running search arrive here too and leave at this line, so
    // the cast below only ever sees key events.
    if (event.GetEventType() != wxEVT_KEY_DOWN) return true;
    auto& key = static_cast<wxKeyEvent&>(event);
    if (key.GetKeyCode() != WXK_ESCAPE) return true;
    // Only Escapes typed in this panel's own top-level window abort; an
    // Escape meant for a pop-up over the view is left to that pop-up.
    auto* origin = dynamic_cast<wxWindow*>(event.GetEventObject());
    // An event without a window as its object gives a null origin and is passed on as well.
    if (!origin || wxGetTopLevelParent(origin) != wxGetTopLevelParent(this)) return true;
    setAborted(true);
    return false;
}

void SearchFilter::setAborted(bool value) {
    // ABORT_SEARCH fires only on the change from false to true, so a repeated Escape stays silent.
    // The flag is stored before the notification, so observers already read it as set. It is
    // cleared by setAborted(false) or resetSearch, not by startSearch.
    const bool fire = value && !state.aborted;
    state.aborted = value;
    if (fire) notifySearchFilterAction(SearchFilterAction::ABORT_SEARCH);
}

void SearchFilter::resetSearch() {
    // -1 stands apart from 0, which a finished run without hits can report; both keep the autocode
    // button hidden.
    state.resultCount = -1;
    state.passageCount = -1;
    state.aborted = false;
    refreshAutoCodeButton();
    notifySearchFilterAction(SearchFilterAction::RESET_SEARCH);
}

void SearchFilter::refreshAutoCodeButton() {
    // With 12 passages the button appears with 12 in its label; with 0 or -1 it is hidden. Nothing
    // is laid out here, so startSearch calls Layout itself afterwards.
    autocodeButton->setLabel(wxString::Format(uiText("AUTOCODE"), state.passageCount), BUTTON_FONT, wxNullColour);
    autocodeButton->Show(state.passageCount > 0);
}

void SearchFilter::hideAutoCodeButton() { autocodeButton->Hide(); }

// ---- input

void SearchFilter::onSearchStringText(wxCommandEvent& event) {
    const wxString text = inputField->GetValue();
    const size_t length = text.length();
    if (event.GetEventType() == wxEVT_TEXT_ENTER) {
        // Enter bypasses the find button and its disabled state, so the minimum of two characters
        // is tested again here.
        if (length < 2) return;
        data.term = text.ToStdWstring();
        notifySearchFilterAction(SearchFilterAction::DATA_CHANGED);
        startSearch();
        return;
    }
    // Every edit is stored, even a term too short to search. After typing "a" the term is "a" and
    // the button is disabled; "ab" enables it, and deleting a character disables it again.
    data.term = text.ToStdWstring();
    notifySearchFilterAction(SearchFilterAction::DATA_CHANGED);
    findButton->Enable(length >= 2);
}

void SearchFilter::onButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case CLEAR_BUTTON_ID:
            // update() below hides this button when the scope has become empty, and a hidden
            // window cannot keep the focus, so the focus moves to the input field first.
            if (clearButton->HasFocus()) inputField->SetFocus();
            clear();
            // clear() empties the data but leaves the chips standing; this call removes them.
            update();
            break;
        case SUBCODES_BUTTON_ID:
            // Toggle buttons are the source here: the data takes over the state the press has left
            // them in.
            data.withSubcodes = subCodeButton->isSwitched();
            notifySearchFilterAction(SearchFilterAction::DATA_CHANGED);
            break;
        case CASE_BUTTON_ID:
            data.caseSensitive = caseButton->isSwitched();
            notifySearchFilterAction(SearchFilterAction::DATA_CHANGED);
            break;
        case WHOLE_WORD_BUTTON_ID:
            data.wholeWord = wholeWordButton->isSwitched();
            notifySearchFilterAction(SearchFilterAction::DATA_CHANGED);
            break;
        case WORD_BUTTON_ID:
        case WORD_COUNT_BUTTON_ID:
        case PARAGRAPH_BUTTON_ID:
            // The button ids are mapped one by one, so a fourth unit needs its own test here, or
            // it would end up as PARAGRAPH.
            data.resultUnit = event.GetId() == WORD_BUTTON_ID         ? SearchResultUnit::WORD
                              : event.GetId() == WORD_COUNT_BUTTON_ID ? SearchResultUnit::WORDCOUNT
                                                                      : SearchResultUnit::PARAGRAPH;
            notifySearchFilterAction(SearchFilterAction::DATA_CHANGED);
            break;
        case AUTOCODE_BUTTON_ID:
            // Hidden before the notification, so the same hits cannot be coded by a second press;
            // refreshAutoCodeButton brings it back.
            autocodeButton->Hide();
            notifySearchFilterAction(SearchFilterAction::AUTOCODE);
            break;
        case FIND_BUTTON_ID:
            startSearch();
            break;
        default:
            break;
    }
}

// Resets term, options and scope, and notifies, but does not rebuild the chips; a caller has to
// run update() afterwards.
void SearchFilter::clear() {
    data.term.clear();
    data.caseSensitive = false;
    data.wholeWord = false;
    data.resultUnit = SearchResultUnit::WORDCOUNT;
    inputField->reset();
    findButton->Disable();
    wordCountButton->setSelected(true);
    // The casts give the list a single element type, since plain and grouped buttons are mixed in
    // it.
    for (VnButton* button : {static_cast<VnButton*>(caseButton), static_cast<VnButton*>(wholeWordButton),
                             static_cast<VnButton*>(wordButton), static_cast<VnButton*>(paragraphButton)})
        button->setSelected(false);
    data.clear();
    notifyChange(true, true);
    updateEmptyLabels();
    notifySearchFilterAction(SearchFilterAction::DATA_CHANGED);
}

// ---- scope

void SearchFilter::update() {
    updateClearButton();
    updateTextGroupFilter();
    updateCodeFilter();
    reLayout();
}

void SearchFilter::reLayout() {
    // Layout comes first, so that the repaint and the scroll list work with the new sizes.
    Layout();
    Refresh(true);
    scopeList->refresh();
}

void SearchFilter::updateClearButton() { clearButton->Show(!isEmpty()); }

void SearchFilter::updateTextGroupFilter() {
    // The pool is set up on the sizer before addChips draws chips from it, and finish() has to
    // follow on both paths, also when nothing is chosen and no chip was asked for.
    FilterChipPool pool(textGroupChipPanel->GetSizer());
    if (data.textsEmpty() && data.groupsEmpty()) {
        textGroupChipPanel->Disable();
        textGroupChipPanel->Hide();
    } else {
        filterpanels::addChips(*this, textGroupChipPanel, pool, data.getTextAndGroups(), CHIP_GAP);
        textGroupChipPanel->Enable();
        textGroupChipPanel->Show();
    }
    pool.finish();
    // Depends on texts and groups alone: the gap belongs below their chips, whether or not code
    // chips follow.
    chipPanelSpacer->Show(!data.textsEmpty() || !data.groupsEmpty());
    updateEmptyLabels();
}

void SearchFilter::updateCodeFilter() {
    FilterChipPool pool(codeChipPanel->GetSizer());
    if (data.codesEmpty()) {
        codeChipPanel->Disable();
        codeChipPanel->Hide();
    } else {
        filterpanels::addChips(*this, codeChipPanel, pool, data.getCodes(false), CHIP_GAP);
        codeChipPanel->Enable();
        codeChipPanel->Show();
    }
    pool.finish();
    chipPanelSpacer->Show(!data.textsEmpty() || !data.groupsEmpty());
    // The choice of codes decides whether the sub-codes switch makes sense, so it is checked with
    // every rebuild of the code chips.
    updateSubCodeButton();
    updateEmptyLabels();
    reLayout();
}

void SearchFilter::updateEmptyLabels() {
    // One flag drives all three windows, so either the whole-project label with its hint or the
    // chip list is visible, never both.
    const bool empty = data.empty();
    wholeProjectLabel->Show(empty);
    scopeHint->Show(empty);
    scopeList->Show(!empty);
}

void SearchFilter::updateSubCodeButton() {
    // Laying out again is needed only when the switch really appeared or vanished.
    if (filterpanels::updateSubCodeButton(subCodeButton, data.codes)) reLayout();
}

// A changed group is passed as textsChanged, because text and group observers are told together.
// FILTER_CHANGED goes out whatever the flags are.
void SearchFilter::notifyChange(bool textsChanged, bool codesChanged) {
    filterpanels::notifyChoiceChange(*this, textsChanged, codesChanged);
}

void SearchFilter::setFilterData(FilterData) {
    updateTextGroupFilter();
    updateCodeFilter();
    notifyChange(true, true);
}

TextFilterData SearchFilter::getTextFilterData() const { return filterpanels::textRecord(data); }

GroupFilterData SearchFilter::getGroupFilterData() const { return filterpanels::groupRecord(data); }

CodeFilterData SearchFilter::getCodeFilterData() const { return filterpanels::codeRecord(data); }

void SearchFilter::setTextFilterData(TextFilterData newData) {
    // Stops an echo: if an observer answers the notification by setting the same texts again, the
    // second call ends here.
    if (CollectionUtils::sameItems(data.texts, newData.texts)) return;
    data.setTexts(newData.texts);
    updateClearButton();
    updateTextGroupFilter();
    reLayout();
    notifyChange(true, false);
}

void SearchFilter::setGroupFilterData(GroupFilterData newData) {
    if (CollectionUtils::sameItems(data.groups, newData.groups)) return;
    data.setGroups(newData.groups);
    updateClearButton();
    updateTextGroupFilter();
    reLayout();
    notifyChange(true, false);
}

void SearchFilter::setCodeFilterData(CodeFilterData newData) {
    // All three parts have to match for an early return; the same codes with another operator
    // still count as a change.
    if (CollectionUtils::sameItems(data.getCodes(false), newData.codes) && newData.withSubcodes == data.withSubcodes &&
        newData.codeOperator == data.codeOperator)
        return;
    data.setCodes(newData.codes);
    data.codeOperator = newData.codeOperator;
    data.withSubcodes = newData.withSubcodes;
    updateClearButton();
    updateCodeFilter();
    reLayout();
    notifyChange(false, true);
}

void SearchFilter::onFilterItem(wxCommandEvent& event) {
    // Plain clicks on a chip arrive with the same id and are ignored here.
    if (event.GetInt() != FilterItem::REMOVE_ITEM) return;
    auto* chip = dynamic_cast<FilterItem*>(event.GetEventObject());
    if (!chip) return;
    // The chip holds its item weakly. If the item is gone, the pointer is null, all three casts
    // fail and only the layout is renewed.
    auto item = chip->getData().lock();
    if (auto text = boost::dynamic_pointer_cast<Text>(item)) {
        data.removeText(boost::weak_ptr<Text>(text));
        updateTextGroupFilter();
        notifyChange(true, false);
    } else if (auto code = boost::dynamic_pointer_cast<Code>(item)) {
        data.removeCode(boost::weak_ptr<Code>(code));
        updateCodeFilter();
        notifyChange(false, true);
    } else if (auto group = boost::dynamic_pointer_cast<Group>(item)) {
        data.removeGroup(boost::weak_ptr<Group>(group));
        updateTextGroupFilter();
        notifyChange(true, false);
    }
    reLayout();
}

void SearchFilter::afterCreateDocument(Document* document) {
    // With no text chosen, a new text can widen what the scope covers, so observers are told
    // although the held choice is the same. Once texts are chosen, a new one changes nothing.
    if (dynamic_cast<Text*>(document) && data.textsEmpty()) notifyChange(true, false);
}

void SearchFilter::beforeDeleteDocument(Document* document) {
    // Works before the deletion because the registry can still turn the raw pointer into a shared
    // one. removeText returns false for a text that was not chosen, and then nothing needs
    // updating.
    auto text = boost::dynamic_pointer_cast<Text>(DocumentRegistry::getDocument(document));
    if (!text || !data.removeText(boost::weak_ptr<Text>(text))) return;
    updateTextGroupFilter();
    reLayout();
    notifyChange(true, false);
}

void SearchFilter::afterCreateCode(Code* code) {
    // Without sub-codes the chosen codes stand for themselves, so a new code cannot change the
    // scope.
    if (!data.withSubcodes) return;
    const int count = filterpanels::chosenAncestorCount(code, data.codes);
    for (int i = 0; i < count; ++i) {
        updateCodeFilter();
        notifyChange(false, true);
    }
}

void SearchFilter::afterUpdateCode(Code*, Code::Property property) {
    // Chips follow a new name or colour by themselves. Only a change in the hierarchy matters
    // here, since it alters which sub-codes the chosen codes bring along.
    if (property != Code::CHILDREN || !data.withSubcodes) return;
    updateCodeFilter();
    notifyChange(false, true);
}

void SearchFilter::beforeDeleteCode(Code* code) {
    if (!data.removeCode(code)) return;
    updateCodeFilter();
    notifyChange(false, true);
}

void SearchFilter::beforeDeleteGroup(boost::weak_ptr<Group> group) {
    if (!data.removeGroup(group)) return;
    updateTextGroupFilter();
    notifyChange(true, false);
}

void SearchFilter::afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) {
    // A chosen group stands for its members, so a changed membership alters the scope even though
    // the list of chosen groups is the same. Other groups and other properties are ignored.
    if (property != Group::MEMBERS || !CollectionUtils::contains(group, data.groups)) return;
    updateTextGroupFilter();
    notifyChange(true, false);
}
