#pragma once
// The strip at the top of a comment area: one chip per comment owner (text,
// code or group) whose memo the area can show, the selected one highlighted.
// The view's controller hands it the complete owner list; a new owner becomes
// selected and stands leftmost. Owners that do not fit go into the comment
// pop-up behind the three-dot button. Announces COMMENT_SELECTED, CLICK (a
// click on free strip space) and CLEARED.
#include <boost/weak_ptr.hpp>

#include <list>
#include <map>

#include <wx/panel.h>

#include "controllers/DataTransceiver.h"
#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "gui/DrawingSupport.h"
#include "gui/PPISupport.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/CommentSelectorActionObserveable.h"
#include "utils/signals/VnCanvasActionObserveable.h"

class CommentPopup;
class Memoable;
class VnButton;

struct CommentSelectorData {
    std::list<boost::weak_ptr<Memoable>> commentOwners;
};

struct CommentSelectorState {
    boost::weak_ptr<Memoable> selectedOwner;
    std::list<boost::weak_ptr<Memoable>> shownOwners;
};

class CommentSelector : public wxPanel,
                        public PPISupport,
                        public CommentSelectorActionObserveable,
                        public DataTransceiver<CommentSelectorData, CommentSelectorState>,
                        public CodeRegistryObserver,
                        public DocumentRegistryObserver,
                        public GroupRegistryObserver,
                        public DrawingSupport,
                        public ActionListener {
public:
    static constexpr int MORE_BUTTON_ID = 266;

    CommentSelector(wxWindow* parent, int id);
    ~CommentSelector() override;

    void draw() override;
    void updateSizes() override;
    void setData(CommentSelectorData newData) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void afterUpdateDocument(DocumentEvent event) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;
    void layoutComponents();

    boost::weak_ptr<Memoable> getSelection() const { return state.selectedOwner; }
    void setSelection(const boost::weak_ptr<Memoable>& owner, bool moveToFront);
    void clear();
    void addCommentOwner(const boost::weak_ptr<Memoable>& owner);
    void removeCommentOwner(const Memoable* owner);
    void notifySelection();
    const std::list<boost::weak_ptr<Memoable>>& getShownOwners() const { return state.shownOwners; }
    // The chip rectangle of the owner as last painted; (-1,-1,-1,-1) when it
    // went to the pop-up, empty when never painted.
    wxRect getOwnerRect(const boost::weak_ptr<Memoable>& owner) const;
    CommentPopup* getCommentPopup() const { return commentPopup; }
    VnButton* getMoreButton() const { return moreButton; }

    void onSize(wxSizeEvent& event);
    void onClick(wxMouseEvent& event);
    void onMove(wxMouseEvent& event);
    void updateToolTip(const wxPoint& point);
    void onPopupSelection(wxCommandEvent& event);
    SlotResult onFilterItem(VnCanvasActionSlotData data);

protected:
    wxSize DoGetBestSize() const override;

private:
    struct OwnerLess {
        bool operator()(const boost::weak_ptr<Memoable>& a, const boost::weak_ptr<Memoable>& b) const {
            return a.owner_before(b);
        }
    };
    // Whether the strip shows the item (an owner or its code, text or group).
    bool showsItem(const void* item) const;

    CommentPopup* commentPopup = nullptr;
    VnButton* moreButton = nullptr;
    std::map<boost::weak_ptr<Memoable>, wxRect, OwnerLess> ownerRects;
    int* colourBarWidth = nullptr;
    int* moreButtonMinHeight = nullptr;
    int* chipGap = nullptr;
    int* labelMargin = nullptr;
    int* chipHeight = nullptr;
};
