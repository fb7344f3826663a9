#pragma once
// The program's check box: a small panel with an owner-drawn square box (a
// toggle VnButton with an empty or a ticked square icon) and a caption on its
// right. A switch by the user posts wxEVT_CHECKBOX with the check box's id to
// the parent; the state is read with isChecked(). Clicking the caption does
// nothing.
#include <wx/panel.h>

#include <string>

#include "Fonts.h"
#include "gui/PPISupport.h"
#include "gui/VnButton.h"
#include "gui/VnExtendedLabel.h"

class VnCheckBox : public wxPanel, public PPISupport {
public:
    VnCheckBox(wxWindow* parent, int id, const wxString& text);
    ~VnCheckBox() override;

    // Gives the colour to the box (fill and fill under the pointer), the
    // caption and the panel.
    bool SetBackgroundColour(const wxColour& colour) override;
    // The window that takes the focus: the box.
    virtual wxWindow* getFocusObject();

    // Sets the state without sending an event.
    void setChecked(bool checked);
    bool isChecked() const;
    // White caption and white box strokes.
    void adaptToDarkBackground();
    void setFont(const FontName& font);
    void setHeightBase(BaseSize<int> height);
    void onBoxClick(wxCommandEvent& event);

    VnButton* getBox() const { return box; }
    VnExtendedLabel* getCaption() const { return label; }

    // The box icons: light background (dark strokes) and dark background
    // (white strokes), unchecked and checked.
    static std::string boxSvg(bool checked, bool darkBackground);

private:
    VnButton* box = nullptr;
    VnExtendedLabel* label = nullptr;
};
