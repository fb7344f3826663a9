#pragma once
// The scrolling right-hand side of the preferences dialog. Given the tree it
// makes one column of rows for the whole tree at once (headings, preference
// controls, button rows, information lines) and afterwards only shows the
// rows of one category. Clicks on action buttons are announced with
// BUTTON_CLICKED; link buttons open their address or folder; a changed
// setting that needs a restart is announced to the user.
#include <wx/sizer.h>

#include <list>
#include <memory>
#include <vector>

#include "PreferenceManager.h"
#include "controllers/Component.h"
#include "gui/PPISupport.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "preferences/PrefData.h"
#include "utils/signals/PreferencePanelActionObserveable.h"

class PreferenceButtonController;

// The panel hands out and takes no data.
struct PreferencePanelData {};
struct PreferencePanelState {};

class PreferencePanel : public VnScrollPanel,
                        public PreferenceObserver,
                        public PreferencePanelActionObserveable,
                        public Component<PreferencePanelData, PreferencePanelState>,
                        public PPISupport {
public:
    static constexpr int SCROLL_BAR_ID = 144;
    static const wxColour BACKGROUND_CLR;
    static const wxColour HEADING_CLR;
    static const wxColour RULE_CLR;

    explicit PreferencePanel(wxWindow* parent);
    ~PreferencePanel() override;

    void initControllers() override;
    void createComponents() override;
    void connectComponents() override;
    void onPreferenceEvent(wxString key, PreferenceEventType type) override;
    void updateSizes() override;

    // Builds every row of the tree.
    void setPrefData(const PrefData::Ptr& root);
    // Shows the rows of the node with this id and its descendants only and
    // moves the focus to its first row.
    void setActive(int id);
    void setActive(bool show, const PrefData::Ptr& node);
    void setActive(bool show, int id);
    // Focuses the first focusable row of the node's subtree.
    bool focusFirst(const PrefData::Ptr& node);

    int getLastButtonId() const { return lastButtonId; }
    int getElementIndex() const;
    void onButton(wxCommandEvent& event);

    const PrefData::Ptr& getPrefData() const { return root; }
    const std::list<VnLabel*>& getInfoLabels() const { return infoLabels; }
    wxBoxSizer* getColumn() const { return column; }
    // The row (entry panel) of a node id, or null.
    wxWindow* findRow(int id) const;

    // The address a link button opens for a text: an http:// or https://
    // address unchanged, anything else as a folder: a percent-encoded file
    // URI ending in the path separator.
    static wxString linkTarget(const wxString& text);

private:
    void addPrefData(const PrefData::Ptr& node);
    wxPanel* createEntryPanel(const PrefData::Ptr& node, bool skippedByKeyboard);
    void addButtonRow(wxPanel* entry, const PrefData::Ptr& node);
    void forgetObservedKeys();
    void focusEntry(wxWindow* entry);

    PrefData::Ptr root;
    std::list<int> activeIds;
    wxBoxSizer* outerSizer = nullptr;
    wxBoxSizer* column = nullptr;
    std::list<VnLabel*> infoLabels;
    std::list<wxSizerItem*> infoStruts;
    int lastButtonId = -1;
    std::unique_ptr<PreferenceButtonController> controller;
    std::vector<wxString> observedKeys;
};
