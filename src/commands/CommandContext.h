#pragma once
// Context ids of the user actions that are bracketed by a start and an end
// context command.

namespace CommandContext {
constexpr int NONE = -1;
constexpr int AUTOCODE = 1;
constexpr int EDITOR_DRAG = 2;
constexpr int CODE_SELECTIONS = 3;
constexpr int PASSAGES_AS_CODINGS = 4;
constexpr int DELETE_SELECTIONS = 5;
constexpr int DELETE_CODINGS = 6;
constexpr int MERGE_CODES = 7;
constexpr int MERGE_PROJECTS = 8;
constexpr int MOVE_CODE = 9;
constexpr int CODE_PANEL_ACTION = 10;
constexpr int GROUP_PANEL_ACTION = 11;
constexpr int TEXT_PANEL_ACTION = 12;
}  // namespace CommandContext
