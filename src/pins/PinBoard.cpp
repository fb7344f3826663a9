/*
 * Shows pinned items side by side as panels and keeps those that do not fit in a pop-up list. The
 * sizer of the pin row is the only record of which pins are on the board and in what order;
 * getPins() reads it afresh each time. Resizing moves items between row and pop-up, and choosing
 * one in the pop-up swaps it with the pin whose button opened it. Pins leave the row at once but
 * are deleted later, so stored pin pointers are checked against the row by address before use. The
 * flag rearranging keeps size events from moving pins while one is being added or removed.
 */
#include "pins/PinBoard.h"

#include <wx/app.h>
#include <wx/sizer.h>

#include <mutex>

#include "controllers/SearchBarEditorController.h"
#include "data/ProjectRegistry.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "Fonts.h"
#include "gui/VnButton.h"
#include "gui/VnExtendedLabel.h"
#include "pins/CommentPins.h"
#include "pins/DocRangePin.h"
#include "pins/Pin.h"
#include "pins/PinPopup.h"
#include "pins/TableSelectionPin.h"
#include "PreferenceManager.h"
#include "utils/gui/FramePlace.h"

namespace {
const wxColour BOARD_BACKGROUND(71, 71, 71);
const BaseSize<int> PIN_SIZE(300);
const BaseSize<int> BUTTON_SPACING(9);
const BaseSize<int> MESSAGE_BORDER = BaseSize<int>(32).xsmall(24);

// Without language preferences the key itself serves as the text.
wxString boardText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }

// Guards instance, which getInstance() sets and the destructor clears.
std::mutex instanceMutex;
PinBoard* instance = nullptr;
}  // namespace

// The parent counts only in the call that creates the board; later calls ignore it. Once the board
// has been destroyed, the next call creates a new one.
PinBoard* PinBoard::getInstance(wxWindow* parent) {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance) instance = new PinBoard(parent);
    return instance;
}

// The order of steps matters. The search bar exists before layoutComponents() places it, the
// pop-up before autoShowMsgAndClearAllButton() asks whether it is empty, and the search controller
// before connectComponents() hands it the search bar. The board ends up built but hidden.
PinBoard::PinBoard(wxWindow* parent)
    : VnDialog(parent, BOARD_ID, wxDefaultPosition, wxDefaultSize, true, 0), highlightTimer(this, HIGHLIGHT_TIMER_ID) {
    pinWidth = addScalableSize(PIN_SIZE);
    pinHeight = addScalableSize(PIN_SIZE);
    searchBarMaxSize = addScalableSize(BaseSize<wxSize>(wxSize(1000, -1)));
    SetTitle(boardText("PINBOARD"));
    centreOnNextShow = true;
    searchBar = new SearchBar(getContentPanel());
    addToIgnoreListForEscClose(SearchBar::SEARCH_FIELD_ID);
    disableAutoCloseOnMousemove();
    disableAutoCloseOnMouseclick();
    createComponents();
    layoutComponents();
    SetMinSize(wxSize(*pinWidth, *pinHeight));
    // Room for three pins with the board's margins: a window manager's
    // frame takes a few pixels of the window, which must not push the
    // third pin into the pop-up at the first showing.
    wxFrame::SetClientSize(3 * *pinWidth + 2 * basedOn(margin), INITIAL_HEIGHT);
    autoShowMsgAndClearAllButton();
    initControllers();
    connectComponents();
    CentreOnScreen(wxBOTH);
    VnDialog::Hide();
    searchBar->Hide();
    updatePPI();
}

PinBoard::~PinBoard() {
    {
        std::lock_guard<std::mutex> lock(instanceMutex);
        // Only the registered board clears the pointer, so destroying another one would leave it
        // in place.
        if (instance == this) instance = nullptr;
    }
    // Observer, slots and timer are cut off first, so that none of them calls into a board that is
    // half destroyed.
    ProjectRegistry::deregisterObserver(*this);
    disconnectActionSlots();
    highlightTimer.Stop();
    if (searchController) searchController->removeAllEditors();
    highlighted = nullptr;
    popupOpener = nullptr;
}

// ---- construction ----

void PinBoard::initControllers() { searchController = std::make_unique<SearchBarEditorController>(); }

