// The views that fill an editor with many ranges, each filled by a real
// click or key (XTest) in the main window and timed from the press until the
// screen has settled (every window has painted what the input brought and no
// work is left): the selection view of the most used code and of three codes
// combined, the comparison A/B, the search for "und" started by Return, the
// summary of the most used code, the group view of a group of every text
// (each with a memo), the pin of a table cell of many codings, and a text
// with many comments shown with their memo boxes. Each runs on the
// generated project at scale 1 (the argument 100, in percent: 1,000 texts,
// 500 codes, 100,000 codings, 2,000 comments) and scale 3 (300), so that the
// growth shows: the ranges shown grow with the scale (the most used code,
// "Code 1", has some 10,000 codings at scale 1). Pointing at the row,
// the field or the cell and emptying the view come before the timer starts.
// Run on a virtual display:
//   tests/support/own-display build-bench/bench/bench_mainframe --benchmark_filter=Fill
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <string>

#include "commands/CommandRegistry.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "filters/FilterData.h"
#include "filters/SummaryFilterData.h"
#include "filters/gui/SearchFilter.h"
#include "filters/gui/SelectiveFilter.h"
#include "filters/gui/SummaryFilter.h"
#include "gui/VnCanvas.h"
#include "gui/VnTextCtrl.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/ClickSupport.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "mainframe/RealInput.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/GroupLabel.h"
#include "panels/GroupManager.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "pins/Pin.h"
#include "pins/PinBoard.h"
#include "statistics/gui/PaintedCell.h"
#include "statistics/gui/Table.h"
#include "support/GuiBenchHost.h"
#include "support/ProjectGenerator.h"
#include "support/ScratchDir.h"
#include "views/GroupViewArea.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/TableViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

namespace fs = boost::filesystem;
using vnbench::AfterSeries;
using vnbench::settle;
using vnbench::showView;

// A fill that is quadratic in its ranges takes half a minute at scale 3: the
// clicks wait longer than that before they count as lost.
constexpr std::chrono::seconds GIVE_UP(120);

// The title of the text with many comments in the project of the group and
// memo benchmarks.
const wchar_t* const COMMENTED_TEXT = L"Long interview";

// The generated project at the scale with a memo of each text, one group
// ("Group 1") of every text and one more text ("Long interview", the last)
// of 100,000 characters with 1,000 comments drawn on it, all per scale 1,
// written once per scale (the label tells how many comments the text holds
// once loaded). The rest of the project is the one of mainFrameBenchProject.
const fs::path& projectWithGroupAndMemos(int percent) {
    static std::map<int, fs::path> files;
    auto found = files.find(percent);
    if (found != files.end()) return found->second;
    vnbench::GeneratorOptions options = vnbench::scaledOptions(percent);
    options.textMemos = options.texts;
    options.groups = 1;
    options.groupMembers = options.texts;
    options.longTextLength = 1000 * percent;
    options.longTextComments = 10 * percent;
    vnbench::GeneratedProject generated = vnbench::generateProject(options);
    const fs::path file = vnbench::scratchDir() / ("group-and-memos-" + std::to_string(percent) + ".vnq3");
    ProjectFileWriter::save(generated.project, file);
    vnbench::discardProject(generated);
    return files.emplace(percent, file).first->second;
}

bool showsContent(Editor* editor) { return editor && editor->getStartBlock() && !editor->hasNoDocument(); }

int blockCount(Editor* editor) {
    int blocks = 0;
    for (Block* block = editor ? editor->getStartBlock() : nullptr; block; block = block->getNextBlock()) ++blocks;
    return blocks;
}

// The blocks of memos the editor shows (memo boxes of comments, or memos
// shown as the content).
int memoBlockCount(Editor* editor) {
    int memos = 0;
    for (Block* block = editor ? editor->getStartBlock() : nullptr; block; block = block->getNextBlock())
        if (dynamic_cast<Memo*>(block->getDocument().get())) ++memos;
    return memos;
}

