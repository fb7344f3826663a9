#pragma once
// The table view: the statistics tables.
// The area is made with create(), which runs its four set-up steps.
#include "gui/PPISupport.h"
#include "views/ViewArea.h"

class TableViewArea : public ViewAreaBase, public PPISupport {
public:
    static TableViewArea* create(wxWindow* parent);

    void setActive(bool active) override { this->active = active; }
    bool isActive() const { return active; }
    void reset() override {}

    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override {}

private:
    explicit TableViewArea(wxWindow* parent);

    bool active = false;
};
