/*
 * Builds the main window and keeps its side columns, sizes and autosave timer in step with the
 * window, the display scale and the preferences. The constructor works in stages: controllers,
 * then windows and sizers, then the wiring that hands the windows to the controllers, and last the
 * views. Collapsing a column runs through a pair of visibility controllers for each side, whose
 * switches come back to onManagerVisibilityChanged, where the shown flags in the shared data are
 * refreshed. Several singletons are given this window or its panels during the wiring, and the
 * destructor takes those pointers back before the child windows go.
 */
#include "mainframe/MainFrame.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cmath>

#include "Constants.h"
#include "HotkeyConstants.h"
#include "commands/CommandRegistry.h"
#include "commands/DocumentCommand.h"
#include "controllers/CodeFilterManagerController.h"
#include "controllers/CodeManagerEditorController.h"
#include "controllers/CodeManagerViewSelectorController.h"
#include "controllers/ElementStyleAwarenessController.h"
#include "controllers/FileDropPanelMainFrameController.h"
#include "controllers/GroupCreatorController.h"
#include "controllers/GroupFilterManagerController.h"
#include "controllers/GroupManagerViewSelectorController.h"
#include "controllers/MainFrameBreakpointController.h"
#include "controllers/MainFramePinBoardController.h"
#include "controllers/MainFrameToolBarController.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/SearchBarToolBarController.h"
#include "controllers/StatusController.h"
#include "controllers/TextFilterManagerController.h"
#include "controllers/TextManagerViewSelectorController.h"
#include "controllers/ToolBarEditorController.h"
#include "controllers/ToolBarSyncController.h"
#include "controllers/ViewSelectorSearchFilterStatusCtrlController.h"
#include "controllers/ViewSelectorToolBarControllers.h"
#include "controllers/ViewSelectorViewAreaController.h"
#include "controllers/VnButtonVisibilityController.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Document.h"
#include "data/GroupRegistryUpdater.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/ProjectUpdater.h"
#include "dialogs/FileErrorNotice.h"
#include "dialogs/MessageDlg.h"
#include "gui/FileDropPanel.h"
#include "gui/KeyboardFocusKeeper.h"
#include "gui/StatusCtrl.h"
#include "gui/VnButton.h"
#include "gui/VnIconBundle.h"
#include "gui/VnInvisibleSplitter.h"
#include "loader/LoaderServices.h"
#include "mainframe/MediaPlayer.h"
#include "mainframe/ToolBar.h"
#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "pins/PinBoard.h"
#include "preferences/PreferenceDlg.h"
#include "utils/gui/GuiUtils.h"
#include "views/SearchViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

// The side colour fills the open columns, the dark one the narrow parts that stand in for them and
// the status line. Each arrow button is given the colour of the surface it sits on.
const wxColour SIDE_BACKGROUND(71, 71, 71);
const wxColour DARK_BACKGROUND(36, 36, 36);
const wxColour STATUS_TEXT(200, 200, 200);
const wxColour COLLAPSE_HOVER(179, 178, 178);
const wxColour EXPAND_HOVER(55, 62, 68);
const wxColour SEPARATOR_LINE(131, 136, 139);

// A white triangle, 18 by 18, turned to point left or right.
std::string arrowIcon(int degrees) {
    // Unturned, the triangle points up: its tip (9,5) lies 4 above the centre (9,9). SVG turns
    // clockwise for positive angles, so 90 moves the tip to (13,9), pointing right, and -90 moves
    // it to (5,9), pointing left. Turning about the centre keeps the shape inside the view box.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg width=\"18px\" height=\"18px\" viewBox=\"0 0 18 18\" version=\"1.1\" "
           "xmlns=\"http://www.w3.org/2000/svg\">\n"
           "    <g stroke=\"none\" fill=\"#FFFFFF\" fill-rule=\"evenodd\" transform=\"rotate(" +
           std::to_string(degrees) +
           " 9 9)\">\n"
           "        <path d=\"M9,5 L14,13 L4,13 Z\"></path>\n"
           "    </g>\n"
           "</svg>\n";
}
const std::string& leftArrowIcon() {
    // Built on first use and kept for the life of the process, so the returned reference stays
    // valid.
    static const std::string svg = arrowIcon(-90);
    return svg;
}
const std::string& rightArrowIcon() {
    static const std::string svg = arrowIcon(90);
    return svg;
}

// Without language preferences the key itself serves as the label, so the button is not left
// blank.
wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : key; }

