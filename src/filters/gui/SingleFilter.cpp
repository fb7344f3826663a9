/*
 * Keeps at most one text by comparing each offered record with the held one. The text and group
 * setters wrap their list in a fresh FilterData and pass it to setData(), which decides, stores
 * and announces. Deletions reported by the document registry take the same path with an empty
 * record.
 */
#include "filters/gui/SingleFilter.h"

#include "controllers/GroupFilterManagerController.h"
#include "controllers/TextFilterManagerController.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "utils/CollectionUtils.h"

SingleFilter::SingleFilter() {
    TextFilterManagerController::getInstance()->addFilter(static_cast<TextFilterDataInterface*>(this));
    DocumentRegistry::enregisterObserver(*this, true);
    GroupFilterManagerController::getInstance()->addFilter(static_cast<GroupFilterDataInterface*>(this));
}

SingleFilter::~SingleFilter() {
    DocumentRegistry::deregisterObserver(*this);
    // The managers hold active filters by address.
    setActive(false);
}

void SingleFilter::setData(FilterData offered) {
    const auto held = data.getTexts();
    const auto offeredTexts = offered.getTexts();
    // With A held, an offer of A and B leaves B as new, and B replaces A. An offer of A alone
    // leaves nothing new and nothing missing, so no signal is sent.
    const auto newTexts = CollectionUtils::aExclusiveB(offeredTexts, held);
    if (newTexts.empty()) {
        if (CollectionUtils::aExclusiveB(held, offeredTexts).empty()) return;
        data.clear();
        notifyFilterAction(FilterAction::FILTER_CHANGED);
        return;
    }
    // Only the first new text counts; an expired one changes nothing.
    auto first = newTexts.front().lock();
    if (!first) return;
    data.clear();
    data.setTexts(std::list<boost::weak_ptr<Text>>{first});
    notifyFilterAction(FilterAction::FILTER_CHANGED);
}

void SingleFilter::setTextFilterData(TextFilterData offered) {
    FilterData record;
    record.setTexts(offered.texts);
    setData(std::move(record));
}

TextFilterData SingleFilter::getTextFilterData() const {
    TextFilterData result;
    result.texts = data.getTexts();
    return result;
}

void SingleFilter::setGroupFilterData(GroupFilterData offered) {
    FilterData record;
    record.setGroups(offered.groups);
    setData(std::move(record));
}

GroupFilterData SingleFilter::getGroupFilterData() const {
    GroupFilterData result;
    result.groups = data.getGroups();
    return result;
}

void SingleFilter::beforeDeleteDocument(Document* document) {
    if (!dynamic_cast<Text*>(document) || data.textsEmpty()) return;
    // This runs before the deletion, so the weak pointer can still be locked; both sides are
    // compared as Document addresses.
    auto held = data.getTexts().front().lock();
    if (!held || static_cast<Document*>(held.get()) != document) return;
    setData(FilterData());
}
