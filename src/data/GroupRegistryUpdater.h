#pragma once
// Takes every text or code of the active project that is about to be deleted
// out of all its groups, through undoable commands nested in the deleting
// command.
#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"

class GroupRegistryUpdater : public CodeRegistryObserver, public DocumentRegistryObserver {
public:
    // Built on the first call; entered with the code and document registries.
    static GroupRegistryUpdater& getInstance();

    void beforeDeleteCode(Code* code) override;
    void beforeDeleteDocument(Document* document) override;

private:
    GroupRegistryUpdater();
    ~GroupRegistryUpdater() override;
};
