/*
 * Paints the comment owners as a row of chips, keeps track of the selected one and hands owners
 * that do not fit to the pop-up. New lists enter through setData, which brings the shown list into
 * line with them and picks a selection. The split between strip and pop-up is made only later, in
 * draw, which also records the chip rectangles that clicks and tool tips are tested against. A
 * click on a strip chip or a pop-up chip ends in setSelection, which announces the change. The
 * registry callbacks do no more than ask for a repaint.
 */
#include "pins/CommentSelector.h"

#include <wx/dcclient.h>
#include <wx/tooltip.h>
#include <wx/sizer.h>

#include <unordered_set>
#include <vector>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentEvent.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memoable.h"
#include "data/Text.h"
#include "Fonts.h"
#include "gui/VnButton.h"
#include "gui/VnCanvas.h"
#include "pins/CommentPopup.h"
#include "pins/PaintedEntity.h"
#include "style/SharedIcons.h"
#include "utils/CollectionUtils.h"
#include "utils/gui/GuiUtils.h"

namespace {
const wxColour STRIP_BACKGROUND(71, 71, 71);
const wxColour CHIP_FILL(230, 228, 221);
const wxColour CHIP_LABEL(147, 151, 155);
const wxColour SELECTED_FILL(255, 252, 206);
const wxColour SELECTED_LABEL(77, 69, 56);
const wxColour DISABLED_BAR(190, 190, 190);

// An owner is identified by the address of its Memoable, or by null once it has expired.
const void* itemOf(const boost::weak_ptr<Memoable>& owner) {
    auto live = owner.lock();
    return live ? static_cast<const void*>(live.get()) : nullptr;
}

// Two expired or empty owners count as the same item here, so setSelection and draw check that
// their owner is alive before they ask.
bool sameItem(const boost::weak_ptr<Memoable>& a, const boost::weak_ptr<Memoable>& b) {
    return itemOf(a) == itemOf(b);
}

bool listContains(const std::list<boost::weak_ptr<Memoable>>& list, const boost::weak_ptr<Memoable>& owner) {
    return CollectionUtils::contains(owner, list);
}

// The items of the owners; an expired owner stands as the null item.
std::unordered_set<const void*> itemsOf(const std::list<boost::weak_ptr<Memoable>>& owners) {
    std::unordered_set<const void*> items;
    for (const auto& owner : owners) items.insert(itemOf(owner));
    return items;
}

// Whether the owner is alive and its item one of the items.
bool holds(const std::unordered_set<const void*>& items, const boost::weak_ptr<Memoable>& owner) {
    // The null test keeps an expired owner from matching the null item that itemsOf enters for
    // another expired one.
    const void* item = itemOf(owner);
    return item && items.count(item);
}
}  // namespace

CommentSelector::CommentSelector(wxWindow* parent, int id)
    : wxPanel(parent, id), PPISupport(this), DrawingSupport(this) {
    SetBackgroundColour(STRIP_BACKGROUND);
    initControllers();
    createComponents();
    // Needs the button and the pop-up from createComponents, because it connects to the pop-up's
    // canvas.
    connectComponents();
    initComponents();
    Component<CommentSelectorData, CommentSelectorState>::initialized = true;
    activateSilentDC();
    updatePPI();
}

CommentSelector::~CommentSelector() {
    // Counterpart of connectComponents: neither the slot on the pop-up's canvas nor the three
    // registrations may outlive this object.
    disconnectActionSlots();
    CodeRegistry::deregisterObserver(*this);
    DocumentRegistry::deregisterObserver(*this);
    GroupRegistry::deregisterObserver(*this);
}

void CommentSelector::createComponents() {
    moreButton = new VnButton(this, MORE_BUTTON_ID, wxSize(32, 32), ICON_KEBAP_WHITE, wxALIGN_CENTER);
    moreButton->setInnerClr(STRIP_BACKGROUND);
    commentPopup = new CommentPopup(this, moreButton);
    // A press on the button must not auto-close the pop-up, or onPopupSelection would find it
    // hidden and open it again instead of closing it.
    commentPopup->addToIgnoreListForAutoClose(moreButton);
    layoutComponents();
}

