#pragma once
// The one pin board of the process: a floating window that keeps the items
// the user pins (comments of texts, codes and groups, document ranges and
// statistics cells) in view as pins side by side. Pins that do not fit its
// width go into the overflow pop-up, a stack of chips that opens below a
// pin's pop-up button; choosing a chip there swaps it with that pin. Every
// pinning shows the board and flashes the item for 250 ms. The board empties
// itself before a project's registries are cleared.
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

#include "data/Pinable.h"
#include "data/ProjectRegistryObserver.h"
#include "gui/VnDialog.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/PinPopupActionObserveable.h"

class Highlightable;
class Pin;
class PinPopup;
class SearchBar;
class SearchBarEditorController;
class VnButton;
class VnExtendedLabel;

class PinBoard : public VnDialog, public ProjectRegistryObserver, public ActionListener {
public:
    static constexpr int BOARD_ID = 130;
    static constexpr int CLOSE_BUTTON_ID = 131;
    static constexpr int HIGHLIGHT_TIMER_ID = 132;
    static constexpr int CLEAR_ALL_BUTTON_ID = 133;
    static constexpr int HIGHLIGHT_MILLIS = 250;
    static constexpr int INITIAL_HEIGHT = 550;

    // The board; the first call makes it with that parent (the main window
    // calls first, with its main panel). Later calls ignore the parent. The
    // toolkit destroys the board with its parent; the next call after that
    // makes a new one.
    static PinBoard* getInstance(wxWindow* parent);
    ~PinBoard() override;

    bool Show(bool show = true) override;
    void beforeClearRegistries(Project* project) override;
    void updateSizes() override;

    void addPinable(const Pinable& pinable);
    bool isOnBoard(const Pinable& pinable) const;
    bool containsPinable(const Pinable& pinable) const;
    void clear();

    int calcMaxPins() const;
    void moveLastPinToPopup();
    void restoreFirstPopupPin();
    void rearrangeFor(const wxSize& size);
    // Opens the pop-up below the button (once the board is on the screen);
    // with `toggle`, closes it instead when it is open at that button's pin.
    void showPinPopup(wxWindow* button, bool toggle);
    void showPopupOnLastPin();
    Pin* replacePinInView(Pin* oldPin, const Pinable& chosen);
    void highlightPinable(const Pinable& pinable, bool on);
    void unhighlightPinable();
    bool containsHighlightable(Highlightable* highlightable) const;
    void autoShowMsgAndClearAllButton();
    void autoShowPinPopupButtons();
    void updateMinSize();

    SlotResult onPopupItem(PinPopupActionSlotData data);
    SlotResult onLastPinRemovedFromPopup(PinPopupActionSlotData data);
    void onClose(wxCommandEvent& event);
    void onClearAll(wxCommandEvent& event);
    void onPinClose(wxCloseEvent& event);
    void onPopupButton(wxCommandEvent& event);
    void onHighlightTimer(wxTimerEvent& event);
    void onSize(wxSizeEvent& event);

    // The pins on the board, left to right.
    std::vector<Pin*> getPins() const;
    // The items on the board, then those in the pop-up from top to bottom.
    std::vector<Pinable> getPinables() const;
    PinPopup* getPinPopup() const { return pinPopup; }
    Pin* getPopupOpener() const { return popupOpener; }
    Highlightable* getHighlighted() const { return highlighted; }
    bool isHighlightTimerRunning() const { return highlightTimer.IsRunning(); }
    int getPinWidth() const { return *pinWidth; }
    int getPinHeight() const { return *pinHeight; }
    wxSize getLastSize() const { return lastSize; }
    wxPanel* getMessagePanel() const { return messagePanel; }
    wxPanel* getPinPanel() const { return pinPanel; }
    VnButton* getCloseButton() const { return closeButton; }
    VnButton* getClearAllButton() const { return clearAllButton; }
    SearchBar* getSearchBar() const { return searchBar; }
    SearchBarEditorController* getSearchController() const { return searchController.get(); }

private:
    explicit PinBoard(wxWindow* parent);

    void initControllers();
    void createComponents();
    void layoutComponents();
    void connectComponents();

    Pin* createPin(const Pinable& pinable);
    void addPin(Pin* pin);
    void addPinToSizer(Pin* pin);
    void removePin(Pin* pin);
    bool isPinOnBoard(const Pin* pin) const;
    void openWaitingPopup();

    BaseSize<int> margin{9};
    BaseSize<int> pinGap{4};
    bool rearranging = false;
    wxSize lastSize{0, 0};
    int* pinWidth = nullptr;
    int* pinHeight = nullptr;
    wxTimer highlightTimer;
    Highlightable* highlighted = nullptr;
    PinPopup* pinPopup = nullptr;
    Pin* popupOpener = nullptr;
    // The button below which the pop-up opens once the board, shown but not
    // yet on the screen, has come.
    wxWeakRef<wxWindow> waitingPopupButton;
    wxBoxSizer* pinSizer = nullptr;
    wxPanel* messagePanel = nullptr;
    VnExtendedLabel* emptyMessage = nullptr;
    wxBoxSizer* messageSizer = nullptr;
    wxPanel* buttonPanel = nullptr;
    VnButton* closeButton = nullptr;
    VnButton* clearAllButton = nullptr;
    wxPanel* pinPanel = nullptr;
    SearchBar* searchBar = nullptr;
    wxSize* searchBarMaxSize = nullptr;
    std::unique_ptr<SearchBarEditorController> searchController;
};
