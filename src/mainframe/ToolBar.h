#pragma once
// The main tool bar: the buttons of the project life cycle, export, undo and
// redo, memos and search, with their menus. VerticalToolBar is the variant
// shown while the main window is collapsed.
//
// For now this holds the tool bar's record, its button states and its action
// signal; the buttons, menus and layout come with the main window.
#include <wx/arrstr.h>
#include <wx/panel.h>

#include "utils/signals/ToolBarActionObserveable.h"

class ToolBar : public wxPanel, public ToolBarActionObserveable {
public:
    // Without `init` only the empty panel, the record and the signal exist;
    // a subclass then runs the component steps itself.
    ToolBar(wxWindow* parent, wxWindowID id, bool init = true);

    virtual void initControllers() {}
    virtual void createComponents() {}
    // Hands the tool bar to the controllers that keep its buttons and export
    // entries in step.
    virtual void connectComponents();
    virtual void initComponents() {}
    virtual void layoutComponents() {}

    void setSaveEnabled(bool flag);
    void setSaveProject(bool flag);
    void setExportEnabled(bool flag);
    void setExportCodesAndQuotes(bool flag);
    void setExportTextCommentsAndMemos(bool flag);
    void setExportAllTexts(bool flag);
    void setExportDistribution(bool flag);
    void setExportView(bool flag);
    void setExportXHTML(bool flag);

    bool isSaveEnabled() const { return saveEnabled; }
    bool isSaveProject() const { return saveProject; }
    bool isExportEnabled() const { return exportEnabled; }
    bool isExportDistribution() const { return exportDistribution; }
    bool isExportView() const { return exportView; }
    bool isExportXHTML() const { return exportXHTML; }

    // Stores the state when it differs; nothing is announced.
    void setSearchButSelected(bool flag);
    void setMemoButSelected(bool flag);
    bool isSearchButSelected() const { return searchButSelected; }
    bool isMemoButSelected() const { return memoButSelected; }
    void setSearchButEnabled(bool flag) { searchButEnabled = flag; }
    void setMemoButEnabled(bool flag) { memoButEnabled = flag; }
    bool isSearchButEnabled() const { return searchButEnabled; }
    bool isMemoButEnabled() const { return memoButEnabled; }

    // Stores the id of the shown view when it differs.
    void setSelectedViewId(int id);
    int getSelectedViewId() const { return selectedViewId; }

    // With `replaceFirst` false the path goes to the top of the recent
    // projects (an equal entry moves up, at most four are kept); with true it
    // replaces the newest entry.
    void addPath(const wxString& path, bool replaceFirst);
    const wxArrayString& getRecentPaths() const { return recentPaths; }

    // Recomputes the icon widths, re-sizes the buttons and announces
    // ICON_WIDTH_CHANGED.
    virtual void reLayout();
    virtual void updateButtons(double squareIconWidth, double rectIconWidth);
    double getSquareIconWidth() const { return squareIconWidth; }
    double getRectIconWidth() const { return rectIconWidth; }

    // Applies the enabling rules of the buttons and menu entries.
    virtual void updateToolBar() {}

    // The user toggled the search or the memo button.
    void toggleSearchBut();
    void toggleMemoBut();

    static constexpr int MAX_RECENT_PATHS = 4;

protected:
    bool initialised = false;

private:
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
    bool searchButEnabled = true;
    bool memoButEnabled = true;
    int selectedViewId = -1;
    double squareIconWidth = 0;
    double rectIconWidth = 0;
    wxArrayString recentPaths;
};

// The tool bar of the collapsed main window: its buttons are sized from the
// square icon width only.
class VerticalToolBar : public ToolBar {
public:
    VerticalToolBar(wxWindow* parent, wxWindowID id);
    void updateButtons(double squareIconWidth, double rectIconWidth) override;
};
