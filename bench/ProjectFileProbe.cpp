// One measurement of a project file in a process of its own, for the
// benchmarks that need a fresh process (bench_project_file starts it):
//
//   bench_project_file_probe reference FILE
//       the reference parse; prints "ns=<time> cpu_ns=<processor time>"
//   bench_project_file_probe load FILE COPY
//       loads FILE into a new project, then saves it to COPY; prints
//       "ns=<load time> cpu_ns=<its processor time> thread_cpu_ns=<the
//       processor time of the loading thread alone> save_ns=<save time>
//       idle_kib=<peak resident size before> library_kib=<the same once the
//       XML library is started> load_kib=<peak after the load>
//       loaded_rss_kib=<resident size after it> save_kib=<peak after the
//       save> file_pages_kib=<pages of files, such as code, that the load
//       brought in>"
//       The XML library's start maps its character tables and code (shared
//       pages of files, about 3.5 MB here), the same for any file; the load
//       time includes it.
#include <wx/init.h>

#include <boost/filesystem/path.hpp>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <locale>
#include <string>

#include "ProjectFileProbe.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "loader/ProjectFileWriter.h"
#include "loader/VnProjectLoader.h"
#include "utils/AllocatorSettings.h"

namespace {

long long nanosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

// User and system time of the process (or of the calling thread) so far.
long long cpuNanos(int who = RUSAGE_SELF) {
    rusage usage{};
    ::getrusage(who, &usage);
    const auto nanos = [](const timeval& t) { return t.tv_sec * 1000000000LL + t.tv_usec * 1000LL; };
    return nanos(usage.ru_utime) + nanos(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    wxInitializer wx;
    if (!wx.IsOk() || argc < 3) return 2;
    const std::string mode = argv[1];
    const std::string file = argv[2];

    if (mode == "reference") {
        const long long cpuStart = cpuNanos();
        const auto start = std::chrono::steady_clock::now();
        if (!vnbench::referenceParse(file)) return 1;
        const long long ns = nanosSince(start);
        std::printf("ns=%lld cpu_ns=%lld\n", ns, cpuNanos() - cpuStart);
        return 0;
    }
    if (mode == "load" && argc >= 4) {
        // As the program sets it when it starts (the reference parse keeps
        // the library's default).
        vn::memory::useDirectFrees();
        const long idle = vnbench::statusKiB("VmHWM");
        const long long cpuStart = cpuNanos();
        const long long threadCpuStart = cpuNanos(RUSAGE_THREAD);
        auto start = std::chrono::steady_clock::now();
        vn::xml::ensurePlatform();
        const long library = vnbench::statusKiB("VmHWM");
        const long libraryFile = vnbench::statusKiB("RssFile");
        const boost::shared_ptr<Project> project = ProjectRegistry::create();
        {
            VnProjectLoader loader(project);
            if (!loader.loadProject(file)) return 1;
        }
        const long long loadNs = nanosSince(start);
        const long long loadCpuNs = cpuNanos() - cpuStart;
        const long long loadThreadCpuNs = cpuNanos(RUSAGE_THREAD) - threadCpuStart;
        const long loaded = vnbench::statusKiB("VmHWM");
        const long loadedFile = vnbench::statusKiB("RssFile");
        // What the loaded project keeps, without the memory the allocator
        // holds on to after the load.
        ::malloc_trim(0);
        const long resident = vnbench::statusKiB("VmRSS");
        start = std::chrono::steady_clock::now();
        if (!ProjectFileWriter::save(project, boost::filesystem::path(argv[3]))) return 1;
        const long long saveNs = nanosSince(start);
        const long saved = vnbench::statusKiB("VmHWM");
        std::printf(
            "ns=%lld cpu_ns=%lld thread_cpu_ns=%lld save_ns=%lld idle_kib=%ld library_kib=%ld load_kib=%ld "
            "loaded_rss_kib=%ld save_kib=%ld file_pages_kib=%ld\n",
            loadNs, loadCpuNs, loadThreadCpuNs, saveNs, idle, library, loaded, resident, saved, loadedFile - libraryFile);
        return 0;
    }
    return 2;
}
