#pragma once
// The search view: the search filter above, the result editor below, an
// invisible splitter between them. Its controller runs the search and codes
// the hits. The area is made with create(), which runs its four set-up steps.
#include <memory>

#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewRTFExportable.h"

class Editor;
class SearchFilter;
class SearchFilterEditorController;
class VnInvisibleSplitter;

class SearchViewArea : public ViewAreaBase, public ViewRTFExportable, public PPISupport {
public:
    static constexpr int EDITOR_ID = 274;

    static SearchViewArea* create(wxWindow* parent);
    ~SearchViewArea() override;

    void setActive(bool active) override;
    bool isActive() const { return active; }
    void reset() override;
    RTFExportData* getRTFExportData() override;
    void updateSizes() override;

    void initControllers() override;
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;

    SearchFilter* getFilter() const { return filter; }
    Editor* getEditor() const { return editor; }
    SearchFilterEditorController* getController() const { return controller.get(); }
    VnInvisibleSplitter* getSplitter() const { return splitter.get(); }

private:
    explicit SearchViewArea(wxWindow* parent);

    bool active = false;
    Editor* editor = nullptr;
    SearchFilter* filter = nullptr;
    // Lives as long as the view, which the main window keeps to the end.
    std::unique_ptr<SearchFilterEditorController> controller;
    std::unique_ptr<VnInvisibleSplitter> splitter;
};
