#pragma once
// One statistics table: texts or groups against codes (type 0, calculations
// 1 to 4) or codes against codes (type 1, calculation 5). The table is its
// own filter. Its owner runs createComponents, layoutComponents,
// connectComponents and initComponents after construction, in this order.
//
// A control panel (calculation, aggregation, reset) sits in the top left
// corner; prompts offer to fill an empty filter; six canvases show the
// column headers, the row headers, the value grid, the column sums, the row
// sums and the total; two own scroll bars move them. The numbers come from
// one data object per calculation, which the table owns. Every painted cell
// reads its label and tool tip through the two provider slots, so switching
// the calculation retargets the slots and rebuilds nothing.
//
// Project changes: deleted rows and columns leave the filter at the next
// update(), which does nothing while the table is inactive or inside a
// command context bracket; the bracket's end and the next activation catch
// up. New names and colours repaint only the header canvases.
#include <wx/panel.h>

#include <boost/smart_ptr/owner_less.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "commands/CommandEvent.h"
#include "data/Calculation.h"
#include "data/Code.h"
#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/Group.h"
#include "data/GroupRegistryObserver.h"
#include "filters/gui/TableFilter.h"
#include "gui/PPISupport.h"
#include "gui/Painted.h"
#include "gui/Scrollable.h"
#include "mainframe/VisibilitySwitcher.h"
#include "statistics/TableCellProviders.h"
#include "statistics/gui/PaintedCell.h"
#include "style/BaseSize.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/RelationalDataActionObserveable.h"
#include "utils/signals/TableActionObserveable.h"
#include "utils/signals/VnCanvasActionObserveable.h"

class DropDownCtrl;
class DropDownOption;
class ScrollBar;
class TableData;
class Text;
class VnButton;
class VnCanvas;
class VnExtendedLabel;
class VnVerticalLabel;
class wxBoxSizer;
class wxScrollEvent;

