#include "mainframe/ToolBar.h"

#include "controllers/ToolBarButtonController.h"
#include "controllers/ToolBarExportViewController.h"
#include "controllers/ToolBarRegistriesController.h"

ToolBar::ToolBar(wxWindow* parent, wxWindowID id, bool init)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    if (init) {
        createComponents();
        connectComponents();
        initComponents();
        initialised = true;
    }
}

void ToolBar::connectComponents() {
    ToolBarButtonController::getInstance()->setToolBar(this);
    ToolBarExportViewController::getInstance().addToolBar(this);
    ToolBarRegistriesController::getInstance().addToolBar(this);
}

void ToolBar::setSaveEnabled(bool flag) {
    saveEnabled = flag;
    updateToolBar();
}

void ToolBar::setSaveProject(bool flag) {
    saveProject = flag;
    updateToolBar();
}

void ToolBar::setExportEnabled(bool flag) {
    if (exportEnabled == flag) return;
    exportEnabled = flag;
    updateToolBar();
}

void ToolBar::setExportCodesAndQuotes(bool flag) {
    exportCodesAndQuotes = flag;
    updateToolBar();
}

void ToolBar::setExportTextCommentsAndMemos(bool flag) {
    exportTextCommentsAndMemos = flag;
    updateToolBar();
}

void ToolBar::setExportAllTexts(bool flag) {
    exportAllTexts = flag;
    updateToolBar();
}

void ToolBar::setExportDistribution(bool flag) {
    exportDistribution = flag;
    updateToolBar();
}

void ToolBar::setExportView(bool flag) {
    exportView = flag;
    updateToolBar();
}

void ToolBar::setExportXHTML(bool flag) {
    exportXHTML = flag;
    updateToolBar();
}

void ToolBar::setSearchButSelected(bool flag) {
    if (searchButSelected == flag) return;
    searchButSelected = flag;
    updateToolBar();
}

void ToolBar::setMemoButSelected(bool flag) {
    if (memoButSelected == flag) return;
    memoButSelected = flag;
    updateToolBar();
}

void ToolBar::setSelectedViewId(int id) {
    if (selectedViewId != id) selectedViewId = id;
}

void ToolBar::addPath(const wxString& path, bool replaceFirst) {
    if (replaceFirst && !recentPaths.IsEmpty()) {
        recentPaths[0] = path;
        return;
    }
    const int at = recentPaths.Index(path);
    if (at != wxNOT_FOUND) recentPaths.RemoveAt(at);
    recentPaths.Insert(path, 0);
    while (recentPaths.GetCount() > MAX_RECENT_PATHS) recentPaths.RemoveAt(recentPaths.GetCount() - 1);
}

void ToolBar::reLayout() {
    updateButtons(squareIconWidth, rectIconWidth);
    notifyToolBarAction(ToolBarAction::ICON_WIDTH_CHANGED);
}

void ToolBar::updateButtons(double squareWidth, double rectWidth) {
    squareIconWidth = squareWidth;
    rectIconWidth = rectWidth;
}

void ToolBar::toggleSearchBut() {
    searchButSelected = !searchButSelected;
    updateToolBar();
    notifyToolBarAction(ToolBarAction::ON_SEARCH_BUT);
}

void ToolBar::toggleMemoBut() {
    memoButSelected = !memoButSelected;
    updateToolBar();
    notifyToolBarAction(ToolBarAction::ON_MEMO_BUT);
}

VerticalToolBar::VerticalToolBar(wxWindow* parent, wxWindowID id) : ToolBar(parent, id, false) {
    createComponents();
    connectComponents();
    initComponents();
    initialised = true;
}

void VerticalToolBar::updateButtons(double squareWidth, double) { ToolBar::updateButtons(squareWidth, squareWidth); }