VnButton* createArrowButton(wxWindow* parent, const std::string& svg, const wxColour& colour,
                            const wxColour& hover) {
    auto* button = new VnButton(parent, wxID_ANY, wxSize(9, 9), svg, wxALIGN_CENTER);
    // Fill and border share one colour in each state, so the button shows no edge of its own and
    // stands out from the column when hovered.
    button->setInnerClr(colour);
    button->setBorderClr(colour);
    button->setInnerClrHovered(hover);
    button->setBorderClrHovered(hover);
    button->setTransparent(false);
    button->setWidthBase(BaseSize<int>(9));
    return button;
}

// What the project loaders use of the main window: its input lock and its
// status line.
class MainWindowLoaderServices : public LoaderServices {
public:
    // The locker lives exactly as long as the object that lockMainWindow returns. A loader keeps
    // the lock by holding the pointer and gives it up by letting the pointer go, also when an
    // exception ends the load.
    class WindowLock : public Lock {
    public:
        MainFrameBase::MainLocker locker;
    };
    std::unique_ptr<Lock> lockMainWindow() override { return std::make_unique<WindowLock>(); }
    void setStatusText(const wxString& text, int durationMs, int progress) override {
        StatusController::getInstance().setStatusText(text, durationMs, progress);
    }
};

MainWindowLoaderServices& loaderServices() {
    // A static object, so the pointer given to LoaderServices::install stays valid until the
    // window's destructor installs null in its place.
    static MainWindowLoaderServices services;
    return services;
}

bool askQuestion(const std::wstring& question) {
    MessageDlg* dlg = MessageDlg::createQuestionDlg(wxString(question));
    // The answer is taken before Destroy gives the dialog up. Any result other than ID_YES, such
    // as closing the dialog, counts as no.
    const int answer = dlg->showModal();
    dlg->Destroy();
    return answer == MessageDlg::ID_YES;
}

}  // namespace

// The timer entry matches by id, so autosaveTimer has to be created with AUTOSAVE_TIMER_ID for its
// ticks to reach onAutosave. Size events may arrive while the constructor is still running; onSize
// has a check for that.
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_CLOSE(MainFrame::onQuit)
    EVT_TIMER(MainFrame::AUTOSAVE_TIMER_ID, MainFrame::onAutosave)
    EVT_SIZE(MainFrame::onSize)
    EVT_DPI_CHANGED(MainFrame::onPPIChanged)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, WINDOW_ID, wxString(), position, size), PPISupport(this) {
    // The scaled sizes are kept as handles and read with * at the moment of use, not copied into
    // plain numbers. They are set before any panel exists, because collapseManagersIfNeeded reads
    // the threshold without a check of its own.
    scaledCollapseThreshold = addScalableSize(BaseSize<int>(1200));
    scaledGroupManagerMinSize = addScalableSize(BaseSize<wxSize>(wxSize(-1, 150)));
    scaledMinWidth = addScalableSize(BaseSize<int>(960));
    autosaveTimer = std::make_unique<wxTimer>(this, AUTOSAVE_TIMER_ID);

    ProjectUpdater::getInstance();
    GroupRegistryUpdater::getInstance();
    // A project is made active before the panels are created, so code that asks for the active
    // project during construction finds one.
    Project::setActiveProject(ProjectRegistry::create());
    CodeRegistry::getNullCode();
    SetIcons(VnIconBundle::getInstance().getIcons());
    showUpdateSuccessDlg();
    // From here the loaders, the document commands and the file error notices can reach the user
    // through this window. The destructor undoes the three installations, so an addition here
    // needs its counterpart there.
    LoaderServices::install(&loaderServices());
    DocumentCommand::setQuestionHandler(askQuestion);
    FileErrorNotice::install();

    // The order counts. connectComponents uses the controllers made by the first step and the
    // windows made by the second without checking most of them for null, and initComponents fills
    // the view selector from the view area. The initialised flag is set after these four steps and
    // before the first notification goes out.
    initControllers();
    createComponents();
    connectComponents();
    initComponents();
    Component<MainFrameData, MainFrameState>::initialized = true;
    notifyMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED);
    Centre(wxBOTH);
    getCodeManager()->init();
    // Has to follow initComponents, which gives the selector its list of views.
    viewSelector->setSelectedView(ViewId::TEXT);
    startAutosaveTimer();
    refreshTitle();
    toolBar->SetFocus();
    // A focus lost while this window has the keyboard goes back; where the
    // window that held it cannot take keys, the shown view takes them.
    KeyboardFocusKeeper::attach(
        this, [] { return isLocked(); },
        [this] {
            if (!viewSelectorViewAreaController->focusCurrentView()) SetFocus();
        });
    registerAsPreferenceObserver();
    GuiUtils::ReLayoutParent(viewSelector, 3);
}

