#pragma once
// A tab row: a horizontal strip of grouped toggle tabs of which exactly one is
// selected once the row has its elements; every change of the selection is
// announced as SELECTED. Selector<VnGroupedButton, Element> is the part that
// does not depend on the tab class, and the base of every row: listeners see
// rows through it. Selector<Tab, Element> adds the creation of Tab windows.
#include <wx/panel.h>
#include <wx/sizer.h>

#include <list>
#include <vector>

#include "controllers/DataTransceiver.h"
#include "gui/PPISupport.h"
#include "gui/VnButton.h"
#include "utils/gui/GuiUtils.h"
#include "utils/signals/SelectorActionObserveable.h"
#include "views/SelectorElement.h"

template <typename Element>
class SelectorData {
public:
    virtual ~SelectorData() = default;
    // Equal when both hold the same element objects in the same order.
    virtual bool operator==(const SelectorData& other) const { return elements == other.elements; }

    std::list<Element*> elements;
};

template <typename Element>
struct SelectorState {
    Element* selected = nullptr;
};

template <typename Tab, typename Element>
class Selector;

template <typename Element>
class Selector<VnGroupedButton, Element> : public wxPanel,
                                            public DataTransceiver<SelectorData<Element>, SelectorState<Element>>,
                                            public SelectorActionObserveable,
                                            public PPISupport {
public:
    Selector(wxWindow* parent, int id, const wxPoint& position)
        : wxPanel(parent, id, position, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL), PPISupport(this) {
        this->initialize();
    }
    ~Selector() override = default;

    // Builds one tab per element and selects the first; a record with the
    // same elements as the stored one changes nothing.
    void setData(SelectorData<Element> newData) override {
        if (newData == this->data) return;
        this->data.elements = newData.elements;
        for (Element* element : newData.elements) {
            VnGroupedButton* tab = createTab(element->getId(), element->getTitle());
            tabs.push_back(tab);
            tab->setButtonGroup(std::list<VnGroupedButton*>(tabs.begin(), tabs.end()));
            this->Bind(wxEVT_BUTTON, &Selector::onTabSelect, this, element->getId());
            if (tabs.size() > 1) addScalableSpacer(tabRowSizer, BaseSize<int>(16));
            tabRowSizer->Add(tab, 0, wxALIGN_BOTTOM, 0);
        }
        updatePPI();
        if (!tabs.empty()) {
            setSelection(newData.elements.front());
            GuiUtils::ReLayoutParent(tabs.front(), 2);
        }
    }

    // Selects the element and announces SELECTED; the selected element or a
    // row without tabs changes nothing.
    virtual void setSelection(Element* element) {
        if (tabs.empty() || element == this->state.selected) return;
        this->state.selected = element;
        std::size_t i = 0;
        for (Element* each : this->data.elements) {
            if (i >= tabs.size()) break;
            tabs[i]->Update();
            tabs[i]->setSelected(each == element);
            ++i;
        }
        tabRowSizer->Layout();
        this->notifySelectorAction(SelectorAction::SELECTED);
    }
    // Selects the first element with the id; nothing when none has it.
    virtual void setSelection(int id) {
        for (Element* element : this->data.elements) {
            if (element->getId() == id) {
                setSelection(element);
                return;
            }
        }
    }
    virtual std::list<int> getIds() const {
        std::list<int> ids;
        for (Element* element : this->data.elements) ids.push_back(element->getId());
        return ids;
    }
    virtual Element* getSelection() const { return this->state.selected; }

    void initControllers() override {}
    void createComponents() override {
        auto* outer = new wxBoxSizer(wxVERTICAL);
        tabRowSizer = new wxBoxSizer(wxHORIZONTAL);
        outer->Add(tabRowSizer, 1, wxEXPAND, 0);
        SetSizer(outer);
        tabRowSizer->Layout();
    }
    void connectComponents() override {}

    void onTabSelect(wxCommandEvent& event) {
        for (Element* element : this->data.elements) {
            if (element->getId() == event.GetId()) {
                setSelection(element->getId());
                break;
            }
        }
        Layout();
    }

    const std::vector<VnGroupedButton*>& getTabs() const { return tabs; }
    wxBoxSizer* getTabRowSizer() const { return tabRowSizer; }

protected:
    virtual VnGroupedButton* createTab(int id, const wxString& label) = 0;

    std::vector<VnGroupedButton*> tabs;
    wxBoxSizer* tabRowSizer = nullptr;
};

template <typename Tab, typename Element>
class Selector : public Selector<VnGroupedButton, Element> {
public:
    Selector(wxWindow* parent, int id, const wxPoint& position = wxDefaultPosition)
        : Selector<VnGroupedButton, Element>(parent, id, position) {}

protected:
    VnGroupedButton* createTab(int id, const wxString& label) override {
        auto* tab = new Tab(this, id, label);
        tab->initialize();
        return tab;
    }
};
