#include <gtest/gtest.h>

#include <vector>

#include "style/SharedStyle.h"
#include "support/WxPrinters.h"

namespace {
struct IntSizeRow {
    const char* name;
    const BaseSize<int>* size;
    int standard;
    int xsmall;  // the standard value where the constant has no xsmall entry
};
}  // namespace

TEST(SharedSizes, EveryStyledIntGivesItsTableValues) {
    const std::vector<IntSizeRow> rows = {
        {"SIZE_NONE", &SIZE_NONE, 0, 0},
        {"SIZE_ORIGIN", &SIZE_ORIGIN, 0, 0},
        {"SIZE_DEFAULT", &SIZE_DEFAULT, -1, -1},
        {"SIZE_BAR_HEIGHT", &SIZE_BAR_HEIGHT, 44, 32},
        {"SIZE_STATUS_HEIGHT", &SIZE_STATUS_HEIGHT, 44, 32},
        {"SIZE_BUTTON_PADDING", &SIZE_BUTTON_PADDING, 9, 9},
        {"SIZE_INPUT_HEIGHT", &SIZE_INPUT_HEIGHT, 32, 32},
        {"SIZE_GAP", &SIZE_GAP, 9, 9},
        {"SIZE_EDIT_BUTTON_WIDTH", &SIZE_EDIT_BUTTON_WIDTH, 70, 70},
        {"SIZE_SMALL_GAP", &SIZE_SMALL_GAP, 8, 8},
        {"SIZE_CODE_MANAGER_ADDEND", &SIZE_CODE_MANAGER_ADDEND, 5, 5},
        {"SIZE_LABEL_GAP", &SIZE_LABEL_GAP, 2, 1},
        {"SIZE_ROW_HEIGHT", &SIZE_ROW_HEIGHT, 44, 32},
        {"SIZE_MAIN_BUTTON_WIDTH", &SIZE_MAIN_BUTTON_WIDTH, 9, 9},
        {"SIZE_EDIT_BORDER_SMALL", &SIZE_EDIT_BORDER_SMALL, 2, 2},
        {"SIZE_EDIT_BORDER", &SIZE_EDIT_BORDER, 11, 11},
        {"SIZE_POPUP_GAP", &SIZE_POPUP_GAP, 5, 5},
        {"SIZE_DIALOG_PADDING", &SIZE_DIALOG_PADDING, 9, 9},
        {"SIZE_MESSAGE_PADDING", &SIZE_MESSAGE_PADDING, 20, 20},
        {"SIZE_EDITOR_MARGIN", &SIZE_EDITOR_MARGIN, 14, 14},
        {"SIZE_EDITOR_MARGIN_RIGHT", &SIZE_EDITOR_MARGIN_RIGHT, 24, 24},
        {"SIZE_MESSAGE_LABEL_GAP", &SIZE_MESSAGE_LABEL_GAP, 20, 20},
        {"SIZE_MESSAGE_CONTROL_GAP", &SIZE_MESSAGE_CONTROL_GAP, 20, 20},
        {"SIZE_HEADER_HEIGHT", &SIZE_HEADER_HEIGHT, 32, 24},
        {"SIZE_MANAGER_SPACER", &SIZE_MANAGER_SPACER, 32, 24},
        {"SIZE_MANAGER_BUTTON_SPACE", &SIZE_MANAGER_BUTTON_SPACE, 30, 16},
        {"SIZE_MANAGER_HEADER_SPACE", &SIZE_MANAGER_HEADER_SPACE, 30, 30},
        {"SIZE_MANAGER_GAP", &SIZE_MANAGER_GAP, 8, 8},
        {"SIZE_CODE_MANAGER_SPACER", &SIZE_CODE_MANAGER_SPACER, 32, 24},
        {"SIZE_PREF_CONTROL_HEIGHT", &SIZE_PREF_CONTROL_HEIGHT, 32, 32},
        {"SIZE_PREF_GAP", &SIZE_PREF_GAP, 20, 20},
        {"SIZE_PREF_PANEL_BORDER", &SIZE_PREF_PANEL_BORDER, 32, 32},
        {"SIZE_PREF_PANEL_GAP", &SIZE_PREF_PANEL_GAP, 8, 8},
        {"SIZE_TINY_GAP", &SIZE_TINY_GAP, 4, 2},
        {"SIZE_ENTITY_CLOSE", &SIZE_ENTITY_CLOSE, 22, 16},
        {"SIZE_MEMBER_GAP", &SIZE_MEMBER_GAP, 2, 1},
        {"SIZE_SMALL_ICON_EDGE", &SIZE_SMALL_ICON_EDGE, 18, 14},
        {"SIZE_FILTER_GAP", &SIZE_FILTER_GAP, 24, 24},
        {"SIZE_FILTER_HEADER", &SIZE_FILTER_HEADER, 32, 24},
        {"SIZE_FILTER_SPACER", &SIZE_FILTER_SPACER, 24, 16},
        {"SIZE_FILTER_SPACER_2", &SIZE_FILTER_SPACER_2, 24, 16},
        {"SIZE_VIEW_TOP_GAP", &SIZE_VIEW_TOP_GAP, 16, 12},
        {"SIZE_COMMENT_AREA_GAP", &SIZE_COMMENT_AREA_GAP, 10, 10},
        {"SIZE_FILTER_SCROLLBAR", &SIZE_FILTER_SCROLLBAR, 16, 12},
        {"SIZE_FILTER_SCROLLBAR_THIN", &SIZE_FILTER_SCROLLBAR_THIN, 8, 6},
        {"SIZE_SCROLLBAR", &SIZE_SCROLLBAR, 24, 24},
        {"SIZE_SCROLLBAR_THIN", &SIZE_SCROLLBAR_THIN, 8, 6},
        {"SIZE_PIN_WIDTH", &SIZE_PIN_WIDTH, 280, 240},
        {"SIZE_TABLE_HEADER", &SIZE_TABLE_HEADER, 203, 114},
        {"SIZE_VIEW_UPPER_GAP", &SIZE_VIEW_UPPER_GAP, 30, 24},
        {"SIZE_VIEW_HEADER", &SIZE_VIEW_HEADER, 30, 24},
        {"SIZE_VIEW_HEADER_2", &SIZE_VIEW_HEADER_2, 32, 24},
        {"SIZE_GROUP_VIEW_SPACER", &SIZE_GROUP_VIEW_SPACER, 32, 24},
        {"SIZE_SPLITTER_SENSITIVITY", &SIZE_SPLITTER_SENSITIVITY, 8, 8},
        {"SIZE_SPLITTER_MIN", &SIZE_SPLITTER_MIN, 10, 10},
        {"SIZE_COMMENT_AREA_TOP", &SIZE_COMMENT_AREA_TOP, 20, 20},
        {"SIZE_COMMENT_AREA_SPACER", &SIZE_COMMENT_AREA_SPACER, 32, 24},
        {"SIZE_COMMENT_SELECTOR", &SIZE_COMMENT_SELECTOR, 60, 48},
        {"SIZE_SPLITTER_DEFAULT", &SIZE_SPLITTER_DEFAULT, 212, 156},
    };
    EXPECT_EQ(rows.size(), 59u);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.size->getStandard(), r.standard);
        EXPECT_EQ(r.size->get(ElementStyle::normal), r.standard);
        EXPECT_EQ(r.size->get(ElementStyle::small), r.standard);
        EXPECT_EQ(r.size->get(ElementStyle::xsmall), r.xsmall);
    }
}

