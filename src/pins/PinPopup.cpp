/*
 * Keeps a list of pinned items in step with the chips that a canvas draws for them. Each entry
 * pairs an item with a scope that merely refers to its chip; liveChips owns the chip, and
 * retiredChips takes it over once the entry has gone. Changes to the list go through makeEntry or
 * eraseEntry and end in relayout, which measures and stacks the chips, refills the canvas and
 * sizes the window. Retired chips may be released only after that refill, because until then the
 * canvas holds the scopes of the previous layout.
 */
#include "pins/PinPopup.h"

#include <wx/sizer.h>

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/Text.h"
#include "gui/ScrollBar.h"
#include "gui/VnCanvas.h"
#include "gui/VnPaintedContainer.h"
#include "pins/ChipPopupParts.h"
#include "pins/PaintedEntity.h"
#include "pins/PaintedTableSelection.h"

namespace {
const BaseSize<int> ENTRY_WIDTH = BaseSize<int>(280).xsmall(240);
const BaseSize<int> MARGIN = BaseSize<int>(5);
const BaseSize<int> SCROLL_BAR_WIDTH = BaseSize<int>(8).xsmall(6);
const BaseSize<int> GAP = BaseSize<int>(4).xsmall(2);
const BaseSize<int> MAX_HEIGHT = BaseSize<int>(400);
const wxColour BACKGROUND(94, 94, 94);

// Per style: a combination of the styled sizes above.
BaseSize<int> combine(int (*f)(ElementStyle)) {
    BaseSize<int> size(f(ElementStyle::normal));
    size.xsmall(f(ElementStyle::xsmall));
    return size;
}
}  // namespace

PinPopup::PinPopup(wxWindow* parent) : VnDialog(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, false, 0) {
    chippopup::setUp(this, BACKGROUND);
    createComponents();
    layoutComponents();
    connectEventHandlersWithComponents();
    updatePPI();
    // Registered last, because a registry callback can run relayout, which needs the canvas, the
    // scroll bar and the scaled sizes set up above.
    DocumentRegistry::enregisterObserver(*this, true);
    CodeRegistry::enregisterObserver(*this, true);
    GroupRegistry::enregisterObserver(*this, true);
}

PinPopup::~PinPopup() {
    disconnectActionSlots();
    chippopup::destroyScrollBar(scrollBar);
    DocumentRegistry::deregisterObserver(*this);
    CodeRegistry::deregisterObserver(*this);
    GroupRegistry::deregisterObserver(*this);
    // The chips die with the members, before the base class destroys the child windows, so the
    // canvas has to drop its scopes first.
    if (canvas) canvas->clearAndBulkInsert({});
}

void PinPopup::createComponents() { chippopup::createCanvas(this, BACKGROUND, canvas, scrollBar); }

void PinPopup::layoutComponents() {
    gap = addScalableSize(GAP);
    maxHeight = addScalableSize(MAX_HEIGHT);
    margin = MARGIN;
    wideEntryWidth = ENTRY_WIDTH;
    // Leaves room for the scroll bar and its margin: in the normal style 280 - (8 + 5) = 267.
    narrowEntryWidth = combine([](ElementStyle s) {
        return ENTRY_WIDTH.get(s) - (SCROLL_BAR_WIDTH.get(s) + MARGIN.get(s));
    });
    popupWidth = combine([](ElementStyle s) { return ENTRY_WIDTH.get(s) + 2 * MARGIN.get(s); });
    scrollBar->setWidth(combine([](ElementStyle s) { return SCROLL_BAR_WIDTH.get(s) + MARGIN.get(s); }),
                        SCROLL_BAR_WIDTH);
    scrollBar->setAlignment(wxALIGN_RIGHT);
    chippopup::layoutCanvas(this, canvas, scrollBar, MARGIN);
}

void PinPopup::connectEventHandlersWithComponents() {
    scrollBar->Bind(wxEVT_SCROLLBAR, &PinPopup::onVScrollEvent, this, scrollBar->GetId());
    canvas->connectVnCanvasAction(VnCanvasAction::LEFT_CLICK, &PinPopup::onItem, this);
}

