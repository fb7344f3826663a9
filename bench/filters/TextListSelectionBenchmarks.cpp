// The text list's selection reaching two active text filters (the text
// view's and a table's) through the text filter manager, over the generated
// project of 1,000 texts: from one text to all of them, and from all of them
// back to one. The whole step is timed: the rows of the list taking the new
// selection, the manager's set differences of the old and new selection and
// the hand-over to the filters, and the events and repaints that follow. The
// manager's share is counted apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "controllers/TextFilterManagerController.h"
#include "data/Project.h"
#include "data/Text.h"
#include "filters/gui/SingleFilter.h"
#include "filters/gui/TableFilter.h"
#include "panels/TextManager.h"
#include "support/ProjectGenerator.h"

namespace {

using TextList = std::list<boost::weak_ptr<Text>>;

void pump() {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

vnbench::GeneratedProject& project() {
    static vnbench::GeneratedProject generated = [] {
        vnbench::GeneratorOptions options;
        options.codings = 0;
        options.comments = 0;
        vnbench::GeneratedProject g = vnbench::generateProject(options);
        Project::setActiveProject(g.project);
        return g;
    }();
    return generated;
}

// The text list in a shown frame, wired to the manager, with two active
// text filters.
struct TextListWithTwoFilters {
    wxFrame* frame = nullptr;
    TextManager* list = nullptr;
    SingleFilter textView;
    TableFilter table;
    TextList all;
    TextList one;

    TextListWithTwoFilters() {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 800));
        frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
        list = TextManager::create(frame, wxID_ANY);
        frame->GetSizer()->Add(list, 1, wxEXPAND);
        list->init();
        frame->Show();
        pump();
        TextFilterManagerController::getInstance()->setTextManager(list);
        textView.setActive(true);
        table.setActive(true);
        for (const auto& text : project().texts) all.push_back(text);
        one.push_back(project().texts[project().texts.size() / 2]);
    }
    ~TextListWithTwoFilters() {
        textView.setActive(false);
        table.setActive(false);
        TextFilterManagerController::getInstance()->setTextManager(nullptr);
        frame->Destroy();
        pump();
    }
    void select(const TextList& texts) {
        list->setSelections(texts);
        list->notifyTextSelection();
    }
};

// Selects `from` outside the clock, then times the change to `to`.
void timeSelectionChange(benchmark::State& state, TextListWithTwoFilters& host, const TextList& from,
                         const TextList& to) {
    double managerSeconds = 0;
    for (auto _ : state) {
        host.select(from);
        pump();
        const auto start = std::chrono::steady_clock::now();
        host.list->setSelections(to);
        const auto rowsSelected = std::chrono::steady_clock::now();
        host.list->notifyTextSelection();
        const auto handedOver = std::chrono::steady_clock::now();
        pump();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        managerSeconds += std::chrono::duration<double>(handedOver - rowsSelected).count();
    }
    state.counters["manager_ms"] = benchmark::Counter(managerSeconds * 1000.0, benchmark::Counter::kAvgIterations);
}

void BM_TextListFromOneTextToAllWithTwoActiveFilters(benchmark::State& state) {
    project();
    TextListWithTwoFilters host;
    timeSelectionChange(state, host, host.one, host.all);
}
BENCHMARK(BM_TextListFromOneTextToAllWithTwoActiveFilters)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TextListFromAllTextsToOneWithTwoActiveFilters(benchmark::State& state) {
    project();
    TextListWithTwoFilters host;
    timeSelectionChange(state, host, host.all, host.one);
}
BENCHMARK(BM_TextListFromAllTextsToOneWithTwoActiveFilters)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
