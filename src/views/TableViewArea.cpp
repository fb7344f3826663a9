/*
 * Shows one of two tables, texts by codes or codes by codes, each with its own comment area, and
 * lets a tab row choose the pair. The tab id is the shared key: the visibility controller uses it
 * to pair windows with tabs, the tab controller to pair editors and tables, and getActiveTable()
 * to find the current table. Windows must exist before connectComponents() hands them to the
 * controllers, and the start state is set last. An invisible splitter divides the tables from the
 * comments and works only while the view is active.
 */
#include "views/TableViewArea.h"

#include <wx/sizer.h>

#include "PreferenceManager.h"
#include "controllers/CommentSelectorControllers.h"
#include "controllers/SearchBarEditorController.h"
#include "controllers/SelectorVisibilityController.h"
#include "controllers/TableViewSelectorController.h"
#include "controllers/ToolBarExportViewController.h"
#include "editor/SearchBar.h"
#include "gui/VnInvisibleSplitter.h"
#include "pins/CommentArea.h"
#include "statistics/gui/Table.h"
#include "views/SelectorTab.h"

namespace {
const wxColour LOWER_BACKGROUND(71, 71, 71);
const wxColour WHITE(255, 255, 255);

// Falls back to the key when there are no language preferences, so a label is never left blank for
// that reason.
wxString text(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }
}  // namespace

TableViewArea::TableViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::TABLE), PPISupport(this) {
    SetWindowStyleFlag(GetWindowStyleFlag() | wxWANTS_CHARS);
}

TableViewArea* TableViewArea::create(wxWindow* parent) {
    auto* area = new TableViewArea(parent);
    area->initialize();
    return area;
}

// The splitter goes first, while the panels it was given still exist. The controllers follow here
// in the body, so they are gone before the tab elements, which are released as members after it,
// and before the base class deletes the child windows.
TableViewArea::~TableViewArea() {
    // The splitter is null if createComponents() never ran.
    if (splitter) splitter->setEnabled(false);
    splitter.reset();
    tableViewSelectorController.reset();
    selectorVisibilityController.reset();
    searchBarEditorController.reset();
}

void TableViewArea::initControllers() {
    searchBarEditorController = std::make_unique<SearchBarEditorController>();
    textsCodesCommentSelectorController = std::make_unique<FilterCommentSelectorController>();
    codesCodesCommentSelectorController = std::make_unique<FilterCommentSelectorController>();
    // This controller is tied to the area from the start; the others get what they work on in
    // connectComponents().
    selectorVisibilityController = std::make_unique<SelectorVisibilityController>(this);
    tableViewSelectorController = std::make_unique<TableViewSelectorController>();
}

void TableViewArea::createComponents() {
    data.label = text("EDITOR_MODE_LABEL_07");
    // The area's own background shows in the 10 unit gap between the panels, so it takes the lower
    // panel's grey and the gap looks like part of that panel.
    SetBackgroundColour(LOWER_BACKGROUND);
    // Both panels must be built before the sizer and splitter code below, which uses upperPanel,
    // lowerPanel and upperPanelSizer.
    createUpperPanel();
    createLowerPanel();

    auto* viewSizer = new wxBoxSizer(wxVERTICAL);
    viewSizer->Add(upperPanel, 1, wxEXPAND);
    addScalableSpacer(viewSizer, BaseSize<int>(10));
    viewSizer->Add(lowerPanel, 0, wxEXPAND);
    SetSizer(viewSizer);

    splitter = std::make_unique<VnInvisibleSplitter>(wxHORIZONTAL, true);
    splitter->setEnabled(false);
    splitter->addTop(upperPanel, true);
    splitter->addBottom(lowerPanel, true);
    // Two sizers are handed over, the one inside the upper panel and the one that divides the
    // area.
    splitter->addSizer(upperPanelSizer);
    splitter->addSizer(viewSizer);
    splitter->setTopSensitivity(0);
    splitter->setBottomSensitivity(8);
    splitter->setBottomMinSize(BaseSize<int>(10), false);
    splitter->setContainerId(ViewId::PANEL);

    // The height adds up to 121, or 101 at the xsmall size; the width of -1 leaves that direction
    // open. updateSizes() applies it.
    lowerPanelSize = addScalableSize(BaseSize<wxSize>(wxSize(-1, 60 + 32 + 20 + 9)).xsmall(wxSize(-1, 48 + 24 + 20 + 9)));
}

