/*
 * Each run applies one change to the document's style runs and returns the command that reverses
 * it. Toggling pairs with removal and expansion with narrowing, so an inverse is again a
 * StylingCommand over the same range. Where the change can lose runs, doStuff copies them into the
 * inverse before touching the document, and the inverse puts them back after its own change.
 */
#include "commands/StylingCommand.h"

#include "commands/EmptyCommand.h"
#include "data/Document.h"

StylingCommand::StylingCommand(const boost::shared_ptr<Document>& document, const Range& range, Style style,
                               EditMode mode)
    : document(document), range(range), style(style), mode(mode) {
    setProject(document->getProject());
}

StylingCommand::StylingCommand(const boost::shared_ptr<Document>& document, const Range& range, EditMode mode)
    : document(document), range(range), mode(mode) {
    // The style keeps its default of 0 here, since expanding and narrowing do not read it.
    setProject(document->getProject());
}

StylingCommand* StylingCommand::createInsertCommand(const boost::shared_ptr<Document>& document, const Range& range,
                                                    Style style) {
    return new StylingCommand(document, range, style, EditMode::INSERT);
}

StylingCommand* StylingCommand::createDeleteCommand(const boost::shared_ptr<Document>& document, const Range& range,
                                                    Style style) {
    return new StylingCommand(document, range, style, EditMode::DELETE);
}

StylingCommand* StylingCommand::createExpandCommand(const boost::shared_ptr<Document>& document,
                                                    const Range& inserted) {
    return new StylingCommand(document, inserted, EditMode::EXPAND);
}

StylingCommand* StylingCommand::createNarrowCommand(const boost::shared_ptr<Document>& document,
                                                    const Range& removed) {
    return new StylingCommand(document, removed, EditMode::NARROW);
}

void StylingCommand::setOldStyles(const StyleList& styles, const Range& r) {
    oldStyles = styles;
    oldRange = r;
    // A separate flag is needed because an empty list is a valid record: it says that the range
    // had no runs, and an expansion must then still clear it.
    hasOldStyles = true;
}

Command* StylingCommand::getUndoCommand() {
    switch (mode) {
        case EditMode::INSERT:
            // Removal alone would not undo a toggle over a partly styled range; the runs that
            // doStuff records in this inverse restore the earlier mix.
            return new StylingCommand(document, range, style, EditMode::DELETE);
        case EditMode::DELETE:
            // Style 0 is no style bit: toggling it changes nothing visible;
            // the recorded runs restore the range.
            return new StylingCommand(document, range, static_cast<Style>(0), EditMode::INSERT);
        case EditMode::EXPAND:
            return new StylingCommand(document, range, EditMode::NARROW);
        case EditMode::NARROW:
            return new StylingCommand(document, range, EditMode::EXPAND);
        default:
            return new EmptyCommand(getProject());
    }
}

Command* StylingCommand::doStuff() {
    // Styling an empty range changes nothing (it would leave an empty run).
    if ((mode == EditMode::INSERT || mode == EditMode::DELETE) && range.getLength() <= 0)
        return new EmptyCommand(getProject());
    Command* inverse = getUndoCommand();
    // This is null only when getUndoCommand gave an EmptyCommand, which happens in the default
    // case, where it is not used.
    auto* stylingInverse = dynamic_cast<StylingCommand*>(inverse);
    switch (mode) {
        case EditMode::INSERT:
        case EditMode::DELETE:
            // The runs have to be read before the change below, or the inverse would record the
            // new state instead of the old one.
            stylingInverse->setOldStyles(document->getStylingsInRange(range), range);
            if (mode == EditMode::INSERT) {
                document->insertStyling(range, style);
                // A toggle of style 0 (the inverse of a removal) only
                // notifies; its run is dropped again so that repeated
                // undo and redo leave no runs under a style no one reads.
                if (style == static_cast<Style>(0)) document->getStyles().removeStylings(range, style);
            } else
                document->removeStyling(range, style);
            // Only a command that received recorded runs, such as an inverse, gets here with the
            // flag set; the runs go in last so that the change above cannot alter them.
            if (hasOldStyles) document->overrideStylings(oldStyles);
            break;
        case EditMode::EXPAND:
            // The inverse gets no runs here: it is a narrowing, which records the runs in the
            // range itself when it runs.
            document->expandStyling(range);
            if (hasOldStyles) {
                // Clearing comes first so that runs the expansion left in the reopened stretch do
                // not remain beside the recorded ones.
                document->removeStylings(oldRange);
                document->overrideStylings(oldStyles);
            }
            break;
        case EditMode::NARROW:
            // Narrowing closes the stretch, so its runs must be taken beforehand. The inverse
            // expands the same range and then restores them there.
            stylingInverse->setOldStyles(document->getStylingsInRange(range), range);
            document->narrowStyling(range);
            break;
        default:
            break;
    }
    return inverse;
}
