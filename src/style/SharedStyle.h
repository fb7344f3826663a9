/*
 * Builds the sizes and colours as plain values, many of them copied or computed from earlier ones,
 * so one changed literal can move a whole family. A reader asks a size for get(style) and receives
 * the xsmall entry where there is one, else the standard value. Computed sizes go through the
 * BaseSize operators, which work style by style, an operand without an entry giving its standard
 * value. Equal numbers do not imply a link: only a constant initialised from another follows it.
 * The default code colour is picked by position, so reordering the palette changes it; index 17 is
 * (4, 75, 155).
 */
#pragma once
// The shared display constants: styled sizes, the code palette and the named
// colours. Every window takes its colours and display-independent sizes from
// here; the density support of the windows scales copies of the sizes.
//
// All are inline constants built once, in the order of definition (sizes,
// palette, colours), so a constant defined as a copy or a combination is
// built after the constants it uses. None of them ever changes.
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <array>

#include "style/BaseSize.h"

// --- Sizes ------------------------------------------------------------------
// int: BaseSize<int>; size: BaseSize<wxSize> (width, height); rect:
// BaseSize<wxRect>. -1 is the toolkit's default coordinate and is never
// scaled. Only xsmall entries are set: small and normal give the standard.

inline const BaseSize<int> SIZE_NONE = BaseSize<int>(0);
// Equal to SIZE_NONE but built from its own literal, so changing one leaves the other alone.
inline const BaseSize<int> SIZE_ORIGIN = BaseSize<int>(0);
inline const BaseSize<wxRect> RECT_EMPTY = BaseSize<wxRect>(wxRect(0, 0, 0, 0));
// The arithmetic operators know nothing of the special meaning of -1 and treat it as a number:
// SIZE_DEFAULT + SIZE_GAP would be 8, not a default coordinate. Keep this constant out of sums and
// products.
inline const BaseSize<int> SIZE_DEFAULT = BaseSize<int>(-1);
// The base of the largest size family: status height and row height copy it, and the table header
// and the default splitter position are computed from the row height. With 46 instead of 44,
// SIZE_TABLE_HEADER would go from 203 to 211 and SIZE_SPLITTER_DEFAULT from 212 to 218 in the
// standard style.
inline const BaseSize<int> SIZE_BAR_HEIGHT = BaseSize<int>(44).xsmall(32);
// A full copy, xsmall entry included. Copying is fine because a constant has no sizer-item link,
// and it cannot get one: the methods that set the link are not const, so a window has to link a
// copy of its own.
inline const BaseSize<int> SIZE_STATUS_HEIGHT = SIZE_BAR_HEIGHT;
// Gives (0, 44), and (0, 32) in xsmall. The styles are carried over by hand, so only xsmall
// follows the status height: if that height got a small entry of 38, this size would still answer
// 44 for small until an entry is added here too.
inline const BaseSize<wxSize> SIZE_BAR_IMAGE_OFFSET = BaseSize<wxSize>(wxSize(0, SIZE_STATUS_HEIGHT.getStandard()))
    .xsmall(wxSize(0, SIZE_STATUS_HEIGHT.get(ElementStyle::xsmall)));
// Only the height is fixed, at 44 or 32; the width of -1 is left to the toolkit. As in
// SIZE_BAR_IMAGE_OFFSET, a new style of the status height has to be added here by hand.
inline const BaseSize<wxSize> SIZE_BAR = BaseSize<wxSize>(wxSize(-1, SIZE_STATUS_HEIGHT.getStandard()))
    .xsmall(wxSize(-1, SIZE_STATUS_HEIGHT.get(ElementStyle::xsmall)));
