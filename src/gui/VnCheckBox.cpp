#include "gui/VnCheckBox.h"

#include <wx/sizer.h>

#include "style/SharedStyle.h"

std::string VnCheckBox::boxSvg(bool checked, bool darkBackground) {
    const std::string colour = darkBackground ? "#ffffff" : "#242424";
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg width=\"18px\" height=\"18px\" viewBox=\"0 0 18 18\" version=\"1.1\" "
        "xmlns=\"http://www.w3.org/2000/svg\">\n"
        "<g stroke=\"none\" stroke-width=\"1\" fill=\"none\" fill-rule=\"evenodd\">\n"
        "<rect stroke=\"" + colour + "\" x=\"0.5\" y=\"0.5\" width=\"17\" height=\"17\" rx=\"1\"></rect>\n";
    if (checked)
        svg += "<path d=\"M7.5,14.5 L15.5,3.5 M2.5,9.5 L7.5,14.5\" stroke=\"" + colour +
               "\" stroke-linecap=\"square\"></path>\n";
    svg += "</g>\n</svg>\n";
    return svg;
}

VnCheckBox::VnCheckBox(wxWindow* parent, int id, const wxString& text)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER), PPISupport(this) {
    box = new VnButton(this, id, wxSize(18, 18), boxSvg(false, false), wxALIGN_CENTER);
    box->enableToggleButton(true);
    box->setToggleSvg(boxSvg(true, false));
    box->setShowFocusBorder(true);
    // The box's square lies on the edge of the focus outline: the outline runs
    // one pixel inside it, in a colour that stands out from the square and the
    // background.
    box->setFocusBorderInsetBase(BaseSize<int>(1));
    box->setFocusContrastClr(CLR_TEXT);
    box->setOpacityToggled(box->getOpacityStandard());

    label = new VnExtendedLabel(this, text);
    label->setTextColor(CLR_TEXT);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(box, 0, wxEXPAND, 0);
    wxSizerItem* captionItem = sizer->Add(label, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 0);
    addScalableBorderItem(captionItem, BaseSize<int>(6));
    if (text.empty()) label->Hide();
    SetSizer(sizer);

    const wxColour background = parent ? parent->GetBackgroundColour() : GetBackgroundColour();
    VnCheckBox::SetBackgroundColour(background);

    Bind(wxEVT_BUTTON, &VnCheckBox::onBoxClick, this, id);
    updatePPI();
}

VnCheckBox::~VnCheckBox() = default;

bool VnCheckBox::SetBackgroundColour(const wxColour& colour) {
    if (box) {
        box->setInnerClr(colour);
        box->setInnerClrHovered(colour);
    }
    if (label) label->SetBackgroundColour(colour);
    return wxPanel::SetBackgroundColour(colour);
}

wxWindow* VnCheckBox::getFocusObject() { return box; }

void VnCheckBox::setChecked(bool checked) { box->setSelected(checked); }

bool VnCheckBox::isChecked() const { return box->isSwitched(); }

void VnCheckBox::adaptToDarkBackground() {
    label->setTextColor(CLR_WHITE_TEXT);
    box->setStandardSvg(boxSvg(false, true));
    box->setToggleSvg(boxSvg(true, true));
    box->setBorderClrFocused(CLR_DARK_BUTTON_BORDER_FOCUS);
    box->setFocusContrastClr(CLR_WHITE_TEXT);
}

void VnCheckBox::setFont(const FontName& font) { label->setFont(font); }

void VnCheckBox::setHeightBase(BaseSize<int> height) {
    box->setHeightBase(height);
    Layout();
}

void VnCheckBox::onBoxClick(wxCommandEvent& event) {
    // Only the box's own press; a check box event passing upwards is no box press.
    if (event.GetEventObject() != box) {
        event.Skip();
        return;
    }
    wxCommandEvent checkEvent(wxEVT_CHECKBOX, GetId());
    if (wxWindow* parent = GetParent()) wxPostEvent(parent->GetEventHandler(), checkEvent);
}
