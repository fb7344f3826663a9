/*
 * Builds the view that pairs a search filter with the editor for its hits, and ties both to the
 * preference, playback, tool bar and export controllers. createComponents makes the windows and
 * connectComponents hands them over, so the controller from initControllers and both windows must
 * exist by then. The splitter stays disabled until setActive(true). An export reads the filter at
 * the moment of the call, so the record holds what is entered then.
 */
#include "views/SearchViewArea.h"

#include <wx/sizer.h>

#include "PreferenceManager.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/ToolBarExportViewController.h"
#include "controllers/PreferenceEditorController.h"
#include "controllers/SearchFilterEditorController.h"
#include "controllers/ToolBarEditorController.h"
#include "editor/Editor.h"
#include "filters/gui/SearchFilter.h"
#include "gui/VnInvisibleSplitter.h"
#include "gui/VnTextCtrl.h"
#include "views/RTFExportData.h"
#include "views/ViewSizes.h"

namespace {
const BaseSize<int> SIDE_GAP = BaseSize<int>(30).xsmall(24);
}  // namespace

SearchViewArea::SearchViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::SEARCH), PPISupport(this) {
    // wxWANTS_CHARS makes wxWidgets deliver keys such as Tab and Enter to this window instead of
    // using them up for navigation.
    SetWindowStyleFlag(GetWindowStyleFlag() | wxWANTS_CHARS);
}

SearchViewArea::~SearchViewArea() {
    // The controller and the editor leave what they registered with before
    // the child windows go.
    controller.reset();
    // The editor is null if the area goes before createComponents has run. The keys must match
    // those registered in connectComponents.
    if (editor) {
        auto& preferences = PreferenceEditorController::getInstance();
        for (const char* key : {"TEXT_AS_MONO", "FIXED_WIDTH_MODE", "VISIBLE_CODINGS_IN_EDITOR"})
            preferences.deregisterFor(editor, key);
        ToolBarEditorController::getInstance().removeEditor(editor);
    }
}

SearchViewArea* SearchViewArea::create(wxWindow* parent) {
    auto* area = new SearchViewArea(parent);
    // The inherited initialize() runs the set-up steps only once the object is complete, since
    // virtual calls made from a base constructor would not reach the overrides here.
    area->initialize();
    return area;
}

void SearchViewArea::initControllers() { controller = std::make_unique<SearchFilterEditorController>(); }

void SearchViewArea::createComponents() {
    SetBackgroundColour(wxColour(255, 255, 255));
    // Without language preferences the key itself becomes the label.
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_03") : wxString("EDITOR_MODE_LABEL_03");
    filter = new SearchFilter(this);
    editor = new Editor(this, EDITOR_ID);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(sizer, BaseSize<int>(32).xsmall(24));
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(filterRow, SIDE_GAP);
    filterRow->Add(filter, 1, wxEXPAND, 0);
    addScalableSpacer(filterRow, SIDE_GAP);
    sizer->Add(filterRow, 0, wxEXPAND);
    filter->SetSize(wxSize(-1, filter->GetBestSize().y));
    addScalableSpacer(sizer, BaseSize<int>(16).xsmall(12));
    // The scroll bar's width is taken off the right gap, so that bar and border together fill
    // SIDE_GAP.
    addScalableBorderItem(sizer->Add(editor, 1, wxEXPAND | wxRIGHT | wxFIXED_MINSIZE, 0),
                          viewsizes::minus(SIDE_GAP, editor->getScrollBar()->getBarWidth()));
    SetSizer(sizer);

    splitter = std::make_unique<VnInvisibleSplitter>(wxHORIZONTAL, true);
    splitter->setEnabled(false);
    splitter->addTop(filter, true);
    splitter->addBottom(editor, true);
    splitter->setTopSensitivity(8);
    splitter->setBottomSensitivity(0);
    splitter->addSizer(sizer);
    splitter->setContainerId(ViewId::PANEL);
    // The sums give 291 as the default height of the filter and 251 for xsmall.
    splitter->setTopDefaultSize(BaseSize<int>(4 * 32 + 3 * 9 + 2 * 24 + 2 * 32 + 24).xsmall(4 * 32 + 3 * 9 + 2 * 16 + 2 * 24 + 16));
    // The splitter gives the panels their default sizes.
    splitter->updatePPI();
}

void SearchViewArea::connectComponents() {
    auto& preferences = PreferenceEditorController::getInstance();
    preferences.registerFor(editor, "TEXT_AS_MONO");
    preferences.registerFor(editor, "FIXED_WIDTH_MODE");
    preferences.registerFor(editor, "VISIBLE_CODINGS_IN_EDITOR");
    PlaybackEditorController::getInstance().addEditor(editor);
    controller->setSearchFilter(filter);
    controller->setEditor(editor);
    ToolBarEditorController::getInstance().addEditor(editor);
    ToolBarExportViewController::getInstance().setSearchViewFilter(filter);
}

void SearchViewArea::initComponents() {
    fixedFocusWindow = filter->getInputCtrl();
    updatePPI();
}

void SearchViewArea::setActive(bool value) {
    active = value;
    filter->setActive(value);
    editor->activate(value);
    splitter->setEnabled(value);
}

void SearchViewArea::reset() {
    editor->clear();
    filter->clear();
}

void SearchViewArea::updateSizes() {
    // Does nothing until createComponents has made both the filter and the splitter.
    if (splitter && filter) splitter->setTopMinSize(filter->getMinSizeBase(), false);
}

// The caller takes ownership of the record. Its memoables and group stay empty, because this view
// sets neither.
RTFExportData* SearchViewArea::getRTFExportData() {
    auto* record = new RTFExportData();
    record->viewId = GetId();
    record->editor = editor;
    record->searchTerm = filter->getSearchTerm();
    const SearchFilterData searchData = filter->getData();
    record->codes = searchData.getCodes(false);
    record->texts = searchData.getTexts();
    return record;
}