inline const BaseSize<int> SIZE_BUTTON_PADDING = BaseSize<int>(9);
inline const BaseSize<int> SIZE_INPUT_HEIGHT = BaseSize<int>(32);
// Has no xsmall entry, so it is 9 in every style. SIZE_TABLE_HEADER still takes less gap in xsmall
// because it lowers the number of gaps, not their size.
inline const BaseSize<int> SIZE_GAP = BaseSize<int>(9);
inline const BaseSize<int> SIZE_EDIT_BUTTON_WIDTH = BaseSize<int>(70);
inline const BaseSize<int> SIZE_SMALL_GAP = BaseSize<int>(8);
inline const BaseSize<int> SIZE_CODE_MANAGER_ADDEND = BaseSize<int>(5);
// The default width with a height of 5. That 5 is separate from SIZE_CODE_MANAGER_ADDEND, so the
// two have to be changed one by one.
inline const BaseSize<wxSize> SIZE_MANAGER_SEPARATOR = BaseSize<wxSize>(wxSize(-1, 5));
inline const BaseSize<int> SIZE_LABEL_GAP = BaseSize<int>(2).xsmall(1);
inline const BaseSize<int> SIZE_ROW_HEIGHT = SIZE_BAR_HEIGHT;
inline const BaseSize<int> SIZE_MAIN_BUTTON_WIDTH = BaseSize<int>(9);
inline const BaseSize<int> SIZE_EDIT_BORDER_SMALL = BaseSize<int>(2);
inline const BaseSize<int> SIZE_EDIT_BORDER = BaseSize<int>(11);
inline const BaseSize<int> SIZE_POPUP_GAP = BaseSize<int>(5);
inline const BaseSize<int> SIZE_DIALOG_PADDING = BaseSize<int>(9);
// Also sets the label gap and the control gap of messages, which are copies; a change here moves
// all three.
inline const BaseSize<int> SIZE_MESSAGE_PADDING = BaseSize<int>(20);
inline const BaseSize<int> SIZE_EDITOR_MARGIN = BaseSize<int>(14);
inline const BaseSize<int> SIZE_EDITOR_MARGIN_RIGHT = BaseSize<int>(24);
inline const BaseSize<int> SIZE_MESSAGE_LABEL_GAP = SIZE_MESSAGE_PADDING;
inline const BaseSize<int> SIZE_MESSAGE_CONTROL_GAP = SIZE_MESSAGE_PADDING;
// Copied by SIZE_MANAGER_SPACER and SIZE_FILTER_HEADER. Through the manager spacer it counts twice
// in SIZE_SPLITTER_DEFAULT, so 2 more here moves that position by 4.
inline const BaseSize<int> SIZE_HEADER_HEIGHT = BaseSize<int>(32).xsmall(24);
inline const BaseSize<int> SIZE_MANAGER_SPACER = SIZE_HEADER_HEIGHT;
inline const BaseSize<int> SIZE_MANAGER_BUTTON_SPACE = BaseSize<int>(30).xsmall(16);
inline const BaseSize<int> SIZE_MANAGER_HEADER_SPACE = BaseSize<int>(30);
inline const BaseSize<int> SIZE_MANAGER_GAP = BaseSize<int>(8);
inline const BaseSize<wxSize> SIZE_MANAGER_BUTTON_IMAGE = BaseSize<wxSize>(wxSize(22, 22)).xsmall(wxSize(20, 20));
// The same 32 and 24 as SIZE_MANAGER_SPACER but independent of it, so a new header height does not
// reach this spacer.
inline const BaseSize<int> SIZE_CODE_MANAGER_SPACER = BaseSize<int>(32).xsmall(24);
inline const BaseSize<wxSize> SIZE_MENU_ICON = BaseSize<wxSize>(wxSize(18, 18)).xsmall(wxSize(16, 16));
inline const BaseSize<int> SIZE_PREF_CONTROL_HEIGHT = BaseSize<int>(32);
inline const BaseSize<int> SIZE_PREF_GAP = BaseSize<int>(20);
inline const BaseSize<int> SIZE_PREF_PANEL_BORDER = BaseSize<int>(32);
inline const BaseSize<int> SIZE_PREF_PANEL_GAP = BaseSize<int>(8);
inline const BaseSize<int> SIZE_TINY_GAP = BaseSize<int>(4).xsmall(2);
inline const BaseSize<int> SIZE_ENTITY_CLOSE = BaseSize<int>(22).xsmall(16);
inline const BaseSize<int> SIZE_MEMBER_GAP = BaseSize<int>(2).xsmall(1);
inline const BaseSize<int> SIZE_SMALL_ICON_EDGE = BaseSize<int>(18).xsmall(14);
// Becomes (18, 18), and (14, 14) in xsmall. The combination walks over the styles of its operands,
// so a style added to the edge turns up here without further change.
inline const BaseSize<wxSize> SIZE_SMALL_ICON = toWxBaseSize(SIZE_SMALL_ICON_EDGE, SIZE_SMALL_ICON_EDGE);
inline const BaseSize<int> SIZE_FILTER_GAP = BaseSize<int>(24);
inline const BaseSize<int> SIZE_FILTER_HEADER = SIZE_HEADER_HEIGHT;
inline const BaseSize<int> SIZE_FILTER_SPACER = BaseSize<int>(24).xsmall(16);
inline const BaseSize<int> SIZE_FILTER_SPACER_2 = SIZE_FILTER_SPACER;
inline const BaseSize<int> SIZE_VIEW_TOP_GAP = BaseSize<int>(16).xsmall(12);
inline const BaseSize<int> SIZE_COMMENT_AREA_GAP = BaseSize<int>(10);
inline const BaseSize<int> SIZE_FILTER_SCROLLBAR = BaseSize<int>(16).xsmall(12);
// Half of SIZE_FILTER_SCROLLBAR in both styles (16 to 8, 12 to 6), but written out, so the ratio
// has to be kept by hand. SIZE_SCROLLBAR_THIN copies this value, whereas SIZE_SCROLLBAR is
// independent and stays 24 in xsmall.
inline const BaseSize<int> SIZE_FILTER_SCROLLBAR_THIN = BaseSize<int>(8).xsmall(6);
inline const BaseSize<int> SIZE_SCROLLBAR = BaseSize<int>(24);
inline const BaseSize<int> SIZE_SCROLLBAR_THIN = SIZE_FILTER_SCROLLBAR_THIN;
inline const BaseSize<int> SIZE_PIN_WIDTH = BaseSize<int>(280).xsmall(240);
// Rows plus gaps, with fewer of both in xsmall: 4 * 44 + 3 * 9 = 203 in the standard style and 3 *
// 32 + 2 * 9 = 114 in xsmall. The factors are styled values themselves, which is what lets the
// counts differ between styles.
inline const BaseSize<int> SIZE_TABLE_HEADER = BaseSize<int>(4).xsmall(3) * SIZE_ROW_HEIGHT + BaseSize<int>(3).xsmall(2) * SIZE_GAP;
inline const BaseSize<int> SIZE_VIEW_UPPER_GAP = BaseSize<int>(30).xsmall(24);
inline const BaseSize<int> SIZE_VIEW_HEADER = BaseSize<int>(30).xsmall(24);
// Differs from SIZE_VIEW_HEADER only outside xsmall (32 against 30); in xsmall both are 24.
// SIZE_COMMENT_AREA_SPACER follows this one.
inline const BaseSize<int> SIZE_VIEW_HEADER_2 = BaseSize<int>(32).xsmall(24);
inline const BaseSize<int> SIZE_GROUP_VIEW_SPACER = BaseSize<int>(32).xsmall(24);
inline const BaseSize<int> SIZE_SPLITTER_SENSITIVITY = BaseSize<int>(8);
inline const BaseSize<int> SIZE_SPLITTER_MIN = BaseSize<int>(10);
inline const BaseSize<int> SIZE_COMMENT_AREA_TOP = BaseSize<int>(20);
inline const BaseSize<int> SIZE_COMMENT_AREA_SPACER = SIZE_VIEW_HEADER_2;
inline const BaseSize<wxSize> SIZE_COMMENT_SELECTOR_IMAGE = BaseSize<wxSize>(wxSize(22, 22)).xsmall(wxSize(20, 20));
inline const BaseSize<int> SIZE_COMMENT_SELECTOR = BaseSize<int>(60).xsmall(48);
// Adds up to 2 * 32 + 8 + 3 * 44 + 4 * 2 = 212, and in xsmall to 2 * 24 + 8 + 3 * 32 + 4 * 1 =
// 156. The unstyled factors and the manager gap count the same in both. The factors must be
// wrapped in BaseSize<int>, since its constructor is explicit and a bare 2 would not convert.
inline const BaseSize<int> SIZE_SPLITTER_DEFAULT = BaseSize<int>(2) * SIZE_MANAGER_SPACER + SIZE_MANAGER_GAP + BaseSize<int>(3) * SIZE_ROW_HEIGHT +
    BaseSize<int>(4) * SIZE_LABEL_GAP;

