/*
 * Builds the preferences window from a new tree and switches the panel when a tab is clicked. Each
 * tab carries the id of its category, so the id of a click event can be passed straight to the
 * panel. The scaled sizes are registered in the constructor and applied by updateSizes. Before the
 * first showing, Show has the dialog laid out and measured, so that it opens high enough for its
 * first tab.
 */
#include "preferences/PreferenceDlg.h"

#include <wx/display.h>

#include <algorithm>

#include "PreferenceManager.h"
#include "utils/gui/FramePlace.h"
#include "preferences/PrefDataFactory.h"
#include "preferences/PreferencePanel.h"

const wxColour PreferenceTabButton::ACTIVE_FILL_CLR(255, 255, 255);
const wxColour PreferenceTabButton::ACTIVE_BORDER_CLR(255, 255, 255);
const wxColour PreferenceTabButton::DEFAULT_FILL_CLR(236, 236, 236);
const wxColour PreferenceTabButton::DEFAULT_BORDER_CLR(207, 205, 210);
const wxColour PreferenceDlg::BACKGROUND_CLR(94, 94, 94);

PreferenceTabButton::PreferenceTabButton(wxWindow* parent, int id, const wxString& label, int alignment)
    : VnButton(parent, id, label, alignment) {
    // A tab starts in the inactive colours; the dialog then activates the first one.
    setDefaultColours();
}

void PreferenceTabButton::setActive(bool active) {
    if (active)
        setActiveColours();
    else
        setDefaultColours();
}

void PreferenceTabButton::setActiveColours() {
    setInnerClr(ACTIVE_FILL_CLR);
    setBorderClr(ACTIVE_BORDER_CLR);
    Refresh();
}

void PreferenceTabButton::setDefaultColours() {
    setInnerClr(DEFAULT_FILL_CLR);
    setBorderClr(DEFAULT_BORDER_CLR);
    Refresh();
}