MainFrame::~MainFrame() {
    if (preferenceDlg) preferenceDlg->Destroy();
    preferenceDlg = nullptr;
    // Stopped early, so that no autosave tick comes while the window is being taken apart.
    autosaveTimer->Stop();
    autosaveTimer.reset();
    // Deregisters only after an actual registration: when there were no preferences at start-up,
    // preferencesObserved is still false.
    if (preferencesObserved && mainPrefs) mainPrefs->deregisterObserver(this);
    // The singletons that were handed this window or its panels forget them.
    MainFrameBreakpointController::getInstance()->setMainFrame(static_cast<MainFrame*>(nullptr));
    ElementStyleAwarenessController::getInstance()->setMainFrame(static_cast<MainFrame*>(nullptr));
    if (CodeFilterManagerController::getInstance()) CodeFilterManagerController::getInstance()->setCodeManager(nullptr);
    if (TextFilterManagerController::getInstance()) TextFilterManagerController::getInstance()->setTextManager(nullptr);
    if (GroupFilterManagerController::getInstance())
        GroupFilterManagerController::getInstance()->setGroupManager(nullptr);
    // These two singletons are cleared only while they still point to this window's own panel or
    // player. If something else has been set in the meantime, that pointer is left alone.
    if (CodeManagerEditorController::getInstance().getCodeManager() == getCodeManager())
        CodeManagerEditorController::getInstance().setCodeManager(nullptr);
    if (PlaybackEditorController::getInstance().getMediaPlayer() == getMediaPlayer())
        PlaybackEditorController::getInstance().setMediaPlayer(nullptr);
    // The splitter points to the panels; it goes before them.
    delete splitter;
    splitter = nullptr;
    // The panels themselves are child windows: the toolkit deletes them when the base class
    // destroys its children, which is after this body and after the controllers held as members
    // are gone. What is dropped here are the pointers through which other code finds them.
    setTextManager(nullptr);
    setGroupManager(nullptr);
    setCodeManager(nullptr);
    setMediaPlayer(nullptr);
    // Before the panels: the player's control lives in one of them.
    mediaPlayerOwned.reset();
    LoaderServices::install(nullptr);
    DocumentCommand::setQuestionHandler(nullptr);
    FileErrorNotice::uninstall();
}

// ---- construction steps

void MainFrame::initControllers() {
    // Each side has two controllers, one that closes the column and one that opens it, both under
    // the same key id, so one shortcut stands for both directions. They have no buttons or windows
    // until connectComponents assigns them.
    textManagerHider = std::make_unique<VnButtonVisibilityController>();
    textManagerHider->setKeyId(KEY_SHOW_HIDE_TEXTMANAGER);
    textManagerShower = std::make_unique<VnButtonVisibilityController>();
    textManagerShower->setKeyId(KEY_SHOW_HIDE_TEXTMANAGER);
    codeManagerHider = std::make_unique<VnButtonVisibilityController>();
    codeManagerHider->setKeyId(KEY_SHOW_HIDE_CODEMANAGER);
    codeManagerShower = std::make_unique<VnButtonVisibilityController>();
    codeManagerShower->setKeyId(KEY_SHOW_HIDE_CODEMANAGER);
    fileDropController = std::make_unique<FileDropPanelMainFrameController>();
    mainFrameToolBarController = std::make_unique<MainFrameToolBarController>();
    viewSelectorViewAreaController = std::make_unique<ViewSelectorViewAreaController>();
    searchStatusController = std::make_unique<ViewSelectorSearchFilterStatusCtrlController>();
    viewSelectorToolBarController = std::make_unique<ViewSelectorToolBarController>();
    viewSelectorToolBarTextManagerController = std::make_unique<ViewSelectorToolBarTextManagerController>();
    textManagerViewSelectorController = std::make_unique<TextManagerViewSelectorController>();
    toolBarSyncController = std::make_unique<ToolBarSyncController>();
    groupManagerViewSelectorController = std::make_unique<GroupManagerViewSelectorController>();
    codeManagerViewSelectorController = std::make_unique<CodeManagerViewSelectorController>();
    pinBoardController = std::make_unique<MainFramePinBoardController>();
}

