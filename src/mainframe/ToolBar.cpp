/*
 * Shows the main tool bar and keeps its buttons and menus in line with the project, the command
 * stack and the hotkeys. Setters write flags to the state record and updateToolBar carries them
 * over to the widgets; presses of the memo and search buttons flip the record the same way and
 * then notify the listeners. runComponentSteps creates before it connects, since the registries
 * and controllers must get a bar whose widgets exist. reLayout computes icon and spacer sizes from
 * the available width and hands them to updateButtons, which VerticalToolBar replaces together
 * with the layout.
 */
#include "mainframe/ToolBar.h"

#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "commands/CommandRegistry.h"
#include "controllers/ToolBarButtonController.h"
#include "controllers/ToolBarExportViewController.h"
#include "controllers/ToolBarRegistriesController.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "dialogs/VnLastFilesMenuPopup.h"
#include "dialogs/VnMenuPopup.h"
#include "gui/VnButton.h"
#include "mainframe/ToolBarIcons.h"

namespace {

// Command ids of the menu entries.
constexpr int ID_EXIT = 126;
constexpr int ID_FUSION_PROJECT = 195;
constexpr int ID_NEW_PROJECT = 196;
constexpr int ID_OPEN_PROJECT = 197;
constexpr int ID_SAVE_PROJECT = 198;
constexpr int ID_SAVE_PROJECT_AS = 199;
constexpr int ID_EXPORT_ALL_TEXTS = 200;
constexpr int ID_QDPX_EXPORT = 201;
constexpr int ID_XHTML_EXPORT = 203;
constexpr int ID_EXPORT_CURRENT_VIEW = 204;
constexpr int ID_EXPORT_RESULTS = 205;
constexpr int ID_EXPORT_MEMOS_AND_COMMENTS = 206;
constexpr int ID_EXPORT_DISTRIBUTION = 207;
constexpr int ID_PREFERENCES = 257;

const wxColour BACKGROUND(36, 36, 36);
// Undo and redo icons are 41 wide where the square ones are 32.
constexpr double RECT_RATIO = 1.28125;

// The hotkeys whose keys appear in tooltips. createComponents registers for these and
// onPreferenceEvent compares against the same list, so a new tooltip with a hotkey needs its entry
// here. The list holds addresses, so the strings are read only when used.
const wxString* const TOOLTIP_HOTKEYS[] = {&LOAD_KEY, &OPEN_SEARCH_KEY, &SAVE_KEY, &REDO_KEY, &UNDO_KEY,
                                           &SHOW_HIDE_MEMOS_KEY};

wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : key; }

// The margin is a base size: edgeSpacer takes it as it is, while reLayout subtracts it twice, once
// for either end of the bar.
BaseSize<int> edgeMargin() { return BaseSize<int>(30).xsmall(16); }
// A width of -1 makes no demand; just the height is fixed, 44 or 32 in the xsmall style.
BaseSize<wxSize> styledMinSize() { return BaseSize<wxSize>(wxSize(-1, 44)).xsmall(wxSize(-1, 32)); }

// Takes unscaled sizes; updatePPI comes last, after both bases have been set.
void sizeButton(VnButton* button, int height, const wxSize& icon) {
    button->setHeightBase(BaseSize<int>(height));
    button->setImageSize(BaseSize<wxSize>(icon));
    button->updatePPI();
}

}  // namespace

// With init false the caller must run runComponentSteps itself. A derived class needs that,
// because a virtual call made in this constructor would reach ToolBar's own layoutComponents and
// not the override.
ToolBar::ToolBar(wxWindow* parent, wxWindowID id, bool init)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this) {
    scaledMinSize = addScalableSize(styledMinSize());
    if (init) runComponentSteps();
}

ToolBar::~ToolBar() {
    // observing is set at the end of createComponents; a bar that never got there has nothing to
    // deregister.
    if (!observing) return;
    CommandRegistry::deregisterObserver(static_cast<CommandStackObserver&>(*this));
    ProjectRegistry::deregisterObserver(*this);
    HotkeyManager::getInstance()->deregisterObserver(this);
}

// The order matters: connecting hands the bar to registries and controllers, whose calls may touch
// buttons and menus that createComponents must have made by then.
void ToolBar::runComponentSteps() {
    createComponents();
    connectComponents();
    initComponents();
    Component<ToolBarData, ToolBarState>::initialized = true;
    updatePPI();
}

