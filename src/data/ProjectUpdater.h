#pragma once
// Keeps every project's empty flag true exactly while the project holds no
// text and no code under its root.
#include <boost/shared_ptr.hpp>

#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/ProjectRegistryObserver.h"

class Project;

class ProjectUpdater : public CodeRegistryObserver, public DocumentRegistryObserver, public ProjectRegistryObserver {
public:
    // Built on the first call; entered with the code, document and project
    // registries.
    static ProjectUpdater* getInstance();

    // No code under the root and no text; memos do not count.
    bool isEmpty(const boost::shared_ptr<Project>& project);

    void afterCreateCode(Code* code) override;
    void afterDeleteCode(Code* code) override;
    void afterCreateDocument(Document* document) override;
    void afterDeleteDocument(Document* document) override;
    using ProjectRegistryObserver::afterClearRegistries;
    using ProjectRegistryObserver::afterInitProject;
    void afterClearRegistries(const boost::shared_ptr<Project>& project) override;
    void afterInitProject(const boost::shared_ptr<Project>& project) override;

private:
    ProjectUpdater();
    ~ProjectUpdater() override;
    void update(const boost::shared_ptr<Project>& project);
};
