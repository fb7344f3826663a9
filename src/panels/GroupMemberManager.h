#pragma once
// The member list of the group view: a head line with the shown group's name
// and one chip per member text, in member order. A chip's remove button takes
// its text out of the group; dragging a chip up or down changes the member
// order. A hint text stands in for the chips when no group is shown or the
// group is empty. The chips follow the group registry, never the commands
// the panel runs. Only the chips in view (and a few rows around them) are
// windows; the other rows are spacers of their chips' sizes, so that a group
// of thousands of texts shows as fast as one of a few.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/panel.h>

#include <vector>

#include "GlobalEventManager.h"
#include "controllers/DataTransceiver.h"
#include "data/Group.h"
#include "data/GroupRegistryObserver.h"
#include "gui/PPISupport.h"
#include "panels/PanelUtils.h"
#include "utils/signals/GroupMemberManagerActionObserveable.h"

class FilterItem;
class GroupMemberItem;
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
    // The chip of the text while its row is in view, else null.
    FilterItem* findItemLabel(const boost::shared_ptr<Text>& text) const;
    void detachDragReceiver();
    void layoutComponents();
    void onMove(wxMouseEvent& event);
    void onFilterItem(wxCommandEvent& event);

    VnLabel* getHeadLabel() const { return headLabel; }
    VnExtendedLabel* getNoSelectionLabel() const { return noSelectionLabel; }
    wxWindow* getMemberPanel() const { return memberPanel; }
    wxPanel* getDragReceiver() const { return rowDrag.getMarker(); }
    // The chips of the rows in view, in member order.
    std::list<FilterItem*> getMemberItems() const;
    // The texts of all rows, in member order.
    std::vector<boost::shared_ptr<Text>> getMemberTexts() const;
    // Gives the rows coming into view their chips and takes them from rows
    // gone out of view.
    void updateShownRows();
    void afterPPIChanged() override;

private:
    GroupMemberManager(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    void onMemberPanelPaint(wxPaintEvent& event);
    void onMemberPanelErase(wxEraseEvent&) {}
    void onLeave(wxMouseEvent&) {}
    void onEnter(wxMouseEvent&) {}
    void onMemberPanelSize(wxSizeEvent& event);

    struct Row {
        boost::weak_ptr<Text> text;
        GroupMemberItem* window = nullptr;
    };
    using ScrollWatch = panels::ScrollFollower<GroupMemberManager, &GroupMemberManager::updateShownRows>;

    wxSize rowSizeFor(const boost::shared_ptr<Text>& text);
    GroupMemberItem* takeChip(const boost::shared_ptr<Text>& text);
    void showRow(size_t index, wxSizerItem* item);
    void hideRow(size_t index, wxSizerItem* item);
    bool isHeld(const GroupMemberItem* chip) const;
    void orderChips();
    void trimChipPool();

    VnScrollPanel* scrollPanel = nullptr;
    wxWindow* memberPanel = nullptr;
    wxPanel* bodyPanel = nullptr;
    VnLabel* headLabel = nullptr;
    VnExtendedLabel* noSelectionLabel = nullptr;
    panels::RowDrag rowDrag;
    panels::DragCatcher dragCatcher;
    std::vector<Row> rows;
    // Hidden chips of rows gone out of view, for the rows coming into view.
    std::vector<GroupMemberItem*> chipPool;
    // Measures the rows without a chip; hidden, outside the member list.
    GroupMemberItem* measuringChip = nullptr;
    int rowHeight = 0;
    ScrollWatch scrollWatch{this};
    panels::RowsInView rowsInView;

    wxDECLARE_EVENT_TABLE();
};
