/*
 * Recomputes the empty flag whenever codes or texts of the active project come or go, or its
 * registries are cleared or initialised. A creation clears the flag directly; the other events go
 * through update(), which looks at what is left.
 */
#include "data/ProjectUpdater.h"

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

ProjectUpdater* ProjectUpdater::getInstance() {
    static ProjectUpdater instance;
    return &instance;
}

ProjectUpdater::ProjectUpdater() {
    // Scope false: events of projects that are not active do not arrive here.
    CodeRegistry::enregisterObserver(*this, false);
    DocumentRegistry::enregisterObserver(*this, false);
    ProjectRegistry::enregisterObserver(*this, false);
}

// Takes the pointers out again, so no registry calls an observer that is gone.
ProjectUpdater::~ProjectUpdater() {
    CodeRegistry::deregisterObserver(*this);
    DocumentRegistry::deregisterObserver(*this);
    ProjectRegistry::deregisterObserver(*this);
}

bool ProjectUpdater::isEmpty(const boost::shared_ptr<Project>& project) {
    const boost::shared_ptr<Code> root = project->getRootCode();
    // A missing root counts as having no codes.
    return !(root && root->hasChildren()) && DocumentRegistry::getAllTexts(project).empty();
}

void ProjectUpdater::update(const boost::shared_ptr<Project>& project) {
    // The null project stays as it is.
    if (!project || project == NullProject::getShPtr()) return;
    project->setEmpty(isEmpty(project));
}

void ProjectUpdater::afterCreateCode(Code* code) {
    if (!code) return;
    const boost::shared_ptr<Project>& project = code->getProject();
    // One new code settles the answer, so nothing has to be looked up.
    if (project && project != NullProject::getShPtr()) project->setEmpty(false);
}

void ProjectUpdater::afterDeleteCode(Code* code) {
    if (code) update(code->getProject());
}

void ProjectUpdater::afterCreateDocument(Document* document) {
    // The cast gives null both for a null document and for one that is not a text.
    auto* text = dynamic_cast<Text*>(document);
    if (!text) return;
    const boost::shared_ptr<Project>& project = text->getProject();
    if (project && project != NullProject::getShPtr()) project->setEmpty(false);
}

void ProjectUpdater::afterDeleteDocument(Document* document) {
    if (auto* text = dynamic_cast<Text*>(document)) update(text->getProject());
}

// Bulk clearing sends no notifications per item, so the flag is brought up to date here.
void ProjectUpdater::afterClearRegistries(const boost::shared_ptr<Project>& project) {
    update(project);
}

void ProjectUpdater::afterInitProject(const boost::shared_ptr<Project>& project) {
    update(project);
}
