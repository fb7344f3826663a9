#pragma once
// What the filter panel tests share: a frame to hold a panel, the chips and
// other windows of a column in order, and simulated presses.
#include <wx/frame.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

#include "filters/gui/FilterItem.h"
#include "filters/gui/FilterSignalLog.h"
#include "gui/VnButton.h"
#include "panels/PanelUtils.h"
#include "support/GuiProjectFixture.h"

namespace vntest {

class FilterPanelFixture : public GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "filter", wxPoint(30, 30), wxSize(1000, 560));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    void TearDown() override {
        frame->Destroy();
        pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    void place(wxWindow* panel) {
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        frame->Show();
        frame->Layout();
        pumpEvents(30);
    }
    // The windows of a sizer in order, spacers left out.
    static std::vector<wxWindow*> windowsOf(wxWindow* container) {
        std::vector<wxWindow*> result;
        for (wxSizerItem* item : container->GetSizer()->GetChildren())
            if (item->IsWindow()) result.push_back(item->GetWindow());
        return result;
    }
    static std::vector<FilterItem*> chipsOf(wxWindow* container) {
        std::vector<FilterItem*> result;
        for (wxWindow* w : windowsOf(container))
            if (auto* chip = dynamic_cast<FilterItem*>(w)) result.push_back(chip);
        return result;
    }
    // A chip's remove request, delivered as the chip would post it.
    static void removeByChip(FilterItem* chip) {
        wxCommandEvent event(wxEVT_BUTTON, FilterItem::WINDOW_ID);
        event.SetInt(FilterItem::REMOVE_ITEM);
        event.SetEventObject(chip);
        chip->GetParent()->GetEventHandler()->ProcessEvent(event);
    }
    // A press: toggle buttons switch first, as a click does.
    static void press(VnButton* button) {
        if (button->isToggleButton()) button->setSelected(!button->isSwitched());
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    static wxString text(const char* key) { return panels::uiText(key); }

    wxFrame* frame = nullptr;
    FilterSignalLog log;
};

}  // namespace vntest
