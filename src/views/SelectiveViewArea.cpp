/*
 * Builds a view with two selections, A and B, each made of a filter, an editor and a comment area,
 * which tabs show singly or together. Each side has its own content and comment controllers, while
 * the search bar, the tabs and the visibility rules are shared. connectComponents needs both the
 * controllers from initControllers and the windows from createComponents. A tab change reaches the
 * visibility controller first and the tab controller second. Resets and exports cover both sides,
 * whichever tab is selected.
 */
#include "views/SelectiveViewArea.h"

#include <algorithm>

#include <wx/panel.h>
#include <wx/sizer.h>

#include "PreferenceManager.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/CommentSelectorControllers.h"
#include "controllers/ToolBarExportViewController.h"
#include "controllers/GroupCreatorController.h"
#include "controllers/PreferenceEditorController.h"
#include "controllers/SearchBarEditorController.h"
#include "controllers/SelectiveFilterEditorController.h"
#include "controllers/SelectiveViewSelectorController.h"
#include "controllers/SelectorVisibilityController.h"
#include "controllers/ToolBarEditorController.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/VnInvisibleSplitter.h"
#include "pins/CommentArea.h"
#include "pins/CommentSelector.h"
#include "views/RTFExportData.h"
#include "views/SelectorTab.h"
#include "views/ViewSizes.h"

namespace {

const wxColour VIEW_GREY(71, 71, 71);
const wxColour FILTER_PANEL_GREY(236, 236, 236);
const wxColour DIVIDER_GREY(216, 216, 216);
const BaseSize<int> SIDE_GAP = BaseSize<int>(30).xsmall(24);
// Serves both the divider between the filters and the one between the editors. It is applied in
// updateSizes, not when the dividers are created.
const BaseSize<int> DIVIDER_WIDTH = BaseSize<int>(10);
// Registration in connectComponents and deregistration in the destructor both walk this list, so a
// key added here is covered at both ends.
const char* const EDITOR_PREFERENCES[] = {"TEXT_AS_MONO", "FIXED_WIDTH_MODE", "VISIBLE_CODINGS_IN_EDITOR"};

// Falls back to the key itself when there are no language preferences, so a label is never left
// without a source.
wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

// Turns weak pointers into shared ones without changing length or order. An item that has expired
// becomes an empty pointer in its place: three codes whose second was deleted give first, empty,
// third. Users of the result must check each pointer.
template <class T>
std::list<boost::shared_ptr<T>> lockInPlace(const std::list<boost::weak_ptr<T>>& items) {
    std::list<boost::shared_ptr<T>> result;
    for (const auto& item : items) result.push_back(item.lock());
    return result;
}

}  // namespace

SelectiveViewArea::SelectiveViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::SELECTION), PPISupport(this) {}

// The body runs while the child windows still exist, because wxWidgets destroys them in the base
// class destructor. The explicit resets also end these controllers before the editors are
// deregistered below; as plain members they would go only after the body.
SelectiveViewArea::~SelectiveViewArea() {
    // The controllers and the editors leave what they registered with before
    // the child windows go.
    tabController.reset();
    contentControllerA.reset();
    contentControllerB.reset();
    searchBarController.reset();
    visibilityController.reset();
    auto& preferences = PreferenceEditorController::getInstance();
    for (Editor* editor : {editorA, editorB}) {
        // An editor is null if the area goes before createComponents has run.
        if (!editor) continue;
        for (const char* key : EDITOR_PREFERENCES) preferences.deregisterFor(editor, key);
        ToolBarEditorController::getInstance().removeEditor(editor);
    }
}

SelectiveViewArea* SelectiveViewArea::create(wxWindow* parent) {
    // The parent window owns the area, as with any wxWidgets child, so callers must not delete the
    // returned pointer while the parent lives.
    auto* area = new SelectiveViewArea(parent);
    area->initialize();
    return area;
}

