#pragma once
// Turns the tool bars' distribution export on exactly while the project has
// at least one code (below the root) and at least one text. It follows the
// code, document and project registries; each change looks only whether such
// items exist, so creating many texts costs next to nothing here.
#include <boost/shared_ptr.hpp>

#include <wx/weakref.h>

#include <vector>

#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/ProjectRegistryObserver.h"

class Project;
class ToolBar;

class ToolBarRegistriesController : public CodeRegistryObserver,
                                    public DocumentRegistryObserver,
                                    public ProjectRegistryObserver {
public:
    static ToolBarRegistriesController& getInstance();
    ~ToolBarRegistriesController() override;

    // Appends the tool bar (no duplicate check); nothing is pushed now.
    void addToolBar(ToolBar* toolBar);
    // Pushes the distribution-export flag of the project to every tool bar.
    void evaluate(const boost::shared_ptr<Project>& project);
    // Whether the project has a code below its root and a text.
    static bool canExportDistribution(const boost::shared_ptr<Project>& project);

    void afterCreateCode(Code* code) override;
    void afterDeleteCode(Code* code) override;
    void afterCreateDocument(Document* document) override;
    void afterDeleteDocument(Document* document) override;
    void afterInitProject(const boost::shared_ptr<Project>& project) override;
    void afterClearRegistries(const boost::shared_ptr<Project>& project) override;
    using ProjectRegistryObserver::afterClearRegistries;
    using ProjectRegistryObserver::afterInitProject;

private:
    ToolBarRegistriesController();
    // Tool bars that were destroyed are skipped.
    std::vector<wxWeakRef<ToolBar>> toolBars;
};
