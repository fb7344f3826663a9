/*
 * Lays out the summary filter and editor above a comment area and search bar, and ties them
 * together through controllers. The controllers are made first and empty, the windows next, and
 * only connectComponents() brings the two together, so the order of the steps matters. Afterwards
 * setActive() switches the splitter, filter and editor as one, reset() empties the contents, and
 * getRTFExportData() gathers the current filter settings and comment owners for an export.
 */
#include "views/SummaryViewArea.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "PreferenceManager.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/CommentSelectorControllers.h"
#include "controllers/ToolBarExportViewController.h"
#include "controllers/PreferenceEditorController.h"
#include "controllers/SearchBarEditorController.h"
#include "controllers/SummaryFilterEditorController.h"
#include "controllers/ToolBarEditorController.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "filters/gui/SummaryFilter.h"
#include "gui/VnInvisibleSplitter.h"
#include "pins/CommentArea.h"
#include "pins/CommentSelector.h"
#include "views/RTFExportData.h"
#include "views/ViewSizes.h"

namespace {
const BaseSize<int> SIDE_GAP = BaseSize<int>(30).xsmall(24);
constexpr int SUMMARY_EDITOR_STYLE = 44;
}  // namespace

SummaryViewArea::SummaryViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::SUMMARY), PPISupport(this) {
    // wxWANTS_CHARS asks for keys such as Tab and Enter that wxWidgets may otherwise use for
    // navigation. It is or-ed in so that the styles already set survive.
    SetWindowStyleFlag(GetWindowStyleFlag() | wxWANTS_CHARS);
}

SummaryViewArea::~SummaryViewArea() {
    // The controllers and the editor leave what they registered with before
    // the child windows go.
    summaryFilterEditorController.reset();
    searchBarEditorController.reset();
    // The editor is null if the components were never created. It belongs to its parent panel, so
    // it is only signed off here and not deleted.
    if (editor) {
        auto& preferences = PreferenceEditorController::getInstance();
        // These keys mirror the ones registered in connectComponents(); a key added there needs
        // its counterpart here.
        for (const char* key : {"TEXT_AS_MONO", "FIXED_WIDTH_MODE", "VISIBLE_CODINGS_IN_EDITOR"})
            preferences.deregisterFor(editor, key);
        ToolBarEditorController::getInstance().removeEditor(editor);
    }
}

SummaryViewArea* SummaryViewArea::create(wxWindow* parent) {
    auto* area = new SummaryViewArea(parent);
    // The set-up steps are virtual, and a base class constructor cannot reach overrides in a
    // derived class, so they run once the object is complete.
    area->initialize();
    return area;
}

void SummaryViewArea::initControllers() {
    searchBarEditorController = std::make_unique<SearchBarEditorController>();
    summaryFilterEditorController = std::make_unique<SummaryFilterEditorController>();
    filterCommentSelectorController = std::make_unique<FilterCommentSelectorController>();
}

