/*
 * Keeps a scrolling list of the active project's texts in which a row is a light record and a
 * window is lent to it only while it is in or near the view. The records follow the registry's
 * order and match the rows sizer's items one for one, the drop marker left aside; a row without a
 * window is a spacer of the size it would take. Registry notifications add, remove, move or resize
 * rows and then call reLayout, which hands the windows out again through updateShownRows. Clicks
 * change the selection and notify observers, while the tool bar and row drags execute commands
 * whose notifications come back here to change the rows. The selection itself is data.selections;
 * the marks on the rows only mirror it.
 */
#include "panels/TextManager.h"

#include <wx/sizer.h>

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "Constants.h"
#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStack.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "data/DocumentEvent.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Pinable.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/TextEditDlg.h"
#include "dialogs/TextToolPopup.h"
#include "dialogs/VnMenuPopup.h"
#include "gui/DragClipboard.h"
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "mainframe/MainFrame.h"
#include "panels/PanelIcons.h"
#include "panels/PanelUtils.h"
#include "panels/TextLabel.h"
#include "pins/PinBoard.h"
#include "utils/CollectionUtils.h"
#include "utils/gui/GuiUtils.h"

wxBEGIN_EVENT_TABLE(TextManager, wxPanel)
    EVT_LEAVE_WINDOW(TextManager::onLeave)
    EVT_ENTER_WINDOW(TextManager::onEnter)
wxEND_EVENT_TABLE()

namespace {

using panels::anyButtonDown;
using panels::uiText;

constexpr int ROW_STYLE = 3;
// Hidden row windows kept for rows coming into view.
constexpr size_t SPARE_ROWS = 2;

// Gives the owning pointer for a raw document, or null for a document that is not a text. The
// notification handlers below rely on that null to pass over the other kinds of document.
boost::shared_ptr<Text> asText(Document* document) {
    return boost::dynamic_pointer_cast<Text>(DocumentRegistry::getDocument(document));
}

}  // namespace

TextManager::TextManager(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"), PPISupport(this),
      rowDrag(DRAG_TEXT, [](wxWindow* w) { return dynamic_cast<TextLabel*>(w) != nullptr; }),
      dragCatcher(this) {
    // Only the left press is registered from the start; the drag catcher is armed by a press
    // inside the panel and disarmed again at the release in handleEvent.
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_DOWN, false);
}

TextManager* TextManager::create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    auto* panel = new TextManager(parent, id, pos, size);
    // createComponents copies this colour to the scroll panel and the tool bar, so it has to be
    // set before the children are made.
    panel->SetBackgroundColour(wxColour(71, 71, 71));
    panel->initialize();
    panel->activateSilentDC();
    panel->updatePPI();
    return panel;
}

TextManager::~TextManager() {
    // The registrations are taken back before the members go, so that no event, registry,
    // preference or hotkey notification reaches a panel that is half destroyed.
    GlobalEventManager::deregisterCatcher(this);
    DocumentRegistry::deregisterObserver(*this);
    ProjectRegistry::deregisterObserver(*this);
    if (mainPrefs) mainPrefs->deregisterObserver(this);
    HotkeyManager::getInstance()->deregisterObserver(this);
    if (textEditDlg) textEditDlg->Destroy();
}