void MainFrame::createComponents() {
    mainPanel = new wxPanel(this, MAIN_PANEL_ID, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER | wxCLIP_CHILDREN | wxWANTS_CHARS);
    leftPanel = new wxPanel(mainPanel, LEFT_PANEL_ID);
    leftPanel->SetBackgroundColour(SIDE_BACKGROUND);
    centerPanel = new wxPanel(mainPanel, wxID_ANY);
    rightPanel = new wxPanel(mainPanel, wxID_ANY);
    rightPanel->SetBackgroundColour(SIDE_BACKGROUND);

    // mediaPlayerOwned is the owner and setMediaPlayer receives a plain pointer. The destructor
    // therefore clears that pointer before it resets the owner.
    mediaPlayerOwned = std::make_unique<MediaPlayer>(mainPanel);
    setMediaPlayer(mediaPlayerOwned.get());
    preferenceDlg = new PreferenceDlg(mainPanel);
    // Both tool bars carry the same id and are later added to the same controllers, so a command
    // works from either. The vertical one takes the place of the left column while that is
    // collapsed, hence it starts hidden.
    toolBar = new ToolBar(leftPanel, TOOL_BAR_ID, true);
    verticalToolBar = new VerticalToolBar(mainPanel, TOOL_BAR_ID);
    verticalToolBar->SetBackgroundColour(DARK_BACKGROUND);
    verticalToolBar->Hide();
    setTextManager(TextManager::create(leftPanel, TEXT_MANAGER_ID));
    setGroupManager(GroupManager::create(leftPanel, GROUP_MANAGER_ID));
    viewSelector = new ViewSelector(centerPanel, ViewId::SELECTOR);
    viewPanelArea = ViewPanelArea::create(centerPanel);
    statusCtrl = new StatusCtrl(rightPanel, wxID_ANY, -1);
    statusCtrl->SetBackgroundColour(DARK_BACKGROUND);
    statusCtrl->SetForegroundColour(STATUS_TEXT);
    setCodeManager(new CodeManager(rightPanel, CODE_MANAGER_ID));

    pinBoardBtn = new VnButton(rightPanel, PIN_BOARD_BUTTON_ID, uiText("PINBOARD"), wxALIGN_CENTER);
    pinBoardBtn->adaptToDarkBackground();
    pinBoardBtn->enableToggleButton(true);
    pinBoardBtn->setHeightBase(BaseSize<int>(44).xsmall(32));

    collapseLeftBtn = createArrowButton(leftPanel, leftArrowIcon(), SIDE_BACKGROUND, COLLAPSE_HOVER);
    expandLeftBtn = createArrowButton(mainPanel, rightArrowIcon(), DARK_BACKGROUND, EXPAND_HOVER);
    expandLeftBtn->setImageOffset(BaseSize<wxSize>(wxSize(0, 44)).xsmall(wxSize(0, 32)));
    expandLeftBtn->Hide();
    collapseRightBtn = createArrowButton(rightPanel, rightArrowIcon(), SIDE_BACKGROUND, COLLAPSE_HOVER);
    collapseRightBtn->setBorder(wxLEFT);
    expandRightBtn = createArrowButton(mainPanel, leftArrowIcon(), DARK_BACKGROUND, EXPAND_HOVER);
    expandRightBtn->setImageOffset(BaseSize<wxSize>(wxSize(0, 44)).xsmall(wxSize(0, 32)));
    expandRightBtn->Hide();

    rightEdgeStrip = new wxPanel(mainPanel, wxID_ANY);
    rightEdgeStrip->SetBackgroundColour(DARK_BACKGROUND);
    // The strip stays 7 pixels wide; -1 leaves its height to the sizer. It takes the place of the
    // right column while that is collapsed.
    rightEdgeStrip->SetMinSize(wxSize(7, -1));
    rightEdgeStrip->SetSize(wxSize(7, -1));
    rightEdgeStrip->Hide();

    mainSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(expandLeftBtn, 0, wxEXPAND);
    mainSizer->Add(verticalToolBar, 0, wxEXPAND);
    mainSizer->Add(leftPanel, 0, wxEXPAND);
    mainSizer->Add(centerPanel, 1, wxEXPAND);
    mainSizer->Add(rightPanel, 0, wxEXPAND);
    mainSizer->Add(rightEdgeStrip, 0, wxEXPAND);
    mainSizer->Add(expandRightBtn, 0, wxEXPAND);

    // Left column: the tool bar over the text panel, the separator row and
    // the group panel, with the collapse arrow at the left edge.
    auto* managers = new wxBoxSizer(wxVERTICAL);
    managers->Add(getTextManager(), 1, wxEXPAND);
    auto* separatorRow = new wxPanel(leftPanel, wxID_ANY);
    separatorRow->SetBackgroundColour(SIDE_BACKGROUND);
    auto* separatorBox = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(separatorBox, BaseSize<int>(21).xsmall(16));
    auto* line = new VnButton(separatorRow, wxID_ANY, wxString(), wxALIGN_CENTER);
    line->setHeightBase(BaseSize<int>(1));
    line->setPaddingTopBottomBase(BaseSize<int>(0));
    // The separator is a button one unit high. Its fill and border get the same colour in the
    // normal, hovered and focused states, so it looks like a plain line that does not react to the
    // mouse. The loop works because these setters share one signature.
    for (auto set : {&VnButton::setInnerClr, &VnButton::setInnerClrHovered, &VnButton::setBorderClr,
                     &VnButton::setBorderClrFocused, &VnButton::setBorderClrHovered})
        (line->*set)(SEPARATOR_LINE);
    separatorBox->Add(line, 1);
    addScalableSpacer(separatorBox, BaseSize<int>(30));
    separatorRow->SetSizer(separatorBox);
    managers->Add(separatorRow, 0, wxEXPAND);
    managers->Add(getGroupManager(), 0, wxEXPAND);

    auto* leftRow = new wxBoxSizer(wxHORIZONTAL);
    leftRow->Add(collapseLeftBtn, 0, wxEXPAND);
    leftRow->Add(managers, 1, wxEXPAND);
    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    leftSizer->Add(toolBar, 0, wxEXPAND);
    leftSizer->Add(leftRow, 1, wxEXPAND);
    leftPanel->SetSizer(leftSizer);

    auto* centerSizer = new wxBoxSizer(wxVERTICAL);
    centerSizer->Add(viewSelector, 0, wxEXPAND);
    centerSizer->Add(viewPanelArea, 1, wxEXPAND);
    centerPanel->SetSizer(centerSizer);

    auto* rightColumn = new wxBoxSizer(wxVERTICAL);
    rightColumn->Add(getCodeManager(), 1, wxEXPAND);
    auto* pinRow = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(pinRow, BaseSize<int>(30).xsmall(16));
    addScalableSpacer(pinRow, BaseSize<int>(20));
    pinRow->Add(pinBoardBtn, 1, wxEXPAND);
    addScalableSpacer(pinRow, BaseSize<int>(25));
    rightColumn->Add(pinRow, 0, wxEXPAND);
    addScalableSpacer(rightColumn, BaseSize<int>(32).xsmall(24));
    auto* rightRow = new wxBoxSizer(wxHORIZONTAL);
    rightRow->Add(rightColumn, 1, wxEXPAND);
    rightRow->Add(collapseRightBtn, 0, wxEXPAND);
    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    rightSizer->Add(statusCtrl, 0, wxEXPAND);
    rightSizer->Add(rightRow, 1, wxEXPAND);
    rightPanel->SetSizer(rightSizer);

    // The splitter is given the two panels and the sizer that stacks them, so these must exist by
    // now. The text panel keeps at least 100; the group panel keeps at least 150 and starts at
    // 212, or 100 and 156 with the xsmall values.
    splitter = new VnInvisibleSplitter(wxHORIZONTAL, true);
    splitter->setEnabled(true);
    splitter->addTop(getTextManager(), true);
    splitter->addBottom(getGroupManager(), true);
    splitter->addSizer(managers);
    splitter->setTopSensitivity(5);
    splitter->setBottomSensitivity(5);
    splitter->setTopMinSize(BaseSize<int>(100), false);
    splitter->setBottomMinSize(BaseSize<int>(150).xsmall(100), false);
    splitter->setContainerId(LEFT_PANEL_ID);
    splitter->setBottomDefaultSize(BaseSize<int>(212).xsmall(156));

    mainSizer->SetSizeHints(mainPanel);
    mainPanel->SetSizer(mainSizer);
    mainPanel->Fit();

    PinBoard::getInstance(mainPanel);
    fileDropPanel = new FileDropPanel(this, FILE_DROP_ID);
    // The window takes ownership of its drop target, so the destructor does not delete
    // fileDropPanel.
    SetDropTarget(fileDropPanel);
}

