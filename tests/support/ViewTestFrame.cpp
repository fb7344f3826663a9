/*
 * Assembles the side panels, the views with their selector, and the tool bars in one frame and
 * joins them through the program's controllers. The constructor works in four steps that build on
 * each other: controllers, windows, connections, and finally the list of views for the selector.
 * Some controllers belong to the frame, while others are shared by the whole process and are
 * merely pointed at its windows. The destructor therefore withdraws the panels and the media
 * player from the shared places it checks or clears.
 */
#include "support/ViewTestFrame.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "controllers/CodeManagerViewSelectorController.h"
#include "controllers/FileDropPanelMainFrameController.h"
#include "controllers/GroupManagerViewSelectorController.h"
#include "controllers/StatusController.h"
#include "controllers/TextManagerViewSelectorController.h"
#include "controllers/ViewSelectorSearchFilterStatusCtrlController.h"
#include "controllers/ViewSelectorViewAreaController.h"
#include "gui/FileDropPanel.h"
#include "gui/StatusCtrl.h"
#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

// --- tool bars and the group creator
#include "controllers/GroupCreatorController.h"
#include "controllers/SearchBarToolBarController.h"
#include "controllers/ToolBarEditorController.h"
#include "controllers/ToolBarSyncController.h"
#include "controllers/ViewSelectorToolBarControllers.h"
#include "mainframe/ToolBar.h"
// ---
// The editors' and filters' partners.
#include "controllers/CodeManagerEditorController.h"
#include "controllers/GroupFilterManagerController.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/TextFilterManagerController.h"
#include "mainframe/MediaPlayer.h"

