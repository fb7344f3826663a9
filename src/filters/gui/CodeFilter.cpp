/*
 * Keeps a code filter's data, its chips and its listeners in step. Changes arrive by three ways:
 * setData from outside, the user's clicks on a chip or the sub-code switch, and the registry's
 * reports of created, changed and deleted codes. Each way updates the shared data first, rebuilds
 * the chips when the chosen codes may differ, and then calls notifyChange, so a listener that
 * reads the filter back gets the new state.
 */
#include "filters/gui/CodeFilter.h"

#include <boost/pointer_cast.hpp>

#include "controllers/CodeFilterManagerController.h"
#include "data/CodeRegistry.h"
#include "filters/gui/FilterPanelUtils.h"
#include "panels/PanelUtils.h"
#include "utils/CollectionUtils.h"
#include "utils/gui/GuiUtils.h"

using panels::uiText;

CodeFilter::CodeFilter(wxWindow* parent, int style) : Filter(parent, style) {
    title = uiText("CODE_MANAGER_LABEL");
    createComponents();
    Bind(wxEVT_BUTTON, &CodeFilter::onFilterItem, this, FilterItem::WINDOW_ID);
    subCodeButton = new VnButton(contentPanel, SUBCODES_BUTTON_ID, wxString(), wxALIGN_CENTER);
    subCodeButton->setInnerClr(GetBackgroundColour());
    subCodeButton->setLabel(uiText("WITH_SUBCODES"), BUTTON_FONT, wxNullColour);
    subCodeButton->enableToggleButton(true);
    subCodeButton->setSelected(data.withSubcodes);
    subCodeButton->Hide();
    buttonSizer->Add(subCodeButton);
    auto* order = new TabOrder();
    order->addWindow(subCodeButton);
    setTabOrder(order);
    // The field starts as false, so this call passes the guard and binds the click handler.
    setSubCodeButtonEnabled(true);
    CodeRegistry::enregisterObserver(*this, true);
    CodeFilterManagerController::getInstance()->addFilter(static_cast<CodeFilterDataInterface*>(this));
}

// Leaving the registry keeps it from calling a destroyed panel when a code changes later.
CodeFilter::~CodeFilter() {
    CodeRegistry::deregisterObserver(*this);
    setActive(false);
}

// The early return keeps bindings paired: enabling twice would otherwise bind the handler twice
// and announce one click two times. Visibility is not touched here; initLabels works it out from
// the flag.
void CodeFilter::setSubCodeButtonEnabled(bool enabled) {
    if (enabled == subCodeButtonEnabled) return;
    subCodeButtonEnabled = enabled;
    if (enabled)
        Bind(wxEVT_BUTTON, &CodeFilter::onFilterButton, this, SUBCODES_BUTTON_ID);
    else
        Unbind(wxEVT_BUTTON, &CodeFilter::onFilterButton, this, SUBCODES_BUTTON_ID);
}

// Data equal to the present state causes neither a chip rebuild nor a notification, so a listener
// that hands the same data back does not start a loop.
void CodeFilter::setData(CodeFilterData newData) {
    if (CollectionUtils::sameItems(data.codes, newData.codes) && newData.withSubcodes == data.withSubcodes &&
        newData.codeOperator == data.codeOperator) {
        Layout();
        return;
    }
    data.codes = newData.codes;
    data.withSubcodes = newData.withSubcodes;
    data.codeOperator = newData.codeOperator;
    initFilters(data.codes);
    notifyChange();
    Layout();
}

void CodeFilter::notifyChange() { notifyCodeFilterAction(CodeFilterAction::CODE_SELECTION_CHANGED); }

// The switch is offered only where it can matter, that is, when a chosen code has children. The
// null test covers calls made before the constructor has created the button, and the parents are
// laid out again only when visibility really flips.
void CodeFilter::initLabels() {
    if (subCodeButton) {
        const bool show = contentShown && subCodeButtonEnabled && Code::hasChildren(data.codes);
        if (show != subCodeButton->IsShown()) {
            subCodeButton->Show(show);
            GuiUtils::ReLayoutParent(subCodeButton, 3);
        }
    }
    Filter::initLabels();
}

void CodeFilter::onFilterItem(wxCommandEvent& event) {
    if (event.GetInt() != FilterItem::REMOVE_ITEM) return;
    auto* chip = dynamic_cast<FilterItem*>(event.GetEventObject());
    if (chip) {
        if (auto code = boost::dynamic_pointer_cast<Code>(chip->getData().lock())) {
            CollectionUtils::remove(code.get(), data.codes);
            initFilters(data.codes);
        }
    }
    notifyChange();
}

// The chips show the chosen codes alone, so switching sub-codes needs no rebuild.
void CodeFilter::onFilterButton(wxCommandEvent&) {
    data.withSubcodes = subCodeButton->isSwitched();
    notifyChange();
}

// A new code can affect the filter only through a chosen ancestor, and only while sub-codes count;
// with a count of 0 nothing is announced.
void CodeFilter::afterCreateCode(Code* code) {
    if (!data.withSubcodes) return;
    const int count = filterpanels::chosenAncestorCount(code, data.codes);
    for (int i = 0; i < count; ++i) notifyChange();
}

void CodeFilter::afterUpdateCode(Code*, Code::Property property) {
    if (property == Code::CHILDREN && data.withSubcodes) notifyChange();
}

// With sub-codes on and only a parent chosen, deleting its child removes no entry but is still
// announced, because the effective codes shrink; with sub-codes off the same deletion is ignored.
void CodeFilter::beforeDeleteCode(Code* code) {
    for (auto it = data.codes.begin(); it != data.codes.end(); ++it) {
        auto chosen = it->lock();
        if (!chosen) continue;
        if (chosen.get() == code) {
            CollectionUtils::remove(code, data.codes);
        } else if (!(data.withSubcodes && code->isDescendantOf(chosen.get()))) {
            continue;
        }
        initFilters(data.codes);
        notifyChange();
        // The loop must end here: the removal above may have erased the entry that the iterator
        // points to.
        return;
    }
}
