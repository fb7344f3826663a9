/*
 * Observes the code, document and project registries and turns each reported change into one flag
 * for the tool bars. The callbacks take the project from the changed item, evaluate computes the
 * flag through canExportDistribution, and setExportDistribution receives it. No count or flag is
 * stored between calls, so a creation and a deletion take the same path.
 */
#include "controllers/ToolBarRegistriesController.h"

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "mainframe/ToolBar.h"

ToolBarRegistriesController& ToolBarRegistriesController::getInstance() {
    static ToolBarRegistriesController* instance = new ToolBarRegistriesController();
    return *instance;
}

ToolBarRegistriesController::ToolBarRegistriesController() {
    CodeRegistry::enregisterObserver(*this, true);
    DocumentRegistry::enregisterObserver(*this, true);
    ProjectRegistry::enregisterObserver(*this, true);
}

// Mirrors the constructor: an observer that stayed registered would be called after its
// destruction.
ToolBarRegistriesController::~ToolBarRegistriesController() {
    CodeRegistry::deregisterObserver(*this);
    DocumentRegistry::deregisterObserver(*this);
    ProjectRegistry::deregisterObserver(*this);
}

void ToolBarRegistriesController::addToolBar(ToolBar* toolBar) { toolBars.emplace_back(toolBar); }

bool ToolBarRegistriesController::canExportDistribution(const boost::shared_ptr<Project>& project) {
    if (!project) return false;
    // The root itself does not count as a code. A project with three texts and a childless root
    // gives false; adding one code below the root makes it true. The root is tested for null
    // before its children are asked for, and texts are looked up last.
    const boost::shared_ptr<Code> root = project->getRootCode();
    return root && root->hasChildren() && DocumentRegistry::hasTexts(project);
}

void ToolBarRegistriesController::evaluate(const boost::shared_ptr<Project>& project) {
    // Without tool bars there is no receiver, so the registry lookups are skipped.
    if (toolBars.empty()) return;
    const bool flag = canExportDistribution(project);
    for (const wxWeakRef<ToolBar>& toolBar : toolBars)
        if (toolBar) toolBar->setExportDistribution(flag);
}

void ToolBarRegistriesController::afterCreateCode(Code* code) {
    if (code) evaluate(code->getProject());
}

void ToolBarRegistriesController::afterDeleteCode(Code* code) {
    if (code) evaluate(code->getProject());
}

void ToolBarRegistriesController::afterCreateDocument(Document* document) {
    if (document) evaluate(document->getProject());
}

void ToolBarRegistriesController::afterDeleteDocument(Document* document) {
    if (document) evaluate(document->getProject());
}

// A null project is allowed here and switches the export off, because canExportDistribution
// returns false for it.
void ToolBarRegistriesController::afterInitProject(const boost::shared_ptr<Project>& project) { evaluate(project); }

void ToolBarRegistriesController::afterClearRegistries(const boost::shared_ptr<Project>& project) {
    evaluate(project);
}
