/*
 * Shows the texts of one group as a long list in which only the rows in view own a window. Each
 * member has a Row and a sizer item, at first a spacer of the chip's size; updateShownRows turns
 * spacers into chips and back as rows enter and leave the view, recycling the chips through
 * chipPool. Selecting a group runs setData, which rebuilds the list in initLabels; a change of the
 * members does the same through afterUpdateGroup. Dragging or removing a chip only executes a
 * GroupCommand, and the list follows from the registry's notice.
 */
#include "panels/GroupMemberManager.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "commands/GroupCommand.h"
#include "data/GroupRegistry.h"
#include "data/Text.h"
#include "filters/gui/FilterItem.h"
#include "gui/DragClipboard.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "mainframe/MainFrame.h"
#include "panels/GroupMemberItem.h"
#include "panels/PanelUtils.h"
#include "utils/gui/GuiUtils.h"

wxBEGIN_EVENT_TABLE(GroupMemberManager, wxPanel)
    EVT_LEAVE_WINDOW(GroupMemberManager::onLeave)
    EVT_ENTER_WINDOW(GroupMemberManager::onEnter)
wxEND_EVENT_TABLE()

namespace {

using panels::anyButtonDown;
using panels::uiText;

const wxColour BODY_CLR(236, 236, 236);
// Hidden chips kept beyond the ones in view: every hidden child of the member
// list is moved at each scroll step too.
constexpr size_t SPARE_CHIPS = 2;

// The member list: its rows one below the other, each as tall as it asks and
// as wide as the list, as the toolkit's vertical box places them. The box
// walks all its rows once more for every row of fixed height, which takes a
// list of thousands of rows a noticeable while at every layout.
class MemberListSizer : public wxBoxSizer {
public:
    MemberListSizer() : wxBoxSizer(wxVERTICAL) {}

    // A single shown row with a proportion or without wxEXPAND sends the whole list to the base
    // class, since the quick path below handles neither. Hidden rows are not considered.
    void RepositionChildren(const wxSize& minSize) override {
        for (wxSizerItem* item : m_children) {
            if (item->IsShown() && (item->GetProportion() != 0 || !(item->GetFlag() & wxEXPAND))) {
                wxBoxSizer::RepositionChildren(minSize);
                return;
            }
        }
        // One pass with a running offset: shown rows of heights 28, 28 and 44 land at 0, 28 and 56
        // below the top. The heights include the borders, and a hidden row takes no room.
        wxPoint at = m_position;
        for (wxSizerItem* item : m_children) {
            if (!item->IsShown()) continue;
            const int height = item->GetMinSizeWithBorder().y;
            item->SetDimension(at, wxSize(m_size.x, height));
            at.y += height;
        }
    }
};

}  // namespace

GroupMemberManager::GroupMemberManager(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"), PPISupport(this),
      rowDrag(DRAG_GROUP_MEMBER, [](wxWindow* w) { return dynamic_cast<FilterItem*>(w) != nullptr; }),
      dragCatcher(this) {
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_DOWN, false);
}

GroupMemberManager* GroupMemberManager::create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size) {
    auto* panel = new GroupMemberManager(parent, id, pos, size);
    panel->initialize();
    return panel;
}

GroupMemberManager::~GroupMemberManager() {
    GlobalEventManager::deregisterCatcher(this);
    GroupRegistry::deregisterObserver(*this);
}