boost::shared_ptr<Code> codeNamed(const std::wstring& name) {
    for (const auto& code : Project::getActiveProject()->getCodes())
        if (code->getName() == name) return code;
    return {};
}

// The code tree's row of the code, scrolled into view; null when it has
// none or it does not come into view.
CodeLabel* codeRow(MainFrame* frame, const boost::shared_ptr<Code>& code) {
    CodeManager* tree = MainFrame::getCodeManager();
    for (CodeLabel* label : tree->getRowLabels()) {
        if (label->getCode().lock() != code) continue;
        if (!vnbench::standsInView(label)) {
            vnbench::scrollToRow(label);
            settle(frame, false);
        }
        return vnbench::standsInView(label) ? label : nullptr;
    }
    return nullptr;
}

bool holdsCodes(SelectiveFilter* filter, const std::list<boost::shared_ptr<Code>>& codes) {
    const auto chosen = filter->getFilterData().getCodes(false);
    if (chosen.size() != codes.size()) return false;
    auto expected = codes.begin();
    for (const auto& weak : chosen)
        if (weak.lock() != *expected++) return false;
    return true;
}

void labelShown(benchmark::State& state, Editor* editor, const std::string& what) {
    state.SetLabel(what + ", " + std::to_string(blockCount(editor)) + " blocks");
}

// Clicks the code's row once per iteration after `prepare` (not timed); the
// click counts once `done` holds and the screen has settled.
void clickCodeRow(benchmark::State& state, MainFrame* frame, const boost::shared_ptr<Code>& code,
                  const std::function<void()>& prepare, const std::function<bool()>& done) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    if (!code) return state.SkipWithError("the code is missing from the project");
    AfterSeries afterSeries;
    for (auto _ : state) {
        prepare();
        settle(frame, false);
        CodeLabel* row = codeRow(frame, code);
        if (!row) return state.SkipWithError("the code's row is out of view");
        const double seconds = vnbench::timedClick(input, frame, row, done, afterSeries, GIVE_UP);
        if (seconds < 0) return state.SkipWithError("the click did not fill the view");
        state.SetIterationTime(seconds);
    }
    afterSeries.report(state);
}

SelectiveViewArea* selectionView(MainFrame* frame) {
    return dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION));
}

// One click on the most used code ("Code 1") in the code tree adds it to
// the selection view's filter (side A, empty before each click) and fills
// side A with its codings.
void BM_FillSelectionOfTheMostUsedCode(benchmark::State& state) {
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(static_cast<int>(state.range(0))), ViewId::SELECTION);
    SelectiveViewArea* view = selectionView(frame);
    const auto code = codeNamed(L"Code 1");
    clickCodeRow(
        state, frame, code, [&] { view->getFilterA()->setFilterData(FilterData()); },
        [&] { return holdsCodes(view->getFilterA(), {code}) && showsContent(view->getEditorA()); });
    labelShown(state, view->getEditorA(), std::to_string(PassageRegistry::getCodingCount(code)) + " codings");
    view->getFilterA()->setFilterData(FilterData());
    settle(frame, false);
}

// The codes of the code tree's rows in view, the most used first.
std::list<boost::shared_ptr<Code>> codesInViewByUse() {
    std::list<std::pair<int, boost::shared_ptr<Code>>> counted;
    for (CodeLabel* label : MainFrame::getCodeManager()->getRowLabels()) {
        auto code = label->getCode().lock();
        if (code && vnbench::standsInView(label)) counted.emplace_back(PassageRegistry::getCodingCount(code), code);
    }
    counted.sort([](const auto& a, const auto& b) { return a.first > b.first; });
    std::list<boost::shared_ptr<Code>> codes;
    for (const auto& each : counted) codes.push_back(each.second);
    return codes;
}

