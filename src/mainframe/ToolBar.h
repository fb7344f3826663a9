#pragma once
// The main tool bar: the dark strip of eight self-painted icon buttons at the
// top of the main window's left column (main menu, open, save, export, undo,
// redo, memos, search). Four of them open menus whose entries send the main
// window's command ids; undo and redo act on the active project's command
// stack; memo and search are toggles announced through the action signal.
// VerticalToolBar is the same bar as a column, shown while the main window's
// left column is collapsed.
#include <wx/arrstr.h>
#include <wx/panel.h>

#include <vector>

#include "PreferenceManager.h"
#include "commands/CommandStackEvent.h"
#include "controllers/Component.h"
#include "data/ProjectRegistryObserver.h"
#include "gui/BreakpointAwareness.h"
#include "gui/PPISupport.h"
#include "utils/signals/ToolBarActionObserveable.h"

class VnButton;
class VnLastFilesMenuPopup;
class VnMenuPopup;
class wxSizerItem;

// What the bar may offer: the project and export flags and the toggle states.
struct ToolBarState {
    bool saveEnabled = false;
    bool saveProject = false;
    bool exportEnabled = false;
    bool exportCodesAndQuotes = false;
    bool exportTextCommentsAndMemos = false;
    bool exportAllTexts = false;
    bool exportDistribution = false;
    bool exportView = false;
    bool exportXHTML = false;
    bool searchButSelected = false;
    bool memoButSelected = true;
    int selectedViewId = -1;
};

// The icon widths of the last re-layout, display-independent.
struct ToolBarData {
    double squareIconWidth = 0;
    double rectIconWidth = 0;
};

