// Entry of the benchmark programs: the toolkit's base library and the
// program's classic number formatting, then the benchmarks.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <clocale>
#include <locale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    wxInitializer wx;
    if (!wx.IsOk()) return 2;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
