/*
 * Presents a FilterData as a text-and-group column and a code column, and keeps titles, hints,
 * chips and buttons in step with it. Changes arrive from three directions: the data setters, the
 * panel's own buttons and chips, and registry callbacks about codes, documents and groups. As a
 * rule a handler first alters data, then rebuilds the affected column from it and finally
 * announces the change, so listeners read the new state. The sides are not independent: the hint
 * wording and the passages button look at both. The constructor leaves the child window pointers
 * null, so the panel has to come from create(), which calls initialize().
 */
#include "filters/gui/SelectiveFilter.h"

#include <algorithm>

#include <boost/pointer_cast.hpp>
#include <wx/sizer.h>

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
#include "gui/DropDownCtrl.h"
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "panels/PanelUtils.h"
#include "utils/CollectionUtils.h"

using panels::uiText;

namespace {

const wxColour BACKGROUND(236, 236, 236);
const BaseSize<int> CHIP_GAP = BaseSize<int>(4).xsmall(2);
const BaseSize<int> HINT_GAP = BaseSize<int>(14).xsmall(9);
const BaseSize<int> MIN_SIZE_CONSTANT = BaseSize<int>(32).xsmall(24);

// Appends the number to the translated label: a label "Texts" with a count of 3 becomes "Texts
// (3)".
wxString withCount(const char* key, int count) {
    return uiText(key) + wxString::Format(" (%i)", count);
}

}  // namespace

