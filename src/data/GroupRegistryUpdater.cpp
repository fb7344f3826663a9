/*
 * Listens to the document and code registries and has each text or code removed from its groups
 * before it is deleted. The timing matters: the registry must still find the item, because group
 * members are matched through shared pointers and the callbacks bring only plain ones.
 */
#include "data/GroupRegistryUpdater.h"

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/Text.h"

GroupRegistryUpdater& GroupRegistryUpdater::getInstance() {
    static GroupRegistryUpdater instance;
    return instance;
}

GroupRegistryUpdater::GroupRegistryUpdater() {
    DocumentRegistry::enregisterObserver(*this, true);
    CodeRegistry::enregisterObserver(*this, true);
}

GroupRegistryUpdater::~GroupRegistryUpdater() {
    DocumentRegistry::deregisterObserver(*this);
    CodeRegistry::deregisterObserver(*this);
}

void GroupRegistryUpdater::beforeDeleteCode(Code* code) {
    const boost::shared_ptr<Code> shared = CodeRegistry::getCode(code);
    if (shared) GroupRegistry::deleteFromGroups(boost::shared_ptr<Groupable>(shared));
}

void GroupRegistryUpdater::beforeDeleteDocument(Document* document) {
    // A document that is no text, such as a memo, fails the cast and is left alone.
    if (auto text = boost::dynamic_pointer_cast<Text>(DocumentRegistry::getDocument(document)))
        GroupRegistry::deleteFromGroups(boost::shared_ptr<Groupable>(text));
}