TEST(SharedSizes, DerivedSizes) {
    EXPECT_EQ(SIZE_TABLE_HEADER.get(ElementStyle::normal), 203);
    EXPECT_EQ(SIZE_TABLE_HEADER.get(ElementStyle::xsmall), 114);
    EXPECT_EQ(SIZE_SPLITTER_DEFAULT.get(ElementStyle::normal), 212);
    EXPECT_EQ(SIZE_SPLITTER_DEFAULT.get(ElementStyle::xsmall), 156);
    EXPECT_EQ(SIZE_SMALL_ICON.get(ElementStyle::normal), wxSize(18, 18));
    EXPECT_EQ(SIZE_SMALL_ICON.get(ElementStyle::xsmall), wxSize(14, 14));
    EXPECT_EQ(SIZE_BAR.get(ElementStyle::normal), wxSize(-1, 44));
    EXPECT_EQ(SIZE_BAR.get(ElementStyle::xsmall), wxSize(-1, 32));
    EXPECT_EQ(SIZE_BAR_IMAGE_OFFSET.get(ElementStyle::xsmall), wxSize(0, 32));
    EXPECT_EQ(SIZE_MANAGER_SEPARATOR.get(ElementStyle::xsmall), wxSize(-1, 5));
    EXPECT_EQ(SIZE_MANAGER_BUTTON_IMAGE.get(ElementStyle::xsmall), wxSize(20, 20));
    EXPECT_EQ(SIZE_MENU_ICON.get(ElementStyle::small), wxSize(18, 18));
    EXPECT_EQ(SIZE_COMMENT_SELECTOR_IMAGE.get(ElementStyle::xsmall), wxSize(20, 20));
    EXPECT_EQ(RECT_EMPTY.get(ElementStyle::xsmall), wxRect(0, 0, 0, 0));
    EXPECT_FALSE(RECT_EMPTY.isStyled());
    EXPECT_EQ(SIZE_VIEW_EXTRA_GAP.get(ElementStyle::xsmall), 9);
    // Copies carry the entries of their source and no more.
    EXPECT_EQ(SIZE_ROW_HEIGHT.getStyles(), std::set<ElementStyle>{ElementStyle::xsmall});
    EXPECT_FALSE(SIZE_MESSAGE_LABEL_GAP.isStyled());
}

