// Groups over the generated project (1,000 texts, 500 codes, no codings):
// what the tool-bar state costs per created text, a group made from a
// selection of 500 texts and its undo, and the group view rebuilt for a
// group of 200 members with memos.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "support/GuiBenchHost.h"
#include "commands/CommandRegistry.h"
#include "controllers/GroupCreatorController.h"
#include "controllers/ToolBarRegistriesController.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "mainframe/ToolBar.h"
#include "panels/GroupMemberManager.h"
#include "support/ProjectGenerator.h"
#include "views/GroupViewArea.h"

namespace {

using vnbench::GeneratedProject;

using vnbench::pump;

GeneratedProject& project() {
    static GeneratedProject generated = [] {
        vnbench::GeneratorOptions options;
        options.codings = 0;
        options.comments = 0;
        options.textMemos = 200;
        // One group only, so groups.front() is the group of 200 members that the group view
        // benchmark shows.
        options.groups = 1;
        options.groupMembers = 200;
        GeneratedProject g = vnbench::generateProject(options);
        Project::setActiveProject(g.project);
        return g;
    }();
    return generated;
}

using Host = vnbench::BenchFrame;

// The registry hooks of 1,000 text-creating commands, with both tool bars
// listening.
void BM_ToolBarStateForAThousandNewTexts(benchmark::State& state) {
    GeneratedProject& generated = project();
    Host host;
    host.add(new ToolBar(host.frame, wxID_ANY));
    host.add(new VerticalToolBar(host.frame, wxID_ANY));
    ToolBarRegistriesController& controller = ToolBarRegistriesController::getInstance();
    for (auto _ : state) {
        // No text is created; the hook is called with texts that already exist. The modulo keeps
        // the index valid should the project hold fewer than 1,000. One iteration covers 1,000
        // calls, so a figure of 1 ms means 1 microsecond per text.
        for (int i = 0; i < 1000; ++i)
            controller.afterCreateDocument(generated.texts[static_cast<std::size_t>(i % generated.texts.size())].get());
    }
}
BENCHMARK(BM_ToolBarStateForAThousandNewTexts)->Unit(benchmark::kMillisecond);

void BM_GroupFromSelectionOf500Texts(benchmark::State& state) {
    GeneratedProject& generated = project();
    // Needs at least 500 texts in the project, as begin() + 500 must not pass the end.
    std::list<boost::shared_ptr<Text>> texts(generated.texts.begin(), generated.texts.begin() + 500);
    GroupCreatorController& creator = GroupCreatorController::getInstance();
    for (auto _ : state) {
        auto group = creator.createGroup(texts);
        state.PauseTiming();
        if (!group || group->size() != 500) state.SkipWithError("group not made");
        // Takes the new group back outside the clock, so groups don't pile up in the project from
        // round to round.
        CommandRegistry::undo(generated.project);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GroupFromSelectionOf500Texts)->Unit(benchmark::kMillisecond);

void BM_UndoGroupFromSelectionOf500Texts(benchmark::State& state) {
    GeneratedProject& generated = project();
    std::list<boost::shared_ptr<Text>> texts(generated.texts.begin(), generated.texts.begin() + 500);
    GroupCreatorController& creator = GroupCreatorController::getInstance();
    for (auto _ : state) {
        // The reverse of the benchmark above: making the group is the untimed preparation and the
        // undo is what counts. Pause and resume must keep alternating, since the timer has to be
        // running at each pause and again when the next round begins.
        state.PauseTiming();
        auto group = creator.createGroup(texts);
        state.ResumeTiming();
        CommandRegistry::undo(generated.project);
        state.PauseTiming();
        // The local pointer keeps the group alive past its undo, so its members can still be
        // looked at; an undone group is expected to be empty.
        if (!group->empty()) state.SkipWithError("undo left members");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoGroupFromSelectionOf500Texts)->Unit(benchmark::kMillisecond);

// The members panel switching to a group of 200 members with memos: its
// chips and the view's memo editor are rebuilt.
void BM_GroupViewOf200MembersWithMemos(benchmark::State& state) {
    GeneratedProject& generated = project();
    Host host;
    GroupViewArea* view = host.add(GroupViewArea::create(host.frame));
    view->setActive(true);
    pump();
    GroupMemberManager* members = view->getGroupMemberManager();
    GroupMemberManagerData shown;
    shown.group = generated.groups.front();
    for (auto _ : state) {
        members->setData(shown);
        state.PauseTiming();
        // Back to no group, so the next timed call has to build all 200 members again. The pump
        // runs while the clock stands still: events that setData leaves behind are handled here
        // and are not part of the figure.
        members->setData(GroupMemberManagerData());
        pump();
        state.ResumeTiming();
    }
    // Switched off while the frame that holds the view is still in scope.
    view->setActive(false);
}
BENCHMARK(BM_GroupViewOf200MembersWithMemos)->Unit(benchmark::kMillisecond);

}  // namespace