class Table : public wxPanel,
              public DocumentRegistryObserver,
              public TableFilter,
              public PPISupport,
              public Scrollable,
              public TableActionObserveable,
              public CodeRegistryObserver,
              public CommandObserver,
              public GroupRegistryObserver,
              public ActionListener {
public:
    enum Type { TEXTS_BY_CODES = 0, CODES_BY_CODES = 1 };

    // Control ids; the buttons and drop-downs reach onButton through them.
    static constexpr int AGGREGATION_ID = 102;
    static constexpr int ALL_CODES_ID = 103;
    static constexpr int ALL_TEXTS_ID = 104;
    static constexpr int CALCULATION_ID = 168;
    static constexpr int H_SCROLL_ID = 170;
    static constexpr int V_SCROLL_ID = 171;
    static constexpr int RESET_ID = 234;

    Table(wxWindow* parent, const Type& type);
    ~Table() override;

    // Builds a table and runs its four set-up steps.
    static Table* create(wxWindow* parent, const Type& type);

    void createComponents() override;
    virtual void layoutComponents();
    void connectComponents() override;
    void initComponents() override;

    Type getType() const { return type; }
    Calculation getCalculation() const { return calculation; }

    // Stores a changed flag, announces ACTIVATE or DEACTIVATE on the filter
    // side, passes the flag on to the current calculation's data and, when
    // activating, catches up with what waited.
    void setActive(bool value) override;

    // The data of the current calculation.
    TableData* getTableData() const;

    // --- view set-up
    void addScalableWhitePanel(wxBoxSizer* sizer, const BaseSize<wxSize>& size);
    void createI18NLabelKeys();
    // Prompts, headers, reset button and aggregation labels after the filter.
    void updateVisibilities();
    void markForUpdate(VnCanvas* canvas);
    // Repaints the table with every canvas drawn anew.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    // --- behaviour
    void onButton(wxCommandEvent& event);
    void switchCalculation();
    void switchCalculation(Calculation value);
    void updateAggregation();
    void applyFilter() override;
    void calculateCells();
    // All texts of the active project instead of the data's texts and
    // groups, with all groups too when asked; codes and flags stay.
    TableFilterData enrichWithTexts(TableFilterData data, bool withGroups) const;
    SlotResult onFilterItem(VnCanvasActionSlotData data);
    SlotResult onCell(VnCanvasActionSlotData data);
    SlotResult onDataChange(RelationalDataActionSlotData data);
    // Repaints what was marked and takes deleted items out of the filter;
    // nothing while inactive or inside a context bracket.
    void update();

    void afterCreateCode(Code* code) override;
    void beforeDeleteCode(Code* code) override;
    void beforeDeleteDocument(Document* document) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void afterUpdateDocument(DocumentEvent event) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void onCommandEvent(CommandEvent* event) override;

    // --- canvases
    wxSize getScrollViewSize() override;
    wxSize getScrollSize() override;
    void scroll(int position) override;
    void hscroll(const int& position);
    void onVScrollEvent(wxScrollEvent& event);
    void onHScrollEvent(wxScrollEvent& event);
    // Rebuilds every painted element from the current data object, but for
    // the value cells, which render() makes for the part of the grid in view.
    void createScopes();
    // Measures, places and hands the elements to the canvases, keeping the
    // first visible row and column chip in place.
    void render();
    void renderAndRefresh();
    void updateSizes() override;
    SlotResult onMouseMoved(VnCanvasActionSlotData data);
    SlotResult onCanvasLeft(VnCanvasActionSlotData data);
    void syncHovers();
    void syncHovers(const VnCanvasActionObserveable* source);
    // Repaints what changed on the value and sum canvases.
    void refreshValueAndAggCanvas();

    // --- read by tests and by the table view
    VnCanvas* getColumnHeaderCanvas() const { return columnHeaderCanvas; }
    VnCanvas* getRowHeaderCanvas() const { return rowHeaderCanvas; }
    VnCanvas* getValueCanvas() const { return valueCanvas; }
    VnCanvas* getColumnSumCanvas() const { return columnSumCanvas; }
    VnCanvas* getRowSumCanvas() const { return rowSumCanvas; }
    VnCanvas* getTotalCanvas() const { return totalCanvas; }
    ScrollBar* getHScrollBar() const { return hScrollBar; }
    ScrollBar* getVScrollBar() const { return vScrollBar; }
    DropDownCtrl* getCalculationDropDown() const { return calculationDropDown; }
    DropDownCtrl* getAggregationDropDown() const { return aggregationDropDown; }
    VnButton* getResetButton() const { return resetButton; }
    VnButton* getAllCodesButton() const { return allCodesButton; }
    VnButton* getAllTextsButton() const { return allTextsButton; }
    VnExtendedLabel* getCodesLabel() const { return codesLabel; }
    wxPanel* getTextsPromptPanel() const { return textsPromptPanel; }
    wxPanel* getControlPanel() const { return controlPanel; }
    wxPanel* getColAggregationPanel() const { return colAggregationPanel; }
    wxPanel* getRowAggregationPanel() const { return rowAggregationPanel; }
    VnVerticalLabel* getColAggregationLabel() const { return colAggregationLabel; }
    VnExtendedLabel* getRowAggregationLabel() const { return rowAggregationLabel; }
    const PaintedScopeList& getColumnHeaderScopes() const { return columnHeaderScopes; }
    const PaintedScopeList& getRowHeaderScopes() const { return rowHeaderScopes; }
    const PaintedScopeList& getValueScopes() const { return valueScopes; }
    const PaintedScopeList& getColumnSumScopes() const { return columnSumScopes; }
    const PaintedScopeList& getRowSumScopes() const { return rowSumScopes; }
    const PaintedScopeList& getTotalScopes() const { return totalScopes; }
    const std::set<Calculation>& getCalculatedCalculations() const { return calculatedCalculations; }
    TableData* getData(Calculation value) const;
    TableCellLabelProvider* getLabelProvider() const { return labelProvider; }
    TableCellToolTipProvider* getToolTipProvider() const { return toolTipProvider; }
    bool isInsideContext() const { return insideContext; }
    int getCellGap() const { return cellGap ? *cellGap : 0; }
    // The painted elements alive now (the current generation with its value
    // cells, and the previous one until the render after a rebuild).
    std::size_t getLivePaintedCount() const {
        return painted.size() + previousPainted.size() + windowCells.size();
    }
    // The value cells that exist now: columns (x, width) by rows (y, height),
    // counted in grid places from the first column and row.
    wxRect getCellWindow() const { return cellWindow; }

private:
    // A label may reach this far past its cell sideways, never up or down.
    static constexpr int CELL_OVERFLOW = 16;

    void connectData(TableData* data);
    // The value cells exist only for a window of the grid around what the
    // value canvas shows; these keep it covering the view as it moves.
    //
    // The grid places that the value canvas shows at a scroll position,
    // widened by slack places on every side and clipped to the grid.
    wxRect cellWindowAt(const wxPoint& scrollPosition, int slack) const;
    // Makes the window cover what the scroll position shows, keeping the
    // cells that stay; true when it changed. The cells that left go to
    // leaving, to be freed once the canvas no longer holds them.
    bool moveCellWindow(const wxPoint& scrollPosition, bool always, std::vector<std::unique_ptr<Painted>>& leaving);
    // The scope of a rendered value cell at its grid place.
    PaintedScope placeCell(PaintedCell* cell, int columnPlace, int rowPlace);
    // valueScopes from the window's cells and the bands.
    void composeValueScopes();
    // Before the value canvas shows a scroll position or a new size.
    void showCellsAt(const wxPoint& scrollPosition);
    // Takes ownership of an element of the generation being built.
    template <typename T>
    T* keep(T* element) {
        painted.emplace_back(element);
        return element;
    }

    bool aggregationByCodes = false;
    Type type;
    std::map<Calculation, std::unique_ptr<TableData>> datas;
    std::map<Calculation, BaseSize<wxString>> rowAggregationLabels;
    std::map<Calculation, BaseSize<wxString>> colAggregationLabels;
    std::set<Calculation> calculatedCalculations;
    Calculation calculation;
    TableCellLabelProvider* labelProvider = nullptr;
    TableCellToolTipProvider* toolTipProvider = nullptr;

    VnExtendedLabel* codesLabel = nullptr;
    wxBoxSizer* codesPromptSizer = nullptr;
    VnButton* allCodesButton = nullptr;
    VisibilitySwitcher columnSwitcher;
    int codesPromptKey = 0;
    int columnHeadersKey = 0;
    VnExtendedLabel* textsLabel = nullptr;
    wxPanel* textsPromptPanel = nullptr;
    VnButton* allTextsButton = nullptr;
    VisibilitySwitcher rowSwitcher;
    int textsPromptKey = 0;
    int rowHeadersKey = 0;
    wxPanel* controlPanel = nullptr;
    wxPanel* resetPanel = nullptr;
    wxPanel* colAggregationPanel = nullptr;
    VnVerticalLabel* colAggregationLabel = nullptr;
    wxPanel* rowAggregationPanel = nullptr;
    VnExtendedLabel* rowAggregationLabel = nullptr;
    VnCanvas* columnHeaderCanvas = nullptr;
    VnCanvas* rowHeaderCanvas = nullptr;
    VnCanvas* valueCanvas = nullptr;
    VnCanvas* columnSumCanvas = nullptr;
    VnCanvas* rowSumCanvas = nullptr;
    VnCanvas* totalCanvas = nullptr;
    ScrollBar* hScrollBar = nullptr;
    ScrollBar* vScrollBar = nullptr;
    DropDownCtrl* calculationDropDown = nullptr;
    DropDownCtrl* aggregationDropDown = nullptr;
    VnButton* resetButton = nullptr;
    int* cellGap = nullptr;
    PaintedScopeList columnHeaderScopes;
    PaintedScopeList rowHeaderScopes;
    PaintedScopeList valueScopes;
    PaintedScopeList columnSumScopes;
    PaintedScopeList rowSumScopes;
    PaintedScopeList totalScopes;
    std::set<VnCanvas*> canvasesToRefresh;
    std::set<boost::weak_ptr<Code>, boost::owner_less<boost::weak_ptr<Code>>> pendingDeletedCodes;
    std::set<boost::weak_ptr<Text>, boost::owner_less<boost::weak_ptr<Text>>> pendingDeletedTexts;
    std::set<boost::weak_ptr<Group>, boost::owner_less<boost::weak_ptr<Group>>> pendingDeletedGroups;
    bool insideContext = false;
    // The codes a deletion took out of the filter, with their places in its
    // list of codes: one that comes back (an undo or redo restores the very
    // code) goes back there. A filter change of the user's forgets them.
    std::map<boost::weak_ptr<Code>, int, boost::owner_less<boost::weak_ptr<Code>>> codesTakenOut;
    std::set<boost::weak_ptr<Code>, boost::owner_less<boost::weak_ptr<Code>>> pendingReturnedCodes;
    bool followingProject = false;

    // The options the drop-downs point to.
    std::vector<std::unique_ptr<DropDownOption>> calculationOptions;
    std::vector<std::unique_ptr<DropDownOption>> aggregationOptions;
    // The painted elements on the canvases, and the generation before the
    // last rebuild, which render() still asks for the remembered chips.
    std::vector<std::unique_ptr<Painted>> painted;
    std::vector<std::unique_ptr<Painted>> previousPainted;
    // The grid: row and column indices of the data in place order, the bands
    // (placed by render) and the window of value cells, row after row.
    std::vector<int> rowIndices;
    std::vector<int> columnIndices;
    PaintedScopeList rowBandScopes;
    PaintedScopeList columnBandScopes;
    wxRect cellWindow;
    std::vector<std::unique_ptr<PaintedCell>> windowCells;
    // From one value cell to the next (its size and the gap), as rendered.
    wxSize cellPitch;
    // The data object whose change signal onDataChange hears.
    TableData* connectedData = nullptr;
};
