#pragma once
// A panel of the pin board showing one pinned item: a header with the item's
// chip and the pop-up button, and below it an editor with the content. A pin
// never removes itself: its close mark, or the loss of its item, queues a
// close request (wxEVT_CLOSE_WINDOW, id 135) to the parent, which destroys it.
#include <wx/colour.h>
#include <wx/panel.h>

#include "data/Pinable.h"
#include "gui/PPISupport.h"
#include "pins/Highlightable.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/VnCanvasActionObserveable.h"

class Editor;
class Painted;
class VnButton;
class VnCanvas;

class Pin : public wxPanel, public PPISupport, public Highlightable, public ActionListener {
public:
    static constexpr int CLOSE_REQUEST_ID = 135;
    static constexpr int POPUP_BUTTON_ID = 136;
    static constexpr int EDITOR_ID = 138;
    static const wxColour HIGHLIGHT_COLOUR;

    Pin(wxWindow* parent, const Pinable& pinable);
    ~Pin() override;

    virtual void connectComponents();
    virtual void createComponents(Painted* chip);
    virtual void buildContent() = 0;
    virtual void close();
    void updateSizes() override;
    void setHighlighted(bool highlighted) override;

    void setEditorBgColour(const wxColour& colour);
    const wxColour& getBgColour() const { return bgColour; }
    void setActive(bool active);
    void showPinPopupButton(bool show);
    VnButton* getPinPopupButton() const { return pinPopupButton; }
    const Pinable& getPinable() const { return pinable; }
    Editor* getEditor() const { return editor; }
    VnCanvas* getSelectionCanvas() const { return selectionCanvas; }
    Painted* getSelectionPainted() const { return selectionPainted; }

    void render();
    SlotResult onSelectionItem(VnCanvasActionSlotData data);
    void onSelectionCanvasSize(wxSizeEvent& event);

protected:
    // Completes the pin: children, scaled sizes, connections, content.
    void init(Painted* chip);
    // Repaints the chip (after its item's name or colour changed).
    void refreshChip();

    wxColour bgColour{255, 255, 255};
    Pinable pinable;
    VnButton* pinPopupButton = nullptr;
    Editor* editor = nullptr;
    VnCanvas* selectionCanvas = nullptr;
    Painted* selectionPainted = nullptr;
};