// Makes the chip for the kind of item pinned, or returns null when no kind matches. The caller
// takes ownership.
Painted* PinPopup::createPainted(const Pinable& pinable) const {
    const double scale = const_cast<PinPopup*>(this)->determineScale();
    PaintedEntity* chip = nullptr;
    if (pinable.handlesText())
        chip = new PaintedText(scale, elementStyle, pinable.getTxt(), true);
    else if (pinable.handlesGroup())
        chip = new PaintedGroup(scale, elementStyle, pinable.getGrp(), true);
    else if (pinable.handlesCode())
        chip = new PaintedCode(scale, elementStyle, pinable.getCode(), true);
    else if (pinable.handlesDocRange())
        chip = new PaintedDocRange(scale, elementStyle, pinable.getDocRange(), true);
    else if (pinable.handlesTableCell())
        return PaintedTableSelection::create(pinable.getTableCell(), scale, elementStyle, true);
    if (chip) chip->initLayout();
    return chip;
}

// The entry's scope holds a plain pointer, so the chip is handed to liveChips here. An entry
// without a chip stays in the list, and the layout gives it an empty rectangle.
PinPopup::Entry PinPopup::makeEntry(const Pinable& pinable) {
    Painted* chip = createPainted(pinable);
    if (chip) liveChips.emplace_back(chip);
    return Entry(pinable, chip);
}

// Callers must run relayout afterwards, as the canvas still refers to the retired chip.
// lastSelected points into the list node and is reset before the node goes; erasing one node of a
// std::list leaves pointers to the others valid.
void PinPopup::eraseEntry(EntryList::iterator it) {
    if (lastSelected == &it->pinable) lastSelected = nullptr;
    Painted* chip = it->scope.getPainted();
    for (auto chipIt = liveChips.begin(); chipIt != liveChips.end(); ++chipIt) {
        if (chipIt->get() != chip) continue;
        retiredChips.push_back(std::move(*chipIt));
        liveChips.erase(chipIt);
        break;
    }
    entries.erase(it);
}

void PinPopup::releaseRetiredChips() {
    // The canvas has been refilled since these left: no scope refers to them.
    retiredChips.clear();
}

void PinPopup::pushPin(const Pinable& pinable) {
    if (contains(pinable)) return;
    entries.push_back(makeEntry(pinable));
    relayout();
}

Pinable PinPopup::popPin() {
    auto last = std::prev(entries.end());
    // Copied before the erase, which destroys the entry that holds it.
    Pinable result = last->pinable;
    eraseEntry(last);
    relayout();
    return result;
}

bool PinPopup::contains(const Pinable& pinable) const {
    for (const Entry& entry : entries)
        if (entry.pinable == pinable) return true;
    return false;
}

// The argument is only compared with the listed chips and not dereferenced, so the caller can ask
// about a pointer whose chip may be gone.
bool PinPopup::contains(Highlightable* highlightable) const {
    if (!highlightable) return false;
    for (const Entry& entry : entries)
        if (dynamic_cast<Highlightable*>(entry.scope.getPainted()) == highlightable) return true;
    return false;
}

Highlightable* PinPopup::highlight(const Pinable& pinable, bool on) {
    for (Entry& entry : entries) {
        if (!(entry.pinable == pinable)) continue;
        auto* chip = dynamic_cast<Highlightable*>(entry.scope.getPainted());
        if (chip) chip->setHighlighted(on);
        Refresh(true);
        if (canvas) canvas->Refresh(true);
        return chip;
    }
    return nullptr;
}

void PinPopup::replacePin(const Pinable& oldPinable, const Pinable& newPinable) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!(it->pinable == oldPinable)) continue;
        // Taken before the erase, which invalidates only the iterator of the erased node;
        // inserting before it puts the new entry in the old position, even at the end of the list.
        auto next = std::next(it);
        const Pinable replacement = newPinable;  // may refer into the list
        eraseEntry(it);
        entries.insert(next, makeEntry(replacement));
        relayout();
        return;
    }
}

void PinPopup::removePin(const std::function<bool(const Pinable&)>& predicate) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!predicate(it->pinable)) continue;
        eraseEntry(it);
        relayout();
        return;
    }
}