void TextManager::createComponents() {
    textEditDlg = new TextEditDlg(this);
    titleLabel = new VnLabel(this, uiText("TEXT_MANAGER_LABEL"), false);
    titleLabel->SetForegroundColour(wxColour(179, 178, 178));
    newTextButton = new VnButton(this, NEW_TEXT_BUTTON_ID, wxSize(32, 32), PANEL_ICON_PLUS, wxALIGN_CENTER);
    newTextMenu = new VnMenuPopup(this);
    newTextMenu->addMenuItem(uiText("IMPORT_TEXT"), IMPORT_TEXT_ID, wxString());
    newTextMenu->addMenuItem(uiText("NEW_TEXT"), NEW_TEXT_ID, wxString());
    newTextMenu->assign(newTextButton, false);
    scrollPanel = new VnScrollPanel(this, wxID_ANY, SCROLL_BAR_ID, wxDefaultPosition, GetSize(),
                                    wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    scrollPanel->SetBackgroundColour(GetBackgroundColour());
    scrollPanel->getScrollBar()->setVerticalPaddingTop(BaseSize<int>(2).xsmall(1));
    scrollPanel->setMswFixActive(true);
    rowsPanel = scrollPanel->getContentPanel();
    rowsPanel->SetSizer(new wxBoxSizer(wxVERTICAL));
    toolPopup = new TextToolPopup(this, 164, wxDefaultPosition, wxDefaultSize);
    toolPopup->SetBackgroundColour(GetBackgroundColour());
    toolPopup->addShowPinBoardButton();
    toolPopup->addEditButton();
    toolPopup->addDeleteButton();
    toolPopup->Hide();
    rowDrag.createMarker(rowsPanel, DROP_MARKER_ID);
    // Rows out of view are spacers here. Without this the drop position would count only the rows
    // that have a window, and a drop in a scrolled list would land too far up.
    rowDrag.setSpacerRows(true);
    layoutComponents();
}

void TextManager::layoutComponents() {
    addScalablePanel(rowDrag.getMarker(), BaseSize<wxSize>(wxSize(-1, 5)));
    scrollPanel->setPickerClr(wxColour(94, 94, 94));
    panels::styleHead(titleLabel, newTextButton);
    SetSizer(panels::headAndListSizer(*this, titleLabel, newTextButton, scrollPanel, BaseSize<int>(21).xsmall(7),
                                      BaseSize<int>(30), BaseSize<int>(6)));
}

void TextManager::connectComponents() {
    // The range covers the three tool-bar commands that onToolBar tells apart: 165, 166 and 167.
    Bind(wxEVT_BUTTON, &TextManager::onToolBar, this, 165, 167);
    Bind(wxEVT_BUTTON, &TextManager::onTextLabelEvent, this, TextLabel::WINDOW_ID);
    rowsPanel->Bind(wxEVT_SIZE, &TextManager::onRowsSize, this);
    scrollPanel->getContentPanel()->connectScrollPanelWindowAction(ScrollPanelWindowAction::SCROLLED,
                                                                   &ScrollWatch::scrolled, &scrollWatch);
    DocumentRegistry::enregisterObserver(*this, true);
    ProjectRegistry::enregisterObserver(*this, true);
    HotkeyManager::getInstance()->registerObserver(this, KEY_NEW_TEXT);
    if (mainPrefs) mainPrefs->registerObserver(this, LINES_TEXTS, false);
}

void TextManager::initComponents() { createTooltips(); }

// onPreferenceEvent calls this again when KEY_NEW_TEXT changes, because the label is put together
// with the key as it is at the time of the call.
void TextManager::createTooltips() {
    newTextButton->SetToolTip(HotkeyManager::getInstance()->addLabelWithBrackets(uiText("NEW_TEXT"), KEY_NEW_TEXT));
}

// ------------------------------------------------------------------- rows

void TextManager::init() {
    // Frozen to the end, so the list appears once and not row by row. Nothing is cleared here:
    // rows already in the list would stay behind the new ones, so the list has to be empty.
    scrollPanel->Freeze();
    if (auto project = Project::getActiveProject()) {
        // Rows in list order: the index of each is known without asking the registry.
        int index = 0;
        for (const auto& text : DocumentRegistry::getAllTexts(project)) insertTextlabelAt(text, index++);
    }
    // insertTextlabelAt has put in spacers only. Which of them are in view is known once the panel
    // and its scroll area have their sizes, so the windows are handed out last, by
    // updateShownRows.
    Layout();
    scrollPanel->setForceNextLayout(true);
    scrollPanel->refresh();
    updateShownRows();
    scrollPanel->Thaw();
}

void TextManager::clear() {
    deselectAll();
    // The tool bar can sit on a row window, so it is released before that window is hidden and
    // goes into the pool.
    toolPopup->removeAssignment();
    rowDrag.takeOutMarker();
    // Row windows are hidden and kept for the next list instead of destroyed:
    // creating a row window costs far more than giving it another text.
    wxSizer* sizer = rowsPanel->GetSizer();
    for (Row& row : rows) {
        if (!row.window) continue;
        row.window->Hide();
        sizer->Detach(row.window);
        labelPool.push_back(row.window);
    }
    rows.clear();
    // Clear(true) destroys the windows still in the sizer. The marker and the row windows have
    // left it above, so only spacers are deleted here.
    sizer->Clear(true);
    reLayout();
    notifyTextManagerAction(TextManagerAction::RESET);
}

// Without preferences the result is 0, which the code here treats like one line, since it only
// asks whether the number is above 1.
int TextManager::determineMaxLines() const { return mainPrefs ? mainPrefs->GetPrefInt(LINES_TEXTS) : 0; }

// The text already stands at its place in the registry when this runs, so its index there is also
// the index of the new row.
void TextManager::insertTextlabel(const boost::shared_ptr<Text>& text) {
    if (text) insertTextlabelAt(text, DocumentRegistry::getTextIndex(text));
}

void TextManager::insertTextlabelAt(const boost::shared_ptr<Text>& text, int index) {
    // The sizer item and the record go in at the same row position; the whole class depends on the
    // two sequences staying in step. A negative index appends, and so does one past the end: index
    // 7 with three rows becomes 3.
    wxSizer* sizer = rowsPanel->GetSizer();
    // An index past the last row appends (filling the list stays linear).
    const size_t at = index < 0 ? rows.size() : std::min(rows.size(), static_cast<size_t>(index));
    // The marker may stand among the rows; the index counts rows only.
    size_t position = sizer->GetItemCount();
    // Turns the row index into a sizer position. With the items row 0, marker, row 1 and at = 1,
    // row 0 and the marker are passed, the walk stops at row 1, and position is 2.
    if (at < rows.size()) {
        position = 0;
        size_t seen = 0;
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (item->GetWindow() != rowDrag.getMarker() && seen++ == at) break;
            ++position;
        }
    }
    // The row comes in as a spacer of its size; a row window takes its place
    // when it is in view.
    const wxSize size = rowSizeFor(text);
    wxSizerItem* item = sizer->Insert(position, size.x, size.y, 0, wxEXPAND | wxTOP | wxBOTTOM);
    addScalableBorderItem(item, BaseSize<int>(2).xsmall(1));
    // The new record has no window and no mark. A caller that puts a selected text back, as
    // afterMoveDocument does, has to mark the row again.
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), Row{text, nullptr, false});
}

