#include "preferences/DropDownPrefCtrl.h"

#include "gui/VnTextCtrl.h"

DropDownPrefCtrl::DropDownPrefCtrl(wxWindow* parent, int id, wxString caption, PreferenceManager* store,
                                   wxString key, const std::vector<DropDownOption*>& options)
    : PrefCtrl(parent, id, std::move(caption), store, std::move(key)) {
    for (DropDownOption* option : options) ownedOptions.emplace_back(option);
    const wxString stored = prefManager->GetPref(prefKey);
    DropDownOption* initial = nullptr;
    for (DropDownOption* option : options) {
        auto* typed = dynamic_cast<Option*>(option);
        if (typed && typed->getValue() == stored) {
            initial = option;
            break;
        }
    }
    dropDown = new DropDownCtrl(this, id, options, initial, BaseSize<int>(32));
    dropDown->createComponents();
    dropDown->connectComponents();
    dropDown->initComponents();
    gridSizer->Add(dropDown, 0, wxEXPAND, 0);
    Bind(wxEVT_TEXT, &DropDownPrefCtrl::onDataUpdated, this, id);
    prefManager->registerObserver(this, prefKey, false);
}

DropDownPrefCtrl::~DropDownPrefCtrl() {
    prefManager->deregisterObserver(this, prefKey);
    // The drop-down only borrows the options: it goes first.
    delete dropDown;
    dropDown = nullptr;
}

wxString DropDownPrefCtrl::getValue() const {
    auto* typed = dynamic_cast<Option*>(dropDown->getSelectedOption());
    return typed ? typed->getValue() : wxString();
}

void DropDownPrefCtrl::setValue(const wxString& value) {
    for (DropDownOption* option : dropDown->getOptions()) {
        auto* typed = dynamic_cast<Option*>(option);
        if (typed && typed->getValue() == value) dropDown->setSelection(option, false);
    }
}

void DropDownPrefCtrl::onDataUpdated(wxCommandEvent& event) {
    (void)event;
    prefManager->ChangePref(prefKey, getValue());
}

void DropDownPrefCtrl::onPreferenceEvent(wxString key, PreferenceEventType type) {
    (void)key;
    switch (type) {
        case CHANGED: {
            const wxString stored = prefManager->GetPref(prefKey);
            if (stored != getValue()) setValue(stored);
            break;
        }
        case DISABLED:
        case ENABLED:
            dropDown->Enable(type == ENABLED);
            break;
        default:
            break;
    }
}

wxWindow* DropDownPrefCtrl::getFocusObject() { return dropDown->getTextCtrl(); }
