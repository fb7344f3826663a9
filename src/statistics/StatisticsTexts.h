#pragma once
// Interface texts of the statistics tables, looked up by key.
#include <wx/string.h>

#include "PreferenceManager.h"

namespace vn::statistics {

inline wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

}  // namespace vn::statistics
