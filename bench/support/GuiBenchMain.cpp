// Entry of the benchmark programs that need a display (run them on a virtual
// one: tests/support/own-display build/bench/bench_editor). The
// program's application object is started without its start-up, as the GUI
// tests do, then the benchmarks run on the GUI thread.
#include <benchmark/benchmark.h>
#include <wx/wx.h>

#include <clocale>
#include <cstdio>
#include <locale>

#include "Main.h"

namespace {
class BenchApp : public Varnolith {
public:
    bool OnInit() override { return true; }
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The toolkit could not start (no display?)\n");
        return 2;
    }
    // Files never get decimal commas.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());
    if (!wxTheApp->CallOnInit()) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
