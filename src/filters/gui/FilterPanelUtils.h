#pragma once
// Helpers the filter panels share.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <wx/sizer.h>
#include <wx/window.h>

#include <list>

#include "data/Code.h"
#include "filters/FilterData.h"
#include "filters/gui/FilterChipPool.h"
#include "gui/PPISupport.h"
#include "style/BaseSize.h"
#include "utils/CollectionUtils.h"
#include "utils/signals/CodeFilterActionObserveable.h"
#include "utils/signals/FilterActionObserveable.h"
#include "utils/signals/GroupFilterActionObserveable.h"
#include "utils/signals/TextFilterActionObserveable.h"

class VnButton;

namespace filterpanels {

// The live chosen codes of which the code is a descendant.
inline int chosenAncestorCount(Code* code, const std::list<boost::weak_ptr<Code>>& codes) {
    int count = 0;
    for (const auto& entry : codes) {
        auto chosen = entry.lock();
        if (chosen && code && code->isDescendantOf(chosen.get())) ++count;
    }
    return count;
}

// A filter's choice as the text, group and code filter records hand it on
// (the code record with the filter's operator).
TextFilterData textRecord(const FilterData& data);
GroupFilterData groupRecord(const FilterData& data);
CodeFilterData codeRecord(const FilterData& data);

// Tells a filter panel's observers of a change of its choice: the text and
// group filter observers when the texts changed, the code filter observers
// when the codes changed, then the filter's own observers either way.
template <class Panel>
void notifyChoiceChange(Panel& panel, bool textsChanged, bool codesChanged) {
    if (textsChanged) {
        panel.notifyTextFilterAction(TextFilterAction::TEXT_SELECTION_CHANGED);
        panel.notifyGroupFilterAction(GroupFilterAction::GROUP_SELECTION_CHANGED);
    }
    if (codesChanged) panel.notifyCodeFilterAction(CodeFilterAction::CODE_SELECTION_CHANGED);
    panel.notifyFilterAction(FilterAction::FILTER_CHANGED);
}

// Shows the sub-codes switch while a chosen code has sub-codes; true when
// that showed or hid it.
bool updateSubCodeButton(VnButton* button, const std::list<boost::weak_ptr<Code>>& codes);

// Adds a chip (from the pool) for each live item, in order, to the sizer of
// `panel`, with a scalable `gap` between chips.
template <class Item>
void addChips(PPISupport& ppi, wxWindow* panel, FilterChipPool& pool, const std::list<boost::weak_ptr<Item>>& items,
              const BaseSize<int>& gap) {
    wxSizer* sizer = panel->GetSizer();
    for (const auto& entry : items) {
        auto item = entry.lock();
        if (!item) continue;
        auto* chip = pool.chip(panel, item);
        if (!sizer->IsEmpty()) ppi.addScalableSpacer(sizer, gap);
        sizer->Add(chip, 0, wxEXPAND);
    }
}

}  // namespace filterpanels
