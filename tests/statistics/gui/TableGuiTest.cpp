// The statistics table view on a real project: controls, layout, prompts,
// behaviour of buttons, drop-downs and clicks, project changes, the painted
// cells and the canvases (placement, scrolling, hover cross, culling).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "commands/CodeCommand.h"
#include "commands/Command.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/GroupCommand.h"
#include "commands/PassageCommand.h"
#include "data/Memo.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownOption.h"
#include "gui/ScrollBar.h"
#include "gui/VnButton.h"
#include "gui/VnCanvas.h"
#include "gui/VnExtendedLabel.h"
#include "pins/PaintedEntity.h"
#include "pins/PinBoard.h"
#include "statistics/TableData.h"
#include "statistics/gui/PaintedCell.h"
#include "statistics/gui/Table.h"
#include "support/GuiProjectFixture.h"
#include "support/TestUtils.h"

namespace {

// Looks the text up in the loaded language preferences, so the expected titles hold in whichever
// language the test run uses.
wxString ui(const char* key) { return languagePrefs->GetPref(key); }

// Counts the signals a table and its data send.
class Listener : public ActionListener {
public:
    // The handlers only count. Tests note a counter before an action and compare the difference,
    // so counts left by earlier steps do not matter.
    SlotResult onFilter(FilterActionSlotData) { ++filterChanges; return NEXT_SLOT; }
    SlotResult onTable(TableActionSlotData) { ++cellsPinned; return NEXT_SLOT; }
    SlotResult onData(RelationalDataActionSlotData) { ++dataChanges; return NEXT_SLOT; }
    int filterChanges = 0;
    int cellsPinned = 0;
    int dataChanges = 0;
};

// Gives each test a small project with known codings, a table in a real frame, and helpers that
// speak of codes, texts and content points. A test calls build() first, as the other helpers use
// the table and frame it sets.
class TableTest : public vntest::GuiProjectFixture {
protected:
    // The codings are a on t1: 2, b on t1: 1, c on t2: 3, b on t2: 1. Code c is made under a, so a
    // on t2 counts 0 by itself and 3 with subcodes. Tests rely on these numbers.
    void SetUp() override {
        GuiProjectFixture::SetUp();
        a = addCode(L"Alpha");
        b = addCode(L"Beta");
        c = addCode(L"Gamma", a);
        t1 = addText(L"First");
        t2 = addText(L"Second");
        g = addGroup(L"Group");
        // Only t1 belongs to the group. The group becomes a row of its own when it is in the
        // filter, beside the row of t1.
        GroupCommand::createInsertToGroupCommand(g, t1)->execute();
        addCodings(a, t1, 2);
        addCodings(b, t1, 1);
        addCodings(c, t2, 3);
        addCodings(b, t2, 1);
    }
    // The board is reached through a static accessor and would carry pins into the next test, so
    // it is emptied first. Destroying a frame is deferred by wxWidgets; pumping events lets the
    // frame and its table go while the project still exists.
    void TearDown() override {
        PinBoard::getInstance(nullptr)->clear();
        if (frame) frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }

    // Makes a new frame and table and stores both in the fixture. A test that builds more than
    // once has to destroy the earlier frame itself, because TearDown knows just the last one. The
    // table goes with its parent frame.
    Table* build(Table::Type type, wxSize size = wxSize(1100, 700)) {
        frame = new wxFrame(nullptr, wxID_ANY, "table", wxPoint(0, 0), size);
        table = Table::create(frame, type);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(table, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        // An inactive table puts deletions off until it is activated, so the tests start from an
        // active one.
        table->setActive(true);
        vntest::pumpEvents(30);
        // Connected after activation and the first events, so that signals sent while the table is
        // being set up are not counted.
        table->connectFilterAction(FilterAction::FILTER_CHANGED, &Listener::onFilter, &listener);
        table->connectTableAction(TableAction::CLICKED_ON_CELL, &Listener::onTable, &listener);
        return table;
    }
    // Replaces the whole filter: a list that is empty or left out clears that part. The layout and
    // the events afterwards bring the canvases to their sizes before a test reads positions.
    void setFilter(std::list<boost::shared_ptr<Code>> codes, std::list<boost::shared_ptr<Text>> texts,
                   std::list<boost::shared_ptr<Group>> groups = {}) {
        FilterData filter;
        filter.setCodes(codes);
        filter.setTexts(texts);
        filter.setGroups(groups);
        table->setFilterData(filter);
        frame->Layout();
        vntest::pumpEvents(20);
    }
    // Sends the button event straight to the table, which tells buttons apart by id. It therefore
    // works for a button that is hidden at the moment, such as the one for all texts once the
    // filter has a text.
    void press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(table);
        table->GetEventHandler()->ProcessEvent(event);
        frame->Layout();
    }
    // Selects by position in the list, and at() throws if there is no such option. Choosing the
    // option already selected is allowed, and one test depends on that.
    void choose(DropDownCtrl* dropDown, int index) {
        DropDownOption* option = dropDown->getOptions().at(index);
        dropDown->setSelection(option, true);
        vntest::pumpEvents(30);
    }
    // Sends a mouse event to a canvas at a content point.
    void mouse(VnCanvas* canvas, wxEventType type, const wxPoint& content) {
        // Tests give points in content coordinates, which stay the same however far the canvas is
        // scrolled. The conversion to client coordinates happens here, so the point should lie in
        // the visible part when the event is meant to hit something.
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(canvas->virtualToClientPos(content));
        // The time rises with each event, so no two mouse events of a test carry the same one.
        event.SetTimestamp(++timestamp);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    void click(VnCanvas* canvas, const wxPoint& content) {
        mouse(canvas, wxEVT_LEFT_DOWN, content);
        mouse(canvas, wxEVT_LEFT_UP, content);
    }
    // The centre of a chip's remove mark on its canvas.
    static wxPoint removeMark(const PaintedScope& chipScope) {
        // The remove mark's rectangle is relative to its chip, so the chip's corner is added. A
        // chip at (0, 48) with a mark at (100, 10) of size 12 by 12 gives the point (106, 64).
        auto* chip = dynamic_cast<PaintedEntity*>(chipScope.getPainted());
        const wxRect close = chip->getCloseScope()->getRect();
        return chipScope.getRect().GetTopLeft() + wxPoint(close.x + close.width / 2, close.y + close.height / 2);
    }
    // Finds a value cell by its place. Value cells exist just around the view, so a place far
    // outside it gives an empty scope, as does a place beyond the table.
    PaintedScope valueScope(int column, int row) const {
        for (const PaintedScope& scope : table->getValueScopes()) {
            auto* cell = dynamic_cast<PaintedCell*>(scope.getPainted());
            // The list also holds the row and column bands, so the type is checked before the
            // place.
            if (cell->getType() == PaintedCell::VALUE && cell->getColumn() == column && cell->getRow() == row)
                return scope;
        }
        return PaintedScope();
    }
    // The value cell of a column code and a row item.
    PaintedScope cellOf(const boost::shared_ptr<Code>& column, int rowItemId) const {
        // Translates ids into column and row through the current data. An item that is not in the
        // filter has no entry, and at() then throws instead of returning a wrong cell.
        TableData* data = table->getTableData();
        return valueScope(data->getItemsToCol().at(column->getId()), data->getItemsToRow().at(rowItemId));
    }
    // The row header chip of an item.
    PaintedScope chipOf(int itemId) const {
        // Relies on the row header scopes standing in row order, one for each row. Ask again after
        // every filter change, because rows move up and the chips are rebuilt.
        const int row = table->getTableData()->getItemsToRow().at(itemId);
        return table->getRowHeaderScopes().at(row);
    }
    static wxPoint centre(const PaintedScope& scope) {
        const wxRect& r = scope.getRect();
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    template <typename T>
    static bool listed(const std::list<boost::weak_ptr<T>>& list, const boost::shared_ptr<T>& item) {
        // The filter holds weak pointers. An entry whose item is gone locks to null and so does
        // not match a living item.
        for (const auto& entry : list)
            if (entry.lock() == item) return true;
        return false;
    }
    // A painted element counts as hovered when its full scope is the hovered one.
    static bool hovered(const PaintedScope& scope) {
        return scope.getPainted()->getHoveredScopeId() == Painted::FULL_SCOPE_ID;
    }
    // The scope of a type (and, for sum bands, at an index among them) on a list.
    static PaintedScope nth(const PaintedScopeList& scopes, PaintedCell::Type type, int index) {
        for (const PaintedScope& scope : scopes) {
            auto* cell = dynamic_cast<PaintedCell*>(scope.getPainted());
            // The index goes down only on an element of the wanted type, since the checks before
            // it end the condition early. For SUM and index 1, the first sum compares 1 with 0 and
            // leaves 0, and the second sum is returned, whatever bands lie between them.
            if (cell && cell->getType() == type && index-- == 0) return scope;
        }
        return PaintedScope();
    }

    boost::shared_ptr<Code> a, b, c;
    boost::shared_ptr<Text> t1, t2;
    boost::shared_ptr<Group> g;
    // Null before build() and after a test has destroyed its frame itself; TearDown uses this to
    // avoid destroying a frame twice.
    wxFrame* frame = nullptr;
    Table* table = nullptr;
    Listener listener;
    long timestamp = 1000;
};

}  // namespace

TEST_F(TableTest, BothTypesOfferTheirCalculationsAndControls) {
    struct Case {
        Table::Type type;
        std::vector<const char*> titles;
        // The calculation a new table of this type starts with, before anything is chosen.
        Calculation calculation;
    };
    const Case cases[] = {
        {Table::TEXTS_BY_CODES,
         {"CALCULATION_FREQUENCY_ABSOLUTE", "CALCULATION_PERCENTAGES_PER_TEXT", "CALCULATION_PERCENTAGES_PER_CODE",
          "CALCULATION_OCCURENCE_PER_TEXT"},
         Calculation::ABSOLUTE_FREQUENCIES},
        {Table::CODES_BY_CODES, {"CALCULATION_INTERSECTION"}, Calculation::INTERSECTIONS},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        build(test.type);
        EXPECT_EQ(table->getCalculation(), test.calculation);
        // The table and its current data each report a calculation, and the two have to agree.
        EXPECT_EQ(table->getTableData()->getCalculation(), test.calculation);
        DropDownCtrl* calculations = table->getCalculationDropDown();
        // Control ids are compared with literal numbers here and below, so a changed id shows up
        // even if its constant changed along with it.
        EXPECT_EQ(calculations->GetId(), 168);
        // The sizes must match before the loop, which indexes the options by the expected titles.
        ASSERT_EQ(calculations->getOptions().size(), test.titles.size());
        for (std::size_t i = 0; i < test.titles.size(); ++i)
            EXPECT_EQ(calculations->getOptions()[i]->getTitle(), ui(test.titles[i]));
        EXPECT_EQ(calculations->getSelectedOption(), calculations->getOptions().front());
        DropDownCtrl* aggregation = table->getAggregationDropDown();
        EXPECT_EQ(aggregation->GetId(), 102);
        ASSERT_EQ(aggregation->getOptions().size(), 2u);
        EXPECT_EQ(aggregation->getOptions()[0]->getTitle(), ui("CALCULATION_AGGREGATION_OFF"));
        EXPECT_EQ(aggregation->getOptions()[1]->getTitle(), ui("CALCULATION_AGGREGATION_ON"));
        EXPECT_EQ(aggregation->getSelectedOption(), aggregation->getOptions()[0]);
        EXPECT_EQ(table->getAllCodesButton()->GetId(), 103);
        EXPECT_EQ(table->getAllTextsButton()->GetId(), 104);
        EXPECT_EQ(table->getResetButton()->GetId(), 234);
        EXPECT_EQ(table->getHScrollBar()->GetId(), 170);
        EXPECT_EQ(table->getVScrollBar()->GetId(), 171);
        EXPECT_FALSE(table->getHScrollBar()->isVertical());
        EXPECT_TRUE(table->getVScrollBar()->isVertical());
        // Destroyed and set to null so that the next case can build its own table and TearDown
        // does not touch this frame again. The events carry out the deferred deletion.
        frame->Destroy();
        frame = nullptr;
        vntest::pumpEvents(10);
    }
}

TEST_F(TableTest, AggregationLabelsFollowTheCalculationAndTheElementStyle) {
    build(Table::TEXTS_BY_CODES);
    // The aggregation labels are shown only when the table has both columns and rows, so both
    // parts of the filter are filled.
    setFilter({a, b}, {t1});
    // The texts are language keys. Where a calculation has no short column text, as with options 1
    // and 3, colShort repeats the key of col.
    struct Case {
        int option;
        const char* row;
        const char* col;
        const char* colShort;
    };
    const Case cases[] = {
        {0, "CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_ROW", "CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL",
         "CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL_SHORT"},
        {1, "CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_ROW", "CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL",
         "CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL"},
        {2, "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW", "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL",
         "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL_SHORT"},
        {3, "CALCULATION_OCCURENCE_AGG_ROW", "CALCULATION_OCCURENCE_AGG_COL", "CALCULATION_OCCURENCE_AGG_COL"},
    };
    VnVerticalLabel* col = table->getColAggregationLabel();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.row);
        choose(table->getCalculationDropDown(), test.option);
        EXPECT_EQ(table->getRowAggregationLabel()->getText(), ui(test.row));
        // The style goes to the column label alone, not to the table. From the second case on, the
        // calculation is chosen while the label still has the xsmall style of the case before, so
        // this step also checks that the long text comes back.
        col->notifyElementStyleChange(ElementStyleEvent(ElementStyle::normal, ElementStyleSource::PREFERENCE));
        EXPECT_EQ(col->getText(), ui(test.col));
        col->notifyElementStyleChange(ElementStyleEvent(ElementStyle::xsmall, ElementStyleSource::PREFERENCE));
        EXPECT_EQ(col->getText(), ui(test.colShort));
    }
}