void TableViewArea::createUpperPanel() {
    upperPanel = new wxPanel(this, UPPER_PANEL_ID, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    upperPanel->SetBackgroundColour(WHITE);

    selector = new Selector<SelectiveViewSelectorTab, SelectorElement>(upperPanel, wxID_ANY, wxDefaultPosition);
    selector->SetBackgroundColour(WHITE);
    // The area owns the elements, and the row stores bare pointers to them, so they have to stay
    // alive as long as the row is in use.
    textsCodesElement = std::make_unique<SelectorElement>(TEXTS_BY_CODES_TAB, text("TABLEVIEW_TEXTS/CODES"));
    codesCodesElement = std::make_unique<SelectorElement>(CODES_BY_CODES_TAB, text("TABLEVIEW_CODES/CODES"));
    SelectorData<SelectorElement> tabs;
    tabs.elements = {textsCodesElement.get(), codesCodesElement.get()};
    // Builds the tabs in list order and selects the first, texts by codes. The SELECTED
    // announcement happens here, before connectComponents() passes the row to this area's
    // controllers, so initComponents() has to set the matching windows itself.
    selector->setData(tabs);

    tablePanel = new wxPanel(upperPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    tablePanel->SetBackgroundColour(WHITE);
    textsCodesTable = Table::create(tablePanel, Table::TEXTS_BY_CODES);
    codesCodesTable = Table::create(tablePanel, Table::CODES_BY_CODES);
    // Both tables share one row with equal proportions. A hidden one takes no room, so the visible
    // table gets the full width.
    auto* tableRow = new wxBoxSizer(wxHORIZONTAL);
    tableRow->Add(textsCodesTable, 1, wxEXPAND);
    tableRow->Add(codesCodesTable, 1, wxEXPAND);
    auto* tableSizer = new wxBoxSizer(wxVERTICAL);
    tableSizer->Add(tableRow, 1, wxEXPAND);
    tablePanel->SetSizer(tableSizer);

    upperPanelSizer = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(upperPanelSizer, BaseSize<int>(32).xsmall(24));
    auto* tabRow = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(tabRow, BaseSize<int>(30).xsmall(24));
    tabRow->Add(selector, 0, wxEXPAND);
    addScalableSpacer(tabRow, BaseSize<int>(30).xsmall(24));
    upperPanelSizer->Add(tabRow, 0, wxEXPAND);
    addScalableSpacer(upperPanelSizer, BaseSize<int>(16));
    auto* tablesRow = new wxBoxSizer(wxHORIZONTAL);
    // The tables have a gap on the left only and run to the panel's right edge, unlike the tab row
    // with a gap on both sides.
    addScalableSpacer(tablesRow, BaseSize<int>(30).xsmall(24));
    tablesRow->Add(tablePanel, 1, wxEXPAND);
    upperPanelSizer->Add(tablesRow, 1, wxEXPAND);
    upperPanel->SetSizer(upperPanelSizer);
}

void TableViewArea::createLowerPanel() {
    lowerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    // SetOwnBackgroundColour() keeps the grey from being inherited by the child windows, which
    // SetBackgroundColour() would allow.
    lowerPanel->SetOwnBackgroundColour(LOWER_BACKGROUND);
    searchBar = new SearchBar(lowerPanel);
    textsCodesCommentArea = new CommentArea(lowerPanel, wxID_ANY);
    codesCodesCommentArea = new CommentArea(lowerPanel, wxID_ANY);

    auto* areas = new wxBoxSizer(wxHORIZONTAL);
    // wxFIXED_MINSIZE holds the areas to the minimum size they started with, so later changes of
    // their best size do not push the layout.
    areas->Add(textsCodesCommentArea, 1, wxEXPAND | wxFIXED_MINSIZE);
    areas->Add(codesCodesCommentArea, 1, wxEXPAND | wxFIXED_MINSIZE);
    auto* lowerSizer = new wxBoxSizer(wxVERTICAL);
    lowerSizer->Add(areas, 1, wxEXPAND);
    lowerSizer->Add(searchBar, 0, wxEXPAND);
    lowerPanel->SetSizer(lowerSizer);
}

void TableViewArea::connectComponents() {
    searchBarEditorController->setSearchBar(searchBar);
    // Both comment editors are searchable from the start, whichever tab is selected.
    searchBarEditorController->addEditor(textsCodesCommentArea->getCommentEditor());
    searchBarEditorController->addEditor(codesCodesCommentArea->getCommentEditor());
    textsCodesCommentSelectorController->setCommentSelector(textsCodesCommentArea->getCommentSelector());
    textsCodesCommentSelectorController->setFilter(static_cast<FilterDataInterface*>(textsCodesTable));
    codesCodesCommentSelectorController->setCommentSelector(codesCodesCommentArea->getCommentSelector());
    codesCodesCommentSelectorController->setFilter(static_cast<FilterDataInterface*>(codesCodesTable));
    selectorVisibilityController->setSelector(selector);
    // Each tab id is given two windows, so a table and its comment area appear and disappear
    // together. A further window that belongs to a tab has to be added here under that tab's id.
    selectorVisibilityController->addWindow(TEXTS_BY_CODES_TAB, textsCodesTable);
    selectorVisibilityController->addWindow(TEXTS_BY_CODES_TAB, textsCodesCommentArea);
    selectorVisibilityController->addWindow(CODES_BY_CODES_TAB, codesCodesTable);
    selectorVisibilityController->addWindow(CODES_BY_CODES_TAB, codesCodesCommentArea);
    tableViewSelectorController->setSelector(selector);
    tableViewSelectorController->addEditor(TEXTS_BY_CODES_TAB, textsCodesCommentArea->getCommentEditor());
    tableViewSelectorController->addEditor(CODES_BY_CODES_TAB, codesCodesCommentArea->getCommentEditor());
    tableViewSelectorController->addTable(TEXTS_BY_CODES_TAB, textsCodesTable);
    tableViewSelectorController->addTable(CODES_BY_CODES_TAB, codesCodesTable);
    ToolBarExportViewController& exports = ToolBarExportViewController::getInstance();
    exports.setCCTableViewFilter(codesCodesTable);
    exports.setTCTableViewFilter(textsCodesTable);
    exports.setSelector(selector);
}

void TableViewArea::initComponents() {
    searchBar->Show(false);
    focusWindow = textsCodesTable;
    // Brings the windows in line with the tab that was selected while the row was built; without
    // it nothing here would hide the second table and its comments.
    selectorVisibilityController->showOnly(TEXTS_BY_CODES_TAB);
    updatePPI();
}

// The tables are not switched directly; the tab controller, which knows both of them, is told
// instead. The splitter and controller are used unchecked, so the set-up must be complete.
void TableViewArea::setActive(bool value) {
    active = value;
    splitter->setEnabled(value);
    tableViewSelectorController->setActive(value);
}

// Clears the hidden pair as well as the visible one and leaves the selected tab as it is.
void TableViewArea::reset() {
    textsCodesTable->clear();
    codesCodesTable->clear();
    textsCodesCommentArea->clear();
    codesCodesCommentArea->clear();
}

Table* TableViewArea::getActiveTable() const {
    SelectorElement* selected = selector ? selector->getSelection() : nullptr;
    // With no row or no selection the id becomes -1. An id that matches neither tab leads to the
    // controller's last active table, or to null when there is no controller.
    const int id = selected ? selected->getId() : -1;
    if (id == TEXTS_BY_CODES_TAB) return textsCodesTable;
    if (id == CODES_BY_CODES_TAB) return codesCodesTable;
    return tableViewSelectorController ? tableViewSelectorController->getLastActiveTable() : nullptr;
}

void TableViewArea::updateSizes() {
    // A rescale may come before the components exist, hence the null checks. Once the splitter
    // reports that it has been used, the default height is no longer forced on the panel.
    if (!splitter || !lowerPanel || !lowerPanelSize || splitter->isUsed()) return;
    lowerPanel->SetSize(-1, -1, lowerPanelSize->GetWidth(), lowerPanelSize->GetHeight());
    // The panel has proportion 0 in its sizer, so the minimum size is what preserves the height at
    // the next layout; SetSize() alone would be overruled.
    lowerPanel->SetMinSize(*lowerPanelSize);
}

// The row is returned as its base type, so callers can select and listen without knowing the pill
// tab class.
Selector<VnGroupedButton, SelectorElement>* TableViewArea::getSelector() const { return selector; }