TEST(SharedSizes, CopyOfAConstantIsIndependent) {
    BaseSize<int> copy = SIZE_ROW_HEIGHT;
    copy.xsmall(1).small(2);
    EXPECT_EQ(copy.get(ElementStyle::small), 2);
    EXPECT_EQ(SIZE_ROW_HEIGHT.get(ElementStyle::xsmall), 32);
    EXPECT_EQ(SIZE_ROW_HEIGHT.get(ElementStyle::small), 44);
}

TEST(SharedColours, PaletteAndSpotValues) {
    ASSERT_EQ(CLR_CODE_PALETTE.size(), 24u);
    EXPECT_EQ(CLR_CODE_PALETTE[0], wxColour(210, 162, 215));
    EXPECT_EQ(CLR_CODE_PALETTE[7], wxColour(255, 255, 255));
    EXPECT_EQ(CLR_CODE_PALETTE[13], wxColour(239, 124, 0));
    EXPECT_EQ(CLR_CODE_PALETTE[17], wxColour(4, 75, 155));
    EXPECT_EQ(CLR_CODE_PALETTE[23], wxColour(0, 0, 0));
    EXPECT_EQ(CLR_CODE_DEFAULT, CLR_CODE_PALETTE[17]);

    const std::vector<std::pair<const wxColour*, wxColour>> spot = {
        {&CLR_DARK, wxColour(36, 36, 36)},
        {&CLR_ACCENT, wxColour(247, 107, 50)},
        {&CLR_PANEL_BG, wxColour(71, 71, 71)},
        {&CLR_TEXT_MANAGER_BG, wxColour(71, 71, 71)},
        {&CLR_CODE_LABEL_TEXT_DISABLED, wxColour(131, 136, 139)},
        {&CLR_MEMO, wxColour(255, 252, 206)},
        {&CLR_COMMENT_ENTRY_TEXT_ACTIVE, wxColour(77, 69, 56)},
        {&CLR_DIALOG_TEXT, wxColour(255, 255, 255)},
        {&CLR_EDITOR_SELECTOR, wxColour(255, 90, 30)},
        {&CLR_BUTTON_INNER, wxColour(236, 236, 236)},
        {&CLR_DARK_BUTTON_INNER, wxColour(94, 94, 94)},
        {&CLR_SELECTOR_TAB_ACTIVE_BG, wxColour(36, 36, 36)},
        {&CLR_SCROLL_PICKER, wxColour(245, 245, 247)},
        {&CLR_SCROLL_PICKER_ON_WHITE, wxColour(237, 237, 237)},
        {&CLR_DROPDOWN_OPTION_SELECTED, wxColour(250, 122, 32)},
        {&CLR_LIGHT_ENTITY_TEXT, wxColour(36, 36, 36)},
    };
    for (const auto& [colour, expected] : spot) {
        EXPECT_EQ(*colour, expected) << expected.GetAsString(wxC2S_CSS_SYNTAX);
        EXPECT_EQ(colour->Alpha(), 255);
    }
}
