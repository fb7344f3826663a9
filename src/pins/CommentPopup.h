#pragma once
// The pop-up of a comment selector: the comment owners that did not fit into
// the selector's strip, as chips one below the other. It opens upwards,
// right-aligned with the selector's three-dot button. Clicks on its chips are
// handled by the selector through the canvas's LEFT_CLICK. While it is
// hidden, owners only join or leave its list: their chips are made and laid
// out when it is shown.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <memory>
#include <vector>

#include "gui/Painted.h"
#include "gui/VnDialog.h"

class Memoable;
class PaintedEntity;
class ScrollBar;
class VnButton;
class VnCanvas;

class CommentPopup : public VnDialog {
public:
    CommentPopup(wxWindow* parent, VnButton* moreButton);
    ~CommentPopup() override;

    void updateSizes() override;
    bool Show(bool show = true) override;
    void ShowWithoutActivating() override;
    void createComponents();
    void layoutComponents();
    void connectEventHandlersWithComponents();

    void addCommentOwner(const boost::weak_ptr<Memoable>& owner);
    void removeCommentOwner(const boost::weak_ptr<Memoable>& owner);
    // The same for many owners, with one layout of the pop-up for all.
    void addCommentOwners(const std::vector<boost::weak_ptr<Memoable>>& owners);
    void removeCommentOwners(const std::vector<boost::weak_ptr<Memoable>>& owners);
    void clear();
    bool isEmpty() const { return ownerScopes.empty(); }
    bool contains(const boost::shared_ptr<Memoable>& owner) const { return ownerScopes.count(owner) > 0; }
    std::size_t size() const { return ownerScopes.size(); }
    int calcHeight();
    // Makes the missing chips and lays the pop-up out.
    void relayout();
    // Whether the list changed since the last layout (the pop-up hidden).
    bool isLayoutPending() const { return layoutPending; }
    int getRelayoutCount() const { return relayoutCount; }
    VnCanvas* getCanvas() const { return canvas; }
    ScrollBar* getScrollBar() const { return scrollBar; }
    // The scroll bar posts wxScrollEvents under the command event type.
    void onVScrollEvent(wxCommandEvent& event);

private:
    struct OwnerLess {
        bool operator()(const boost::shared_ptr<Memoable>& a, const boost::shared_ptr<Memoable>& b) const {
            return a.owner_before(b);
        }
    };
    struct Entry {
        std::unique_ptr<Painted> chip;
        PaintedScope scope;
    };

    VnButton* moreButton;
    VnCanvas* canvas = nullptr;
    ScrollBar* scrollBar = nullptr;
    std::map<boost::shared_ptr<Memoable>, Entry, OwnerLess> ownerScopes;
    // Chips of owners that left; released at the next refill of the canvas.
    std::vector<std::unique_ptr<Painted>> retired;
    int* gap = nullptr;
    int* maxHeight = nullptr;
    BaseSize<int> chipWidth;
    BaseSize<int> narrowChipWidth;
    BaseSize<int> popupWidth;
    int relayoutCount = 0;
    bool layoutPending = false;

    // Lays the pop-up out now when it is shown, else at its next showing.
    void layoutWhenShown();
    PaintedEntity* makeChip(const boost::shared_ptr<Memoable>& owner);
};
