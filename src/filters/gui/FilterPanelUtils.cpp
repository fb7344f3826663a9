/*
 * Turns a filter's choice into the separate text, group and code records, and shows or hides a
 * button by whether the chosen codes have children.
 */
#include "filters/gui/FilterPanelUtils.h"

#include "gui/VnButton.h"

namespace filterpanels {

TextFilterData textRecord(const FilterData& data) {
    TextFilterData result;
    result.texts = data.texts;
    return result;
}

GroupFilterData groupRecord(const FilterData& data) {
    GroupFilterData result;
    result.groups = data.groups;
    return result;
}

CodeFilterData codeRecord(const FilterData& data) {
    CodeFilterData result;
    result.codes = data.getCodes(false);
    result.withSubcodes = data.withSubcodes;
    result.codeOperator = data.codeOperator;
    return result;
}

bool updateSubCodeButton(VnButton* button, const std::list<boost::weak_ptr<Code>>& codes) {
    const bool show = Code::hasChildren(codes);
    // Unchanged visibility returns false, which lets the caller skip a new layout.
    if (show == button->IsShown()) return false;
    button->Show(show);
    return true;
}

}  // namespace filterpanels
