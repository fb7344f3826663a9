#pragma once
// The group view: the members of the group chosen in the groups panel beside
// their memos (an editor fed by GroupMemberEditorController), with a comment
// area and a search bar below. While the view is shown the text list edits
// the shown group's members.
// The area is made with create(), which runs its four set-up steps.
#include <memory>

#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewRTFExportable.h"

class CommentArea;
class Editor;
class GroupCommentSelectorController;
class GroupMemberEditorController;
class GroupMemberGroupManagerController;
class GroupMemberManager;
class GroupMemberTextManagerController;
class SearchBar;
class SearchBarEditorController;
class VnInvisibleSplitter;
class wxPanel;

class GroupViewArea : public ViewAreaBase, public ViewRTFExportable, public PPISupport {
public:
    static constexpr int EDITOR_ID = 286;
    static constexpr int UPPER_PANEL_ID = 183;

    static GroupViewArea* create(wxWindow* parent);
    ~GroupViewArea() override;

    // Enables the splitters, activates the editor and the members panel and,
    // when active, focuses the editor.
    void setActive(bool active) override;
    bool isActive() const { return active; }
    // Empties the comment area, the editor and the members panel.
    void reset() override;
    // The shown group, for the exporters; the caller owns the record.
    RTFExportData* getRTFExportData() override;

    void initControllers() override;
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;

    Editor* getEditor() const { return editor; }
    GroupMemberManager* getGroupMemberManager() const { return groupMemberManager; }
    SearchBar* getSearchBar() const { return searchBar; }
    CommentArea* getCommentArea() const { return commentArea; }
    VnInvisibleSplitter* getSplitter() const { return splitter.get(); }
    VnInvisibleSplitter* getMemberSplitter() const { return memberSplitter.get(); }
    wxPanel* getUpperPanel() const { return upperPanel; }
    wxPanel* getLowerPanel() const { return lowerPanel; }
    wxPanel* getEditorPanel() const { return editorPanel; }

private:
    explicit GroupViewArea(wxWindow* parent);

    bool active = false;
    Editor* editor = nullptr;
    GroupMemberManager* groupMemberManager = nullptr;
    SearchBar* searchBar = nullptr;
    CommentArea* commentArea = nullptr;
    // The splitters are never created as windows; the view ends them.
    std::unique_ptr<VnInvisibleSplitter> splitter;
    std::unique_ptr<VnInvisibleSplitter> memberSplitter;
    std::unique_ptr<SearchBarEditorController> searchBarEditorController;
    std::unique_ptr<GroupMemberTextManagerController> groupMemberTextManagerController;
    std::unique_ptr<GroupMemberGroupManagerController> groupMemberGroupManagerController;
    std::unique_ptr<GroupMemberEditorController> groupMemberEditorController;
    std::unique_ptr<GroupCommentSelectorController> groupCommentSelectorController;
    wxPanel* upperPanel = nullptr;
    wxPanel* lowerPanel = nullptr;
    wxPanel* editorPanel = nullptr;
};