// An addend of the table view's layout.
inline const BaseSize<int> SIZE_VIEW_EXTRA_GAP = BaseSize<int>(9);

// --- Code palette -------------------------------------------------------------
// Shown as three rows of eight swatches in index order. Element 13 colours
// codes made by automatic coding; element 17 is the default code colour.
inline const std::array<wxColour, 24> CLR_CODE_PALETTE = {
    wxColour(210, 162, 215),  // 0
    wxColour(152, 187, 223),
    wxColour(183, 252, 189),
    wxColour(220, 238, 127),
    wxColour(242, 255, 127),  // 4
    wxColour(255, 167, 133),
    wxColour(255, 194, 224),
    wxColour(255, 255, 255),
    wxColour(186, 79, 147),  // 8
    wxColour(73, 147, 199),
    wxColour(7, 192, 178),
    wxColour(124, 179, 33),
    wxColour(235, 218, 114),  // 12
    wxColour(239, 124, 0),
    wxColour(224, 0, 43),
    wxColour(165, 165, 165),
    wxColour(102, 0, 165),  // 16
    wxColour(4, 75, 155),
    wxColour(7, 146, 112),
    wxColour(29, 106, 50),
    wxColour(242, 201, 53),  // 20
    wxColour(154, 76, 37),
    wxColour(128, 7, 18),
    wxColour(0, 0, 0),
};

