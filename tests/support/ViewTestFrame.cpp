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

// The editors' and filters' partners.
#include "controllers/CodeManagerEditorController.h"
#include "controllers/GroupFilterManagerController.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/TextFilterManagerController.h"
#include "mainframe/MediaPlayer.h"

namespace vntest {

ViewTestFrame::ViewTestFrame(const wxSize& size) : wxFrame(nullptr, wxID_ANY, "views", wxPoint(0, 0), size) {
    initControllers();
    createComponents();
    connectComponents();
    initComponents();
}

// The controllers (members) end their connections before the base class
// destroys the windows they point to.
ViewTestFrame::~ViewTestFrame() { disconnectEditorPartners(); }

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

    viewColumn = new wxPanel(this, wxID_ANY);
    auto* column = new wxBoxSizer(wxVERTICAL);
    viewSelector = new ViewSelector(viewColumn, ViewId::SELECTOR, wxDefaultPosition);
    viewPanel = ViewPanelArea::create(viewColumn);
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

    main->Add(leftPanel, 1, wxEXPAND);
    main->Add(viewColumn, 3, wxEXPAND);
    main->Add(rightPanel, 1, wxEXPAND);
    SetSizer(main);

    fileDropPanel = new FileDropPanel(this, wxID_ANY);
    SetDropTarget(fileDropPanel);
}

void ViewTestFrame::connectComponents() {
    fileDropController->setFileDropPanel(fileDropPanel);
    fileDropController->setMainFrame(this);
    viewSwitcher->setViewSelector(viewSelector);
    viewSwitcher->setViewPanelArea(viewPanel);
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
    for (int id : {ViewId::TEXT, ViewId::SELECTION, ViewId::GROUP, ViewId::SUMMARY, ViewId::TABLE})
        views.leftViews.push_back(viewPanel->getView(id));
    views.rightViews.push_back(viewPanel->getView(ViewId::SEARCH));
    viewSelector->setData(views);
    Layout();
}

// -- The partners of the editors and filters.

void ViewTestFrame::connectEditorPartners() {
    TextFilterManagerController::getInstance()->setTextManager(textManager);
    GroupFilterManagerController::getInstance()->setGroupManager(groupManager);
    CodeManagerEditorController::getInstance().setCodeManager(codeManager);
    mediaPlayer = std::make_unique<MediaPlayer>(this);
    PlaybackEditorController::getInstance().setMediaPlayer(mediaPlayer.get());
}

void ViewTestFrame::disconnectEditorPartners() {
    TextFilterManagerController::getInstance()->setTextManager(nullptr);
    GroupFilterManagerController::getInstance()->setGroupManager(nullptr);
    if (CodeManagerEditorController::getInstance().getCodeManager() == codeManager)
        CodeManagerEditorController::getInstance().setCodeManager(nullptr);
    if (PlaybackEditorController::getInstance().getMediaPlayer() == mediaPlayer.get())
        PlaybackEditorController::getInstance().setMediaPlayer(nullptr);
}

}  // namespace vntest
