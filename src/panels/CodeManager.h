#pragma once
// The code tree panel: the active project's code system as indented rows with
// expand buttons, a new-code button above and the fixed row of the project's
// memo code below. It follows the code registry row by row, refreshes the
// rows' coding counts from the passage registry, selects codes by mode, moves
// codes by dragging a row, and runs the code tool bar's commands. It tells
// the rest of the program what the user did through its action signal.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <list>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "GlobalEventManager.h"
#include "PreferenceManager.h"
#include "commands/CommandEvent.h"
#include "controllers/DataTransceiver.h"
#include "data/Code.h"
#include "data/CodeRegistryObserver.h"
#include "data/PassageRegistryObserver.h"
#include "data/ProjectRegistryObserver.h"
#include "gui/BreakpointAwareness.h"
#include "gui/PPISupport.h"
#include "panels/PanelUtils.h"
#include "utils/signals/CodeManagerActionObserveable.h"

class CodeEditDlg;
class CodeLabel;
class CodeTreeRow;
class CodeTreeSizer;
class CodeLabelReceiver;
class CodeToolPopup;
class Dragable;
class Passage;
class VnButton;
class VnLabel;
class VnScrollPanel;

// Bits of the code tree's mode: what a click on a code row means.
struct CodeManagerMode {
    enum : int {
        CODING = 1,            // a single click reports CLICK_CODE and selects nothing
        SINGLE_SELECTION = 2,  // one code at a time
        MULTI_SELECTION = 4,   // clicks add and remove codes
        SELECT_ON_CLICK = 8,   // single clicks select at all
        MEMO_ROW_LOCKED = 32,  // single clicks on the memo row are ignored
    };
};

struct CodeManagerState {
    int mode = 26;
    // Codes whose branches are collapsed, in the order they were collapsed.
    std::list<boost::weak_ptr<Code>> collapsedCodes;
};

struct CodeManagerData {
    // The selected codes, in selection order.
    std::list<boost::weak_ptr<Code>> selectedCodes;
};

