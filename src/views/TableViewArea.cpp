#include "views/TableViewArea.h"

#include "PreferenceManager.h"
#include "views/RTFExportData.h"

TableViewArea::TableViewArea(wxWindow* parent) : ViewAreaBase(parent, ViewId::TABLE) {}

TableViewArea* TableViewArea::create(wxWindow* parent) {
    auto* area = new TableViewArea(parent);
    area->initialize();
    return area;
}

void TableViewArea::createComponents() {
    data.label = languagePrefs ? languagePrefs->GetPref("EDITOR_MODE_LABEL_07") : wxString("EDITOR_MODE_LABEL_07");
}
