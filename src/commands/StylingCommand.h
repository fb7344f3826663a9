#pragma once
// Toggles or removes one character style over a range of a document, and
// makes the style runs follow insertions and removals of content. Every
// inverse that undoes a destructive change carries the runs that lay in the
// range before and puts exactly those back.
#include <boost/shared_ptr.hpp>

#include "commands/Command.h"
#include "data/EditMode.h"
#include "data/StyleList.h"
#include "utils/Range.h"

class Document;

class StylingCommand : public Command {
public:
    StylingCommand(const boost::shared_ptr<Document>& document, const Range& range, Style style, EditMode mode);
    StylingCommand(const boost::shared_ptr<Document>& document, const Range& range, EditMode mode);

    // Toggles the style over the range.
    static StylingCommand* createInsertCommand(const boost::shared_ptr<Document>& document, const Range& range,
                                               Style style);
    // Removes the style from the range.
    static StylingCommand* createDeleteCommand(const boost::shared_ptr<Document>& document, const Range& range,
                                               Style style);
    // The runs follow an insertion of content over the range.
    static StylingCommand* createExpandCommand(const boost::shared_ptr<Document>& document, const Range& inserted);
    // The runs follow a removal of the content of the range.
    static StylingCommand* createNarrowCommand(const boost::shared_ptr<Document>& document, const Range& removed);

    void setOldStyles(const StyleList& styles, const Range& range);
    // The inverse for the current mode, without recorded runs.
    Command* getUndoCommand();
    Command* doStuff() override;

    EditMode getMode() const { return mode; }

private:
    boost::shared_ptr<Document> document;
    Range range;
    Style style = static_cast<Style>(0);
    EditMode mode;
    StyleList oldStyles;
    bool hasOldStyles = false;
    Range oldRange{0, 0};
};