TEST_F(TableTest, SizesAtScaleOneLineTheValuesUpWithHeadersAndSums) {
    build(Table::TEXTS_BY_CODES);
    setFilter({a, b}, {t1, t2});
    struct Case {
        ElementStyle style;
        // The control panel's size. Its height is also the height of the column headers beside it.
        wxSize control;
        int sum;
        int gap;
    };
    for (const Case& test : {Case{ElementStyle::normal, {280, 203}, 44, 4}, Case{ElementStyle::xsmall, {240, 114}, 32, 2}}) {
        SCOPED_TRACE(static_cast<int>(test.style));
        // The style changes the sizes of the children, while the table's own size need not change.
        // The table is therefore laid out directly after the frame, and the events let the sizes
        // take effect before they are read.
        table->notifyElementStyleChange(ElementStyleEvent(test.style, ElementStyleSource::PREFERENCE));
        frame->Layout();
        table->Layout();
        vntest::pumpEvents(20);
        EXPECT_EQ(table->getControlPanel()->GetSize(), test.control);
        EXPECT_EQ(table->getColumnHeaderCanvas()->GetSize().y, test.control.y);
        EXPECT_EQ(table->getColumnSumCanvas()->GetSize().y, test.sum);
        EXPECT_EQ(table->getRowSumCanvas()->GetSize().x, test.sum);
        EXPECT_EQ(table->getTotalCanvas()->GetSize(), wxSize(test.sum, test.sum));
        EXPECT_EQ(table->getCellGap(), test.gap);
        const wxRect values = table->getValueCanvas()->GetRect();
        // Columns line up only if the headers, values and sums start at the same x and have the
        // same width; otherwise a header or sum would stand beside the wrong column.
        for (VnCanvas* lined : {table->getColumnHeaderCanvas(), table->getColumnSumCanvas()}) {
            EXPECT_EQ(lined->GetRect().x, values.x);
            EXPECT_EQ(lined->GetRect().width, values.width);
        }
        // The same for rows: headers, values and sums have to start at the same y.
        EXPECT_EQ(table->getRowHeaderCanvas()->GetRect().y, values.y);
        EXPECT_EQ(table->getRowSumCanvas()->GetRect().y, values.y);
        EXPECT_EQ(table->getRowSumCanvas()->GetRect().height, values.height);
    }
}