// The controllers start without widgets and receive them in connectComponents. Only the visibility
// controller is given the view itself.
void SelectiveViewArea::initControllers() {
    searchBarController = std::make_unique<SearchBarEditorController>();
    contentControllerA = std::make_unique<SelectiveFilterEditorController>();
    contentControllerB = std::make_unique<SelectiveFilterEditorController>();
    commentControllerA = std::make_unique<FilterCommentSelectorController>();
    commentControllerB = std::make_unique<FilterCommentSelectorController>();
    tabController = std::make_unique<SelectiveViewSelectorController>();
    visibilityController = std::make_unique<SelectorVisibilityController>(this);
}

void SelectiveViewArea::createComponents() {
    data.label = uiText("EDITOR_MODE_LABEL_02");
    SetBackgroundColour(VIEW_GREY);
    // Both helpers must run before the sizer below is filled, since they make upperPanel and
    // lowerPanel. The first also sets upperSizer, which the inner splitter needs.
    createUpperSelectorFilterEditorPanel();
    createLowerCommentSearchPanel();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(upperPanel, 1, wxEXPAND);
    // This strip belongs to neither panel, so the grey background of the view shows through as a
    // gap.
    addScalableSpacer(sizer, BaseSize<int>(10));
    sizer->Add(lowerPanel, 0, wxEXPAND);
    SetSizer(sizer);

    // The outer splitter divides the upper from the lower panel, the inner one the filters from
    // the editors within the upper panel. Each is given the sizer that lays out its own pair. Both
    // stay disabled until setActive(true).
    verticalSplitter = std::make_unique<VnInvisibleSplitter>(wxHORIZONTAL, true);
    verticalSplitter->setEnabled(false);
    verticalSplitter->addTop(upperPanel, true);
    verticalSplitter->addBottom(lowerPanel, true);
    verticalSplitter->addSizer(sizer);
    verticalSplitter->setTopSensitivity(0);
    verticalSplitter->setBottomSensitivity(8);
    verticalSplitter->setBottomMinSize(10, false);
    verticalSplitter->setContainerId(ViewId::PANEL);
    // Only the lower panel gets a default height. The upper one has proportion 1 in the sizer and
    // takes whatever is left.
    verticalSplitter->setBottomDefaultSize(BaseSize<int>(202).xsmall(146));

    filterEditorSplitter = std::make_unique<VnInvisibleSplitter>(wxHORIZONTAL, true);
    filterEditorSplitter->setEnabled(false);
    filterEditorSplitter->addTop(filterPanel, true);
    filterEditorSplitter->addBottom(editorPanel, true);
    filterEditorSplitter->addSizer(upperSizer);
    filterEditorSplitter->setTopSensitivity(8);
    filterEditorSplitter->setBottomSensitivity(0);
    // Must be the id upperPanel was created with, because that panel holds the two windows being
    // split.
    filterEditorSplitter->setContainerId(UPPER_PANEL_ID);
    // The spacers inside the filter panel take 32 above and 32 below, so 288 leaves 224 for the
    // filters. For xsmall it is 208 - 2 * 24 = 160.
    filterEditorSplitter->setTopDefaultSize(BaseSize<int>(288).xsmall(208));
    // The splitters give the panels their default sizes.
    verticalSplitter->updatePPI();
    filterEditorSplitter->updatePPI();
}

