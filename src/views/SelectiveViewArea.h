#pragma once
// The selection view: two selections, A and B, each a filter over an editor
// with a comment area, shown alone or side by side through a tab row (278
// side A, 279 side B, 280 both). The area is made with create(), which runs
// its four set-up steps.
#include <memory>
#include <vector>

#include "gui/PPISupport.h"
#include "views/SelectionViewExportData.h"
#include "views/Selector.h"
#include "views/ViewArea.h"
#include "views/ViewRTFExportable.h"

class CommentArea;
class Editor;
class SearchBar;
class FilterCommentSelectorController;
class SearchBarEditorController;
class SelectiveFilter;
class SelectiveFilterEditorController;
class SelectiveViewSelectorController;
class SelectiveViewSelectorTab;
class SelectorVisibilityController;
class VnInvisibleSplitter;
class wxPanel;
class wxSizerItem;

class SelectiveViewArea : public ViewAreaBase, public ViewRTFExportable, public PPISupport {
public:
    static constexpr int EDITOR_A_ID = 276;
    static constexpr int EDITOR_B_ID = 277;
    static constexpr int UPPER_PANEL_ID = 265;
    static constexpr int TAB_A = 278;
    static constexpr int TAB_B = 279;
    static constexpr int TAB_AB = 280;

    static SelectiveViewArea* create(wxWindow* parent);
    ~SelectiveViewArea() override;

    void setActive(bool active) override;
    bool isActive() const { return active; }
    void reset() override;
    RTFExportData* getRTFExportData() override;
    void updateSizes() override;

    // Selects the tab of the id; an id no tab has changes nothing.
    void setActiveTab(int tabId);
    // The id of the selected tab.
    int getActiveTab() const;

    SelectionViewExportData getExportData();
    SelectionViewData buildSelectionViewData(SelectiveFilter* filter, Editor* editor, CommentArea* commentArea);

    void initControllers() override;
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;

    CommentArea* getCommentAreaA() const { return commentAreaA; }
    CommentArea* getCommentAreaB() const { return commentAreaB; }
    Editor* getEditorA() const { return editorA; }
    Editor* getEditorB() const { return editorB; }
    SearchBar* getSearchBar() const { return searchBar; }
    SelectiveFilter* getFilterA() const { return filterA; }
    SelectiveFilter* getFilterB() const { return filterB; }
    wxPanel* getFilterDivider() const { return filterDivider; }
    wxPanel* getEditorDivider() const { return editorDivider; }
    wxSizerItem* getCommentGap() const { return commentGap; }
    Selector<VnGroupedButton, SelectorElement>* getSelector() const;
    SelectiveFilterEditorController* getContentControllerA() const { return contentControllerA.get(); }
    SelectiveFilterEditorController* getContentControllerB() const { return contentControllerB.get(); }
    SelectiveViewSelectorController* getTabController() const { return tabController.get(); }
    VnInvisibleSplitter* getVerticalSplitter() const { return verticalSplitter.get(); }
    VnInvisibleSplitter* getFilterEditorSplitter() const { return filterEditorSplitter.get(); }

private:
    // Gives the filters the height their chips need, up to half the upper part.
    void fitFilterHeight();
    bool fittingFilter = false;

    explicit SelectiveViewArea(wxWindow* parent);

    void createUpperSelectorFilterEditorPanel();
    void createSelector(wxWindow* parent, const wxString& titleA, const wxString& titleB);
    void createFilterPanel(wxWindow* parent, const wxString& titleA, const wxString& titleB);
    void createEditorPanel(wxWindow* parent);
    void createLowerCommentSearchPanel();
    void createCommentArea(wxWindow* parent);

    bool active = false;
    CommentArea* commentAreaA = nullptr;
    CommentArea* commentAreaB = nullptr;
    Editor* editorA = nullptr;
    Editor* editorB = nullptr;
    SearchBar* searchBar = nullptr;
    SelectiveFilter* filterA = nullptr;
    SelectiveFilter* filterB = nullptr;
    wxPanel* filterDivider = nullptr;
    wxPanel* editorDivider = nullptr;
    wxSizerItem* commentGap = nullptr;
    std::unique_ptr<VnInvisibleSplitter> verticalSplitter;
    std::unique_ptr<FilterCommentSelectorController> commentControllerA;
    std::unique_ptr<FilterCommentSelectorController> commentControllerB;
    std::unique_ptr<VnInvisibleSplitter> filterEditorSplitter;
    Selector<SelectiveViewSelectorTab, SelectorElement>* selector = nullptr;
    // The controllers live as long as the view, which the main window keeps
    // to the end.
    std::unique_ptr<SearchBarEditorController> searchBarController;
    std::unique_ptr<SelectiveFilterEditorController> contentControllerA;
    std::unique_ptr<SelectiveFilterEditorController> contentControllerB;
    std::unique_ptr<SelectiveViewSelectorController> tabController;
    std::unique_ptr<SelectorVisibilityController> visibilityController;
    wxPanel* filterPanel = nullptr;
    wxPanel* editorPanel = nullptr;
    wxBoxSizer* commentSizer = nullptr;
    wxPanel* upperPanel = nullptr;
    wxPanel* lowerPanel = nullptr;
    wxBoxSizer* upperSizer = nullptr;
    std::vector<wxSizerItem*> sideASpacers;
    std::vector<wxSizerItem*> sideBSpacers;
    std::vector<std::unique_ptr<SelectorElement>> tabElements;
};