PreferenceDlg::PreferenceDlg(wxWindow* parent) : VnDialog(parent, WINDOW_ID, wxDefaultPosition, wxDefaultSize, true, 0) {
    // updateSizes and firstSize dereference these pointers, so they must be set before either
    // runs. The -1 leaves the height of the tab column open.
    dialogSize = addScalableSize(BaseSize<wxSize>(wxSize(900, 500)));
    minimumSize = addScalableSize(BaseSize<wxSize>(wxSize(800, 500)));
    tabColumnSize = addScalableSize(BaseSize<wxSize>(wxSize(170, -1)));
    SetTitle(languagePrefs ? languagePrefs->GetPref("PREFERENCES") : wxString());
    setBackgroundColour(BACKGROUND_CLR);
    disableAutoCloseOnMousemove();
    disableAutoCloseOnMouseclick();
    centreOnNextShow = true;

    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    tabSizer = new wxBoxSizer(wxVERTICAL);
    contentSizer = new wxBoxSizer(wxVERTICAL);
    tabPanel = new wxPanel(getContentPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    tabPanel->SetBackgroundColour(wxColour(255, 255, 255));
    tabPanel->SetSizer(tabSizer, true);
    mainSizer->Add(tabPanel, 0, 0, 0);

    tree = PrefDataFactory::getInstance()->createPrefData();
    // Stays -1 if the tree has no category; the panel is then not asked to activate one.
    int firstCategoryId = -1;
    for (const PrefData::Ptr& node : tree->getChildren()) {
        if (node->getGuiType() != PrefType::CATEGORY) continue;
        auto* tab = new PreferenceTabButton(tabPanel, node->getId(), node->getLocalizedLabel(), wxALIGN_CENTER_VERTICAL);
        tab->setHeightBase(BaseSize<int>(32));
        tab->setPaddingLeftBase(BaseSize<int>(16));
        tab->setRetinaFix(true);
        // Gives the border the colour of the hovered fill, so that no outline shows under the
        // mouse.
        tab->setBorderClrHovered(tab->getInnerClrHovered());
        // Button events travel up from the tab to the dialog. Binding by id keeps the buttons
        // inside the preferences panel from calling onTab.
        Bind(wxEVT_BUTTON, &PreferenceDlg::onTab, this, node->getId());
        tabSizer->Add(tab, 0, wxEXPAND, 0);
        if (!activeTabButton) {
            tab->setActive(true);
            tab->SetFocus();
            activeTabButton = tab;
            firstCategoryId = node->getId();
        }
    }

    mainSizer->Add(contentSizer, 1, wxEXPAND, 0);
    panel = new PreferencePanel(getContentPanel());
    contentSizer->Add(panel, 1, wxEXPAND, 0);
    panel->Layout();
    panel->setPrefData(tree);
    // setPrefData has built the rows of every category, all still visible; this call hides them
    // and shows those of the first category.
    if (firstCategoryId != -1) panel->setActive(firstCategoryId);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(mainSizer, 1, wxEXPAND, 0);
    getContentPanel()->SetSizer(outer, true);
    updatePPI();
    Show(false);
}

// Gives up only the dialog's share of the tree; the panel holds a shared pointer of its own.
PreferenceDlg::~PreferenceDlg() { tree.reset(); }

void PreferenceDlg::onTab(wxCommandEvent& event) {
    auto* clicked = dynamic_cast<PreferenceTabButton*>(event.GetEventObject());
    // A click on the tab that is already active changes nothing, and the focus in the panel stays
    // where it is.
    if (!clicked || clicked == activeTabButton) return;
    clicked->setActive(true);
    panel->setActive(event.GetId());
    if (activeTabButton) activeTabButton->setActive(false);
    activeTabButton = clicked;
    Layout();
    Refresh();
}

bool PreferenceDlg::Show(bool show) {
    // Only the change from hidden to shown before the first opening fits the size, so later
    // showings do not undo a size chosen by the user here.
    if (show && !IsShown() && !isOpenedAtLeastOnce()) fitForFirstShowing();
    return VnDialog::Show(show);
}

void PreferenceDlg::fitForFirstShowing() {
    // The window manager's frame is part of the dialog's size, so the rows
    // are measured in the inside that it leaves; centred with it when shown.
    FramePlace::countFrameBeforeShowing(this);
    VnDialog::SetSize(firstSize());
}

void PreferenceDlg::updateSizes() {
    // Until the dialog has been opened, its size is worked out again on each update; afterwards
    // only the minimum sizes are renewed.
    if (!isOpenedAtLeastOnce()) VnDialog::SetSize(firstSize());
    SetMinSize(*minimumSize);
    if (tabPanel) {
        tabPanel->SetSize(wxSize(tabColumnSize->GetWidth(), tabPanel->GetSize().GetHeight()));
        tabPanel->SetMinSize(wxSize(tabColumnSize->GetWidth(), -1));
    }
}

wxSize PreferenceDlg::firstSize() { return grownToContent(*dialogSize); }

wxSize PreferenceDlg::grownToContent(wxSize size) {
    // Without a panel there is nothing to measure, and the size goes back unchanged.
    if (!panel || !tabPanel) return size;
    // The parent's display counts, since the dialog itself is not yet placed; if none is found,
    // display 0 is used.
    int display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    if (display == wxNOT_FOUND) display = 0;
    // Growth ends at nine tenths of the display's usable height, but never below the given height:
    // with 500 given, a usable height of 1000 allows 900, while one of 520 would give 468 and so
    // leaves 500.
    const int room = std::max(size.y, wxDisplay::GetCount() > 0
                                          ? wxDisplay(static_cast<unsigned>(display)).GetClientArea().GetHeight() * 9 / 10
                                          : size.y);
    // The size given first; then as much higher as the shown tab's rows
    // reach below the list once laid out, and the tab column needs, within
    // the display. Names wrap anew at each height, so twice more.
    for (int pass = 0; pass < 3; ++pass) {
        VnDialog::SetSize(size);
        Layout();
        getContentPanel()->Layout();
        panel->Layout();
        wxWindow* rows = panel->getContentPanel();
        rows->Layout();
        int bottom = 0;
        // GetBottom is the last pixel inside the row, hence the + 1: a row at y 460 with height 60
        // ends at 519 and needs 520. With 480 visible, 40 are missing and a height of 500 becomes
        // 540.
        for (wxWindow* row : rows->GetChildren())
            if (row->IsShown()) bottom = std::max(bottom, row->GetRect().GetBottom() + 1);
        // The sizer's minimum also counts the space below the last row, which no row's rectangle
        // covers.
        const int sizerNeed = rows->GetSizer() ? rows->GetSizer()->GetMinSize().y : 0;
        const int rowsMissing = std::max(bottom, sizerNeed) - rows->GetClientSize().y;
        const int tabsMissing = tabPanel->GetBestSize().y - tabPanel->GetSize().y;
        const int missing = std::max({0, rowsMissing, tabsMissing});
        const int height = std::min(size.y + missing, room);
        if (height <= size.y) break;
        // The new height is applied to the window only by the next pass, so after the last one the
        // caller must set the returned size itself.
        size.SetHeight(height);
    }
    return size;
}
