// libFuzzer target: any bytes as a REFI-QDA project archive (".qdpx") and as
// a code book (".qdc", the reader's entry for a bare document). A failed load
// names its reason and leaves the project empty.

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ProjectFuzzSupport.h"
#include "data/DocumentRegistry.h"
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
        vnfuzz::require(vnfuzz::isEmptyProject(project), "a failed load left items in the project");
    }
    ProjectRegistry::clearRegistries(project);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vnfuzz::startProjectReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    load("fuzz.qdpx", data, size);
    load("fuzz.qdc", data, size);
    return 0;
}