void TextManager::removeTextlabel(const boost::shared_ptr<Text>& text) {
    const int index = rowIndexOf(text);
    if (index < 0) return;
    Row& row = rows[static_cast<size_t>(index)];
    // The bar goes when it stands for this text, and also when it merely sits on this row's
    // window, because a child window is destroyed together with its parent.
    if (toolPopup->getAssignedText().lock() == row.text.lock() ||
        (row.window && toolPopup->GetParent() == row.window))
        toolPopup->removeAssignment();
    wxSizer* sizer = rowsPanel->GetSizer();
    if (TextLabel* window = row.window) {
        // The row drag may hold this window as the one to land before, so it has to forget it
        // before the window is destroyed.
        rowDrag.forget(window);
        sizer->Detach(window);
        window->Destroy();
    } else {
        // The sizer removes by its own position, in which the marker counts too. With the marker
        // ahead of it, row 2 is item 3, hence the way through rowItem and IndexOf instead of using
        // the index itself.
        sizer->Remove(sizer->GetChildren().IndexOf(rowItem(static_cast<size_t>(index))));
    }
    rows.erase(rows.begin() + index);
}

int TextManager::rowIndexOf(const boost::shared_ptr<Text>& text) const {
    // Needed because a record whose text has died locks to null and would otherwise match a null
    // argument.
    if (!text) return -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].text.lock() == text) return static_cast<int>(i);
    return -1;
}

// The counterpart of a record in the sizer, found by counting the items without the marker. With
// marker, row 0, row 1, index 1 gives the third item; an index past the last row gives null.
wxSizerItem* TextManager::rowItem(size_t index) const {
    size_t seen = 0;
    for (wxSizerItem* item : rowsPanel->GetSizer()->GetChildren()) {
        if (item->GetWindow() == rowDrag.getMarker()) continue;
        if (seen++ == index) return item;
    }
    return nullptr;
}

// Null has two meanings here: the text has no row, or its row is out of view and has no window.
// takeTextLabel gives the row a window in the second case.
TextLabel* TextManager::findTextLabel(const boost::shared_ptr<Text>& text) const {
    const int index = rowIndexOf(text);
    return index < 0 ? nullptr : rows[static_cast<size_t>(index)].window;
}

std::list<TextLabel*> TextManager::getTextLabels() const {
    std::list<TextLabel*> windows;
    for (const Row& row : rows)
        if (row.window) windows.push_back(row.window);
    return windows;
}

// Gives the text's row a window even when it is out of view; null only when the text has no row or
// has died. The pointer is for use at once: after the next update the same window may stand for
// another text.
TextLabel* TextManager::takeTextLabel(const boost::shared_ptr<Text>& text) {
    const int index = rowIndexOf(text);
    if (index < 0) return nullptr;
    Row& row = rows[static_cast<size_t>(index)];
    if (!row.window) {
        showRow(static_cast<size_t>(index), rowItem(static_cast<size_t>(index)));
        // Laid out where it stands; the next update may take the window back.
        scrollPanel->setForceNextLayout(true);
        rowsPanel->Layout();
    }
    return row.window;
}

TextLabel* TextManager::takeRowWindow(const boost::shared_ptr<Text>& text) {
    TextLabel* row = nullptr;
    if (labelPool.empty()) {
        row = new TextLabel(text, rowsPanel, determineMaxLines(), ROW_STYLE);
        row->setSilentDc(getSilentDc());
    } else {
        // A pooled window still carries the text, line count and drag mode of its last row, so
        // each is replaced here. The selection follows in showRow.
        row = labelPool.back();
        labelPool.pop_back();
        row->setText(text);
        row->setMaxLines(determineMaxLines());
        if (row->isInDragMode()) row->setDragMode(false);
    }
    // The row takes its height for this text now, not at its next size event.
    const wxSize size = rowSizeFor(text);
    // A one-line row has only its height fixed; -1 leaves the width to the window's best size. A
    // wrapped row takes the whole measured size, since its height belongs to that width.
    row->SetMinSize(row->getMaxLines() > 1 ? size : wxSize(-1, size.y));
    row->InvalidateBestSize();
    row->Show();
    return row;
}

