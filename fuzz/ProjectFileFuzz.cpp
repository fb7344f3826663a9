// libFuzzer target: any bytes as a native project file, read as the program
// reads one (well-formedness, schema, the loader's own checks). A failed load
// leaves the project empty; a project that loads is saved, and the saved file
// loads again to the same document.
#include <wx/init.h>
#include <wx/log.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "loader/ProjectFileWriter.h"
#include "loader/VnProjectLoader.h"

namespace {

bool isEmpty(const boost::shared_ptr<Project>& project) {
    return project->getRootCode()->getChildren().empty() && DocumentRegistry::getAllDocuments(project).empty() &&
           GroupRegistry::getAllGroups(project).empty();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wxInitialize();
    wxLog::EnableLogging(false);
    xercesc::XMLPlatformUtils::Initialize();
    static PreferenceManager language("");
    language.SetPreferences(Inits::buildEnglishCatalogue());
    languagePrefs = &language;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = vnfuzz::writeInput("fuzz.vnq3", data, size);
    const boost::shared_ptr<Project> project = ProjectRegistry::create();
    const bool ok = VnProjectLoader(project).loadProject(path);
    if (!ok) {
        vnfuzz::require(isEmpty(project), "a failed load left items in the project");
        ProjectRegistry::clearRegistries(project);
        return 0;
    }
    const std::string saved = ProjectFileWriter::toXml(project);
    ProjectRegistry::clearRegistries(project);

    const auto again = vnfuzz::writeInput("saved.vnq3", reinterpret_cast<const std::uint8_t*>(saved.data()),
                                          saved.size());
    const boost::shared_ptr<Project> reloaded = ProjectRegistry::create();
    vnfuzz::require(VnProjectLoader(reloaded).loadProject(again), "the saved project does not load");
    const bool same = ProjectFileWriter::toXml(reloaded) == saved;
    ProjectRegistry::clearRegistries(reloaded);
    vnfuzz::require(same, "the saved project loads to a different document");
    return 0;
}