void SelectiveViewArea::createUpperSelectorFilterEditorPanel() {
    upperPanel = new wxPanel(this, UPPER_PANEL_ID, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    upperPanel->SetBackgroundColour(*wxWHITE);
    // The same titles go to the tabs and to the filters, so a tab and its filter carry the same
    // name.
    const wxString titleA = uiText("SELECTION") + " A";
    const wxString titleB = uiText("SELECTION") + " B";
    createSelector(upperPanel, titleA, titleB);
    createFilterPanel(upperPanel, titleA, titleB);
    createEditorPanel(upperPanel);

    upperSizer = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(upperSizer, BaseSize<int>(32).xsmall(24));
    auto* selectorRow = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(selectorRow, SIDE_GAP);
    // With proportion 0 the selector keeps its own width; in a horizontal sizer wxEXPAND stretches
    // only the height.
    selectorRow->Add(selector, 0, wxEXPAND);
    addScalableSpacer(selectorRow, SIDE_GAP);
    upperSizer->Add(selectorRow, 0, wxEXPAND);
    addScalableSpacer(upperSizer, BaseSize<int>(16));
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(filterRow, SIDE_GAP);
    filterRow->Add(filterPanel, 1, wxEXPAND);
    addScalableSpacer(filterRow, SIDE_GAP);
    // Proportion 0 makes the row as high as the filter panel's minimum size, which is what
    // fitFilterHeight relies on when it raises that minimum.
    upperSizer->Add(filterRow, 0, wxEXPAND);
    addScalableSpacer(upperSizer, BaseSize<int>(16).xsmall(12));
    // The editor panel takes all the remaining height. It gets no side gaps here, as the editors
    // bring their own right borders.
    upperSizer->Add(editorPanel, 1, wxEXPAND);
    upperPanel->SetSizer(upperSizer);
}

void SelectiveViewArea::createSelector(wxWindow* parent, const wxString& titleA, const wxString& titleB) {
    selector = new Selector<SelectiveViewSelectorTab, SelectorElement>(parent, wxID_ANY);
    selector->SetBackgroundColour(*wxWHITE);
    // tabElements owns the elements and the selector data only points to them, so none may be
    // removed or replaced while the selector still uses it. The ids are the same ones that
    // connectComponents uses to tie windows to tabs.
    tabElements.push_back(std::make_unique<SelectorElement>(TAB_A, titleA));
    tabElements.push_back(std::make_unique<SelectorElement>(TAB_B, titleB));
    tabElements.push_back(std::make_unique<SelectorElement>(TAB_AB, uiText("COMPARISON") + " A/B"));
    SelectorData<SelectorElement> tabs;
    for (const auto& element : tabElements) tabs.elements.push_back(element.get());
    selector->setData(tabs);
}

void SelectiveViewArea::createFilterPanel(wxWindow* parent, const wxString& titleA, const wxString& titleB) {
    filterPanel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    filterPanel->SetBackgroundColour(FILTER_PANEL_GREY);
    filterA = SelectiveFilter::create(filterPanel, titleA + " ...");
    filterB = SelectiveFilter::create(filterPanel, titleB + " ...");
    // Both filters call the same function, because they share one panel and the needs of both
    // decide its height.
    filterA->setOnReLayout([this] { fitFilterHeight(); });
    filterB->setOnReLayout([this] { fitFilterHeight(); });
    filterDivider = new wxPanel(filterPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    filterDivider->SetBackgroundColour(DIVIDER_GREY);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The spacers are kept so that connectComponents can tie them to the tabs; otherwise the
    // margins of a hidden side would still take up room. With both sides shown, the spacers take
    // 24 + 8 + 24 + 8 = 64 and the divider 10, so a row 874 wide leaves each filter 400.
    sideASpacers.push_back(addScalableSpacer(row, BaseSize<int>(24)));
    row->Add(filterA, 1, wxEXPAND);
    sideASpacers.push_back(addScalableSpacer(row, BaseSize<int>(8).xsmall(12)));
    row->Add(filterDivider, 0, wxEXPAND);
    sideBSpacers.push_back(addScalableSpacer(row, BaseSize<int>(24)));
    row->Add(filterB, 1, wxEXPAND);
    sideBSpacers.push_back(addScalableSpacer(row, BaseSize<int>(8).xsmall(12)));

    auto* column = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(column, BaseSize<int>(32).xsmall(24));
    column->Add(row, 1, wxEXPAND);
    addScalableSpacer(column, BaseSize<int>(32).xsmall(24));
    filterPanel->SetSizer(column);
}

// Raises the filter panel so that both filters can show their content. It never lowers it. It runs
// whenever a filter reports a new layout and once after the view is activated, which makes up for
// reports that came while the view was off screen.
void SelectiveViewArea::fitFilterHeight() {
    // The flag turns away calls that the layout work below may set off through the filters'
    // callbacks, which would otherwise re-enter this function.
    if (!filterPanel || !filterA || !filterB || !upperPanel || fittingFilter) return;
    // Measured only where the panels have their real sizes.
    if (!IsShownOnScreen() || filterPanel->GetSize().y <= 0 || upperPanel->GetSize().y <= 0) return;
    // The filters stand side by side, so the larger need decides: 30 and 70 missing ask for 70,
    // not 100.
    const int missing = std::max(filterA->getMissingHeight(), filterB->getMissingHeight());
    if (missing <= 0) return;
    // The filters grow until their chips show, leaving the editor below at
    // least half of the upper part; beyond that the columns scroll.
    const int current = filterPanel->GetSize().y;
    const int limit = upperPanel->GetSize().y / 2;
    // With an upper panel of 900 the limit is 450. A current height of 288 with 100 missing grows
    // to 388, and with 250 missing it stops at 450 instead of 538. A panel already at 500, past
    // the limit, keeps its 500, because the inner maximum prevents shrinking.
    const int height = std::min(current + missing, std::max(limit, current));
    if (height <= current) return;
    fittingFilter = true;
    // The minimum has to rise along with the size, as the sizer would otherwise return the panel
    // to its old height at the next layout. The -1 leaves the width unrestricted.
    filterPanel->SetMinSize(wxSize(-1, height));
    filterPanel->SetSize(wxSize(filterPanel->GetSize().x, height));
    // The upper panel is laid out first, so that the editors give up the height before the filters
    // arrange themselves in it.
    upperPanel->Layout();
    filterA->Layout();
    filterB->Layout();
    fittingFilter = false;
}

void SelectiveViewArea::createEditorPanel(wxWindow* parent) {
    editorPanel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    editorPanel->SetBackgroundColour(*wxWHITE);
    editorDivider = new wxPanel(editorPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    editorDivider->SetBackgroundColour(DIVIDER_GREY);
    editorA = new Editor(editorPanel, EDITOR_A_ID);
    editorB = new Editor(editorPanel, EDITOR_B_ID);
    editorA->getScrollBar()->setVerticalPadding(0);
    editorB->getScrollBar()->setVerticalPadding(0);
    // The scroll bar's width comes off the right gap, so that bar and border together fill
    // SIDE_GAP. It is read from editor A and used for both editors.
    const BaseSize<int> rightBorder = viewsizes::minus(SIDE_GAP, editorA->getScrollBar()->getBarWidth());

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    addScalableBorderItem(row->Add(editorA, 1, wxEXPAND | wxFIXED_MINSIZE | wxRIGHT, 0), rightBorder);
    row->Add(editorDivider, 0, wxEXPAND);
    addScalableBorderItem(row->Add(editorB, 1, wxEXPAND | wxFIXED_MINSIZE | wxRIGHT, 0), rightBorder);
    editorPanel->SetSizer(row);
}

void SelectiveViewArea::createLowerCommentSearchPanel() {
    lowerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    lowerPanel->SetOwnBackgroundColour(VIEW_GREY);
    lowerPanel->SetSize(wxSize(lowerPanel->GetSize().x, basedOn(BaseSize<int>(200))));
    searchBar = new SearchBar(lowerPanel);
    // Sets commentSizer, so it must come before the column is filled. The search bar is created
    // earlier but still sits at the bottom, since the sizer decides the position.
    createCommentArea(lowerPanel);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(commentSizer, 1, wxEXPAND);
    column->Add(searchBar, 0, wxEXPAND);
    lowerPanel->SetSizer(column);
}

void SelectiveViewArea::createCommentArea(wxWindow* parent) {
    commentAreaA = new CommentArea(parent, wxID_ANY);
    commentAreaB = new CommentArea(parent, wxID_ANY);
    commentSizer = new wxBoxSizer(wxHORIZONTAL);
    commentSizer->Add(commentAreaA, 1, wxEXPAND | wxFIXED_MINSIZE);
    // Kept as a member because the gap is wanted only while both comment areas are visible.
    commentGap = addScalableSpacer(commentSizer, BaseSize<int>(10));
    commentSizer->Add(commentAreaB, 1, wxEXPAND | wxFIXED_MINSIZE);
}

void SelectiveViewArea::connectComponents() {
    searchBarController->setSearchBar(searchBar);
    // One search bar serves four editors: the main editor and the comment editor of each side.
    searchBarController->addEditor(editorA);
    searchBarController->addEditor(commentAreaA->getCommentEditor());
    searchBarController->addEditor(editorB);
    searchBarController->addEditor(commentAreaB->getCommentEditor());

    contentControllerA->setEditor(editorA);
    contentControllerA->setFilter(filterA);
    contentControllerB->setEditor(editorB);
    contentControllerB->setFilter(filterB);

    commentControllerA->setCommentSelector(commentAreaA->getCommentSelector());
    // The comment controller gets the filter as a FilterDataInterface, whereas the content
    // controller above is handed the SelectiveFilter pointer as it is.
    commentControllerA->setFilter(static_cast<FilterDataInterface*>(filterA));
    commentControllerB->setCommentSelector(commentAreaB->getCommentSelector());
    commentControllerB->setFilter(static_cast<FilterDataInterface*>(filterB));

    auto& preferences = PreferenceEditorController::getInstance();
    for (Editor* editor : {editorA, editorB})
        for (const char* key : EDITOR_PREFERENCES) preferences.registerFor(editor, key);
    PlaybackEditorController::getInstance().addEditor(editorA);
    PlaybackEditorController::getInstance().addEditor(editorB);
    ToolBarEditorController::getInstance().addEditor(editorA);
    ToolBarEditorController::getInstance().addEditor(editorB);

    // The visibility controller hears a tab change before the tab controller,
    // so the windows are in place when the filters switch and the focus moves.
    visibilityController->setSelector(selector);
    // The casts are needed because a braced list in a range-based for must have a single element
    // type. Whatever belongs to one side is registered twice, for its own tab and for TAB_AB, so a
    // window added to side A needs both entries.
    for (wxWindow* window : {static_cast<wxWindow*>(filterA), static_cast<wxWindow*>(editorA),
                             static_cast<wxWindow*>(commentAreaA)})
        visibilityController->addWindow(TAB_A, window);
    for (wxSizerItem* spacer : sideASpacers) {
        visibilityController->addSizerItem(TAB_A, spacer);
        visibilityController->addSizerItem(TAB_AB, spacer);
    }
    for (wxWindow* window : {static_cast<wxWindow*>(filterB), static_cast<wxWindow*>(editorB),
                             static_cast<wxWindow*>(commentAreaB)})
        visibilityController->addWindow(TAB_B, window);
    for (wxSizerItem* spacer : sideBSpacers) {
        visibilityController->addSizerItem(TAB_B, spacer);
        visibilityController->addSizerItem(TAB_AB, spacer);
    }
    for (wxWindow* window : {static_cast<wxWindow*>(filterA), static_cast<wxWindow*>(editorA),
                             static_cast<wxWindow*>(commentAreaA), static_cast<wxWindow*>(filterB),
                             static_cast<wxWindow*>(editorB), static_cast<wxWindow*>(commentAreaB)})
        visibilityController->addWindow(TAB_AB, window);
    // The dividers and the comment gap separate the two sides, so they are registered for TAB_AB
    // alone.
    visibilityController->addWindow(TAB_AB, editorDivider);
    visibilityController->addSizerItem(TAB_AB, commentGap);
    visibilityController->addWindow(TAB_AB, filterDivider);

    tabController->setSelector(selector);
    tabController->setEditorA(editorA);
    tabController->setEditorB(editorB);
    tabController->setCommentEditorA(commentAreaA->getCommentEditor());
    tabController->setCommentEditorB(commentAreaB->getCommentEditor());
    tabController->setFilterA(filterA);
    tabController->setFilterB(filterB);

    GroupCreatorController::getInstance().setFilterA(filterA);
    GroupCreatorController::getInstance().setFilterB(filterB);
    ToolBarExportViewController::getInstance().addSelectiveViewFilter(filterA);
    ToolBarExportViewController::getInstance().addSelectiveViewFilter(filterB);
}

void SelectiveViewArea::initComponents() {
    searchBar->Hide();
    // The starting focus and the windows shown must agree: both belong to side A. The direct call
    // to showOnly sets this state without waiting for a tab change.
    focusWindow = editorA;
    visibilityController->showOnly(TAB_A);
    updatePPI();
}

void SelectiveViewArea::setActive(bool value) {
    active = value;
    verticalSplitter->setEnabled(value);
    filterEditorSplitter->setEnabled(value);
    tabController->setActive(value);
    // Deferred until pending events are handled, since fitFilterHeight does nothing before the
    // view is on screen with real sizes. If the view is destroyed first, wxWidgets drops the
    // pending call.
    if (value) CallAfter([this] { fitFilterHeight(); });
}

// Empties both sides, including one that is hidden, and leaves the selected tab as it is.
void SelectiveViewArea::reset() {
    commentAreaA->clear();
    commentAreaB->clear();
    editorA->clear();
    editorB->clear();
    // As the filter's own clear button does: the hints and the clear button
    // then show the emptied filter, also when the project's deletions had
    // emptied it already.
    for (SelectiveFilter* filter : {filterA, filterB}) {
        filter->clear();
        filter->update();
    }
}

// A call made before the selector exists has no effect and is not remembered.
void SelectiveViewArea::setActiveTab(int tabId) {
    if (selector) selector->setSelection(tabId);
}

// Gives -1 when there is no selector or nothing is selected, so check the result before using it
// as a tab id.
int SelectiveViewArea::getActiveTab() const {
    SelectorElement* selected = selector ? selector->getSelection() : nullptr;
    return selected ? selected->getId() : -1;
}

// Hands the selector out under its more general button type, so callers need not know
// SelectiveViewSelectorTab.
Selector<VnGroupedButton, SelectorElement>* SelectiveViewArea::getSelector() const { return selector; }

void SelectiveViewArea::updateSizes() {
    // Allows a call before the dividers have been created.
    if (!filterDivider || !editorDivider) return;
    const int width = basedOn(DIVIDER_WIDTH);
    for (wxPanel* divider : {filterDivider, editorDivider}) {
        divider->SetSize(wxSize(width, divider->GetSize().y));
        // The dividers have proportion 0, so their minimum width is what the sizer gives them.
        // Their height stays free and follows the row through wxEXPAND.
        divider->SetMinSize(wxSize(width, -1));
    }
    // Filter A's minimum stands for the whole row, although filter B shares it.
    if (filterEditorSplitter && filterA) filterEditorSplitter->setTopMinSize(filterA->getMinSizeBase(), false);
}

// The caller takes ownership of the record. Side A goes into the base fields and side B into the
// added ones. The search term and the group stay empty.
RTFExportData* SelectiveViewArea::getRTFExportData() {
    auto* record = new SelectiveRTFExportData();
    record->viewId = GetId();
    record->editor = editorA;
    // One copy of the filter data per side feeds the codes, the texts and the operator, so the
    // three belong to the same state.
    const FilterData dataA = filterA->getFilterData();
    record->codes = dataA.getCodes(false);
    record->texts = dataA.getTexts();
    record->codeFilterOperatorA = dataA.codeOperator;
    record->memoables = commentAreaA->getCommentSelector()->getData().commentOwners;
    record->editorB = editorB;
    const FilterData dataB = filterB->getFilterData();
    record->codesB = dataB.getCodes(false);
    record->textsB = dataB.getTexts();
    record->codeFilterOperatorB = dataB.codeOperator;
    record->memoablesB = commentAreaB->getCommentSelector()->getData().commentOwners;
    return record;
}

// Unlike getRTFExportData, this returns a value that holds shared pointers, so the items in it
// stay alive as long as the result does.
SelectionViewExportData SelectiveViewArea::getExportData() {
    return SelectionViewExportData(buildSelectionViewData(filterA, editorA, commentAreaA),
                                   buildSelectionViewData(filterB, editorB, commentAreaB));
}

SelectionViewData SelectiveViewArea::buildSelectionViewData(SelectiveFilter* filter, Editor* editor,
                                                            CommentArea* commentArea) {
    const FilterData filterData = filter->getFilterData();
    std::list<boost::shared_ptr<Memo>> comments;
    for (const auto& owner : commentArea->getCommentSelector()->getData().commentOwners)
        if (auto alive = owner.lock()) comments.push_back(alive->getMemo());
    // Codes, texts and groups keep their positions, with empty pointers for expired items. The
    // start block still belongs to the editor, so the result must not be used after that editor's
    // content is cleared.
    return SelectionViewData(lockInPlace(filterData.getCodes(false)), filterData.codeOperator,
                             lockInPlace(filterData.getTexts()), lockInPlace(filterData.getGroups()),
                             editor->getStartBlock(), comments);
}