void ToolBar::createComponents() {
    SetDoubleBuffered(true);
    SetBackgroundColour(BACKGROUND);

    // Sorts the buttons into two lists by icon width: 32 goes to the square ones, everything else
    // to the wide ones. reLayout counts these lists and getButton searches them, so a button made
    // in another way would be missed by both.
    auto makeButton = [this](int id, const std::string& svg, int iconWidth) {
        auto* button = new VnButton(this, id, wxSize(iconWidth, 32), svg, wxALIGN_CENTER);
        (iconWidth == 32 ? squareButtons : rectButtons).push_back(button);
        return button;
    };
    mainBut = makeButton(MAIN_BUTTON_ID, toolbaricons::hamburger(), 32);
    loadBut = makeButton(LOAD_BUTTON_ID, toolbaricons::folder(), 32);
    saveBut = makeButton(SAVE_BUTTON_ID, toolbaricons::save(), 32);
    exportBut = makeButton(EXPORT_BUTTON_ID, toolbaricons::exportIcon(), 32);
    // Export, undo and redo start disabled; updateToolBar and onCommandStackEvent enable them once
    // there is something to export, undo or redo.
    exportBut->Enable(false);
    undoBut = makeButton(UNDO_BUTTON_ID, toolbaricons::undo(), 41);
    undoBut->Enable(false);
    redoBut = makeButton(REDO_BUTTON_ID, toolbaricons::redo(), 41);
    redoBut->Enable(false);
    memoBut = makeButton(MEMO_BUTTON_ID, toolbaricons::memo(), 32);
    memoBut->enableToggleButton(true);
    // The memo toggle starts pressed and the search toggle does not. The next updateToolBar sets
    // both to what the state record says.
    memoBut->setSelected(true);
    searchBut = makeButton(SEARCH_BUTTON_ID, toolbaricons::magnifyingGlass(), 32);
    searchBut->enableToggleButton(true);
    // A quick second click counts as a second press.
    for (VnButton* button : {undoBut, redoBut})
        button->Bind(wxEVT_LEFT_DCLICK, [button](wxMouseEvent&) {
            // The first press may have undone the last command and so disabled the button; the
            // second must then do nothing.
            if (button->IsEnabled()) button->onPress();
        });

    // These two texts name no hotkey, so they are set once here and not in createTooltips, which
    // runs again after a hotkey change.
    for (auto [button, key] : {std::pair{mainBut, "MAIN_BUTTON_TOOLTIP"}, std::pair{exportBut, "EXPORT"}}) {
        button->SetToolTip(uiText(key));
        button->SetLabel(uiText(key));
    }
    // The menus are assigned to buttons, so the buttons must exist; createTooltips ends with
    // Layout() and therefore comes after the sizer is set.
    createMenus();
    layoutComponents();
    createTooltips();
    for (const wxString* key : TOOLTIP_HOTKEYS) HotkeyManager::getInstance()->registerObserver(this, *key);
    observing = true;
}

