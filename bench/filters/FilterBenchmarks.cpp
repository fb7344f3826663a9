// Filters over the generated project (1,000 texts, 500 codes): one code more
// in a selection filter of 50, 50 codes from the code tree reaching two
// active selection filters, a whole record handed to a selection filter,
// the window-less filters without listeners, and all texts selected with two
// active text filters.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "support/GuiBenchHost.h"
#include "controllers/CodeFilterManagerController.h"
#include "controllers/TextFilterManagerController.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "filters/gui/SelectiveFilter.h"
#include "filters/gui/SingleFilter.h"
#include "filters/gui/TableFilter.h"
#include "panels/CodeManager.h"
#include "panels/TextManager.h"
#include "support/ProjectGenerator.h"

namespace {

using vnbench::GeneratedProject;
using CodeList = std::list<boost::weak_ptr<Code>>;
using TextList = std::list<boost::weak_ptr<Text>>;

using vnbench::pump;

// The first call generates the project and makes it the active one; later calls return the same
// object. Each benchmark therefore calls project() at its very start, so the generation stays out
// of the timed loop and the active project is set before windows or filters are made.
GeneratedProject& project() {
    static GeneratedProject generated = [] {
        vnbench::GeneratorOptions options;
        options.codings = 20000;
        options.comments = 0;
        GeneratedProject g = vnbench::generateProject(options);
        Project::setActiveProject(g.project);
        return g;
    }();
    return generated;
}

// Takes the half-open range from `from` to `from + count`: codes(100, 50) gives indices 100 to
// 149. The index is not checked, so the range must lie within the generated codes.
CodeList codes(int from, int count) {
    CodeList result;
    for (int i = from; i < from + count; ++i) result.push_back(project().codes[static_cast<size_t>(i)]);
    return result;
}

TextList texts(int from, int count) {
    TextList result;
    for (int i = from; i < from + count; ++i) result.push_back(project().texts[static_cast<size_t>(i)]);
    return result;
}

using Host = vnbench::BenchFrame;

// Reads the filter's present data, swaps in the codes and writes it back, so whatever else
// CodeFilterData holds stays as the filter had it.
void setCodes(SelectiveFilter* filter, const CodeList& list) {
    CodeFilterData data = filter->getCodeFilterData();
    data.codes = list;
    filter->setCodeFilterData(data);
}

void BM_OneCodeMoreInASelectionFilterOf50(benchmark::State& state) {
    project();
    Host host;
    auto* filter = host.add(SelectiveFilter::create(host.frame, "A"));
    const CodeList fifty = codes(0, 50);
    // Codes 0 to 49 plus code 50: the two lists differ by a single code at the end.
    CodeList fiftyOne = fifty;
    fiftyOne.push_back(project().codes[50]);
    for (auto _ : state) {
        // Going back to 50 codes is not timed. Without this step each round after the first would
        // set the 51 codes the filter already has.
        state.PauseTiming();
        setCodes(filter, fifty);
        state.ResumeTiming();
        setCodes(filter, fiftyOne);
    }
}
BENCHMARK(BM_OneCodeMoreInASelectionFilterOf50)->Unit(benchmark::kMillisecond);

void BM_FiftyCodesFromTheTreeToTwoActiveFilters(benchmark::State& state) {
    project();
    Host host;
    auto* tree = host.add(new CodeManager(host.frame));
    auto* first = host.add(SelectiveFilter::create(host.frame, "A"));
    auto* second = host.add(SelectiveFilter::create(host.frame, "B"));
    pump();
    auto* manager = CodeFilterManagerController::getInstance();
    // The manager is a shared instance that outlives this benchmark, so the wiring made here has
    // to be taken back at the end.
    manager->setCodeManager(tree);
    first->setActive(true);
    second->setActive(true);
    const CodeList fifty = codes(100, 50);
    for (auto _ : state) {
        state.PauseTiming();
        // The empty selection is announced too, not only set, so that each timed round takes the
        // filters from no codes to 50.
        tree->setSelections({});
        tree->notifyCodeSelection();
        state.ResumeTiming();
        tree->setSelections(fifty);
        tree->notifyCodeSelection();
    }
    // Undone while `host` is still in scope; otherwise the shared manager would go on pointing to
    // this benchmark's tree during the next one.
    first->setActive(false);
    second->setActive(false);
    manager->setCodeManager(nullptr);
}
BENCHMARK(BM_FiftyCodesFromTheTreeToTwoActiveFilters)->Unit(benchmark::kMillisecond);

void BM_SetFilterDataWith100Texts5Groups50Codes(benchmark::State& state) {
    project();
    Host host;
    auto* filter = host.add(SelectiveFilter::create(host.frame, "A"));
    std::list<boost::weak_ptr<Group>> groups;
    for (int i = 0; i < 5; ++i) {
        auto group = GroupRegistry::create(L"bench group " + std::to_wstring(i), project().project, -1, false);
        // Group i takes texts 200 + 20i to 219 + 20i, so the five cover 200 to 299 without overlap
        // and share none with the directly chosen texts 0 to 99.
        for (int t = 0; t < 20; ++t) group->add(project().texts[static_cast<size_t>(200 + i * 20 + t)]);
        groups.push_back(group);
    }
    FilterData full;
    full.setTexts(texts(0, 100));
    full.setGroups(groups);
    full.setCodes(codes(0, 50));
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied outside the clock, so the timed call brings in texts, groups and codes together
        // each time.
        filter->setFilterData(FilterData());
        state.ResumeTiming();
        filter->setFilterData(full);
    }
}
BENCHMARK(BM_SetFilterDataWith100Texts5Groups50Codes)->Unit(benchmark::kMillisecond);

