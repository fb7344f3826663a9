#pragma once
// The table view: two statistics tables behind a row of two tabs, texts or
// groups against codes (tab 270) and codes against codes (tab 271), each with
// its own comment area in the lower panel, and a search bar. Only the
// selected tab's table and comment area are shown.
// The area is made with create(), which runs its four set-up steps.
#include <memory>

#include "gui/PPISupport.h"
#include "views/Selector.h"
#include "views/ViewArea.h"

class CommentArea;
class SearchBar;
class FilterCommentSelectorController;
class SearchBarEditorController;
class SelectiveViewSelectorTab;
class SelectorVisibilityController;
class Table;
class TableViewSelectorController;
class VnInvisibleSplitter;
class wxBoxSizer;

class TableViewArea : public ViewAreaBase, public PPISupport {
public:
    static constexpr int TEXTS_BY_CODES_TAB = 270;
    static constexpr int CODES_BY_CODES_TAB = 271;
    static constexpr int UPPER_PANEL_ID = 264;

    static TableViewArea* create(wxWindow* parent);
    ~TableViewArea() override;

    // Enables the splitter and activates (or deactivates) the selected tab.
    void setActive(bool active) override;
    bool isActive() const { return active; }
    // Empties both tables' filters and both comment areas; the tab stays.
    void reset() override;
    // The table of the selected tab.
    Table* getActiveTable() const;

    void initControllers() override;
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;
    // After a rescale: the lower panel back to its default height as long as
    // the user has not dragged the split.
    void updateSizes() override;

    Selector<VnGroupedButton, SelectorElement>* getSelector() const;
    Table* getTextsCodesTable() const { return textsCodesTable; }
    Table* getCodesCodesTable() const { return codesCodesTable; }
    CommentArea* getTextsCodesCommentArea() const { return textsCodesCommentArea; }
    CommentArea* getCodesCodesCommentArea() const { return codesCodesCommentArea; }
    SearchBar* getSearchBar() const { return searchBar; }
    VnInvisibleSplitter* getSplitter() const { return splitter.get(); }
    wxPanel* getUpperPanel() const { return upperPanel; }
    wxPanel* getLowerPanel() const { return lowerPanel; }
    TableViewSelectorController* getTableViewSelectorController() const { return tableViewSelectorController.get(); }

private:
    explicit TableViewArea(wxWindow* parent);
    void createUpperPanel();
    void createLowerPanel();

    bool active = false;
    wxSize* lowerPanelSize = nullptr;
    CommentArea* textsCodesCommentArea = nullptr;
    CommentArea* codesCodesCommentArea = nullptr;
    Table* textsCodesTable = nullptr;
    Table* codesCodesTable = nullptr;
    SearchBar* searchBar = nullptr;
    // Never created as a window; the view ends it.
    std::unique_ptr<VnInvisibleSplitter> splitter;
    wxPanel* upperPanel = nullptr;
    wxPanel* lowerPanel = nullptr;
    Selector<SelectiveViewSelectorTab, SelectorElement>* selector = nullptr;
    std::unique_ptr<SearchBarEditorController> searchBarEditorController;
    std::unique_ptr<SelectorVisibilityController> selectorVisibilityController;
    std::unique_ptr<TableViewSelectorController> tableViewSelectorController;
    std::unique_ptr<FilterCommentSelectorController> textsCodesCommentSelectorController;
    std::unique_ptr<FilterCommentSelectorController> codesCodesCommentSelectorController;
    wxPanel* tablePanel = nullptr;
    wxBoxSizer* upperPanelSizer = nullptr;
    // The tab records live as long as the program (the tab row points to them).
    // The selector's two tabs; the selector only points at them.
    std::unique_ptr<SelectorElement> textsCodesElement;
    std::unique_ptr<SelectorElement> codesCodesElement;
};
