// Many commands as one undo step, with the main tool bar (the program's
// command-stack observer) and the statistics table listening: autocoding a
// search result of about 1,000 hits, a bundle of 10,000 new codings, and the
// undo of that bundle. A project of 200 texts and 500 codes without codings
// of its own.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/GuiBenchHost.h"
#include "commands/CommandBundle.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/PassageCommand.h"
#include "controllers/SearchFilterEditorController.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "filters/gui/SearchFilter.h"
#include "gui/VnTextCtrl.h"
#include "mainframe/ToolBar.h"
#include "statistics/gui/Table.h"
#include "support/ProjectGenerator.h"

namespace {

using vnbench::GeneratedProject;
using vnbench::pump;

// Built on the first call and shared by the benchmarks below. Each of them undoes its codings in
// every iteration, so the next one starts again from a project without any.
GeneratedProject& project() {
    static GeneratedProject generated = [] {
        vnbench::GeneratorOptions options;
        options.texts = 200;
        options.codings = 0;
        options.comments = 0;
        GeneratedProject g = vnbench::generateProject(options);
        Project::setActiveProject(g.project);
        return g;
    }();
    return generated;
}

// The tool bar and a statistics table over every text and the first codes.
struct Listeners : vnbench::BenchFrame {
    Table* table = nullptr;
    Listeners() : BenchFrame(wxVERTICAL) {
        add(new ToolBar(frame, wxID_ANY), 0);
        table = add(Table::create(frame, Table::TEXTS_BY_CODES), 1);
        FilterData filter;
        filter.setTexts(std::list<boost::shared_ptr<Text>>(project().texts.begin(), project().texts.end()));
        // These are the same 20 codes that bundleOfCodings hands out, so its new codings concern
        // codes the table shows. The project must have at least 20.
        filter.setCodes(std::list<boost::shared_ptr<Code>>(project().codes.begin(), project().codes.begin() + 20));
        table->setActive(true);
        table->setFilterData(filter);
        pump();
    }
};

// The word of the generated prose whose search gives the number of hits
// nearest to `wanted`.
std::wstring termWithHits(int wanted) {
    // Each of the 56 words turns up roughly 1,100 times in 200 texts of 2,000 characters, which is
    // why one word can come close to 1,000 hits. Only texts are searched, and a text counts once
    // per range found. The distance of -1 means no candidate yet; on a tie the earlier word stays.
    std::list<boost::shared_ptr<Memoable>> scope(project().texts.begin(), project().texts.end());
    std::wstring best;
    int distance = -1;
    for (const wchar_t* word : {L"Arbeit", L"family", L"Schule", L"moment", L"question", L"remember", L"together",
                                L"sometimes", L"difficult", L"people", L"house", L"money", L"years", L"Stadt"}) {
        int hits = 0;
        for (const auto& [document, ranges] :
             DocumentRegistry::find(scope, word, SearchMode::NONE, project().project))
            hits += static_cast<int>(ranges.size());
        if (distance < 0 || std::abs(hits - wanted) < distance) {
            distance = std::abs(hits - wanted);
            best = word;
        }
    }
    return best;
}

void BM_AutocodeOfAThousandHits(benchmark::State& state) {
    project();
    Listeners listeners;
    auto* filter = listeners.add(new SearchFilter(listeners.frame), 0);
    auto* editor = listeners.add(new Editor(listeners.frame, 274), 1);
    // Declared after the listeners and therefore destroyed before them. It is given the filter and
    // the editor before the search starts, so that it can bring the result into the editor.
    SearchFilterEditorController controller;
    controller.setSearchFilter(filter);
    controller.setEditor(editor);
    filter->getInputCtrl()->getTextCtrl()->SetValue(termWithHits(1000));
    pump();
    filter->startSearch();
    pump();
    state.counters["hits"] = filter->getResultCount();
    for (auto _ : state) {
        controller.onAutocode(SearchFilterActionSlotData{filter});
        pump();
        state.PauseTiming();
        // Takes back the one step that autocoding made, outside the timing. Without it the codings
        // would pile up and later iterations would measure a fuller project.
        CommandRegistry::undo(project().project);
        pump();
        state.ResumeTiming();
    }
}
// A fixed count keeps the library from choosing its own, which would repeat the untimed undo as
// often.
BENCHMARK(BM_AutocodeOfAThousandHits)->Unit(benchmark::kMillisecond)->Iterations(5);

// 10,000 codings of 20 codes spread over the texts, as the code panel's
// bundles make them.
CommandBundle* bundleOfCodings(int count) {
    // The caller owns the bundle and deletes it after executing it; the undo step remains usable
    // afterwards.
    auto* bundle = new CommandBundle(CommandContext::CODE_SELECTIONS, project().project);
    const auto& texts = project().texts;
    for (int i = 0; i < count; ++i) {
        const auto& text = texts[static_cast<std::size_t>(i) % texts.size()];
        // Each round over the texts moves the start on by 13, so ranges of 8 characters in one
        // text do not overlap until the remainder wraps. With 200 texts, i = 450 gives text 50,
        // start 26 and code 10. As 200 is a multiple of 20, a text gets the same code in each
        // round: 10,000 codings make 50 per text and 500 per code.
        const int start = (i / static_cast<int>(texts.size())) * 13 % std::max(1, text->getContentLength() - 10);
        bundle->addCommand(PassageCommand::createNewCodingCommand(
            text, Range(start, 8), project().codes[static_cast<std::size_t>(i % 20)]));
    }
    return bundle;
}

void BM_BundleOf10000NewCodings(benchmark::State& state) {
    project();
    Listeners listeners;
    for (auto _ : state) {
        state.PauseTiming();
        CommandBundle* bundle = bundleOfCodings(10000);
        state.ResumeTiming();
        // Timed are the execution and the events it leaves to the listeners; building the bundle,
        // deleting it and the undo are not.
        bundle->executeCommands();
        pump();
        state.PauseTiming();
        delete bundle;
        CommandRegistry::undo(project().project);
        pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BundleOf10000NewCodings)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoOfABundleOf10000Codings(benchmark::State& state) {
    project();
    Listeners listeners;
    for (auto _ : state) {
        state.PauseTiming();
        CommandBundle* bundle = bundleOfCodings(10000);
        bundle->executeCommands();
        delete bundle;
        // Works off the events of the insertion while the clock stands still, so they are not
        // charged to the undo.
        pump();
        state.ResumeTiming();
        CommandRegistry::undo(project().project);
        pump();
    }
}
BENCHMARK(BM_UndoOfABundleOf10000Codings)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