void MainFrame::connectComponents() {
    // Button events travel up the chain of parents, so one binding by id on the frame catches the
    // command from whichever tool bar sent it. A new command needs its id in one of these lists to
    // arrive at a handler here.
    for (int id : {ID_OPEN_PROJECT, ID_NEW_PROJECT, ID_SAVE_PROJECT, ID_SAVE_PROJECT_AS, ID_XHTML_EXPORT,
                   ID_EXPORT_CURRENT_VIEW, ID_EXPORT_ALL_TEXTS, ID_EXPORT_RESULTS, ID_EXPORT_MEMOS_AND_COMMENTS,
                   ID_EXPORT_DISTRIBUTION, ID_PREFERENCES, ID_EXIT, ID_QDPX_EXPORT, ID_FUSION_PROJECT})
        Bind(wxEVT_BUTTON, &MainFrame::onMainMenu, this, id);
    for (int id : {ID_NEW_TEXT, ID_IMPORT_TEXT}) Bind(wxEVT_BUTTON, &MainFrame::onTextMenu, this, id);
    Bind(wxEVT_BUTTON, &MainFrame::onLoadMenu, this, ID_RECENT_PROJECT);

    struct Switch {
        VnButtonVisibilityController* controller;
        VnButton* hideButton;
        wxWindow* hideWindow;
        VnButton* showButton;
        wxWindow* showWindow;
        bool viewSelectorToo;
    };
    // The two rows of a side mirror each other. Closing the left column, for example, hides
    // collapseLeftBtn and leftPanel and shows expandLeftBtn and verticalToolBar; the second row
    // does the reverse. When a row changes, its partner has to change with it, or a button or
    // panel stays hidden after reopening. The rows of the right side also hand over the view
    // selector's sizer, if it has one.
    const Switch switches[] = {
        {textManagerHider.get(), collapseLeftBtn, leftPanel, expandLeftBtn, verticalToolBar, false},
        {textManagerShower.get(), expandLeftBtn, verticalToolBar, collapseLeftBtn, leftPanel, false},
        {codeManagerHider.get(), collapseRightBtn, rightPanel, expandRightBtn, rightEdgeStrip, true},
        {codeManagerShower.get(), expandRightBtn, rightEdgeStrip, collapseRightBtn, rightPanel, true},
    };
    for (const Switch& s : switches) {
        s.controller->setButtonToHide(s.hideButton);
        s.controller->addWindowToHide(s.hideWindow);
        s.controller->setButtonToShow(s.showButton);
        s.controller->addWindowToShow(s.showWindow);
        s.controller->addSizer(mainSizer);
        if (s.viewSelectorToo && viewSelector->GetSizer()) s.controller->addSizer(viewSelector->GetSizer());
        // The four controllers report to the same slot, which tells them apart by the sender.
        s.controller->connectVnButtonVisibilityControllerAction(VnButtonVisibilityControllerAction::VISIBILITY_SWITCHED,
                                                                &MainFrame::onManagerVisibilityChanged, this);
    }

    CodeManagerEditorController::getInstance().setCodeManager(getCodeManager());
    viewSelectorViewAreaController->setViewSelector(viewSelector);
    viewSelectorViewAreaController->setViewPanelArea(viewPanelArea);
    // The cast gives both entries the type ToolBar*, without which the compiler could not deduce
    // the type of the list.
    for (ToolBar* bar : {toolBar, static_cast<ToolBar*>(verticalToolBar)}) {
        viewSelectorToolBarController->addToolBar(bar);
        viewSelectorToolBarTextManagerController->addToolBar(bar);
    }
    viewSelectorToolBarController->setViewSelector(viewSelector);
    viewSelectorToolBarTextManagerController->setViewSelector(viewSelector);
    viewSelectorToolBarTextManagerController->setTextManager(getTextManager());
    TextFilterManagerController::getInstance()->setTextManager(getTextManager());
    CodeFilterManagerController::getInstance()->setCodeManager(getCodeManager());
    GroupFilterManagerController::getInstance()->setGroupManager(getGroupManager());
    GroupCreatorController::getInstance().setViewSelector(viewSelector);
    textManagerViewSelectorController->setViewSelector(viewSelector);
    textManagerViewSelectorController->setTextManager(getTextManager());
    groupManagerViewSelectorController->setViewSelector(viewSelector);
    groupManagerViewSelectorController->setGroupManager(getGroupManager());
    PlaybackEditorController::getInstance().setMediaPlayer(getMediaPlayer());
    codeManagerViewSelectorController->setViewSelector(viewSelector);
    codeManagerViewSelectorController->setCodeManager(getCodeManager());
    for (ToolBar* bar : {toolBar, static_cast<ToolBar*>(verticalToolBar)}) {
        SearchBarToolBarController::getInstance().addToolBar(bar);
        ToolBarEditorController::getInstance().addToolBar(bar);
    }
    toolBarSyncController->setVerticalToolBar(verticalToolBar);
    toolBarSyncController->setToolBar(toolBar);
    searchStatusController->setStatusCtrl(statusCtrl);
    searchStatusController->setViewSelector(viewSelector);
    // If there is no search view, or the view under that id has another type, the cast gives null
    // and the controller is left without a filter.
    if (auto* search = dynamic_cast<SearchViewArea*>(viewPanelArea->getView(ViewId::SEARCH)))
        searchStatusController->setSearchFilter(search->getFilter());
    StatusController::getInstance().addStatusCtrl(statusCtrl);
    fileDropController->setFileDropPanel(fileDropPanel);
    fileDropController->setMainFrame(this);
    mainFrameToolBarController->setMainFrame(this);
    mainFrameToolBarController->addToolBar(toolBar);
    mainFrameToolBarController->addToolBar(verticalToolBar);
    pinBoardController->setPinBoardBtn(pinBoardBtn);
    pinBoardController->setPinBoard(PinBoard::getInstance(mainPanel));
    MainFrameBreakpointController::getInstance()->setMainFrame(this);
    ElementStyleAwarenessController::getInstance()->setMainFrame(this);
    ElementStyleAwarenessController::getInstance()->setToolBar(toolBar);
}

