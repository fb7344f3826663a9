// Construction, controls, layout and visibilities of the statistics table.
// Behaviour lives in TableBehaviour.cpp, the canvases in TableCanvases.cpp.
#include "statistics/gui/Table.h"

#include <wx/event.h>
#include <wx/sizer.h>

#include <algorithm>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownOption.h"
#include "gui/ScrollBar.h"
#include "gui/VnButton.h"
#include "gui/VnCanvas.h"
#include "gui/VnExtendedLabel.h"
#include "statistics/FrequenceAbsoluteData.h"
#include "statistics/IntersectionData.h"
#include "statistics/OccurencePerTextData.h"
#include "statistics/PercentagesPerCodeData.h"
#include "statistics/PercentagesPerTextData.h"
#include "statistics/TableData.h"

namespace {
const wxColour GREY(236, 236, 236);

// Without loaded preferences the key itself is shown, so a control still has a text; the function
// of the same name in StatisticsTexts.h returns an empty string then.
wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

BaseSize<int> sized(int standard, int xsmall) { return BaseSize<int>(standard).xsmall(xsmall); }

const BaseSize<int> MARGIN_LEFT(24);
// The widths of the left columns add up: 24 margin, 280 corner and 24 gap put the first value at
// 328 in the standard style. Rows of the layout that repeat these constants stay aligned when one
// of them changes.
const BaseSize<int> CORNER_WIDTH = sized(280, 240);
const BaseSize<int> CORNER_GAP = sized(24, 16);
const BaseSize<int> HEADER_HEIGHT = sized(203, 114);
const BaseSize<int> CELL_GAP = sized(4, 2);
const BaseSize<int> SUM_LENGTH = sized(44, 32);
const BaseSize<int> MARGIN_RIGHT = sized(30, 24);
const BaseSize<int> MARGIN_BOTTOM = sized(32, 24);
const BaseSize<int> PROMPT_GAP(9);
const BaseSize<int> OPTION_HEIGHT = sized(44, 32);
// A panel size of one free and one styled component.
BaseSize<wxSize> wide(const BaseSize<int>& width) {
    // The -1 leaves the height open, so wide(SUM_LENGTH) is (44, -1) in the standard style and
    // (32, -1) in xsmall.
    BaseSize<wxSize> size(wxSize(width.getStandard(), -1));
    size.xsmall(wxSize(width.get(ElementStyle::xsmall), -1));
    return size;
}
BaseSize<wxSize> high(const BaseSize<int>& height) {
    BaseSize<wxSize> size(wxSize(-1, height.getStandard()));
    size.xsmall(wxSize(-1, height.get(ElementStyle::xsmall)));
    return size;
}
// For canvases: their best size is their whole content, so the dimension
// that the sizer stretches starts from 0 instead of being left free.
BaseSize<wxSize> canvasSize(const BaseSize<int>& width, const BaseSize<int>& height) {
    // A free length of -1 is raised to 0: canvasSize(free, HEADER_HEIGHT) gives (0, 203) in the
    // standard style.
    BaseSize<wxSize> size(wxSize(std::max(0, width.getStandard()), std::max(0, height.getStandard())));
    size.xsmall(wxSize(std::max(0, width.get(ElementStyle::xsmall)), std::max(0, height.get(ElementStyle::xsmall))));
    return size;
}
BaseSize<wxSize> box(const BaseSize<int>& width, const BaseSize<int>& height) {
    BaseSize<wxSize> size(wxSize(width.getStandard(), height.getStandard()));
    size.xsmall(wxSize(width.get(ElementStyle::xsmall), height.get(ElementStyle::xsmall)));
    return size;
}
}  // namespace

