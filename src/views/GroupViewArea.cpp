/*
 * Builds the view of one group: the member list beside the editor in the upper panel, the comment
 * area and search bar in the lower one. initControllers creates the controllers unbound,
 * createComponents builds the windows, and connectComponents joins the two, so it must run after
 * both. Invisible splitters resize the halves and the columns, but work only while setActive has
 * switched the view on.
 */
#include "views/GroupViewArea.h"

#include <wx/sizer.h>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "controllers/CommentSelectorControllers.h"
#include "controllers/GroupMemberControllers.h"
#include "controllers/GroupMemberEditorController.h"
#include "controllers/PreferenceEditorController.h"
#include "controllers/SearchBarEditorController.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnInvisibleSplitter.h"
#include "mainframe/MainFrame.h"
#include "panels/GroupMemberManager.h"
#include "pins/CommentArea.h"
#include "views/RTFExportData.h"

namespace {
const wxColour LOWER_BACKGROUND(71, 71, 71);
const wxColour UPPER_BACKGROUND(255, 255, 255);
// Both registration and deregistration loop over this array, so a key added here is covered on
// both sides.
const char* const EDITOR_PREFERENCES[] = {"TEXT_AS_MONO", "VISIBLE_CODINGS_IN_EDITOR", "FIXED_WIDTH_MODE"};
}  // namespace

GroupViewArea::GroupViewArea(wxWindow* parent)
    : ViewAreaBase(parent, ViewId::GROUP), PPISupport(this) {
    // wxWANTS_CHARS lets the window receive keys such as Tab and Enter that would otherwise serve
    // dialog navigation.
    SetWindowStyleFlag(GetWindowStyleFlag() | wxWANTS_CHARS);
}

GroupViewArea* GroupViewArea::create(wxWindow* parent) {
    auto* area = new GroupViewArea(parent);
    area->SetBackgroundColour(LOWER_BACKGROUND);
    // Runs after the constructor has finished, when virtual calls reach the overrides of this
    // class. The parent window owns the area.
    area->initialize();
    return area;
}

// The controllers and splitters go while the windows they point to are
// still there; the editor leaves the preference controller.
GroupViewArea::~GroupViewArea() {
    // The splitters are null until createComponents has run, hence the checks. They are switched
    // off before either of them is destroyed.
    if (splitter) splitter->setEnabled(false);
    if (memberSplitter) memberSplitter->setEnabled(false);
    splitter.reset();
    memberSplitter.reset();
    groupMemberEditorController.reset();
    groupMemberTextManagerController.reset();
    groupMemberGroupManagerController.reset();
    searchBarEditorController.reset();
    // The preference controller is a shared instance not owned by this view, so the registrations
    // made in connectComponents have to be ended here explicitly.
    if (editor)
        for (const char* key : EDITOR_PREFERENCES) PreferenceEditorController::getInstance().deregisterFor(editor, key);
}

void GroupViewArea::initControllers() {
    searchBarEditorController = std::make_unique<SearchBarEditorController>();
    groupMemberGroupManagerController = std::make_unique<GroupMemberGroupManagerController>();
    groupMemberTextManagerController = std::make_unique<GroupMemberTextManagerController>();
    groupCommentSelectorController = std::make_unique<GroupCommentSelectorController>();
    groupMemberEditorController = std::make_unique<GroupMemberEditorController>();
}

