/*
 * Builds the text view as an editor panel above a panel with comments and search, and wires both
 * to controllers. The controllers come from initControllers, the windows and the filter from
 * createComponents, and connectComponents joins them, so it needs both steps done. A single filter
 * object is handed to the comment selector's controller, the editor's controller and the export
 * tool bar. Some controllers belong to the view, while others are application-wide and receive
 * bare pointers to its parts.
 */
#include "views/TextViewArea.h"

#include <wx/sizer.h>

#include "PreferenceManager.h"
#include "controllers/ToolBarExportViewController.h"
#include "controllers/CommentSelectorControllers.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/PreferenceEditorController.h"
#include "controllers/SearchBarEditorController.h"
#include "controllers/SingleFilterEditorController.h"
#include "controllers/ToolBarEditorController.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "filters/gui/SingleFilter.h"
#include "gui/VnInvisibleSplitter.h"
#include "pins/CommentArea.h"
#include "pins/CommentSelector.h"
#include "views/RTFExportData.h"

namespace {

// The editor preferences the view's editor follows, in registration order.
const char* const EDITOR_KEYS[] = {"TEXT_AS_MONO", "VISIBLE_CODINGS_IN_EDITOR", "FIXED_WIDTH_MODE"};

wxPanel* newPartPanel(wxWindow* parent, const wxColour& background) {
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                              "panel");
    panel->SetBackgroundColour(background);
    return panel;
}

}  // namespace

TextViewArea::TextViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::TEXT), PPISupport(this) {
    // This replaces the whole style, so the flags passed by the base constructor are not kept.
    // wxWANTS_CHARS lets the window receive keys such as Tab and Enter itself.
    SetWindowStyleFlag(wxWANTS_CHARS);
    SetName("panel");
}

TextViewArea* TextViewArea::create(wxWindow* parent) {
    auto* area = new TextViewArea(parent);
    area->initialize();
    return area;
}

// The editor is a child window and outlives the members: it leaves the
// application-wide controllers that keep it by address first.
TextViewArea::~TextViewArea() {
    // The editor is null if createComponents never ran, and then nothing was registered either.
    if (!editor) return;
    for (const char* key : EDITOR_KEYS) PreferenceEditorController::getInstance().deregisterFor(editor, key);
    ToolBarEditorController::getInstance().removeEditor(editor);
}

void TextViewArea::initControllers() {
    searchBarEditorController = std::make_unique<SearchBarEditorController>();
    filterCommentSelectorController = std::make_unique<FilterCommentSelectorController>();
    singleFilterEditorController = std::make_unique<SingleFilterEditorController>();
}

void TextViewArea::createComponents() {
    // Without language preferences the key itself becomes the label. The view selector copies the
    // label when it builds the tab, so it has to be set by then.
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_01") : wxString("EDITOR_MODE_LABEL_01");

    upperPanel = newPartPanel(this, wxColour(255, 255, 255));
    lowerPanel = newPartPanel(this, wxColour(71, 71, 71));
    // The filter is a plain object owned by the view, unlike the windows, which belong to their
    // parent panels.
    singleFilter = std::make_unique<SingleFilter>();
    editor = new Editor(upperPanel, EDITOR_ID, wxDefaultPosition, wxDefaultSize);
    commentArea = new CommentArea(lowerPanel, wxID_ANY);
    searchBar = new SearchBar(lowerPanel);

    auto* upper = new wxBoxSizer(wxVERTICAL);
    editor->getScrollBar()->setVerticalPaddingTop(BaseSize<int>(11).xsmall(6));
    addScalableSpacer(upper, BaseSize<int>(23).xsmall(10));
    wxSizerItem* editorItem = upper->Add(editor, 1, wxEXPAND | wxRIGHT, 6);
    const BaseSize<int> bar = editor->getScrollBar()->getBarWidth();
    // Bar width and border add up to 30 in the standard style and 24 in xsmall. A bar 12 wide, for
    // example, would leave a standard border of 18.
    addScalableBorderItem(editorItem, BaseSize<int>(30 - bar.getStandard())
                                          .xsmall(24 - bar.get(ElementStyle::xsmall)));
    upperPanel->SetSizer(upper);

    auto* lower = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(lower, BaseSize<int>(10));
    lower->Add(commentArea, 1, wxEXPAND);
    lower->Add(searchBar, 0, wxEXPAND);
    lowerPanel->SetSizer(lower);

    auto* view = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the upper panel all spare height; the lower one, with 0, keeps its own.
    view->Add(upperPanel, 1, wxEXPAND);
    view->Add(lowerPanel, 0, wxEXPAND);
    SetSizer(view);

    splitter = std::make_unique<VnInvisibleSplitter>(wxHORIZONTAL, true);
    splitter->addTop(upperPanel, true);
    splitter->addBottom(lowerPanel, true);
    splitter->addSizer(view);
    splitter->setTopSensitivity(0);
    splitter->setBottomSensitivity(8);
    splitter->setBottomMinSize(BaseSize<int>(10), false);
    splitter->setContainerId(ViewId::PANEL);
    // The sums come to 8 + 132 + 64 + 8 = 212 in the standard style and 4 + 96 + 48 + 8 = 156 in
    // xsmall.
    splitter->setBottomDefaultSize(BaseSize<int>(4 * 2 + 3 * 44 + 2 * 32 + 8).xsmall(4 * 1 + 3 * 32 + 2 * 24 + 8));
}

void TextViewArea::connectComponents() {
    searchBarEditorController->addEditor(editor);
    searchBarEditorController->setSearchBar(searchBar);
    // One search bar serves two editors: the text's and the comment area's.
    searchBarEditorController->addEditor(commentArea->getCommentEditor());
    for (const char* key : EDITOR_KEYS) PreferenceEditorController::getInstance().registerFor(editor, key);
    PlaybackEditorController::getInstance().addEditor(editor);
    filterCommentSelectorController->setCommentSelector(commentArea->getCommentSelector());
    filterCommentSelectorController->setFilter(static_cast<FilterDataInterface*>(singleFilter.get()));
    singleFilterEditorController->setEditor(editor);
    singleFilterEditorController->setFilter(singleFilter.get());
    ToolBarEditorController::getInstance().addEditor(editor);
    ToolBarExportViewController::getInstance().setTextViewFilter(singleFilter.get());
}

void TextViewArea::initComponents() {
    // A hidden window takes no room in its sizer, so the comment area fills the lower panel until
    // the bar is shown.
    searchBar->Hide();
    focusWindow = editor;
    updatePPI();
}

// The splitter, filter and editor are used unchecked, so createComponents must have run. Focus is
// taken only on activation; leaving the view does not touch it.
void TextViewArea::setActive(bool isActive) {
    active = isActive;
    splitter->setEnabled(isActive);
    singleFilter->setActive(isActive);
    editor->activate(isActive);
    if (isActive) editor->SetFocus();
}

// Only contents are cleared. The objects themselves stay, so the pointers given to the controllers
// remain valid.
void TextViewArea::reset() {
    singleFilter->clear();
    commentArea->clear();
    editor->clear();
    singleFilterEditorController->reset();
}

RTFExportData* TextViewArea::getRTFExportData() {
    auto* record = new RTFExportData();
    record->viewId = GetId();
    // The record keeps a bare pointer, so it must not be used after the view is destroyed.
    record->editor = editor;
    record->codes = singleFilter->getData().getCodes(false);
    record->texts = singleFilter->getData().getTexts();
    record->memoables = commentArea->getCommentSelector()->getData().commentOwners;
    return record;
}