void CommentSelector::layoutComponents() {
    moreButton->setImageSize(BaseSize<wxSize>(wxSize(22, 22)).xsmall(wxSize(20, 20)));
    // The sizes are kept as pointers and read at each use, so the painting works with their
    // current values and not with copies taken here.
    colourBarWidth = addScalableSize(BaseSize<int>(8));
    moreButtonMinHeight = addScalableSize(BaseSize<int>(60).xsmall(48));
    chipGap = addScalableSize(BaseSize<int>(4).xsmall(2));
    labelMargin = addScalableSize(BaseSize<int>(24));
    chipHeight = addScalableSize(BaseSize<int>(44).xsmall(32));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // This spacer has to stay the first sizer item: draw takes the width of item 0 as the room for
    // chips beside the three-dot button.
    sizer->AddStretchSpacer(1);
    addScalableBorderItem(sizer->Add(moreButton, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM), BaseSize<int>(2));
    // Hidden until draw finds an owner that does not fit; while hidden, the button takes no room
    // from the spacer.
    moreButton->Hide();
    SetSizer(sizer, true);
}

void CommentSelector::connectComponents() {
    Bind(wxEVT_BUTTON, &CommentSelector::onPopupSelection, this, MORE_BUTTON_ID);
    Bind(wxEVT_SIZE, &CommentSelector::onSize, this);
    Bind(wxEVT_LEFT_DOWN, &CommentSelector::onClick, this);
    Bind(wxEVT_MOTION, &CommentSelector::onMove, this);
    commentPopup->getCanvas()->connectVnCanvasAction(VnCanvasAction::LEFT_CLICK, &CommentSelector::onFilterItem, this);
    DocumentRegistry::enregisterObserver(*this, true);
    CodeRegistry::enregisterObserver(*this, true);
    GroupRegistry::enregisterObserver(*this, true);
}

void CommentSelector::updateSizes() {
    if (moreButton && moreButtonMinHeight) moreButton->SetMinSize(wxSize(-1, *moreButtonMinHeight));
}

// The width is left to the parent's layout. The fixed height only serves until layoutComponents
// has set chipHeight.
wxSize CommentSelector::DoGetBestSize() const { return wxSize(-1, chipHeight ? *chipHeight : 44); }

// ---- owners and selection ----

void CommentSelector::setData(CommentSelectorData newData) {
    const auto& owners = newData.commentOwners;
    const std::unordered_set<const void*> ownerItems = itemsOf(owners);
    // Lists of the same length whose old owners all occur in the new one count as unchanged. Order
    // is not compared, so {A, B} followed by {B, A} returns here without repaint or announcement.
    if (owners.size() == data.commentOwners.size()) {
        bool same = true;
        for (const auto& entry : data.commentOwners)
            if (!ownerItems.count(itemOf(entry))) same = false;
        if (same) return;
    }
    data.commentOwners = owners;
    // Emptying the list announces CLEARED through clear. A selector that is already empty returned
    // above, so it does not announce this twice.
    if (owners.empty()) {
        clear();
        Refresh();
        return;
    }
    boost::weak_ptr<Memoable> candidate;
    bool added = false;
    std::unordered_set<const void*> shownItems = itemsOf(state.shownOwners);
    // Each new owner is pushed to the front, so the last new one ends up leftmost and becomes the
    // candidate. With A shown and {B, C, A} given, B and then C are pushed, the order becomes C,
    // B, A, and C gets selected.
    for (const auto& owner : owners) {
        if (holds(shownItems, owner)) continue;
        state.shownOwners.push_front(owner);
        // Recorded at once, so that a live owner listed twice is pushed only once.
        shownItems.insert(itemOf(owner));
        candidate = owner.lock() ? owner : boost::weak_ptr<Memoable>();
        added = true;
    }
    // With distinct live owners, every given one is shown by now, so a different size means that
    // some shown ones have to go.
    if (state.shownOwners.size() != owners.size()) {
        std::vector<boost::weak_ptr<Memoable>> removed;
        std::unordered_set<const void*> removedItems;
        for (const auto& shown : state.shownOwners)
            if (!holds(ownerItems, shown)) {
                removed.push_back(shown);
                removedItems.insert(itemOf(shown));
            }
        // A newly added owner takes the selection anyway, so a replacement is sought only when
        // nothing was added. This is settled before the erasing below, which uses it to look for
        // neighbours.
        const bool selectionRemoved = !added && holds(removedItems, state.selectedOwner);
        commentPopup->removeCommentOwners(removed);
        boost::weak_ptr<Memoable> next;
        boost::weak_ptr<Memoable> previous;
        // next becomes the survivor right behind an erased owner, previous the last survivor
        // passed. If the selected B leaves A, B, C, then next is C and is selected. If the
        // selected C leaves instead, nothing follows it, and previous, which is B, is taken.
        for (auto it = state.shownOwners.begin(); it != state.shownOwners.end();) {
            if (!holds(ownerItems, *it)) {
                it = state.shownOwners.erase(it);
                if (selectionRemoved && it != state.shownOwners.end() && holds(ownerItems, *it)) next = *it;
            } else {
                if (selectionRemoved) previous = *it;
                ++it;
            }
        }
        if (selectionRemoved) candidate = next.lock() ? next : previous;
    }
    // added also serves as moveToFront: a new owner goes leftmost, while a neighbour that inherits
    // the selection keeps its place. Without a live candidate the selection stays as it is and
    // nothing is announced.
    if (candidate.lock()) setSelection(candidate, added);
    Refresh();
}

