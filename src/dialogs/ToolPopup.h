#pragma once
// The hover tool bar: a small row of buttons shown inside an entity label (a
// row of the code tree, the groups panel or the text list) while the pointer
// is over it. One tool bar per owning panel moves from row to row: the owner
// attaches it when the pointer enters a row and it detaches itself as soon as
// the pointer leaves the row's rectangle. Its buttons send ordinary button
// events with their ids up the window tree to the owner; the tool bar itself
// performs no command. A second row of text buttons replaces the normal one
// while an item is dragged over the row (drag mode).
#include <wx/panel.h>
#include <wx/sizer.h>

#include <string>

#include "GlobalEventManager.h"
#include "gui/PPISupport.h"
#include "gui/VnButton.h"
#include "utils/signals/ActionSignal.h"

class EntityLabel;

class ToolPopup : public wxPanel, public PPISupport, public GlobalEventCatcher, public ActionListener {
public:
    static constexpr int EDIT_ID = 165;
    static constexpr int DELETE_ID = 166;
    static constexpr int PINBOARD_ID = 167;

    ToolPopup(wxWindow* owner, int id, const wxPoint& position, const wxSize& size);
    ~ToolPopup() override;

    bool SetBackgroundColour(const wxColour& colour) override;
    // Moves the tool bar into the label (at its right edge, centred
    // vertically), shows it and follows the pointer.
    virtual void assignToEntityLabel(EntityLabel* label);
    // Hides the tool bar and returns it to its owner.
    virtual void removeAssignment();
    // Pointer motions and leave events while attached: a pointer outside
    // the label's rectangle detaches.
    bool handleEvent(wxEvent& event) override;

    void addMenuItem(const std::string& svg, int id, const wxString& toolTip, bool dragRow);
    VnButton* addLabelButton(const wxString& text, int id, const wxString& toolTip, bool dragRow);
    void addEditButton();
    void addDeleteButton();
    void addShowPinBoardButton();

    void enableMenuItem(int id, bool enable);
    void showMenuItem(int id, bool show);
    void setToolTip(int id, const wxString& toolTip);
    static wxWindow* getItemFromSizer(int id, wxSizer* sizer);
    void updateBackground();
    void enableDragMode(bool dragMode);

    // Detaches every tool bar that sits in the window, so that a row that
    // goes away never takes its panel's tool bar with it.
    static void releaseFrom(wxWindow* label);

    // The label the tool bar sits in, or none.
    EntityLabel* getAssignedLabel() const;
    bool isInDragMode() const { return GetSizer() == dragItemSizer; }
    wxWindow* getOriginalParent() const { return originalParent; }
    wxBoxSizer* getItemSizer() const { return itemSizer; }
    wxBoxSizer* getDragItemSizer() const { return dragItemSizer; }

protected:
    wxSizerItem* rowItem = nullptr;
    wxSizerItem* endSpacer = nullptr;
    wxBoxSizer* mainSizer = nullptr;
    wxBoxSizer* itemSizer = nullptr;
    wxBoxSizer* dragItemSizer = nullptr;
    wxSizerItem* labelSizerItem = nullptr;
    wxWindow* originalParent = nullptr;
    BaseSize<int> itemSpacing = BaseSize<int>(8);

private:
    void addToRow(VnButton* button, bool dragRow);
};