class ToolBar : public wxPanel,
                public Component<ToolBarData, ToolBarState>,
                public ToolBarActionObserveable,
                public PreferenceObserver,
                public CommandStackObserver,
                public ProjectRegistryObserver,
                public PPISupport,
                public BreakpointAwareness {
public:
    // Window ids of the buttons, the menu entries and the menus.
    static constexpr int MAIN_BUTTON_ID = 208;
    static constexpr int LOAD_BUTTON_ID = 209;
    static constexpr int EXPORT_BUTTON_ID = 210;
    static constexpr int SAVE_BUTTON_ID = 211;
    static constexpr int UNDO_BUTTON_ID = 212;
    static constexpr int REDO_BUTTON_ID = 213;
    static constexpr int SAVE_MENU_ID = 214;
    static constexpr int MEMO_BUTTON_ID = 128;
    static constexpr int MEMO_MENU_ITEM_ID = 129;
    static constexpr int SEARCH_BUTTON_ID = 251;
    static constexpr int SEARCH_MENU_ITEM_ID = 252;
    static constexpr int RECENT_PROJECT_ID = 263;

    // With `init` false only the empty panel, the record, the signals, the
    // observer bases and the minimum size exist; a subclass then runs the
    // component steps itself.
    ToolBar(wxWindow* parent, wxWindowID id, bool init = true);
    ~ToolBar() override;

    void initControllers() override {}
    void createComponents() override;
    // Binds the buttons and registers the observers; the tool-bar controllers
    // receive the bar at its end.
    void connectComponents() override;
    void initComponents() override {}
    // Puts the buttons and spacers into the panel's sizer.
    virtual void layoutComponents();

    void setSaveEnabled(bool flag);
    void setSaveProject(bool flag);
    // Only a change is applied.
    void setExportEnabled(bool flag);
    void setExportCodesAndQuotes(bool flag);
    void setExportTextCommentsAndMemos(bool flag);
    void setExportAllTexts(bool flag);
    void setExportDistribution(bool flag);
    void setExportView(bool flag);
    void setExportXHTML(bool flag);

    bool isSaveEnabled() const { return state.saveEnabled; }
    bool isSaveProject() const { return state.saveProject; }
    bool isExportEnabled() const { return state.exportEnabled; }
    bool isExportDistribution() const { return state.exportDistribution; }
    bool isExportView() const { return state.exportView; }
    bool isExportXHTML() const { return state.exportXHTML; }

    // Stores the state when it differs and applies it; nothing is announced.
    void setSearchButSelected(bool flag);
    void setMemoButSelected(bool flag);
    // Whether the toggle button is switched on.
    bool isSearchButSelected() const;
    bool isMemoButSelected() const;
    void setSearchButEnabled(bool flag);
    void setMemoButEnabled(bool flag);
    bool isSearchButEnabled() const;
    bool isMemoButEnabled() const;

    // Stores the id of the shown view when it differs.
    void setSelectedViewId(int id);
    int getSelectedViewId() const { return state.selectedViewId; }

    // Hides the load menu; with `replaceFirst` false the path goes to the
    // top of the recent projects (an equal entry moves up, at most four are
    // kept, stored in the preferences); with true it replaces the newest entry.
    void addPath(const wxString& path, bool replaceFirst);
    wxArrayString getRecentPaths() const;

    // Recomputes the icon widths and spacing from the horizontal ratio base
    // and the panel height, re-sizes the buttons and announces
    // ICON_WIDTH_CHANGED.
    virtual void reLayout();
    // Re-sizes the buttons for the given display-independent icon widths.
    virtual void updateButtons(double squareIconWidth, double rectIconWidth);
    double getSquareIconWidth() const { return data.squareIconWidth; }
    double getRectIconWidth() const { return data.rectIconWidth; }

    // Applies the enabling rules of the buttons and menu entries.
    virtual void updateToolBar();

    // The user toggled the search or the memo button.
    void toggleSearchBut();
    void toggleMemoBut();

    void onButton(wxCommandEvent& event);
    void onMenuItem(wxCommandEvent& event);

    void onPreferenceEvent(wxString key, PreferenceEventType type) override;
    void onCommandStackEvent(CommandStackEvent* event) override;
    void afterUpdateProject(boost::shared_ptr<ProjectEvent> event) override;
    void updateSizes() override;
    void onBreakpointChange(const BreakpointEvent& event) override;

    VnButton* getButton(int id) const;
    VnMenuPopup* getMainMenu() const { return mainMenu; }
    VnLastFilesMenuPopup* getLoadMenu() const { return loadMenu; }
    VnMenuPopup* getSaveMenu() const { return saveMenu; }
    VnMenuPopup* getExportMenu() const { return exportMenu; }
    // The spacers of the button row, for the layout's checks.
    wxSizerItem* getEdgeSpacer() const { return edgeSpacer; }
    const std::vector<wxSizerItem*>& getNarrowSpacers() const { return narrowSpacers; }
    const std::vector<wxSizerItem*>& getWideSpacers() const { return wideSpacers; }

    static constexpr int MAX_RECENT_PATHS = 4;

protected:
    void createTooltips();
    void runComponentSteps();

    VnButton* mainBut = nullptr;
    VnButton* loadBut = nullptr;
    VnButton* saveBut = nullptr;
    VnButton* exportBut = nullptr;
    VnButton* undoBut = nullptr;
    VnButton* redoBut = nullptr;
    VnButton* memoBut = nullptr;
    VnButton* searchBut = nullptr;
    VnMenuPopup* mainMenu = nullptr;
    VnLastFilesMenuPopup* loadMenu = nullptr;
    VnMenuPopup* saveMenu = nullptr;
    VnMenuPopup* exportMenu = nullptr;
    std::vector<VnButton*> squareButtons;
    std::vector<VnButton*> rectButtons;
    wxSizerItem* edgeSpacer = nullptr;
    std::vector<wxSizerItem*> narrowSpacers;
    std::vector<wxSizerItem*> wideSpacers;
    wxSize* scaledMinSize = nullptr;

private:
    void createMenus();
    bool searchButEnabled = true;
    bool memoButEnabled = true;
    bool observing = false;
};

// The tool bar of the collapsed main window: the same buttons in a column,
// sized from the horizontal bar's square icon width only.
class VerticalToolBar : public ToolBar {
public:
    VerticalToolBar(wxWindow* parent, wxWindowID id);

    // Neither the density nor the breakpoints size this bar.
    void updateSizes() override {}
    void onBreakpointChange(const BreakpointEvent&) override {}
    void updateButtons(double squareIconWidth, double rectIconWidth) override;
    void layoutComponents() override;

    wxSizerItem* getTopSpacer() const { return topSpacer; }

private:
    wxSizerItem* topSpacer = nullptr;
};