void TextManager::showRow(size_t index, wxSizerItem* item) {
    Row& row = rows[index];
    auto text = row.text.lock();
    // A row whose text has died keeps its spacer, and a row that has a window keeps it; a second
    // one would leave the first in the sizer's area without an owner.
    if (!text || !item || row.window) return;
    TextLabel* window = takeRowWindow(text);
    window->setSelected(row.marked, false);
    // The item changes from spacer to window in place, so its position, flags and scaled border
    // stay. Inserting through the sizer would also tell the window its containing sizer; assigning
    // to the item does not, hence the next line.
    item->AssignWindow(window);
    window->SetContainingSizer(rowsPanel->GetSizer());
    row.window = window;
}

void TextManager::hideRow(size_t index, wxSizerItem* item) {
    Row& row = rows[index];
    TextLabel* window = row.window;
    if (!window || !item) return;
    // While a row has a window, the window holds the mark. It is saved before the window goes to
    // the pool, and showRow gives it to the next window.
    row.marked = window->isSelected();
    if (toolPopup->GetParent() == window) toolPopup->removeAssignment();
    rowDrag.forget(window);
    // The spacer keeps the row's place at the size the window had there.
    const wxSize size = window->GetEffectiveMinSize();
    window->Hide();
    item->AssignSpacer(size);
    // The window may serve another row at once, so this record must not point to it any longer.
    row.window = nullptr;
    labelPool.push_back(window);
}

// True for a window that is being dragged, followed or focused; pooling it would give it another
// text in the middle of the drag or take the focus away. To be asked only for a row with a window:
// null equals an absent drag object and would count as held.
bool TextManager::isHeld(TextLabel* row) const {
    return dynamic_cast<TextLabel*>(DragClipboard::getDragObject()) == row ||
           dynamic_cast<TextLabel*>(rowDrag.getFollowed()) == row || wxWindow::FindFocus() == row;
}

// One hidden label measures for all rows by standing for each text in turn. The size holds for the
// present client width only, which is why onRowsSize measures again when wrapped rows get another
// width.
wxSize TextManager::rowSizeFor(const boost::shared_ptr<Text>& text) {
    if (!measuringRow) {
        // Outside the rows panel: a hidden child there is moved at every scroll step.
        measuringRow = new TextLabel(text, this, determineMaxLines(), ROW_STYLE);
        measuringRow->Hide();
        measuringRow->setSilentDc(getSilentDc());
        measuringRow->updatePPI();
    }
    return measuringRow->sizeFor(text, rowsPanel->GetClientSize().x);
}

void TextManager::remeasureSpacers() {
    // Noted even when there are no rows, so that onRowsSize does not take the present width for a
    // new one.
    measuredWidth = rowsPanel->GetClientSize().x;
    if (rows.empty()) return;
    if (measuringRow) {
        measuringRow->setMaxLines(determineMaxLines());
        measuringRow->updatePPI();
    }
    // Items and records are walked side by side, which stays linear where a rowItem call for each
    // row would not. Only minimum sizes are set here; the callers lay out afterwards.
    size_t index = 0;
    for (wxSizerItem* item : rowsPanel->GetSizer()->GetChildren()) {
        if (item->GetWindow() == rowDrag.getMarker()) continue;
        if (index >= rows.size()) break;
        const Row& row = rows[index++];
        if (row.window) continue;
        if (auto text = row.text.lock()) item->SetMinSize(rowSizeFor(text));
    }
}

void TextManager::updateShownRows() {
    // Size and scroll events can still arrive while the panel is being destroyed, when windows
    // should no longer be made or moved.
    if (IsBeingDeleted()) return;
    panels::RowsInView::Rows shown;
    shown.scrollPanel = scrollPanel;
    shown.rowsPanel = rowsPanel;
    shown.marker = rowDrag.getMarker();
    shown.count = rows.size();
    // The measuring row is made with the first inserted text, so until then the height is 0.
    shown.rowHeight = measuringRow ? measuringRow->getRowHeight() : 0;
    shown.hasWindow = [this](size_t index) { return rows[index].window != nullptr; };
    shown.isHeld = [this](size_t index) { return isHeld(rows[index].window); };
    shown.show = [this](size_t index, wxSizerItem* item) { showRow(index, item); };
    shown.hide = [this](size_t index, wxSizerItem* item) { hideRow(index, item); };
    // A hidden child of the rows panel is moved at every scroll step too:
    // the windows left over after the view shrank go.
    shown.beforeLayout = [this] {
        // With five windows left over, three are destroyed and two stay for rows that come into
        // view later.
        while (labelPool.size() > SPARE_ROWS) {
            labelPool.back()->Destroy();
            labelPool.pop_back();
        }
    };
    shown.afterLayout = [this] { orderRowWindows(); };
    rowsInView.update(shown);
}

