/*
 * Pins down the text lists that belong to the program's enums and the lookups that turn a value
 * into its name. A table pairs a list with its expected text and the count of its enum, and one
 * loop runs both checks over the rows. The later tests go from an enum value to its position and
 * from there back to a name, so an entry inserted or moved shows up as a wrong number or a wrong
 * name. The last test adds values outside an enum and irregular lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnumNames.h"

namespace {
struct ListCase {
    // Points at the shared string itself, so the table holds no copy of it. It must not be null,
    // because the loop dereferences it unchecked.
    const std::string* list;
    const char* text;
    int count;
};
}  // namespace

TEST(EnumNames, ListsHoldTheDeclaredTextsExactly) {
    // Spacing is part of the expectation: the rows for SearchAction and CommentSelectorAction have
    // no blank after their commas, and tidying them would break the exact comparison. An enum
    // without a row here is not covered by the loop.
    const std::vector<ListCase> cases = {
        {&SlotResultNames, "RESTART_HANDLING, BREAK_HANDLING, NEXT_SLOT", enumCount(SlotResult{})},
        {&CodeFilterOperatorNames, "OR, AND, NAND", enumCount(CodeFilterOperator{})},
        {&SearchResultUnitNames, "WORD, WORDCOUNT, PARAGRAPH", enumCount(SearchResultUnit{})},
        {&VnDialogActionNames, "CLOSE, OPEN", enumCount(VnDialogAction{})},
        {&VnButtonActionNames, "PRESSED", enumCount(VnButtonAction{})},
        {&VnButtonVisibilityControllerActionNames, "VISIBILITY_SWITCHED",
         enumCount(VnButtonVisibilityControllerAction{})},
        {&VnCanvasActionNames,
         "MOUSE_LEFT_CANVAS, LEFT_CLICK, LEFT_DOWN, LEFT_UP, MOUSE_MOVED_ON_CANVAS, MOTION_ON_PAINTED, "
         "PAINTED_ENTERED, PAINTED_LEFT",
         enumCount(VnCanvasAction{})},
        {&ExtendedMouseActionNames, "BEGIN_DRAG, ON_DRAG, END_DRAG", enumCount(ExtendedMouseAction{})},
        {&EditorActionNames,
         "ACTIVE_SELECTION_SWITCHED, CODING_SELECTED, SELECTIONS_CREATED, SELECTIONS_CLEARED, ACTIVE, "
         "FOCUS_SET, FOCUS_KILL, TIMESTAMP_CLICKED, ALL_MEMOS_HIDDEN, ALL_MEMOS_SHOWN",
         enumCount(EditorAction{})},
        {&HideActionNames, "HIDE", enumCount(HideAction{})},
        {&FilterActionNames, "FILTER_CHANGED, ACTIVATE, DEACTIVATE", enumCount(FilterAction{})},
        {&CodeFilterActionNames, "CODE_SELECTION_CHANGED", enumCount(CodeFilterAction{})},
        {&GroupFilterActionNames, "GROUP_SELECTION_CHANGED", enumCount(GroupFilterAction{})},
        {&TextFilterActionNames, "TEXT_SELECTION_CHANGED", enumCount(TextFilterAction{})},
        {&SearchFilterActionNames,
         "START_SEARCH, ABORT_SEARCH, RESET_SEARCH, DATA_CHANGED, AUTOCODE, SEARCH_FINISHED",
         enumCount(SearchFilterAction{})},
        {&SelectiveFilterActionNames, "PASSAGES_AS_CODING", enumCount(SelectiveFilterAction{})},
        {&DropDownPopupActionNames, "HARD_SELECT, SOFT_SELECT", enumCount(DropDownPopupAction{})},
        {&RelationalDataActionNames, "ADDED, CHANGED, REMOVED", enumCount(RelationalDataAction{})},
        {&TableActionNames, "CLICKED_ON_CELL", enumCount(TableAction{})},
        {&SelectorActionNames, "SELECTED", enumCount(SelectorAction{})},
        {&ViewSelectorActionNames, "VIEW_SELECTED", enumCount(ViewSelectorAction{})},
        {&CodeManagerActionNames, "SELECT_CODE, CLICK_CODE, OPEN_CODE, NEW_CODE", enumCount(CodeManagerAction{})},
        {&GroupManagerActionNames, "SELECT_GROUP, CLICK_GROUP, OPEN_GROUP, NEW_GROUP",
         enumCount(GroupManagerAction{})},
        {&GroupMemberManagerActionNames, "CHANGE_MEMBER, CHANGE_GROUP, ACTIVATE_MANAGER, DEACTIVATE_MANAGER",
         enumCount(GroupMemberManagerAction{})},
        {&TextManagerActionNames, "SELECT_TEXT, OPEN_TEXT, RESET", enumCount(TextManagerAction{})},
        {&GroupEditDlgActionNames, "JUMP_TO_GROUP", enumCount(GroupEditDlgAction{})},
        {&FileDropPanelActionNames, "FILES_DROPPED", enumCount(FileDropPanelAction{})},
        {&ScrollPanelWindowActionNames, "SCROLLED", enumCount(ScrollPanelWindowAction{})},
        {&ToolBarActionNames, "ON_SEARCH_BUT, ON_MEMO_BUT, ICON_WIDTH_CHANGED", enumCount(ToolBarAction{})},
        {&SearchActionNames, "VALUE_CHANGED,CANCEL,NEXT,PREV,SHOWN,HIDDEN,ACTIVATE,DEACTIVATE",
         enumCount(SearchAction{})},
        {&PinPopupActionNames, "ON_ITEM_SELECT, LAST_REMOVED", enumCount(PinPopupAction{})},
        {&PreferencePanelActionNames, "BUTTON_CLICKED", enumCount(PreferencePanelAction{})},
        {&CommentSelectorActionNames, "COMMENT_SELECTED,CLICK,CLEARED", enumCount(CommentSelectorAction{})},
        {&MainFrameActionNames,
         "PROJECT_PATH_CHANGED, PROJECT_PATH_CHANGED_AFTER_RECOVER, SIZE_CHANGED, PPI_CHANGED",
         enumCount(MainFrameAction{})},
    };
    for (const auto& c : cases) {
        // One side is a std::string, so characters are compared, not addresses. A mismatch does
        // not end the loop; the remaining rows still run.
        EXPECT_EQ(*c.list, c.text);
        // The count is the number of comma-separated names.
        int commas = 0;
        // Adds 1 for a comma and 0 for other characters. "OR, AND, NAND" has two commas and thus
        // three names, while "HIDE" has none and counts as one.
        for (char ch : *c.list) commas += ch == ',';
        EXPECT_EQ(c.count, commas + 1) << c.text;
    }
}

TEST(EnumNames, EachValueIsItsPositionInTheList) {
    using vn::enums::nameAt;
    // Positions start at 0, so NEXT_SLOT, the third name, stands at 2.
    EXPECT_EQ(nameAt(SlotResultNames, NEXT_SLOT), "NEXT_SLOT");
    EXPECT_EQ(nameAt(SlotResultNames, BREAK_HANDLING), "BREAK_HANDLING");
    EXPECT_EQ(nameAt(EditorActionNames, enumValue(EditorAction::TIMESTAMP_CLICKED)), "TIMESTAMP_CLICKED");
    // The lookup above would still pass if enum and list were reordered together. The literal
    // catches that: seven names stand before this one.
    EXPECT_EQ(enumValue(EditorAction::TIMESTAMP_CLICKED), 7);
    EXPECT_EQ(enumValue(EditorAction::ALL_MEMOS_SHOWN), 9);
    // Pinning a last name is the most telling check, since an entry inserted anywhere before it
    // shifts its value. Eight names put this one at 7.
    EXPECT_EQ(enumValue(VnCanvasAction::PAINTED_LEFT), 7);
    EXPECT_EQ(enumValue(SearchAction::DEACTIVATE), 7);
    // Blanks do not change positions.
    EXPECT_EQ(enumValue(CommentSelectorAction::CLICK), 1);
    EXPECT_EQ(nameAt(CommentSelectorActionNames, 1), "CLICK");
    EXPECT_EQ(enumValue(MainFrameAction::PPI_CHANGED), 3);
    EXPECT_EQ(enumValue(SearchResultUnit::PARAGRAPH), 2);
    EXPECT_EQ(nameAt(MainFrameActionNames, enumValue(MainFrameAction::SIZE_CHANGED)), "SIZE_CHANGED");
}

// Besides the three operators, this checks nameAt on a list no enum declares: ",, A ,\tB\t,"
// splits into five pieces, of which only A and B count, so B is at position 1 and not 3.
TEST(EnumNames, CodeOperatorToString) {
    EXPECT_EQ(toString(CodeFilterOperator::OR), "OR");
    EXPECT_EQ(toString(CodeFilterOperator::AND), "AND");
    EXPECT_EQ(toString(CodeFilterOperator::NAND), "NAND");
    // 3 is one past NAND and -1 lies before OR, so both ends of the range are tried.
    EXPECT_EQ(toString(static_cast<CodeFilterOperator>(3)), "");
    EXPECT_EQ(toString(static_cast<CodeFilterOperator>(-1)), "");
    // Empty pieces are skipped and white space is trimmed at both ends.
    EXPECT_EQ(vn::enums::nameAt(",, A ,\tB\t,", 1), "B");
    EXPECT_EQ(vn::enums::nameAt("", 0), "");
}
