#pragma once
// The groups panel: the active project's groups in registry order under a
// title and a plus button with the new-group menu. Groups are selected per
// mode, opened by double click, reordered by dragging a row between others,
// merged by dropping one group on another (FUSION), given a text dropped on
// them (ADD), and edited, deleted or pinned through the hover tool bar. The
// rows follow the group registry; the panel announces through its action
// signal.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/panel.h>

#include <list>

#include "GlobalEventManager.h"
#include "PreferenceManager.h"
#include "controllers/DataTransceiver.h"
#include "data/Group.h"
#include "data/GroupRegistryObserver.h"
#include "data/ProjectRegistryObserver.h"
#include "gui/PPISupport.h"
#include "panels/PanelModes.h"
#include "panels/PanelUtils.h"
#include "utils/signals/GroupManagerActionObserveable.h"

class GroupEditDlg;
class GroupLabel;
class GroupToolPopup;
class VnButton;
class VnLabel;
class VnMenuPopup;
class VnScrollPanel;

struct GroupManagerState {
    int mode = GroupManagerMode::SELECT_ON_CLICK | GroupManagerMode::OPEN_ON_DOUBLE_CLICK;
    // The id of the new-group menu entry chosen last.
    int creatorId = -1;
};

struct GroupManagerData {
    // The selected groups in selection order.
    std::list<boost::weak_ptr<Group>> selections;
};

class GroupManager : public wxPanel,
                     public GlobalEventCatcher,
                     public GroupManagerActionObserveable,
                     public DataTransceiver<GroupManagerData, GroupManagerState>,
                     public PPISupport,
                     public PreferenceObserver,
                     public ProjectRegistryObserver,
                     public GroupRegistryObserver {
public:
    static constexpr int WINDOW_ID = 108;
    static constexpr int DROP_MARKER_ID = 110;
    static constexpr int SCROLL_BAR_ID = 117;
    static constexpr int NEW_GROUP_BUTTON_ID = 119;
    static constexpr int GROUP_EMPTY_ID = 180;
    static constexpr int GROUP_FROM_A_ID = 181;
    static constexpr int GROUP_FROM_B_ID = 182;

    static GroupManager* create(wxWindow* parent, wxWindowID id = WINDOW_ID, const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize);
    ~GroupManager() override;

    void afterCreateGroup(boost::weak_ptr<Group> group) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;
    void afterMoveGroup(boost::weak_ptr<Group> group) override;
    void onPreferenceEvent(wxString key, PreferenceEventType type) override;
    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;
    void setData(GroupManagerData data) override;
    bool handleEvent(wxEvent& event) override;
    void beforeClearRegistries(Project* project) override;
    // A new element style: every row takes it first, then the list lays
    // the rows out at their new heights (updateSizes).
    void onElementStyleChange(const ElementStyleEvent& event) override;
    void updateSizes() override;

    void init();
    void clear();
    void insertGrouplabel(const boost::shared_ptr<Group>& group);
    void removeGrouplabel(const boost::shared_ptr<Group>& group);
    GroupLabel* findGroupLabel(const boost::shared_ptr<Group>& group) const;
    std::list<GroupLabel*> getGroupLabels() const;
    int determineLines() const;
    void updateLines();
    void reLayout();

    void selectGroup(const boost::shared_ptr<Group>& group, bool replace, bool open);
    bool deselect(const boost::weak_ptr<Group>& group);
    void deselectAll();
    void setSelections(const std::list<boost::weak_ptr<Group>>& groups);
    std::list<boost::weak_ptr<Group>> getSelections() const { return data.selections; }
    bool notifyGroupSelection();
    SlotResult notifyOpenGroup();

    void enableMode(int mode, bool on);
    void disableMode(int mode) { enableMode(mode, false); }
    bool isInMode(int mode) const { return (state.mode & mode) == mode; }
    int getMode() const { return state.mode; }
    int getCreatorId() const { return state.creatorId; }
    void enableGroupFromA(bool enable);
    void enableGroupFromB(bool enable);
    void showGroupEditDlg(const boost::shared_ptr<Group>& group, GroupLabel* row, bool jumpToGroup);
    void editGroup(const boost::shared_ptr<Group>& group);
    GroupEditDlg* getGroupEditDlg() const { return groupEditDlg; }

    void detachDragReceiver();
    void updateToolBar();
    void onMove(wxMouseEvent& event);

    GroupToolPopup* getToolPopup() const { return toolPopup; }
    wxPanel* getDragReceiver() const { return rowDrag.getMarker(); }
    VnMenuPopup* getNewGroupMenu() const { return newGroupMenu; }
    VnButton* getNewGroupButton() const { return newGroupButton; }
    wxWindow* getRowsPanel() const { return rowsPanel; }

    void onToolBar(wxCommandEvent& event);
    void onGroupLabelEvent(wxCommandEvent& event);
    void onNewGroupButton(wxCommandEvent& event);

private:
    GroupManager(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    void layoutComponents();
    void onGroupPanelPaint(wxPaintEvent& event);
    void onGroupPanelErase(wxEraseEvent&) {}
    void onLeave(wxMouseEvent&) {}
    void onEnter(wxMouseEvent&) {}

    VnScrollPanel* rowsScrollPanel = nullptr;
    wxWindow* rowsPanel = nullptr;
    VnButton* newGroupButton = nullptr;
    VnMenuPopup* newGroupMenu = nullptr;
    GroupEditDlg* groupEditDlg = nullptr;
    GroupToolPopup* toolPopup = nullptr;
    VnLabel* titleLabel = nullptr;
    panels::RowDrag rowDrag;
    panels::DragCatcher dragCatcher;

    wxDECLARE_EVENT_TABLE();
};