SelectiveFilter::SelectiveFilter(wxWindow* parent, const wxString& title)
    : wxPanel(parent, WINDOW_ID, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      PPISupport(this),
      title(title) {
    // Set before the children exist, because createComponents() reads it back through
    // GetBackgroundColour() for the inner colour of two buttons.
    SetBackgroundColour(BACKGROUND);
}

// The parent window owns the panel, as usual in wxWidgets, so the returned pointer must not be put
// into an owning smart pointer.
SelectiveFilter* SelectiveFilter::create(wxWindow* parent, const wxString& title) {
    auto* panel = new SelectiveFilter(parent, title);
    panel->initialize();
    return panel;
}

SelectiveFilter::~SelectiveFilter() {
    // The flag is set as the last step of connectComponents(), so a panel that was never wired
    // does not try to leave registries it never joined.
    if (registered) {
        CodeRegistry::deregisterObserver(*this);
        DocumentRegistry::deregisterObserver(*this);
        GroupRegistry::deregisterObserver(*this);
    }
    // The managers hold active filters by address.
    setActive(false);
}

void SelectiveFilter::createComponents() {
    textsTitle = new VnLabel(this, uiText("TEXT_MANAGER_LABEL"), false);
    textsTitle->SetBackgroundColour(BACKGROUND);
    textsTitle->SetDoubleBuffered(true);
    codesTitle = new VnLabel(this, uiText("CODE_MANAGER_LABEL"), false);
    codesTitle->SetBackgroundColour(BACKGROUND);
    codesTitle->SetDoubleBuffered(true);
    innerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    innerPanel->SetBackgroundColour(BACKGROUND);
    // Iterates over the addresses of the two members, since the loop has to assign the pointers
    // themselves and not copies of them.
    for (VnScrollPanel** column : {&textsColumn, &codesColumn}) {
        *column = new VnScrollPanel(innerPanel, wxID_ANY, SCROLL_BAR_ID, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxBORDER_NONE);
        (*column)->SetDoubleBuffered(true);
        (*column)->SetBackgroundColour(BACKGROUND);
    }
    auto makeButton = [this](int id, const wxString& label) {
        auto* button = new VnButton(this, id, wxString(), wxALIGN_CENTER);
        button->setLabel(label, BUTTON_FONT, wxNullColour);
        return button;
    };
    // Not a catalogue key: no action is defined for this button yet.
    textsAsGroupButton = makeButton(TEXTS_AS_GROUP_ID, "Texte als Gruppe");
    passagesAsCodingsButton = makeButton(PASSAGES_AS_CODINGS_ID, uiText("PASSAGES_AS_CODINGS"));
    subCodeButton = new VnButton(this, SUBCODES_BUTTON_ID, wxString(), wxALIGN_CENTER);
    subCodeButton->setInnerClr(GetBackgroundColour());
    subCodeButton->setLabel(uiText("WITH_SUBCODES"), BUTTON_FONT, wxNullColour);
    subCodeButton->enableToggleButton(true);
    resetButton = new VnButton(this, RESET_BUTTON_ID, wxString(), wxALIGN_CENTER);
    resetButton->setInnerClr(GetBackgroundColour());
    resetButton->setLabel(uiText("RESET_FILTER"), BUTTON_FONT, wxNullColour);
    // The buttons start hidden. The update methods show each one once data and state call for it.
    for (VnButton* button : {textsAsGroupButton, passagesAsCodingsButton, subCodeButton, resetButton})
        button->Hide();
    layoutComponents();
}

void SelectiveFilter::layoutComponents() {
    textsTitle->setFont(FILTER_MAIN_FONT);
    codesTitle->setFont(FILTER_MAIN_FONT);
    for (VnScrollPanel* column : {textsColumn, codesColumn}) {
        column->setScrollBarWidth(BaseSize<int>(16).xsmall(12), BaseSize<int>(8).xsmall(6));
        column->setPickerClr(wxColour(207, 205, 210));
        // updateTextGroupFilter(), updateCodeFilter() and addOperatorSelection() use this sizer
        // without a null check, so it has to be in place before the first update().
        column->getContentPanel()->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    // Titles and columns sit in separate rows. Equal proportions and the same spacer as between
    // the columns below keep each title above its column, so change both rows together.
    titleRow->Add(textsTitle, 1);
    addScalableSpacer(titleRow, BaseSize<int>(8).xsmall(4));
    titleRow->Add(codesTitle, 1);

    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(textsColumn, 1, wxEXPAND | wxFIXED_MINSIZE);
    addScalableSpacer(inner, BaseSize<int>(8).xsmall(4));
    inner->Add(codesColumn, 1, wxEXPAND | wxFIXED_MINSIZE);
    innerPanel->SetSizer(inner);

    buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    // Takes the free width and so pushes the buttons to the right edge. Hidden buttons use no room
    // in a sizer, so the visible ones close up.
    buttonSizer->AddStretchSpacer(1);
    for (VnButton* button : {textsAsGroupButton, passagesAsCodingsButton, subCodeButton})
        addScalableBorderItem(buttonSizer->Add(button, 0, wxRIGHT), BaseSize<int>(9));
    buttonSizer->Add(resetButton, 0);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(titleRow, 0, wxEXPAND);
    addScalableSpacer(main, BaseSize<int>(24).xsmall(16));
    // The only row with a proportion: extra height goes to the columns, while titles and buttons
    // keep theirs.
    main->Add(innerPanel, 1, wxEXPAND);
    addScalableSpacer(main, BaseSize<int>(24).xsmall(16));
    addScalableBorderItem(main->Add(buttonSizer, 0, wxEXPAND | wxRIGHT), BaseSize<int>(16).xsmall(12));
    SetSizer(main);
    updatePPI();
}

void SelectiveFilter::connectComponents() {
    for (int id : {RESET_BUTTON_ID, SUBCODES_BUTTON_ID, PASSAGES_AS_CODINGS_ID, TEXTS_AS_GROUP_ID})
        Bind(wxEVT_BUTTON, &SelectiveFilter::onButton, this, id);
    // The drop-down is created anew when the code column is rebuilt. Binding by id on the panel
    // catches the event as it travels up the window tree, whichever instance sent it. The chip
    // events below are bound here for the same reason.
    Bind(wxEVT_TEXT, &SelectiveFilter::onButton, this, OPERATOR_ID);
    // Each manager receives the panel as the one interface it works with. With multiple
    // inheritance these base pointers can differ in address from each other and from the panel
    // pointer.
    TextFilterManagerController::getInstance()->addFilter(static_cast<TextFilterDataInterface*>(this));
    CodeFilterManagerController::getInstance()->addFilter(static_cast<CodeFilterDataInterface*>(this));
    GroupFilterManagerController::getInstance()->addFilter(static_cast<GroupFilterDataInterface*>(this));
    Bind(wxEVT_BUTTON, &SelectiveFilter::onFilterItem, this, FilterItem::WINDOW_ID);
    CodeRegistry::enregisterObserver(*this, true);
    DocumentRegistry::enregisterObserver(*this, true);
    GroupRegistry::enregisterObserver(*this, true);
    registered = true;
}

// A repeated call with the same value sends nothing, so ACTIVATE and DEACTIVATE strictly
// alternate. The state is stored before the signal, so a listener that asks isActive() gets the
// new value.
void SelectiveFilter::setActive(bool value) {
    if (value == state.active) return;
    state.active = value;
    notifyFilterAction(value ? FilterAction::ACTIVATE : FilterAction::DEACTIVATE);
}

// The flag only permits the button; it appears when texts are chosen as well. Showing or hiding a
// window does not move its neighbours, hence the layout of the button row afterwards.
void SelectiveFilter::enableTextsAsGroup(bool value) {
    if (value == state.textsAsGroup) return;
    state.textsAsGroup = value;
    updateTextsAsGroupButton();
    buttonSizer->Layout();
}

void SelectiveFilter::enablePassagesAsCodings(bool value) {
    if (value == state.passagesAsCodings) return;
    state.passagesAsCodings = value;
    updatePassagesAsCodingsButton();
    buttonSizer->Layout();
}

void SelectiveFilter::setPassagesInFilter(bool value) {
    if (value == state.passagesInFilter) return;
    state.passagesInFilter = value;
    updatePassagesAsCodingsButton();
}

// The label reports its height in scaled pixels, so it is divided by the scale to get back to base
// units; a scale of 0 or less counts as 1. For example, a height of 30 at scale 1.5 gives 20, and
// with a constant of 32 the result is 2 * 32 + 20 = 84.
BaseSize<int> SelectiveFilter::getMinSizeBase() {
    const double scale = determineScale();
    const int titleHeight = static_cast<int>(textsTitle->GetBestSize().GetHeight() / (scale > 0 ? scale : 1.0));
    return BaseSize<int>(2 * MIN_SIZE_CONSTANT.get(elementStyle) + titleHeight);
}

// Brings the whole panel in line with data without sending a filter signal. The layout comes last
// because the steps before it show, hide and replace windows.
void SelectiveFilter::update() {
    updateResetButton();
    updateTextGroupFilter();
    updateCodeFilter();
    reLayout();
}

void SelectiveFilter::reLayout() {
    Layout();
    Refresh();
    // The handler runs after Layout(), so an owner that calls getMissingHeight() from it measures
    // the new arrangement.
    if (onReLayout) onReLayout();
}

int SelectiveFilter::getMissingHeight() const {
    int missing = 0;
    for (VnScrollPanel* column : {textsColumn, codesColumn}) {
        // The columns are null until createComponents() has run and have no sizer until
        // layoutComponents(); such a column adds nothing to the result.
        wxWindow* content = column ? column->getContentPanel() : nullptr;
        if (!content || !content->GetSizer()) continue;
        // The needier column decides. If the texts need 300 in a column of 200 and the codes 150
        // in a column of 200, the differences are 100 and -50 and the result is 100. Starting from
        // 0 keeps it from going negative.
        missing = std::max(missing, content->GetSizer()->GetMinSize().y - column->GetClientSize().y);
    }
    return missing;
}

void SelectiveFilter::updateResetButton() { resetButton->Show(!data.empty()); }

void SelectiveFilter::updateTextGroupFilter() {
    // Suppresses repainting while the column is rebuilt. Each Freeze() needs its Thaw(), so an
    // early return added in between would have to thaw first.
    Freeze();
    wxWindow* content = textsColumn->getContentPanel();
    FilterChipPool pool(content->GetSizer());
    // Null means that the column shows chips and no hint. updateTextHintLabelText() relies on
    // this, so the pointer is cleared before each rebuild and set only when neither texts nor
    // groups are chosen.
    textsHint = nullptr;
    if (data.textsEmpty() && data.groupsEmpty()) {
        textsHint = new VnLabel(content, uiText("FILTER_ALL_TEXTS_LABEL"), false);
        textsHint->setFont(FILTER_NORMAL_FONT);
        addScalableSpacer(content->GetSizer(), HINT_GAP);
        content->GetSizer()->Add(textsHint, 0, wxEXPAND);
        // The final wording depends on whether codes are chosen, so it replaces the label given at
        // construction.
        updateTextHintLabelText();
        textsTitle->setLabel(uiText("TEXT_MANAGER_LABEL"));
    } else {
        filterpanels::addChips(*this, content, pool, data.getTextAndGroups(), CHIP_GAP);
        updateNumberOfTexts();
    }
    pool.finish();
    updateTextsAsGroupButton();
    updatePassagesAsCodingsButton();
    textsColumn->refresh();
    Thaw();
}

void SelectiveFilter::updateCodeFilter() {
    Freeze();
    wxWindow* content = codesColumn->getContentPanel();
    FilterChipPool pool(content->GetSizer());
    codesHint = nullptr;
    // Cleared like the hint: it stays null unless at least two codes bring the drop-down back, and
    // onButton() tests for that.
    operatorSelection = nullptr;
    if (data.codesEmpty()) {
        codesHint = new VnLabel(content, uiText("FILTER_ALL_CODES_LABEL"), false);
        codesHint->setFont(FILTER_NORMAL_FONT);
        addScalableSpacer(content->GetSizer(), HINT_GAP);
        content->GetSizer()->Add(codesHint, 0, wxEXPAND);
        updateCodeHintLabelText();
        codesTitle->setLabel(uiText("CODE_MANAGER_LABEL"));
    } else {
        for (const auto& entry : data.getCodes(false)) {
            auto code = entry.lock();
            // The entries are weak pointers; a code that no longer exists gets no chip.
            if (!code) continue;
            auto* chip = pool.chip(content, code);
            // Exactly one item means that only the first chip is in place, so the operator belongs
            // here, before the second. For codes A, B and C the column reads A, operator, B, C,
            // with a gap between neighbours. Adding any other item ahead of the first chip would
            // break this test.
            if (content->GetSizer()->GetItemCount() == 1) {
                addScalableSpacer(content->GetSizer(), CHIP_GAP);
                addOperatorSelection();
            }
            if (!content->GetSizer()->IsEmpty()) addScalableSpacer(content->GetSizer(), CHIP_GAP);
            content->GetSizer()->Add(chip, 0, wxEXPAND);
        }
        updateNumberOfCodes();
    }
    pool.finish();
    updateSubCodeButton();
    updatePassagesAsCodingsButton();
    codesColumn->refresh();
    Thaw();
}

void SelectiveFilter::addOperatorSelection() {
    // An operator has nothing to combine with fewer than two codes.
    if (data.codes.size() < 2) return;
    // The options are made once and live in a member, because each new drop-down is given only raw
    // pointers to them. They must outlive the drop-down.
    if (operatorOptions.empty()) {
        operatorOptions.push_back(std::make_unique<TypedDropDownOption<CodeFilterOperator>>(
            uiText("FILTER_OP_OR"), wxString(), CodeFilterOperator::OR));
        operatorOptions.push_back(std::make_unique<TypedDropDownOption<CodeFilterOperator>>(
            uiText("FILTER_OP_AND"), wxString(), CodeFilterOperator::AND));
        operatorOptions.push_back(std::make_unique<TypedDropDownOption<CodeFilterOperator>>(
            uiText("FILTER_OP_NAND"), wxString(), CodeFilterOperator::NAND));
    }
    std::vector<DropDownOption*> options;
    DropDownOption* selected = nullptr;
    for (const auto& option : operatorOptions) {
        options.push_back(option.get());
        // Takes the preselection from data, so the chosen operator survives a rebuild of the
        // column.
        if (option->getValue() == data.codeOperator) selected = option.get();
    }
    wxWindow* content = codesColumn->getContentPanel();
    operatorSelection = new DropDownCtrl(content, OPERATOR_ID, options, selected, BaseSize<int>(44).xsmall(32));
    operatorSelection->createComponents();
    operatorSelection->connectComponents();
    operatorSelection->initComponents();
    operatorSelection->setButtonImageSizeBase(BaseSize<wxSize>(wxSize(18, 18)).xsmall(wxSize(14, 14)));
    operatorSelection->setBorder(false);
    operatorSelection->setFont(ENTITY_FONT);
    content->GetSizer()->Add(operatorSelection, 0, wxEXPAND);
}

void SelectiveFilter::updateNumberOfTexts() {
    // With nothing chosen the title stays the plain label instead of showing a count.
    if (data.textsEmpty() && data.groupsEmpty()) return;
    textsTitle->setLabel(withCount("TEXT_MANAGER_LABEL", data.allTextsSize()));
}

void SelectiveFilter::updateNumberOfCodes() {
    codesTitle->setLabel(withCount("CODE_MANAGER_LABEL", static_cast<int>(data.codes.size())));
}

// Looks at the code column: the wording differs when that side is empty too. For that reason
// changes to the codes call this method although the text column itself is not rebuilt.
void SelectiveFilter::updateTextHintLabelText() {
    if (!textsHint) return;
    textsHint->setLabel(uiText(data.codesEmpty() ? "FILTER_TEXTS_AND_GROUPS" : "FILTER_ALL_TEXTS_LABEL"));
    textsHint->Refresh();
}

void SelectiveFilter::updateCodeHintLabelText() {
    if (!codesHint) return;
    codesHint->setLabel(uiText(data.textsEmpty() ? "FILTER_CODES" : "FILTER_ALL_CODES_LABEL"));
    codesHint->Refresh();
}

void SelectiveFilter::updateSubCodeButton() {
    // The helper's return value decides whether the panel needs a new layout, which spares one on
    // the many calls that change nothing.
    if (filterpanels::updateSubCodeButton(subCodeButton, data.codes)) reLayout();
}

// Both flags must be set and at least one code chosen, together with a second criterion. One code
// alone keeps the button hidden; two codes, or one code and one group, show it.
void SelectiveFilter::updatePassagesAsCodingsButton() {
    const bool show = state.passagesAsCodings && state.passagesInFilter && !data.codesEmpty() &&
                      (data.codes.size() >= 2 || !data.textsEmpty() || !data.groupsEmpty());
    passagesAsCodingsButton->Show(show);
}

// Groups alone do not bring up this button; at least one single text has to be chosen.
void SelectiveFilter::updateTextsAsGroupButton() {
    textsAsGroupButton->Show(state.textsAsGroup && !data.textsEmpty());
}

void SelectiveFilter::notifyChange(bool textsChanged, bool codesChanged) {
    filterpanels::notifyChoiceChange(*this, textsChanged, codesChanged);
}

void SelectiveFilter::setFilterData(FilterData newData) {
    // Equal data ends here without a signal, so a listener that hands back what it has just read
    // does not start another round.
    if (newData == data) return;
    data = std::move(newData);
    updateTextGroupFilter();
    updateCodeFilter();
    notifyChange(true, true);
}

TextFilterData SelectiveFilter::getTextFilterData() const { return filterpanels::textRecord(data); }

GroupFilterData SelectiveFilter::getGroupFilterData() const { return filterpanels::groupRecord(data); }

CodeFilterData SelectiveFilter::getCodeFilterData() const { return filterpanels::codeRecord(data); }

// Replaces the texts only; chosen groups and codes stay. The signal goes out last, when chips and
// layout are already up to date.
void SelectiveFilter::setTextFilterData(TextFilterData newData) {
    if (CollectionUtils::sameItems(data.texts, newData.texts)) return;
    data.setTexts(newData.texts);
    updateResetButton();
    updateTextGroupFilter();
    updateCodeHintLabelText();
    reLayout();
    notifyChange(true, false);
}

// Groups share the column and the count with the texts, so the change is reported through the
// textsChanged flag.
void SelectiveFilter::setGroupFilterData(GroupFilterData newData) {
    if (CollectionUtils::sameItems(data.groups, newData.groups)) return;
    data.setGroups(newData.groups);
    updateResetButton();
    updateTextGroupFilter();
    reLayout();
    notifyChange(true, false);
}

void SelectiveFilter::setCodeFilterData(CodeFilterData newData) {
    // The same codes with another operator or sub-code setting still count as a change.
    if (CollectionUtils::sameItems(data.codes, newData.codes) && newData.withSubcodes == data.withSubcodes &&
        newData.codeOperator == data.codeOperator)
        return;
    // All three values are stored before the column is rebuilt, because the new drop-down picks
    // its selection from data.codeOperator.
    data.setCodes(newData.codes);
    data.codeOperator = newData.codeOperator;
    data.withSubcodes = newData.withSubcodes;
    updateResetButton();
    updateCodeFilter();
    updateTextHintLabelText();
    reLayout();
    notifyChange(false, true);
}

// Sends the selection signals itself instead of using notifyChange(), so that FILTER_CHANGED goes
// out once, after both sides are empty. An already empty filter sends nothing.
void SelectiveFilter::clear() {
    if (data.empty()) return;
    if (!data.textsEmpty() || !data.groupsEmpty()) {
        data.clearTexts();
        data.clearGroups();
        updateTextGroupFilter();
        notifyTextFilterAction(TextFilterAction::TEXT_SELECTION_CHANGED);
        notifyGroupFilterAction(GroupFilterAction::GROUP_SELECTION_CHANGED);
    }
    if (!data.codesEmpty()) {
        data.clearCodes();
        updateCodeFilter();
        notifyCodeFilterAction(CodeFilterAction::CODE_SELECTION_CHANGED);
    }
    reLayout();
    notifyFilterAction(FilterAction::FILTER_CHANGED);
}

void SelectiveFilter::onButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case RESET_BUTTON_ID:
            clear();
            // clear() rebuilds the text column while codes may still be chosen, and it does not
            // touch the reset button. This second pass words the hints for the empty filter and
            // hides the button.
            update();
            break;
        case SUBCODES_BUTTON_ID:
            // The chosen codes stay the same, so the chips need no rebuild; only the listeners
            // have to hear of it.
            data.withSubcodes = subCodeButton->isSwitched();
            notifyChange(false, true);
            break;
        case OPERATOR_ID:
            if (!operatorSelection) break;
            // The cast yields null when nothing is selected, and the operator then stays as it
            // was.
            if (auto* option = dynamic_cast<TypedDropDownOption<CodeFilterOperator>*>(
                    operatorSelection->getSelectedOption())) {
                data.codeOperator = option->getValue();
                notifyChange(false, true);
            }
            break;
        case PASSAGES_AS_CODINGS_ID:
            // Only passes the request on; the panel's own data does not change.
            notifySelectiveFilterAction(SelectiveFilterAction::PASSAGES_AS_CODING);
            break;
        default:
            break;
    }
}

