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