void BM_WindowlessFilterChanges(benchmark::State& state) {
    project();
    SingleFilter single;
    TableFilter table;
    const TextList one = texts(0, 1);
    const TextList other = texts(1, 1);
    const TextList many = texts(0, 20);
    const CodeList someCodes = codes(0, 20);
    bool flip = false;
    for (auto _ : state) {
        // Each round must differ from the last, or the setters would be handed what they already
        // hold. Round one sets text 0, texts 0 to 19 and codes 0 to 19; round two sets text 1,
        // text 0 and no codes. Nothing is paused, so building the data objects counts as well.
        flip = !flip;
        single.setTextFilterData(TextFilterData{flip ? one : other});
        table.setTextFilterData(TextFilterData{flip ? many : one});
        CodeFilterData data;
        data.codes = flip ? someCodes : CodeList{};
        table.setCodeFilterData(data);
    }
}
BENCHMARK(BM_WindowlessFilterChanges)->Unit(benchmark::kMicrosecond);

void BM_AllTextsSelectedWithTwoActiveTextFilters(benchmark::State& state) {
    project();
    Host host;
    auto* list = host.add(TextManager::create(host.frame, wxID_ANY));
    list->init();
    SingleFilter first;
    TableFilter second;
    pump();
    auto* manager = TextFilterManagerController::getInstance();
    manager->setTextManager(list);
    // These filters have no window and are plain locals, so they are switched off again below,
    // before they go out of scope.
    first.setActive(true);
    second.setActive(true);
    const TextList all = texts(0, static_cast<int>(project().texts.size()));
    for (auto _ : state) {
        state.PauseTiming();
        // The empty selection is set and announced, the full one only set. The timed call is thus
        // the first to tell the manager of the change from none to all, and marking the rows stays
        // out of the figure.
        list->setSelections({});
        list->notifyTextSelection();
        list->setSelections(all);
        state.ResumeTiming();
        // The managers' share: the set differences and the hand-over.
        list->notifyTextSelection();
    }
    first.setActive(false);
    second.setActive(false);
    manager->setTextManager(nullptr);
}
BENCHMARK(BM_AllTextsSelectedWithTwoActiveTextFilters)->Unit(benchmark::kMillisecond);

}  // namespace
