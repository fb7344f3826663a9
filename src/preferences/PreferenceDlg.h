#pragma once
// The window in which the user changes settings and hotkeys: a column of tab
// buttons, one per category of the preferences tree, and the preferences
// panel showing the chosen category. Every control stores its change at
// once, so there is no confirm or cancel button; closing only hides.
#include <wx/panel.h>
#include <wx/sizer.h>

#include "gui/VnButton.h"
#include "gui/VnDialog.h"
#include "preferences/PrefData.h"

class PreferencePanel;

class PreferenceTabButton : public VnButton {
public:
    static const wxColour ACTIVE_FILL_CLR;
    static const wxColour ACTIVE_BORDER_CLR;
    static const wxColour DEFAULT_FILL_CLR;
    static const wxColour DEFAULT_BORDER_CLR;

    PreferenceTabButton(wxWindow* parent, int id, const wxString& label, int alignment);
    ~PreferenceTabButton() override = default;

    void setActive(bool active);
    void setActiveColours();
    void setDefaultColours();
};

class PreferenceDlg : public VnDialog {
public:
    static constexpr int WINDOW_ID = 258;
    static const wxColour BACKGROUND_CLR;

    // Builds the whole dialog, hidden, with the first category shown.
    explicit PreferenceDlg(wxWindow* parent);
    ~PreferenceDlg() override;

    void onTab(wxCommandEvent& event);
    void updateSizes() override;
    // The first showing takes the size that the content needs.
    bool Show(bool show = true) override;
    // The size of the first showing: the standard size, higher where the
    // content needs it and the display has room.
    wxSize firstSize();
    // The given size, higher where the shown tab's rows or the tab column
    // need it and the display has room.
    wxSize grownToContent(wxSize size);
    PreferencePanel* getPanel() const { return panel; }
    PreferenceTabButton* getActiveTabButton() const { return activeTabButton; }
    wxPanel* getTabPanel() const { return tabPanel; }
    const PrefData::Ptr& getPrefData() const { return tree; }

private:
    PrefData::Ptr tree;
    PreferencePanel* panel = nullptr;
    PreferenceTabButton* activeTabButton = nullptr;
    wxPanel* tabPanel = nullptr;
    wxBoxSizer* tabSizer = nullptr;
    wxBoxSizer* contentSizer = nullptr;
    wxSize* dialogSize = nullptr;
    wxSize* minimumSize = nullptr;
    wxSize* tabColumnSize = nullptr;

    // Sizes the dialog for the rows of its first tab, with the window
    // manager's frame counted, before it is first shown.
    void fitForFirstShowing();
};