void PinBoard::createComponents() {
    wxPanel* content = getContentPanel();
    content->SetBackgroundColour(BOARD_BACKGROUND);
    auto makePanel = [content]() {
        auto* panel = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
        panel->SetBackgroundColour(content->GetBackgroundColour());
        return panel;
    };
    buttonPanel = makePanel();
    messagePanel = makePanel();
    pinPanel = makePanel();

    emptyMessage = new VnExtendedLabel(messagePanel, boardText("PINBOARD_EMPTY"));
    emptyMessage->setTextColor(wxColour(255, 255, 255));
    emptyMessage->setFont(TEXT_FONT_NORMAL);
    emptyMessage->SetBackgroundColour(BOARD_BACKGROUND);
    emptyMessage->setMultiline(true);
    emptyMessage->enableMultiLine();

    auto makeButton = [this](int id, const char* key) {
        auto* button = new VnButton(buttonPanel, id, boardText(key), wxALIGN_CENTER);
        button->adaptToDarkBackground();
        button->setBestSizeAsMinSize(true);
        return button;
    };
    clearAllButton = makeButton(CLEAR_ALL_BUTTON_ID, "PINBOARD_CLEAR");
    closeButton = makeButton(CLOSE_BUTTON_ID, "CLOSE");

    pinPopup = new PinPopup(this);
}

void PinBoard::layoutComponents() {
    // Each pin brings half a gap on both sides, so the row's own border is reduced by that half.
    // With a margin of 20 and a gap of 10, 15 here plus 5 at the first pin make 20 again.
    const BaseSize<int> pinBorder = BaseSize<int>(margin.getStandard() - pinGap.getStandard() / 2);
    auto* column = new wxBoxSizer(wxVERTICAL);
    addScalableSpacer(column, margin);
    column->Add(messagePanel, 1, wxEXPAND);
    addScalableBorderItem(column->Add(pinPanel, 1, wxEXPAND | wxLEFT | wxRIGHT), pinBorder);
    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchRow->AddStretchSpacer(1);
    // Of 1002 shares of the width the search bar is given 1000, and the spacers beside it one
    // each.
    searchRow->Add(searchBar, 1000);
    searchRow->AddStretchSpacer(1);
    searchBar->hideLabel();
    column->Add(searchRow, 0, wxEXPAND);
    addScalableSpacer(column, BUTTON_SPACING);
    column->Add(buttonPanel, 0, wxEXPAND);
    addScalableSpacer(column, margin);
    getContentPanel()->SetSizer(column, true);

    messageSizer = new wxBoxSizer(wxHORIZONTAL);
    messageSizer->AddStretchSpacer(1);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    addScalableBorderItem(messageSizer->Add(inner, 1, wxEXPAND | wxLEFT | wxRIGHT), MESSAGE_BORDER);
    messageSizer->AddStretchSpacer(1);
    inner->AddStretchSpacer(1);
    inner->Add(emptyMessage, 0, wxEXPAND);
    // One share of free height above and two below place the message about a third of the way
    // down.
    inner->AddStretchSpacer(2);
    messagePanel->SetSizer(messageSizer, true);

    pinSizer = new wxBoxSizer(wxHORIZONTAL);
    pinPanel->SetSizer(pinSizer, true);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(clearAllButton, 0);
    addScalableBorderItem(buttons->Add(closeButton, 0, wxLEFT), BUTTON_SPACING);
    addScalableSpacer(buttons, margin);
    buttonPanel->SetSizer(buttons, true);
}

// Needs the pop-up and the search controller to exist.
void PinBoard::connectComponents() {
    pinPopup->connectPinPopupAction(PinPopupAction::ON_ITEM_SELECT, &PinBoard::onPopupItem, this);
    pinPopup->connectPinPopupAction(PinPopupAction::LAST_REMOVED, &PinBoard::onLastPinRemovedFromPopup, this);
    Bind(wxEVT_BUTTON, &PinBoard::onClose, this, CLOSE_BUTTON_ID);
    Bind(wxEVT_TIMER, &PinBoard::onHighlightTimer, this, HIGHLIGHT_TIMER_ID);
    Bind(wxEVT_BUTTON, &PinBoard::onClearAll, this, CLEAR_ALL_BUTTON_ID);
    // A pin's close request is queued to its parent, the pin row.
    pinPanel->Bind(wxEVT_CLOSE_WINDOW, &PinBoard::onPinClose, this, Pin::CLOSE_REQUEST_ID);
    // Button events rise through the parent windows, so this one binding serves the buttons of
    // present and future pins; the handler finds the pin from the event's object.
    Bind(wxEVT_BUTTON, &PinBoard::onPopupButton, this, Pin::POPUP_BUTTON_ID);
    Bind(wxEVT_SIZE, &PinBoard::onSize, this);
    searchController->setSearchBar(searchBar);
    ProjectRegistry::enregisterObserver(*this, true);
}