TEST_F(TableTest, PromptsHeadersResetAndLabelsFollowTheFilter) {
    // The expectations follow from the filter. The codes prompt shows without codes, the texts
    // prompt without texts and only in a texts table, reset with either part filled, and the
    // labels once no prompt is left. For codes alone in a texts table this gives no codes prompt,
    // a texts prompt, reset, and no labels.
    struct Case {
        Table::Type type;
        bool codes, texts;
        bool codesPrompt, textsPrompt, reset, labels;
    };
    const Case cases[] = {
        {Table::TEXTS_BY_CODES, false, false, true, true, false, false},
        {Table::TEXTS_BY_CODES, true, false, false, true, true, false},
        {Table::TEXTS_BY_CODES, false, true, true, false, true, false},
        {Table::TEXTS_BY_CODES, true, true, false, false, true, true},
        {Table::CODES_BY_CODES, false, false, true, false, false, false},
        {Table::CODES_BY_CODES, true, false, false, false, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.type << test.codes << test.texts);
        build(test.type);
        // Taken before the filter is set, to be compared once the button may have been shown.
        const wxRect resetPlace = table->getResetButton()->GetRect();
        std::list<boost::shared_ptr<Code>> codes;
        std::list<boost::shared_ptr<Text>> texts;
        if (test.codes) codes = {a};
        if (test.texts) texts = {t1};
        setFilter(codes, texts);
        // Called directly so that the rule also runs in the cases with an empty filter, where
        // setting the filter may not change anything.
        table->updateVisibilities();
        EXPECT_EQ(table->getCodesLabel()->IsShown(), test.codesPrompt);
        EXPECT_EQ(table->getAllCodesButton()->IsShown(), test.codesPrompt);
        EXPECT_EQ(table->getColumnHeaderCanvas()->IsShown(), !test.codesPrompt);
        EXPECT_EQ(table->getColAggregationPanel()->IsShown(), !test.codesPrompt);
        EXPECT_EQ(table->getTextsPromptPanel()->IsShown(), test.textsPrompt);
        EXPECT_EQ(table->getRowHeaderCanvas()->IsShown(), !test.textsPrompt);
        EXPECT_EQ(table->getResetButton()->IsShown(), test.reset);
        EXPECT_EQ(table->getRowAggregationLabel()->IsShown(), test.labels);
        EXPECT_EQ(table->getColAggregationLabel()->IsShown(), test.labels);
        // Hidden or shown, the reset button keeps its place.
        EXPECT_EQ(table->getResetButton()->GetRect(), resetPlace);
        // A header canvas that was hidden while the prompt stood in its place has to be laid out
        // again when it appears. More than half the value canvas's width shows that it did not
        // stay at a small leftover size.
        if (!test.codesPrompt)
            EXPECT_GT(table->getColumnHeaderCanvas()->GetSize().x, table->getValueCanvas()->GetSize().x / 2);
        frame->Destroy();
        frame = nullptr;
        vntest::pumpEvents(10);
    }
}

TEST_F(TableTest, ButtonsFillAndResetTheFilter) {
    build(Table::TEXTS_BY_CODES);
    press(Table::ALL_CODES_ID);
    // All codes of the project go into the filter, the subcode c among them.
    EXPECT_EQ(table->getFilterData().getCodes(false).size(), project->getCodes().size());
    EXPECT_TRUE(table->getColumnHeaderCanvas()->IsShown());

    setFilter({a}, {t1});
    press(Table::ALL_TEXTS_ID);
    const FilterData filled = table->getFilterData();
    // The button for all texts also adds the groups, and it leaves the chosen codes as they were.
    EXPECT_TRUE(listed(filled.getTexts(), t1) && listed(filled.getTexts(), t2));
    EXPECT_TRUE(listed(filled.getGroups(), g));
    EXPECT_EQ(filled.getCodes(false).size(), 1u);
    // Three rows: the two texts and the group.
    EXPECT_EQ(table->getTableData()->getRowToItems().size(), 3u);

    press(Table::RESET_ID);
    EXPECT_TRUE(table->getFilterData().empty());
    EXPECT_FALSE(table->getResetButton()->IsShown());
    // Noted after the first reset, so that the second one, on an already empty filter, can be
    // shown to send no signal.
    const int changes = listener.filterChanges;
    press(Table::RESET_ID);  // nothing differs: no new calculation
    EXPECT_EQ(listener.filterChanges, changes);

    // An id the table does not handle must be skipped, so that wxWidgets passes the event on to
    // other handlers.
    wxCommandEvent other(wxEVT_BUTTON, 4711);
    other.SetEventObject(table);
    table->GetEventHandler()->ProcessEvent(other);
    EXPECT_TRUE(other.GetSkipped());
}

TEST_F(TableTest, SwitchingTheCalculationRetargetsTheSameCells) {
    build(Table::TEXTS_BY_CODES);
    setFilter({a, b}, {t1, t2});
    const PaintedScope scope = cellOf(a, t1->getId());
    // The pointer is kept through all the switches below. This works because switching the
    // calculation leaves the painted cells in place and gives them other data to read.
    auto* cell = dynamic_cast<PaintedCell*>(scope.getPainted());
    ASSERT_NE(cell, nullptr);
    // Each calculation has its own data object, which lives on when another one is chosen, so this
    // pointer stays usable and can be compared later.
    TableData* absolute = table->getTableData();
    EXPECT_EQ(cell->getLabel(), absolute->getLabel(cell->getColumn(), cell->getRow()));

    choose(table->getCalculationDropDown(), 1);
    EXPECT_EQ(table->getCalculation(), Calculation::PERCENTAGES_PER_TEXT);
    TableData* perText = table->getTableData();
    EXPECT_EQ(cellOf(a, t1->getId()).getPainted(), cell);  // not rebuilt
    EXPECT_EQ(cell->getLabel(), perText->getLabel(cell->getColumn(), cell->getRow()));
    EXPECT_EQ(cell->getToolTip(wxPoint()), perText->getToolTip(cell->getColumn(), cell->getRow()));
    // The percentage has to differ from the count 2. If both labels were equal, the checks above
    // could not tell a retargeted cell from one still showing the old data.
    EXPECT_NE(cell->getLabel(), absolute->getLabel(cell->getColumn(), cell->getRow()));
    // Only the data of the calculation on show is active.
    EXPECT_TRUE(perText->isActive());
    EXPECT_FALSE(absolute->isActive());

    // A calculation is computed once per filter and aggregation: a value
    // planted in the stored cell survives switching away and back, and
    // choosing the aggregation in force.
    choose(table->getCalculationDropDown(), 0);
    // Writes into the stored cell behind the table's back. Any new calculation would overwrite the
    // 999, so its presence later proves that the stored result was reused.
    absolute->find(cell->getColumn(), cell->getRow())->intValue = 999;
    choose(table->getCalculationDropDown(), 1);
    choose(table->getCalculationDropDown(), 0);
    EXPECT_EQ(cell->getLabel(), wxString("999"));
    // This option is already in force, so it must not start a calculation.
    choose(table->getAggregationDropDown(), 0);
    EXPECT_EQ(cell->getLabel(), wxString("999"));
    EXPECT_EQ(table->getCalculatedCalculations(),
              (std::set<Calculation>{Calculation::ABSOLUTE_FREQUENCIES, Calculation::PERCENTAGES_PER_TEXT}));

    // Another aggregation recomputes the current calculation only.
    choose(table->getAggregationDropDown(), 1);
    // The new aggregation reaches both data objects at once, but only the one on show is
    // calculated. The other drops out of the calculated set, so its numbers for the old
    // aggregation do not count as current.
    EXPECT_TRUE(absolute->isAggregationByCodes());
    EXPECT_TRUE(perText->isAggregationByCodes());
    EXPECT_EQ(table->getCalculatedCalculations(), std::set<Calculation>{Calculation::ABSOLUTE_FREQUENCIES});
    // The planted 999 is gone. The subcode c has no codings on t1, so the sum over subcodes is 2 +
    // 0.
    EXPECT_EQ(cell->getLabel(), wxString("2"));  // recomputed
}

TEST_F(TableTest, RemoveMarksTakeTheirItemOutOfTheFilter) {
    build(Table::TEXTS_BY_CODES);
    setFilter({a, b}, {t1, t2}, {g});
    // A copy of the list from before any removal, used for the click on a label.
    const PaintedScopeList rows = table->getRowHeaderScopes();
    ASSERT_EQ(rows.size(), 3u);
    const int changes = listener.filterChanges;

    // A click on the label part of a chip does nothing.
    click(table->getRowHeaderCanvas(), rows[0].getRect().GetTopLeft() + wxPoint(30, 10));
    EXPECT_EQ(listener.filterChanges, changes);

    // The chip is looked up anew for each click, because a removal rebuilds the headers and shifts
    // the rows. Taking the group out keeps its text t1 as a row, which the next click needs.
    click(table->getRowHeaderCanvas(), removeMark(chipOf(g->getId())));
    EXPECT_FALSE(listed(table->getFilterData().getGroups(), g));
    click(table->getRowHeaderCanvas(), removeMark(chipOf(t1->getId())));
    EXPECT_FALSE(listed(table->getFilterData().getTexts(), t1));
    EXPECT_TRUE(listed(table->getFilterData().getTexts(), t2));

    const PaintedScopeList columns = table->getColumnHeaderScopes();
    ASSERT_EQ(columns.size(), 2u);
    // Column headers are indexed by the column number from the data, in the same way as row
    // headers by row.
    click(table->getColumnHeaderCanvas(), removeMark(columns.at(table->getTableData()->getItemsToCol().at(b->getId()))));
    const auto codes = table->getFilterData().getCodes(false);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes.front().lock(), a);
    // One filter change for each of the three removals and none for the click on the label.
    EXPECT_EQ(listener.filterChanges, changes + 3);
    EXPECT_EQ(listener.cellsPinned, 0);
}