// One click on a third code while side A shows two (operator OR): side A is
// filled in place with the three codes combined. The three are the most
// used codes whose rows stand in view (the first two chosen before the
// click).
void BM_FillSelectionOfThreeCodesCombined(benchmark::State& state) {
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(static_cast<int>(state.range(0))), ViewId::SELECTION);
    SelectiveViewArea* view = selectionView(frame);
    std::list<boost::shared_ptr<Code>> three = codesInViewByUse();
    if (three.size() < 3) return state.SkipWithError("fewer than three code rows in view");
    three.resize(3);
    const std::list<boost::shared_ptr<Code>> two(three.begin(), std::next(three.begin(), 2));
    clickCodeRow(
        state, frame, three.back(),
        [&] {
            FilterData chosen;
            chosen.setCodes(two);
            chosen.codeOperator = CodeFilterOperator::OR;
            view->getFilterA()->setFilterData(chosen);
        },
        [&] { return holdsCodes(view->getFilterA(), three) && showsContent(view->getEditorA()); });
    int codings = 0;
    for (const auto& code : three) codings += PassageRegistry::getCodingCount(code);
    labelShown(state, view->getEditorA(), std::to_string(codings) + " codings");
    view->getFilterA()->setFilterData(FilterData());
    settle(frame, false);
}

// The comparison A/B shown (both filters active and empty before each
// click): one click on the most used code fills both sides with it.
void BM_FillComparisonOfTheMostUsedCode(benchmark::State& state) {
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(static_cast<int>(state.range(0))), ViewId::SELECTION);
    SelectiveViewArea* view = selectionView(frame);
    view->setActiveTab(280);
    settle(frame, false);
    const auto code = codeNamed(L"Code 1");
    clickCodeRow(
        state, frame, code,
        [&] {
            view->getFilterA()->setFilterData(FilterData());
            view->getFilterB()->setFilterData(FilterData());
        },
        [&] {
            return holdsCodes(view->getFilterA(), {code}) && holdsCodes(view->getFilterB(), {code}) &&
                   showsContent(view->getEditorA()) && showsContent(view->getEditorB());
        });
    labelShown(state, view->getEditorA(), "each side");
    view->getFilterA()->setFilterData(FilterData());
    view->getFilterB()->setFilterData(FilterData());
    view->setActiveTab(278);
    settle(frame, false);
}

// One click on the most used code makes it the summary view's item (the
// view empty before each click, its coded passages and memos shown).
void BM_FillSummaryOfTheMostUsedCode(benchmark::State& state) {
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(static_cast<int>(state.range(0))), ViewId::SUMMARY);
    auto* view = dynamic_cast<SummaryViewArea*>(frame->getViewPanelArea()->getView(ViewId::SUMMARY));
    const auto code = codeNamed(L"Code 1");
    SummaryFilterData shown;
    shown.showCodings = true;
    shown.showMemos = true;
    clickCodeRow(
        state, frame, code, [&] { view->getSummaryFilter()->setData(shown); },
        [&] {
            const auto chosen = view->getSummaryFilter()->getFilterData().getCodes(false);
            return chosen.size() == 1 && chosen.front().lock() == code && showsContent(view->getEditor());
        });
    labelShown(state, view->getEditor(), std::to_string(PassageRegistry::getCodingCount(code)) + " codings");
    view->getSummaryFilter()->clear();
    settle(frame, false);
}

