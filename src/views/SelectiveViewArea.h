#pragma once
// The selection view: the passages chosen by codes, texts and groups.
// The area is made with create(), which runs its four set-up steps.
#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewRTFExportable.h"

class SelectiveViewArea : public ViewAreaBase, public ViewRTFExportable, public PPISupport {
public:
    static SelectiveViewArea* create(wxWindow* parent);

    void setActive(bool active) override { this->active = active; }
    bool isActive() const { return active; }
    void reset() override {}
    RTFExportData* getRTFExportData() override;

    // Selects the tab of the given id (278 selection A, 280 selection B,
    // 279 comparison).
    void setActiveTab(int tabId) { activeTab = tabId; }
    int getActiveTab() const { return activeTab; }

    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override {}

private:
    explicit SelectiveViewArea(wxWindow* parent);

    bool active = false;
    int activeTab = 278;
};
