#pragma once
// The chip of one statistics cell: the row item's chip and the column code's
// chip side by side, then a close mark. A click on either chip reports scope
// 135, a click on the close mark scope 5001. Dark and light variants and a
// highlighted state, as the entity chips have.
#include <memory>

#include "data/TableCell.h"
#include "gui/PaintedImage.h"
#include "gui/VnPaintedContainer.h"
#include "pins/Highlightable.h"
#include "pins/PaintedEntity.h"

class PaintedTableSelection : public VnPaintedContainer, public Highlightable {
public:
    static constexpr int CHIPS_SCOPE_ID = 135;
    static constexpr int CLOSE_SCOPE_ID = PaintedEntity::CLOSE_SCOPE_ID;

    // The whole chip for a cell that names a row item and a column code; the
    // caller owns the result.
    static PaintedTableSelection* create(const TableCell& cell, double scaleFactor, ElementStyle style, bool dark);

    PaintedTableSelection(double scaleFactor, ElementStyle style);
    ~PaintedTableSelection() override;

    void makeDark();
    void makeLight();
    void setHighlighted(bool highlighted) override;

    int getVariant() const { return variant; }
    PaintedEntity* getRowChip() const { return rowChip.get(); }
    PaintedCode* getColumnChip() const { return columnChip.get(); }
    PaintedImage* getCloseImage() const { return closeImage.get(); }

private:
    void applyCloseLook(bool dark);

    int variant = PaintedEntity::DARK;
    // The container does not own its children; the chip does.
    std::unique_ptr<PaintedEntity> rowChip;
    std::unique_ptr<PaintedCode> columnChip;
    std::unique_ptr<PaintedImage> closeImage;
};