// Builds the data side alone; the controls do not exist until create() has run its further steps.
Table::Table(wxWindow* parent, const Type& type)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      type(type),
      calculation(Calculation::ABSOLUTE_FREQUENCIES) {
    // The keys name the groups that the two switchers show or hide. They must exist before
    // layoutComponents registers windows and sizers under them.
    codesPromptKey = VisibilitySwitcher::createId();
    columnHeadersKey = VisibilitySwitcher::createId();
    textsPromptKey = VisibilitySwitcher::createId();
    rowHeadersKey = VisibilitySwitcher::createId();
    // One data object per offered calculation lives as long as the table, so a change of
    // calculation can pick another object instead of building one. The chosen calculation must
    // have an entry here, or getTableData() returns null.
    if (type == TEXTS_BY_CODES) {
        datas[Calculation::ABSOLUTE_FREQUENCIES] = std::make_unique<FrequenceAbsoluteData>();
        datas[Calculation::PERCENTAGES_PER_TEXT] = std::make_unique<PercentagesPerTextData>();
        datas[Calculation::PERCENTAGES_PER_CODE] = std::make_unique<PercentagesPerCodeData>();
        datas[Calculation::OCCURRENCE_PER_TEXT] = std::make_unique<OccurencePerTextData>();
    } else {
        datas[Calculation::INTERSECTIONS] = std::make_unique<IntersectionData>();
        calculation = Calculation::INTERSECTIONS;
    }
    // All objects get the same setting, so that switching the calculation does not change how
    // codes are aggregated.
    for (auto& [key, data] : datas) data->setAggregationByCodes(aggregationByCodes);
    // Both slots refer to the data of the current calculation, seen through its two provider
    // bases. Whoever changes the calculation has to move both together with the connection made by
    // connectData, or labels, tooltips and change signals come from different objects.
    labelProvider = getTableData();
    toolTipProvider = getTableData();
    createI18NLabelKeys();
    connectData(getTableData());
}

// Cuts the incoming signals and notifications first and takes the controls apart afterwards, so
// that no handler runs on a table that is half gone.
Table::~Table() {
    disconnectActionSlots();
    CommandRegistry::deregisterObserver(static_cast<CommandObserver&>(*this));
    DocumentRegistry::deregisterObserver(*this);
    CodeRegistry::deregisterObserver(*this);
    GroupRegistry::deregisterObserver(*this);
    // The canvases are destroyed with the panel after this body: empty them
    // first, so that nothing points to the elements released below.
    for (VnCanvas* canvas :
         {columnHeaderCanvas, rowHeaderCanvas, valueCanvas, columnSumCanvas, rowSumCanvas, totalCanvas})
        if (canvas) canvas->clearAndBulkInsert({});
    // These four go before the members do. The drop-downs were given raw pointers to options owned
    // by calculationOptions and aggregationOptions, and the bars hold this table as scroll object.
    // Left to the wxPanel destructor, they would outlive both, since members are destroyed before
    // the base class deletes its child windows.
    if (hScrollBar) hScrollBar->Destroy();
    if (vScrollBar) vScrollBar->Destroy();
    if (calculationDropDown) calculationDropDown->Destroy();
    if (aggregationDropDown) aggregationDropDown->Destroy();
}

// The order is fixed: the layout puts existing windows into sizers, connecting binds to them, and
// the initial state needs the switchers that the layout filled. The table is a child window of
// parent, which deletes it.
Table* Table::create(wxWindow* parent, const Type& type) {
    auto* table = new Table(parent, type);
    table->createComponents();
    table->layoutComponents();
    table->connectComponents();
    table->initComponents();
    return table;
}

TableData* Table::getTableData() const { return getData(calculation); }

// Null for a calculation this table type does not offer, such as INTERSECTIONS in a TEXTS_BY_CODES
// table.
TableData* Table::getData(Calculation value) const {
    auto it = datas.find(value);
    return it == datas.end() ? nullptr : it->second.get();
}

// Keeps at most one data object connected. The old one is released first, so passing the same
// object again does not double its signals, and null just disconnects.
void Table::connectData(TableData* data) {
    if (connectedData) connectedData->disconnectRelationalDataAction(RelationalDataAction::CHANGED, &Table::onDataChange, this);
    connectedData = data;
    if (data) data->connectRelationalDataAction(RelationalDataAction::CHANGED, &Table::onDataChange, this);
}

