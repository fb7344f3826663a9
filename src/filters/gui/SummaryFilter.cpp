/*
 * Reduces the texts, groups and codes it is offered to one item and keeps the record, the chip and
 * the switch buttons in step with it. The three typed setters merge their offer into a copy of the
 * current record, which reaches applyFilterData(); that picks a newly added item, stores it in
 * record and chip and calls refresh(). switchButtonsAndNotify() then sends the signals. The
 * registry callbacks look at the item on the chip, not at the record, so the two must be changed
 * together.
 */
#include "filters/gui/SummaryFilter.h"

#include <boost/pointer_cast.hpp>
#include <wx/sizer.h>

#include "controllers/CodeFilterManagerController.h"
#include "controllers/GroupFilterManagerController.h"
#include "controllers/TextFilterManagerController.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "filters/gui/FilterItem.h"
#include "filters/gui/FilterPanelUtils.h"
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "panels/PanelUtils.h"
#include "utils/CollectionUtils.h"

using panels::uiText;

namespace {

bool isMemoCode(const boost::shared_ptr<Code>& code) {
    if (!code) return false;
    const auto& project = code->getProject();
    return project && project->getMemoCode() == code;
}

// Codes go behind texts and groups. The order matters because applyFilterData() takes the front of
// the difference it builds from this list.
std::list<boost::weak_ptr<Memoable>> itemsOf(const FilterData& record) {
    auto items = record.getTextAndGroups();
    for (const auto& code : record.getCodes(false)) items.push_back(code);
    return items;
}

}  // namespace

SummaryFilter::SummaryFilter(wxWindow* parent)
    : wxPanel(parent, WINDOW_ID, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this) {
    data.showMemos = false;
    data.showCodings = true;
    data.showComments = false;
}

// The widget pointers are null until createComponents() has run, and refresh() and
// switchButtonsAndNotify() use them unchecked. The private constructor therefore leaves other code
// only this way to a panel.
SummaryFilter* SummaryFilter::create(wxWindow* parent) {
    auto* panel = new SummaryFilter(parent);
    panel->initialize();
    panel->updatePPI();
    return panel;
}

SummaryFilter::~SummaryFilter() {
    // Set by connectComponents(), so a panel that never got that far does not leave registries it
    // never joined.
    if (registered) {
        CodeRegistry::deregisterObserver(*this);
        DocumentRegistry::deregisterObserver(*this);
        GroupRegistry::deregisterObserver(*this);
    }
    setActive(false);
}

