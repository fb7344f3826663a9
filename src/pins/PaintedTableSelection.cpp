/*
 * Builds a single chip out of two entity chips and a close image laid out in three columns, and
 * recolours the three as a unit. create() does all the assembly: it picks the row chip's type from
 * the cell, brings each child into the wanted variant and registers the two click scopes. The
 * variant is stored here as well as in the children, because setHighlighted() needs it to choose
 * the fill and to find the way back. Removing a highlight simply runs makeDark() or makeLight()
 * again.
 */
#include "pins/PaintedTableSelection.h"

#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"
#include "style/SharedIcons.h"
#include "style/SharedStyle.h"

namespace {
const BaseSize<int> CHIP_HEIGHT = SIZE_BAR_HEIGHT;
}  // namespace

PaintedTableSelection::PaintedTableSelection(double scaleFactor, ElementStyle style)
    : VnPaintedContainer(scaleFactor, style, 0) {}

PaintedTableSelection::~PaintedTableSelection() = default;

PaintedTableSelection* PaintedTableSelection::create(const TableCell& cell, double scaleFactor, ElementStyle style,
                                                     bool dark) {
    auto* chip = new PaintedTableSelection(scaleFactor, style);
    chip->variant = dark ? PaintedEntity::DARK : PaintedEntity::LIGHT;
    chip->setHeightBase(CHIP_HEIGHT);
    chip->setBackgroundColour(dark ? CLR_DARK_ENTITY_BG : CLR_LIGHT_ENTITY_BG);
    chip->addColumn(1, SIZE_NONE, SIZE_NONE);
    chip->addColumn(1, SIZE_NONE, SIZE_NONE);
    // The third column has no stretch and is as wide as the row is high, which gives the close
    // mark a square cell; the two chips share the remaining width equally.
    chip->addColumn(0, SIZE_NONE, CHIP_HEIGHT);
    chip->addRow(0, SIZE_NONE, CHIP_HEIGHT);

    // initLayout() comes first because an entity chip has no scopes before it. Entity chips are
    // born dark, so only the light variant needs a further call.
    auto prepare = [&](PaintedEntity* entity) {
        entity->initLayout();
        if (!dark) entity->makeLight();
    };
    const auto row = cell.getRowItem();
    // Text is tried before group, and whatever remains becomes a code chip. A cell without a row
    // item gets a code chip on an empty pointer, so rowChip is set in every case and the code
    // below need not test it.
    if (row && row->getText())
        chip->rowChip = std::make_unique<PaintedText>(scaleFactor, style, row->getText(), false);
    else if (row && row->getGroup())
        chip->rowChip = std::make_unique<PaintedGroup>(scaleFactor, style, row->getGroup(), false);
    else
        chip->rowChip = std::make_unique<PaintedCode>(scaleFactor, style,
                                                      row ? row->getCode() : boost::shared_ptr<Code>(), false);
    prepare(chip->rowChip.get());
    chip->addPainted(chip->rowChip.get(), 0, 0, 1, 1, HAlignment::EXPAND, VAlignment::EXPAND);

    const auto column = cell.getColItem();
    chip->columnChip = std::make_unique<PaintedCode>(scaleFactor, style,
                                                     column ? column->getCode() : boost::shared_ptr<Code>(), false);
    prepare(chip->columnChip.get());
    chip->addPainted(chip->columnChip.get(), 1, 0, 1, 1, HAlignment::EXPAND, VAlignment::EXPAND);

    // Without language preferences the close mark gets an empty tool tip.
    const wxString toolTip = languagePrefs ? languagePrefs->GetPref("REMOVE_FROM_FILTER") : wxString();
    chip->closeImage.reset(PaintedImage::create(scaleFactor, style,
                                                new VnImageResource(dark ? ICON_CLOSE_WHITE : ICON_CLOSE_DARK),
                                                toolTip, SIZE_SMALL_ICON));
    chip->applyCloseLook(dark);
    chip->addPainted(chip->closeImage.get(), 2, 0, 1, 1, HAlignment::EXPAND, VAlignment::EXPAND);

    chip->addScope(chip->closeImage.get(), CLOSE_SCOPE_ID, 2, 0, 1, 1);
    // Starts at column 0 and spans two columns, so both chips report the same scope id. The close
    // mark in column 2 stays outside it.
    chip->addScope(chip, CHIPS_SCOPE_ID, 0, 0, 2, 1);
    return chip;
}

// Sets only the colours. The picture itself differs between the variants too, so makeDark() and
// makeLight() exchange the image before they call this.
void PaintedTableSelection::applyCloseLook(bool dark) {
    if (!closeImage) return;
    closeImage->setForegroundColour(dark ? CLR_DARK_ENTITY_TEXT : CLR_LIGHT_ENTITY_TEXT);
    closeImage->setBackgroundColour(dark ? CLR_DARK_ENTITY_BG : CLR_LIGHT_ENTITY_BG);
}

void PaintedTableSelection::makeDark() {
    variant = PaintedEntity::DARK;
    setBackgroundColour(CLR_DARK_ENTITY_BG);
    if (rowChip) rowChip->makeDark();
    if (columnChip) columnChip->makeDark();
    if (closeImage) closeImage->setImage(new VnImageResource(ICON_CLOSE_WHITE));
    applyCloseLook(true);
}

void PaintedTableSelection::makeLight() {
    variant = PaintedEntity::LIGHT;
    setBackgroundColour(CLR_LIGHT_ENTITY_BG);
    if (rowChip) rowChip->makeLight();
    if (columnChip) columnChip->makeLight();
    if (closeImage) closeImage->setImage(new VnImageResource(ICON_CLOSE_DARK));
    applyCloseLook(false);
}

// The variant is left untouched while the highlight is on; it is the only record of which look to
// restore afterwards.
void PaintedTableSelection::setHighlighted(bool highlighted) {
    if (!highlighted) {
        if (variant == PaintedEntity::LIGHT)
            makeLight();
        else
            makeDark();
        return;
    }
    const wxColour fill = variant == PaintedEntity::LIGHT ? CLR_HIGHLIGHT : CLR_HIGHLIGHT_DARK;
    setBackgroundColour(fill);
    // The casts give the three pointers one common type for the list. Only backgrounds change
    // here, and directly rather than through the children's own setHighlighted(), so all parts get
    // exactly the same fill.
    for (Painted* child : {static_cast<Painted*>(rowChip.get()), static_cast<Painted*>(columnChip.get()),
                           static_cast<Painted*>(closeImage.get())})
        if (child) child->setBackgroundColour(fill);
}