// Entries leave one by one through eraseEntry so that their chips are retired, not destroyed,
// while the canvas still refers to them.
void PinPopup::clear() {
    while (!entries.empty()) eraseEntry(entries.begin());
    lastSelected = nullptr;
    relayout();
}

std::vector<Pinable> PinPopup::getPinables() const {
    std::vector<Pinable> result;
    for (const Entry& entry : entries) result.push_back(entry.pinable);
    return result;
}

std::vector<PaintedScope> PinPopup::getScopes() const {
    std::vector<PaintedScope> result;
    for (const Entry& entry : entries) result.push_back(entry.scope);
    return result;
}

// Sums both margins, the gaps between entries and the heights of the freshly rendered chips. At
// scale 1 in the normal style, three chips of 20 need 2 * 5 + 2 * 4 + 3 * 20 = 78. An empty list
// gives just the margins.
int PinPopup::calcHeight() {
    const double scale = determineScale();
    int height = 2 * basedOn(MARGIN);
    if (!entries.empty()) height += static_cast<int>(entries.size() - 1) * *gap;
    for (Entry& entry : entries) {
        Painted* chip = entry.scope.getPainted();
        if (!chip) continue;
        chip->render(scale, elementStyle);
        height += chip->getSize().y;
    }
    return height;
}

void PinPopup::relayout() {
    const double scale = determineScale();
    const int contentHeight = calcHeight();
    const int limit = *maxHeight;
    int windowHeight = contentHeight;
    // Content of exactly the maximum height still gets wide chips; one pixel more caps the window
    // and narrows them for the scroll bar.
    const BaseSize<int>& width = limit >= contentHeight ? wideEntryWidth : narrowEntryWidth;
    if (limit < contentHeight) windowHeight = limit;
    for (Entry& entry : entries)
        if (entry.scope.getPainted()) entry.scope.getPainted()->setWidthBase(width);

    PaintedScopeList scopes;
    bool matched = false;
    int newScroll = 0;
    if (!entries.empty()) {
        // The chip nearest the scroll position serves as anchor to keep the view steady. It must
        // be looked up before the refill and may belong to an entry already erased; its id can
        // still be read because the chip waits in retiredChips.
        const PaintedScope anchor = canvas->findNearestAtPos(canvas->getScrollPos());
        int y = 0;
        for (Entry& entry : entries) {
            Painted* chip = entry.scope.getPainted();
            wxSize size(0, 0);
            if (chip) {
                chip->render(scale, elementStyle);
                size = chip->getSize();
            }
            entry.scope.setRect(wxRect(0, y, size.x, size.y));
            if (!anchor.isEmpty() && !matched && chip && chip->getId() == anchor.getPainted()->getId()) {
                matched = true;
                // Keeps the same share of the anchor chip scrolled out of view when its height
                // changes. A chip 40 high whose top lies 10 above the client area gives -0.25; if
                // it is now 60 high at y = 120, the new position is 120 + 15 = 135. A height of
                // zero counts as no offset.
                const int clientTop = canvas->virtualToClientPos(anchor.getRect().GetTopLeft()).y;
                const double fraction =
                    anchor.getRect().height > 0 ? static_cast<double>(clientTop) / anchor.getRect().height : 0.0;
                newScroll = static_cast<int>(y - size.y * fraction);
            }
            y += size.y + *gap;
            scopes.push_back(entry.scope);
        }
    }
    canvas->clearAndBulkInsert(scopes);
    // The canvas has forgotten every earlier scope: the chips retired before
    // this refill are no longer referred to (the board tests its highlight
    // against the list before touching it).
    std::vector<std::unique_ptr<Painted>> justRetired;
    // The swap empties retiredChips for the next round. CallAfter copies its functor, and a vector
    // of unique_ptr cannot be copied, hence the shared pointer around it below.
    justRetired.swap(retiredChips);
    VnDialog::SetSize(wxSize(basedOn(popupWidth), windowHeight));
    getContentPanel()->Layout();
    scrollBar->autoShowHide();
    // Comes after the refill and the resizing, since the position refers to the new content. If
    // the anchor's entry has gone, no position is restored.
    if (matched) scrollBar->setScrollPosition(newScroll, ScrollBar::SCROLL_PLAIN);
    scrollBar->Refresh(true);
    // Chips of entries that left during a click are released only after the
    // canvas's handler has returned.
    CallAfter([kept = std::make_shared<std::vector<std::unique_ptr<Painted>>>(std::move(justRetired))]() {});
}

