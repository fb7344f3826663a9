#include "views/TextViewArea.h"

#include "PreferenceManager.h"
#include "views/RTFExportData.h"

TextViewArea::TextViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::TEXT) {}

TextViewArea* TextViewArea::create(wxWindow* parent) {
    auto* area = new TextViewArea(parent);
    area->initialize();
    return area;
}

void TextViewArea::createComponents() {
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_01") : wxString("EDITOR_MODE_LABEL_01");
}

RTFExportData* TextViewArea::getRTFExportData() {
    auto* record = new RTFExportData();
    record->viewId = GetId();
    return record;
}