// The menus are bound to their buttons by assign(). The ids given to the entries are the ones
// updateToolBar uses to enable or disable them, so both places must change together.
void ToolBar::createMenus() {
    mainMenu = new VnMenuPopup(this);
    mainMenu->addMenuItem(uiText("NEW_PROJECT"), ID_NEW_PROJECT, wxString());
    mainMenu->addMenuItem(uiText("PREFERENCES"), ID_PREFERENCES, wxString());
    mainMenu->addSeparator(VnMenuPopup::SEPARATOR_ID);
    mainMenu->addMenuItem(uiText("EXIT"), ID_EXIT, wxString());
    mainMenu->assign(mainBut, false);

    // The fixed entries are added first, then the recent paths stored in the preferences. addPath
    // and getRecentPaths later work on this same menu.
    loadMenu = new VnLastFilesMenuPopup(this, RECENT_PROJECT_ID, "LAST_PROJECT_0", true);
    loadMenu->setFilesAtFirst(false);
    loadMenu->addMenuItem(uiText("OPEN_PROJECT"), ID_OPEN_PROJECT, wxString());
    loadMenu->addSeparator(VnMenuPopup::SEPARATOR_ID);
    loadMenu->addMenuItem(uiText("FUSION_PROJECT"), ID_FUSION_PROJECT, wxString());
    loadMenu->addPathsFromPreferences();
    loadMenu->assign(loadBut, false);

    saveMenu = new VnMenuPopup(this);
    saveMenu->SetId(SAVE_MENU_ID);
    saveMenu->addMenuItem(uiText("SAVE_PROJECT"), ID_SAVE_PROJECT, wxString());
    saveMenu->addMenuItem(uiText("SAVE_PROJECT_AS"), ID_SAVE_PROJECT_AS, wxString());
    saveMenu->assign(saveBut, false);

    exportMenu = new VnMenuPopup(this);
    // Six of the seven entries have a flag of their own in updateToolBar. ID_QDPX_EXPORT has none
    // and depends just on whether the export button is enabled.
    for (auto [key, id] : {std::pair{"EXPORT_MEMOS_AND_COMMENTS", ID_EXPORT_MEMOS_AND_COMMENTS},
                           std::pair{"EXPORT_RESULTS", ID_EXPORT_RESULTS},
                           std::pair{"EXPORT_DISTRIBUTION", ID_EXPORT_DISTRIBUTION},
                           std::pair{"EXPORT_ALL_TEXTS", ID_EXPORT_ALL_TEXTS}, std::pair{"QDPX_EXPORT", ID_QDPX_EXPORT},
                           std::pair{"EXPORT_CURRENT_VIEW", ID_EXPORT_CURRENT_VIEW},
                           std::pair{"XHTML_EXPORT", ID_XHTML_EXPORT}})
        exportMenu->addMenuItem(uiText(key), id, wxString());
    exportMenu->assign(exportBut, false);
}

// The spacers start at 0 and get their widths in reLayout. Wide ones separate groups, narrow ones
// the buttons within a group: three wide and four narrow between eight buttons. Both counts enter
// the size computation there, so a spacer must go into the right list.
void ToolBar::layoutComponents() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto spacer = [&]() { return addScalableSpacer(row, BaseSize<int>(0)); };
    auto button = [&](VnButton* b) { row->Add(b, 0, wxALIGN_CENTER_VERTICAL); };
    edgeSpacer = spacer();
    button(mainBut);
    wideSpacers.push_back(spacer());
    button(loadBut);
    narrowSpacers.push_back(spacer());
    button(saveBut);
    narrowSpacers.push_back(spacer());
    button(exportBut);
    wideSpacers.push_back(spacer());
    button(undoBut);
    narrowSpacers.push_back(spacer());
    button(redoBut);
    wideSpacers.push_back(spacer());
    button(memoBut);
    narrowSpacers.push_back(spacer());
    button(searchBut);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND);
    SetSizer(column);
    row->Layout();
}

void ToolBar::connectComponents() {
    // The load button is bound too, but onButton skips its event so that its menu can react.
    for (int id : {SEARCH_BUTTON_ID, LOAD_BUTTON_ID, MEMO_BUTTON_ID, UNDO_BUTTON_ID, REDO_BUTTON_ID})
        Bind(wxEVT_BUTTON, &ToolBar::onButton, this, id);
    // These ids belong to menu entries, not to buttons of this bar; they reach the same two
    // toggles through onMenuItem.
    for (int id : {MEMO_MENU_ITEM_ID, SEARCH_MENU_ITEM_ID}) Bind(wxEVT_BUTTON, &ToolBar::onMenuItem, this, id);
    CommandRegistry::enregisterObserver(static_cast<CommandStackObserver&>(*this), true);
    ProjectRegistry::enregisterObserver(*this, true);

    ToolBarButtonController::getInstance()->setToolBar(this);
    ToolBarExportViewController::getInstance().addToolBar(this);
    ToolBarRegistriesController::getInstance().addToolBar(this);
}

