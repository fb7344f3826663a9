/*
 * Takes over texts, groups and codes list by list and signals just the lists that differ from the
 * held ones. The three typed setters copy the current record, replace their own list in the copy
 * and hand it to setFilterData(), so the other two lists compare equal and stay silent. A derived
 * table hooks in through applyFilter(), which runs between the selection signals and the general
 * one.
 */
#include "filters/gui/TableFilter.h"

#include "controllers/CodeFilterManagerController.h"
#include "controllers/GroupFilterManagerController.h"
#include "controllers/TextFilterManagerController.h"
#include "utils/CollectionUtils.h"

TableFilter::TableFilter() {
    TextFilterManagerController::getInstance()->addFilter(static_cast<TextFilterDataInterface*>(this));
    CodeFilterManagerController::getInstance()->addFilter(static_cast<CodeFilterDataInterface*>(this));
    GroupFilterManagerController::getInstance()->addFilter(static_cast<GroupFilterDataInterface*>(this));
}

// The derived table is already destroyed at this point, so none of its overrides can take part;
// the base version is named directly.
TableFilter::~TableFilter() { FilterBase::setActive(false); }

void TableFilter::setFilterData(FilterData offered) {
    bool changed = false;
    // With text A held, B offered and the other lists equal, the order is TEXT_SELECTION_CHANGED,
    // applyFilter(), FILTER_CHANGED. A listener to the first signal therefore runs before the
    // table is recomputed.
    if (!CollectionUtils::sameItems(data.texts, offered.texts)) {
        data.setTexts(offered.getTexts());
        notifyTextFilterAction(TextFilterAction::TEXT_SELECTION_CHANGED);
        changed = true;
    }
    if (!CollectionUtils::sameItems(data.groups, offered.groups)) {
        data.setGroups(offered.getGroups());
        notifyGroupFilterAction(GroupFilterAction::GROUP_SELECTION_CHANGED);
        changed = true;
    }
    if (!CollectionUtils::sameItems(data.getCodes(false), offered.getCodes(false))) {
        data.setCodes(offered.getCodes(false));
        notifyCodeFilterAction(CodeFilterAction::CODE_SELECTION_CHANGED);
        changed = true;
    }
    if (!changed) return;
    applyFilter();
    notifyFilterAction(FilterAction::FILTER_CHANGED);
}

void TableFilter::setTextFilterData(TextFilterData offered) {
    FilterData record = getFilterData();
    record.clearTexts();
    record.setTexts(offered.texts);
    setFilterData(std::move(record));
}

TextFilterData TableFilter::getTextFilterData() const {
    TextFilterData result;
    result.texts = data.getTexts();
    return result;
}

void TableFilter::setGroupFilterData(GroupFilterData offered) {
    FilterData record = getFilterData();
    record.clearGroups();
    record.setGroups(offered.groups);
    setFilterData(std::move(record));
}

GroupFilterData TableFilter::getGroupFilterData() const {
    GroupFilterData result;
    result.groups = data.getGroups();
    return result;
}

void TableFilter::setCodeFilterData(CodeFilterData offered) {
    FilterData record = getFilterData();
    record.clearCodes();
    record.setCodes(offered.codes);
    setFilterData(std::move(record));
}

CodeFilterData TableFilter::getCodeFilterData() const {
    CodeFilterData result;
    result.codes = data.getCodes(false);
    result.withSubcodes = data.withSubcodes;
    result.codeOperator = CodeFilterOperator::OR;
    return result;
}