void SummaryFilter::createComponents() {
    SetBackgroundColour(wxColour(236, 236, 236));
    auto makeButton = [this](int id, const char* key) {
        auto* button = new VnButton(this, id, wxString(), wxALIGN_CENTRE);
        button->setLabel(uiText(key), BUTTON_FONT, wxNullColour);
        button->enableToggleButton(true);
        button->setBestSizeAsMinSize(true);
        return button;
    };
    codingsButton = makeButton(CODINGS_BUTTON_ID, "SUMMARY_CODINGS_BUT");
    memosButton = makeButton(MEMOS_BUTTON_ID, "SUMMARY_MEMOS_BUT");
    commentsButton = makeButton(COMMENTS_BUTTON_ID, "SUMMARY_COMMENTS_BUT");
    // The chip starts without an item and is hidden at the end of this method; refresh() shows it
    // once it has one.
    itemChip = new FilterItem(this, FilterItem::REMOVE_ITEM, boost::weak_ptr<Memoable>());
    auto* showLabel = new VnLabel(this, uiText("SHOW"), false);
    showLabel->setFont(FILTER_MAIN_FONT);
    auto* fromLabel = new VnLabel(this, uiText("FROM"), false);
    fromLabel->setFont(FILTER_MAIN_FONT);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(codingsButton);
    addScalableSpacer(buttonRow, BaseSize<int>(9));
    buttonRow->Add(memosButton);
    addScalableSpacer(buttonRow, BaseSize<int>(9));
    buttonRow->Add(commentsButton);
    for (VnButton* button : {codingsButton, memosButton, commentsButton}) {
        button->setHeightBase(BaseSize<int>(44).xsmall(32));
        button->setFont(ENTITY_FONT);
    }
    auto* left = new wxBoxSizer(wxVERTICAL);
    addScalableBorderItem(left->Add(showLabel, 0, wxEXPAND | wxBOTTOM), BaseSize<int>(24).xsmall(16));
    left->Add(buttonRow, 0, wxBOTTOM, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    addScalableBorderItem(right->Add(fromLabel, 0, wxEXPAND | wxBOTTOM), BaseSize<int>(24).xsmall(16));
    right->Add(itemChip, 0, wxBOTTOM, 6);
    auto* main = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(main, BaseSize<int>(24));
    addScalableBorderItem(main->Add(left, 1, wxEXPAND | wxTOP | wxBOTTOM), BaseSize<int>(32).xsmall(24));
    addScalableSpacer(main, BaseSize<int>(24));
    addScalableBorderItem(main->Add(right, 1, wxEXPAND | wxTOP | wxBOTTOM), BaseSize<int>(32).xsmall(24));
    addScalableSpacer(main, BaseSize<int>(24));
    SetSizer(main);
    itemChip->Hide();
}

void SummaryFilter::connectComponents() {
    for (int id : {MEMOS_BUTTON_ID, CODINGS_BUTTON_ID, COMMENTS_BUTTON_ID})
        Bind(wxEVT_BUTTON, &SummaryFilter::onButton, this, id);
    Bind(wxEVT_BUTTON, &SummaryFilter::onFilterItem, this, FilterItem::WINDOW_ID);
    CodeRegistry::enregisterObserver(*this, true);
    DocumentRegistry::enregisterObserver(*this, true);
    GroupRegistry::enregisterObserver(*this, true);
    registered = true;
    TextFilterManagerController::getInstance()->addFilter(static_cast<TextFilterDataInterface*>(this));
    CodeFilterManagerController::getInstance()->addFilter(static_cast<CodeFilterDataInterface*>(this));
    GroupFilterManagerController::getInstance()->addFilter(static_cast<GroupFilterDataInterface*>(this));
}

TextFilterData SummaryFilter::getTextFilterData() const { return filterpanels::textRecord(data); }

GroupFilterData SummaryFilter::getGroupFilterData() const { return filterpanels::groupRecord(data); }

CodeFilterData SummaryFilter::getCodeFilterData() const {
    CodeFilterData result;
    result.codes = data.getCodes(false);
    result.withSubcodes = data.withSubcodes;
    result.codeOperator = CodeFilterOperator::OR;
    return result;
}

// The copy still holds the current group or code, so the offered texts are the only possible
// additions: with group G held, an offer of text T makes a record of T and G, and T replaces G. An
// empty offer leaves G in place.
void SummaryFilter::setTextFilterData(TextFilterData offered) {
    FilterData record = getFilterData();
    record.setTexts(offered.texts);
    setFilterData(std::move(record));
}

void SummaryFilter::setGroupFilterData(GroupFilterData offered) {
    FilterData record = getFilterData();
    record.setGroups(offered.groups);
    setFilterData(std::move(record));
}

void SummaryFilter::setCodeFilterData(CodeFilterData offered) {
    FilterData record = getFilterData();
    record.setCodes(offered.codes);
    setFilterData(std::move(record));
}

void SummaryFilter::setFilterData(FilterData offered) {
    if (applyFilterData(offered)) switchButtonsAndNotify();
}

void SummaryFilter::setData(SummaryFilterData newData) {
    // The result is ignored, so the signals go out even for an unchanged item. When the item does
    // change, refresh() has already announced FILTER_CHANGED once before the buttons are set.
    applyFilterData(newData);
    switchButtonsAndNotify();
}

void SummaryFilter::switchButtonsAndNotify() {
    // applyFilterData() may have altered showMemos, so the buttons are matched to the record
    // before the signals below go out.
    commentsButton->setSelected(data.showComments);
    codingsButton->setSelected(data.showCodings);
    memosButton->setSelected(data.showMemos);
    notifyTextFilterAction(TextFilterAction::TEXT_SELECTION_CHANGED);
    notifyGroupFilterAction(GroupFilterAction::GROUP_SELECTION_CHANGED);
    notifyCodeFilterAction(CodeFilterAction::CODE_SELECTION_CHANGED);
    notifyFilterAction(FilterAction::FILTER_CHANGED);
}

bool SummaryFilter::applyFilterData(const FilterData& offered) {
    const auto incoming = itemsOf(offered);
    const auto present = itemsOf(data);
    // With A held, an offer of A and B adds B, which replaces A. An empty offer adds nothing but
    // lacks A, which empties the record. An offer of A alone differs in neither direction and
    // returns false.
    const auto added = CollectionUtils::aExclusiveB(incoming, present);
    if (added.empty()) {
        data.showMemos = showMemosChoice;
        if (CollectionUtils::aExclusiveB(present, incoming).empty()) return false;
        data.clear();
        itemChip->setData(boost::weak_ptr<Memoable>());
        refresh();
        return true;
    }
    auto first = added.front().lock();
    if (auto text = boost::dynamic_pointer_cast<Text>(first)) {
        data.clear();
        data.setTexts(std::list<boost::weak_ptr<Text>>{text});
        data.showMemos = showMemosChoice;
        itemChip->setData(boost::weak_ptr<Memoable>(data.texts.front().lock()));
    } else if (auto group = boost::dynamic_pointer_cast<Group>(first)) {
        data.clear();
        data.setGroups(std::list<boost::weak_ptr<Group>>{group});
        data.showMemos = showMemosChoice;
        itemChip->setData(boost::weak_ptr<Memoable>(data.groups.front().lock()));
    } else if (auto code = boost::dynamic_pointer_cast<Code>(first)) {
        data.clear();
        data.setCodes(std::list<boost::weak_ptr<Code>>{code});
        data.showMemos = showMemosChoice;
        // The memo code turns memos on without touching showMemosChoice, so the next item gets the
        // user's choice back: with the choice off, the memo code shows memos and a text chosen
        // after it does not.
        if (isMemoCode(code)) data.showMemos = true;
        itemChip->setData(boost::weak_ptr<Memoable>(data.codes.front().lock()));
    } else {
        // An expired first item locks to null, fails all three casts and ends here. The held item
        // stays, and later additions are not tried.
        data.showMemos = showMemosChoice;
        return false;
    }
    refresh();
    return true;
}

boost::shared_ptr<Memoable> SummaryFilter::shownItem() const { return itemChip->getData().lock(); }

// Works out which controls are visible, and the comments label, from the item on the chip. It ends
// with FILTER_CHANGED, so callers need not send that signal themselves.
void SummaryFilter::refresh() {
    const auto item = shownItem();
    const auto code = boost::dynamic_pointer_cast<Code>(item);
    const bool memoCode = isMemoCode(code);
    itemChip->Show(static_cast<bool>(item));
    if (!item) {
        commentsButton->setLabel(uiText("SUMMARY_COMMENTS_BUT"), BUTTON_FONT, wxNullColour);
        commentsButton->Show();
    } else if (boost::dynamic_pointer_cast<Group>(item)) {
        commentsButton->setLabel(uiText("SUMMARY_GROUP_COMMENTS_BUT"), BUTTON_FONT, wxNullColour);
        commentsButton->Show();
    } else if (code && code->hasChildren() && !memoCode) {
        commentsButton->setLabel(uiText("SUMMARY_SUBCODE_COMMENTS_BUT"), BUTTON_FONT, wxNullColour);
        commentsButton->Show();
    } else {
        // Reached by a text, a code without children and the memo code. Hiding the button leaves
        // data.showComments as it was.
        commentsButton->Hide();
    }
    codingsButton->Show(!memoCode);
    updateSizes();
    Layout();
    itemChip->Refresh();
    notifyFilterAction(FilterAction::FILTER_CHANGED);
}

void SummaryFilter::onButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case CODINGS_BUTTON_ID:
            data.showCodings = codingsButton->isSwitched();
            break;
        case COMMENTS_BUTTON_ID:
            data.showComments = commentsButton->isSwitched();
            break;
        case MEMOS_BUTTON_ID:
            data.showMemos = memosButton->isSwitched();
            showMemosChoice = data.showMemos;
            break;
        default:
            return;
    }
    // With an empty record the switch is remembered but not announced.
    if (!getData().empty()) notifyFilterAction(FilterAction::FILTER_CHANGED);
}