// --- Colours ------------------------------------------------------------------
// All with alpha 255. Copies share the colour data of their source.

inline const wxColour CLR_CODE_DEFAULT = CLR_CODE_PALETTE[17];
// Source of the selected label backgrounds, the dragged filter item and the selected button fill.
// CLR_FRAME_BG, CLR_HIGHLIGHT_DARK, CLR_TAB_INACTIVE_BG and CLR_TEXT hold the same 36, 36, 36 as
// literals of their own and do not follow a change made here.
inline const wxColour CLR_DARK = wxColour(36, 36, 36);
inline const wxColour CLR_WHITE_TEXT = wxColour(255, 255, 255);
inline const wxColour CLR_MANAGER_LIST_BG = wxColour(192, 192, 192);
inline const wxColour CLR_LINK = wxColour(150, 192, 232);
inline const wxColour CLR_GROUP_LABEL_DISABLED_BG = wxColour(204, 213, 224);
inline const wxColour CLR_ACCENT = wxColour(247, 107, 50);
inline const wxColour CLR_FRAME_BG = wxColour(36, 36, 36);
// Shared by the three manager backgrounds, the comment selector, the main button, the drop-down,
// the pinboard and the dark entities. CLR_TAB_ACTIVE_BG repeats the number as a literal, so it has
// to be changed along with this one if the active tab is to keep matching the panels.
inline const wxColour CLR_PANEL_BG = wxColour(71, 71, 71);
inline const wxColour CLR_TEXT_MANAGER_BG = CLR_PANEL_BG;
// Also the hover colour of the main button and the text of inactive tabs. The text, group and code
// manager texts with the same value are separate literals.
inline const wxColour CLR_MANAGER_TEXT = wxColour(179, 178, 178);
inline const wxColour CLR_TEXT_LABEL_TEXT = wxColour(179, 178, 178);
inline const wxColour CLR_TEXT_LABEL_TEXT_SELECTED = wxColour(255, 255, 255);
inline const wxColour CLR_TEXT_LABEL_TEXT_DISABLED = wxColour(107, 107, 107);
inline const wxColour CLR_TEXT_LABEL_BG_SELECTED = CLR_DARK;
inline const wxColour CLR_GROUP_MANAGER_BG = CLR_PANEL_BG;
inline const wxColour CLR_GROUP_MANAGER_TEXT = wxColour(179, 178, 178);
inline const wxColour CLR_GROUP_LABEL_TEXT = wxColour(179, 178, 178);
inline const wxColour CLR_GROUP_LABEL_TEXT_SELECTED = wxColour(255, 255, 255);
inline const wxColour CLR_GROUP_LABEL_TEXT_DISABLED = wxColour(107, 107, 107);
inline const wxColour CLR_GROUP_LABEL_BG_SELECTED = CLR_DARK;
inline const wxColour CLR_CODE_MANAGER_BG = CLR_PANEL_BG;
inline const wxColour CLR_CODE_MANAGER_TEXT = wxColour(179, 178, 178);
inline const wxColour CLR_CODE_LABEL_TEXT = wxColour(255, 255, 255);
// Equal to the unselected text, so selection of a code label shows in the background alone: 36,
// 36, 36 instead of 94, 94, 94.
inline const wxColour CLR_CODE_LABEL_TEXT_SELECTED = wxColour(255, 255, 255);
inline const wxColour CLR_CODE_LABEL_TEXT_DISABLED = wxColour(131, 136, 139);
inline const wxColour CLR_CODE_LABEL_BG = wxColour(94, 94, 94);
inline const wxColour CLR_CODE_LABEL_BG_SELECTED = CLR_DARK;
// The reverse of the selected case: the background stays that of a normal code label, and only the
// grey text marks it as disabled.
inline const wxColour CLR_CODE_LABEL_BG_DISABLED = CLR_CODE_LABEL_BG;
// The comment area, the memo editor, the active comment entry and both editor memo colours are
// copies of it, so they change together.
inline const wxColour CLR_MEMO = wxColour(255, 252, 206);
inline const wxColour CLR_COMMENT_AREA_BG = CLR_MEMO;
inline const wxColour CLR_MEMO_EDITOR_BG = CLR_MEMO;
inline const wxColour CLR_MEMO_SCROLL_PICKER = wxColour(230, 228, 221);
inline const wxColour CLR_COMMENT_SELECTOR_BG = CLR_PANEL_BG;
inline const wxColour CLR_COMMENT_ENTRY_BG = wxColour(230, 228, 221);
inline const wxColour CLR_COMMENT_ENTRY_BG_ACTIVE = CLR_MEMO;
inline const wxColour CLR_COMMENT_ENTRY_TEXT = wxColour(147, 151, 155);
inline const wxColour CLR_COMMENT_ENTRY_TEXT_ACTIVE = wxColour(77, 69, 56);
inline const wxColour CLR_EDITOR_MEMO_BG = CLR_MEMO;
inline const wxColour CLR_HIGHLIGHT = wxColour(255, 230, 30);
inline const wxColour CLR_HIGHLIGHT_DARK = wxColour(36, 36, 36);
inline const wxColour CLR_MAIN_BUTTON = CLR_PANEL_BG;
inline const wxColour CLR_MAIN_BUTTON_HOVER = CLR_MANAGER_TEXT;
inline const wxColour CLR_CODE_RECEIVER = wxColour(192, 192, 192);
inline const wxColour CLR_FILTER_SCROLL_PICKER = wxColour(207, 205, 210);
inline const wxColour CLR_MANAGER_SCROLL_PICKER = wxColour(94, 94, 94);
inline const wxColour CLR_DIALOG_BG = wxColour(94, 94, 94);
inline const wxColour CLR_DIALOG_TEXT = CLR_WHITE_TEXT;
inline const wxColour CLR_DIALOG_BORDER = wxColour(207, 205, 210);
inline const wxColour CLR_VIEW_SELECTOR_BG = CLR_FRAME_BG;
inline const wxColour CLR_TAB_ACTIVE_BG = wxColour(71, 71, 71);
inline const wxColour CLR_TAB_INACTIVE_BG = wxColour(36, 36, 36);
inline const wxColour CLR_TAB_ACTIVE_TEXT = wxColour(255, 255, 255);
inline const wxColour CLR_TAB_INACTIVE_TEXT = CLR_MANAGER_TEXT;
inline const wxColour CLR_DROPDOWN_BG = CLR_PANEL_BG;
inline const wxColour CLR_PINBOARD_BG = CLR_PANEL_BG;
inline const wxColour CLR_FILTER_ITEM_GROUP = wxColour(91, 91, 91);
inline const wxColour CLR_FILTER_ITEM_DRAG = CLR_DARK;
inline const wxColour CLR_EDITOR_SELECTOR = wxColour(255, 90, 30);
inline const wxColour CLR_EDITOR_SELECTOR_TEXT = wxColour(255, 255, 255);
inline const wxColour CLR_EDITOR_TEXT = wxColour(0, 0, 0);
inline const wxColour CLR_EDITOR_MEMO = CLR_MEMO;
inline const wxColour CLR_EDITOR_COMMENT_BG = wxColour(237, 237, 237);
inline const wxColour CLR_EDITOR_COMMENT = wxColour(190, 190, 190);
inline const wxColour CLR_EDITOR_COMMENT_BG_2 = wxColour(237, 237, 237);
inline const wxColour CLR_WHITE_BG = wxColour(255, 255, 255);
inline const wxColour CLR_FILTER_BG = wxColour(236, 236, 236);
inline const wxColour CLR_NO_CODE = wxColour(190, 190, 190);
inline const wxColour CLR_COUNT_TEXT = wxColour(131, 136, 139);
inline const wxColour CLR_EDITOR_BLOCK = wxColour(0, 0, 0);
// Not only a text colour: CLR_SELECTOR_TAB_ACTIVE_BG copies it as a background, so lightening the
// text lightens the active selector tab as well.
inline const wxColour CLR_TEXT = wxColour(36, 36, 36);
inline const wxColour CLR_BUTTON_LABEL_DISABLED = wxColour(165, 176, 185);
inline const wxColour CLR_BUTTON_DISABLED = wxColour(230, 230, 230);
// Hovering leaves the border as it is, because CLR_BUTTON_BORDER_HOVER is a copy; focus has a
// darker value of its own. The text control and preference category colours follow this one too.
inline const wxColour CLR_BUTTON_BORDER = wxColour(207, 205, 210);
inline const wxColour CLR_BUTTON_BORDER_HOVER = CLR_BUTTON_BORDER;
inline const wxColour CLR_BUTTON_BORDER_FOCUS = wxColour(98, 98, 98);
inline const wxColour CLR_BUTTON_INNER = CLR_FILTER_BG;
inline const wxColour CLR_BUTTON_LABEL = CLR_TEXT;
inline const wxColour CLR_BUTTON_LABEL_SELECTED = wxColour(255, 255, 255);
inline const wxColour CLR_BUTTON_LABEL_HOVER = wxColour(255, 255, 255);
inline const wxColour CLR_BUTTON_INNER_SELECTED = CLR_DARK;
inline const wxColour CLR_DARK_BUTTON_INNER = CLR_DIALOG_BG;
inline const wxColour CLR_DARK_BUTTON_BORDER = wxColour(170, 170, 170);
inline const wxColour CLR_DARK_BUTTON_BORDER_FOCUS = wxColour(255, 255, 255);
inline const wxColour CLR_TEXT_EDIT_MODE = wxColour(255, 255, 255);
inline const wxColour CLR_TEXT_CTRL = CLR_BUTTON_BORDER;
inline const wxColour CLR_TEXT_EDIT_MODE_TEXT = CLR_TEXT;
inline const wxColour CLR_PREF_CATEGORY_BG = CLR_BUTTON_BORDER;
inline const wxColour CLR_MENU_BG = wxColour(255, 255, 255);
inline const wxColour CLR_SCROLL_PICKER = wxColour(245, 245, 247);
inline const wxColour CLR_SCROLL_PICKER_ON_WHITE = wxColour(237, 237, 237);
inline const wxColour CLR_FRAME_TEXT = wxColour(200, 200, 200);
inline const wxColour CLR_ERROR_TEXT = wxColour(255, 50, 50);
inline const wxColour CLR_SELECTOR_TAB_ACTIVE_BG = CLR_TEXT;
inline const wxColour CLR_SELECTIVE_PANEL_BG = wxColour(216, 216, 216);
inline const wxColour CLR_DROPDOWN_POPUP_BG = wxColour(255, 255, 255);
inline const wxColour CLR_DROPDOWN_OPTION_HOVER = wxColour(232, 232, 232);
inline const wxColour CLR_DROPDOWN_OPTION_SELECTED = wxColour(250, 122, 32);
inline const wxColour CLR_DARK_ENTITY_BG = CLR_PANEL_BG;
inline const wxColour CLR_DARK_ENTITY_TEXT = wxColour(255, 255, 255);
inline const wxColour CLR_LIGHT_ENTITY_BG = wxColour(255, 255, 255);
// The same colour as the #242424 of ICON_CLOSE_DARK (hexadecimal 24 is 36). The icon has it
// written into its SVG text, so a change of CLR_TEXT reaches the entity's text but not its close
// mark.
inline const wxColour CLR_LIGHT_ENTITY_TEXT = CLR_TEXT;