TEST_F(TableTest, AValueCellPinsItsNarrowedCell) {
    build(Table::TEXTS_BY_CODES);
    setFilter({a, b}, {t1}, {g});
    // Aggregation is switched on so that the pinned cell can be seen to carry it over as
    // withSubcodes.
    choose(table->getAggregationDropDown(), 1);
    PinBoard* board = PinBoard::getInstance(nullptr);

    click(table->getValueCanvas(), centre(cellOf(b, t1->getId())));
    ASSERT_EQ(listener.cellsPinned, 1);
    // The newest pin stands at the end of the board.
    TableCell cell = board->getPinables().back().getTableCell();
    EXPECT_EQ(cell.getCalculation(), Calculation::ABSOLUTE_FREQUENCIES);
    EXPECT_EQ(cell.getRowItem()->getText(), t1);
    EXPECT_EQ(cell.getColItem()->getCode(), b);
    TableFilterData filter = cell.getFilter();
    EXPECT_TRUE(filter.withSubcodes);
    EXPECT_TRUE(filter.considerMemosForComparison);
    // The pinned filter is narrowed to the clicked cell. The table's filter had a, b, t1 and the
    // group, and the cell keeps just b and t1.
    ASSERT_EQ(filter.getCodes(false).size(), 1u);
    EXPECT_EQ(filter.getCodes(false).front().lock(), b);
    EXPECT_EQ(filter.getTexts().size(), 1u);
    EXPECT_TRUE(filter.groupsEmpty());

    // In a group's row the narrowed filter names the group and no texts, the reverse of a text's
    // row.
    click(table->getValueCanvas(), centre(cellOf(a, g->getId())));
    ASSERT_EQ(listener.cellsPinned, 2);
    cell = board->getPinables().back().getTableCell();
    EXPECT_EQ(cell.getRowItem()->getGroup(), g);
    EXPECT_TRUE(cell.getFilter().textsEmpty());
    EXPECT_TRUE(listed(cell.getFilter().getGroups(), g));

    // Sums and the gaps between cells (bands only) pin nothing.
    const PaintedScope sum = table->getRowSumScopes().front();
    click(table->getRowSumCanvas(), centre(sum));
    const wxRect first = valueScope(0, 0).getRect();
    // The first cell is 44 wide and GetRight() is its last pixel, 43, so the click lands at x =
    // 45. That is inside the gap from 44 to 47, before the next cell at 48.
    click(table->getValueCanvas(), wxPoint(first.GetRight() + 2, first.y + 5));
    EXPECT_EQ(listener.cellsPinned, 2);
}

TEST_F(TableTest, AnIntersectionCellWithoutTextsCountsOverAllTexts) {
    build(Table::CODES_BY_CODES);
    setFilter({a, b}, {});
    // In this table the codes are both rows and columns, so two codes give two rows.
    EXPECT_EQ(table->getTableData()->getRowToItems().size(), 2u);
    click(table->getValueCanvas(), centre(cellOf(a, b->getId())));
    ASSERT_EQ(listener.cellsPinned, 1);
    const TableCell cell = PinBoard::getInstance(nullptr)->getPinables().back().getTableCell();
    EXPECT_EQ(cell.getCalculation(), Calculation::INTERSECTIONS);
    const auto codes = cell.getFilter().getCodes(false);
    // The pinned filter names both codes of the intersection, the column's code first.
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes.front().lock(), a);
    EXPECT_EQ(codes.back().lock(), b);
    // Compared as a set, because which of the two codes is the row and which the column does not
    // matter here.
    EXPECT_EQ((std::set<boost::shared_ptr<Code>>{cell.getRowItem()->getCode(), cell.getColItem()->getCode()}),
              (std::set<boost::shared_ptr<Code>>{a, b}));
    // The table's filter names no texts, so the cell gets all texts of the project, here t1 and
    // t2.
    EXPECT_EQ(cell.getFilter().getTexts().size(), 2u);
}

TEST_F(TableTest, DeletedRowsLeaveAtOnceAtTheBracketEndOrAtActivation) {
    build(Table::TEXTS_BY_CODES);
    auto t3 = addText(L"Third");
    setFilter({a, b}, {t1, t2, t3}, {g});

    // Outside a bracket and on an active table, the deletion reaches the filter before execute()
    // returns. Rows left: t1, t2 and the group.
    DocumentCommand::createDeleteDocumentCommand(t3)->execute();
    EXPECT_FALSE(listed(table->getFilterData().getTexts(), t3));
    EXPECT_EQ(table->getTableData()->getRowToItems().size(), 3u);

    // From here the table collects deletions. The end command must carry the same number as the
    // start command for the pair to close the bracket.
    ContextCommand::createStartCommand(8, project)->execute();
    EXPECT_TRUE(table->isInsideContext());
    DocumentCommand::createDeleteDocumentCommand(t2)->execute();
    // The deleted text is still named in the filter inside the bracket and leaves at its end.
    EXPECT_TRUE(listed(table->getFilterData().getTexts(), t2));
    ContextCommand::createEndCommand(8, project)->execute();
    EXPECT_FALSE(listed(table->getFilterData().getTexts(), t2));

    // An inactive table keeps its old filter while the project changes, so both deletions are
    // still to be applied when it is activated.
    table->setActive(false);
    GroupCommand::createDeleteGroupCommand(g)->execute();
    CodeCommand::createDeleteCodeCommand(b)->execute();
    EXPECT_TRUE(listed(table->getFilterData().getGroups(), g));
    EXPECT_EQ(table->getFilterData().getCodes(false).size(), 2u);
    const int changes = listener.filterChanges;
    table->setActive(true);
    EXPECT_FALSE(listed(table->getFilterData().getGroups(), g));
    // Only a is left of the two codes.
    EXPECT_EQ(table->getFilterData().getCodes(false).size(), 1u);
    EXPECT_EQ(listener.filterChanges, changes + 1);  // both deletions in one filter change
}

// An autocoding makes its code and codes the hits inside one bracket; its
// undo takes the code's column out of the filter, its redo puts it back in
// its place.
TEST_F(TableTest, ACodeBackByRedoIsAColumnAgainWhereTheFilterNamedIt) {
    build(Table::TEXTS_BY_CODES);
    Command* start = ContextCommand::createStartCommand(CommandContext::AUTOCODE, project);
    start->execute();
    Command* newCode = CodeCommand::createNewCodeCommand(L"found", root(), -1);
    newCode->execute();
    // Bundling ties the commands together, so that the single undo below takes back the code and
    // its codings, and the single redo restores them.
    start->bundleWith(newCode);
    // Fetches the code just made, so it has to run before another code is created.
    const auto found = CodeRegistry::getRecent();
    for (int at : {50, 60, 70}) {
        Command* coding = PassageCommand::createNewCodingCommand(t2, Range(at, 2), found);
        newCode->bundleWith(coding);
        coding->execute();
    }
    Command* end = ContextCommand::createEndCommand(CommandContext::AUTOCODE, project);
    end->execute();
    newCode->bundleWith(end);
    // The new code stands between a and b. A redo that merely appended it would put it last and be
    // noticed.
    setFilter({a, found, b}, {t1, t2});
    ASSERT_EQ(table->getTableData()->getItemsToCol().count(found->getId()), 1u);
    EXPECT_EQ(dynamic_cast<PaintedCell*>(cellOf(found, t2->getId()).getPainted())->getLabel(), wxString("3"));

    CommandRegistry::undo(project);
    vntest::pumpEvents(20);
    EXPECT_EQ(table->getTableData()->getItemsToCol().count(found->getId()), 0u);
    EXPECT_EQ(table->getFilterData().getCodes(false).size(), 2u);

    CommandRegistry::redo(project);
    vntest::pumpEvents(20);
    const auto codes = table->getFilterData().getCodes(false);
    ASSERT_EQ(codes.size(), 3u);
    // Both the filter and the data have to show the code in the middle again, at index 1, rather
    // than after b.
    EXPECT_EQ(std::next(codes.begin())->lock(), found);
    ASSERT_EQ(table->getTableData()->getItemsToCol().count(found->getId()), 1u);
    EXPECT_EQ(table->getTableData()->getItemsToCol().at(found->getId()), 1);
    EXPECT_EQ(dynamic_cast<PaintedCell*>(cellOf(found, t2->getId()).getPainted())->getLabel(), wxString("3"));

    // A filter chosen after a deletion is the user's: the code that comes
    // back by undo stays out of it.
    CodeCommand::createDeleteCodeCommand(found)->execute();
    // Set after the deletion, so this filter was chosen without the deleted code. The undo
    // therefore finds b alone and leaves it at that.
    setFilter({b}, {t1, t2});
    CommandRegistry::undo(project);
    vntest::pumpEvents(20);
    EXPECT_EQ(table->getFilterData().getCodes(false).size(), 1u);
}

