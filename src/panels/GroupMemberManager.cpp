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
    memberPanel->SetSizer(new wxBoxSizer(wxVERTICAL));
    rowDrag.createMarker(memberPanel, DROP_MARKER_ID);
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
}

void GroupMemberManager::initComponents() { updatePPI(); }

std::list<FilterItem*> GroupMemberManager::getMemberItems() const {
    std::list<FilterItem*> items;
    for (wxSizerItem* item : memberPanel->GetSizer()->GetChildren())
        if (auto* chip = dynamic_cast<FilterItem*>(item->GetWindow())) items.push_back(chip);
    return items;
}

void GroupMemberManager::setData(GroupMemberManagerData newData) {
    auto next = newData.group.lock();
    // The same group again changes nothing; a shown group that is gone with
    // its project is not the same as none.
    const bool same = !data.group.owner_before(newData.group) && !newData.group.owner_before(data.group);
    if (same) return;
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

void GroupMemberManager::clear() {
    rowDrag.takeOutMarker();
    memberPanel->GetSizer()->Clear(true);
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
    Layout();
    bodyPanel->Layout();
}

void GroupMemberManager::initLabels() {
    clear();
    auto group = data.group.lock();
    if (group) {
        for (const auto& member : group->getMember())
            if (auto text = boost::dynamic_pointer_cast<Text>(member.lock())) addMemberItem(text);
    }
    Layout();
    bodyPanel->Layout();
    scrollPanel->setForceNextLayout(true);
    scrollPanel->refresh();
}

void GroupMemberManager::addMemberItem(const boost::shared_ptr<Text>& text) {
    auto* chip = new GroupMemberItem(memberPanel, text);
    wxSizerItem* item = memberPanel->GetSizer()->Add(chip, 0, wxEXPAND | wxTOP | wxBOTTOM);
    addScalableBorderItem(item, BaseSize<int>(2).xsmall(1));
}

FilterItem* GroupMemberManager::findItemLabel(const boost::shared_ptr<Text>& text) const {
    if (!text) return nullptr;
    for (FilterItem* chip : getMemberItems())
        if (chip->getData().lock() == boost::static_pointer_cast<Memoable>(text)) return chip;
    return nullptr;
}

void GroupMemberManager::afterUpdateGroup(boost::weak_ptr<Group> weak, Group::Property property) {
    auto group = weak.lock();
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
    setData(GroupMemberManagerData{});
}

void GroupMemberManager::onFilterItem(wxCommandEvent& event) {
    if (event.GetInt() != 1) return;
    auto group = data.group.lock();
    auto* chip = dynamic_cast<FilterItem*>(event.GetEventObject());
    if (!group || !chip) return;
    auto text = boost::dynamic_pointer_cast<Text>(chip->getData().lock());
    if (!text) return;
    GroupCommand::createRemoveFromGroupCommand(group, text)->execute();
    notifyGroupMemberManagerAction(GroupMemberManagerAction::CHANGE_MEMBER);
}

void GroupMemberManager::onMemberPanelPaint(wxPaintEvent&) { panels::paintBackground(memberPanel); }

// ------------------------------------------------------------ chip drags

void GroupMemberManager::detachDragReceiver() { rowDrag.detach(); }

void GroupMemberManager::onMove(wxMouseEvent& event) {
    if (event.GetEventType() != wxEVT_MOTION || !anyButtonDown(event)) {
        DragClipboard::clear();
        return;
    }
    rowDrag.follow([this](Dragable* followed) -> std::optional<int> {
        auto* dragged = dynamic_cast<GroupMemberItem*>(followed);
        auto group = data.group.lock();
        auto member = dragged ? boost::dynamic_pointer_cast<Groupable>(dragged->getData().lock())
                              : boost::shared_ptr<Groupable>();
        if (!member || !group) return std::nullopt;
        return group->getIndexOfMember(member);
    });
}

bool GroupMemberManager::handleEvent(wxEvent& event) {
    panels::PointerPlace where;
    if (!panels::isRowDragRelease(
            event, this, nullptr, dragCatcher, [this](wxMouseEvent& e) { onMove(e); }, [this] { detachDragReceiver(); },
            where))
        return true;
    wxWindow* beforeRow = nullptr;
    Dragable* dropped = rowDrag.release(where, beforeRow);
    bool goOn = true;
    if (dropped) {
        MainFrame::MainLocker locker;
        auto* dragged = dynamic_cast<GroupMemberItem*>(dropped);
        auto member = dragged ? boost::dynamic_pointer_cast<Groupable>(dragged->getData().lock())
                              : boost::shared_ptr<Groupable>();
        auto group = data.group.lock();
        if (member && group) {
            boost::shared_ptr<Groupable> before;
            if (auto* beforeItem = static_cast<FilterItem*>(beforeRow))
                before = boost::dynamic_pointer_cast<Groupable>(beforeItem->getData().lock());
            DragClipboard::clear();
            dragged->cancelDrag();
            // The command rebuilds the chips; the dragged one is gone afterwards.
            GroupCommand::createMoveMemberCommand(group, member, before)->execute();
        }
        goOn = false;
    } else if (where.inside) {
        DragClipboard::clear();
    }
    dragCatcher.disarm();
    return goOn;
}