void MainFrame::initComponents() {
    // The views reach the selector in the order of these ids, the search view in a group of its
    // own on the right. The selector gets the complete set in one setData call.
    ViewSelectorData views;
    for (int id : {ViewId::TEXT, ViewId::SELECTION, ViewId::GROUP, ViewId::SUMMARY, ViewId::TABLE})
        views.leftViews.push_back(viewPanelArea->getView(id));
    views.rightViews.push_back(viewPanelArea->getView(ViewId::SEARCH));
    viewSelector->setData(views);
    if (ViewAreaBase* text = viewPanelArea->getView(ViewId::TEXT)) firstToFocus = text->getFocusWindow();
    updatePPI();
}

// ---- sizes and collapsing

void MainFrame::refreshMainPanel() const {
    // Freezing holds back painting until the new layout is complete, so the columns do not flicker
    // through half-finished positions. Each Freeze needs its Thaw, so a return must not be added
    // in between.
    mainPanel->Freeze();
    mainPanel->Layout();
    mainPanel->Refresh(true);
    mainPanel->Thaw();
}

void MainFrame::updateSizes() {
    // The checks allow a call before the sizes or panels exist. The minimum width follows the
    // display scale while the height is the constant MIN_HEIGHT; for the group panel, the width of
    // -1 leaves that direction free.
    if (scaledMinWidth) SetMinSize(wxSize(*scaledMinWidth, MIN_HEIGHT));
    if (getGroupManager() && scaledGroupManagerMinSize) getGroupManager()->SetMinSize(*scaledGroupManagerMinSize);
    if (verticalToolBar && verticalToolBar->IsShown()) verticalToolBar->Refresh();
}

