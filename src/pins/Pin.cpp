/*
 * Puts a painted chip on a header canvas above an editor, and turns a click on the chip's close
 * scope into a request queued to the parent. init() fixes the order of construction: children,
 * scaled sizes, connections, then the content supplied by the derived class. The chip has no
 * window of its own, so render() fits it to the canvas again whenever sizes change. The pin owns
 * the chip, while the canvas, button and editor are child windows that wxWidgets destroys.
 */
#include "pins/Pin.h"

#include <wx/sizer.h>

#include "controllers/ToolBarEditorController.h"
#include "editor/Editor.h"
#include "gui/Painted.h"
#include "gui/ScrollBar.h"
#include "gui/VnButton.h"
#include "gui/VnCanvas.h"
#include "pins/PaintedEntity.h"
#include "style/SharedIcons.h"

const wxColour Pin::HIGHLIGHT_COLOUR(255, 230, 30);

namespace {
const BaseSize<int> HEADER_HEIGHT = BaseSize<int>(44).xsmall(32);
const BaseSize<wxSize> ICON_SIZE = BaseSize<wxSize>(wxSize(18, 18)).xsmall(wxSize(14, 14));
const BaseSize<int> SCROLL_BAR_WIDTH = BaseSize<int>(44).xsmall(32);
// Integer division: 44 / 5 gives 8.
const BaseSize<int> SCROLL_PICKER_WIDTH = BaseSize<int>(44 / 5).xsmall(6);
}  // namespace

// Creates no children. A derived class has to call init() afterwards, since buildContent() is pure
// virtual and cannot be reached from this constructor.
Pin::Pin(wxWindow* parent, const Pinable& pinable)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      PPISupport(),
      pinable(pinable) {
    if (parent) SetBackgroundColour(parent->GetBackgroundColour());
}

// The child windows still exist here, as the base class destroys them later. The editor is
// therefore taken out of the tool bar controller and deactivated while it can still be used.
Pin::~Pin() {
    disconnectActionSlots();
    if (editor) {
        ToolBarEditorController::getInstance().removeEditor(editor);
        editor->activate(false);
    }
    // The canvas holds a scope that points to the chip, so it is emptied before the chip is
    // deleted.
    if (selectionCanvas) selectionCanvas->clearAndBulkInsert({});
    delete selectionPainted;
    selectionPainted = nullptr;
}

void Pin::init(Painted* chip) {
    createComponents(chip);
    updatePPI();
    connectComponents();
    buildContent();
}

// Takes ownership of the chip, which the destructor deletes.
void Pin::createComponents(Painted* chip) {
    selectionPainted = chip;
    selectionCanvas = new VnCanvas(this, wxID_ANY, wxTAB_TRAVERSAL, wxEmptyString, true);
    selectionCanvas->SetBackgroundColour(GetBackgroundColour());
    addScalablePanel(selectionCanvas, toWxBaseSize(BaseSize<int>(0), HEADER_HEIGHT));

    pinPopupButton = new VnButton(this, POPUP_BUTTON_ID, ICON_SIZE, ICON_KEBAP_WHITE, wxALIGN_CENTER);
    pinPopupButton->setInnerClr(GetBackgroundColour());
    pinPopupButton->setWidthBase(HEADER_HEIGHT);
    pinPopupButton->setHeightBase(HEADER_HEIGHT);
    // Stays hidden until showPinPopupButton(true); the board shows it while items wait in the
    // pop-up.
    pinPopupButton->Hide();

    editor = new Editor(this, EDITOR_ID);
    editor->setEditorStyle(44);
    editor->setMarginTopBase(BaseSize<int>(25));
    editor->getScrollBar()->setWidth(SCROLL_BAR_WIDTH, SCROLL_PICKER_WIDTH);
    ToolBarEditorController::getInstance().addEditor(editor);

    // The canvas takes the width the button leaves, and the editor the height the header leaves.
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(selectionCanvas, 1);
    header->Add(pinPopupButton, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(header, 0, wxEXPAND);
    column->Add(editor, 1, wxEXPAND);
    SetSizer(column, true);
}

void Pin::connectComponents() {
    selectionCanvas->connectVnCanvasAction(VnCanvasAction::LEFT_CLICK, &Pin::onSelectionItem, this);
    selectionCanvas->Bind(wxEVT_SIZE, &Pin::onSelectionCanvasSize, this);
}

void Pin::close() {
    if (!GetParent()) return;
    // A close event (not a command event), so that handlers of the event
    // type receive the class they expect; it still rises like a command.
    wxCloseEvent request(wxEVT_CLOSE_WINDOW, CLOSE_REQUEST_ID);
    // The receiver recognises the pin by this object, so it must be the pin itself.
    request.SetEventObject(this);
    request.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    // The event is copied into the parent's queue and handled later. The pin is thus not removed
    // while its own click handler is still running.
    GetParent()->GetEventHandler()->AddPendingEvent(request);
}

// Layout() must come first, because render() reads the canvas size it produces.
void Pin::updateSizes() {
    Layout();
    render();
}

void Pin::setHighlighted(bool highlighted) {
    const wxColour colour = highlighted ? HIGHLIGHT_COLOUR : bgColour;
    if (editor) editor->SetBackgroundColour(colour);
    if (auto* chip = dynamic_cast<Highlightable*>(selectionPainted)) chip->setHighlighted(highlighted);
    // Runs after the chip's own setHighlighted(false), so that the pin's background colour
    // replaces whatever background the chip has just restored.
    if (!highlighted && selectionPainted) selectionPainted->setBackgroundColour(bgColour);
    if (selectionCanvas) selectionCanvas->Refresh();
    Refresh();
}

// The colour is also kept in bgColour, to which setHighlighted(false) returns.
void Pin::setEditorBgColour(const wxColour& colour) {
    bgColour = colour;
    if (editor) editor->SetBackgroundColour(colour);
    if (selectionPainted) selectionPainted->setBackgroundColour(colour);
}

void Pin::setActive(bool active) {
    if (editor) editor->activate(active);
}

void Pin::showPinPopupButton(bool show) {
    if (!pinPopupButton) return;
    pinPopupButton->Show(show);
    // The sizer gives a hidden button no room, so the header must be laid out again. The canvas
    // then changes its width, and its size event renders the chip anew.
    Layout();
}

void Pin::render() {
    if (!selectionCanvas || !selectionPainted) return;
    const wxSize size = selectionCanvas->GetClientSize();
    // Before the first layout the canvas may have no area; the later size event brings the
    // rendering.
    if (size.x <= 0 || size.y <= 0) return;
    selectionPainted->setSize(size);
    selectionPainted->render(determineScale(), elementStyle);
    // Replaces the previous contents, so the canvas holds exactly one chip, covering it from
    // corner to corner.
    selectionCanvas->clearAndBulkInsert({PaintedScope(selectionPainted, wxRect(wxPoint(0, 0), size), -1)});
}

void Pin::refreshChip() {
    render();
    if (selectionCanvas) selectionCanvas->Refresh();
}

SlotResult Pin::onSelectionItem(VnCanvasActionSlotData) {
    const PaintedScope& scope = selectionCanvas->getLeftClickScope();
    // The table chip uses the same close id as the entity chips, so one test serves both. A click
    // elsewhere, for example on the label with scope -1, leaves the pin alone.
    if (!scope.isEmpty() && scope.getId() == PaintedEntity::CLOSE_SCOPE_ID) close();
    return NEXT_SLOT;
}

void Pin::onSelectionCanvasSize(wxSizeEvent& event) {
    render();
    event.Skip();
}