void TextManager::orderRowWindows() {
    TextLabel* previous = nullptr;
    for (const Row& row : rows) {
        if (!row.window) continue;
        // Windows come from the pool in no particular order, so the keyboard would otherwise step
        // through the rows in the order the windows were made. The first window has no predecessor
        // and stays where it is.
        if (previous) row.window->MoveAfterInTabOrder(previous);
        previous = row.window;
    }
}

void TextManager::onRowsSize(wxSizeEvent& event) {
    event.Skip();
    // Wrapped rows take another height at another width.
    if (determineMaxLines() > 1 && rowsPanel->GetClientSize().x != measuredWidth) {
        // remeasureSpacers notes the new width first, so a size event caused by the layout below
        // finds it unchanged and does not measure again.
        remeasureSpacers();
        scrollPanel->setForceNextLayout(true);
        rowsPanel->Layout();
    }
    // Asked at every size event, since a change of height alone can bring rows into view or take
    // them out.
    updateShownRows();
}

void TextManager::updateLines() {
    // Rows in three states need the new number: those with a window take it directly, the pooled
    // windows take it for later use, and the spacers are measured again through the measuring row.
    const int lines = determineMaxLines();
    for (const Row& row : rows) {
        if (!row.window) continue;
        row.window->setMaxLines(lines);
        row.window->fixMinSize(wxSize(rowsPanel->GetSize().x, -1));
    }
    for (TextLabel* kept : labelPool) kept->setMaxLines(lines);
    remeasureSpacers();
    reLayout();
}

void TextManager::reLayout() {
    scrollPanel->setForceNextLayout(true);
    rowsPanel->Layout();
    rowsPanel->Refresh(true);
    scrollPanel->refresh();
    // Comes after the layout: a row put in at the top pushes the others down, and only their new
    // places tell which are in view.
    updateShownRows();
    orderRowWindows();
}

void TextManager::afterPPIChanged() {
    // Goes over the panel's children and not over the records, so that the hidden windows of the
    // pool are reached too. The measuring row is a child of this panel instead and is served
    // separately.
    for (wxWindow* child : rowsPanel->GetChildren())
        if (auto* row = dynamic_cast<TextLabel*>(child)) row->setSilentDc(getSilentDc());
    if (measuringRow) measuringRow->setSilentDc(getSilentDc());
}

void TextManager::onElementStyleChange(const ElementStyleEvent& event) {
    // The measuring row takes the new style first, whenever its own turn
    // comes: the spacers are measured in this rescale.
    if (measuringRow) measuringRow->notifyElementStyleChange(event);
    PPISupport::onElementStyleChange(event);
}

void TextManager::updateSizes() {
    // Another element style or display scale: the rows without a window
    // take their new size as those with one do.
    if (rows.empty()) return;
    remeasureSpacers();
    scrollPanel->setForceNextLayout(true);
    rowsPanel->Layout();
}

// -------------------------------------------------------------- selection

void TextManager::onTextLabelEvent(wxCommandEvent& event) {
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* row = dynamic_cast<TextLabel*>(window);
    if (!row || !GuiUtils::isChildOf(this, window) || !row->IsEnabled()) return;
    // The event's number tells what happened on the row: 1 leads to a choice that toggles, 2 opens
    // the text and chooses it alone, 3 brings the tool bar to the row.
    switch (event.GetInt()) {
        case 1:
            if (isInMode(TextManagerMode::SELECT_ON_CLICK)) onTextLabelSelect(row, false);
            Refresh();
            break;
        case 2:
            if (isInMode(TextManagerMode::OPEN_ON_DOUBLE_CLICK)) {
                // Observers hear of the opening while data.selections still holds the earlier
                // choice; select() keeps the same order.
                notifyOpenText();
                onTextLabelSelect(row, true);
            }
            break;
        case 3:
            toolPopup->setAssignedText(row->getText());
            toolPopup->assignToEntityLabel(row);
            break;
        default:
            break;
    }
}

void TextManager::onTextLabelSelect(TextLabel* row, bool replace) {
    if (!row) return;
    auto text = row->getText().lock();
    if (!text) return;
    // A choice of the user's own: what select() replaced is not brought back.
    forgetReplacedSelection();
    const bool selecting = state.mode & (TextManagerMode::SINGLE_SELECTION | TextManagerMode::MULTI_SELECTION);
    // In multi selection with A chosen, a click on B gives A and B, and a further click on A
    // leaves B. In single selection the click on B clears A first. With replace the toggle is
    // skipped, so a double click on a chosen text does not unselect it.
    if (!replace && selecting && isSelected(text)) {
        row->setSelected(false, true);
        deselect(text);
    } else {
        if (replace || !(state.mode & TextManagerMode::MULTI_SELECTION)) deselectAll();
        if (!(state.mode & TextManagerMode::SELECTION_LOCKED) && selecting) {
            data.selections.push_back(text);
            row->setSelected(true, true);
        }
    }
    toolPopup->updateBackground();
    notifyTextSelection();
    // Painted with the text it opened in the toolkit's next frame: an Update
    // here painted every invalidated window of the main window (GTK 3 paints
    // the whole top level), the text view among them, which was painted again
    // once the toolkit had given it its new layout.
}