// Does nothing, and announces nothing, for an owner that is expired, already selected or not in
// the shown list. An owner that is already selected is therefore not moved to the front either.
void CommentSelector::setSelection(const boost::weak_ptr<Memoable>& owner, bool moveToFront) {
    if (!owner.lock() || state.shownOwners.empty()) return;
    if (sameItem(owner, state.selectedOwner)) return;
    if (!listContains(state.shownOwners, owner)) return;
    state.selectedOwner = owner;
    if (moveToFront) {
        // Taken out before it is pushed again, so that the owner stands in the list only once.
        CollectionUtils::remove(owner.lock().get(), state.shownOwners);
        state.shownOwners.push_front(owner);
    }
    Refresh();
    // Comes last, so that a listener that calls getSelection or getShownOwners gets the new state.
    notifyCommentSelectorAction(CommentSelectorAction::COMMENT_SELECTED);
}

void CommentSelector::clear() {
    // Everything is emptied before CLEARED goes out, so that a listener asking for the selection
    // finds none.
    state.selectedOwner.reset();
    state.shownOwners.clear();
    data.commentOwners.clear();
    ownerRects.clear();
    commentPopup->clear();
    Refresh();
    notifyCommentSelectorAction(CommentSelectorAction::CLEARED);
}

void CommentSelector::addCommentOwner(const boost::weak_ptr<Memoable>& owner) {
    // Works on a copy, because setData finds out what changed by comparing the new list with
    // data.commentOwners. An owner already in the list leaves the copy unchanged, and setData then
    // returns early.
    auto owners = data.commentOwners;
    if (!listContains(owners, owner)) owners.push_front(owner);
    setData(CommentSelectorData{owners});
}

void CommentSelector::removeCommentOwner(const Memoable* owner) {
    if (!owner) return;
    auto owners = data.commentOwners;
    const auto before = owners.size();
    CollectionUtils::remove(owner, owners);
    if (owners.size() != before) setData(CommentSelectorData{owners});
}

void CommentSelector::notifySelection() {
    if (!GetParent()) return;
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    // The event is queued, so the parent handles it later from the event loop and not within this
    // call.
    GetParent()->GetEventHandler()->AddPendingEvent(event);
}

wxRect CommentSelector::getOwnerRect(const boost::weak_ptr<Memoable>& owner) const {
    auto it = ownerRects.find(owner);
    return it == ownerRects.end() ? wxRect() : it->second;
}

// ---- painting ----

