#pragma once
// Constants shared by the whole program: version and title, separators,
// interface languages and the keys of the main preferences.
//
// All constants are C++17 inline variables: one object per constant for the
// whole program, each built before any constant defined after it, so they
// can be used from other start-up initialisers.
//
// The hotkey names, default keys and label keys live in HotkeyConstants.h.
#include <wx/string.h>

#include <array>
#include <string>

// A key constant whose value is its own name (BOLD_KEY holds "BOLD_KEY").
#ifndef VN_NAMED_KEY
#define VN_NAMED_KEY(name) inline const wxString name = wxS(#name)
#endif

// --- Version and title ----------------------------------------------------

inline const wxString APPLICATION_VERSION = "3.4.5";
inline const wxString APPLICATION_TITLE = wxString("varnolith ") + APPLICATION_VERSION;

// --- Separators -----------------------------------------------------------

// Joins the paragraphs of a document's content.
inline const std::wstring PARAGRAPH_SEPARATOR = L"\u2029";
// Stands in a document's content at the position of each time stamp.
inline const std::wstring TIMESTAMP_MARKER = L"\uF475";
// Joins the names of a code's ancestors and the code itself: blank, em dash, blank.
inline const std::wstring CODE_PATH_SEPARATOR = L" \u2014 ";
// Ends every text shortened to fit.
inline const wxString ELLIPSIS = wxString(L"\u2026");

// --- Interface languages --------------------------------------------------

inline const wxString LANG_CODE_DE = "de";
inline const wxString LANG_CODE_EN = "en";
inline const wxString LANG_CODE_TR = "tr";
inline const wxString LANG_CODE_FR = "fr";
inline const wxString LANG_CODE_PT = "pt";

// Each language's name written in its own language.
inline const wxString LANG_NAME_DE = wxString(L"Deutsch");
inline const wxString LANG_NAME_EN = wxString(L"English");
inline const wxString LANG_NAME_TR = wxString(L"T\u00FCrk\u00E7e");
inline const wxString LANG_NAME_FR = wxString(L"Fran\u00E7ais");
inline const wxString LANG_NAME_PT = wxString(L"Portugu\u00EAs");

// The five languages in the order in which they are offered.
inline const std::array<wxString, 5> LANGUAGE_CODES = {LANG_CODE_DE, LANG_CODE_EN, LANG_CODE_TR,
                                                       LANG_CODE_FR, LANG_CODE_PT};
inline const std::array<wxString, 5> LANGUAGE_NAMES = {LANG_NAME_DE, LANG_NAME_EN, LANG_NAME_TR,
                                                       LANG_NAME_FR, LANG_NAME_PT};

// --- Main preference keys ("prefs.pref") -----------------------------------

VN_NAMED_KEY(AUTOSAVE_TIME);
VN_NAMED_KEY(AUTOSAVE_DIR);
VN_NAMED_KEY(COPY_TYPE);
VN_NAMED_KEY(COMMENT_AS_MONO);
VN_NAMED_KEY(CODEMANAGER_INSERT_BOTTOM);
VN_NAMED_KEY(DISABLE_ON_WHEEL_ZOOM);
VN_NAMED_KEY(LANGUAGE);
VN_NAMED_KEY(LAST_PATH);
// Not a stored key: the common prefix of the recent-project keys; entry i is
// this prefix followed by the decimal i ("LAST_PROJECT_01" for 1).
VN_NAMED_KEY(LAST_PROJECT_0);
VN_NAMED_KEY(LAST_PROJECT_01);
VN_NAMED_KEY(LAST_PROJECT_02);
VN_NAMED_KEY(LAST_PROJECT_03);
VN_NAMED_KEY(LAST_PROJECT_04);
VN_NAMED_KEY(LAST_VERSION);
VN_NAMED_KEY(LINES_CODES);
VN_NAMED_KEY(LINES_GROUPS);
VN_NAMED_KEY(LINES_TEXTS);
VN_NAMED_KEY(PLAYER_SEEK);
VN_NAMED_KEY(SPACE_SAVING_MODE);
VN_NAMED_KEY(PROXY);
VN_NAMED_KEY(SEARCHRESULT_WORDRANGE);
VN_NAMED_KEY(TEXT_AS_MONO);
VN_NAMED_KEY(FIXED_WIDTH_MODE);
VN_NAMED_KEY(UPDATE_DIR);
VN_NAMED_KEY(VISIBLE_CODINGS_IN_EDITOR);
VN_NAMED_KEY(VISIBLE_CODINGS_IN_COMMENTS);
VN_NAMED_KEY(WINDOW_WIDTH);
VN_NAMED_KEY(WINDOW_HEIGHT);
VN_NAMED_KEY(WINDOW_MAXIMIZED);

// --- Hint keys (1: the user suppressed the hint, 0: it is shown) ------------

VN_NAMED_KEY(COPY_HINT);
VN_NAMED_KEY(CODING_NOT_VISIBLE_HINT);
VN_NAMED_KEY(FUSION_PROJECT_HINT);
VN_NAMED_KEY(RESOLUTION_HINT);
VN_NAMED_KEY(HIDE_QDC_HINT);
VN_NAMED_KEY(HIDE_REFI_HINT);
VN_NAMED_KEY(HIDE_REFI_IMPORT_HINT);
VN_NAMED_KEY(SELECT_MEMO_HINT);
