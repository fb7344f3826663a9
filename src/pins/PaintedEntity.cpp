/*
 * Draws the chips of texts, groups, codes and document ranges, each with a background, a label cut
 * to fit and, if closable, a close icon. After construction, initLayout has to run to create the
 * scopes; relayout gives them their base sizes, doRender fits them to the chip's real width, and
 * draw paints from them. The derived chips supply the label from the item they refer to, and the
 * code chip adds a colour bar. The light or dark variant decides the colours and the icon, also
 * after a highlight ends.
 */
#include "pins/PaintedEntity.h"

#include "Fonts.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/Text.h"
#include "style/SharedIcons.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

namespace {
const BaseSize<int> CHIP_WIDTH = BaseSize<int>(280).xsmall(240);
const BaseSize<int> CHIP_HEIGHT = SIZE_BAR_HEIGHT;
const BaseSize<int> LABEL_MARGIN = SIZE_ENTITY_CLOSE;
const BaseSize<int> COLOUR_BAR_WIDTH = BaseSize<int>(8);

wxString removeText() { return languagePrefs ? languagePrefs->GetPref("REMOVE_FROM_FILTER") : wxString(); }
}  // namespace

PaintedEntity::PaintedEntity(double scaleFactor, ElementStyle style, bool closable)
    : Painted(scaleFactor, style, 0), closable(closable) {
    setWidthBase(CHIP_WIDTH);
    setHeightBase(CHIP_HEIGHT);
    // Chips start dark; a caller may switch afterwards, as DocRangePin::create does with
    // makeLight.
    makeDark();
}

PaintedEntity::~PaintedEntity() = default;

void PaintedEntity::initLayout() {
    // closeScope stays null on a chip that cannot be closed, which is why the other methods test
    // it.
    if (closable) closeScope = addScalableScope(this, RECT_EMPTY, CLOSE_SCOPE_ID);
    labelScope = addScalableScope(this, RECT_EMPTY, LABEL_SCOPE_ID);
    relayout();
}

void PaintedEntity::relayout() {
    // The -1 in the close scope's x and in the label scope's width only holds the place until
    // doRender knows the width of the chip.
    if (closeScope)
        updateScalableScope(closeScope, toWxBaseRect(BaseSize<int>(-1), SIZE_NONE, CHIP_HEIGHT, CHIP_HEIGHT));
    if (labelScope)
        updateScalableScope(labelScope, toWxBaseRect(LABEL_MARGIN, SIZE_NONE, BaseSize<int>(-1), CHIP_HEIGHT));
}

wxSize PaintedEntity::doRender(wxDC*) {
    const int width = getFixedWidth();
    const int height = basedOn(CHIP_HEIGHT);
    const int margin = basedOn(LABEL_MARGIN);
    if (closable && closeScope && labelScope) {
        wxRect close = closeScope->getRect();
        // The close scope is a square as high as the chip, set against its right edge; the label
        // gets what is left. For a width of 280, a height of 44 and a margin of 24, close.x is 236
        // and the label is 280 - 24 - 44 = 212 wide, so it ends where the square begins.
        close.x = width - height;
        closeScope->setRect(close);
        wxRect label = labelScope->getRect();
        label.width = width - margin - height;
        labelScope->setRect(label);
    } else if (labelScope) {
        wxRect label = labelScope->getRect();
        // Without a close scope the label keeps the same margin on both sides: 280 - 2 * 24 = 232.
        label.width = width - 2 * margin;
        labelScope->setRect(label);
    }
    return wxSize(width, getFixedHeight());
}

void PaintedEntity::draw() {
    drawBackground();
    drawLabel(currentDc, drawingOffset);
    if (closable) drawCloseScope();
}

void PaintedEntity::drawBackground() { drawRectangle(fullScope.getRect(), backgroundColour); }

void PaintedEntity::drawLabel(wxDC* dc, const wxPoint& offset) {
    if (!dc || !labelScope) return;
    if (wxFont* font = Fonts::getFont(ENTITY_FONT)) dc->SetFont(*font);
    dc->SetTextForeground(foregroundColour);
    const wxRect area = labelScope->getRect();
    wxSize size;
    const wxString text = GuiUtils::cutStringToLength(*dc, getLabel(), area.width, size, false);
    // The scope sets only the horizontal place. Vertically the text is centred in the chip by the
    // size that cutStringToLength reports.
    const int y = (getFixedHeight() - size.y) / 2;
    dc->DrawText(text, area.x + offset.x, y + offset.y);
}

// The icon is half transparent until the pointer is over its scope.
int PaintedEntity::closeIconOpacity() const { return isHovered(closeScope) ? 100 : 50; }

void PaintedEntity::drawCloseScope() {
    if (!closeScope) return;
    const wxRect area = closeScope->getRect();
    const wxSize icon = basedOn(SIZE_SMALL_ICON);
    // Half the icon's size is taken off the middle of the scope, which centres the icon in it.
    const wxPoint at(area.x + area.width / 2 - icon.x / 2, area.y + area.height / 2 - icon.y / 2);
    drawBitmap(closeIcon.get(), icon, closeIconOpacity(), backgroundColour, at, false);
}

