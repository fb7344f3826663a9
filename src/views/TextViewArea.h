#pragma once
// The text view: one text in its editor beside its comment area.
// The area is made with create(), which runs its four set-up steps.
#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewRTFExportable.h"

class TextViewArea : public ViewAreaBase, public ViewRTFExportable, public PPISupport {
public:
    static TextViewArea* create(wxWindow* parent);

    void setActive(bool active) override { this->active = active; }
    bool isActive() const { return active; }
    void reset() override {}
    RTFExportData* getRTFExportData() override;

    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override {}

private:
    explicit TextViewArea(wxWindow* parent);

    bool active = false;
};