// Fills the labels of all five calculations whatever the table type, so a lookup by any valid
// calculation finds its text. A null second key leaves the xsmall text unset.
void Table::createI18NLabelKeys() {
    auto label = [](const char* key, const char* xsmallKey) {
        BaseSize<wxString> text(uiText(key));
        if (xsmallKey) text.xsmall(uiText(xsmallKey));
        return text;
    };
    using C = Calculation;
    rowAggregationLabels[C::ABSOLUTE_FREQUENCIES] = label("CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_ROW", nullptr);
    // Column labels stand upright in the header row, whose height falls from 203 to 114 in xsmall,
    // so some of them bring a shorter text. Row labels lie in the 280 (240) wide corner and do
    // without.
    colAggregationLabels[C::ABSOLUTE_FREQUENCIES] =
        label("CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL", "CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL_SHORT");
    rowAggregationLabels[C::PERCENTAGES_PER_TEXT] = label("CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_ROW", nullptr);
    colAggregationLabels[C::PERCENTAGES_PER_TEXT] = label("CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL", nullptr);
    rowAggregationLabels[C::PERCENTAGES_PER_CODE] = label("CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW", nullptr);
    colAggregationLabels[C::PERCENTAGES_PER_CODE] =
        label("CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL", "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL_SHORT");
    rowAggregationLabels[C::OCCURRENCE_PER_TEXT] = label("CALCULATION_OCCURENCE_AGG_ROW", nullptr);
    colAggregationLabels[C::OCCURRENCE_PER_TEXT] = label("CALCULATION_OCCURENCE_AGG_COL", nullptr);
    rowAggregationLabels[C::INTERSECTIONS] = label("CALCULATION_INTERSECTION_AGG", nullptr);
    colAggregationLabels[C::INTERSECTIONS] = label("CALCULATION_INTERSECTION_AGG", "CALCULATION_INTERSECTION_AGG_SHORT");
}

