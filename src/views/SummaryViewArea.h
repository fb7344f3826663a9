#pragma once
// The summary view: the summary filter and the summary editor on white above,
// a comment area and a search bar on grey below, an invisible splitter
// between the two panels. Its controller builds the summary. The area is
// made with create(), which runs its four set-up steps.
#include <memory>

#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewRTFExportable.h"

class CommentArea;
class Editor;
class SearchBar;
class FilterCommentSelectorController;
class SearchBarEditorController;
class SummaryFilter;
class SummaryFilterEditorController;
class VnInvisibleSplitter;
class wxPanel;

class SummaryViewArea : public ViewAreaBase, public ViewRTFExportable, public PPISupport {
public:
    static constexpr int EDITOR_ID = 282;

    static SummaryViewArea* create(wxWindow* parent);
    ~SummaryViewArea() override;

    void setActive(bool active) override;
    bool isActive() const { return active; }
    void reset() override;
    RTFExportData* getRTFExportData() override;

    void initControllers() override;
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;

    CommentArea* getCommentArea() const { return commentArea; }
    Editor* getEditor() const { return editor; }
    SearchBar* getSearchBar() const { return searchBar; }
    SummaryFilter* getSummaryFilter() const { return summaryFilter; }
    wxPanel* getLowerPanel() const { return lowerPanel; }
    VnInvisibleSplitter* getSplitter() const { return splitter.get(); }
    SummaryFilterEditorController* getContentController() const { return summaryFilterEditorController.get(); }

private:
    explicit SummaryViewArea(wxWindow* parent);

    bool active = false;
    CommentArea* commentArea = nullptr;
    Editor* editor = nullptr;
    SearchBar* searchBar = nullptr;
    SummaryFilter* summaryFilter = nullptr;
    wxPanel* lowerPanel = nullptr;
    std::unique_ptr<VnInvisibleSplitter> splitter;
    // The controllers live as long as the view, which the main window keeps
    // to the end.
    std::unique_ptr<SearchBarEditorController> searchBarEditorController;
    std::unique_ptr<SummaryFilterEditorController> summaryFilterEditorController;
    std::unique_ptr<FilterCommentSelectorController> filterCommentSelectorController;
};