wxString PaintedEntity::getToolTip(const wxPoint& point) {
    // Tested first, because the close scope lies inside the full scope and would otherwise get the
    // label as its tool tip.
    if (closable && closeScope && closeScope->getRect().Contains(point)) return removeText();
    if (fullScope.getRect().Contains(point)) return getLabel();
    return Painted::getToolTip(point);
}

void PaintedEntity::makeDark() {
    // setHighlighted reads the variant later to find the way back, so it is set together with the
    // icon and the colours.
    variant = DARK;
    closeIcon = std::make_unique<VnImageResource>(ICON_CLOSE_WHITE);
    setForegroundColour(CLR_DARK_ENTITY_TEXT);
    setBackgroundColour(CLR_DARK_ENTITY_BG);
}

void PaintedEntity::makeLight() {
    variant = LIGHT;
    closeIcon = std::make_unique<VnImageResource>(ICON_CLOSE_DARK);
    setForegroundColour(CLR_LIGHT_ENTITY_TEXT);
    setBackgroundColour(CLR_LIGHT_ENTITY_BG);
}

void PaintedEntity::setHighlighted(bool highlighted) {
    // Highlighting changes only the background. Ending it runs makeLight or makeDark again, which
    // also resets the text colour and the icon, so colours set from elsewhere in the meantime are
    // lost.
    if (variant == LIGHT) {
        if (highlighted)
            setBackgroundColour(CLR_HIGHLIGHT);
        else
            makeLight();
    } else {
        if (highlighted)
            setBackgroundColour(CLR_HIGHLIGHT_DARK);
        else
            makeDark();
    }
}

// --- the four chips -------------------------------------------------------------

PaintedText::PaintedText(double scaleFactor, ElementStyle style, boost::weak_ptr<Text> text, bool closable)
    : PaintedEntity(scaleFactor, style, closable), text(std::move(text)) {}

wxString PaintedText::getLabel() const {
    // The chip does not keep its item alive; once the text is gone the label is empty.
    auto live = text.lock();
    return live ? wxString(live->getName()) : wxString();
}

PaintedGroup::PaintedGroup(double scaleFactor, ElementStyle style, boost::weak_ptr<Group> group, bool closable)
    : PaintedEntity(scaleFactor, style, closable), group(std::move(group)) {}

wxString PaintedGroup::getLabel() const {
    auto live = group.lock();
    return live ? wxString(live->getName()) : wxString();
}

PaintedCode::PaintedCode(double scaleFactor, ElementStyle style, boost::weak_ptr<Code> code, bool closable)
    : PaintedEntity(scaleFactor, style, closable), code(std::move(code)) {}

void PaintedCode::initLayout() {
    // Made before the base call, since that ends in relayout, which sizes the bar only if its
    // scope exists.
    colorBarScope = addScalableScope(this, RECT_EMPTY, COLOUR_BAR_SCOPE_ID);
    PaintedEntity::initLayout();
}

void PaintedCode::relayout() {
    PaintedEntity::relayout();
    if (colorBarScope)
        updateScalableScope(colorBarScope, toWxBaseRect(SIZE_NONE, SIZE_NONE, COLOUR_BAR_WIDTH, CHIP_HEIGHT));
}

wxSize PaintedCode::doRender(wxDC* dc) {
    const wxSize size = PaintedEntity::doRender(dc);
    if (labelScope) {
        const int bar = basedOn(COLOUR_BAR_WIDTH);
        wxRect label = labelScope->getRect();
        label.x += bar;
        label.width -= bar;
        labelScope->setRect(label);
    }
    return size;
}

void PaintedCode::draw() {
    // The base fills the whole chip with the background, so the bar has to be drawn after it or it
    // would be covered.
    PaintedEntity::draw();
    drawColorBar();
}

void PaintedCode::drawColorBar() {
    auto live = code.lock();
    // Once the code is gone there is no colour to ask for, and the chip is painted without a bar.
    if (!live || !colorBarScope) return;
    drawRectangle(colorBarScope->getRect(), live->getColour());
}

wxString PaintedCode::getLabel() const {
    auto live = code.lock();
    return live ? wxString(live->getName()) : wxString();
}

wxString PaintedCode::getToolTip(const wxPoint& point) {
    // Same order of tests as in the base, but the chip's body answers with the shortened path, as
    // the name is already on the label.
    if (closable && closeScope && closeScope->getRect().Contains(point)) return removeText();
    if (fullScope.getRect().Contains(point)) {
        auto live = code.lock();
        return live ? wxString(live->getSnippedPath(TOOL_TIP_PATH_LENGTH)) : wxString();
    }
    return Painted::getToolTip(point);
}

PaintedDocRange::PaintedDocRange(double scaleFactor, ElementStyle style, const DocRange& range, bool closable)
    : PaintedEntity(scaleFactor, style, closable), docRange(range) {}

wxString PaintedDocRange::getLabel() const {
    // Built from the document at each call and not stored, so a repaint shows its current state. A
    // range without a document has an empty label.
    const auto& document = docRange.getDocument();
    return document ? wxString(document->getReferenceString(docRange.getRange())) : wxString();
}