// ---- visibility ----

bool PinBoard::Show(bool show) {
    // A pop-up still waiting for the board to reach the screen stays closed.
    if (!show) waitingPopupButton = nullptr;
    const bool result = VnDialog::Show(show);
    // The editors are active only while the board is shown.
    for (Pin* pin : getPins()) pin->setActive(show);
    return result;
}

// Closing only hides the board; its pins stay for the next showing.
void PinBoard::onClose(wxCommandEvent&) { Hide(); }

// ---- pins ----

std::vector<Pin*> PinBoard::getPins() const {
    // The result is a copy in display order, from left to right. Callers may therefore detach pins
    // while they walk through it.
    std::vector<Pin*> pins;
    if (!pinSizer) return pins;
    for (wxSizerItem* item : pinSizer->GetChildren())
        if (auto* pin = dynamic_cast<Pin*>(item->GetWindow())) pins.push_back(pin);
    return pins;
}

// Items in the row come first, followed by those waiting in the pop-up.
std::vector<Pinable> PinBoard::getPinables() const {
    std::vector<Pinable> result;
    for (Pin* pin : getPins()) result.push_back(pin->getPinable());
    for (const Pinable& pinable : pinPopup->getPinables()) result.push_back(pinable);
    return result;
}

bool PinBoard::isPinOnBoard(const Pin* pin) const {
    // Compares addresses only: the pin may be gone already.
    if (!pin || !pinSizer) return false;
    for (wxSizerItem* item : pinSizer->GetChildren())
        if (static_cast<const wxWindow*>(item->GetWindow()) == static_cast<const wxWindow*>(pin)) return true;
    return false;
}

// Compares the pinned items, unlike isPinOnBoard(), which compares the addresses of panels.
bool PinBoard::isOnBoard(const Pinable& pinable) const {
    for (Pin* pin : getPins())
        if (pin->getPinable() == pinable) return true;
    return false;
}

bool PinBoard::containsPinable(const Pinable& pinable) const {
    return isOnBoard(pinable) || pinPopup->contains(pinable);
}

// An item that is already pinned is not added twice, but it is highlighted all the same, so the
// user sees where it is.
void PinBoard::addPinable(const Pinable& pinable) {
    if (!containsPinable(pinable)) {
        const int width = GetSize().x;
        // A new pin gets a panel only if there is room and nothing waits in the pop-up, so it
        // cannot overtake waiting items. With a pin width of 300 and a board width of 950, 950 /
        // 300 gives 3: a third pin still fits, a fourth goes to the pop-up.
        if (pinPopup->isEmpty() && width / *pinWidth > static_cast<int>(getPins().size())) {
            addPin(createPin(pinable));
        } else {
            pinPopup->pushPin(pinable);
            autoShowPinPopupButtons();
            Show(true);
            showPopupOnLastPin();
        }
    }
    // Only one highlighted object is remembered, so the previous one must be reset before the
    // pointer is overwritten.
    unhighlightPinable();
    highlightPinable(pinable, true);
}

// The first matching kind wins, and the result is null if none matches. Pins are created as
// children of the pin row because their close requests are bound there.
Pin* PinBoard::createPin(const Pinable& pinable) {
    Pin* pin = nullptr;
    if (pinable.handlesTableCell())
        pin = TableSelectionPin::create(pinPanel, pinable.getTableCell());
    else if (pinable.handlesDocRange())
        pin = DocRangePin::create(pinPanel, pinable.getDocRange());
    else if (pinable.handlesText())
        pin = TextCommentPin::create(pinPanel, pinable.getTxt());
    else if (pinable.handlesCode())
        pin = CodeCommentPin::create(pinPanel, pinable.getCode());
    else if (pinable.handlesGroup())
        pin = GroupCommentPin::create(pinPanel, pinable.getGrp());
    // The entry must be taken back when the pin goes, as removePin(), replacePinInView() and
    // clear() do.
    if (pin) pinPopup->addToIgnoreListForAutoClose(pin->getPinPopupButton());
    return pin;
}