class CodeManager : public wxPanel,
                    public CommandObserver,
                    public CodeManagerActionObserveable,
                    public DataTransceiver<CodeManagerData, CodeManagerState>,
                    public CodeRegistryObserver,
                    public PassageRegistryObserver,
                    public GlobalEventCatcher,
                    public PreferenceObserver,
                    public ProjectRegistryObserver,
                    public BreakpointAwareness,
                    public PPISupport {
public:
    static constexpr int WINDOW_ID = 147;
    static constexpr int NEW_CODE_BUTTON_ID = 154;
    static constexpr int EXPAND_BUTTON_ID = 148;
    static constexpr int SCROLL_BAR_ID = 242;
    // Placement flags of the code edit dialog.
    static constexpr int DLG_CENTRE_ON_X = 0x100;
    static constexpr int DLG_RIGHT_EDGE_ON_X = 0x200;
    // Pixels added to a row's indentation before a drop goes beside the row
    // instead of below it.
    static constexpr int DROP_THRESHOLD = 29;

    static constexpr int DEFAULT_MAX_CODE_DEPTH = 8;
    // The deepest level a code may have (top-level codes have depth 1, the
    // invisible root 0). Raised to a loaded project's tree height when that
    // is larger, so it is never below the tree's height.
    static inline int MAX_CODE_DEPTH = 8;

    CodeManager(wxWindow* parent, wxWindowID id = WINDOW_ID, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
    ~CodeManager() override;

    // Component steps.
    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;

    // Rebuilds every row from the active project; expects no rows.
    void init();
    // Removes every row.
    void clear();
    CodeEditDlg* getCodeDlg() const { return codeDlg; }
    void lockLayout(bool lock);
    void reLayout();

    // Row lookup: the row showing the code, or null. getCodeLabel answers
    // the memo row for the memo code.
    CodeLabel* findLabel(const boost::weak_ptr<Code>& code);
    CodeLabel* getCodeLabel(Code* code);
    CodeLabel* getMemoLabel() const { return memoLabel; }
    void detachCodeReceiver();
    CodeLabelReceiver* getCodeReceiver() const { return codeReceiver; }
    CodeToolPopup* getToolPopup() const { return toolPopup; }
    VnButton* getNewCodeButton() const { return newCodeButton; }
    wxWindow* getCodePanel() const { return codePanel; }
    wxSizer* getTreeSizer() const;
    VnScrollPanel* getScrollPanel() const { return scrollPanel; }
    // A row is a toolkit window only while it is in or near the visible part
    // of the tree: the other rows hold spacers of their measured size. The
    // codes of all rows in display order (hidden rows of collapsed branches
    // included), whether a code's row is shown (not in a collapsed branch),
    // its indentation, and the labels that exist, in display order.
    std::vector<boost::shared_ptr<Code>> getRowCodes() const;
    bool isRowShown(const boost::weak_ptr<Code>& code) const;
    int getRowIndent(const boost::weak_ptr<Code>& code) const;
    std::list<CodeLabel*> getRowLabels() const;
    // The expand button of a code's row while the row has its windows; null
    // for a leaf.
    VnButton* getExpandButton(const boost::weak_ptr<Code>& code) const;
    size_t getPoolSize() const { return labelPool.size(); }
    // Called by the tree sizer after it placed the rows.
    void afterTreeLayout();

    // Collapsing and expanding.
    bool isCodeVisible(const boost::weak_ptr<Code>& code);
    bool isCodeCollapsed(const boost::weak_ptr<Code>& code);
    void expandFromNode(const boost::weak_ptr<Code>& code, bool expand);

    // Modes and selection.
    int getMode() const { return state.mode; }
    void setMode(int mode) { state.mode = mode; }
    bool isInMode(int mode) const { return (state.mode & mode) == mode; }
    void setData(CodeManagerData data) override;
    std::list<boost::weak_ptr<Code>> getSelection() const { return data.selectedCodes; }
    boost::shared_ptr<Code> getLastClickedCode() const { return lastClickedCode; }
    bool isSelected(Code* code) const;
    void setSelections(const std::list<boost::weak_ptr<Code>>& codes);
    void deselect(const boost::weak_ptr<Code>& code);
    void deselectAll();
    bool notifyCodeSelection();
    void notifyOpenCode();
    bool notifyCodeClick(const boost::weak_ptr<Code>& code);

    // Editing.
    boost::shared_ptr<Code> createCode(const boost::shared_ptr<Code>& parent, const wxString& name) const;
    void newCode(const boost::shared_ptr<Code>& parent, const wxString& name, wxPoint point);
    void newCode(const boost::shared_ptr<Code>& parent, const wxString& name);
    void showCodeEditDlg(const boost::shared_ptr<Code>& code, CodeLabel* label, wxPoint point, int flags);
    void showCodeEditDlg(const boost::shared_ptr<Code>& code, CodeLabel* label);
    // Beside the code's row, also when the row is out of view and has no
    // label; beside the new-code button when the code has no row.
    void showCodeEditDlgBesideRow(const boost::shared_ptr<Code>& code);
    void deleteCodings(const boost::shared_ptr<Code>& code);
    void fusionCodes(const boost::shared_ptr<Code>& target);
    int moveCode();

    // Observers.
    void afterCreateCode(Code* code) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void afterInsertPassage(Passage* passage) override;
    void beforeUpdatePassage(PassageEvent event) override;
    void afterUpdatePassage(PassageEvent event) override;
    bool takesShiftsWhole() const override { return true; }
    void beforeShiftPassages(const std::vector<Passage*>& passages) override;
    void beforeDeletePassage(Passage* passage) override;
    void afterDeletePassage(void* passage) override;
    bool handleEvent(wxEvent& event) override;
    void updateSizes() override;
    void afterPPIChanged() override;
    void onBreakpointChange(const BreakpointEvent& event) override;
    void onCommandEvent(CommandEvent* event) override;
    void beforeClearRegistries(Project* project) override;
    void afterClearRegistries(Project* project) override;
    using ProjectRegistryObserver::afterClearRegistries;
    void onPreferenceEvent(wxString key, PreferenceEventType type) override;
    // Refreshes the counts collected since the last call and carries out a
    // pending layout; waits while a command context bracket is open.
    void update();

    void onCodeLabelEvent(wxCommandEvent& event);
    void onNewCodeButton(wxCommandEvent& event);
    void onToolBarEvent(wxCommandEvent& event);
    void onExpandBut(wxCommandEvent& event);

private:
    void createTooltips();
    void registerAsPreferenceObserver();
    void layoutComponents();
    void updateLines();
    int determineLines() const;

    void addCode(const boost::weak_ptr<Code>& code, int level);
    CodeTreeRow* addRow(const boost::shared_ptr<Code>& code, int level, int index);
    void insertNode(const boost::weak_ptr<Code>& code);
    void deleteNode(const boost::weak_ptr<Code>& code);
    CodeLabel* createOrRecycleCodeLabel(const boost::shared_ptr<Code>& code, std::vector<CodeLabel*>* freeLabels);
    VnButton* createExpandButton(const boost::weak_ptr<Code>& code);
    void insertExpandButton(const boost::weak_ptr<Code>& code);
    void deleteExpandButton(const boost::weak_ptr<Code>& code);
    void addCodeCollapse(const boost::weak_ptr<Code>& code);
    void removeCodeCollapse(const boost::weak_ptr<Code>& code);
    int expandFromSizerItem(const std::vector<wxSizerItem*>& items, size_t start, const boost::shared_ptr<Code>& code,
                            bool show);
    // The row at an item of the tree sizer (null for the drop marker), and
    // the position of a code's row (-1 for none).
    static CodeTreeRow* rowOfItem(wxSizerItem* item);
    std::vector<wxSizerItem*> treeItems() const;
    int findRowIndex(const boost::weak_ptr<Code>& code) const;

    void onCodeLabelSelect(CodeLabel* label, bool exclusive, bool noClick);
    void cacheRelevantForUpdate(Passage* passage);
    void refreshCodingCountFromVisibleCode(const boost::shared_ptr<Code>& code);
    void onMove(wxMouseEvent& event);

    // Gives the rows in or near the view their windows and takes them from
    // the others; measures the spacers of rows without a window.
    void syncRows();
    // Puts the row windows into the tab order in tree order.
    void orderRowWindows();
    // Where the tree's top stands in the code panel now (0 or less).
    int scrolledOrigin() const;
    void scheduleRowLayout();
    void placeCodeEditDlg(const boost::shared_ptr<Code>& code, std::optional<int> rowCentre, wxPoint point, int flags);
    CodeTreeRow* rowOf(const boost::weak_ptr<Code>& code) const;
    CodeTreeRow* rowAt(size_t index) const;
    void materialize(CodeTreeRow* row, std::vector<CodeLabel*>& freeLabels, std::vector<VnButton*>& freeButtons);
    void release(CodeTreeRow* row, std::vector<CodeLabel*>& freeLabels, std::vector<VnButton*>& freeButtons);
    void releaseAll(CodeTreeRow* row);
    bool isPinned(CodeLabel* label) const;
    wxSize measureRow(CodeTreeRow* row, int width);
    wxSize buttonSlotSize() const;
    VnButton* takeExpandButton(const boost::weak_ptr<Code>& code, std::vector<VnButton*>* freeButtons);
    void setButtonSlot(CodeTreeRow* row, VnButton* button);
    void setLabelSlot(CodeTreeRow* row, CodeLabel* label);
    void invalidateMeasures();
    void forceRowLayout();
    void onCodePanelSize(wxSizeEvent& event);

    void onSize(wxSizeEvent& event);
    void onCodePanelPaint(wxPaintEvent& event);
    void onCodePanelErase(wxEraseEvent& event);

    bool layoutPending = true;
    wxSize lastSize{-1, -1};
    Dragable* markerDragObject = nullptr;
    boost::shared_ptr<Code> lastClickedCode;
    CodeLabelReceiver* codeReceiver = nullptr;
    std::list<CodeLabel*> labelPool;
    std::vector<VnButton*> buttonPool;
    // Hidden: measures the rows without a window, and gives the size of an
    // expand button.
    CodeLabel* measureLabel = nullptr;
    VnButton* buttonTemplate = nullptr;
    bool treeLaidOut = false;
    bool syncing = false;
    bool rowLayoutScheduled = false;
    using ScrollFollower = panels::ScrollFollower<CodeManager, &CodeManager::syncRows>;
    ScrollFollower scrollFollower{this};
    CodeLabel* memoLabel = nullptr;
    VnScrollPanel* scrollPanel = nullptr;
    wxWindow* codePanel = nullptr;
    VnButton* newCodeButton = nullptr;
    CodeTreeSizer* treeSizer = nullptr;
    CodeEditDlg* codeDlg = nullptr;
    int* expanderSize = nullptr;
    int* indentPerLevel = nullptr;
    int* markerHeight = nullptr;
    VnLabel* titleLabel = nullptr;
    CodeToolPopup* toolPopup = nullptr;
    int layoutLock = 0;
    bool inCommandContext = false;
    bool frozenByContext = false;
    std::set<boost::shared_ptr<Code>> pendingCountCodes;
    bool fullLayoutPending = false;
    bool rowsChanged = false;
    panels::DragCatcher dragCatcher;
    wxSizer* memoRowSizer = nullptr;

    wxDECLARE_EVENT_TABLE();
};