void TextManager::select(const boost::shared_ptr<Text>& text) {
    // Remembered so that undoing the arrival of the new text can show the earlier choice again,
    // see beforeDeleteDocument. The entries are weak and keep no deleted text alive.
    replacedSelection = data.selections;
    selectedInstead = text;
    notifyOpenText();
    data.selections.clear();
    if (state.mode & TextManagerMode::SINGLE_SELECTION) deselectAll();
    data.selections.push_back(text);
    notifyTextSelection();
    // A text without a row still becomes the selection; only the mark is left out.
    const int index = rowIndexOf(text);
    if (index >= 0) markRow(static_cast<size_t>(index), true);
    Update();
}

void TextManager::setData(TextManagerData newData) {
    // The same texts in any order count as no change: nobody is notified, so an observer that
    // answers with the selection it was just told starts no further round. The remembered earlier
    // selection is kept as well.
    if (CollectionUtils::sameItems(data.selections, newData.selections)) {
        Refresh();
        return;
    }
    forgetReplacedSelection();
    setSelections(newData.selections);
    notifyTextSelection();
    Refresh();
}

void TextManager::setSelections(const std::list<boost::weak_ptr<Text>>& texts) {
    // This empties data.selections, so the argument must not be that list itself; setData passes
    // the one from its own copy.
    deselectAll();
    data.selections = texts;
    // One pass over the rows, not one per text: each text lights its first row.
    std::unordered_set<const Text*> chosen;
    for (const auto& entry : texts)
        if (auto live = entry.lock()) chosen.insert(live.get());
    for (size_t i = 0; i < rows.size() && !chosen.empty(); ++i) {
        auto live = rows[i].text.lock();
        // A text is taken out of the set once its row is marked, and the loop ends with the set
        // empty: with two texts chosen among many rows it stops at the second one found.
        if (live && chosen.erase(live.get())) markRow(i, true);
    }
    Refresh();
}

bool TextManager::deselect(const boost::weak_ptr<Text>& weak) {
    // This reaches only the rows that have a window; the loop below clears the mark stored for the
    // others. The result tells beforeDeleteDocument whether the selection changed.
    const bool found = panels::deselectEntity(data.selections, getTextLabels(), weak);
    if (auto text = weak.lock())
        for (Row& row : rows)
            if (!row.window && row.text.lock() == text) row.marked = false;
    return found;
}

// Sends no notification. The callers do that once the new selection is complete, so observers do
// not see the empty state in between.
void TextManager::deselectAll() {
    for (size_t i = 0; i < rows.size(); ++i) markRow(i, false);
    data.selections.clear();
    Refresh();
}

// A mark lives in one place at a time: in the window when the row has one, else in the record.
// Writing row.marked beside a window would have no effect, since hideRow overwrites it.
void TextManager::markRow(size_t index, bool on) {
    Row& row = rows[index];
    if (row.window)
        row.window->setSelected(on, true);
    else
        row.marked = on;
}

bool TextManager::isSelected(const boost::weak_ptr<Text>& weak) const {
    auto text = weak.lock();
    // Entries whose texts have died lock to null, so a dead argument would otherwise match one of
    // them.
    if (!text) return false;
    for (const auto& entry : data.selections)
        if (entry.lock() == text) return true;
    return false;
}

bool TextManager::notifyTextSelection() {
    return notifyTextManagerAction(TextManagerAction::SELECT_TEXT) == NEXT_SLOT;
}

void TextManager::notifyOpenText() { notifyTextManagerAction(TextManagerAction::OPEN_TEXT); }

void TextManager::enableMode(int mode, bool on) { panels::switchMode(state.mode, mode, on); }

void TextManager::enableMutliSelection() {
    // Single and multi selection exclude each other, and switching to either of them also lifts a
    // lock.
    enableMode(TextManagerMode::MULTI_SELECTION, true);
    enableMode(TextManagerMode::SELECTION_LOCKED | TextManagerMode::SINGLE_SELECTION, false);
}

void TextManager::enableSingleSelection() {
    enableMode(TextManagerMode::SINGLE_SELECTION, true);
    enableMode(TextManagerMode::SELECTION_LOCKED | TextManagerMode::MULTI_SELECTION, false);
}

// ------------------------------------------------------- texts and dialog

