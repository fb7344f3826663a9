/*
 * Sets up preferences, then the language, then a newly created active project, without opening a
 * window.
 */
#include "Inits.h"
#include "data/CodeRegistry.h"
#include "data/GroupRegistryUpdater.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/ProjectUpdater.h"

void Inits::initBasicProject() {
    // Passing false only computes the paths; no directory is created on disk.
    const Directories dirs = getDirectories(false);
    setMainPrefs(dirs.config, dirs.data);
    languagePrefs = new PreferenceManager("lang");
    setLanguage();

    ProjectUpdater::getInstance();
    Project::setActiveProject(ProjectRegistry::create());
    CodeRegistry::getNullCode();
    GroupRegistryUpdater::getInstance();
}
