#pragma once
// A stand-in for the main window around the views: the side panels, the view
// selector over the view panel, the status line and the file-drop panel,
// with the controllers that link them created, wired and initialised in the
// main window's order, so that VIEW_SELECTED reaches its listeners in the
// program's order. The text view is selected once it is built.
#include <wx/frame.h>

#include <memory>
#include <vector>

#include "mainframe/MainFrameBase.h"

class CodeManager;
class CodeManagerViewSelectorController;
class FileDropPanel;
class FileDropPanelMainFrameController;
class GroupManager;
class GroupManagerViewSelectorController;
class MediaPlayer;
class StatusCtrl;
class TextManager;
class TextManagerViewSelectorController;
class ViewPanelArea;
class ViewSelector;
class ViewSelectorSearchFilterStatusCtrlController;
class ViewSelectorViewAreaController;
class wxPanel;
class ToolBar;
class ToolBarSyncController;
class VerticalToolBar;
class ViewSelectorToolBarController;
class ViewSelectorToolBarTextManagerController;

namespace vntest {

class ViewTestFrame : public wxFrame, public MainFrameBase {
public:
    explicit ViewTestFrame(const wxSize& size = wxSize(1280, 800));
    ~ViewTestFrame() override;

    // Records the paths instead of opening them.
    void openProjectOrText(const wxArrayString& paths) override { openedPaths.push_back(paths); }

    // Controllers, in the order the main window creates them.
    std::unique_ptr<FileDropPanelMainFrameController> fileDropController;
    std::unique_ptr<ViewSelectorViewAreaController> viewSwitcher;
    std::unique_ptr<ViewSelectorSearchFilterStatusCtrlController> searchStatus;
    std::unique_ptr<TextManagerViewSelectorController> textViews;
    std::unique_ptr<GroupManagerViewSelectorController> groupViews;
    std::unique_ptr<CodeManagerViewSelectorController> codeViews;

    wxPanel* leftPanel = nullptr;
    wxPanel* viewColumn = nullptr;
    wxPanel* rightPanel = nullptr;
    TextManager* textManager = nullptr;
    GroupManager* groupManager = nullptr;
    CodeManager* codeManager = nullptr;
    ViewSelector* viewSelector = nullptr;
    ViewPanelArea* viewPanel = nullptr;
    StatusCtrl* statusCtrl = nullptr;
    FileDropPanel* fileDropPanel = nullptr;

    std::vector<wxArrayString> openedPaths;

    // --- tool bars and the group creator, wired as the main window does:
    // the side panels are published through MainFrame before the views are
    // built, the tool bars hand themselves to the tool-bar singletons, and
    // the tool-bar and group-creator listeners of VIEW_SELECTED follow the
    // view switching controller.
    ToolBar* toolBar = nullptr;
    VerticalToolBar* verticalToolBar = nullptr;
    std::unique_ptr<ToolBarSyncController> toolBarSync;
    std::unique_ptr<ViewSelectorToolBarController> viewSelectorToolBar;
    std::unique_ptr<ViewSelectorToolBarTextManagerController> viewSelectorToolBarTexts;
    // ---

    // -- The partners of the editors and filters, wired as the main window
    // wires them: the filter managers and the code tree's editor controller
    // take the side panels, the playback controller takes a media player.
    // The destructor takes the panels back from the application-wide ones.
    std::unique_ptr<MediaPlayer> mediaPlayer;
    void connectEditorPartners();
    void disconnectEditorPartners();
    // --

private:
    void createToolBars();
    void connectToolBars();
    // ---


    void initControllers();
    void createComponents();
    void connectComponents();
    void initComponents();
};

}  // namespace vntest
