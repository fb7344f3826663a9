// The statistics table view over the generated project (1,000 texts x 500
// codes, 100,000 codings): a full applyFilter (calculation, painted
// elements, placement, canvas fill), one paint of the value canvas, one
// mouse move with the hover cross and its three repaints, one scroll step,
// and the repaint after one new coding.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <initializer_list>

#include "support/GuiBenchHost.h"
#include "commands/PassageCommand.h"
#include "data/Project.h"
#include "data/Text.h"
#include "gui/ScrollBar.h"
#include "gui/VnCanvas.h"
#include "statistics/gui/PaintedCell.h"
#include "statistics/gui/Table.h"
#include "support/ProjectGenerator.h"

namespace {

using vnbench::pump;

// Runs the event loop until cells were painted since the count given (the
// toolkit paints on its own schedule), at most about a second.
void pumpUntilPainted(long before) {
    for (int i = 0; i < 1000 && PaintedCell::drawCalls == before; ++i) {
        wxTheApp->Yield(true);
        if (PaintedCell::drawCalls == before) wxMilliSleep(1);
    }
}

// Paints the invalidated parts of the canvases at once instead of waiting for
// the toolkit's next frame (which comes at most 60 times a second and would
// be measured as well); should the toolkit still defer the paint, waits for it.
void paintNow(std::initializer_list<VnCanvas*> canvases, long before) {
    for (VnCanvas* canvas : canvases) canvas->Update();
    pumpUntilPainted(before);
}

vnbench::GeneratedProject& project() {
    static vnbench::GeneratedProject generated = [] {
        vnbench::GeneratedProject g = vnbench::generateProject();
        Project::setActiveProject(g.project);
        return g;
    }();
    return generated;
}

// A window with a type 0 table of every text against every code.
struct Host {
    wxFrame* frame = nullptr;
    Table* table = nullptr;
    Host() {
        project();
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1400, 900));
        table = Table::create(frame, Table::TEXTS_BY_CODES);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(table, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        table->setActive(true);
        FilterData filter;
        filter.setCodes(project().project->getCodes());
        filter.setTexts(std::list<boost::shared_ptr<Text>>(project().texts.begin(), project().texts.end()));
        table->setFilterData(filter);
        frame->Layout();
        pump();
    }
    ~Host() {
        frame->Destroy();
        pump();
    }
    void paint(VnCanvas* canvas) {
        const long before = PaintedCell::drawCalls;
        canvas->Refresh();
        canvas->Update();
        pumpUntilPainted(before);
    }
};

Host& host() {
    static Host* shared = new Host;
    return *shared;
}

void BM_TableApplyFilter(benchmark::State& state) {
    Host& h = host();
    for (auto _ : state) {
        h.table->applyFilter();
        h.paint(h.table->getValueCanvas());
    }
}
BENCHMARK(BM_TableApplyFilter)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

void BM_TableValuePaint(benchmark::State& state) {
    Host& h = host();
    const long before = PaintedCell::drawCalls;
    for (auto _ : state) h.paint(h.table->getValueCanvas());
    state.counters["cells"] = benchmark::Counter(static_cast<double>(PaintedCell::drawCalls - before),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TableValuePaint)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TableMouseMove(benchmark::State& state) {
    Host& h = host();
    VnCanvas* values = h.table->getValueCanvas();
    long timestamp = 1;
    int step = 0;
    for (auto _ : state) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetEventObject(values);
        move.SetPosition(wxPoint(22 + 48 * (step % 10), 22 + 48 * (step % 7)));
        move.SetTimestamp(++timestamp);
        ++step;
        const long before = PaintedCell::drawCalls;
        values->GetEventHandler()->ProcessEvent(move);
        paintNow({values, h.table->getRowSumCanvas(), h.table->getColumnSumCanvas()}, before);
    }
}
BENCHMARK(BM_TableMouseMove)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TableScrollStep(benchmark::State& state) {
    Host& h = host();
    int position = 0;
    for (auto _ : state) {
        position = (position + 48) % (48 * 500);
        const long before = PaintedCell::drawCalls;
        h.table->scroll(position);
        paintNow({h.table->getRowHeaderCanvas(), h.table->getValueCanvas(), h.table->getRowSumCanvas()}, before);
    }
}
BENCHMARK(BM_TableScrollStep)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TableRepaintAfterNewCoding(benchmark::State& state) {
    Host& h = host();
    const auto code = project().codes.front();
    int i = 0;
    for (auto _ : state) {
        const auto& text = project().texts[static_cast<std::size_t>(i++ % 1000)];
        const long before = PaintedCell::drawCalls;
        PassageCommand::createNewCodingCommand(text, Range(1, 1), code)->execute();
        pumpUntilPainted(before);
    }
}
BENCHMARK(BM_TableRepaintAfterNewCoding)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

}  // namespace
