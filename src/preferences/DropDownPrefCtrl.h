#pragma once
// The preference row of a setting chosen from a list: the drop-down shows the
// options' titles and the row stores the chosen option's value.
#include <memory>
#include <vector>

#include "PreferenceManager.h"
#include "gui/DropDownCtrl.h"
#include "preferences/PrefCtrl.h"

class DropDownPrefCtrl : public PrefCtrl, public PreferenceObserver {
public:
    using Option = TypedDropDownOption<wxString>;

    // The store must be given; the row takes the options over.
    DropDownPrefCtrl(wxWindow* parent, int id, wxString caption, PreferenceManager* store, wxString key,
                     const std::vector<DropDownOption*>& options);
    ~DropDownPrefCtrl() override;

    void onDataUpdated(wxCommandEvent& event);
    // The selected option's value; empty when nothing is selected.
    wxString getValue() const;
    // Selects, without storing, the option whose value equals the text (the
    // last of several); no match keeps the selection.
    void setValue(const wxString& value);
    void onPreferenceEvent(wxString key, PreferenceEventType type) override;
    wxWindow* getFocusObject() override;

    DropDownCtrl* getDropDown() const { return dropDown; }

private:
    DropDownCtrl* dropDown = nullptr;
    std::vector<std::unique_ptr<DropDownOption>> ownedOptions;
};
