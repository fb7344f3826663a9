#pragma once
// The program's action vocabulary: every action enumeration (one per
// announcing class), the slot result, the code operator and the search
// result unit, each declared together with the constant text that lists its
// enumerator names. The list fixes the enumeration: the enumerators are the
// listed names in the listed order, valued by their position from 0.
//
// For an enumeration E the declaration yields
//   E                 the enumeration (scoped, int-based; SlotResult unscoped)
//   ENames            the name list, a std::string, exactly as declared
//   enumCount(E{})    the number of enumerators
//   enumValue(e)      the value as int
#include <cstddef>
#include <string>
#include <string_view>

namespace vn::enums {

// Number of names in a comma-separated list (empty entries do not count).
constexpr int countNames(std::string_view list) {
    int count = 0;
    bool inName = false;
    for (char c : list) {
        if (c == ',') {
            inName = false;
        } else if (c != ' ' && c != '\t' && !inName) {
            inName = true;
            ++count;
        }
    }
    return count;
}

// The name at position index of a name list, white space removed from both
// ends; the empty text when the list has no such position.
std::string nameAt(const std::string& list, int index);

}  // namespace vn::enums

// Declares a scoped enumeration and its name list from one list of names.
// The list text keeps the spelling of the declaration (a blank after each
// comma, or none).
#define VN_ENUM_WITH_NAMES(Type, ...)                                                   \
    enum class Type : int { __VA_ARGS__ };                                              \
    inline const std::string Type##Names = #__VA_ARGS__;                                \
    constexpr int enumCount(Type) { return ::vn::enums::countNames(#__VA_ARGS__); }     \
    constexpr int enumValue(Type value) { return static_cast<int>(value); }             \
    inline const std::string& enumNameList(Type) { return Type##Names; }

// The same for an unscoped enumeration (its names must be unique program-wide).
#define VN_PLAIN_ENUM_WITH_NAMES(Type, ...)                                             \
    enum Type : int { __VA_ARGS__ };                                                    \
    inline const std::string Type##Names = #__VA_ARGS__;                                \
    constexpr int enumCount(Type) { return ::vn::enums::countNames(#__VA_ARGS__); }     \
    constexpr int enumValue(Type value) { return static_cast<int>(value); }             \
    inline const std::string& enumNameList(Type) { return Type##Names; }

// --- Enumerations that are not actions -------------------------------------

// What every action slot returns.
VN_PLAIN_ENUM_WITH_NAMES(SlotResult, RESTART_HANDLING, BREAK_HANDLING, NEXT_SLOT)

// How a filter combines its codes.
VN_ENUM_WITH_NAMES(CodeFilterOperator, OR, AND, NAND)

// How much text the search view shows around each hit.
VN_ENUM_WITH_NAMES(SearchResultUnit, WORD, WORDCOUNT, PARAGRAPH)

// The name of a code operator ("OR", "AND", "NAND"); the empty text for a
// value outside the list.
std::string toString(CodeFilterOperator op);

// --- Action enumerations, one per announcing class -----------------------------

VN_ENUM_WITH_NAMES(VnDialogAction, CLOSE, OPEN)
VN_ENUM_WITH_NAMES(VnButtonAction, PRESSED)
VN_ENUM_WITH_NAMES(VnButtonVisibilityControllerAction, VISIBILITY_SWITCHED)
VN_ENUM_WITH_NAMES(VnCanvasAction, MOUSE_LEFT_CANVAS, LEFT_CLICK, LEFT_DOWN, LEFT_UP,
                   MOUSE_MOVED_ON_CANVAS, MOTION_ON_PAINTED, PAINTED_ENTERED, PAINTED_LEFT)
VN_ENUM_WITH_NAMES(ExtendedMouseAction, BEGIN_DRAG, ON_DRAG, END_DRAG)
VN_ENUM_WITH_NAMES(EditorAction, ACTIVE_SELECTION_SWITCHED, CODING_SELECTED, SELECTIONS_CREATED,
                   SELECTIONS_CLEARED, ACTIVE, FOCUS_SET, FOCUS_KILL, TIMESTAMP_CLICKED,
                   ALL_MEMOS_HIDDEN, ALL_MEMOS_SHOWN)
VN_ENUM_WITH_NAMES(HideAction, HIDE)
VN_ENUM_WITH_NAMES(FilterAction, FILTER_CHANGED, ACTIVATE, DEACTIVATE)
VN_ENUM_WITH_NAMES(CodeFilterAction, CODE_SELECTION_CHANGED)
VN_ENUM_WITH_NAMES(GroupFilterAction, GROUP_SELECTION_CHANGED)
VN_ENUM_WITH_NAMES(TextFilterAction, TEXT_SELECTION_CHANGED)
VN_ENUM_WITH_NAMES(SearchFilterAction, START_SEARCH, ABORT_SEARCH, RESET_SEARCH, DATA_CHANGED,
                   AUTOCODE, SEARCH_FINISHED)
VN_ENUM_WITH_NAMES(SelectiveFilterAction, PASSAGES_AS_CODING)
VN_ENUM_WITH_NAMES(DropDownPopupAction, HARD_SELECT, SOFT_SELECT)
VN_ENUM_WITH_NAMES(RelationalDataAction, ADDED, CHANGED, REMOVED)
VN_ENUM_WITH_NAMES(TableAction, CLICKED_ON_CELL)
VN_ENUM_WITH_NAMES(SelectorAction, SELECTED)
VN_ENUM_WITH_NAMES(ViewSelectorAction, VIEW_SELECTED)
VN_ENUM_WITH_NAMES(CodeManagerAction, SELECT_CODE, CLICK_CODE, OPEN_CODE, NEW_CODE)
VN_ENUM_WITH_NAMES(GroupManagerAction, SELECT_GROUP, CLICK_GROUP, OPEN_GROUP, NEW_GROUP)
VN_ENUM_WITH_NAMES(GroupMemberManagerAction, CHANGE_MEMBER, CHANGE_GROUP, ACTIVATE_MANAGER,
                   DEACTIVATE_MANAGER)
VN_ENUM_WITH_NAMES(TextManagerAction, SELECT_TEXT, OPEN_TEXT, RESET)
VN_ENUM_WITH_NAMES(GroupEditDlgAction, JUMP_TO_GROUP)
VN_ENUM_WITH_NAMES(FileDropPanelAction, FILES_DROPPED)
VN_ENUM_WITH_NAMES(ScrollPanelWindowAction, SCROLLED)
VN_ENUM_WITH_NAMES(ToolBarAction, ON_SEARCH_BUT, ON_MEMO_BUT, ICON_WIDTH_CHANGED)
// This list and the comment selector's are written without blanks.
VN_ENUM_WITH_NAMES(SearchAction, VALUE_CHANGED,CANCEL,NEXT,PREV,SHOWN,HIDDEN,ACTIVATE,DEACTIVATE)
VN_ENUM_WITH_NAMES(PinPopupAction, ON_ITEM_SELECT, LAST_REMOVED)
VN_ENUM_WITH_NAMES(PreferencePanelAction, BUTTON_CLICKED)
VN_ENUM_WITH_NAMES(CommentSelectorAction, COMMENT_SELECTED,CLICK,CLEARED)
VN_ENUM_WITH_NAMES(MainFrameAction, PROJECT_PATH_CHANGED, PROJECT_PATH_CHANGED_AFTER_RECOVER,
                   SIZE_CHANGED, PPI_CHANGED)
