#include "views/SelectiveViewArea.h"

#include "PreferenceManager.h"
#include "views/RTFExportData.h"

SelectiveViewArea::SelectiveViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::SELECTION) {}

SelectiveViewArea* SelectiveViewArea::create(wxWindow* parent) {
    auto* area = new SelectiveViewArea(parent);
    area->initialize();
    return area;
}

void SelectiveViewArea::createComponents() {
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_02") : wxString("EDITOR_MODE_LABEL_02");
}

RTFExportData* SelectiveViewArea::getRTFExportData() {
    auto* record = new RTFExportData();
    record->viewId = GetId();
    return record;
}
