/*
 * Keeps a scrolled column of group rows in step with the group registry and turns clicks, drops
 * and tool bar buttons into selection changes or GroupCommands. The commands change the data; the
 * registry callbacks (afterCreateGroup, afterUpdateGroup, beforeDeleteGroup, afterMoveGroup) then
 * insert, resize, remove or re-insert the rows. The selection is held as weak pointers in
 * data.selections and mirrored by a flag on each row, so both have to change together. A drag
 * passes through handleEvent: motion reaches onMove, and a release over a valid place runs a move
 * command. Rows are raw pointers that a command may destroy, so drag and tool popup let go of them
 * first.
 */
#include "panels/GroupManager.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "Constants.h"
#include "commands/CommandContext.h"
#include "commands/ContextCommand.h"
#include "commands/GroupCommand.h"
#include "controllers/GroupCreatorController.h"
#include "controllers/ToolBarExportViewController.h"
#include "data/GroupRegistry.h"
#include "data/Pinable.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/VnMenuPopup.h"
#include "gui/DragClipboard.h"
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "mainframe/MainFrame.h"
#include "panels/GroupLabel.h"
#include "panels/GroupToolPopup.h"
#include "panels/PanelIcons.h"
#include "panels/PanelUtils.h"
#include "panels/TextLabel.h"
#include "pins/PinBoard.h"
#include "utils/CollectionUtils.h"
#include "utils/gui/GuiUtils.h"

wxBEGIN_EVENT_TABLE(GroupManager, wxPanel)
    EVT_LEAVE_WINDOW(GroupManager::onLeave)
    EVT_ENTER_WINDOW(GroupManager::onEnter)
wxEND_EVENT_TABLE()

namespace {

using panels::anyButtonDown;
using panels::uiText;

// Rows are created as drag sources with counts, then get every row bit.
constexpr int ROW_CREATE_STYLE = 3;
// 31 is binary 11111, so the two bits of ROW_CREATE_STYLE (binary 11) stay set.
constexpr int ROW_STYLE = 31;

}  // namespace

GroupManager::GroupManager(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"), PPISupport(this),
      rowDrag(DRAG_GROUP, [](wxWindow* w) { return dynamic_cast<GroupLabel*>(w) != nullptr; }),
      dragCatcher(this) {
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_DOWN, false);
}

// The constructor leaves the child pointers null. The background colour is set before
// initialize(), since createComponents hands GetBackgroundColour() on to the scroll panel and the
// tool popup.
GroupManager* GroupManager::create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    auto* panel = new GroupManager(parent, id, pos, size);
    panel->SetBackgroundColour(wxColour(71, 71, 71));
    panel->initialize();
    panel->updatePPI();
    return panel;
}

// Undoes the registrations of the constructor and connectComponents. The two controllers are
// shared, and another panel may have put itself there meanwhile, so their pointers are cleared
// only while they still name this one. The creator controller loses the dialog before the dialog
// is destroyed.
GroupManager::~GroupManager() {
    GlobalEventManager::deregisterCatcher(this);
    GroupRegistry::deregisterObserver(*this);
    ProjectRegistry::deregisterObserver(*this);
    if (mainPrefs) mainPrefs->deregisterObserver(this);
    auto& creator = GroupCreatorController::getInstance();
    if (creator.getGroupManager() == this) {
        creator.setGroupManager(nullptr);
        creator.setGroupEditDlg(nullptr);
    }
    auto& exporter = ToolBarExportViewController::getInstance();
    if (exporter.getGroupManager() == this) exporter.setGroupManager(nullptr);
    if (groupEditDlg) groupEditDlg->Destroy();
}

