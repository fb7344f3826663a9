#include "views/GroupViewArea.h"

#include "PreferenceManager.h"
#include "views/RTFExportData.h"

GroupViewArea::GroupViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::GROUP) {}

GroupViewArea* GroupViewArea::create(wxWindow* parent) {
    auto* area = new GroupViewArea(parent);
    area->initialize();
    return area;
}

void GroupViewArea::createComponents() {
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_06") : wxString("EDITOR_MODE_LABEL_06");
}

RTFExportData* GroupViewArea::getRTFExportData() {
    auto* record = new RTFExportData();
    record->viewId = GetId();
    return record;
}
