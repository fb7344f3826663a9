/*
 * Tells registered observers when documents are created, updated, deleted or moved. Each public
 * notification wraps the matching observer method in a lambda and hands it to one template, which
 * compares the document's project with the active one and passes over observers limited to the
 * active project when the two differ. The observer map is static, so registrations are shared by
 * the whole program.
 */
#include "data/DocumentRegistry.h"

#include "data/Document.h"
#include "data/Memo.h"
#include "data/ObserverMap.h"
#include "data/Project.h"

std::map<DocumentRegistryObserver*, bool> DocumentRegistry::registeredObservers;

boost::shared_ptr<Memo> DocumentRegistry::getNullMemo() {
    return NullMemo::getShPtr();
}

boost::shared_ptr<Document> DocumentRegistry::getNullDocument() {
    return NullDocument::getShPtr();
}

void DocumentRegistry::enregisterObserver(DocumentRegistryObserver& observer, bool activeProjectOnly) {
    vn::observers::enter(registeredObservers, observer, activeProjectOnly);
}

void DocumentRegistry::deregisterObserver(DocumentRegistryObserver& observer) {
    vn::observers::remove(registeredObservers, observer);
}

template <class Call>
void DocumentRegistry::notify(Document* document, Call call) {
    // A null document counts as having no project, so observers limited to the active project hear
    // of it only while no project is active.
    const Project* project = document ? document->getProject().get() : nullptr;
    const bool isActive = project == Project::getActiveProject().get();
    // The scope is settled before the first observer runs, so an observer that switches the active
    // project does not change who else is told.
    vn::observers::forEach(
        registeredObservers, [isActive](bool activeOnly) { return !activeOnly || isActive; }, call);
}

void DocumentRegistry::createNotification(Document* document) {
    notify(document, [document](DocumentRegistryObserver* o) { o->afterCreateDocument(document); });
}

void DocumentRegistry::updateNotification(DocumentEvent event) {
    Document* document = event.getDocument();
    if (!document || !document->getInfoOnUpdate()) return;
    notify(document, [&event](DocumentRegistryObserver* o) { o->afterUpdateDocument(event); });
}

void DocumentRegistry::beforeDeleteNotification(Document* document) {
    notify(document, [document](DocumentRegistryObserver* o) { o->beforeDeleteDocument(document); });
}

void DocumentRegistry::afterDeleteNotification(Document* document) {
    notify(document, [document](DocumentRegistryObserver* o) { o->afterDeleteDocument(document); });
}

void DocumentRegistry::afterMoveNotification(Document* document) {
    notify(document, [document](DocumentRegistryObserver* o) { o->afterMoveDocument(document); });
}