void CommentSelector::draw() {
    wxDC* dc = getCurrentDC();
    if (!dc) return;
    const wxSize size = GetClientSize();
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(STRIP_BACKGROUND));
    dc->DrawRectangle(0, 0, size.x, size.y);
    const int margin = *labelMargin;
    // Upper limit for a whole chip, label margins included, which is why 2 * margin is taken off
    // where labels are cut. From two owners on, a chip gets at most a third of the strip less two
    // gaps: a width of 608 with gaps of 4 gives (608 - 8) / 3 = 200.
    const int limit = data.commentOwners.size() < 2 ? size.x - 2 * margin : (size.x - 2 * *chipGap) / 3;
    int available = size.x;
    // The spacer is narrower than the strip while the three-dot button is shown, which keeps chips
    // from running under it.
    if (GetSizer() && GetSizer()->GetItemCount() > 0) available = GetSizer()->GetItem(static_cast<size_t>(0))->GetSize().x;
    wxFont* font = Fonts::getFont(MAIN_FONT);
    if (font) dc->SetFont(*font);
    int x = 0;
    bool overflow = false;
    // The pop-up takes what does not fit, and gives back what fits, at once
    // after the strip: one layout of it however many owners move.
    std::vector<boost::weak_ptr<Memoable>> overflowing;
    std::vector<boost::weak_ptr<Memoable>> fitting;
    for (const auto& owner : state.shownOwners) {
        auto live = owner.lock();
        // An expired owner gets no chip and goes to neither of the two lists for the pop-up.
        if (!live) continue;
        const bool selected = sameItem(owner, state.selectedOwner);
        wxSize textSize;
        wxString label;
        auto code = boost::dynamic_pointer_cast<Code>(live);
        // Once one owner does not fit, none after it does.
        if (!overflow) {
            if (code && font) {
                label = GuiUtils::getSnippedCodeLabel(dc, code, *font, limit - 2 * margin, textSize);
            } else {
                label = GuiUtils::cutStringToLength(*dc, live->getTitle().empty() ? live->getName() : live->getTitle(),
                                                    limit - 2 * margin, textSize, false);
            }
            // Measured again on the final label, since both the fit test and the centring depend
            // on its exact width.
            textSize = dc->GetTextExtent(label);
            // With 500 available, x at 300 and a margin of 24, a label of 152 needs 300 + 152 + 48
            // = 500 and still fits; one of 153 overflows.
            if (available < textSize.x + x + 2 * margin) overflow = true;
        }
        if (overflow) {
            // Such a rectangle contains no point, so the owner can no longer be hit where its chip
            // stood before.
            ownerRects[owner] = wxRect(-1, -1, -1, -1);
            overflowing.push_back(owner);
            continue;
        }
        const wxRect chip(x, 0, textSize.x + 2 * margin, *chipHeight);
        dc->SetBrush(wxBrush(selected ? SELECTED_FILL : CHIP_FILL));
        dc->DrawRectangle(chip);
        ownerRects[owner] = chip;
        dc->SetTextForeground(selected ? SELECTED_LABEL : CHIP_LABEL);
        dc->DrawText(label, x + (chip.width - textSize.x) / 2, (chip.height - textSize.y) / 2);
        if (code) {
            dc->SetBrush(wxBrush(IsEnabled() ? code->getColour() : DISABLED_BAR));
            // Painted over the left end of the chip. At base sizes the bar takes 8 of the 24 units
            // of margin, so it stays clear of the label.
            dc->DrawRectangle(chip.x, chip.y, *colourBarWidth, chip.height);
        }
        x += chip.width + *chipGap;
        fitting.push_back(owner);
    }
    commentPopup->removeCommentOwners(fitting);
    commentPopup->addCommentOwners(overflowing);
    // Asked only after both calls above, when the pop-up's list matches this paint.
    const bool showMore = overflow && !commentPopup->isEmpty();
    // Toggling the button changes the room for chips, so the strip is laid out and painted again.
    // Doing this only on a change keeps draw from requesting repaints without end. It settles,
    // because owners that overflow without the button also overflow in the smaller room beside it.
    if (moreButton->IsShown() != showMore) {
        moreButton->Show(showMore);
        Layout();
        Refresh();
    }
    // Without its button the user could not toggle the pop-up any more, so it goes too.
    if (commentPopup->IsShown() && !moreButton->IsShown()) commentPopup->Hide();
}

void CommentSelector::onSize(wxSizeEvent& event) {
    // The width decides how labels are cut and which owners fit, so the whole strip is repainted.
    Refresh();
    event.Skip();
}

// ---- pointer ----

