#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "Inits.h"
#include "data/CodeRegistry.h"
#include "data/GroupRegistryUpdater.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/ProjectUpdater.h"

void Inits::initBasicProject() {
    const wxString sep = wxFileName::GetPathSeparator();
    const wxString configDir = wxStandardPaths::Get().GetUserConfigDir() + sep + "varnolith" + sep;
    setMainPrefs(configDir);
    languagePrefs = new PreferenceManager("lang");
    setLanguage();

    ProjectUpdater::getInstance();
    Project::setActiveProject(ProjectRegistry::create());
    CodeRegistry::getNullCode();
    GroupRegistryUpdater::getInstance();
}
