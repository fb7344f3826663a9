#pragma once
// Addresses that depend on where the program is deployed: the online manual,
// the release notes, the download page, the maker's web site, the support
// mail and the update service with the key its archives are signed with. Interface texts name them as "${NAME}"; the catalogue builders put in
// the value when they build a catalogue.
//
// Every setting has a neutral default that names no real host (the update
// host is empty: no update request at all). A deployment
// sets its own value under the same key in the main preferences.
#include <wx/string.h>

#include <utility>
#include <vector>

namespace vn::deployment {

// The settings with their defaults, in a fixed order.
const std::vector<std::pair<wxString, wxString>>& defaults();

// The value of one setting: the main preferences' non-empty value of that key
// when the main preferences exist, else the default; the empty text for a
// name that is no setting.
wxString value(const wxString& name);

// `text` with every "${NAME}" of a known setting replaced by its value; any
// other "${...}" stays as it is.
wxString expand(const wxString& text);

}  // namespace vn::deployment
