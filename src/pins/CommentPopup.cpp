/*
 * Stacks one chip per memo owner on a scrollable canvas and places the pop-up above its button.
 * Adding and removing owners changes just the map of entries; chips are built, measured and placed
 * in relayout(), which runs at once while the pop-up is shown and otherwise waits until it is next
 * shown. The canvas refers to chips that the entries own, so a removed chip is parked until the
 * canvas has been given its new list.
 */
#include "pins/CommentPopup.h"

#include <wx/sizer.h>

#include "data/Code.h"
#include "data/Group.h"
#include "data/Memoable.h"
#include "data/Text.h"
#include "gui/ScrollBar.h"
#include "gui/VnButton.h"
#include "gui/VnCanvas.h"
#include "pins/ChipPopupParts.h"
#include "pins/PaintedEntity.h"

namespace {
const wxColour POPUP_BACKGROUND(94, 94, 94);
const wxColour GROUP_CHIP_BACKGROUND(84, 84, 84);
const BaseSize<int> MARGIN(5);
const BaseSize<int> GAP = BaseSize<int>(4).xsmall(2);
const BaseSize<int> MAX_HEIGHT(400);
// The widths depend on each other: chip 280 plus a margin of 5 on both sides gives the pop-up's
// 290, and narrow chip 267 plus bar 13 gives 280 again. The xsmall values do the same: 240 + 10 =
// 250 and 229 + 11 = 240.
const BaseSize<int> CHIP_WIDTH = BaseSize<int>(280).xsmall(240);
const BaseSize<int> NARROW_CHIP_WIDTH = BaseSize<int>(267).xsmall(229);
const BaseSize<int> POPUP_WIDTH = BaseSize<int>(290).xsmall(250);
const BaseSize<int> BAR_WIDTH = BaseSize<int>(13).xsmall(11);
const BaseSize<int> PICKER_WIDTH = BaseSize<int>(8).xsmall(6);
}  // namespace

CommentPopup::CommentPopup(wxWindow* parent, VnButton* moreButton)
    : VnDialog(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, false, 0), moreButton(moreButton) {
    chippopup::setUp(this, POPUP_BACKGROUND);
    createComponents();
    layoutComponents();
    connectEventHandlersWithComponents();
    updatePPI();
}

CommentPopup::~CommentPopup() {
    chippopup::destroyScrollBar(scrollBar);
    // The canvas drops its references before the entries destroy the chips.
    if (canvas) canvas->clearAndBulkInsert({});
    ownerScopes.clear();
}

void CommentPopup::createComponents() { chippopup::createCanvas(this, POPUP_BACKGROUND, canvas, scrollBar); }

void CommentPopup::layoutComponents() {
    gap = addScalableSize(GAP);
    maxHeight = addScalableSize(MAX_HEIGHT);
    chipWidth = CHIP_WIDTH;
    narrowChipWidth = NARROW_CHIP_WIDTH;
    popupWidth = POPUP_WIDTH;
    scrollBar->setWidth(BAR_WIDTH, PICKER_WIDTH);
    scrollBar->setAlignment(wxALIGN_RIGHT);
    chippopup::layoutCanvas(this, canvas, scrollBar, MARGIN);
}

void CommentPopup::connectEventHandlersWithComponents() {
    scrollBar->Bind(wxEVT_SCROLLBAR, &CommentPopup::onVScrollEvent, this, scrollBar->GetId());
}

void CommentPopup::updateSizes() {
    if (canvas) layoutWhenShown();
}

void CommentPopup::addCommentOwner(const boost::weak_ptr<Memoable>& owner) { addCommentOwners({owner}); }

void CommentPopup::addCommentOwners(const std::vector<boost::weak_ptr<Memoable>>& owners) {
    // An owner that is gone still lays the pop-up out again.
    bool changed = false;
    for (const auto& weakOwner : owners) {
        auto owner = weakOwner.lock();
        if (!owner) {
            changed = true;
            continue;
        }
        if (ownerScopes.count(owner)) continue;
        // Texts, groups and codes have chips; other owners stay out.
        if (!boost::dynamic_pointer_cast<Text>(owner) && !boost::dynamic_pointer_cast<Group>(owner) &&
            !boost::dynamic_pointer_cast<Code>(owner))
            continue;
        // The entry starts without a chip; relayout() builds it, so owners added to a hidden
        // pop-up cost no drawing yet.
        ownerScopes.emplace(owner, Entry());
        changed = true;
    }
    if (changed) layoutWhenShown();
}

// Gives null for other kinds of owner; addCommentOwners() admits none of them, and relayout()
// relies on that because it uses the chip unchecked.
PaintedEntity* CommentPopup::makeChip(const boost::shared_ptr<Memoable>& owner) {
    PaintedEntity* chip = nullptr;
    if (auto text = boost::dynamic_pointer_cast<Text>(owner)) {
        chip = new PaintedText(determineScale(), elementStyle, text, false);
    } else if (auto group = boost::dynamic_pointer_cast<Group>(owner)) {
        chip = new PaintedGroup(determineScale(), elementStyle, group, false);
        chip->setBackgroundColour(GROUP_CHIP_BACKGROUND);
    } else if (auto code = boost::dynamic_pointer_cast<Code>(owner)) {
        chip = new PaintedCode(determineScale(), elementStyle, code, false);
    }
    if (chip) chip->initLayout();
    return chip;
}