void SummaryViewArea::createComponents() {
    // Without language preferences the key itself serves as the label.
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_05") : wxString("EDITOR_MODE_LABEL_05");
    auto* upperPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    lowerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    upperPanel->SetBackgroundColour(wxColour(255, 255, 255));
    lowerPanel->SetBackgroundColour(wxColour(71, 71, 71));

    // Each window is created as a child of the panel whose sizer will hold it, as wxWidgets sizers
    // require.
    summaryFilter = SummaryFilter::create(upperPanel);
    editor = new Editor(upperPanel, EDITOR_ID);
    editor->setEditorStyle(SUMMARY_EDITOR_STYLE);
    commentArea = new CommentArea(lowerPanel, wxID_ANY);
    searchBar = new SearchBar(lowerPanel);

    auto* upperSizer = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(upperSizer, BaseSize<int>(32).xsmall(24));
    addScalableBorderItem(upperSizer->Add(summaryFilter, 0, wxEXPAND | wxLEFT | wxRIGHT, 6), SIDE_GAP);
    addScalableSpacer(upperSizer, BaseSize<int>(16).xsmall(12));
    // The editor has a border on the right only, and its gap is worked out from the scroll bar's
    // width, so the editor must exist before this line.
    addScalableBorderItem(upperSizer->Add(editor, 1, wxEXPAND | wxRIGHT, 6),
                          viewsizes::minus(SIDE_GAP, editor->getScrollBar()->getBarWidth()));
    upperPanel->SetSizer(upperSizer);

    auto* lowerSizer = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(lowerSizer, BaseSize<int>(10));
    lowerSizer->Add(commentArea, 1, wxEXPAND);
    lowerSizer->Add(searchBar, 0, wxEXPAND);
    lowerPanel->SetSizer(lowerSizer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the upper panel all spare height, while the lower panel with proportion 0
    // keeps to its own.
    sizer->Add(upperPanel, 1, wxEXPAND);
    sizer->Add(lowerPanel, 0, wxEXPAND);
    SetSizer(sizer);

    // The splitter is no child window but a helper owned by the area that works on the two panels
    // and their sizer. It stays disabled until setActive(true).
    splitter = std::make_unique<VnInvisibleSplitter>(wxHORIZONTAL, true);
    splitter->setEnabled(false);
    splitter->addTop(upperPanel, true);
    splitter->addBottom(lowerPanel, true);
    splitter->addSizer(sizer);
    splitter->setTopSensitivity(0);
    splitter->setBottomSensitivity(8);
    splitter->setBottomMinSize(10, false);
    splitter->setEnabled(false);
    splitter->setContainerId(ViewId::PANEL);
    splitter->setBottomDefaultSize(BaseSize<int>(212).xsmall(156));
    // The splitter gives the panels their default sizes.
    splitter->updatePPI();
}

void SummaryViewArea::connectComponents() {
    // One search bar serves two editors, the summary text and the comment editor.
    searchBarEditorController->addEditor(editor);
    searchBarEditorController->setSearchBar(searchBar);
    searchBarEditorController->addEditor(commentArea->getCommentEditor());
    summaryFilterEditorController->setEditor(editor);
    summaryFilterEditorController->setSummaryFilter(summaryFilter);
    filterCommentSelectorController->setCommentSelector(commentArea->getCommentSelector());
    // The controller is given the filter through its FilterDataInterface base, so it does not
    // depend on the summary filter's own type.
    filterCommentSelectorController->setFilter(static_cast<FilterDataInterface*>(summaryFilter));
    auto& preferences = PreferenceEditorController::getInstance();
    preferences.registerFor(editor, "TEXT_AS_MONO");
    preferences.registerFor(editor, "FIXED_WIDTH_MODE");
    preferences.registerFor(editor, "VISIBLE_CODINGS_IN_EDITOR");
    PlaybackEditorController::getInstance().addEditor(editor);
    ToolBarEditorController::getInstance().addEditor(editor);
    ToolBarExportViewController::getInstance().setSummaryViewFilter(summaryFilter);
}

void SummaryViewArea::initComponents() {
    // A hidden window takes no room in its sizer, so the comment area fills the lower panel until
    // the bar is shown.
    searchBar->Show(false);
    focusWindow = editor;
    // Comes last so that the sizes registered during the earlier steps are all covered by this
    // rescale.
    updatePPI();
}

// There are no null checks here or in reset(), so both need an area whose set-up steps have run.
void SummaryViewArea::setActive(bool value) {
    active = value;
    splitter->setEnabled(value);
    summaryFilter->setActive(value);
    editor->activate(value);
}

// Only contents go; the windows, controllers and registrations stay, so the view can be filled
// again.
void SummaryViewArea::reset() {
    summaryFilter->clear();
    commentArea->clear();
    editor->clear();
}

// Each call allocates a new record and keeps no pointer to it, so releasing it falls to whoever
// receives it. The record refers to the live editor and does not hold a copy of its text.
RTFExportData* SummaryViewArea::getRTFExportData() {
    auto* record = new SummaryRTFExportData();
    record->viewId = GetId();
    record->editor = editor;
    record->codes = summaryFilter->getData().getCodes(false);
    record->texts = summaryFilter->getData().getTexts();
    // The comment owners come from the comment area's selector, while the codes, texts and show
    // flags come from the filter.
    record->memoables = commentArea->getCommentSelector()->getData().commentOwners;
    record->showCodings = summaryFilter->getData().showCodings;
    record->showMemos = summaryFilter->getData().showMemos;
    record->showComments = summaryFilter->getData().showComments;
    return record;
}