// Also runs after a hotkey change, so it must stay repeatable: it sets texts anew and adds
// nothing.
void ToolBar::createTooltips() {
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    auto setTip = [](VnButton* button, const wxString& tip) {
        button->SetToolTip(tip);
        button->SetLabel(tip);
    };
    setTip(loadBut, hotkeys->addLabelWithBrackets(uiText("LOAD_BUTTON_TOOLTIP"), LOAD_KEY));
    setTip(saveBut, hotkeys->addLabelWithBrackets(uiText("SAVE_BUTTON_TOOLTIP"), SAVE_KEY));
    setTip(searchBut, hotkeys->addLabelWithBrackets(uiText("SEARCH_IN_VIEW"), OPEN_SEARCH_KEY));
    setTip(redoBut, hotkeys->getTooltip(REDO_KEY));
    setTip(undoBut, hotkeys->getTooltip(UNDO_KEY));
    // The text names what the next press does: while the toggle is off it offers to show the
    // memos, while it is on to hide them.
    const wxString off = hotkeys->addLabelWithBrackets(uiText("SHOW_MEMOS_LABEL"), SHOW_HIDE_MEMOS_KEY);
    const wxString on = hotkeys->addLabelWithBrackets(uiText("HIDE_MEMOS_LABEL"), SHOW_HIDE_MEMOS_KEY);
    memoBut->setToggleToolTips(off, on);
    memoBut->setToggleAccessibilityTexts(off, on);
    Layout();
}

// ---- the record

void ToolBar::setSaveEnabled(bool flag) {
    state.saveEnabled = flag;
    updateToolBar();
}

// Like the other setters, writes the record first and lets updateToolBar derive the widgets from
// it. Before the widgets exist the value simply waits in the record.
void ToolBar::setSaveProject(bool flag) {
    state.saveProject = flag;
    updateToolBar();
}

void ToolBar::setExportEnabled(bool flag) {
    if (state.exportEnabled == flag) return;
    state.exportEnabled = flag;
    updateToolBar();
}

// Takes effect in the menu just while exportEnabled is set as well; until then the flag is only
// remembered.
void ToolBar::setExportCodesAndQuotes(bool flag) {
    state.exportCodesAndQuotes = flag;
    updateToolBar();
}

void ToolBar::setExportTextCommentsAndMemos(bool flag) {
    state.exportTextCommentsAndMemos = flag;
    updateToolBar();
}

void ToolBar::setExportAllTexts(bool flag) {
    state.exportAllTexts = flag;
    updateToolBar();
}

void ToolBar::setExportDistribution(bool flag) {
    state.exportDistribution = flag;
    updateToolBar();
}

void ToolBar::setExportView(bool flag) {
    state.exportView = flag;
    updateToolBar();
}

void ToolBar::setExportXHTML(bool flag) {
    state.exportXHTML = flag;
    updateToolBar();
}

// Brings the button into a given state without notifying the listeners, unlike toggleSearchBut. An
// unchanged flag returns early and touches no widget.
void ToolBar::setSearchButSelected(bool flag) {
    if (state.searchButSelected == flag) return;
    state.searchButSelected = flag;
    updateToolBar();
}

void ToolBar::setMemoButSelected(bool flag) {
    if (state.memoButSelected == flag) return;
    state.memoButSelected = flag;
    updateToolBar();
}

// Once the button exists its own state is the answer; before that the record stands in for it.
bool ToolBar::isSearchButSelected() const { return searchBut ? searchBut->isSwitched() : state.searchButSelected; }

bool ToolBar::isMemoButSelected() const { return memoBut ? memoBut->isSwitched() : state.memoButSelected; }

void ToolBar::setSearchButEnabled(bool flag) {
    searchButEnabled = flag;
    if (searchBut) searchBut->Enable(flag);
}

void ToolBar::setMemoButEnabled(bool flag) {
    memoButEnabled = flag;
    if (memoBut) memoBut->Enable(flag);
}

// IsEnabled also takes the parents into account: inside a disabled window the answer is false even
// if searchButEnabled is true.
bool ToolBar::isSearchButEnabled() const { return searchBut ? searchBut->IsEnabled() : searchButEnabled; }

bool ToolBar::isMemoButEnabled() const { return memoBut ? memoBut->IsEnabled() : memoButEnabled; }

// No updateToolBar here, since no widget of the bar depends on this id.
void ToolBar::setSelectedViewId(int id) {
    if (state.selectedViewId != id) state.selectedViewId = id;
}

// The menu is hidden before its list changes, so that it is not open while entries are exchanged.
// Before createMenus has run the path is ignored.
void ToolBar::addPath(const wxString& path, bool replaceFirst) {
    if (!loadMenu) return;
    loadMenu->Hide();
    if (replaceFirst)
        loadMenu->replaceFirst(path);
    else
        loadMenu->addPath(path);
}