// Makes the windows and their colours but no sizers; positions and scaled sizes come from
// layoutComponents.
void Table::createComponents() {
    // Has to come before the child panels, as several of them copy GetBackgroundColour() of the
    // table below.
    SetBackgroundColour(GREY);
    controlPanel = new wxPanel(this, wxID_ANY);
    resetPanel = new wxPanel(controlPanel, wxID_ANY);
    resetPanel->SetBackgroundColour(GetBackgroundColour());

    codesLabel = new VnExtendedLabel(this, uiText("FILTER_CODES"));
    allCodesButton = new VnButton(this, ALL_CODES_ID, uiText("FILTER_ALL_CODES"), wxALIGN_CENTER);

    // The texts prompt has a panel of its own, so the row switcher can handle label and button as
    // one window. The codes prompt sits directly on the table and is switched through its sizer
    // instead.
    textsPromptPanel = new wxPanel(this, wxID_ANY);
    textsPromptPanel->SetBackgroundColour(GetBackgroundColour());
    textsLabel = new VnExtendedLabel(textsPromptPanel, uiText("FILTER_TEXTS_AND_GROUPS"));
    allTextsButton = new VnButton(textsPromptPanel, ALL_TEXTS_ID, uiText("FILTER_ALL_TEXTS"), wxALIGN_CENTER);

    // The table owns the options through unique_ptr; growing the vector moves the pointers, not
    // the options, so the raw pointers collected for the drop-down stay valid.
    auto calculationOption = [this](Calculation value, const char* title, const char* details) {
        calculationOptions.push_back(
            std::make_unique<TypedDropDownOption<Calculation>>(uiText(title), uiText(details), value));
    };
    if (type == TEXTS_BY_CODES) {
        calculationOption(Calculation::ABSOLUTE_FREQUENCIES, "CALCULATION_FREQUENCY_ABSOLUTE",
                          "CALCULATION_FREQUENCY_ABSOLUTE_INFO");
        calculationOption(Calculation::PERCENTAGES_PER_TEXT, "CALCULATION_PERCENTAGES_PER_TEXT",
                          "CALCULATION_PERCENTAGES_PER_TEXT_INFO");
        calculationOption(Calculation::PERCENTAGES_PER_CODE, "CALCULATION_PERCENTAGES_PER_CODE",
                          "CALCULATION_PERCENTAGES_PER_CODE_INFO");
        calculationOption(Calculation::OCCURRENCE_PER_TEXT, "CALCULATION_OCCURENCE_PER_TEXT",
                          "CALCULATION_OCCURENCE_PER_TEXT_INFO");
    } else {
        calculationOption(Calculation::INTERSECTIONS, "CALCULATION_INTERSECTION", "CALCULATION_INTERSECTION_INFO");
    }
    std::vector<DropDownOption*> options;
    for (auto& option : calculationOptions) options.push_back(option.get());
    // The first option is the preselected one, so it must stand for the calculation set in the
    // constructor: ABSOLUTE_FREQUENCIES or INTERSECTIONS. Reordering the calls above would show a
    // choice that differs from the data.
    calculationDropDown = new DropDownCtrl(controlPanel, CALCULATION_ID, options, options.front(), OPTION_HEIGHT);
    calculationDropDown->createComponents();
    calculationDropDown->connectComponents();
    calculationDropDown->initComponents();
    calculationDropDown->setFont(ENTITY_FONT);

    aggregationOptions.push_back(std::make_unique<TypedDropDownOption<bool>>(
        uiText("CALCULATION_AGGREGATION_OFF"), uiText("CALCULATION_AGGREGATION_OFF_DETAILS"), false));
    aggregationOptions.push_back(std::make_unique<TypedDropDownOption<bool>>(
        uiText("CALCULATION_AGGREGATION_ON"), uiText("CALCULATION_AGGREGATION_ON_DETAILS"), true));
    // Drops the collected pointers alone; the calculation options themselves stay with their
    // owner.
    options.clear();
    for (auto& option : aggregationOptions) options.push_back(option.get());
    // The index relies on the order of the two push_back calls: 0 is off, 1 is on.
    aggregationDropDown = new DropDownCtrl(controlPanel, AGGREGATION_ID, options,
                                           options[aggregationByCodes ? 1 : 0], OPTION_HEIGHT);
    aggregationDropDown->createComponents();
    aggregationDropDown->connectComponents();
    aggregationDropDown->initComponents();

    resetButton = new VnButton(resetPanel, RESET_ID, uiText("RESET_FILTER"), wxALIGN_CENTER);

    colAggregationPanel = new wxPanel(this, wxID_ANY);
    colAggregationPanel->SetBackgroundColour(GetBackgroundColour());
    // Both aggregation labels start empty; initComponents gives them the text of the current
    // calculation.
    colAggregationLabel = new VnVerticalLabel(colAggregationPanel, wxString());
    rowAggregationPanel = new wxPanel(this, wxID_ANY);
    rowAggregationPanel->SetBackgroundColour(GetBackgroundColour());
    rowAggregationLabel = new VnExtendedLabel(rowAggregationPanel, wxString());

    auto canvas = [this] { return new VnCanvas(this, -1, wxTAB_TRAVERSAL, wxEmptyString, true); };
    columnHeaderCanvas = canvas();
    rowHeaderCanvas = canvas();
    valueCanvas = canvas();
    columnSumCanvas = canvas();
    rowSumCanvas = canvas();
    totalCanvas = canvas();
    valueCanvas->setSkipRefresh(true);
    columnSumCanvas->setSkipRefresh(true);
    rowSumCanvas->setSkipRefresh(true);
    // The scrolling canvases keep their pixels: a scroll step draws only the
    // cells that come into view, a hover or a new number only its cells. A
    // label may reach past its cell sideways, never up or down.
    for (VnCanvas* scrolled : {columnHeaderCanvas, rowHeaderCanvas, valueCanvas, columnSumCanvas, rowSumCanvas})
        scrolled->enablePixelCache(wxSize(CELL_OVERFLOW, 0));

    hScrollBar = new ScrollBar(this, H_SCROLL_ID);
    vScrollBar = new ScrollBar(this, V_SCROLL_ID);
    // The table itself, not a single canvas, is the scroll object of both bars, because headers,
    // values and sums lie on separate canvases. The flag is true for the vertical bar.
    hScrollBar->setScrollObject(this, false);
    vScrollBar->setScrollObject(this, true);

    for (VnExtendedLabel* label : {codesLabel, textsLabel}) {
        label->SetBackgroundColour(GREY);
        label->setFont(FILTER_NORMAL_FONT);
    }
    // The list type is spelled out because the pointers have different classes, from which a plain
    // braced list could not deduce one type. Grey marks the controls and headers, white the
    // values, the sums and the bars.
    for (wxWindow* window : std::initializer_list<wxWindow*>{controlPanel, columnHeaderCanvas, rowHeaderCanvas})
        window->SetBackgroundColour(GREY);
    for (wxWindow* window : std::initializer_list<wxWindow*>{valueCanvas, rowSumCanvas, vScrollBar, columnSumCanvas,
                                                               totalCanvas, hScrollBar})
        window->SetBackgroundColour(*wxWHITE);
}