// "und" in the search view's field, the field focused by a click; Return
// starts the search of the whole project, and the hits and the comments in
// them fill the result editor (emptied before each press).
void BM_FillSearchOfUndByReturn(benchmark::State& state) {
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(static_cast<int>(state.range(0))), ViewId::SEARCH);
    auto* view = dynamic_cast<SearchViewArea*>(frame->getViewPanelArea()->getView(ViewId::SEARCH));
    SearchFilter* filter = view->getFilter();
    wxWindow* field = filter->getInputCtrl()->getTextCtrl();
    filter->getInputCtrl()->getTextCtrl()->SetValue("und");
    settle(frame, false);
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    for (auto _ : state) {
        filter->resetSearch();
        settle(frame, false);
        input.moveTo(field);
        settle(frame, false);
        if (vnbench::clickUntilSettled(input, frame) < 0) return state.SkipWithError("the click did not arrive");
        field->SetFocus();
        settle(frame, false);
        const double seconds = vnbench::pressUntilSettled(
            input, frame, 0xff0d /* Return */,
            [&] { return filter->getResultCount() > 0 && showsContent(view->getEditor()); }, GIVE_UP);
        if (seconds < 0) return state.SkipWithError("Return did not show the hits");
        state.SetIterationTime(seconds);
    }
    labelShown(state, view->getEditor(), std::to_string(filter->getResultCount()) + " hits");
}

// The group view shown and no group chosen before each click: one click on
// the group of every text in the groups panel fills the view's editor with
// the members' memos.
void BM_FillGroupViewOfEveryText(benchmark::State& state) {
    MainFrame* frame = showView(projectWithGroupAndMemos(static_cast<int>(state.range(0))), ViewId::GROUP);
    auto* view = dynamic_cast<GroupViewArea*>(frame->getViewPanelArea()->getView(ViewId::GROUP));
    const auto groups = GroupRegistry::getAllGroups(Project::getActiveProject());
    if (groups.empty()) return state.SkipWithError("the group is missing from the project");
    const boost::shared_ptr<Group> group = groups.front();
    GroupManager* panel = MainFrame::getGroupManager();
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    AfterSeries afterSeries;
    for (auto _ : state) {
        panel->deselectAll();
        settle(frame, false);
        GroupLabel* row = panel->findGroupLabel(group);
        if (!row || !vnbench::standsInView(row)) return state.SkipWithError("the group's row is out of view");
        const double seconds = vnbench::timedClick(
            input, frame, row,
            [&] {
                const auto chosen = panel->getSelections();
                return chosen.size() == 1 && chosen.front().lock() == group && showsContent(view->getEditor());
            },
            afterSeries, GIVE_UP);
        if (seconds < 0) return state.SkipWithError("the click did not fill the group view");
        state.SetIterationTime(seconds);
    }
    afterSeries.report(state);
    labelShown(state, view->getEditor(), std::to_string(memoBlockCount(view->getEditor())) + " memo blocks");
    panel->deselectAll();
    settle(frame, false);
}

