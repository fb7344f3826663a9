#include "views/SummaryViewArea.h"

#include "PreferenceManager.h"
#include "views/RTFExportData.h"

SummaryViewArea::SummaryViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::SUMMARY) {}

SummaryViewArea* SummaryViewArea::create(wxWindow* parent) {
    auto* area = new SummaryViewArea(parent);
    area->initialize();
    return area;
}

void SummaryViewArea::createComponents() {
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_05") : wxString("EDITOR_MODE_LABEL_05");
}

RTFExportData* SummaryViewArea::getRTFExportData() {
    auto* record = new RTFExportData();
    record->viewId = GetId();
    return record;
}