void PinBoard::addPin(Pin* pin) {
    if (!pin) return;
    // Layout and showing can raise size events. Without the flag onSize() could move pins to the
    // pop-up while this one is still being added.
    rearranging = true;
    addPinToSizer(pin);
    searchController->addEditor(pin->getEditor());
    autoShowMsgAndClearAllButton();
    autoShowPinPopupButtons();
    Show(true);
    rearranging = false;
}

// Equal proportions give each pin the same width, and two adjoining halves make one full gap
// between neighbours.
void PinBoard::addPinToSizer(Pin* pin) {
    wxSizerItem* item = pinSizer->Add(pin, 1, wxEXPAND | wxLEFT | wxRIGHT);
    addScalableBorderItem(item, BaseSize<int>(pinGap.getStandard() / 2));
    getContentPanel()->Layout();
}

// Leaves the freed place empty; callers that want it filled call restoreFirstPopupPin()
// afterwards.
void PinBoard::removePin(Pin* pin) {
    rearranging = true;
    // Must happen before the pin is detached, since unhighlightPinable() resets only an object it
    // still finds on the board.
    if (highlighted && highlighted == static_cast<Highlightable*>(pin)) unhighlightPinable();
    if (isPinOnBoard(pin) && pinSizer->Detach(pin)) {
        searchController->removeEditor(pin->getEditor());
        pinPopup->removeFromIgnoreListForAutoClose(pin->getPinPopupButton());
        if (popupOpener == pin) popupOpener = nullptr;
        pin->Hide();
        // Deletion waits until the application is idle, so handlers still running for this pin can
        // finish. Being detached, it no longer counts in getPins().
        wxTheApp->ScheduleForDestruction(pin);
        autoShowMsgAndClearAllButton();
    }
    rearranging = false;
}

void PinBoard::onPinClose(wxCloseEvent& event) {
    // A request of a pin that has left the board meanwhile is stale: its
    // object is compared by address and never touched.
    auto* object = event.GetEventObject();
    for (Pin* pin : getPins()) {
        if (static_cast<wxObject*>(pin) != object) continue;
        // The pop-up's next item, if there is one, takes the freed place.
        removePin(pin);
        restoreFirstPopupPin();
        break;
    }
}

// ---- overflow ----

int PinBoard::calcMaxPins() const { return GetSize().x / *pinWidth; }

// The item is handed to the pop-up before its panel goes. The buttons are updated last, when the
// pop-up is known to be filled and the pin has left the row.
void PinBoard::moveLastPinToPopup() {
    auto pins = getPins();
    if (pins.empty()) return;
    Pin* last = pins.back();
    pinPopup->pushPin(last->getPinable());
    removePin(last);
    autoShowPinPopupButtons();
}

// Adds a pin much as addPin() does but does not show the board, as it also runs on mere changes of
// size.
void PinBoard::restoreFirstPopupPin() {
    if (pinPopup->isEmpty()) return;
    const Pinable pinable = pinPopup->popPin();
    Pin* pin = createPin(pinable);
    if (!pin) return;
    addPinToSizer(pin);
    searchController->addEditor(pin->getEditor());
    autoShowMsgAndClearAllButton();
    autoShowPinPopupButtons();
}

// Compares with the width recorded at the last size event; a change of height alone moves nothing.
// Getting narrower moves as many pins as necessary: three pins of 300 need 900, so at 800 one goes
// and the remaining 600 fit. Getting wider brings back at most one pin per call: with two pins at
// 950 there is room for three, and 600 + 150 is below 950, so one returns.
void PinBoard::rearrangeFor(const wxSize& size) {
    const int width = size.x;
    const int last = lastSize.x;
    if (width < last) {
        while (!getPins().empty() && *pinWidth * static_cast<int>(getPins().size()) > width) moveLastPinToPopup();
    } else if (width > last) {
        const int pins = static_cast<int>(getPins().size());
        if (calcMaxPins() > pins && pins * *pinWidth + *pinWidth / 2 < width) restoreFirstPopupPin();
    }
}

void PinBoard::onSize(wxSizeEvent& event) {
    if (!rearranging) rearrangeFor(event.GetSize());
    // Recorded even while rearranging, so that the next event is compared with the true previous
    // width.
    lastSize = event.GetSize();
    event.Skip();
}

