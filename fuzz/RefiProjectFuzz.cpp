// libFuzzer target: any bytes as a REFI-QDA project archive (".qdpx") and as
// a code book (".qdc", the reader's entry for a bare document). A failed load
// names its reason and leaves the project empty.
#include <wx/init.h>
#include <wx/log.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "loader/RefiProjectLoader.h"

namespace {

void load(const char* name, const std::uint8_t* data, std::size_t size) {
    const auto path = vnfuzz::writeInput(name, data, size);
    RefiProjectLoader loader;
    const bool ok = loader.loadProject(path);
    const boost::shared_ptr<Project> project = loader.getProject();
    if (!ok) {
        vnfuzz::require(!loader.getError().empty(), "a failed load gives no reason");
        vnfuzz::require(project->getRootCode()->getChildren().empty() &&
                            DocumentRegistry::getAllDocuments(project).empty() &&
                            GroupRegistry::getAllGroups(project).empty(),
                        "a failed load left items in the project");
    }
    ProjectRegistry::clearRegistries(project);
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
    load("fuzz.qdpx", data, size);
    load("fuzz.qdc", data, size);
    return 0;
}