void SummaryFilter::onFilterItem(wxCommandEvent& event) {
    if (event.GetInt() == FilterItem::REMOVE_ITEM) clear();
}

void SummaryFilter::beforeDeleteDocument(Document* document) {
    auto text = boost::dynamic_pointer_cast<Text>(shownItem());
    if (text && static_cast<Document*>(text.get()) == document) setData(SummaryFilterData());
}

void SummaryFilter::beforeDeleteGroup(boost::weak_ptr<Group> group) {
    auto shown = boost::dynamic_pointer_cast<Group>(shownItem());
    // Testing shown first keeps an empty chip and an expired group from matching as two null
    // pointers.
    if (shown && shown == group.lock()) setData(SummaryFilterData());
}

void SummaryFilter::beforeDeleteCode(Code* code) {
    auto shown = boost::dynamic_pointer_cast<Code>(shownItem());
    if (!shown || !code) return;
    if (shown.get() == code) {
        setData(SummaryFilterData());
    } else if (code->isDescendantOf(shown.get())) {
        // With code A shown and its subcode B about to go, the descent is checked now and the flag
        // carries the answer to afterDeleteCode(). Deleting A itself empties the filter instead.
        subcodeDeletionPending = true;
        refresh();
    }
}

void SummaryFilter::afterDeleteCode(Code*) {
    if (!subcodeDeletionPending) return;
    subcodeDeletionPending = false;
    notifyFilterAction(FilterAction::FILTER_CHANGED);
}

void SummaryFilter::afterCreateCode(Code* code) {
    auto shown = boost::dynamic_pointer_cast<Code>(shownItem());
    // The first subcode of a shown code, unless that is the memo code, brings out the comments
    // button with its subcode label.
    if (shown && code && code->isDescendantOf(shown.get())) refresh();
}

void SummaryFilter::afterUpdateCode(Code*, Code::Property) {
    // The updated code is not compared with the shown one: while a code is on the chip, an update
    // of any code refreshes and announces.
    if (boost::dynamic_pointer_cast<Code>(shownItem())) refresh();
}

void SummaryFilter::afterUpdateGroup(boost::weak_ptr<Group>, Group::Property property) {
    // Members affect neither the chip nor the buttons, so the signal goes out without refresh().
    // The changed group is not compared with the shown one.
    if (property == Group::MEMBERS && boost::dynamic_pointer_cast<Group>(shownItem()))
        notifyFilterAction(FilterAction::FILTER_CHANGED);
}