TEST_F(TableTest, MemosTitlesAndColoursDoNotRecalculate) {
    build(Table::TEXTS_BY_CODES);
    setFilter({a, b}, {t1, t2});
    const int changes = listener.filterChanges;
    // The memo is made, and its repaints are handled, before the draw counter is read, so that
    // only the changes below are measured.
    DocumentCommand::createNewMemoCommand(t1)->execute();
    vntest::pumpEvents(30);
    const long draws = PaintedCell::drawCalls;
    // A memo is deleted through the same command as a text, yet it is no row, so it must not lead
    // to a filter change.
    DocumentCommand::createDeleteDocumentCommand(t1->getMemo())->execute();
    CodeCommand::createRenameCodeCommand(a, L"Renamed")->execute();
    CodeCommand::createChangeCodeColorCommand(b, *wxRED, true)->execute();
    DocumentCommand::createSetTitleCommand(t2, L"Retitled")->execute();
    vntest::pumpEvents(50);
    EXPECT_EQ(listener.filterChanges, changes);
    EXPECT_EQ(PaintedCell::drawCalls, draws);  // only the header canvases repaint
    EXPECT_EQ(table->getTableData()->getRowToItems().size(), 2u);
}

TEST_F(TableTest, OneBracketGivesOneRecalculation) {
    build(Table::TEXTS_BY_CODES);
    setFilter({a, b}, {t1, t2});
    // Connected after the filter is set, so the calculation for that filter is not counted.
    table->getTableData()->connectRelationalDataAction(RelationalDataAction::CHANGED, &Listener::onData, &listener);
    ContextCommand::createStartCommand(8, project)->execute();
    // The passages start at 40, 43, 46 and 49 with length 1, so they do not overlap and count as
    // four codings.
    for (int i = 0; i < 4; ++i) PassageCommand::createNewCodingCommand(t2, Range(40 + 3 * i, 1), a)->execute();
    EXPECT_EQ(listener.dataChanges, 0);
    ContextCommand::createEndCommand(8, project)->execute();
    EXPECT_EQ(listener.dataChanges, 1);
    // Code a had no coding on t2 before, and the three of its subcode c are left out while
    // aggregation is off.
    EXPECT_EQ(dynamic_cast<PaintedCell*>(cellOf(a, t2->getId()).getPainted())->getLabel(), wxString("4"));
}

TEST_F(TableTest, ScopesArePlacedWithTheCellGap) {
    build(Table::TEXTS_BY_CODES);
    setFilter({a, b, c}, {t1, t2});
    // Two rows with three cells and a row band each, plus three column bands: 2 * 4 + 3 = 11.
    EXPECT_EQ(table->getValueScopes().size(), 2u * (3 + 1) + 3);
    // Each sum comes with a band of its own, which makes 2 * 2 for the rows and 3 * 2 for the
    // columns.
    EXPECT_EQ(table->getRowSumScopes().size(), 4u);
    EXPECT_EQ(table->getColumnSumScopes().size(), 6u);
    EXPECT_EQ(table->getTotalScopes().size(), 1u);
    EXPECT_EQ(table->getRowHeaderScopes().size(), 2u);
    EXPECT_EQ(table->getColumnHeaderScopes().size(), 3u);
    // A cell is 44 wide and the gap is 4, so columns and rows repeat every 48 pixels. The cell in
    // column 2 and row 1 stands at (96, 48).
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(valueScope(column, row).getRect(), wxRect(column * 48, row * 48, 44, 44));
    const PaintedScope band = nth(table->getValueScopes(), PaintedCell::COLUMN_BAND, 2);
    EXPECT_EQ(band.getRect().x, 96);
    // A band runs through the whole content, not just the view, so its length comes from the
    // scroll size of the headers on the other axis.
    EXPECT_EQ(band.getRect().height, table->getRowHeaderCanvas()->getScrollSize().y);
    EXPECT_EQ(band.getPainted()->getZIndex(), -2);
    const PaintedScope rowBand = nth(table->getValueScopes(), PaintedCell::ROW_BAND, 1);
    EXPECT_EQ(rowBand.getRect().y, 48);
    EXPECT_EQ(rowBand.getRect().width, table->getColumnHeaderCanvas()->getScrollSize().x);
    EXPECT_EQ(nth(table->getColumnSumScopes(), PaintedCell::SUM, 2).getRect(), wxRect(96, 0, 44, 44));
    EXPECT_EQ(nth(table->getRowSumScopes(), PaintedCell::SUM, 1).getRect(), wxRect(0, 48, 44, 44));

    // Without columns there are no sums and no total.
    setFilter({}, {t1, t2});
    EXPECT_TRUE(table->getRowSumScopes().empty());
    EXPECT_TRUE(table->getColumnSumScopes().empty());
    EXPECT_TRUE(table->getTotalScopes().empty());
}

TEST_F(TableTest, HoverLightsACrossAndItsSums) {
    build(Table::TEXTS_BY_CODES);
    setFilter({a, b, c}, {t1, t2});
    VnCanvas* values = table->getValueCanvas();
    // Column 2 and row 1 differ from each other and from 0, so a swapped or default index would
    // light the wrong bands.
    mouse(values, wxEVT_MOTION, centre(valueScope(2, 1)));
    EXPECT_TRUE(hovered(valueScope(2, 1)));
    EXPECT_FALSE(hovered(valueScope(1, 1)));
    EXPECT_TRUE(hovered(nth(table->getValueScopes(), PaintedCell::COLUMN_BAND, 2)));
    EXPECT_TRUE(hovered(nth(table->getValueScopes(), PaintedCell::ROW_BAND, 1)));
    EXPECT_FALSE(hovered(nth(table->getValueScopes(), PaintedCell::ROW_BAND, 0)));
    // The value canvas was moved over, but the sum canvases have to light their bands as well.
    EXPECT_TRUE(hovered(nth(table->getColumnSumScopes(), PaintedCell::SUM_BAND, 2)));
    EXPECT_FALSE(hovered(nth(table->getColumnSumScopes(), PaintedCell::SUM_BAND, 1)));
    EXPECT_TRUE(hovered(nth(table->getRowSumScopes(), PaintedCell::SUM_BAND, 1)));

    // A point outside the canvas goes with the leave event. Afterwards nothing may stay lit on any
    // of the three canvases.
    mouse(values, wxEVT_LEAVE_WINDOW, wxPoint(-5, -5));
    for (const PaintedScopeList* list : {&table->getValueScopes(), &table->getColumnSumScopes(), &table->getRowSumScopes()})
        for (const PaintedScope& scope : *list) EXPECT_FALSE(hovered(scope));

    // From a sum only its own line lights up: a column sum has no row to show.
    mouse(table->getColumnSumCanvas(), wxEVT_MOTION, centre(nth(table->getColumnSumScopes(), PaintedCell::SUM, 1)));
    EXPECT_TRUE(hovered(nth(table->getValueScopes(), PaintedCell::COLUMN_BAND, 1)));
    EXPECT_FALSE(hovered(nth(table->getValueScopes(), PaintedCell::ROW_BAND, 0)));
    // The pointer goes from one sum canvas to the other with no leave event in between, so the
    // column band lit before has to go out through this motion alone.
    mouse(table->getRowSumCanvas(), wxEVT_MOTION, centre(nth(table->getRowSumScopes(), PaintedCell::SUM, 0)));
    EXPECT_TRUE(hovered(nth(table->getValueScopes(), PaintedCell::ROW_BAND, 0)));
    EXPECT_FALSE(hovered(nth(table->getValueScopes(), PaintedCell::COLUMN_BAND, 1)));
}