// Fills a gap with white. A spacer would let the grey of the table show through, which is why the
// layout uses spacers in the grey parts and these panels in the white ones.
void Table::addScalableWhitePanel(wxBoxSizer* sizer, const BaseSize<wxSize>& size) {
    auto* panel = new NoKeyPanel(this, wxID_ANY);
    panel->SetBackgroundColour(*wxWHITE);
    addScalablePanel(panel, size);
    sizer->Add(panel, 0, wxEXPAND);
}

// Stacks nine horizontal rows that each repeat the same sequence of widths, so that headers,
// values, sums and scroll bar line up without a grid sizer. A width changed in one row has to be
// changed in the others too.
void Table::layoutComponents() {
    cellGap = addScalableSize(CELL_GAP);
    const BaseSize<int> free(-1);
    // A white panel that takes the rest of its row.
    auto stretchWhite = [this](wxBoxSizer* row, const BaseSize<wxSize>& size) {
        addScalableWhitePanel(row, size);
        // The panel was added with proportion 0 and is the last item of the row, so it is raised
        // to 1 here; nothing may be added in between.
        row->GetItem(row->GetItemCount() - 1)->SetProportion(1);
    };

    auto* rows = new wxBoxSizer(wxVERTICAL);
    std::vector<wxBoxSizer*> row;
    for (int i = 0; i < 9; ++i) {
        row.push_back(new wxBoxSizer(wxHORIZONTAL));
        // The body, at index 3, alone takes the spare height; the other rows keep the height of
        // their contents.
        rows->Add(row.back(), i == 3 ? 1 : 0, wxEXPAND);
    }

    // 1 top margin
    row[0]->AddStretchSpacer(1);
    // Besides continuing the white strip at the right edge, this panel gives the row its height of
    // 32 (24), since the stretch spacer has none.
    addScalableWhitePanel(row[0], box(MARGIN_RIGHT, MARGIN_BOTTOM));

    // 2 header
    addScalableSpacer(row[1], MARGIN_LEFT);
    addScalablePanel(controlPanel, box(CORNER_WIDTH, HEADER_HEIGHT));
    row[1]->Add(controlPanel, 0, wxEXPAND);
    addScalableSpacer(row[1], CORNER_GAP);
    addScalablePanel(columnHeaderCanvas, canvasSize(free, HEADER_HEIGHT));
    // Stretches in width alone: its height comes from the registered canvas size, and its width
    // starts at 0 and takes what the row has left.
    row[1]->Add(columnHeaderCanvas, 1);
    // The item is kept because a spacer is no window: the switcher needs it to hide this gap
    // together with the column headers.
    wxSizerItem* headerGap = addScalableSpacer(row[1], CELL_GAP);
    addScalablePanel(colAggregationPanel, wide(SUM_LENGTH));
    row[1]->Add(colAggregationPanel, 0, wxEXPAND);
    codesPromptSizer = new wxBoxSizer(wxVERTICAL);
    // Competes with the column header canvas for the free width, both having proportion 1. That
    // works because the column switcher shows one of the two at a time.
    row[1]->Add(codesPromptSizer, 1);
    addScalableSpacer(row[1], MARGIN_LEFT);
    addScalableWhitePanel(row[1], wide(MARGIN_RIGHT));

    // 3 header gap
    row[2]->AddStretchSpacer(1);
    addScalableWhitePanel(row[2], box(MARGIN_RIGHT, CORNER_GAP));

    // 4 body
    addScalableSpacer(row[3], MARGIN_LEFT);
    addScalablePanel(rowHeaderCanvas, canvasSize(CORNER_WIDTH, free));
    row[3]->Add(rowHeaderCanvas, 0, wxEXPAND);
    // As wide as the row header canvas it stands in for, so the values begin at the same place
    // whichever of the two is shown.
    addScalablePanel(textsPromptPanel, wide(CORNER_WIDTH));
    row[3]->Add(textsPromptPanel, 0, wxEXPAND);
    addScalableSpacer(row[3], CORNER_GAP);
    // An explicit minimum of 0 keeps the best size of the canvas, its whole content, from setting
    // the minimum size of the table. It needs no scaling.
    valueCanvas->SetMinSize(wxSize(0, 0));
    row[3]->Add(valueCanvas, 1, wxEXPAND);
    addScalableWhitePanel(row[3], wide(CELL_GAP));
    addScalablePanel(rowSumCanvas, canvasSize(SUM_LENGTH, free));
    row[3]->Add(rowSumCanvas, 0, wxEXPAND);
    addScalableWhitePanel(row[3], wide(MARGIN_LEFT));
    row[3]->Add(vScrollBar, 0, wxEXPAND);
    // Bar and strip together fill the column that is MARGIN_RIGHT wide in the other rows: with 30
    // in the standard style, a strip of 6 leaves 24 for the bar; in xsmall the margin is 24 and
    // the strip 0.
    addScalableWhitePanel(row[3], wide(sized(6, 0)));

    // 5 sum gap
    addScalableSpacer(row[4], MARGIN_LEFT);
    addScalableSpacer(row[4], CORNER_WIDTH);
    addScalableSpacer(row[4], CORNER_GAP);
    // One stretching panel covers values, gap, sums and right margin at once, as nothing in this
    // row has to be told apart.
    stretchWhite(row[4], high(CELL_GAP));

    // 6 sums
    addScalableSpacer(row[5], MARGIN_LEFT);
    addScalablePanel(rowAggregationPanel, box(CORNER_WIDTH, SUM_LENGTH));
    row[5]->Add(rowAggregationPanel, 0, wxEXPAND);
    addScalableSpacer(row[5], CORNER_GAP);
    addScalablePanel(columnSumCanvas, canvasSize(free, SUM_LENGTH));
    row[5]->Add(columnSumCanvas, 1, wxEXPAND);
    addScalableWhitePanel(row[5], wide(CELL_GAP));
    addScalablePanel(totalCanvas, canvasSize(SUM_LENGTH, SUM_LENGTH));
    row[5]->Add(totalCanvas, 0, wxEXPAND);
    addScalableWhitePanel(row[5], box(MARGIN_LEFT, SUM_LENGTH));
    addScalableWhitePanel(row[5], wide(MARGIN_RIGHT));

    // 7 bottom margin
    addScalableSpacer(row[6], MARGIN_LEFT);
    addScalableSpacer(row[6], CORNER_WIDTH);
    addScalableSpacer(row[6], CORNER_GAP);
    // Its height is left open; the panels 32 (24) high further along the row decide how tall the
    // margin is, and wxEXPAND stretches this one to match.
    stretchWhite(row[6], high(free));
    addScalableWhitePanel(row[6], wide(CELL_GAP));
    addScalableWhitePanel(row[6], box(SUM_LENGTH, MARGIN_BOTTOM));
    addScalableWhitePanel(row[6], box(MARGIN_LEFT, MARGIN_BOTTOM));
    addScalableWhitePanel(row[6], wide(MARGIN_RIGHT));

    // 8 scroll bar
    addScalableWhitePanel(row[7], wide(MARGIN_LEFT));
    addScalableWhitePanel(row[7], wide(CORNER_WIDTH));
    addScalableWhitePanel(row[7], wide(CORNER_GAP));
    // With the three left widths before it and the right widths after it, the bar spans exactly
    // the value canvas. White panels replace the spacers of the upper rows, so this row is white
    // up to the left edge.
    row[7]->Add(hScrollBar, 1, wxEXPAND);
    addScalableWhitePanel(row[7], wide(CELL_GAP));
    addScalableWhitePanel(row[7], wide(SUM_LENGTH));
    addScalableWhitePanel(row[7], wide(MARGIN_LEFT));
    addScalableWhitePanel(row[7], wide(MARGIN_RIGHT));

    // 9
    stretchWhite(row[8], high(sized(8, 0)));

    // Inside the control panel.
    auto* control = new wxBoxSizer(wxVERTICAL);
    control->Add(calculationDropDown, 0, wxEXPAND);
    addScalableSpacer(control, PROMPT_GAP);
    control->Add(aggregationDropDown, 0, wxEXPAND);
    addScalableSpacer(control, PROMPT_GAP);
    auto* reset = new wxBoxSizer(wxHORIZONTAL);
    reset->AddStretchSpacer(1);
    resetButton->setHeightBase(OPTION_HEIGHT);
    // updateVisibilities hides this button while the filter is empty. Its space stays reserved, so
    // the panel does not collapse and shift when the button comes back.
    reset->Add(resetButton, 0, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    resetPanel->SetSizer(reset);
    control->Add(resetPanel, 0, wxEXPAND);
    addScalableSpacer(control, CORNER_GAP);
    control->AddStretchSpacer(1);
    controlPanel->SetSizer(control);

    auto* colAggregation = new wxBoxSizer(wxHORIZONTAL);
    colAggregation->Add(colAggregationLabel, 1, wxEXPAND);
    colAggregationLabel->setFont(ENTITY_FONT);
    colAggregationPanel->SetSizer(colAggregation);

    codesLabel->setHeightBase(OPTION_HEIGHT);
    codesPromptSizer->Add(codesLabel, 0, wxALIGN_CENTER_HORIZONTAL);
    addScalableSpacer(codesPromptSizer, PROMPT_GAP);
    allCodesButton->setHeightBase(OPTION_HEIGHT);
    codesPromptSizer->Add(allCodesButton, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* textsPrompt = new wxBoxSizer(wxVERTICAL);
    textsLabel->setHeightBase(OPTION_HEIGHT);
    textsPrompt->Add(textsLabel, 0, wxALIGN_CENTER_HORIZONTAL);
    addScalableSpacer(textsPrompt, PROMPT_GAP);
    allTextsButton->setHeightBase(OPTION_HEIGHT);
    textsPrompt->Add(allTextsButton, 0, wxALIGN_CENTER_HORIZONTAL);
    textsPromptPanel->SetSizer(textsPrompt);

    auto* rowAggregation = new wxBoxSizer(wxVERTICAL);
    rowAggregationLabel->setHeightBase(OPTION_HEIGHT);
    rowAggregationLabel->setFont(ENTITY_FONT);
    rowAggregation->Add(rowAggregationLabel, 1, wxEXPAND);
    rowAggregationPanel->SetSizer(rowAggregation);

    // Everything under one key appears and disappears together: the column headers bring their gap
    // and the aggregation panel with them. This has to follow the code above, which creates the
    // sizers and the gap item.
    columnSwitcher.addSizer(codesPromptKey, codesPromptSizer);
    columnSwitcher.addWindow(columnHeadersKey, columnHeaderCanvas);
    columnSwitcher.addSizerItem(columnHeadersKey, headerGap);
    columnSwitcher.addWindow(columnHeadersKey, colAggregationPanel);
    rowSwitcher.addWindow(textsPromptKey, textsPromptPanel);
    rowSwitcher.addWindow(rowHeadersKey, rowHeaderCanvas);

    SetSizer(rows);
}

// Ties the finished controls to the handlers. What is registered with the registries here must be
// taken off again in the destructor.
void Table::connectComponents() {
    // The bars queue scroll events under the command event type.
    hScrollBar->Bind(wxEVT_SCROLLBAR, [this](wxCommandEvent& event) {
        // wxScrollEvent derives from wxCommandEvent, so the cast recovers the position data; an
        // event of another class gives null and is ignored.
        if (auto* scroll = dynamic_cast<wxScrollEvent*>(&event)) onHScrollEvent(*scroll);
    });
    vScrollBar->Bind(wxEVT_SCROLLBAR, [this](wxCommandEvent& event) {
        if (auto* scroll = dynamic_cast<wxScrollEvent*>(&event)) onVScrollEvent(*scroll);
    });

    // A click on either header canvas goes to the same handler. The header canvases get no pointer
    // handlers here, and the total canvas gets none at all.
    columnHeaderCanvas->connectVnCanvasAction(VnCanvasAction::LEFT_CLICK, &Table::onFilterItem, this);
    columnSumCanvas->connectVnCanvasAction(VnCanvasAction::MOUSE_MOVED_ON_CANVAS, &Table::onMouseMoved, this);
    columnSumCanvas->connectVnCanvasAction(VnCanvasAction::MOUSE_LEFT_CANVAS, &Table::onCanvasLeft, this);
    rowHeaderCanvas->connectVnCanvasAction(VnCanvasAction::LEFT_CLICK, &Table::onFilterItem, this);
    rowSumCanvas->connectVnCanvasAction(VnCanvasAction::MOUSE_MOVED_ON_CANVAS, &Table::onMouseMoved, this);
    rowSumCanvas->connectVnCanvasAction(VnCanvasAction::MOUSE_LEFT_CANVAS, &Table::onCanvasLeft, this);
    // Values and both sum canvases share the move and leave handlers, so the table can treat the
    // pointer alike on all three; clicks are taken from the value canvas alone.
    valueCanvas->connectVnCanvasAction(VnCanvasAction::LEFT_CLICK, &Table::onCell, this);
    valueCanvas->connectVnCanvasAction(VnCanvasAction::MOUSE_MOVED_ON_CANVAS, &Table::onMouseMoved, this);
    valueCanvas->connectVnCanvasAction(VnCanvasAction::MOUSE_LEFT_CANVAS, &Table::onCanvasLeft, this);
    valueCanvas->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // A larger canvas uncovers cells at an unchanged scroll position, so the visible part is
        // worked out again. Skip() lets the size handling of the canvas itself go on; without it
        // this handler would swallow the event.
        showCellsAt(valueCanvas->getScrollPos());
        event.Skip();
    });

    // Command events travel up from child windows, so binding on the table also catches controls
    // nested in the control panel. Text events share the handler, and the ids given in
    // createComponents tell the senders apart.
    Bind(wxEVT_BUTTON, &Table::onButton, this);
    Bind(wxEVT_TEXT, &Table::onButton, this);

    // Registration comes at the end, when the controls a notification may touch are in place.
    CommandRegistry::enregisterObserver(static_cast<CommandObserver&>(*this), true);
    DocumentRegistry::enregisterObserver(*this, true);
    CodeRegistry::enregisterObserver(*this, true);
    GroupRegistry::enregisterObserver(*this, true);
}