void TextManager::newText() {
    auto project = Project::getActiveProject();
    if (!project) return;
    const std::wstring title = DocumentRegistry::testTitle(uiText("UNNAMED_TEXT").ToStdWstring(), project);
    Command* create = DocumentCommand::createNewTextCommand(title, project);
    create->execute();
    // The command does not hand back what it made, so the text is fetched as the most recent
    // document. That has to happen before the memo command runs, after which the most recent
    // document is the memo.
    auto text = boost::dynamic_pointer_cast<Text>(DocumentRegistry::getRecent());
    if (!text) return;
    Command* memo = DocumentCommand::createNewMemoCommand(text);
    create->bundleWith(memo);
    memo->execute();
    if (auto recent = boost::dynamic_pointer_cast<Memo>(DocumentRegistry::getRecent())) text->setMemo(recent);
    select(text);
    showTextEditDlg(text, nullptr);
}

wxPoint TextManager::getDefaultEditDlgPos() { return panels::editDialogAnchor(this, newTextButton, nullptr); }

void TextManager::showTextEditDlg(const boost::shared_ptr<Text>& text, TextLabel* row) {
    if (!textEditDlg || !text) return;
    // Hidden while it gets its text and place, so that it is not seen jumping from one row to
    // another.
    textEditDlg->Hide();
    if (determineScale() != textEditDlg->determineScale())
        textEditDlg->centreOn(wxWindow::FindWindowById(MainFrame::WINDOW_ID));
    wxPoint anchor = panels::editDialogAnchor(this, newTextButton, row);
    // The anchor is the point beside the row that the dialog points at; the window itself begins
    // higher by this offset.
    anchor.y -= textEditDlg->getDefaultPositionOffset();
    textEditDlg->setText(text);
    textEditDlg->SetPosition(anchor);
    textEditDlg->Show();
}

void TextManager::editText(const boost::shared_ptr<Text>& text) {
    if (!textEditDlg) return;
    // The dialog needs a window to point at, so a row out of view is given one first. A text that
    // is not in the list opens nothing.
    if (TextLabel* row = takeTextLabel(text)) showTextEditDlg(text, row);
}

