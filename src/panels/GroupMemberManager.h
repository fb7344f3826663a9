#pragma once
// The member list of the group view: a head line with the shown group's name
// and one chip per member text, in member order. A chip's remove button takes
// its text out of the group; dragging a chip up or down changes the member
// order. A hint text stands in for the chips when no group is shown or the
// group is empty. The chips follow the group registry, never the commands
// the panel runs.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/panel.h>

#include "GlobalEventManager.h"
#include "controllers/DataTransceiver.h"
#include "data/Group.h"
#include "data/GroupRegistryObserver.h"
#include "gui/PPISupport.h"
#include "panels/PanelUtils.h"
#include "utils/signals/GroupMemberManagerActionObserveable.h"

class FilterItem;
class Text;
class VnExtendedLabel;
class VnLabel;
class VnScrollPanel;

struct GroupMemberManagerData {
    // The shown group; empty when none is shown.
    boost::weak_ptr<Group> group;
};

struct GroupMemberManagerState {
    bool active = false;
};

class GroupMemberManager : public wxPanel,
                           public GlobalEventCatcher,
                           public GroupMemberManagerActionObserveable,
                           public PPISupport,
                           public DataTransceiver<GroupMemberManagerData, GroupMemberManagerState>,
                           public GroupRegistryObserver {
public:
    static constexpr int WINDOW_ID = 287;
    static constexpr int DROP_MARKER_ID = 110;
    static constexpr int SCROLL_BAR_ID = 117;

    static GroupMemberManager* create(wxWindow* parent, wxWindowID id = WINDOW_ID,
                                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~GroupMemberManager() override;

    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;
    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;
    void setData(GroupMemberManagerData data) override;
    bool handleEvent(wxEvent& event) override;

    void activate(bool active);
    bool isActive() const { return state.active; }
    void clear();
    void initLabels();
    void addMemberItem(const boost::shared_ptr<Text>& text);
    void updateNoSelectionLabel(const boost::shared_ptr<Group>& group);
    FilterItem* findItemLabel(const boost::shared_ptr<Text>& text) const;
    void detachDragReceiver();
    void layoutComponents();
    void onMove(wxMouseEvent& event);
    void onFilterItem(wxCommandEvent& event);

    VnLabel* getHeadLabel() const { return headLabel; }
    VnExtendedLabel* getNoSelectionLabel() const { return noSelectionLabel; }
    wxWindow* getMemberPanel() const { return memberPanel; }
    wxPanel* getDragReceiver() const { return rowDrag.getMarker(); }
    std::list<FilterItem*> getMemberItems() const;

private:
    GroupMemberManager(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    void onMemberPanelPaint(wxPaintEvent& event);
    void onMemberPanelErase(wxEraseEvent&) {}
    void onLeave(wxMouseEvent&) {}
    void onEnter(wxMouseEvent&) {}

    VnScrollPanel* scrollPanel = nullptr;
    wxWindow* memberPanel = nullptr;
    wxPanel* bodyPanel = nullptr;
    VnLabel* headLabel = nullptr;
    VnExtendedLabel* noSelectionLabel = nullptr;
    panels::RowDrag rowDrag;
    panels::DragCatcher dragCatcher;

    wxDECLARE_EVENT_TABLE();
};