void MainFrame::onBreakpointChange(const BreakpointEvent& event) {
    if (!event.isHorizontalBreakpointChanged()) return;
    // Rounded to the nearest pixel instead of cut off: 299.6 becomes 300. Both side columns get
    // the same minimum width, and as they have no proportion in mainSizer, this is the width they
    // take at the next layout.
    const int width = static_cast<int>(std::round(event.getNewHorizontalRatioBase() * SIDE_COLUMN_RATIO));
    if (leftPanel) leftPanel->SetMinSize(wxSize(width, -1));
    if (rightPanel) rightPanel->SetMinSize(wxSize(width, -1));
}

void MainFrame::onSize(wxSizeEvent& event) {
    event.Skip();
    // A window manager reports the new size of a maximised or full-screen
    // window before the new state: the size is read once the state has
    // caught up, and only in the normal state.
    if (!sizeCheckPending) {
        // A burst of size events queues a single check, because later events find the flag set.
        // The queued call clears the flag before it reads the size, so the next event can queue a
        // new one.
        sizeCheckPending = true;
        CallAfter([this] {
            sizeCheckPending = false;
            rememberNormalSize();
        });
    }
    // The size check above is queued even during construction. What follows is not: it uses the
    // hiders and the threshold, and listeners should hear of a size only once the window is
    // complete.
    if (!isInitialised()) return;
    notifyMainFrameAction(MainFrameAction::SIZE_CHANGED);
    collapseManagersIfNeeded(event.GetSize().GetWidth());
}