namespace vntest {

// The order is fixed: connectComponents() dereferences both the controllers and the windows, and
// initComponents() asks viewPanel for its views.
ViewTestFrame::ViewTestFrame(const wxSize& size) : wxFrame(nullptr, wxID_ANY, "views", wxPoint(0, 0), size) {
    initControllers();
    createComponents();
    connectComponents();
    initComponents();
}

// The controllers (members) end their connections before the base class
// destroys the windows they point to.
ViewTestFrame::~ViewTestFrame() {
    // Runs in the destructor's body, while mediaPlayer and the panels still exist, so that their
    // addresses can be compared with the registered ones.
    disconnectEditorPartners();
    // --- the published side panels go with this frame
    if (MainFrameBase::getTextManager() == textManager) MainFrameBase::setTextManager(nullptr);
    // Each manager is withdrawn only if it is still the published one; if another frame has
    // published its own since, that one stays.
    if (MainFrameBase::getGroupManager() == groupManager) MainFrameBase::setGroupManager(nullptr);
    if (MainFrameBase::getCodeManager() == codeManager) MainFrameBase::setCodeManager(nullptr);
    // ---
}

void ViewTestFrame::initControllers() {
    fileDropController = std::make_unique<FileDropPanelMainFrameController>();
    viewSwitcher = std::make_unique<ViewSelectorViewAreaController>();
    searchStatus = std::make_unique<ViewSelectorSearchFilterStatusCtrlController>();
    textViews = std::make_unique<TextManagerViewSelectorController>();
    groupViews = std::make_unique<GroupManagerViewSelectorController>();
    codeViews = std::make_unique<CodeManagerViewSelectorController>();
}

void ViewTestFrame::createComponents() {
    auto* main = new wxBoxSizer(wxHORIZONTAL);

    leftPanel = new wxPanel(this, wxID_ANY);
    auto* left = new wxBoxSizer(wxVERTICAL);
    textManager = TextManager::create(leftPanel, wxID_ANY);
    groupManager = GroupManager::create(leftPanel);
    left->Add(textManager, 1, wxEXPAND);
    left->Add(groupManager, 1, wxEXPAND);
    leftPanel->SetSizer(left);
    // Needs the two managers, which it publishes, and the sizer already set on leftPanel, into
    // which it inserts the tool bar.
    createToolBars();

    viewColumn = new wxPanel(this, wxID_ANY);
    auto* column = new wxBoxSizer(wxVERTICAL);
    viewSelector = new ViewSelector(viewColumn, ViewId::SELECTOR, wxDefaultPosition);
    viewPanel = ViewPanelArea::create(viewColumn);
    // Proportion 0 keeps the selector at its own height, and the views below take the rest of the
    // column.
    column->Add(viewSelector, 0, wxEXPAND);
    column->Add(viewPanel, 1, wxEXPAND);
    viewColumn->SetSizer(column);

    rightPanel = new wxPanel(this, wxID_ANY);
    auto* right = new wxBoxSizer(wxVERTICAL);
    codeManager = new CodeManager(rightPanel);
    statusCtrl = new StatusCtrl(rightPanel, wxID_ANY, -1);
    right->Add(codeManager, 1, wxEXPAND);
    right->Add(statusCtrl, 0, wxEXPAND);
    rightPanel->SetSizer(right);

    // The columns share the width 1 to 3 to 1: of 1000 pixels, the views get 600 and each side
    // 200, as far as the minimum sizes allow.
    main->Add(leftPanel, 1, wxEXPAND);
    main->Add(viewColumn, 3, wxEXPAND);
    main->Add(rightPanel, 1, wxEXPAND);
    SetSizer(main);

    fileDropPanel = new FileDropPanel(this, wxID_ANY);
    // The frame owns its drop target from here on and deletes it.
    SetDropTarget(fileDropPanel);
}

void ViewTestFrame::connectComponents() {
    fileDropController->setFileDropPanel(fileDropPanel);
    fileDropController->setMainFrame(this);
    viewSwitcher->setViewSelector(viewSelector);
    viewSwitcher->setViewPanelArea(viewPanel);
    // Called once all windows exist, as it uses the selector and the code manager besides the
    // bars.
    connectToolBars();
    textViews->setViewSelector(viewSelector);
    textViews->setTextManager(textManager);
    groupViews->setViewSelector(viewSelector);
    groupViews->setGroupManager(groupManager);
    codeViews->setViewSelector(viewSelector);
    codeViews->setCodeManager(codeManager);
    searchStatus->setStatusCtrl(statusCtrl);
    searchStatus->setViewSelector(viewSelector);
    StatusController::getInstance().addStatusCtrl(statusCtrl);
    connectEditorPartners();
}

void ViewTestFrame::initComponents() {
    ViewSelectorData views;
    // These views go to the left list of the selector in this order; the search view alone goes to
    // the right one.
    for (int id : {ViewId::TEXT, ViewId::SELECTION, ViewId::GROUP, ViewId::SUMMARY, ViewId::TABLE})
        views.leftViews.push_back(viewPanel->getView(id));
    views.rightViews.push_back(viewPanel->getView(ViewId::SEARCH));
    viewSelector->setData(views);
    // Applies the sizers now, so the windows have their places without waiting for a size event.
    Layout();
}

// --- tool bars and the group creator

void ViewTestFrame::createToolBars() {
    MainFrameBase::setTextManager(textManager);
    MainFrameBase::setGroupManager(groupManager);
    toolBarSync = std::make_unique<ToolBarSyncController>();
    viewSelectorToolBar = std::make_unique<ViewSelectorToolBarController>();
    viewSelectorToolBarTexts = std::make_unique<ViewSelectorToolBarTextManagerController>();
    toolBar = new ToolBar(leftPanel, wxID_ANY);
    verticalToolBar = new VerticalToolBar(leftPanel, wxID_ANY);
    // The vertical bar starts hidden and is not put into the sizer, yet connectToolBars() connects
    // it just like the visible one.
    verticalToolBar->Hide();
    // Index 0 places the bar above the text manager, which was added to the sizer earlier.
    leftPanel->GetSizer()->Insert(0, toolBar, 0, wxEXPAND);
}

void ViewTestFrame::connectToolBars() {
    // Published here and not in createToolBars(), which runs before the code manager is created.
    MainFrameBase::setCodeManager(codeManager);
    viewSelectorToolBar->addToolBar(toolBar);
    viewSelectorToolBar->addToolBar(verticalToolBar);
    viewSelectorToolBar->setViewSelector(viewSelector);
    viewSelectorToolBarTexts->addToolBar(toolBar);
    viewSelectorToolBarTexts->addToolBar(verticalToolBar);
    viewSelectorToolBarTexts->setViewSelector(viewSelector);
    viewSelectorToolBarTexts->setTextManager(textManager);
    GroupCreatorController::getInstance().setViewSelector(viewSelector);
    toolBarSync->setVerticalToolBar(verticalToolBar);
    toolBarSync->setToolBar(toolBar);
    SearchBarToolBarController::getInstance().addToolBar(toolBar);
    SearchBarToolBarController::getInstance().addToolBar(verticalToolBar);
    ToolBarEditorController::getInstance().addToolBar(toolBar);
    ToolBarEditorController::getInstance().addToolBar(verticalToolBar);
}

// ---

// -- The partners of the editors and filters.

void ViewTestFrame::connectEditorPartners() {
    // The controllers in this method are shared by the process and keep pointing at this frame's
    // objects until disconnectEditorPartners() or another frame changes that.
    TextFilterManagerController::getInstance()->setTextManager(textManager);
    GroupFilterManagerController::getInstance()->setGroupManager(groupManager);
    CodeManagerEditorController::getInstance().setCodeManager(codeManager);
    mediaPlayer = std::make_unique<MediaPlayer>(this);
    // The controller gets a plain pointer while the frame keeps ownership, so the pointer has to
    // be taken back before mediaPlayer is destroyed.
    PlaybackEditorController::getInstance().setMediaPlayer(mediaPlayer.get());
}

void ViewTestFrame::disconnectEditorPartners() {
    // The two filter controllers are cleared whatever they hold. The two editor controllers below
    // are cleared only if they still point at this frame's objects, so a partner set by a later
    // frame remains.
    TextFilterManagerController::getInstance()->setTextManager(nullptr);
    GroupFilterManagerController::getInstance()->setGroupManager(nullptr);
    if (CodeManagerEditorController::getInstance().getCodeManager() == codeManager)
        CodeManagerEditorController::getInstance().setCodeManager(nullptr);
    if (PlaybackEditorController::getInstance().getMediaPlayer() == mediaPlayer.get())
        PlaybackEditorController::getInstance().setMediaPlayer(nullptr);
}

}  // namespace vntest
