#pragma once
// The overflow list of the pin board: the pinned items for which the board
// has no room, one chip under the other on a canvas, growing with its content
// up to a maximum height and scrolling beyond it. The board uses the list as
// a stack (push at the bottom, pop from the bottom). A click on a chip tells
// the board ON_ITEM_SELECT; the close mark of the last chip LAST_REMOVED.
// Items whose code, text or group is deleted leave the list by themselves.
#include <boost/weak_ptr.hpp>

#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "data/Pinable.h"
#include "gui/Painted.h"
#include "gui/VnDialog.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/PinPopupActionObserveable.h"
#include "utils/signals/VnCanvasActionObserveable.h"

class Highlightable;
class ScrollBar;
class VnCanvas;

class PinPopup : public VnDialog,
                 public PinPopupActionObserveable,
                 public DocumentRegistryObserver,
                 public CodeRegistryObserver,
                 public GroupRegistryObserver,
                 public ActionListener {
public:
    explicit PinPopup(wxWindow* parent);
    ~PinPopup() override;

    void updateSizes() override;
    void hookShow(bool show) override;
    // A move or size of the board (or a frame above it) closes the pop-up
    // only when it moves or sizes the frame's inside on the screen: the
    // window manager framing a board that has just come keeps it open.
    bool handleEvent(wxEvent& event) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void afterUpdateDocument(DocumentEvent event) override;
    void beforeDeleteDocument(Document* document) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;

    void pushPin(const Pinable& pinable);
    // The bottom entry; the list must not be empty.
    Pinable popPin();
    bool contains(const Pinable& pinable) const;
    bool contains(Highlightable* highlightable) const;
    // The chip of the first equal entry, highlighted or not; null without one.
    Highlightable* highlight(const Pinable& pinable, bool on);
    void replacePin(const Pinable& oldPinable, const Pinable& newPinable);
    // Removes the first entry from the top that the predicate accepts.
    void removePin(const std::function<bool(const Pinable&)>& predicate);
    bool isEmpty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    void clear();
    Pinable* getLastSelectedPinable() const { return lastSelected; }
    VnCanvas* getCanvas() const { return canvas; }
    ScrollBar* getScrollBar() const { return scrollBar; }
    // The entries from top to bottom, with the rectangles of the last layout.
    std::vector<Pinable> getPinables() const;
    std::vector<PaintedScope> getScopes() const;
    // Chips made and not yet released (entries gone but maybe still in use
    // by the canvas or the board's highlight count until the next refill).
    std::size_t getChipCount() const { return liveChips.size() + retiredChips.size(); }

    int calcHeight();
    void relayout();
    SlotResult onItem(VnCanvasActionSlotData data);
    // The scroll bar posts wxScrollEvents under the command event type.
    void onVScrollEvent(wxCommandEvent& event);

private:
    struct Entry {
        Entry(const Pinable& pinable, Painted* chip) : pinable(pinable), scope(chip, wxRect(0, 0, 1, 1), -1) {}
        Pinable pinable;
        PaintedScope scope;
    };
    using EntryList = std::list<Entry>;

    void createComponents();
    void layoutComponents();
    void connectEventHandlersWithComponents();
    Painted* createPainted(const Pinable& pinable) const;
    Entry makeEntry(const Pinable& pinable);
    // Takes the entry out of the list; its chip waits for the next refill.
    void eraseEntry(EntryList::iterator it);
    void releaseRetiredChips();

    int* maxHeight = nullptr;
    BaseSize<int> narrowEntryWidth;
    BaseSize<int> wideEntryWidth;
    BaseSize<int> popupWidth;
    BaseSize<int> margin;
    EntryList entries;
    Pinable* lastSelected = nullptr;
    int* gap = nullptr;
    VnCanvas* canvas = nullptr;
    ScrollBar* scrollBar = nullptr;
    std::vector<std::unique_ptr<Painted>> liveChips;
    std::vector<std::unique_ptr<Painted>> retiredChips;
    Highlightable* highlighted = nullptr;
    // The insides of the frames above the pop-up on the screen, as they
    // were when it was shown.
    std::vector<std::pair<wxWindow*, wxRect>> framesInside;
};