void SelectiveFilter::onFilterItem(wxCommandEvent& event) {
    // Chips use one event id for their actions and tell them apart by the integer value; only
    // removal matters here.
    if (event.GetInt() != FilterItem::REMOVE_ITEM) return;
    auto* chip = dynamic_cast<FilterItem*>(event.GetEventObject());
    if (!chip) return;
    // Holds the entity while it is being removed. If it is already gone, all three casts below
    // fail and only the reset button and the layout are refreshed.
    auto item = chip->getData().lock();
    if (auto text = boost::dynamic_pointer_cast<Text>(item)) {
        data.removeText(boost::weak_ptr<Text>(text));
        updateTextGroupFilter();
        updateCodeHintLabelText();
        notifyChange(true, false);
    } else if (auto code = boost::dynamic_pointer_cast<Code>(item)) {
        data.removeCode(boost::weak_ptr<Code>(code));
        updateCodeFilter();
        updateTextHintLabelText();
        notifyChange(false, true);
    } else if (auto group = boost::dynamic_pointer_cast<Group>(item)) {
        data.removeGroup(boost::weak_ptr<Group>(group));
        updateTextGroupFilter();
        updateCodeHintLabelText();
        notifyChange(true, false);
    }
    updateResetButton();
    reLayout();
}

// With sub-codes included, a new code below a chosen one can change what the filter covers
// although data.codes stays the same, so listeners are told. If no ancestor is chosen, the count
// is 0 and no signal goes out.
void SelectiveFilter::afterCreateCode(Code* code) {
    if (data.withSubcodes) {
        const int count = filterpanels::chosenAncestorCount(code, data.codes);
        for (int i = 0; i < count; ++i) {
            updateCodeFilter();
            notifyChange(false, true);
        }
    }
    updateSubCodeButton();
}