void Table::initComponents() {
    updateVisibilities();
    // Indexing with the calculation finds an entry because createI18NLabelKeys ran in the
    // constructor; a missing one would silently be added with a default label.
    colAggregationLabel->setLabel(colAggregationLabels[calculation]);
    rowAggregationLabel->setLabel(rowAggregationLabels[calculation]);
    enableElementStyleAutoUpdate(false);
    // Comes last, after the layout has registered the scalable sizes and the labels have their
    // texts.
    updatePPI();
}

// Derives what is shown from the filter alone, so it can be called again after any filter change.
// For example, with two codes and no text or group in a TEXTS_BY_CODES table, the column headers
// appear beside the texts prompt, the reset button shows and both aggregation labels stay hidden.
void Table::updateVisibilities() {
    const FilterData filter = getFilterData();
    columnSwitcher.showOnly(filter.codesEmpty() ? codesPromptKey : columnHeadersKey);
    resetButton->Show(!filter.empty());
    // A group is enough to make rows, even when no single text is chosen.
    const bool rows = !filter.textsEmpty() || !filter.groupsEmpty();
    if (type == TEXTS_BY_CODES) {
        rowSwitcher.showOnly(rows ? rowHeadersKey : textsPromptKey);
        const bool labels = !filter.codesEmpty() && rows;
        rowAggregationLabel->Show(labels);
        colAggregationLabel->Show(labels);
    } else {
        // This table type has codes on both axes, so it needs no texts prompt, and the codes alone
        // decide about the labels.
        rowSwitcher.showOnly(rowHeadersKey);
        rowAggregationLabel->Show(!filter.codesEmpty());
        colAggregationLabel->Show(!filter.codesEmpty());
    }
    // The control panel has its own sizer and gets no size event when its size stays the same, so
    // laying out the table would not rearrange its contents.
    controlPanel->Layout();
    Layout();
}

// Collects canvases in a set, so marking one several times leaves a single entry.
void Table::markForUpdate(VnCanvas* canvas) { canvasesToRefresh.insert(canvas); }

// The canvases are refreshed completely even when rect names a part; rect limits the repaint of
// the panel alone. The null test covers a call that comes before createComponents has made the
// canvases.
void Table::Refresh(bool eraseBackground, const wxRect* rect) {
    // The canvases keep their pixels: a repaint of the table draws them anew.
    for (VnCanvas* canvas :
         {columnHeaderCanvas, rowHeaderCanvas, valueCanvas, columnSumCanvas, rowSumCanvas, totalCanvas})
        if (canvas) canvas->Refresh();
    wxPanel::Refresh(eraseBackground, rect);
}
