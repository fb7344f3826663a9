#pragma once
// The text view: one text in its editor, with the memos and comments of that
// text in a comment area below and a search bar for finding words in it. Its
// filter follows the text list; its content controller fills the editor.
// The area is made with create(), which runs its four set-up steps.
#include <memory>

#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewRTFExportable.h"

class CommentArea;
class Editor;
class FilterCommentSelectorController;
class SearchBar;
class SearchBarEditorController;
class SingleFilter;
class SingleFilterEditorController;
class VnInvisibleSplitter;
class wxPanel;

class TextViewArea : public ViewAreaBase, public ViewRTFExportable, public PPISupport {
public:
    static constexpr int EDITOR_ID = 284;

    static TextViewArea* create(wxWindow* parent);
    ~TextViewArea() override;

    void setActive(bool active) override;
    bool isActive() const { return active; }
    void reset() override;
    RTFExportData* getRTFExportData() override;

    void initControllers() override;
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;

    Editor* getEditor() const { return editor; }
    CommentArea* getCommentArea() const { return commentArea; }
    SearchBar* getSearchBar() const { return searchBar; }
    SingleFilter* getSingleFilter() const { return singleFilter.get(); }
    VnInvisibleSplitter* getSplitter() const { return splitter.get(); }
    SearchBarEditorController* getSearchBarEditorController() const { return searchBarEditorController.get(); }
    SingleFilterEditorController* getSingleFilterEditorController() const {
        return singleFilterEditorController.get();
    }
    wxPanel* getUpperPanel() const { return upperPanel; }
    wxPanel* getLowerPanel() const { return lowerPanel; }

private:
    explicit TextViewArea(wxWindow* parent);

    bool active = false;
    CommentArea* commentArea = nullptr;
    Editor* editor = nullptr;
    SearchBar* searchBar = nullptr;
    wxPanel* upperPanel = nullptr;
    wxPanel* lowerPanel = nullptr;
    std::unique_ptr<SingleFilter> singleFilter;
    std::unique_ptr<VnInvisibleSplitter> splitter;
    std::unique_ptr<SearchBarEditorController> searchBarEditorController;
    std::unique_ptr<FilterCommentSelectorController> filterCommentSelectorController;
    std::unique_ptr<SingleFilterEditorController> singleFilterEditorController;
};
