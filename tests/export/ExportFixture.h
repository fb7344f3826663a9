#pragma once
// A project made active, with the English interface texts, for the export
// tests.
#include "loader/ProjectFileTestSupport.h"
#include "support/TestUtils.h"

namespace vntest {

class ExportFixture : public ProjectFileFixture {
protected:
    void SetUp() override {
        ProjectFileFixture::SetUp();
        previousActive = Project::getActiveProject();
        Project::setActiveProject(project);
    }
    void TearDown() override {
        Project::setActiveProject(previousActive);
        ProjectFileFixture::TearDown();
    }

    TempDir dir;
    boost::shared_ptr<Project> previousActive;
};

}  // namespace vntest