// A click on the button passes toggle as true, so a second click closes the pop-up. Calls from the
// program pass false and only ever open it.
void PinBoard::showPinPopup(wxWindow* button, bool toggle) {
    if (!button) return;
    auto* pin = dynamic_cast<Pin*>(button->GetParent());
    // The button closes the pop-up it opened, wherever the pop-up stands
    // now (the display's edge or a layout since may have put it elsewhere).
    if (toggle && pinPopup->IsShown() && pin && pin == popupOpener) {
        popupOpener = nullptr;
        pinPopup->VnDialog::Hide();
        return;
    }
    // Remembers the pin that an item chosen in the pop-up will replace.
    popupOpener = pin;
    // Until the board is on the screen its buttons have no place there yet:
    // the pop-up opens below the button once the board has come, and asks
    // for the keyboard after the board did.
    if (!FramePlace::isOnScreen(this)) {
        // Only the first request registers a callback. Later ones merely exchange the button, so
        // the pop-up opens once, at the button asked for last.
        const bool waiting = waitingPopupButton != nullptr;
        waitingPopupButton = button;
        if (!waiting)
            FramePlace::whenOnScreen(this, [board = wxWeakRef<PinBoard>(this)] {
                if (board) board->openWaitingPopup();
            });
        return;
    }
    waitingPopupButton = nullptr;
    const wxPoint position = button->GetScreenPosition();
    const wxSize size = button->GetSize();
    // Aligns the right edges and overlaps the button by one pixel. A button at (500, 100) of 44 by
    // 44 and a pop-up 300 wide give x = 500 + 44 - 300 = 244 and y = 100 + 44 - 1 = 143.
    pinPopup->SetPosition(wxPoint(position.x + size.x - pinPopup->GetSize().x, position.y + size.y - 1));
    pinPopup->Show(true);
    pinPopup->Raise();
}

void PinBoard::openWaitingPopup() {
    wxWindow* button = waitingPopupButton;
    // Cleared before showPinPopup() is called: if that has to wait once more, it must find no
    // waiting button, or it would register no new callback.
    waitingPopupButton = nullptr;
    // The board may have been closed, emptied or rearranged meanwhile.
    if (!button || !IsShown() || pinPopup->isEmpty() || !isPinOnBoard(dynamic_cast<Pin*>(button->GetParent())))
        return;
    showPinPopup(button, false);
}

void PinBoard::onPopupButton(wxCommandEvent& event) {
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    // A click may arrive from a pin that has already left the row; then there is nothing to open
    // and no pin to replace.
    if (!button || !isPinOnBoard(dynamic_cast<Pin*>(button->GetParent()))) {
        popupOpener = nullptr;
        return;
    }
    showPinPopup(button, true);
}

// Makes the last pin the opener, so an item chosen next takes that pin's place.
void PinBoard::showPopupOnLastPin() {
    auto pins = getPins();
    if (pins.empty()) return;
    showPinPopup(pins.back()->getPinPopupButton(), false);
}

// Swaps a pin with an item of the pop-up and returns the pin now standing in that place, which is
// the old one if no new pin could be created.
Pin* PinBoard::replacePinInView(Pin* oldPin, const Pinable& chosen) {
    const Pinable chosenCopy = chosen;  // the argument may live in the pop-up's list
    const Pinable oldPinable = oldPin->getPinable();
    // Created before anything else is touched, so a failure leaves row and pop-up as they were.
    Pin* newPin = createPin(chosenCopy);
    if (!newPin) return oldPin;
    // The old item moves into the pop-up in exchange, so the pop-up is not empty and the new pin
    // needs its button.
    newPin->showPinPopupButton(true);
    if (highlighted && highlighted == static_cast<Highlightable*>(oldPin)) unhighlightPinable();
    // Replace() keeps the position in the row, which detaching and adding at the end would lose.
    pinSizer->Replace(oldPin, newPin);
    pinPopup->replacePin(chosenCopy, oldPinable);
    searchController->replaceEditor(oldPin->getEditor(), newPin->getEditor());
    pinPopup->removeFromIgnoreListForAutoClose(oldPin->getPinPopupButton());
    oldPin->Hide();
    wxTheApp->ScheduleForDestruction(oldPin);
    getContentPanel()->Layout();
    pinPanel->Layout();
    return newPin;
}

SlotResult PinBoard::onPopupItem(PinPopupActionSlotData) {
    Pinable* chosen = pinPopup->getLastSelectedPinable();
    // The opener becomes the new pin, so further choices in the open pop-up keep replacing the
    // same place.
    if (chosen && popupOpener && isPinOnBoard(popupOpener)) popupOpener = replacePinInView(popupOpener, *chosen);
    return NEXT_SLOT;
}

