/*
 * Times creating a top-level wxFrame plus its Destroy() call, without showing it.
 */
#include <benchmark/benchmark.h>
#include <wx/frame.h>
static void BM_Frame(benchmark::State& state) {
    for (auto _ : state) { auto* f = new wxFrame(nullptr, wxID_ANY, "x"); f->Destroy(); }
}
BENCHMARK(BM_Frame);