void CommentSelector::onClick(wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    bool hit = false;
    for (const auto& owner : data.commentOwners) {
        if (!owner.lock()) continue;
        auto it = ownerRects.find(owner);
        if (it == ownerRects.end() || !it->second.Contains(point)) continue;
        // The chip keeps its place. A click on the chip already selected still counts as a hit, so
        // it announces neither COMMENT_SELECTED nor CLICK.
        setSelection(owner, false);
        hit = true;
        break;
    }
    if (!hit) notifyCommentSelectorAction(CommentSelectorAction::CLICK);
    event.Skip();
}

void CommentSelector::onMove(wxMouseEvent& event) {
    updateToolTip(event.GetPosition());
    event.Skip();
}

void CommentSelector::updateToolTip(const wxPoint& point) {
    wxString text;
    for (const auto& owner : data.commentOwners) {
        auto live = owner.lock();
        if (!live) continue;
        auto it = ownerRects.find(owner);
        if (it == ownerRects.end() || !it->second.Contains(point)) continue;
        // A text shows its title and a code its path; for a group the text stays empty.
        if (auto t = boost::dynamic_pointer_cast<Text>(live)) text = t->getTitle();
        if (auto c = boost::dynamic_pointer_cast<Code>(live)) text = c->getPath();
        break;
    }
    // An outdated tip is only removed here. The next mouse movement finds no tip and sets the new
    // text.
    wxToolTip* tip = GetToolTip();
    if (!tip) {
        SetToolTip(text);
    } else if (tip->GetTip() != text) {
        UnsetToolTip();
    }
}

void CommentSelector::onPopupSelection(wxCommandEvent& event) {
    if (event.GetId() != MORE_BUTTON_ID) return;
    if (!commentPopup->IsShown()) commentPopup->relayout();
    commentPopup->Show(!commentPopup->IsShown());
    if (commentPopup->IsShown()) commentPopup->SetFocus();
}

SlotResult CommentSelector::onFilterItem(VnCanvasActionSlotData data) {
    VnCanvas* canvas = commentPopup->getCanvas();
    // The parameter hides the member data in this method; the owner comes from the clicked chip
    // and not from the list.
    if (data.sender != static_cast<VnCanvasActionObserveable*>(canvas)) return NEXT_SLOT;
    const PaintedScope scope = canvas->getLeftClickScope();
    if (scope.isEmpty()) return NEXT_SLOT;
    boost::shared_ptr<Memoable> owner;
    if (auto* text = dynamic_cast<PaintedText*>(scope.getPainted()))
        owner = text->getText().lock();
    else if (auto* group = dynamic_cast<PaintedGroup*>(scope.getPainted()))
        owner = group->getGroup().lock();
    else if (auto* code = dynamic_cast<PaintedCode*>(scope.getPainted()))
        owner = code->getCode().lock();
    // An expired owner, or a chip of another kind than the three above, leaves the selection
    // alone.
    if (!owner) return NEXT_SLOT;
    // Leaves the pop-up first; setSelection then puts the owner at the front, where the next draw
    // tries to fit it before the others.
    commentPopup->removeCommentOwner(owner);
    setSelection(owner, true);
    return NEXT_SLOT;
}

// ---- registries ----

bool CommentSelector::showsItem(const void* item) const {
    // Compares addresses of the Memoable part. Callers convert to Memoable* first, since a pointer
    // to a derived object may hold a different address than its base.
    for (const auto& owner : data.commentOwners)
        if (itemOf(owner) == item) return true;
    return false;
}

void CommentSelector::afterUpdateCode(Code* code, Code::Property property) {
    // The registry reports on codes that may not be in this strip. Only a name or colour change of
    // one that is here repaints it.
    if ((property == Code::COLOUR || property == Code::NAME) && showsItem(static_cast<Memoable*>(code))) Refresh();
}

void CommentSelector::afterUpdateDocument(DocumentEvent event) {
    // Documents that are not a Text give null here and are ignored.
    auto* text = dynamic_cast<Text*>(event.getDocument());
    if (event.getProperty() == DocumentProperty::TITLE && text && showsItem(static_cast<Memoable*>(text))) Refresh();
}

void CommentSelector::afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) {
    auto live = group.lock();
    if (property == Group::NAME && live && showsItem(static_cast<Memoable*>(live.get()))) Refresh();
}