void GroupViewArea::createComponents() {
    // Without language preferences the key itself serves as the label.
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_06") : wxString("EDITOR_MODE_LABEL_06");

    // The id is needed again below, where memberSplitter names this panel as its container.
    upperPanel = new wxPanel(this, UPPER_PANEL_ID, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    lowerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    editorPanel =
        new wxPanel(upperPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    upperPanel->SetBackgroundColour(UPPER_BACKGROUND);
    lowerPanel->SetBackgroundColour(LOWER_BACKGROUND);
    // Copies the colour from the upper panel, which must therefore have been set before.
    editorPanel->SetBackgroundColour(upperPanel->GetBackgroundColour());

    editor = new Editor(editorPanel, EDITOR_ID);
    editor->setMarginLeftBase(BaseSize<int>(62));
    editor->setMarginTopBase(BaseSize<int>(15));
    editor->setPassageHandlerRectBase(BaseSize<int>(15));
    editor->setHorizontalMemoPaddingBase(BaseSize<int>(24));

    groupMemberManager = GroupMemberManager::create(upperPanel, GroupMemberManager::WINDOW_ID);

    searchBar = new SearchBar(lowerPanel);
    commentArea = new CommentArea(lowerPanel, wxID_ANY);

    auto* upperSizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(upperSizer, BaseSize<int>(32).xsmall(24));
    upperSizer->Add(row, 1, wxEXPAND);
    addScalableSpacer(upperSizer, BaseSize<int>(32).xsmall(24));

    const BaseSize<int> bar = editor->getScrollBar()->getBarWidth();
    addScalableSpacer(row, BaseSize<int>(30).xsmall(24));
    // The proportions 38 and 62 add up to 100: of 1000 pixels left after the spacers, the member
    // list gets 380 and the editor panel 620.
    row->Add(groupMemberManager, 38, wxEXPAND);
    row->Add(editorPanel, 62, wxEXPAND);
    // The right gap is reduced by the scroll bar's width, so that gap and bar together equal the
    // left gap of 30 (24 at xsmall). A bar 8 wide, for example, leaves a gap of 22.
    addScalableSpacer(row, BaseSize<int>(30 - bar.getStandard()).xsmall(24 - bar.get(ElementStyle::xsmall)));
    upperPanel->SetSizer(upperSizer);

    auto* editorSizer = new wxBoxSizer(wxVERTICAL);
    auto* heading = new VnExtendedLabel(editorPanel, languagePrefs ? languagePrefs->GetPref("COMMENTS") : "COMMENTS");
    heading->setFont(FILTER_MAIN_FONT);
    heading->SetBackgroundColour(editor->GetBackgroundColour());
    // The border is added as 0 because the real base value, 38, is handed to addScalableBorderItem
    // with the item.
    wxSizerItem* headingItem = editorSizer->Add(heading, 0, wxEXPAND | wxLEFT, 0);
    addScalableBorderItem(headingItem, BaseSize<int>(38));
    addScalableSpacer(editorSizer, BaseSize<int>(24).xsmall(16));
    editorSizer->Add(editor, 1, wxEXPAND);
    editorPanel->SetSizer(editorSizer);

    auto* lowerSizer = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(lowerSizer, BaseSize<int>(10));
    lowerSizer->Add(commentArea, 1, wxEXPAND);
    lowerSizer->Add(searchBar, 0, wxEXPAND);
    lowerPanel->SetSizer(lowerSizer);

    auto* viewSizer = new wxBoxSizer(wxVERTICAL);
    viewSizer->Add(upperPanel, 1, wxEXPAND);
    // Proportion 0 keeps the lower panel at its own height, while the upper panel takes the
    // remaining space.
    viewSizer->Add(lowerPanel, 0, wxEXPAND);
    SetSizer(viewSizer);

    // Divides the view between upperPanel and lowerPanel. It starts disabled, like memberSplitter,
    // until setActive enables it.
    splitter = std::make_unique<VnInvisibleSplitter>(wxHORIZONTAL, true);
    splitter->addTop(upperPanel, true);
    splitter->addBottom(lowerPanel, true);
    splitter->addSizer(viewSizer);
    splitter->setTopSensitivity(0);
    splitter->setBottomSensitivity(8);
    splitter->setBottomMinSize(BaseSize<int>(10), false);
    splitter->setEnabled(false);
    splitter->setContainerId(ViewId::PANEL);
    splitter->setBottomDefaultSize(BaseSize<int>(212).xsmall(156));

    memberSplitter = std::make_unique<VnInvisibleSplitter>(wxVERTICAL, true);
    memberSplitter->addLeft(groupMemberManager, true);
    memberSplitter->addRight(editorPanel, false);
    // This is the outer sizer of the upper panel; laying it out also lays out the nested row with
    // the two columns.
    memberSplitter->addSizer(upperSizer);
    memberSplitter->addWindowToDoubleBuffer(upperPanel);
    memberSplitter->setLeftSensitivity(4);
    memberSplitter->setRightSensitivity(4);
    memberSplitter->setLeftMinSize(BaseSize<int>(150), false);
    memberSplitter->setRightMinSize(BaseSize<int>(200), false);
    memberSplitter->setEnabled(false);
    memberSplitter->setContainerId(UPPER_PANEL_ID);
}

// Dereferences the controllers and windows without checks, so all of them must exist. The group
// and text managers are fetched from MainFrame here, and the controllers receive whatever the
// getters return at this moment.
void GroupViewArea::connectComponents() {
    searchBarEditorController->addEditor(editor);
    searchBarEditorController->setSearchBar(searchBar);
    // The comment editor joins the main editor on the same controller, so one search bar serves
    // both.
    searchBarEditorController->addEditor(commentArea->getCommentEditor());
    groupMemberGroupManagerController->setGroupManager(MainFrame::getGroupManager());
    groupMemberGroupManagerController->setGroupMemberManager(groupMemberManager);
    groupMemberTextManagerController->setTextManager(MainFrame::getTextManager());
    groupMemberTextManagerController->setMemberManager(groupMemberManager);
    groupCommentSelectorController->setGroupManager(MainFrame::getGroupManager());
    groupCommentSelectorController->setCommentSelector(commentArea->getCommentSelector());
    groupMemberEditorController->setGroupMemberManager(groupMemberManager);
    groupMemberEditorController->setEditor(editor);
    for (const char* key : EDITOR_PREFERENCES) PreferenceEditorController::getInstance().registerFor(editor, key);
}

void GroupViewArea::initComponents() {
    searchBar->Show(false);
    focusWindow = editor;
    // Comes last, when the scalable spacers and borders of createComponents have already been
    // added.
    updatePPI();
}

// Needs the splitters, editor and member manager from createComponents. The editor takes the focus
// only on activation, after everything has been switched on; deactivation leaves the focus alone.
void GroupViewArea::setActive(bool value) {
    active = value;
    splitter->setEnabled(value);
    memberSplitter->setEnabled(value);
    editor->activate(value);
    groupMemberManager->activate(value);
    if (value) editor->SetFocus();
}

// Empties the contents but keeps the windows, controllers and connections, so the view can be used
// again without being rebuilt.
void GroupViewArea::reset() {
    commentArea->clear();
    editor->clear();
    groupMemberManager->clear();
    // The project is replaced: no group of it is shown any more, so the head
    // line and the hint say so until a group of the next project is chosen.
    groupMemberManager->setData(GroupMemberManagerData());
}

// The caller receives a newly allocated record that this view does not keep or delete. After reset
// the group in it is the one of a default GroupMemberManagerData.
RTFExportData* GroupViewArea::getRTFExportData() {
    auto* record = new RTFExportData();
    record->viewId = GetId();
    record->group = groupMemberManager->getData().group;
    return record;
}