TEST_F(TableTest, ScrollingMovesLinkedCanvasesAndADensityChangeKeepsTheFirstChip) {
    for (int i = 0; i < 30; ++i) addText(L"More " + std::to_wstring(i));
    for (int i = 0; i < 30; ++i) addCode(L"Code " + std::to_wstring(i));
    build(Table::TEXTS_BY_CODES, wxSize(900, 600));
    press(Table::ALL_CODES_ID);
    press(Table::ALL_TEXTS_ID);
    vntest::pumpEvents(20);

    // 485 is five pixels into row 10, which starts at 480. The odd offset makes it visible later
    // that the scroll position moves to the start of a chip.
    table->scroll(10 * 48 + 5);
    table->hscroll(7 * 48);
    // The canvases follow the scroll bars through events, so the position is polled until it
    // arrives. Nothing below makes sense before that.
    ASSERT_TRUE(vntest::pumpUntil([&] { return table->getValueCanvas()->getScrollPos() == wxPoint(7 * 48, 485); }));
    // Row headers and row sums follow the vertical position, column headers and column sums the
    // horizontal one.
    EXPECT_EQ(table->getRowHeaderCanvas()->getScrollPos().y, 485);
    EXPECT_EQ(table->getRowSumCanvas()->getScrollPos().y, 485);
    EXPECT_EQ(table->getColumnHeaderCanvas()->getScrollPos().x, 7 * 48);
    EXPECT_EQ(table->getColumnSumCanvas()->getScrollPos().x, 7 * 48);

    // The chip itself is remembered, not its position. A style change resizes and moves the chips
    // but keeps the objects, so the same chip can be found again afterwards.
    const Painted* firstRow = table->getRowHeaderCanvas()->findNearestAtPos(wxPoint(0, 485)).getPainted();
    table->notifyElementStyleChange(ElementStyleEvent(ElementStyle::xsmall, ElementStyleSource::PREFERENCE));
    vntest::pumpEvents(30);
    // The new position is read from the chip. With cells of 32 and a gap of 2, for example, row 10
    // moves from 480 to 340.
    int expected = -1;
    for (const PaintedScope& scope : table->getRowHeaderScopes())
        if (scope.getPainted() == firstRow) expected = scope.getRect().y;
    // A value of -1 would mean that the chip is gone, and 0 that it is the top row, where an
    // unscrolled table would pass as well.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(table->getVScrollBar()->getScrollPosition(), expected);
    EXPECT_EQ(table->getRowHeaderCanvas()->findNearestAtPos(table->getRowHeaderCanvas()->getScrollPos()).getPainted(),
              firstRow);
}

// Far from where the table starts, the cells in view are there with their
// numbers, light their cross, name their tool tip and pin their cell.
TEST_F(TableTest, CellsScrolledIntoViewShowTheirNumbersAndAnswerThePointer) {
    constexpr int ROWS = 120, COLUMNS = 80;
    std::vector<boost::shared_ptr<Text>> rows;
    std::vector<boost::shared_ptr<Code>> columns;
    for (int i = 0; i < ROWS; ++i) rows.push_back(addText(L"Row " + std::to_wstring(i)));
    for (int i = 0; i < COLUMNS; ++i) columns.push_back(addCode(L"Column " + std::to_wstring(i)));
    // Spreads the codings thinly: row 10 gets two codings in column 10 * 7 % 80 = 70. As 7 and 80
    // share no factor, the first 80 rows all use different columns.
    for (int i = 0; i < ROWS; ++i) addCodings(columns[(i * 7) % COLUMNS], rows[i], 1 + i % 9);
    build(Table::TEXTS_BY_CODES, wxSize(900, 600));
    press(Table::ALL_CODES_ID);
    press(Table::ALL_TEXTS_ID);
    vntest::pumpEvents(30);
    VnCanvas* values = table->getValueCanvas();
    TableData* data = table->getTableData();
    // The fixture's texts, codes and group come with these.
    const int rowCount = static_cast<int>(data->getRowToItems().size());
    const int columnCount = static_cast<int>(data->getColToItems().size());
    ASSERT_GT(rowCount, ROWS);
    ASSERT_GT(columnCount, COLUMNS);
    // The last place lies one past the final column and row, so the scroll bars stop at their ends
    // and the lower right corner comes into view.
    for (const wxPoint& place : {wxPoint(9, 69), wxPoint(45, 20), wxPoint(columnCount, rowCount)}) {
        SCOPED_TRACE(testing::Message() << "scrolled to column " << place.x << ", row " << place.y);
        table->hscroll(place.x * 48);
        table->scroll(place.y * 48);
        // Handles the queued scroll events first, so that the visible area read below is the new
        // one.
        wxTheApp->ProcessPendingEvents();
        vntest::pumpEvents(10);
        const wxRect view = values->getVisibleArea();
        // A table that had not scrolled would show its first cells and pass without testing
        // anything.
        ASSERT_GT(view.y, 0);
        PaintedScopeList inView;
        values->findIntersecting(view, inView);
        std::set<std::pair<int, int>> found;
        for (const PaintedScope& scope : inView) {
            auto* cell = dynamic_cast<PaintedCell*>(scope.getPainted());
            // Bands cross the view as well, but only the value cells are compared with the grid.
            if (cell->getType() != PaintedCell::VALUE) continue;
            found.emplace(cell->getColumn(), cell->getRow());
            EXPECT_EQ(scope.getRect(), wxRect(cell->getColumn() * 48, cell->getRow() * 48, 44, 44));
            EXPECT_EQ(cell->getLabel(), data->getLabel(cell->getColumn(), cell->getRow()));
        }
        int expected = 0;
        // Works out the cells in view from the grid alone, without asking the canvas. GetBottom()
        // and GetRight() are the last pixels inside the view, and the limits keep the loop within
        // the table.
        for (int row = view.y / 48; row <= std::min(rowCount - 1, view.GetBottom() / 48); ++row)
            for (int column = view.x / 48; column <= std::min(columnCount - 1, view.GetRight() / 48); ++column) {
                // The first row or column found by division may show just its gap. A view starting
                // at y = 142 gives row 2, which ends at 139, so that row is not expected.
                if (!view.Intersects(wxRect(column * 48, row * 48, 44, 44))) continue;
                ++expected;
                EXPECT_TRUE(found.count({column, row})) << column << "," << row;
            }
        // All expected cells were found and the numbers agree, so there are no extra value cells
        // in view either.
        EXPECT_EQ(static_cast<int>(found.size()), expected);

        // One past the first row and column, as the first ones may be cut off at the edge and
        // their centres lie outside the view.
        const int column = view.x / 48 + 1, row = view.y / 48 + 1;
        const PaintedScope target = valueScope(column, row);
        ASSERT_FALSE(target.isEmpty());
        mouse(values, wxEVT_MOTION, centre(target));
        EXPECT_TRUE(hovered(target));
        // Using the column number as index works far from the start because bands, unlike value
        // cells, exist for every column and row.
        EXPECT_TRUE(hovered(nth(table->getValueScopes(), PaintedCell::COLUMN_BAND, column)));
        EXPECT_TRUE(hovered(nth(table->getValueScopes(), PaintedCell::ROW_BAND, row)));
        EXPECT_TRUE(hovered(nth(table->getColumnSumScopes(), PaintedCell::SUM_BAND, column)));
        EXPECT_TRUE(hovered(nth(table->getRowSumScopes(), PaintedCell::SUM_BAND, row)));
        EXPECT_EQ(values->GetToolTipText(), data->getToolTip(column, row));

        const int pinned = listener.cellsPinned;
        click(values, centre(target));
        ASSERT_EQ(listener.cellsPinned, pinned + 1);
        const TableCell cell = PinBoard::getInstance(nullptr)->getPinables().back().getTableCell();
        // The pinned items are compared by id with what the data holds at that place, so a cell
        // that shows the right number but stands for another item would fail.
        EXPECT_EQ(cell.getRowItem()->getText()->getId(), data->getRowItem(row));
        EXPECT_EQ(cell.getColItem()->getCode()->getId(), data->getColItem(column));
        // Ends the hover, so the next place starts without a lit cross.
        mouse(values, wxEVT_LEAVE_WINDOW, wxPoint(-5, -5));
    }
}