// Finds the entry whose chip was clicked, or whose chip contains the clicked part, then either
// closes or selects it. It returns NEXT_SLOT in every case, so other listeners of the click still
// get their turn.
SlotResult PinPopup::onItem(VnCanvasActionSlotData data) {
    if (data.sender != static_cast<VnCanvasActionObserveable*>(canvas)) return NEXT_SLOT;
    const PaintedScope scope = canvas->getLeftClickScope();
    if (scope.isEmpty()) return NEXT_SLOT;
    auto it = entries.begin();
    for (; it != entries.end(); ++it) {
        Painted* chip = it->scope.getPainted();
        if (!chip) continue;
        if (chip == scope.getPainted()) break;
        auto* container = dynamic_cast<VnPaintedContainer*>(chip);
        if (container && container->contains(scope.getPainted())) break;
    }
    if (it == entries.end()) return NEXT_SLOT;
    if (scope.getId() == PaintedEntity::CLOSE_SCOPE_ID) {
        eraseEntry(it);
        relayout();
        if (entries.empty()) {
            notifyPinPopupAction(PinPopupAction::LAST_REMOVED);
            VnDialog::Hide();
        }
        return NEXT_SLOT;
    }
    // Set before the notification so that listeners can read it through getLastSelectedPinable. A
    // listener may replace this very entry, so the iterator is not used afterwards.
    lastSelected = &it->pinable;
    notifyPinPopupAction(PinPopupAction::ON_ITEM_SELECT);
    return NEXT_SLOT;
}

void PinPopup::onVScrollEvent(wxCommandEvent& event) {
    if (auto* scroll = dynamic_cast<wxScrollEvent*>(&event)) canvas->scroll(scroll->GetPosition());
}

void PinPopup::updateSizes() {
    VnDialog::updateSizes();
    // The canvas is null until createComponents has run, and relayout cannot work without it.
    if (canvas) relayout();
}

namespace {
wxRect insideOnScreen(wxWindow* frame) { return wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize()); }
}  // namespace

// Walks the whole parent chain and notes the client rectangle of each top-level window, in screen
// coordinates; hiding drops the notes.
void PinPopup::hookShow(bool show) {
    framesInside.clear();
    if (!show) return;
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
        if (window->IsTopLevel()) framesInside.emplace_back(window, insideOnScreen(window));
}

bool PinPopup::handleEvent(wxEvent& event) {
    if (isParentEventForClosing(event)) {
        auto* frame = dynamic_cast<wxWindow*>(event.GetEventObject());
        // Returning true ends the handling here, so VnDialog does not see the event. A frame that
        // was not noted, or whose inside has changed, falls through to the base class.
        for (const auto& [shownFrame, inside] : framesInside)
            if (shownFrame == frame && insideOnScreen(frame) == inside) return true;
    }
    return VnDialog::handleEvent(event);
}

// Changed data can alter a chip's size, so the whole stack is measured and placed again.
void PinPopup::afterUpdateCode(Code*, Code::Property) { relayout(); }
void PinPopup::afterUpdateDocument(DocumentEvent) { relayout(); }
void PinPopup::afterUpdateGroup(boost::weak_ptr<Group>, Group::Property) { relayout(); }

void PinPopup::beforeDeleteCode(Code* code) {
    // Must happen before the deletion, while the pointer can still be matched; the comparison is
    // by identity. Pins of other kinds are left alone.
    removePin([code](const Pinable& p) { return p.handlesCode() && p.getCode().get() == code; });
}

void PinPopup::beforeDeleteDocument(Document* document) {
    removePin([document](const Pinable& p) {
        return p.handlesText() && static_cast<Document*>(p.getTxt().get()) == document;
    });
}

void PinPopup::beforeDeleteGroup(boost::weak_ptr<Group> group) {
    auto locked = group.lock();
    // An expired pointer identifies no group, so the list stays as it is.
    if (!locked) return;
    removePin([&locked](const Pinable& p) { return p.handlesGroup() && p.getGrp() == locked; });
}