wxArrayString ToolBar::getRecentPaths() const {
    wxArrayString result;
    if (loadMenu)
        for (const wxString& path : loadMenu->getPaths()) result.Add(path);
    return result;
}

void ToolBar::updateToolBar() {
    // exportBut stands for all widgets: without it nothing has been created yet and there is
    // nothing to update.
    if (!exportBut) return;
    const ToolBarState& s = state;
    // A project with unsaved changes can always be saved, an empty one too
    // (an imported project without texts or codes): closing it asks for the
    // save all the same.
    saveMenu->enableItem(ID_SAVE_PROJECT, s.saveProject);
    exportBut->Enable(s.exportEnabled);
    // Both flags are needed: with exportCodesAndQuotes true and exportEnabled false the entry is
    // off, and it comes on by itself when exportEnabled turns true.
    exportMenu->enableItem(ID_EXPORT_RESULTS, s.exportEnabled && s.exportCodesAndQuotes);
    exportMenu->enableItem(ID_EXPORT_MEMOS_AND_COMMENTS, s.exportEnabled && s.exportTextCommentsAndMemos);
    exportMenu->enableItem(ID_EXPORT_DISTRIBUTION, s.exportEnabled && s.exportDistribution);
    exportMenu->enableItem(ID_EXPORT_CURRENT_VIEW, s.exportEnabled && s.exportView);
    exportMenu->enableItem(ID_EXPORT_ALL_TEXTS, s.exportEnabled && s.exportAllTexts);
    exportMenu->enableItem(ID_XHTML_EXPORT, s.exportEnabled && s.exportXHTML);
    // Compared first, so a toggle that has already switched is left alone.
    if (searchBut->isSwitched() != s.searchButSelected) searchBut->setSelected(s.searchButSelected);
    if (memoBut->isSwitched() != s.memoButSelected) memoBut->setSelected(s.memoButSelected);
}

// The record flips first, then the button follows, and the listeners come last, so that one asking
// isSearchButSelected gets the new state.
void ToolBar::toggleSearchBut() {
    state.searchButSelected = !state.searchButSelected;
    updateToolBar();
    notifyToolBarAction(ToolBarAction::ON_SEARCH_BUT);
}

void ToolBar::toggleMemoBut() {
    state.memoButSelected = !state.memoButSelected;
    updateToolBar();
    notifyToolBarAction(ToolBarAction::ON_MEMO_BUT);
}

// ---- events

void ToolBar::onButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case UNDO_BUTTON_ID:
            // Asked again at the press, because a quick second press can arrive when the stack is
            // already empty.
            if (CommandRegistry::canUndo()) CommandRegistry::undo();
            break;
        case REDO_BUTTON_ID:
            if (CommandRegistry::canRedo()) CommandRegistry::redo();
            break;
        case MEMO_BUTTON_ID:
            toggleMemoBut();
            break;
        case SEARCH_BUTTON_ID:
            toggleSearchBut();
            break;
        default:
            // The load button: its menu opens or closes.
            event.Skip();
    }
}

void ToolBar::onMenuItem(wxCommandEvent& event) {
    // Bound to two ids only, so an id other than the memo entry's is the search entry's.
    const bool memo = event.GetId() == MEMO_MENU_ITEM_ID;
    if (memo)
        state.memoButSelected = !state.memoButSelected;
    else
        state.searchButSelected = !state.searchButSelected;
    updateToolBar();
    Layout();
    notifyToolBarAction(memo ? ToolBarAction::ON_MEMO_BUT : ToolBarAction::ON_SEARCH_BUT);
}

void ToolBar::onPreferenceEvent(wxString key, PreferenceEventType) {
    for (const wxString* hotkey : TOOLTIP_HOTKEYS)
        if (key == *hotkey) {
            // One changed hotkey rebuilds all the tips, since they are set in one place; the first
            // match is enough.
            createTooltips();
            return;
        }
}

