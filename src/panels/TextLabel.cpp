#include "panels/TextLabel.h"

#include "data/Text.h"
#include "style/SharedStyle.h"

TextLabel::TextLabel(const boost::shared_ptr<Text>& text, wxWindow* parent, int maxLines, int style)
    : EntityRow(text, parent, WINDOW_ID, maxLines, wxDefaultPosition, wxDefaultSize, style) {
    setBackgroundSelectedClr(CLR_TEXT_LABEL_BG_SELECTED);
    setBackgroundDisabledClr(GetBackgroundColour());
    setLabelTextClr(CLR_TEXT_LABEL_TEXT);
    setLabelTextSelectedClr(CLR_TEXT_LABEL_TEXT_SELECTED);
    setLabelTextDisabledClr(CLR_TEXT_LABEL_TEXT_DISABLED);
    setCountTextClr(CLR_COUNT_TEXT);
    updatePPI();
    updateToolTip();
}

TextLabel::~TextLabel() = default;

wxSize TextLabel::sizeFor(const boost::shared_ptr<Text>& text, int width) {
    entity = text;
    InvalidateBestSize();
    wxDC* dc = getSilentDc();
    // As a row's own minimum after a size event: wrapped rows measure their
    // labels at their width, one-line rows take their best height.
    if (maxLines > 1 && dc) return renderLabels(dc, true, wxSize(width, *rowHeight));
    return GetBestSize();
}
