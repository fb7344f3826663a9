#pragma once
// The application's one top-level window. It builds and owns every panel the
// user sees (tool bars, text and group panels, the view tabs and views, the
// status line, the code tree, the pin-board button), creates the controllers
// that wire them together, runs the autosave clock, collapses the side
// columns of a narrow window and announces path, size and density changes.
//
// Its command handlers (MainFrameCommands.cpp) and the project life cycle
// (MainFrameProject.cpp) live in files of their own. The input locks and the
// panel getters are MainFrameBase's, usable without the windows.
#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PreferenceManager.h"
#include "controllers/Component.h"
#include "gui/BreakpointAwareness.h"
#include "gui/PPISupport.h"
#include "mainframe/MainFrameBase.h"
#include "utils/signals/MainFrameActionObserveable.h"
#include "utils/signals/VnButtonVisibilityControllerActionObserveable.h"

class CodeManagerViewSelectorController;
class FileDropPanel;
class FileDropPanelMainFrameController;
class GroupViewArea;
class GroupManagerViewSelectorController;
class MainFramePinBoardController;
class ToolBarSyncController;
class MainFrameToolBarController;
class ViewSelectorToolBarController;
class ViewSelectorToolBarTextManagerController;
class MediaPlayer;
class PreferenceDlg;
class Project;
class SelectiveViewArea;
class StatusCtrl;
class TextManagerViewSelectorController;
class TextViewArea;
class ToolBar;
class VerticalToolBar;
class ViewPanelArea;
class ViewSelector;
class ViewSelectorSearchFilterStatusCtrlController;
class ViewSelectorViewAreaController;
class VnButton;
class VnButtonVisibilityController;
class VnInvisibleSplitter;
class wxPanel;
class wxBoxSizer;

// What the user chose for the side columns.
struct MainFrameData {
    bool textManagerShown = true;
    bool codeManagerShown = true;
};

// The last size of the window in its normal state (neither maximised nor
// full screen), which is the size persisted at the end.
struct MainFrameState {
    wxSize windowSize = wxDefaultSize;
};

class LockfileData;