// A bundle of many commands tells the stack's changes one by one: only a
// button whose state changes is enabled or disabled and repainted.
void ToolBar::onCommandStackEvent(CommandStackEvent*) {
    if (!undoBut || !redoBut) return;
    const bool undo = CommandRegistry::canUndo();
    const bool redo = CommandRegistry::canRedo();
    // IsThisEnabled reads the button's own flag. IsEnabled would also be false inside a disabled
    // parent and so hide the state that has to be compared.
    if (undoBut->IsThisEnabled() != undo) undoBut->Enable(undo);
    if (redoBut->IsThisEnabled() != redo) redoBut->Enable(redo);
}

void ToolBar::afterUpdateProject(boost::shared_ptr<ProjectEvent> event) {
    const boost::shared_ptr<Project> active = Project::getActiveProject();
    // Events of projects other than the active one are ignored, because the bar shows the state of
    // the active one.
    if (!event || !active || event->getProject() != active.get()) return;
    // A change of the unsaved mark touches the save entry alone; the export flags depend on
    // whether the project is empty, not on whether it is saved.
    if (event->getProperty() == ProjectProperty::DIRTY) {
        setSaveProject(active->isDirty());
        return;
    }
    // An empty project turns these export flags off together. The flags for the current view and
    // for XHTML are not set here.
    const bool filled = !active->isEmpty();
    setSaveEnabled(filled);
    setExportEnabled(filled);
    setExportDistribution(filled);
    setExportCodesAndQuotes(filled);
    setExportTextCommentsAndMemos(filled);
    setExportAllTexts(filled);
}

// ---- sizes

void ToolBar::updateSizes() {
    // Null until the constructor has registered the size, so an earlier call does nothing.
    if (!scaledMinSize) return;
    SetMinSize(*scaledMinSize);
    const wxRect rect = GetRect();
    // Position and width are kept as they are; only the height is forced to the scaled one.
    SetSize(rect.x, rect.y, rect.width, scaledMinSize->GetHeight());
}

void ToolBar::onBreakpointChange(const BreakpointEvent&) { reLayout(); }

// Finds the largest icon side that fits the width and height, then shares the rest among the wide
// spacers. It computes in scaled pixels and converts to base sizes at the end.
void ToolBar::reLayout() {
    const double ratioBase = getNewHorizontalRatioBase();
    const double pad = basedOn(edgeMargin());
    // With a ratio base of 1999 and a margin of 30 this gives 444 - 60 = 384.
    const double available = ratioBase * 444.0 / 1999.0 - 2 * pad;
    // The height limits the icons too: a bar 44 high allows 24, an xsmall one 32 high about 20.4.
    const double maximum = GetSize().GetHeight() * (elementStyle == ElementStyle::xsmall ? 7.0 : 6.0) / 11.0;

    const double squares = static_cast<double>(squareButtons.size());
    const double rects = static_cast<double>(rectButtons.size());
    const double narrows = static_cast<double>(narrowSpacers.size());
    const double wides = static_cast<double>(wideSpacers.size());
    // The divisor is the row's length in icon sides. Six square and two wide buttons, four narrow
    // and three wide spacers make 6 + 2.5625 + 1 + 0.75 = 10.3125, so 384 allows about 37.2; the
    // height limit then brings s down to 24.
    const double t = available / (squares + RECT_RATIO * rects + 0.25 * narrows + 0.25 * wides);
    double s = std::min(t, maximum);
    double rw = RECT_RATIO * s;
    double gap = 0.25 * s;
    // The count of wide spacers itself (not times the gap) and one gap go
    // into the used length: the wide spacers come out somewhat wider.
    const double used = squares * s + rects * rw + narrows * gap + wides + gap;
    // With s = 24, rw = 30.75 and gap = 6, used is 238.5 and extra is 145.5 / 3 + 6 = 54.5.
    const double extra = (available - used) / wides + gap;
    // The cap keeps groups from drifting apart on a broad bar: here 0.9375 * 24 = 22.5 wins over
    // 54.5.
    double wide = std::min(extra, 0.9375 * s);

    // The setters that follow take unscaled base sizes, so the scale is divided out first; at a
    // scale of 2 an icon side of 24 becomes 12. edgeMargin is a base size already and is passed as
    // it is.
    const double scale = determineScale();
    s /= scale;
    rw /= scale;
    gap /= scale;
    wide /= scale;
    updateButtons(s, rw);
    if (edgeSpacer) updateScalableSpacer(edgeSpacer, edgeMargin());
    // The cast cuts off fractions, 22.5 becomes 22, so rounding does not make the row longer than
    // computed.
    for (wxSizerItem* item : narrowSpacers) updateScalableSpacer(item, BaseSize<int>(static_cast<int>(gap)));
    for (wxSizerItem* item : wideSpacers) updateScalableSpacer(item, BaseSize<int>(static_cast<int>(wide)));
    updatePPI();
    Layout();
    // Stored before the notification, so that listeners to ICON_WIDTH_CHANGED read the new widths.
    // These are the unrounded values.
    data.squareIconWidth = s;
    data.rectIconWidth = rw;
    notifyToolBarAction(ToolBarAction::ICON_WIDTH_CHANGED);
}