void TextManager::onToolBar(wxCommandEvent& event) {
    // The lock keeps the text alive through the whole handler, also after the tool bar has given
    // up its assignment and the delete command is running.
    auto text = toolPopup->getAssignedText().lock();
    if (!text) return;
    switch (event.GetId()) {
        case 165:
            if (TextLabel* row = findTextLabel(text)) showTextEditDlg(text, row);
            break;
        case 166: {
            // Has to come before the command: the deletion comes back through
            // beforeDeleteDocument, which destroys the row window the bar may sit on.
            toolPopup->removeAssignment();
            panels::executeInBracket(CommandContext::TEXT_PANEL_ACTION, text->getProject(),
                                     DocumentCommand::createDeleteDocumentCommand(text));
            break;
        }
        case 167:
            PinBoard::getInstance(nullptr)->addPinable(Pinable(text));
            toolPopup->removeAssignment();
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------ row drags

void TextManager::detachDragReceiver() { rowDrag.detach(); }

void TextManager::updateToolBar() {
    auto* row = dynamic_cast<TextLabel*>(DragClipboard::getDragObject());
    const bool dragging = row && DragClipboard::isDragingFor(DRAG_TEXT);
    auto assigned = toolPopup->getAssignedText().lock();
    // A drag of the very text the bar is assigned to does not switch its drag mode on; a drag of
    // another text does.
    toolPopup->enableDragMode(dragging && !(assigned && row->getText().lock() == assigned));
}

void TextManager::onMove(wxMouseEvent& event) {
    // A motion without a held button means that no drag is going on any more, so whatever the
    // clipboard still holds is dropped.
    if (event.GetEventType() != wxEVT_MOTION || !anyButtonDown(event)) {
        DragClipboard::clear();
        updateToolBar();
        return;
    }
    rowDrag.follow([](Dragable* followed) -> std::optional<int> {
        auto* row = dynamic_cast<TextLabel*>(followed);
        auto text = row ? row->getText().lock() : boost::shared_ptr<Text>();
        if (!text) return std::nullopt;
        // Rows stand in the registry's order, so the text's index there serves as the index of the
        // dragged row. A text that has died gives nothing instead.
        return DocumentRegistry::getTextIndex(text);
    });
}

bool TextManager::handleEvent(wxEvent& event) {
    panels::PointerPlace where;
    if (!panels::isRowDragRelease(
            event, this, toolPopup, dragCatcher, [this](wxMouseEvent& e) { onMove(e); }, [this] { detachDragReceiver(); }, where))
        return true;
    wxWindow* beforeRow = nullptr;
    // The row it lands before may be out of view: its text comes by index.
    const int beforeIndex = rowDrag.getBeforeIndex();
    Dragable* dropped = rowDrag.release(where, beforeRow);
    bool goOn = true;
    if (!where.inside || where.overToolBar) {
        // Dropped elsewhere (on a group, say): that panel decides.
    } else if (dropped) {
        MainFrame::MainLocker locker;
        auto* dragged = dynamic_cast<TextLabel*>(dropped);
        auto text = dragged ? dragged->getText().lock() : boost::shared_ptr<Text>();
        if (text) {
            boost::shared_ptr<Text> before;
            // With three rows, index 1 gives the text of the second row to land before; index 3,
            // past the last row, leaves before null, and the text goes to the end.
            if (beforeIndex >= 0 && beforeIndex < static_cast<int>(rows.size()))
                before = rows[static_cast<size_t>(beforeIndex)].text.lock();
            // The clipboard refers to the dragged window, which the move is about to destroy, so
            // the drag is ended completely before the command runs.
            DragClipboard::clear();
            dragged->cancelDrag();
            // The move destroys the dragged row; it is not touched afterwards.
            DocumentCommand::createMoveCommand(text, before)->execute();
        }
        updateToolBar();
        // The drop is used up by this list. Every other outcome returns true and leaves the event
        // to go on.
        goOn = false;
    } else {
        DragClipboard::clear();
        updateToolBar();
    }
    dragCatcher.disarm();
    return goOn;
}

// ---------------------------------------------------------- notifications

void TextManager::afterCreateDocument(Document* document) {
    auto text = asText(document);
    if (!text) return;
    insertTextlabel(text);
    reLayout();
    notifyTextSelection();
}

void TextManager::afterUpdateDocument(DocumentEvent event) {
    if (static_cast<int>(event.getProperty()) != 8) return;
    auto text = asText(event.getDocument());
    const int index = rowIndexOf(text);
    // Also covers a document that is not a text, since rowIndexOf gives -1 for null.
    if (index < 0) return;
    if (TextLabel* row = rows[static_cast<size_t>(index)].window) {
        // A row with a window fits itself to the list's width, while one without gets its spacer
        // measured anew. Either may change its height, so the list is laid out in both cases.
        row->fixMinSize(wxSize(rowsPanel->GetSize().x, -1));
        row->updateToolTip();
    } else if (wxSizerItem* item = rowItem(static_cast<size_t>(index))) {
        item->SetMinSize(rowSizeFor(text));
    }
    reLayout();
}

void TextManager::beforeDeleteDocument(Document* document) {
    auto text = asText(document);
    if (!text) return;
    // Only the undo of the step that brought the text in, with nothing chosen
    // since, shows again what was shown before; any other deletion just
    // takes the text out of the selection.
    const bool remembered = selectedInstead.lock() == text;
    const bool undoneArrival = remembered && isBeingUndone(text);
    // Example: A is chosen and a new text B arrives through select(). Undoing that deletes B, the
    // selection becomes empty, and A is chosen again. Had the user clicked C in between, the
    // memory would be gone and the undo would only take B out.
    if (deselect(text)) {
        if (data.selections.empty() && undoneArrival) restoreReplacedSelection(text);
        notifyTextSelection();
    }
    // Done for an ordinary deletion too: once the text that replaced the selection is gone, the
    // remembered one has no occasion left to return.
    if (remembered) forgetReplacedSelection();
    removeTextlabel(text);
    reLayout();
}

bool TextManager::isBeingUndone(const boost::shared_ptr<Text>& text) {
    const auto stack = CommandRegistry::getCommandStack(text->getProject());
    // A project without a command stack counts as not undoing.
    return stack && stack->isUndoing();
}

void TextManager::forgetReplacedSelection() {
    selectedInstead.reset();
    replacedSelection.clear();
}

void TextManager::restoreReplacedSelection(const boost::shared_ptr<Text>& going) {
    // Collected into a list of its own before the memory is cleared. The text being deleted is
    // still alive at this point and has to be left out by name, besides those that have died. If
    // none remains, the selection stays empty.
    std::list<boost::weak_ptr<Text>> back;
    for (const auto& entry : replacedSelection)
        if (auto live = entry.lock(); live && live != going) back.push_back(live);
    forgetReplacedSelection();
    if (back.empty()) return;
    data.selections = back;
    for (size_t i = 0; i < rows.size(); ++i)
        for (const auto& entry : back)
            if (rows[i].text.lock() == entry.lock()) markRow(i, true);
}

void TextManager::afterMoveDocument(Document* document) {
    auto text = asText(document);
    if (!text) return;
    // The row is removed and put in again at the text's new index, without a window or mark, so
    // the mark is restored below. data.selections does not change, and therefore no notification
    // is sent.
    const bool selected = isSelected(text);
    removeTextlabel(text);
    insertTextlabel(text);
    if (selected) {
        const int index = rowIndexOf(text);
        if (index >= 0) markRow(static_cast<size_t>(index), true);
    }
    reLayout();
}

// The project is not looked at: the list is emptied whichever one is being cleared.
void TextManager::beforeClearRegistries(Project*) { clear(); }

void TextManager::onPreferenceEvent(wxString key, PreferenceEventType) {
    if (key == KEY_NEW_TEXT)
        createTooltips();
    else if (key == LINES_TEXTS)
        updateLines();
}