TEST_F(TableTest, AScrollStepPaintsWhenItsEventIsHandled) {
    for (int i = 0; i < 40; ++i) addText(L"Row " + std::to_wstring(i));
    for (int i = 0; i < 40; ++i) addCode(L"Column " + std::to_wstring(i));
    build(Table::TEXTS_BY_CODES, wxSize(900, 600));
    press(Table::ALL_CODES_ID);
    press(Table::ALL_TEXTS_ID);
    vntest::pumpEvents(30);

    // Handling the bar's queued event alone paints the moved cells: no turn
    // of the event loop, so no frame of the toolkit, comes in between.
    struct Step {
        const char* what;
        std::function<void()> scroll;
        std::function<wxPoint()> position;
    };
    const std::vector<Step> steps = {
        {"down", [&] { table->scroll(3 * 48); }, [&] { return table->getRowSumCanvas()->getScrollPos(); }},
        {"right", [&] { table->hscroll(2 * 48); }, [&] { return table->getColumnSumCanvas()->getScrollPos(); }},
    };
    for (const Step& step : steps) {
        const wxPoint before = step.position();
        const long draws = PaintedCell::drawCalls;
        step.scroll();
        // Deliberately not pumpEvents(): the drawing must already have happened when the queued
        // event has been handled, and the counter is read directly after it.
        wxTheApp->ProcessPendingEvents();
        EXPECT_NE(step.position(), before) << step.what;
        EXPECT_GT(PaintedCell::drawCalls, draws) << step.what;
    }
}

// The canvases keep their pixels: a scroll step draws only the cells that
// come into view, a hover move and a new number only the cells they touch.
// Each such paint shows exactly what a full paint without kept pixels shows.
TEST_F(TableTest, PartialRepaintsShowWhatAFullRepaintShows) {
    std::vector<boost::shared_ptr<Text>> rows;
    std::vector<boost::shared_ptr<Code>> columns;
    for (int i = 0; i < 30; ++i) rows.push_back(addText(L"Row " + std::to_wstring(i)));
    for (int i = 0; i < 30; ++i) columns.push_back(addCode(L"Column " + std::to_wstring(i)));
    // Row 4 gets codings in columns 28, 39 % 30 = 9 and 50 % 30 = 20, with 5, 6 and 7 codings. The
    // counts run up to 12, so labels of two digits are drawn too.
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 3; ++j) addCodings(columns[(i * 7 + j * 11) % 30], rows[i], 1 + (i + j) % 12);
    build(Table::TEXTS_BY_CODES, wxSize(900, 600));
    press(Table::ALL_CODES_ID);
    press(Table::ALL_TEXTS_ID);
    vntest::pumpEvents(50);

    const std::vector<VnCanvas*> canvases = {table->getColumnHeaderCanvas(), table->getRowHeaderCanvas(),
                                             table->getValueCanvas(),        table->getColumnSumCanvas(),
                                             table->getRowSumCanvas(),       table->getTotalCanvas()};
    vntest::TempDir tmp;
    // Takes one picture of the screen and cuts all canvases out of it, so the crops belong to the
    // same moment. Their order is that of the list of canvases.
    auto shoot = [&] {
        const wxImage screen = vntest::grabScreen(tmp.file("screen.png").string());
        std::vector<wxImage> crops;
        for (VnCanvas* canvas : canvases) crops.push_back(vntest::cropToWindow(screen, canvas));
        return crops;
    };
    auto differing = [](const wxImage& a, const wxImage& b) {
        // A missing picture or another size gives -1, which also fails the comparison with 0.
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return -1L;
        long count = 0;
        const unsigned char* x = a.GetData();
        const unsigned char* y = b.GetData();
        // wxImage keeps three bytes per pixel, so the loop goes pixel by pixel and counts a pixel
        // once, however many of its channels differ.
        for (long i = 0, n = 3L * a.GetWidth() * a.GetHeight(); i < n; i += 3)
            if (x[i] != y[i] || x[i + 1] != y[i + 1] || x[i + 2] != y[i + 2]) ++count;
        return count;
    };
    // Runs a change, then compares the screen with a full repaint of every
    // canvas without kept pixels; a partial step draws fewer cells than that.
    auto check = [&](const char* what, const std::function<void()>& change, bool partial) {
        SCOPED_TRACE(what);
        const long before = PaintedCell::drawCalls;
        change();
        vntest::pumpEvents(40);
        // Read before the full repaint, which uses the same counter.
        const long drawn = PaintedCell::drawCalls - before;
        const std::vector<wxImage> kept = shoot();
        for (VnCanvas* canvas : canvases) canvas->disablePixelCache();
        const long fullBefore = PaintedCell::drawCalls;
        table->Refresh();
        table->Update();
        vntest::pumpEvents(40);
        const long full = PaintedCell::drawCalls - fullBefore;
        const std::vector<wxImage> fresh = shoot();
        for (VnCanvas* canvas : canvases) canvas->enablePixelCache(wxSize(16, 0));
        table->Refresh();
        table->Update();
        vntest::pumpEvents(40);
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            // A failed ASSERT leaves only this lambda, not the test. The canvases already keep
            // their pixels again at this point, so later checks are not disturbed.
            ASSERT_TRUE(kept[i].IsOk() && fresh[i].IsOk());
            EXPECT_EQ(differing(kept[i], fresh[i]), 0) << "canvas " << i;
        }
        // Equal pictures prove little if the change drew nothing at all.
        EXPECT_GT(drawn, 0);
        if (partial) EXPECT_LT(drawn, full);
    };

    VnCanvas* values = table->getValueCanvas();
    check("hover", [&] { mouse(values, wxEVT_MOTION, centre(valueScope(3, 2))); }, false);
    check("down", [&] { table->scroll(2 * 48); wxTheApp->ProcessPendingEvents(); }, true);
    // Moves by 154 pixels, so column 3 is cut off by 10 and a partly visible column is drawn at
    // the edge.
    check("right", [&] { table->hscroll(3 * 48 + 10); wxTheApp->ProcessPendingEvents(); }, true);
    // From 96 back to 79, so only a strip of 17 pixels comes into view at the top.
    check("up by less than a row", [&] { table->scroll(2 * 48 - 17); wxTheApp->ProcessPendingEvents(); }, true);
    check("hover elsewhere", [&] { mouse(values, wxEVT_MOTION, centre(valueScope(6, 4))); }, false);
    // Row 4 has its codings in columns 28, 9 and 20, so columns[6] goes from none to one here and
    // a single count changes, along with its sums.
    check("new coding", [&] {
        PassageCommand::createNewCodingCommand(rows[4], Range(70, 1), columns[6])->execute();
    }, true);
    // Steps smaller than the view that bring cells beyond the window of
    // value cells into view: the new cells come, the kept pixels stay.
    struct Edge {
        const char* what;
        std::function<void()> step;
        // The far edge of the window of value cells; it grows when the window is moved along with
        // the view.
        std::function<int()> reach;
    };
    const std::vector<Edge> edges = {
        {"down across the cell window's edge",
         [&] { table->scroll(values->getScrollPos().y + 2 * 48); },
         [&] { return table->getCellWindow().GetBottom(); }},
        {"right across the cell window's edge",
         [&] { table->hscroll(values->getScrollPos().x + 3 * 48); },
         [&] { return table->getCellWindow().GetRight(); }},
    };
    for (const Edge& edge : edges) {
        const int before = edge.reach();
        // How many steps it takes depends on the size of the view, so the loop goes on until the
        // edge moves, ten steps at most. Steps before the edge are compared as well.
        for (int i = 0; i < 10 && edge.reach() == before; ++i)
            check(edge.what, [&] { edge.step(); wxTheApp->ProcessPendingEvents(); }, true);
        EXPECT_GT(edge.reach(), before) << edge.what;
    }
    // So long a jump may leave no kept pixels of use, so it is not required to draw less than a
    // full repaint.
    check("far jump", [&] { table->scroll(20 * 48); wxTheApp->ProcessPendingEvents(); }, false);
}