// Both kinds share the height of the square icons; for 24 and 30.75 the wide ones become 30 by 24.
void ToolBar::updateButtons(double squareWidth, double rectWidth) {
    const int square = static_cast<int>(squareWidth);
    for (VnButton* button : squareButtons) sizeButton(button, square, wxSize(square, square));
    for (VnButton* button : rectButtons) sizeButton(button, square, wxSize(static_cast<int>(rectWidth), square));
}

// Returns null for an id that belongs to none of the bar's buttons.
VnButton* ToolBar::getButton(int id) const {
    for (const auto* list : {&squareButtons, &rectButtons})
        for (VnButton* button : *list)
            if (button->GetId() == id) return button;
    return nullptr;
}

// ---- the vertical bar

VerticalToolBar::VerticalToolBar(wxWindow* parent, wxWindowID id) : ToolBar(parent, id, false) {
    // Run here and not by the base constructor, so that the overrides of this class are in place
    // when the layout is built.
    runComponentSteps();
}

// Fills neither narrowSpacers nor wideSpacers and leaves edgeSpacer unset, so the spacer updates
// in reLayout have nothing to do here. The distances are fixed base sizes, and just topSpacer
// changes later.
void VerticalToolBar::layoutComponents() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    topSpacer = addScalableSpacer(column, BaseSize<int>(0));
    const BaseSize<int> group = BaseSize<int>(20).xsmall(12);
    const BaseSize<int> near = BaseSize<int>(6).xsmall(4);
    const BaseSize<int> pair = BaseSize<int>(2).xsmall(1);
    // The distance follows its button: 20 closes a group, 6 stands within one and 2 keeps undo and
    // redo together. The search button is added after the loop, as nothing follows it.
    const std::pair<VnButton*, BaseSize<int>> items[] = {{mainBut, group},  {loadBut, near}, {saveBut, near},
                                                         {exportBut, group}, {undoBut, pair}, {redoBut, group},
                                                         {memoBut, near}};
    for (const auto& [button, after] : items) {
        column->Add(button, 0);
        addScalableSpacer(column, after);
    }
    column->Add(searchBut, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The column has 2 on its left and 2 + 9 on its right and takes the remaining width.
    addScalableSpacer(row, BaseSize<int>(2));
    row->Add(column, 1);
    addScalableSpacer(row, BaseSize<int>(2));
    addScalableSpacer(row, BaseSize<int>(9));
    SetSizer(row);
}

// The given width of the wide icons is not used: in a column the icons must share one width, so
// the wide ones get lower instead. A side of 24 gives 24 by 18, from 24 / 1.28125 = 18.73.
void VerticalToolBar::updateButtons(double squareWidth, double) {
    const int square = static_cast<int>(squareWidth);
    for (VnButton* button : squareButtons) sizeButton(button, square, wxSize(square, square));
    const int rectHeight = static_cast<int>(squareWidth / RECT_RATIO);
    for (VnButton* button : rectButtons) sizeButton(button, square, wxSize(square, rectHeight));
    // The first button sits in the middle of the band of the horizontal bar.
    const int barHeight = styledMinSize().get(elementStyle).GetHeight();
    // A bar height of 44 and an icon side of 24 give 10; a fraction is rounded up, so a side of
    // 23.5 gives 11 and not 10.25.
    const int top = static_cast<int>(std::ceil((barHeight - squareWidth) / 2));
    if (topSpacer) updateScalableSpacer(topSpacer, BaseSize<int>(top));
    updatePPI();
    Layout();
}