void MainFrame::rememberNormalSize() {
    // While the window is maximised, full screen, iconised or hidden, the stored size stays what
    // it last was in the normal state.
    if (IsFullScreen() || IsMaximized() || IsIconized() || !IsShown()) return;
    state.windowSize = GetSize();
}

wxSize MainFrame::storableWindowSize(const wxSize& size, const wxSize& display, const wxSize& minimum) {
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0) return wxDefaultSize;
    // Raised to the minimum first, then cut to the display, so on a small display the display
    // wins: with a minimum width of 960 and a display 800 wide the result is 800. A size of 2500
    // by 700 on a 1920 by 1080 display with a minimum of 960 by 500 becomes 1920 by 700. A display
    // dimension of 0 or less sets no limit.
    wxSize within(std::max(size.GetWidth(), minimum.GetWidth()), std::max(size.GetHeight(), minimum.GetHeight()));
    if (display.GetWidth() > 0) within.SetWidth(std::min(within.GetWidth(), display.GetWidth()));
    if (display.GetHeight() > 0) within.SetHeight(std::min(within.GetHeight(), display.GetHeight()));
    return within;
}

void MainFrame::collapseManagersIfNeeded(int width) const {
    const int threshold = *scaledCollapseThreshold;
    if (width < threshold) {
        // Acts only while both columns are open, and then it is the text side that gives way and
        // the code side that stays. With a threshold of 1200, a width of 1199 collapses it and
        // 1200 does not. Repeated size events in a narrow window do nothing more, since one column
        // is closed by then.
        if (data.textManagerShown && data.codeManagerShown && textManagerHider->isActive() &&
            codeManagerHider->isActive())
            textManagerHider->hideAndShow();
    } else if (data.textManagerShown && !textManagerHider->isActive()) {
        textManagerShower->hideAndShow();
    }
}

SlotResult MainFrame::onManagerVisibilityChanged(VnButtonVisibilityControllerActionSlotData slotData) {
    // A hider is active while its column is open, so the flags are taken from the two hiders
    // whichever controller reported. They are refreshed before the test below, which relies on
    // them.
    data.textManagerShown = textManagerHider->isActive();
    data.codeManagerShown = codeManagerHider->isActive();
    // Nothing is left to do in a wide window or with a column already closed. This also ends the
    // matter if closing the other column below reports back to this slot: one flag is false by
    // then.
    if (GetSize().GetWidth() >= *scaledCollapseThreshold || !data.textManagerShown || !data.codeManagerShown)
        return NEXT_SLOT;
    // A narrow window keeps one side column open: the one opened last.
    if (slotData.sender == textManagerShower.get())
        codeManagerHider->hideAndShow();
    else if (slotData.sender == codeManagerShower.get())
        textManagerHider->hideAndShow();
    return NEXT_SLOT;
}

void MainFrame::onPPIChanged(wxDPIChangedEvent& event) {
    // PPISupport deals with the change first, so listeners are told after it has run.
    PPISupport::onPPIChanged(event);
    notifyMainFrameAction(MainFrameAction::PPI_CHANGED);
}

// ---- preferences

void MainFrame::registerAsPreferenceObserver() {
    if (!mainPrefs) return;
    mainPrefs->registerObserver(this, AUTOSAVE_TIME);
    mainPrefs->registerObserver(this, FIXED_WIDTH_MODE);
    preferencesObserved = true;
}

void MainFrame::startAutosaveTimer() {
    int minutes = mainPrefs ? mainPrefs->GetPrefInt(AUTOSAVE_TIME) : 0;
    // The dialog offers whole minutes only; anything else means the default.
    if (minutes <= 0) minutes = 5;
    // Start takes milliseconds, so the default of 5 minutes is 300000. On a running timer it
    // begins a new period, which lets onPreferenceEvent call this method again without stopping
    // the timer first.
    autosaveTimer->Start(minutes * 60000, wxTIMER_CONTINUOUS);
}

void MainFrame::onPreferenceEvent(wxString key, PreferenceEventType type) {
    if (type == CHANGED && key == AUTOSAVE_TIME) startAutosaveTimer();
    // The event says that the preference changed, not to what, so the value is read again. Tabs
    // are converted in the documents of the active project when the mode is now on; switching it
    // off leaves their text as it is.
    if (type == CHANGED && key == FIXED_WIDTH_MODE && mainPrefs && mainPrefs->GetPrefBool(FIXED_WIDTH_MODE))
        for (const auto& document : DocumentRegistry::getAllDocuments(Project::getActiveProject()))
            document->convertTabsInSpaces(62, 4);
    // Runs for each event that arrives here, whatever its key or type.
    Layout();
}