void GroupMemberManager::createComponents() {
    SetBackgroundColour(wxColour(255, 255, 255));
    headLabel = new VnLabel(this, uiText("GROUP_MEMBER_MANAGER_STD_HEAD_LABEL"), true);
    headLabel->setFont(FILTER_MAIN_FONT);
    headLabel->SetBackgroundColour(GetBackgroundColour());
    bodyPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    bodyPanel->SetDoubleBuffered(true);
    bodyPanel->SetBackgroundColour(BODY_CLR);
    noSelectionLabel = new VnExtendedLabel(bodyPanel, uiText("GROUP_MEMBER_MANAGER_NO_GROUP_SELECTED"));
    noSelectionLabel->setMultiline(true);
    noSelectionLabel->setFont(FILTER_NORMAL_FONT);
    noSelectionLabel->SetBackgroundColour(BODY_CLR);
    scrollPanel = new VnScrollPanel(bodyPanel, wxID_ANY, SCROLL_BAR_ID, wxDefaultPosition, GetSize(),
                                    wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    scrollPanel->SetBackgroundColour(BODY_CLR);
    scrollPanel->setPickerClr(wxColour(207, 205, 210));
    scrollPanel->setScrollBarWidth(BaseSize<int>(16).xsmall(12), BaseSize<int>(8).xsmall(6));
    memberPanel = scrollPanel->getContentPanel();
    // Set before the marker is created and before any row is added; the row methods use this sizer
    // without a null check.
    memberPanel->SetSizer(new MemberListSizer());
    rowDrag.createMarker(memberPanel, DROP_MARKER_ID);
    // Rows out of view are spacers without a window, and the drag has to reckon with them too.
    rowDrag.setSpacerRows(true);
    addScalablePanel(rowDrag.getMarker(), BaseSize<wxSize>(wxSize(-1, 5)));
    layoutComponents();
}

void GroupMemberManager::layoutComponents() {
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(headLabel, 0, wxEXPAND);
    addScalableSpacer(main, BaseSize<int>(24).xsmall(16));
    main->Add(bodyPanel, 1, wxEXPAND);
    auto* body = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(body, BaseSize<int>(32).xsmall(24));
    // The hint and the list below have the same proportion, so they share the height while both
    // are shown; once the hint is hidden the list gets all of it.
    wxSizerItem* hint = body->Add(noSelectionLabel, 1, wxEXPAND | wxLEFT | wxRIGHT);
    addScalableBorderItem(hint, BaseSize<int>(24));
    auto* list = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(list, BaseSize<int>(24));
    list->Add(scrollPanel, 1, wxEXPAND);
    addScalableSpacer(list, BaseSize<int>(8).xsmall(16));
    body->Add(list, 1, wxEXPAND);
    addScalableSpacer(body, BaseSize<int>(32).xsmall(24));
    bodyPanel->SetSizer(body);
    SetSizer(main);
}

void GroupMemberManager::connectComponents() {
    GroupRegistry::enregisterObserver(*this, true);
    Bind(wxEVT_BUTTON, &GroupMemberManager::onFilterItem, this, FilterItem::WINDOW_ID);
    memberPanel->Bind(wxEVT_PAINT, &GroupMemberManager::onMemberPanelPaint, this);
    memberPanel->Bind(wxEVT_ERASE_BACKGROUND, &GroupMemberManager::onMemberPanelErase, this);
    // Another size brings other rows into view, so chips have to be handed out again.
    memberPanel->Bind(wxEVT_SIZE, &GroupMemberManager::onMemberPanelSize, this);
    scrollPanel->getContentPanel()->connectScrollPanelWindowAction(ScrollPanelWindowAction::SCROLLED,
                                                                   &ScrollWatch::scrolled, &scrollWatch);
}

void GroupMemberManager::initComponents() { updatePPI(); }

// Returns only the rows that own a chip at the moment, not all members; getMemberTexts covers the
// whole list.
std::list<FilterItem*> GroupMemberManager::getMemberItems() const {
    std::list<FilterItem*> items;
    for (const Row& row : rows)
        if (row.window) items.push_back(row.window);
    return items;
}

// One entry per row, in list order, and null for a text that no longer exists, so positions match
// those in rows.
std::vector<boost::shared_ptr<Text>> GroupMemberManager::getMemberTexts() const {
    std::vector<boost::shared_ptr<Text>> texts;
    for (const Row& row : rows) texts.push_back(row.text.lock());
    return texts;
}

void GroupMemberManager::setData(GroupMemberManagerData newData) {
    auto next = newData.group.lock();
    // The same group again changes nothing; a shown group that is gone with
    // its project is not the same as none.
    const bool same = !data.group.owner_before(newData.group) && !newData.group.owner_before(data.group);
    if (same) return;
    // Stored before initLabels, which reads data.group. Listeners are told last, when the head and
    // the rows already show the new group.
    data.group = newData.group;
    updateNoSelectionLabel(next);
    if (next) {
        headLabel->setLabel(wxString(next->getName()));
        headLabel->SetToolTip(wxString(next->getName()));
    } else {
        headLabel->setLabel(uiText("GROUP_MEMBER_MANAGER_STD_HEAD_LABEL"));
        headLabel->UnsetToolTip();
    }
    initLabels();
    notifyGroupMemberManagerAction(GroupMemberManagerAction::CHANGE_GROUP);
}

void GroupMemberManager::activate(bool active) {
    state.active = active;
    notifyGroupMemberManagerAction(active ? GroupMemberManagerAction::ACTIVATE_MANAGER
                                          : GroupMemberManagerAction::DEACTIVATE_MANAGER);
}

// The marker is taken out first because Clear(true) destroys the windows in the sizer. Pooled
// chips belong to no sizer item and need a Destroy of their own. The measuring chip is kept for
// the next group.
void GroupMemberManager::clear() {
    rowDrag.takeOutMarker();
    memberPanel->GetSizer()->Clear(true);
    rows.clear();
    for (GroupMemberItem* chip : chipPool) chip->Destroy();
    chipPool.clear();
}

void GroupMemberManager::updateNoSelectionLabel(const boost::shared_ptr<Group>& group) {
    if (!group) {
        noSelectionLabel->setLabel(uiText("GROUP_MEMBER_MANAGER_NO_GROUP_SELECTED"));
        noSelectionLabel->Show();
    } else if (group->empty()) {
        noSelectionLabel->setLabel(uiText("GROUP_MEMBER_MANAGER_EMPTY_GROUP_SELECTED"));
        noSelectionLabel->Show();
    } else {
        noSelectionLabel->Hide();
    }
    // Showing or hiding the hint does not move anything by itself; the space is shared out anew
    // here.
    Layout();
    bodyPanel->Layout();
}

void GroupMemberManager::initLabels() {
    clear();
    auto group = data.group.lock();
    if (group) {
        // Members that are gone or are not a Text get no row.
        for (const auto& member : group->getMember())
            if (auto text = boost::dynamic_pointer_cast<Text>(member.lock())) addMemberItem(text);
    }
    Layout();
    bodyPanel->Layout();
    scrollPanel->setForceNextLayout(true);
    scrollPanel->refresh();
    // Comes last: which rows are in view is known only after the spacers have been laid out.
    updateShownRows();
}

void GroupMemberManager::addMemberItem(const boost::shared_ptr<Text>& text) {
    // The row comes in as a spacer of its chip's size; a chip takes its place
    // when it is in view.
    const wxSize size = rowSizeFor(text);
    wxSizerItem* item = memberPanel->GetSizer()->Add(size.x, size.y, 0, wxEXPAND | wxTOP | wxBOTTOM);
    addScalableBorderItem(item, BaseSize<int>(2).xsmall(1));
    // rows and the sizer items grow together: leaving out the drop marker, the item at position i
    // belongs to rows[i]. afterPPIChanged relies on this.
    rows.push_back(Row{text, nullptr});
}

// Null does not mean that the text is no member: its row may just be out of view and have no chip.
FilterItem* GroupMemberManager::findItemLabel(const boost::shared_ptr<Text>& text) const {
    if (!text) return nullptr;
    for (const Row& row : rows)
        if (row.window && row.text.lock() == text) return row.window;
    return nullptr;
}

// ------------------------------------------------------------ rows in view

wxSize GroupMemberManager::rowSizeFor(const boost::shared_ptr<Text>& text) {
    if (!measuringChip) {
        // Outside the member list: a hidden child there is moved at every scroll step.
        measuringChip = new GroupMemberItem(this, text);
        measuringChip->Hide();
    }
    // A single hidden chip measures the texts in turn, so no window per member is needed. The
    // height measured last is kept in rowHeight and passed to the view calculation.
    const wxSize size = measuringChip->bestSizeFor(text);
    rowHeight = size.y;
    return size;
}

GroupMemberItem* GroupMemberManager::takeChip(const boost::shared_ptr<Text>& text) {
    GroupMemberItem* chip = nullptr;
    if (chipPool.empty()) {
        chip = new GroupMemberItem(memberPanel, text);
    } else {
        chip = chipPool.back();
        chipPool.pop_back();
        // A recycled chip still carries its former row's text, perhaps the dark drag fill, and a
        // cached best size. All three are reset, or the row would be laid out at the size of
        // another text.
        chip->setData(boost::weak_ptr<Memoable>(boost::static_pointer_cast<Memoable>(text)));
        chip->setDragMode(false);
        chip->InvalidateBestSize();
    }
    chip->Show();
    return chip;
}

void GroupMemberManager::showRow(size_t index, wxSizerItem* item) {
    Row& row = rows[index];
    auto text = row.text.lock();
    // A row that already has a chip is left alone, and a row whose text is gone stays a spacer.
    if (!text || !item || row.window) return;
    GroupMemberItem* chip = takeChip(text);
    item->AssignWindow(chip);
    // The item now points to the chip, and this makes the chip point back to the sizer.
    chip->SetContainingSizer(memberPanel->GetSizer());
    row.window = chip;
}

void GroupMemberManager::hideRow(size_t index, wxSizerItem* item) {
    Row& row = rows[index];
    GroupMemberItem* chip = row.window;
    if (!chip || !item) return;
    // The drag must let go of the chip before it is pooled, as it may come back for a different
    // text.
    rowDrag.forget(chip);
    // The spacer keeps the row's place at the size the chip had there.
    const wxSize size = chip->GetEffectiveMinSize();
    chip->Hide();
    // The item drops the window without destroying it; the chip remains a hidden child of
    // memberPanel, ready for takeChip.
    item->AssignSpacer(size);
    row.window = nullptr;
    chipPool.push_back(chip);
}

// A chip that is dragged, followed or has the focus, itself or in a direct child, must keep its
// row even out of view. Only ask for a row that has a chip: a null chip would count as held
// whenever no member chip is being dragged.
bool GroupMemberManager::isHeld(const GroupMemberItem* chip) const {
    const wxWindow* focus = wxWindow::FindFocus();
    return dynamic_cast<GroupMemberItem*>(DragClipboard::getDragObject()) == chip ||
           dynamic_cast<GroupMemberItem*>(rowDrag.getFollowed()) == chip ||
           (focus && (focus == chip || focus->GetParent() == chip));
}

// Recycled chips keep their old place among the children. If the chip of row 0 now serves row 10,
// the tab key would still reach it first; chaining each chip after the one above restores the list
// order.
void GroupMemberManager::orderChips() {
    GroupMemberItem* previous = nullptr;
    for (const Row& row : rows) {
        if (!row.window) continue;
        if (previous) row.window->MoveAfterInTabOrder(previous);
        previous = row.window;
    }
}

// Example: with five chips in the pool, three are destroyed and two stay as spares.
void GroupMemberManager::trimChipPool() {
    while (chipPool.size() > SPARE_CHIPS) {
        chipPool.back()->Destroy();
        chipPool.pop_back();
    }
}

void GroupMemberManager::updateShownRows() {
    // Size events can still arrive while the window is being torn down.
    if (IsBeingDeleted()) return;
    panels::RowsInView::Rows shown;
    shown.scrollPanel = scrollPanel;
    shown.rowsPanel = memberPanel;
    shown.marker = rowDrag.getMarker();
    shown.count = rows.size();
    shown.rowHeight = rowHeight;
    // The callbacks capture this and read rows by index, so rows must not be added or removed
    // during the update.
    shown.hasWindow = [this](size_t index) { return rows[index].window != nullptr; };
    shown.isHeld = [this](size_t index) { return isHeld(rows[index].window); };
    shown.show = [this](size_t index, wxSizerItem* item) { showRow(index, item); };
    shown.hide = [this](size_t index, wxSizerItem* item) { hideRow(index, item); };
    // Trimmed ahead of the layout so that surplus hidden chips are gone by then.
    shown.beforeLayout = [this] { trimChipPool(); };
    shown.afterLayout = [this] { orderChips(); };
    if (rowsInView.update(shown)) trimChipPool();
}

void GroupMemberManager::onMemberPanelSize(wxSizeEvent& event) {
    // Lets the panel's other size handling run as well.
    event.Skip();
    updateShownRows();
}

void GroupMemberManager::afterPPIChanged() {
    // The spacers take the chips' sizes at the new scale.
    if (measuringChip) measuringChip->updatePPI();
    size_t index = 0;
    for (wxSizerItem* item : memberPanel->GetSizer()->GetChildren()) {
        // The marker has no entry in rows, so it is passed over without advancing the index.
        // Counting it would size each spacer behind it for its neighbour's text.
        if (item->GetWindow() == rowDrag.getMarker()) continue;
        if (index >= rows.size()) break;
        const Row& row = rows[index++];
        // A row with a chip takes its size from the chip itself. A spacer whose text is gone keeps
        // the size it had.
        if (row.window) continue;
        if (auto text = row.text.lock()) item->SetMinSize(rowSizeFor(text));
    }
    scrollPanel->setForceNextLayout(true);
    memberPanel->Layout();
    updateShownRows();
}

void GroupMemberManager::afterUpdateGroup(boost::weak_ptr<Group> weak, Group::Property property) {
    auto group = weak.lock();
    // Notices about groups other than the shown one are ignored.
    if (!group || group != data.group.lock()) return;
    if (property == Group::MEMBERS) {
        initLabels();
        updateNoSelectionLabel(group);
        notifyGroupMemberManagerAction(GroupMemberManagerAction::CHANGE_MEMBER);
    } else if (property == Group::NAME) {
        headLabel->setLabel(wxString(group->getName()));
        headLabel->SetToolTip(wxString(group->getName()));
        Refresh();
    }
}

void GroupMemberManager::beforeDeleteGroup(boost::weak_ptr<Group> weak) {
    auto group = weak.lock();
    if (!group || group != data.group.lock()) return;
    clear();
    // The empty data differs from the shown group, so setData resets the head, shows the hint and
    // announces CHANGE_GROUP.
    setData(GroupMemberManagerData{});
}

void GroupMemberManager::onFilterItem(wxCommandEvent& event) {
    if (event.GetInt() != 1) return;
    auto group = data.group.lock();
    auto* chip = dynamic_cast<FilterItem*>(event.GetEventObject());
    if (!group || !chip) return;
    auto text = boost::dynamic_pointer_cast<Text>(chip->getData().lock());
    if (!text) return;
    // The removal rebuilds the list and may destroy the chip that sent the event, so the chip is
    // not used from here on; group and text are held by shared pointers.
    GroupCommand::createRemoveFromGroupCommand(group, text)->execute();
    notifyGroupMemberManagerAction(GroupMemberManagerAction::CHANGE_MEMBER);
}

void GroupMemberManager::onMemberPanelPaint(wxPaintEvent&) { panels::paintBackground(memberPanel); }

// ------------------------------------------------------------ chip drags

void GroupMemberManager::detachDragReceiver() { rowDrag.detach(); }

void GroupMemberManager::onMove(wxMouseEvent& event) {
    if (event.GetEventType() != wxEVT_MOTION || !anyButtonDown(event)) {
        // Motion without a pressed button means that no drag is going on, so a leftover drag
        // object is dropped.
        DragClipboard::clear();
        return;
    }
    // The index is looked up in the group by the chip's own data; nullopt if there is no member or
    // no group.
    rowDrag.follow([this](Dragable* followed) -> std::optional<int> {
        auto* dragged = dynamic_cast<GroupMemberItem*>(followed);
        auto group = data.group.lock();
        auto member = dragged ? boost::dynamic_pointer_cast<Groupable>(dragged->getData().lock())
                              : boost::shared_ptr<Groupable>();
        if (!member || !group) return std::nullopt;
        return group->getIndexOfMember(member);
    });
}

// Returns false only after a drop; for anything else the event goes on.
bool GroupMemberManager::handleEvent(wxEvent& event) {
    panels::PointerPlace where;
    if (!panels::isRowDragRelease(
            event, this, nullptr, dragCatcher, [this](wxMouseEvent& e) { onMove(e); }, [this] { detachDragReceiver(); },
            where))
        return true;
    wxWindow* beforeRow = nullptr;
    // The row landed before may be a spacer: its index names its member.
    const int beforeIndex = rowDrag.getBeforeIndex();
    Dragable* dropped = rowDrag.release(where, beforeRow);
    bool goOn = true;
    if (dropped) {
        MainFrame::MainLocker locker;
        auto* dragged = dynamic_cast<GroupMemberItem*>(dropped);
        auto member = dragged ? boost::dynamic_pointer_cast<Groupable>(dragged->getData().lock())
                              : boost::shared_ptr<Groupable>();
        auto group = data.group.lock();
        if (member && group) {
            // Example: with a before index of 3, the text of rows[3] is the one to move in front
            // of, whether that row is a chip or a spacer. An index below 0 or past the last row
            // leaves this null.
            boost::shared_ptr<Groupable> before;
            if (beforeIndex >= 0 && beforeIndex < static_cast<int>(rows.size()))
                before = rows[static_cast<size_t>(beforeIndex)].text.lock();
            DragClipboard::clear();
            // The drag ends while the chip still exists; after the command the pointer must not be
            // used.
            dragged->cancelDrag();
            // The command rebuilds the chips; the dragged one is gone afterwards.
            GroupCommand::createMoveMemberCommand(group, member, before)->execute();
        }
        goOn = false;
    } else if (where.inside) {
        // Released over the panel without a valid target: the drag object is discarded. Outside
        // the panel it is left in the clipboard.
        DragClipboard::clear();
    }
    dragCatcher.disarm();
    return goOn;
}