void SelectiveFilter::afterUpdateCode(Code*, Code::Property property) {
    // Without the sub-code setting a change among the children does not touch the choice, so it is
    // ignored, as are changes to other properties.
    if (property != Code::CHILDREN || !data.withSubcodes) return;
    updateCodeFilter();
    notifyChange(false, true);
}

void SelectiveFilter::beforeDeleteCode(Code* code) {
    // Removal reports whether the code was chosen at all. If it was not, neither the chips nor the
    // listeners are disturbed.
    if (!data.removeCode(code)) return;
    updateCodeFilter();
    updateTextHintLabelText();
    notifyChange(false, true);
}

// Runs for chosen and unchosen codes alike. The chips were dealt with in beforeDeleteCode(), so
// only the button is judged again here.
void SelectiveFilter::afterDeleteCode(Code*) { updateSubCodeButton(); }

void SelectiveFilter::beforeDeleteDocument(Document* document) {
    // The choice stores smart pointers, so the raw pointer is first looked up in the registry. A
    // document that is not a Text gives null here and is ignored.
    auto text = boost::dynamic_pointer_cast<Text>(DocumentRegistry::getDocument(document));
    if (!text || !data.removeText(boost::weak_ptr<Text>(text))) return;
    updateTextGroupFilter();
    updateCodeHintLabelText();
    reLayout();
    notifyChange(true, false);
}

void SelectiveFilter::beforeDeleteGroup(boost::weak_ptr<Group> group) {
    if (!data.removeGroup(group)) return;
    updateTextGroupFilter();
    reLayout();
    notifyChange(true, false);
}

void SelectiveFilter::afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) {
    // Only a change of members in a chosen group matters. The group keeps its chip, so the column
    // is not rebuilt; the count in the title is renewed and listeners hear that the texts have
    // changed.
    if (property != Group::MEMBERS || !CollectionUtils::contains(group, data.groups)) return;
    updateNumberOfTexts();
    updatePassagesAsCodingsButton();
    notifyChange(true, false);
}
