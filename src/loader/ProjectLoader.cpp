#include "loader/ProjectLoader.h"

#include "commands/CommandRegistry.h"
#include "data/Project.h"
#include "utils/Converter.h"

ProjectLoader::ProjectLoader(const boost::shared_ptr<Project>& project) : project(project) {}

ProjectLoader::~ProjectLoader() = default;

std::wstring ProjectLoader::getProjectName() const {
    // File names are UTF-8 on this platform; a name that is not keeps its
    // bytes one character each.
    try {
        return Converter::str2wstr(projectName);
    } catch (const std::exception&) {
        return std::wstring(projectName.begin(), projectName.end());
    }
}

void ProjectLoader::releaseCommandStack() {
    if (ownsProject) CommandRegistry::removeCommandStack(project);
}