class MainFrame : public wxFrame,
                  public MainFrameBase,
                  public Component<MainFrameData, MainFrameState>,
                  public PreferenceObserver,
                  public MainFrameActionObserveable,
                  public BreakpointAwareness,
                  public PPISupport,
                  public ActionListener {
public:
    // Window ids of the main window's parts.
    static constexpr int MAIN_PANEL_ID = 101;
    static constexpr int TEXT_MANAGER_ID = 105;
    static constexpr int GROUP_MANAGER_ID = 108;
    static constexpr int FILE_DROP_ID = 127;
    static constexpr int PIN_BOARD_BUTTON_ID = 134;
    static constexpr int CODE_MANAGER_ID = 147;
    static constexpr int AUTOSAVE_TIMER_ID = 221;
    static constexpr int LEFT_PANEL_ID = 261;
    static constexpr int TOOL_BAR_ID = 268;

    // Command ids the window handles.
    static constexpr int ID_EXIT = 126;
    static constexpr int ID_NEW_TEXT = 192;
    static constexpr int ID_IMPORT_TEXT = 193;
    static constexpr int ID_FUSION_PROJECT = 195;
    static constexpr int ID_NEW_PROJECT = 196;
    static constexpr int ID_OPEN_PROJECT = 197;
    static constexpr int ID_SAVE_PROJECT = 198;
    static constexpr int ID_SAVE_PROJECT_AS = 199;
    static constexpr int ID_EXPORT_ALL_TEXTS = 200;
    static constexpr int ID_QDPX_EXPORT = 201;
    static constexpr int ID_XHTML_EXPORT = 203;
    static constexpr int ID_EXPORT_CURRENT_VIEW = 204;
    static constexpr int ID_EXPORT_RESULTS = 205;
    static constexpr int ID_EXPORT_MEMOS_AND_COMMENTS = 206;
    static constexpr int ID_EXPORT_DISTRIBUTION = 207;
    static constexpr int ID_PREFERENCES = 257;
    static constexpr int ID_RECENT_PROJECT = 263;

    // Answers of the unsaved-changes question.
    static constexpr int ANSWER_CANCEL = 230;
    static constexpr int ANSWER_SAVE = 231;
    static constexpr int ANSWER_DISCARD = 232;

    // The side columns' minimum width per pixel of the horizontal ratio base.
    static constexpr double SIDE_COLUMN_RATIO = 0.2221110555277639;
    static constexpr int MIN_HEIGHT = 650;

    // Builds the whole window; start-up passes the default position and size
    // and then sizes, places and shows the window itself.
    MainFrame(const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~MainFrame() override;

    void initControllers() override;
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;

    const std::wstring& getCurProjectFile() const { return curProjectFile; }
    wxWindow* getFirstToFocus() const { return firstToFocus; }
    int* getScaledMinWidth() const { return scaledMinWidth; }
    int* getScaledCollapseThreshold() const { return scaledCollapseThreshold; }
    bool isInitialised() const { return Component<MainFrameData, MainFrameState>::initialized; }

    // Lays the main panel out again and repaints it once.
    void refreshMainPanel() const;
    // Collapses or re-expands the left column for the new window width.
    void collapseManagersIfNeeded(int width) const;
    // After the program's version changed (LAST_VERSION differs): says once
    // that the update succeeded, with a link to the release notes
    // (MainFrameUpdate.cpp).
    void showUpdateSuccessDlg();

    void updateSizes() override;
    void onBreakpointChange(const BreakpointEvent& event) override;
    void onPPIChanged(wxDPIChangedEvent& event) override;
    void onSize(wxSizeEvent& event);
    // Takes the window's size as its normal size when it is in the normal state.
    void rememberNormalSize();
    bool sizeCheckPending = false;
    SlotResult onManagerVisibilityChanged(VnButtonVisibilityControllerActionSlotData data);
    void onPreferenceEvent(wxString key, PreferenceEventType type) override;
    void registerAsPreferenceObserver();

    // ---- commands, keys (MainFrameCommands.cpp)
    void onMainMenu(wxCommandEvent& event);
    void onTextMenu(wxCommandEvent& event);
    void onLoadMenu(wxCommandEvent& event);
    // A key-down event that the application's filter found to be one of the
    // main window's hotkeys; any other key is skipped.
    void onKeyDown(wxKeyEvent& event);
    void openProjectOrText(const wxArrayString& paths) override;

    // ---- opening files: the open and merge commands, dropped files, REFI-QDA
    // import, recovery (MainFrameOpen.cpp)
    // Runs the command when it is one of opening or merging; false otherwise.
    bool handleOpenCommand(int commandId);
    // The open dialog (command 197, the open hotkey): one project or texts.
    void openProjectOrText();
    // Exactly one project file (.vnq3, .vn, .qdc, .qdpx), or text documents
    // (.docx, .rtf, .txt) only; extensions in any letter case.
    static bool isValidFileSelection(const wxArrayString& files);
    // Imports a REFI-QDA code book or project (extension in lower case with
    // its dot) as a new project and offers to save it as a native file.
    void loadRefiFile(const std::string& extension, const boost::filesystem::path& path);
    // The one way texts come into the active project, whichever way they
    // were chosen (the command line, the open dialog, a drop, the text
    // panel's menu): every file is checked to exist first, then each is
    // imported on its own; a file that cannot be read is named in FILE_ERROR
    // and the others are imported all the same. In the text view the first
    // new text is selected.
    void importTextFiles(const wxArrayString& paths);
    // The loader's warnings (UTF-8), one a line, below the heading's text.
    void showImportWithWarningsDlg(const std::vector<std::string>& warnings,
                                   const char* headingKey = "IMPORT_FINISHED_WITH_WARNINGS");
    // Fills the side panels from the active project after a load or import.
    void initPanelsForActiveProject();
    // Merges a second project file into the open project as one undo step
    // (command 195).
    void fusionProject(wxCommandEvent& event);
    // Brings back the project of a run that did not shut down, as its lock
    // file describes it.
    void recoverProject(const LockfileData& data);
    // The process ids of the running instances of the program, this process
    // always among them; read from the process table (/proc).
    static std::vector<int64_t> getRunningPIDs();

    // ---- exports (MainFrameExport.cpp)
    // Runs the command when it is one of the exports; false otherwise.
    bool handleExportCommand(int commandId);
    // A save chooser's answer: the path (UTF-8, with the type's extension)
    // and the chosen FileDescriptor type; type 0: nothing is to be written.
    struct SavePath {
        std::string path;
        int type = 0;
    };
    void exportAllTexts();
    // Exports the view the view selector shows; the search and summary views
    // have no export.
    void exportView();
    void exportSelectionView(SelectiveViewArea* view);
    void exportTextView(TextViewArea* view);
    // The group comes from the group panel's selection.
    void exportGroupView(GroupViewArea* view);
    void exportCodesAndQuotes(const boost::shared_ptr<Project>& project);
    void exportMemosAndComments(const boost::shared_ptr<Project>& project);
    // The distribution table (false) or the table view's active table (true).
    void exportTable(bool currentView);
    // Writes the print page of the first text selected in the text panel to
    // the path; false when there is no such text or the page could not be
    // written.
    bool exportXhtml(const boost::shared_ptr<Project>& project, const std::string& path);
    // The REFI-QDA command: the project archive or the code book.
    void exportQdpx(wxCommandEvent& event);
    // True when the file at the path now holds the code book.
    bool writeQdcFile(const boost::shared_ptr<Project>& project, const std::string& path) const;
    // True when the file at the path now holds the project archive.
    bool writeQdpxFile(const boost::shared_ptr<Project>& project, const std::string& path) const;
    // The save chooser of the view and report exports; `types` are
    // FileDescriptor types in the order listed.
    SavePath getSavePath(const wxString& title, const wxString& proposal, const std::vector<int>& types,
                         bool rememberFolder);
    std::string openFileChooserForRTFExport(const wxString& title, const std::wstring& suffix);
    // The status line and dialogs after an export.
    void showExportResult(bool failed, bool withWarnings, std::set<std::string> errors,
                          std::set<std::string> warnings);
    // Removes the file at the path when failed is true and a regular file is
    // there.
    static void cleanUpAfterExport(const std::string& path, bool failed);
    // The folder (mode 0700) that holds the print pages of this process;
    // removed with its content when the process ends.
    static boost::filesystem::path printPageFolder();

    // ---- project life cycle (MainFrameProject.cpp)
    void newProject();
    // True when the file was loaded.
    bool loadProject(const boost::filesystem::path& path);
    bool saveProject(bool saveAs);
    bool saveIfDirty();
    // Asks before a project file that another running instance has open is
    // opened here as well; true = go on.
    bool confirmOpenHeldElsewhere(const boost::filesystem::path& path);
    // Asks before a save replaces a project file that changed on disk since
    // this window loaded or saved it; true = go on.
    bool confirmOverwriteChangedFile(const boost::filesystem::path& target);
    void autosave(bool force);
    void onAutosave(wxTimerEvent& event);
    void onQuit(wxCloseEvent& event);
    void refreshTitle();
    std::wstring buildFullAutosavePath() const;
    std::wstring buildFilenameProposal(const std::wstring& suffix) const;
    // FILE_ERROR for the file, with the reason (an interface text, UTF-8)
    // below it when there is one.
    void showFileErrorDlg(const std::wstring& fileName, const std::string& reason = std::string());
    void clearRegistries();
    void persistWindowSize();
    // The size to store for a restored window of the size: within the
    // display's size and at least the minimum; unset (-1, -1) for no size.
    static wxSize storableWindowSize(const wxSize& size, const wxSize& display, const wxSize& minimum);
    static void adjustMaxCodeDepth(const boost::shared_ptr<Project>& project);
    void addLastProjectPath();
    // Writes the project file so that an existing one is replaced only by a
    // complete new one.
    static bool writeVnq3File(boost::shared_ptr<Project> project, const boost::filesystem::path& path);

    // The autosave copy's name: the directory, the project file's stem (":",
    // "." and "," deleted, blanks turned into "_"), "_", the time as
    // %Y-%m-%d_%H%M and ".vnq3".
    static std::wstring buildAutosavePath(const wxString& directory, const std::wstring& projectFile,
                                          const wxDateTime& when);
    // The clock of the autosave names; the local time unless replaced.
    using Clock = std::function<wxDateTime()>;
    static void setClock(Clock clock);
    // Whether a save could write the target: an existing file and its folder
    // writable, or a missing file's folder writable. Creates nothing.
    static bool canWriteTarget(const boost::filesystem::path& path);

    // Parts, for the tests and the controllers.
    ToolBar* getToolBar() const { return toolBar; }
    VerticalToolBar* getVerticalToolBar() const { return verticalToolBar; }
    ViewSelector* getViewSelector() const { return viewSelector; }
    ViewPanelArea* getViewPanelArea() const { return viewPanelArea; }
    StatusCtrl* getStatusCtrl() const { return statusCtrl; }
    wxPanel* getLeftPanel() const { return leftPanel; }
    wxPanel* getRightPanel() const { return rightPanel; }
    wxPanel* getRightEdgeStrip() const { return rightEdgeStrip; }
    wxPanel* getMainPanel() const { return mainPanel; }
    PreferenceDlg* getPreferenceDlg() const { return preferenceDlg; }
    VnButton* getCollapseLeftBtn() const { return collapseLeftBtn; }
    VnButton* getExpandLeftBtn() const { return expandLeftBtn; }
    VnButton* getCollapseRightBtn() const { return collapseRightBtn; }
    VnButton* getExpandRightBtn() const { return expandRightBtn; }
    VnButtonVisibilityController* getTextManagerHider() const { return textManagerHider.get(); }
    VnButtonVisibilityController* getTextManagerShower() const { return textManagerShower.get(); }
    VnButtonVisibilityController* getCodeManagerHider() const { return codeManagerHider.get(); }
    VnButtonVisibilityController* getCodeManagerShower() const { return codeManagerShower.get(); }
    const wxTimer& getAutosaveTimer() const { return *autosaveTimer; }
    bool isTextManagerShown() const { return data.textManagerShown; }
    bool isCodeManagerShown() const { return data.codeManagerShown; }
    wxSize getWindowSize() const { return state.windowSize; }

private:
    void startAutosaveTimer();
    void importTexts();
    void openRecentProject(const wxString& path);
    void printView();
    void setLockValue(const std::string& key, const std::wstring& value);
    void status(const char* key, int milliseconds, const wxColour& colour = wxNullColour);

    wxPanel* mainPanel = nullptr;
    wxPanel* leftPanel = nullptr;
    wxPanel* centerPanel = nullptr;
    wxPanel* rightPanel = nullptr;
    wxPanel* rightEdgeStrip = nullptr;
    wxBoxSizer* mainSizer = nullptr;
    ToolBar* toolBar = nullptr;
    VerticalToolBar* verticalToolBar = nullptr;
    ViewSelector* viewSelector = nullptr;
    ViewPanelArea* viewPanelArea = nullptr;
    StatusCtrl* statusCtrl = nullptr;
    PreferenceDlg* preferenceDlg = nullptr;
    VnButton* pinBoardBtn = nullptr;
    VnButton* collapseLeftBtn = nullptr;
    VnButton* expandLeftBtn = nullptr;
    VnButton* collapseRightBtn = nullptr;
    VnButton* expandRightBtn = nullptr;
    FileDropPanel* fileDropPanel = nullptr;
    VnInvisibleSplitter* splitter = nullptr;

    // The window's own controllers end with it, so that none of them is
    // left listening to windows that are gone.
    std::unique_ptr<VnButtonVisibilityController> textManagerHider;
    std::unique_ptr<VnButtonVisibilityController> textManagerShower;
    std::unique_ptr<VnButtonVisibilityController> codeManagerHider;
    std::unique_ptr<VnButtonVisibilityController> codeManagerShower;
    std::unique_ptr<FileDropPanelMainFrameController> fileDropController;
    std::unique_ptr<MainFrameToolBarController> mainFrameToolBarController;
    std::unique_ptr<ViewSelectorViewAreaController> viewSelectorViewAreaController;
    std::unique_ptr<ViewSelectorSearchFilterStatusCtrlController> searchStatusController;
    std::unique_ptr<TextManagerViewSelectorController> textManagerViewSelectorController;
    std::unique_ptr<GroupManagerViewSelectorController> groupManagerViewSelectorController;
    std::unique_ptr<CodeManagerViewSelectorController> codeManagerViewSelectorController;
    std::unique_ptr<MainFramePinBoardController> pinBoardController;
    std::unique_ptr<ToolBarSyncController> toolBarSyncController;
    std::unique_ptr<ViewSelectorToolBarController> viewSelectorToolBarController;
    std::unique_ptr<ViewSelectorToolBarTextManagerController> viewSelectorToolBarTextManagerController;

    std::unique_ptr<MediaPlayer> mediaPlayerOwned;
    std::unique_ptr<wxTimer> autosaveTimer;
    std::wstring curProjectFile;
    std::optional<std::wstring> proposedProjectFile;
    // The project file as this window last loaded or saved it: a file that
    // differs from it was written by someone else since.
    struct DiskStamp {
        std::wstring path;
        int64_t device = 0;
        int64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanoseconds = 0;
        bool operator==(const DiskStamp&) const = default;
    };
    static std::optional<DiskStamp> stampOf(const std::wstring& path);
    std::optional<DiskStamp> knownFile;
    wxWindow* firstToFocus = nullptr;
    int* scaledCollapseThreshold = nullptr;
    int* scaledMinWidth = nullptr;
    wxSize* scaledGroupManagerMinSize = nullptr;
    bool preferencesObserved = false;

    static Clock& clock();

    wxDECLARE_EVENT_TABLE();
};