void CommentPopup::layoutWhenShown() {
    if (IsShown()) {
        relayout();
        return;
    }
    layoutPending = true;
}

bool CommentPopup::Show(bool show) {
    if (show && layoutPending) relayout();
    return VnDialog::Show(show);
}

void CommentPopup::ShowWithoutActivating() {
    if (layoutPending) relayout();
    VnDialog::ShowWithoutActivating();
}

void CommentPopup::removeCommentOwner(const boost::weak_ptr<Memoable>& owner) { removeCommentOwners({owner}); }

void CommentPopup::removeCommentOwners(const std::vector<boost::weak_ptr<Memoable>>& owners) {
    bool changed = false;
    for (const auto& weakOwner : owners) {
        auto owner = weakOwner.lock();
        if (!owner) {
            changed = true;
            continue;
        }
        auto it = ownerScopes.find(owner);
        if (it == ownerScopes.end()) continue;
        // The canvas may still refer to this chip, so it is kept alive until relayout() has
        // replaced the canvas's list.
        if (it->second.chip) retired.push_back(std::move(it->second.chip));
        ownerScopes.erase(it);
        changed = true;
    }
    if (changed) layoutWhenShown();
}

void CommentPopup::clear() {
    for (auto& entry : ownerScopes)
        if (entry.second.chip) retired.push_back(std::move(entry.second.chip));
    ownerScopes.clear();
    layoutWhenShown();
}

int CommentPopup::calcHeight() {
    int height = 2 * basedOn(MARGIN);
    // At base scale, three chips 20 high take 2 * 5 + 2 * 4 + 3 * 20 = 78. The check for empty
    // matters because size() is unsigned and 0 - 1 would wrap.
    if (!ownerScopes.empty()) height += static_cast<int>(ownerScopes.size() - 1) * *gap;
    for (auto& entry : ownerScopes) {
        entry.second.chip->render(determineScale(), elementStyle);
        height += entry.second.chip->getSize().y;
    }
    return height;
}

void CommentPopup::relayout() {
    ++relayoutCount;
    layoutPending = false;
    for (auto& [owner, entry] : ownerScopes) {
        if (entry.chip) continue;
        PaintedEntity* chip = makeChip(owner);
        entry.chip.reset(chip);
        entry.scope = PaintedScope(chip, wxRect(0, 0, 1, 1), -1);
    }
    const int contentHeight = calcHeight();
    // Content of exactly the maximum height still fits; one pixel more caps the height and narrows
    // the chips to make room for the bar.
    const bool scrolling = contentHeight > *maxHeight;
    const int height = scrolling ? *maxHeight : contentHeight;
    for (auto& entry : ownerScopes) entry.second.chip->setWidthBase(scrolling ? narrowChipWidth : chipWidth);
    // Has to be read while the canvas still holds the old layout. The chip found may have been
    // removed since; it is still alive for the getId() call below, but nothing matches it and the
    // scroll position is not set.
    const PaintedScope anchor = canvas->findNearestAtPos(canvas->getScrollPos());
    bool matched = false;
    int newScroll = 0;
    int y = 0;
    PaintedScopeList scopes;
    for (auto& entry : ownerScopes) {
        Painted* chip = entry.second.chip.get();
        chip->render(determineScale(), elementStyle);
        const wxSize size = chip->getSize();
        entry.second.scope.setRect(wxRect(0, y, size.x, size.y));
        if (!matched && !anchor.isEmpty() && anchor.getPainted()->getId() == chip->getId()) {
            matched = true;
            const int clientTop = canvas->virtualToClientPos(anchor.getRect().GetTopLeft()).y;
            // Keeps the view at the same relative spot in the anchor chip. An old height of 40
            // with the top 10 above the view gives -0.25; at a new y of 100 and a height of 60,
            // the scroll position becomes 100 + 15 = 115.
            const double fraction =
                anchor.getRect().height > 0 ? static_cast<double>(clientTop) / anchor.getRect().height : 0.0;
            newScroll = static_cast<int>(y - size.y * fraction);
        }
        y += size.y + *gap;
        scopes.push_back(entry.second.scope);
    }
    canvas->clearAndBulkInsert(scopes);
    // The canvas no longer lists the retired chips, and the queued call destroys them later rather
    // than inside this method. The shared pointer lets the callback be copied, which a vector of
    // unique pointers would prevent.
    auto released = std::make_shared<std::vector<std::unique_ptr<Painted>>>(std::move(retired));
    retired.clear();
    CallAfter([released]() {});
    VnDialog::SetSize(wxSize(basedOn(popupWidth), height));
    getContentPanel()->Layout();
    scrollBar->autoShowHide();
    if (matched) scrollBar->setScrollPosition(newScroll, ScrollBar::SCROLL_PLAIN);
    scrollBar->Refresh(true);
    if (moreButton) {
        const wxPoint at = moreButton->GetScreenPosition();
        // Right edges align and the pop-up's bottom meets the button's top, so the size must be
        // set before: a button at x 500, 30 wide, puts a pop-up 290 wide at x 240.
        SetPosition(wxPoint(at.x + moreButton->GetSize().x - GetSize().x, at.y - GetSize().y));
    }
}

void CommentPopup::onVScrollEvent(wxCommandEvent& event) {
    if (auto* scroll = dynamic_cast<wxScrollEvent*>(&event)) canvas->scroll(scroll->GetPosition());
}
