#pragma once
// Shared by the fuzz targets of the project readers: the start-up they need
// and the check that a failed load left nothing behind.
#include <wx/init.h>
#include <wx/log.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <boost/shared_ptr.hpp>

#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"

namespace vnfuzz {

// The toolkit without a display, the XML parser, and the English texts the
// readers' messages are taken from.
inline void startProjectReaders() {
    wxInitialize();
    wxLog::EnableLogging(false);
    xercesc::XMLPlatformUtils::Initialize();
    static PreferenceManager language("");
    language.SetPreferences(Inits::buildEnglishCatalogue());
    languagePrefs = &language;
}

// No code, text or group in the project.
inline bool isEmptyProject(const boost::shared_ptr<Project>& project) {
    return project->getRootCode()->getChildren().empty() && DocumentRegistry::getAllDocuments(project).empty() &&
           GroupRegistry::getAllGroups(project).empty();
}

}  // namespace vnfuzz
