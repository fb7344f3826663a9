#pragma once
// The group view: a group's members beside their memos.
// The area is made with create(), which runs its four set-up steps.
#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewRTFExportable.h"

class GroupViewArea : public ViewAreaBase, public ViewRTFExportable, public PPISupport {
public:
    static GroupViewArea* create(wxWindow* parent);

    void setActive(bool active) override { this->active = active; }
    bool isActive() const { return active; }
    void reset() override {}
    RTFExportData* getRTFExportData() override;

    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override {}

private:
    explicit GroupViewArea(wxWindow* parent);

    bool active = false;
};
