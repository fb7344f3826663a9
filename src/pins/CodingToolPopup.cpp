/*
 * Fills a tool bar with a comment and a delete button while it is being constructed; the passage
 * it carries is set and read through the header's accessors.
 */
#include "pins/CodingToolPopup.h"

#include "data/Passage.h"
#include "PreferenceManager.h"
#include "style/SharedIcons.h"

namespace {
// Without language preferences the key itself becomes the label, so COMMENT shows as "COMMENT".
wxString toolText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }
}  // namespace

CodingToolPopup::CodingToolPopup(wxWindow* parent, int id, const wxPoint& position, const wxSize& size)
    : ToolPopup(parent, id, position, size) {
    // The buttons sit flush against the tool bar's edges.
    updateScalableSpacer(endSpacer, BaseSize<int>(0));
    addScalableBorderItem(rowItem, BaseSize<int>(0));
    addMenuItem(ICON_COMMENT_WHITE, COMMENT_ID, toolText("COMMENT"), false);
    addMenuItem(ICON_DELETE_RED, DELETE_ID, toolText("DELETE"), false);
    updatePPI();
}

CodingToolPopup::~CodingToolPopup() = default;