void GroupManager::createComponents() {
    groupEditDlg = GroupEditDlg::create(this);
    titleLabel = new VnLabel(this, uiText("GROUP_MANAGER_LABEL"), false);
    titleLabel->SetForegroundColour(wxColour(179, 178, 178));
    newGroupButton = new VnButton(this, NEW_GROUP_BUTTON_ID, wxSize(32, 32), PANEL_ICON_PLUS, wxALIGN_CENTRE);
    newGroupMenu = new VnMenuPopup(this);
    newGroupMenu->addMenuItem(uiText("GROUP_EMPTY"), GROUP_EMPTY_ID, wxString());
    newGroupMenu->addMenuItem(uiText("GROUP_FROM_A"), GROUP_FROM_A_ID, wxString());
    newGroupMenu->addMenuItem(uiText("GROUP_FROM_B"), GROUP_FROM_B_ID, wxString());
    newGroupMenu->assign(newGroupButton, false);
    // Both entries start disabled; enableGroupFromA and enableGroupFromB switch them on.
    newGroupMenu->enableItem(GROUP_FROM_A_ID, false);
    newGroupMenu->enableItem(GROUP_FROM_B_ID, false);
    rowsScrollPanel = new VnScrollPanel(this, wxID_ANY, SCROLL_BAR_ID, wxDefaultPosition, GetSize(),
                                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    rowsScrollPanel->SetBackgroundColour(GetBackgroundColour());
    rowsScrollPanel->getScrollBar()->setVerticalPaddingTop(BaseSize<int>(2).xsmall(1));
    rowsPanel = rowsScrollPanel->getContentPanel();
    toolPopup = new GroupToolPopup(this, 164, wxDefaultPosition, wxDefaultSize);
    toolPopup->SetBackgroundColour(GetBackgroundColour());
    toolPopup->addShowPinBoardButton();
    toolPopup->addEditButton();
    toolPopup->addDeleteButton();
    toolPopup->addLabelButton(uiText("FUSION"), GroupToolPopup::FUSION_ID, wxString(), true);
    toolPopup->addLabelButton(uiText("ADD"), GroupToolPopup::ADD_ID, wxString(), true);
    toolPopup->Hide();
    // The marker becomes a child of rowsPanel, so this has to follow the creation of the scroll
    // panel, and layoutComponents, which scales the marker, has to follow this.
    rowDrag.createMarker(rowsPanel, DROP_MARKER_ID);
    layoutComponents();
}

void GroupManager::layoutComponents() {
    addScalablePanel(rowDrag.getMarker(), BaseSize<wxSize>(wxSize(-1, 5)));
    rowsScrollPanel->setPickerClr(wxColour(94, 94, 94));
    panels::styleHead(titleLabel, newGroupButton);
    // Every method that handles rows uses this sizer without a null check, so it must be set
    // before the first row is inserted or a registry notice arrives.
    rowsPanel->SetSizer(new wxBoxSizer(wxVERTICAL));
    SetMinSize(GetSize());
    SetSizer(panels::headAndListSizer(*this, titleLabel, newGroupButton, rowsScrollPanel,
                                      BaseSize<int>(21).xsmall(7), BaseSize<int>(30), BaseSize<int>(6)));
}

void GroupManager::connectComponents() {
    GroupRegistry::enregisterObserver(*this, true);
    ProjectRegistry::enregisterObserver(*this, true);
    // The two numbers are an inclusive id range. 165 to 167 are the edit, delete and pin buttons;
    // the next range needs FUSION_ID to be no greater than ADD_ID, and the menu range runs from
    // 180 to 182, which takes in GROUP_FROM_A_ID between its ends.
    Bind(wxEVT_BUTTON, &GroupManager::onToolBar, this, 165, 167);
    Bind(wxEVT_BUTTON, &GroupManager::onToolBar, this, GroupToolPopup::FUSION_ID, GroupToolPopup::ADD_ID);
    Bind(wxEVT_BUTTON, &GroupManager::onGroupLabelEvent, this, GroupLabel::WINDOW_ID);
    Bind(wxEVT_BUTTON, &GroupManager::onNewGroupButton, this, GROUP_EMPTY_ID, GROUP_FROM_B_ID);
    rowsPanel->Bind(wxEVT_PAINT, &GroupManager::onGroupPanelPaint, this);
    rowsPanel->Bind(wxEVT_ERASE_BACKGROUND, &GroupManager::onGroupPanelErase, this);
    GroupCreatorController::getInstance().setGroupManager(this);
    GroupCreatorController::getInstance().setGroupEditDlg(groupEditDlg);
    ToolBarExportViewController::getInstance().setGroupManager(this);
    if (mainPrefs) mainPrefs->registerObserver(this, LINES_GROUPS, false);
}

void GroupManager::initComponents() { newGroupButton->SetToolTip(uiText("NEW_GROUP")); }

// ------------------------------------------------------------------- rows

void GroupManager::init() {
    // Frozen so that the rows do not appear one by one. Rows are added to those already there: a
    // second call without clear() would show each group twice. Without an active project nothing
    // is added.
    rowsScrollPanel->Freeze();
    if (auto project = Project::getActiveProject())
        for (const auto& group : GroupRegistry::getAllGroups(project)) insertGrouplabel(group);
    rowsScrollPanel->Thaw();
    Layout();
    rowsScrollPanel->setForceNextLayout(true);
    rowsScrollPanel->refresh();
}

// The order matters: rows are deselected while they still exist, then the tool popup and the drop
// marker are taken out, because Clear(true) destroys each window that is still in the sizer. The
// selection is dropped without an announcement.
void GroupManager::clear() {
    deselectAll();
    toolPopup->removeAssignment();
    rowDrag.takeOutMarker();
    rowsPanel->GetSizer()->Clear(true);
}

// Lines a group name may take: 1 without preferences or with an empty entry, otherwise the stored
// number.
int GroupManager::determineLines() const {
    if (!mainPrefs || mainPrefs->GetPref(LINES_GROUPS).IsEmpty()) return 1;
    return mainPrefs->GetPrefInt(LINES_GROUPS);
}

void GroupManager::insertGrouplabel(const boost::shared_ptr<Group>& group) {
    if (!group) return;
    wxSizer* rows = rowsPanel->GetSizer();
    // The registry decides the place, so the group must already stand at its final index there.
    // Nothing checks for an existing row of the same group; afterMoveGroup removes the old one
    // first.
    const int index = GroupRegistry::getGroupIndex(group);
    auto* row = new GroupLabel(group, rowsPanel, determineLines(), wxDefaultPosition, wxDefaultSize, ROW_CREATE_STYLE);
    row->setStyle(ROW_STYLE);
    // The marker may stand among the rows; the index counts rows only.
    size_t at = 0;
    // Example: the sizer holds A, marker, B and the index is 1. A raises seen to 1 and at to 1,
    // the marker raises only at to 2, and B matches, so the new row goes in at 2, right before B.
    // If no row matches the index, at ends as the item count and the row is appended.
    int seen = 0;
    for (wxSizerItem* item : rows->GetChildren()) {
        if (dynamic_cast<GroupLabel*>(item->GetWindow()) && seen++ == index) break;
        ++at;
    }
    wxSizerItem* item = rows->Insert(at, row, 0, wxEXPAND | wxTOP | wxBOTTOM);
    addScalableBorderItem(item, BaseSize<int>(2).xsmall(1));
}

void GroupManager::removeGrouplabel(const boost::shared_ptr<Group>& group) {
    GroupLabel* row = findGroupLabel(group);
    if (!row) return;
    // The popup may be a child of the row and would be destroyed along with it, so it is released
    // first. The same goes for the drag, which must not keep a pointer to the row.
    if (toolPopup->getAssignedGroup().lock() == group || toolPopup->GetParent() == row) toolPopup->removeAssignment();
    rowDrag.forget(row);
    // Detach only takes the row out of the sizer; the window itself goes with Destroy.
    rowsPanel->GetSizer()->Detach(row);
    row->Destroy();
}

GroupLabel* GroupManager::findGroupLabel(const boost::shared_ptr<Group>& group) const {
    if (!group) return nullptr;
    for (GroupLabel* row : getGroupLabels())
        if (row->isAssociatedWith(group)) return row;
    return nullptr;
}

// Collects the rows in display order; the cast leaves out the drop marker. The result is a copy,
// so a caller may insert or remove rows while walking through it.
std::list<GroupLabel*> GroupManager::getGroupLabels() const {
    std::list<GroupLabel*> rows;
    for (wxSizerItem* item : rowsPanel->GetSizer()->GetChildren())
        if (auto* row = dynamic_cast<GroupLabel*>(item->GetWindow())) rows.push_back(row);
    return rows;
}

void GroupManager::updateLines() {
    const int lines = determineLines();
    for (GroupLabel* row : getGroupLabels()) {
        row->setMaxLines(lines);
        // The width is fixed to that of the panel and -1 leaves the height open, as the new line
        // limit can change it.
        row->fixMinSize(wxSize(rowsPanel->GetSize().x, -1));
    }
    reLayout();
}

void GroupManager::reLayout() {
    rowsScrollPanel->setForceNextLayout(true);
    // Into the height the rows take now: laid out into the height measured
    // before they changed, the rows would be squeezed until another layout.
    rowsPanel->FitInside();
    rowsPanel->Layout();
    rowsPanel->Refresh();
    rowsScrollPanel->refresh();
}

void GroupManager::onGroupPanelPaint(wxPaintEvent&) { panels::paintBackground(rowsPanel); }

// -------------------------------------------------------------- selection

void GroupManager::selectGroup(const boost::shared_ptr<Group>& group, bool replace, bool open) {
    // Announced before anything changes: a listener that calls getSelections() here still gets the
    // previous selection. SELECT_GROUP follows at the end, once data and rows agree.
    if (open) notifyOpenGroup();
    GroupLabel* row = findGroupLabel(group);
    const bool selecting = state.mode & (GroupManagerMode::SINGLE_SELECTION | GroupManagerMode::MULTI_SELECTION);
    auto found = data.selections.end();
    for (auto it = data.selections.begin(); it != data.selections.end(); ++it) {
        // A null group matches an entry whose group is gone, so such an entry can be toggled off
        // too.
        if (it->lock() == group && (group || it->expired())) {
            found = it;
            break;
        }
    }
    // Without replace, a selected group is toggled off. With multi selection and A, B selected,
    // choosing A leaves B, and choosing C leaves A, B, C. With single selection, or with replace,
    // choosing C leaves C alone. If neither selection bit is set nothing is stored, yet
    // SELECT_GROUP is still announced.
    if (!replace && selecting && found != data.selections.end()) {
        if (row) row->setSelected(false, true);
        data.selections.erase(found);
    } else {
        if (replace || !(state.mode & GroupManagerMode::MULTI_SELECTION)) deselectAll();
        if (!(state.mode & GroupManagerMode::SELECTION_LOCKED) && selecting) {
            data.selections.push_back(group);
            if (row) row->setSelected(true, true);
        }
    }
    toolPopup->updateBackground();
    notifyGroupSelection();
    Update();
}

bool GroupManager::deselect(const boost::weak_ptr<Group>& weak) {
    return panels::deselectEntity(data.selections, getGroupLabels(), weak);
}

void GroupManager::deselectAll() {
    for (GroupLabel* row : getGroupLabels()) row->setSelected(false, true);
    data.selections.clear();
    Refresh();
}

// Takes over the list as it is: an entry without a row stays in data.selections and merely has
// nothing to highlight. Nothing is announced here; setData does that.
void GroupManager::setSelections(const std::list<boost::weak_ptr<Group>>& groups) {
    deselectAll();
    data.selections = groups;
    for (const auto& entry : groups)
        if (GroupLabel* row = findGroupLabel(entry.lock())) row->setSelected(true, true);
    Refresh();
}

void GroupManager::setData(GroupManagerData newData) {
    // Handing in the selection that is already held ends here without SELECT_GROUP, so a listener
    // may pass it back without starting another round.
    if (CollectionUtils::sameItems(data.selections, newData.selections)) {
        Refresh();
        return;
    }
    setSelections(newData.selections);
    notifyGroupSelection();
    Refresh();
}

bool GroupManager::notifyGroupSelection() {
    return notifyGroupManagerAction(GroupManagerAction::SELECT_GROUP) == NEXT_SLOT;
}

SlotResult GroupManager::notifyOpenGroup() { return notifyGroupManagerAction(GroupManagerAction::OPEN_GROUP); }

void GroupManager::enableMode(int mode, bool on) { panels::switchMode(state.mode, mode, on); }

void GroupManager::enableGroupFromA(bool enable) { newGroupMenu->enableItem(GROUP_FROM_A_ID, enable); }

void GroupManager::enableGroupFromB(bool enable) { newGroupMenu->enableItem(GROUP_FROM_B_ID, enable); }

void GroupManager::onGroupLabelEvent(wxCommandEvent& event) {
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* row = dynamic_cast<GroupLabel*>(window);
    // Row events can come up from other windows as well; only enabled rows inside this panel
    // count.
    if (!row || !GuiUtils::isChildOf(this, window) || !row->IsEnabled()) return;
    auto group = row->getGroup().lock();
    switch (event.GetInt()) {
        case 1:
            // A click toggles (replace is false). The double click below passes true, so its group
            // ends up selected whatever the clicks before it toggled.
            if (isInMode(GroupManagerMode::SELECT_ON_CLICK) && group) selectGroup(group, false, false);
            Refresh();
            break;
        case 2:
            if (isInMode(GroupManagerMode::OPEN_ON_DOUBLE_CLICK) && group) selectGroup(group, true, true);
            break;
        case 3:
            toolPopup->setAssignedGroup(group);
            toolPopup->assignToEntityLabel(row);
            break;
        default:
            break;
    }
}

void GroupManager::onNewGroupButton(wxCommandEvent& event) {
    // Stored before the announcement, because listeners learn from getCreatorId() which entry was
    // chosen, for example 181 for GROUP_FROM_A_ID.
    state.creatorId = event.GetId();
    notifyGroupManagerAction(GroupManagerAction::NEW_GROUP);
}

// ---------------------------------------------------- tool bar and dialog

void GroupManager::onToolBar(wxCommandEvent& event) {
    // Held as a shared pointer for the whole method, since removeAssignment and the commands below
    // may drop other references to the group.
    auto group = toolPopup->getAssignedGroup().lock();
    if (!group) return;
    switch (event.GetId()) {
        case 165:
            if (GroupLabel* row = findGroupLabel(group)) showGroupEditDlg(group, row, false);
            break;
        case 166: {
            // The popup leaves the row before the command leads to beforeDeleteGroup, which
            // destroys that row.
            toolPopup->removeAssignment();
            panels::executeInBracket(CommandContext::GROUP_PANEL_ACTION, group->getProject(),
                                     GroupCommand::createDeleteGroupCommand(group));
            break;
        }
        case 167:
            PinBoard::getInstance(nullptr)->addPinable(Pinable(group));
            toolPopup->removeAssignment();
            break;
        case GroupToolPopup::ADD_ID: {
            auto* textRow = dynamic_cast<TextLabel*>(DragClipboard::getDragObject());
            auto text = textRow ? textRow->getText().lock() : boost::shared_ptr<Text>();
            if (text) {
                // The row was dropped here, not on itself: its drag ends now,
                // or the next press on any row would be taken for its part.
                textRow->cancelDrag();
                DragClipboard::clear();
                GroupCommand::createInsertToGroupCommand(group, text)->execute();
                toolPopup->Hide();
            }
            break;
        }
        case GroupToolPopup::FUSION_ID: {
            auto* groupRow = dynamic_cast<GroupLabel*>(DragClipboard::getDragObject());
            auto dragged = groupRow ? groupRow->getGroup().lock() : boost::shared_ptr<Group>();
            if (!dragged) break;
            // The target's name comes first: dropping "B" on "A" gives "A/B". It is built before
            // the merge, while both groups are still intact.
            const std::wstring name = group->getName() + L"/" + dragged->getName();
            toolPopup->removeAssignment();
            // Last use of the raw row pointer, as the merge may destroy the row. The shared
            // pointer to the dragged group stays valid and still supplies the project below.
            groupRow->cancelDrag();
            DragClipboard::clear();
            GroupCommand::createMergeGroupsCommand(name, group, dragged)->execute();
            // Has to be asked right after the merge, before another group becomes the most recent
            // one. If it yields null, showGroupEditDlg returns without showing anything.
            auto merged = GroupRegistry::getRecent(dragged->getProject());
            showGroupEditDlg(merged, findGroupLabel(merged), false);
            break;
        }
        default:
            break;
    }
}

void GroupManager::showGroupEditDlg(const boost::shared_ptr<Group>& group, GroupLabel* row, bool jumpToGroup) {
    if (!groupEditDlg || !group) return;
    // Hidden while it is filled and moved, so it does not jump about on the screen. The offset is
    // read after the possible recentring, not before.
    groupEditDlg->Hide();
    if (groupEditDlg->determineScale() != determineScale())
        groupEditDlg->centreOn(wxWindow::FindWindowById(MainFrame::WINDOW_ID));
    wxPoint anchor = panels::editDialogAnchor(this, newGroupButton, row);
    anchor.y -= groupEditDlg->getDefaultPositionOffset();
    groupEditDlg->setGroup(group);
    groupEditDlg->setJumpToGroup(jumpToGroup);
    groupEditDlg->SetPosition(anchor);
    groupEditDlg->Show();
}

void GroupManager::editGroup(const boost::shared_ptr<Group>& group) {
    if (!groupEditDlg || !group) return;
    if (GroupLabel* row = findGroupLabel(group)) showGroupEditDlg(group, row, false);
}

// ------------------------------------------------------------ row drags

void GroupManager::detachDragReceiver() { rowDrag.detach(); }

// Switches the popup to drop mode while a text is dragged, or a group other than the popup's own.
// Dragging A with the popup on A leaves it off, as a group cannot be merged with itself; on B it
// is turned on.
void GroupManager::updateToolBar() {
    auto* groupRow = dynamic_cast<GroupLabel*>(DragClipboard::getDragObject());
    const bool groupDrag = groupRow && DragClipboard::isDragingFor(DRAG_GROUP) &&
                           groupRow->getGroup().lock() != toolPopup->getAssignedGroup().lock();
    toolPopup->enableDragMode(groupDrag || DragClipboard::isDragingFor(DRAG_TEXT));
}

void GroupManager::onMove(wxMouseEvent& event) {
    if (event.GetEventType() != wxEVT_MOTION || !anyButtonDown(event)) return;
    // The callback gives the dragged group's present index in the registry, or nullopt if the
    // followed object is no group row or its group is gone.
    rowDrag.follow([](Dragable* followed) -> std::optional<int> {
        auto* row = dynamic_cast<GroupLabel*>(followed);
        auto group = row ? row->getGroup().lock() : boost::shared_ptr<Group>();
        if (!group) return std::nullopt;
        return GroupRegistry::getGroupIndex(group);
    });
}

// Returns true to let the event go on and false once a row was dropped. Motion and events that are
// no release of a row drag are dealt with inside isRowDragRelease and leave at the first return.
bool GroupManager::handleEvent(wxEvent& event) {
    panels::PointerPlace where;
    if (!panels::isRowDragRelease(
            event, this, toolPopup, dragCatcher, [this](wxMouseEvent& e) { onMove(e); }, [this] { detachDragReceiver(); }, where))
        return true;
    wxWindow* beforeRow = nullptr;
    Dragable* dropped = rowDrag.release(where, beforeRow);
    bool goOn = true;
    if (dropped) {
        MainFrame::MainLocker locker;
        auto* dragged = dynamic_cast<GroupLabel*>(dropped);
        auto group = dragged ? dragged->getGroup().lock() : boost::shared_ptr<Group>();
        if (group) {
            // The static cast holds because rowDrag was constructed with a test that accepts only
            // GroupLabel windows. A null beforeRow gives a null group to the command.
            auto* beforeLabel = static_cast<GroupLabel*>(beforeRow);
            auto before = beforeLabel ? beforeLabel->getGroup().lock() : boost::shared_ptr<Group>();
            // The move re-inserts the group's row, destroying the dragged one:
            // the drag ends before the command runs.
            DragClipboard::clear();
            dragged->cancelDrag();
            GroupCommand::createMoveGroupCommand(group, before)->execute();
        }
        updateToolBar();
        goOn = false;
    }
    // Reached after each release, with or without a drop, so the catcher does not stay armed for
    // the next press.
    dragCatcher.disarm();
    return goOn;
}

// ---------------------------------------------------------- notifications

void GroupManager::onElementStyleChange(const ElementStyleEvent& event) {
    // The rows hear of the style in their own turn, which may come after
    // this list's: each takes it now, so that the layout below measures
    // every row at its new size (a second notice changes nothing).
    for (GroupLabel* row : getGroupLabels()) row->notifyElementStyleChange(event);
    PPISupport::onElementStyleChange(event);
}

void GroupManager::updateSizes() {
    // Nothing else lays the rows out after a new style or display scale.
    if (rowsScrollPanel && rowsPanel) reLayout();
}

void GroupManager::afterCreateGroup(boost::weak_ptr<Group> group) {
    insertGrouplabel(group.lock());
    reLayout();
}

void GroupManager::afterUpdateGroup(boost::weak_ptr<Group> weak, Group::Property property) {
    if (property != Group::NAME && property != Group::MEMBERS) return;
    GroupLabel* row = findGroupLabel(weak.lock());
    if (!row) return;
    // The count comes before the size, because the name gets only the room the count leaves and
    // may need another number of lines.
    if (property == Group::MEMBERS) row->refreshItemCount();
    row->fixMinSize(wxSize(rowsPanel->GetSize().x, -1));
    row->updateToolTip();
    reLayout();
}

void GroupManager::beforeDeleteGroup(boost::weak_ptr<Group> weak) {
    auto group = weak.lock();
    if (!group) return;
    // Deselecting searches the existing rows, so it precedes the removal of the row. Listeners are
    // told only if the group was in fact selected.
    if (deselect(group)) notifyGroupSelection();
    removeGrouplabel(group);
    rowsPanel->Layout();
    rowsPanel->Refresh();
    rowsScrollPanel->refresh();
}

void GroupManager::afterMoveGroup(boost::weak_ptr<Group> weak) {
    auto group = weak.lock();
    if (!group) return;
    GroupLabel* old = findGroupLabel(group);
    // The row is replaced by a new one at the group's new index, and a new row starts unselected,
    // so the flag is carried over. data.selections is not touched and nothing is announced, since
    // the selection itself stays the same.
    const bool selected = old && old->isSelected();
    removeGrouplabel(group);
    insertGrouplabel(group);
    if (selected)
        if (GroupLabel* row = findGroupLabel(group)) row->setSelected(true, true);
    rowsPanel->Layout();
    rowsPanel->Refresh();
    rowsScrollPanel->refresh();
}

void GroupManager::beforeClearRegistries(Project*) { clear(); }

void GroupManager::onPreferenceEvent(wxString key, PreferenceEventType) {
    if (key == LINES_GROUPS) updateLines();
}