SlotResult PinBoard::onLastPinRemovedFromPopup(PinPopupActionSlotData) {
    // With the pop-up empty, this hides the button on each pin.
    autoShowPinPopupButtons();
    return NEXT_SLOT;
}

// ---- highlighting ----

void PinBoard::highlightPinable(const Pinable& pinable, bool on) {
    // The board is shown first, because the pop-up that may follow is placed by the screen
    // position of a button.
    Show(true);
    bool found = false;
    for (Pin* pin : getPins()) {
        if (!(pin->getPinable() == pinable)) continue;
        highlighted = pin;
        pin->setHighlighted(on);
        found = true;
        break;
    }
    if (!found) {
        // An item without a panel is highlighted in the pop-up, which is then opened so that the
        // highlight can be seen.
        highlighted = pinPopup->highlight(pinable, on);
        showPopupOnLastPin();
    }
    // Starting the timer again restarts the full period, so a new highlight is not cut short by an
    // earlier one.
    if (on) highlightTimer.StartOnce(HIGHLIGHT_MILLIS);
}

void PinBoard::unhighlightPinable() {
    highlightTimer.Stop();
    // The highlighted object may have been deleted meanwhile, so it is looked up by address before
    // it is called.
    if (highlighted && containsHighlightable(highlighted)) {
        highlighted->setHighlighted(false);
        // A pin repaints itself in setHighlighted(); for an entry of the pop-up the repaint is
        // requested here.
        if (pinPopup->IsShown()) pinPopup->Refresh();
    }
    highlighted = nullptr;
}

void PinBoard::onHighlightTimer(wxTimerEvent&) { unhighlightPinable(); }

bool PinBoard::containsHighlightable(Highlightable* highlightable) const {
    if (!highlightable) return false;
    // Both sides are compared as Highlightable pointers, since that base lies at a different
    // address within a pin than the pin itself. The argument is never dereferenced here.
    for (Pin* pin : getPins())
        if (static_cast<Highlightable*>(pin) == highlightable) return true;
    return pinPopup->contains(highlightable);
}

// ---- window state ----

void PinBoard::autoShowMsgAndClearAllButton() {
    // Exactly one of the message and the pin row is visible: the message only if both row and
    // pop-up are empty. The clear button depends on the row alone.
    const bool noPins = getPins().empty();
    const bool popupEmpty = pinPopup->isEmpty();
    messagePanel->Show(noPins && popupEmpty);
    pinPanel->Show(!noPins || !popupEmpty);
    clearAllButton->Show(!noPins);
    buttonPanel->Layout();
    getContentPanel()->Layout();
}

void PinBoard::autoShowPinPopupButtons() {
    const bool show = !pinPopup->isEmpty();
    for (Pin* pin : getPins()) pin->showPinPopupButton(show);
}

void PinBoard::updateMinSize() { SetMinSize(wxSize(*pinWidth, *pinHeight)); }

void PinBoard::updateSizes() {
    // The base call comes first, as the lines below read the scaled sizes. Scaling changes the
    // width of a pin, so the distribution between row and pop-up is checked again at the end.
    PPISupport::updateSizes();
    if (searchBar && searchBarMaxSize) searchBar->SetMaxSize(*searchBarMaxSize);
    updateMinSize();
    if (pinSizer) rearrangeFor(GetSize());
}

// ---- clearing ----

void PinBoard::clear() {
    // Removes all editors from the search in one step, so the loop below need not do it for each
    // pin.
    searchController->removeAllEditors();
    // Has to run while the pins are still in the row, for the same reason as in removePin().
    unhighlightPinable();
    popupOpener = nullptr;
    for (Pin* pin : getPins()) {
        pinSizer->Detach(pin);
        pinPopup->removeFromIgnoreListForAutoClose(pin->getPinPopupButton());
        pin->Hide();
        wxTheApp->ScheduleForDestruction(pin);
    }
    pinPopup->clear();
    // Comes last, when row and pop-up are both empty, so that the message appears.
    autoShowMsgAndClearAllButton();
}

void PinBoard::onClearAll(wxCommandEvent& event) {
    clear();
    event.Skip();
}

// The pins show items of the project, so the board is emptied before the registries are.
void PinBoard::beforeClearRegistries(Project*) { clear(); }
