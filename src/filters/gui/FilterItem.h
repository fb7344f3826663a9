#pragma once
// The chip of one chosen text, code or group in a filter panel: the item's
// label on a dark fill (a colour bar in front of a code's label) and a close
// button at the right edge. It follows renames and recolourings of its item
// by observing the registry of the item's kind, and announces a press of the
// close button (int 1) and, when asked to, a click on itself (int 2) to its
// parent as a queued button event with id 142. It never removes itself.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/panel.h>

#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "gui/DrawingSupport.h"
#include "gui/PPISupport.h"

class Memoable;
class VnButton;

class FilterItem : public wxPanel,
                   public DocumentRegistryObserver,
                   public CodeRegistryObserver,
                   public GroupRegistryObserver,
                   public DrawingSupport,
                   public PPISupport {
public:
    static constexpr int WINDOW_ID = 142;
    static constexpr int CLOSE_BUTTON_ID = 5001;

    enum FilterItemAction : int { REMOVE_ITEM = 1, CLICK_ITEM = 2 };

    FilterItem(wxWindow* parent, int action, const boost::weak_ptr<Memoable>& item);
    ~FilterItem() override;

    boost::weak_ptr<Memoable> getData() const { return item; }
    void setData(const boost::weak_ptr<Memoable>& newItem);
    void setInnerClr(const wxColour& colour);
    void setInnerClrGroup(const wxColour& colour);
    void setUsedInnerClr(const wxColour& colour);
    const wxColour& getUsedInnerClr() const { return usedInnerClr; }
    void updateColor();
    void updateToolTip();
    void updateToolTip(const boost::shared_ptr<Memoable>& live);
    int calcReservedSpace(const boost::shared_ptr<Memoable>& live) const;
    wxFont determineFont() const;
    // The size this chip would ask for when it showed `live` instead.
    wxSize bestSizeFor(const boost::shared_ptr<Memoable>& live) const;
    VnButton* getRemoveButton() const { return removeButton; }

    void draw() override;
    void updateSizes() override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void afterUpdateDocument(DocumentEvent event) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;

protected:
    wxSize DoGetBestSize() const override;
    void onSize(wxSizeEvent& event);
    void onButtonClick(wxCommandEvent& event);
    void onClick(wxMouseEvent& event);
    void announce(int what);

private:
    void createComponents();
    void layoutComponents();
    // The full label of a live item: title, path or name.
    static wxString labelOf(const boost::shared_ptr<Memoable>& live);

    int action;
    VnButton* removeButton = nullptr;
    int iconSize = 18;
    int* colourBarWidth = nullptr;
    int* buttonWidth = nullptr;
    int* textPadding = nullptr;
    int* buttonHeight = nullptr;
    boost::weak_ptr<Memoable> item;
    wxColour innerClr;
    wxColour innerClrGroup;
    wxColour usedInnerClr;
};