// The texts-by-codes table of the table view holding the group of every
// text and the most used code: one click on their cell pins it to the pin
// board (emptied and closed before each click), whose new pin shows every
// coding of the code in the group's texts.
void BM_FillPinOfATableCell(benchmark::State& state) {
    MainFrame* frame = showView(projectWithGroupAndMemos(static_cast<int>(state.range(0))), ViewId::TABLE);
    auto* view = dynamic_cast<TableViewArea*>(frame->getViewPanelArea()->getView(ViewId::TABLE));
    Table* table = view->getTextsCodesTable();
    const auto groups = GroupRegistry::getAllGroups(Project::getActiveProject());
    const auto code = codeNamed(L"Code 1");
    if (groups.empty() || !code) return state.SkipWithError("the group or the code is missing from the project");
    FilterData chosen;
    chosen.setGroups(std::list<boost::shared_ptr<Group>>{groups.front()});
    chosen.setCodes(std::list<boost::shared_ptr<Code>>{code});
    table->setFilterData(chosen);
    table->updateVisibilities();
    settle(frame, false);
    PinBoard* board = PinBoard::getInstance(nullptr);
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    const auto pinned = [board] {
        const auto pins = board->getPins();
        return board->IsShown() && pins.size() == 1 && showsContent(pins.front()->getEditor());
    };
    for (auto _ : state) {
        board->clear();
        board->Hide();
        settle(frame, false);
        // The cell of the group's row and the code's column.
        wxPoint at = wxDefaultPosition;
        for (const PaintedScope& scope : table->getValueScopes()) {
            auto* cell = dynamic_cast<PaintedCell*>(scope.getPainted());
            if (!cell || cell->getType() != PaintedCell::VALUE) continue;
            const wxRect r = scope.getRect();
            at = table->getValueCanvas()->ScreenToClient(
                table->getValueCanvas()->virtualToScreenPos(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
            break;
        }
        if (at == wxDefaultPosition) return state.SkipWithError("the table shows no cell");
        input.moveTo(table->getValueCanvas(), at);
        settle(frame, false);
        const double seconds = vnbench::clickUntilSettled(input, frame, pinned, nullptr, GIVE_UP);
        if (seconds < 0) return state.SkipWithError("the click did not pin the cell");
        state.SetIterationTime(seconds);
    }
    const auto pins = board->getPins();
    if (!pins.empty()) labelShown(state, pins.front()->getEditor(), "the pin");
    board->clear();
    board->Hide();
    table->setFilterData(FilterData());
    settle(frame, false);
}

// One click on the text with many comments in the text list (another text
// shown before each click) shows it in the text view with the memo boxes of
// its comments.
void BM_FillTextWithManyMemoBoxes(benchmark::State& state) {
    MainFrame* frame = showView(projectWithGroupAndMemos(static_cast<int>(state.range(0))), ViewId::TEXT);
    auto* view = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
    const auto texts = DocumentRegistry::getAllTexts(Project::getActiveProject());
    boost::shared_ptr<Text> commented;
    for (const auto& text : texts)
        if (text->getTitle() == COMMENTED_TEXT) commented = text;
    if (!commented) return state.SkipWithError("the commented text is missing from the project");
    TextManager* list = MainFrame::getTextManager();
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    const auto shown = [&] {
        Editor* editor = view->getEditor();
        return showsContent(editor) && Block::findFirstBlockForDoc(editor->getStartBlock(), commented.get());
    };
    AfterSeries afterSeries;
    for (auto _ : state) {
        list->select(texts.front());
        settle(frame, false);
        // The text's row (the last of the list), scrolled into view.
        TextLabel* row = list->takeTextLabel(commented);
        if (!row) return state.SkipWithError("the commented text has no row");
        vnbench::scrollToRow(row);
        settle(frame, false);
        row = list->findTextLabel(commented);
        if (!row || !vnbench::standsInView(row)) return state.SkipWithError("the commented text's row is out of view");
        const double seconds = vnbench::timedClick(input, frame, row, shown, afterSeries, GIVE_UP);
        if (seconds < 0) return state.SkipWithError("the click did not show the text");
        state.SetIterationTime(seconds);
    }
    afterSeries.report(state);
    labelShown(state, view->getEditor(),
               std::to_string(PassageRegistry::getPassages(commented).size()) + " comments, " +
                   std::to_string(memoBlockCount(view->getEditor())) + " memo blocks");
}

// One click per repetition, each on the project loaded afresh (written once
// per scale), at scale 1 and 3.
#define VN_FILL_BENCHMARK(name) \
    BENCHMARK(name)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
VN_FILL_BENCHMARK(BM_FillSelectionOfTheMostUsedCode);
VN_FILL_BENCHMARK(BM_FillSelectionOfThreeCodesCombined);
VN_FILL_BENCHMARK(BM_FillComparisonOfTheMostUsedCode);
VN_FILL_BENCHMARK(BM_FillSummaryOfTheMostUsedCode);
VN_FILL_BENCHMARK(BM_FillSearchOfUndByReturn);
// Also at scale 2: the growth of the member list shows at three sizes.
VN_FILL_BENCHMARK(BM_FillGroupViewOfEveryText)->Arg(200);
VN_FILL_BENCHMARK(BM_FillPinOfATableCell);
VN_FILL_BENCHMARK(BM_FillTextWithManyMemoBoxes);
#undef VN_FILL_BENCHMARK

}  // namespace