TEST_F(TableTest, ARepaintDrawsOnlyVisibleCellsAndRebuildsReleaseTheOldOnes) {
    for (int i = 0; i < 1000; ++i) addText(L"T" + std::to_wstring(i));
    for (int i = 0; i < 500; ++i) addCode(L"C" + std::to_wstring(i));
    build(Table::TEXTS_BY_CODES, wxSize(1000, 700));
    press(Table::ALL_CODES_ID);
    press(Table::ALL_TEXTS_ID);
    vntest::pumpEvents(30);

    // Value cells exist around the view only, not for the 500,000 places of
    // the table; headers, sums and bands stay one per row and column.
    const wxSize view = table->getValueCanvas()->GetSize();
    // Whole cells that fit in the view, with two more each way for cut ones. A width of 700 gives
    // 700 / 48 + 2 = 16 columns.
    const long shown = (view.x / 48 + 2) * (view.y / 48 + 2);
    long valueCells = 0;
    for (const PaintedScope& scope : table->getValueScopes())
        if (dynamic_cast<PaintedCell*>(scope.getPainted())->getType() == PaintedCell::VALUE) ++valueCells;
    EXPECT_GE(valueCells, shown / 2);
    // Nine views are the view itself with one view's width and height around it on all sides,
    // three by three.
    EXPECT_LE(valueCells, 9 * shown);
    // Each row has four elements besides its value cells: header chip, band, sum and sum band.
    // Each column has the same, and one total is added. The fixture's few extra rows and codes
    // have to fit into the allowance for value cells.
    EXPECT_LE(table->getLivePaintedCount(), 4u * 1000 + 4u * 500 + 1 + static_cast<std::size_t>(9 * shown));

    // The visible cells with their bands, and room for the sum canvases
    // painting in the same pass: bounded by the viewport, not the table.
    const long bound = 2L * (view.x / 48 + 3) * (view.y / 48 + 3);
    const long before = PaintedCell::drawCalls;
    // Only the value canvas is asked to repaint, and the counter is then polled because the
    // drawing may come with a later event.
    table->getValueCanvas()->Refresh();
    table->getValueCanvas()->Update();
    vntest::pumpUntil([&] { return PaintedCell::drawCalls > before; });
    const long drawn = PaintedCell::drawCalls - before;
    EXPECT_GT(drawn, 0);
    EXPECT_LE(drawn, bound);

    // The rebuild releases the generation built by the filter change above.
    const std::size_t generation = table->getLivePaintedCount();
    // The filter is unchanged, so the rebuild makes as many elements as before. An equal count
    // means that the old ones are gone.
    table->applyFilter();
    EXPECT_EQ(table->getLivePaintedCount(), generation);
}

// Run under the leak check as well (scripts/leakcheck): every generation of
// painted elements that a rebuild replaces is freed, whichever way the
// rebuild comes, and the canvases never point to a freed one.
TEST_F(TableTest, RepeatedApplyFilterReleasesThePreviousGeneration) {
    // Counts the elements placed on all six canvases. Where it equals the live count, no element
    // exists without a place on a canvas.
    auto onCanvases = [this] {
        std::size_t count = 0;
        for (const PaintedScopeList* scopes :
             {&table->getColumnHeaderScopes(), &table->getRowHeaderScopes(), &table->getValueScopes(),
              &table->getColumnSumScopes(), &table->getRowSumScopes(), &table->getTotalScopes()})
            count += scopes->size();
        return count;
    };
    struct Filter {
        std::list<boost::shared_ptr<Code>> codes;
        std::list<boost::shared_ptr<Text>> texts;
        std::list<boost::shared_ptr<Group>> groups;
    };
    for (Table::Type type : {Table::TEXTS_BY_CODES, Table::CODES_BY_CODES}) {
        SCOPED_TRACE(type);
        build(type);
        // The filters grow, shrink and become empty, and one has just a group for its rows, so
        // each rebuild replaces a generation of a different size.
        const std::vector<Filter> filters = {
            {{a, b}, {t1}, {}}, {{a, b, c}, {t1, t2}, {g}}, {{b}, {t2}, {}}, {{}, {}, {}}, {{c, a}, {}, {g}}};
        for (const Filter& filter : filters) {
            setFilter(filter.codes, filter.texts, filter.groups);
            EXPECT_EQ(table->getLivePaintedCount(), onCanvases());
        }
        // Fills the columns again, so the repeated rebuilds below work on a generation that is not
        // empty.
        press(Table::ALL_CODES_ID);
        const std::size_t generation = table->getLivePaintedCount();
        ASSERT_GT(generation, 0u);
        EXPECT_EQ(generation, onCanvases());
        for (int i = 0; i < 5; ++i) {
            // applyFilter() builds and renders a generation. createScopes() then makes the next
            // while the canvases still hold the last one, and render() hands over the new one and
            // lets the old go.
            table->applyFilter();
            // A rebuild without its render keeps one generation at most
            // besides the new one, never a pile of them.
            table->createScopes();
            EXPECT_LE(table->getLivePaintedCount(), 2 * generation);
            table->render();
            EXPECT_EQ(table->getLivePaintedCount(), generation);
        }
        // The canvases paint and hit-test the current generation only.
        table->getValueCanvas()->Refresh();
        table->getValueCanvas()->Update();
        vntest::pumpEvents(10);
        // Hovering goes through the canvas's own hit test, so it would reach a freed element if
        // the canvas still held an old one.
        mouse(table->getValueCanvas(), wxEVT_MOTION, centre(table->getValueScopes().front()));
        EXPECT_TRUE(hovered(table->getValueScopes().front()));
        frame->Destroy();
        frame = nullptr;
        vntest::pumpEvents(10);
    }
}

TEST(PaintedCell, PaintsHoverOnlyWhereItsTypeSaysAndReadsTheSlots) {
    // Serves as label and tool tip source at once. The prefix tells which of the two providers a
    // cell has asked, and the text shows the column and row it passed.
    struct Provider : TableCellLabelProvider, TableCellToolTipProvider {
        explicit Provider(wxString prefix) : prefix(prefix) {}
        wxString getLabel(int column, int row) override { return prefix + wxString::Format("%d,%d", column, row); }
        wxString getToolTip(int column, int row) override { return "tip " + getLabel(column, row); }
        wxString prefix;
    } first("a"), second("b");
    // The cells get the addresses of these two pointers, not the providers. Pointing them
    // elsewhere changes what an existing cell shows, which is how a table can switch its data
    // without new cells. The pointers have to outlive the cells.
    TableCellLabelProvider* labels = &first;
    TableCellToolTipProvider* tips = &first;

    // A minimal parent whose one task is to hand its drawing context to the cell.
    struct Parent : DrawingSupport {
        void draw() override {}
        void use(wxDC* dc) { currentDc = dc; }
    };
    // The colour at the cell's centre and near its corner after painting.
    auto paint = [](PaintedCell& cell) {
        // As large as a cell in the normal style, and cleared to white, so a cell that paints no
        // background leaves the pixel white.
        wxBitmap bitmap(44, 44, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        Parent parent;
        parent.use(&dc);
        cell.DrawingSupport::draw(&parent, wxPoint(0, 0));
        // The bitmap has to be released from the drawing context before it is converted to an
        // image.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        // The pixel at (2, 2) lies near the corner, away from the label text, so it shows the
        // hover fill or the white ground.
        return wxColour(image.GetRed(2, 2), image.GetGreen(2, 2), image.GetBlue(2, 2));
    };
    const wxColour fill(248, 220, 160);
    struct Case {
        PaintedCell::Type type;
        bool paintsHover;
    };
    for (const Case& test : {Case{PaintedCell::VALUE, true}, Case{PaintedCell::SUM, false},
                             Case{PaintedCell::ROW_BAND, true}, Case{PaintedCell::COLUMN_BAND, true},
                             Case{PaintedCell::SUM_BAND, true}}) {
        SCOPED_TRACE(test.type);
        // Bands carry no text, so they get no provider slots and must return empty labels and tool
        // tips.
        const bool band = test.type != PaintedCell::VALUE && test.type != PaintedCell::SUM;
        PaintedCell cell(1.0, ElementStyle::normal, 0, 2, 1, band ? nullptr : &labels, band ? nullptr : &tips, test.type);
        cell.render();
        EXPECT_EQ(cell.getSize(), wxSize(44, 44));
        EXPECT_EQ(paint(cell), *wxWHITE);
        cell.setHovered(wxPoint(5, 5));
        // A sum does not paint the hover itself; the band belonging to it does.
        EXPECT_EQ(paint(cell) == fill, test.paintsHover);
        cell.unsetHoveredScope();
        EXPECT_EQ(paint(cell), *wxWHITE);
        EXPECT_EQ(cell.getLabel(), band ? wxString() : wxString("a2,1"));
        EXPECT_EQ(cell.getToolTip(wxPoint()), band ? wxString() : wxString("tip a2,1"));
    }
    // A sum has no place on one axis and passes -1 there; the cell hands that number on to the
    // provider unchanged.
    PaintedCell cell(1.0, ElementStyle::xsmall, 0, -1, 3, &labels, &tips, PaintedCell::SUM);
    cell.render();
    EXPECT_EQ(cell.getSize(), wxSize(32, 32));
    // Swapped after the cell was made and rendered. The new prefix in the label shows that the
    // cell reads through the slots when asked and keeps no copy of the provider.
    labels = &second;
    tips = &second;
    EXPECT_EQ(cell.getLabel(), wxString("b-1,3"));
    EXPECT_EQ(cell.getToolTip(wxPoint()), wxString("tip b-1,3"));
}
