#include "views/SearchViewArea.h"

#include "PreferenceManager.h"
#include "views/RTFExportData.h"

SearchViewArea::SearchViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::SEARCH) {}

SearchViewArea* SearchViewArea::create(wxWindow* parent) {
    auto* area = new SearchViewArea(parent);
    area->initialize();
    return area;
}

void SearchViewArea::createComponents() {
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_03") : wxString("EDITOR_MODE_LABEL_03");
}

RTFExportData* SearchViewArea::getRTFExportData() {
    auto* record = new RTFExportData();
    record->viewId = GetId();
    return record;
}
