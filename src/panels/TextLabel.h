#pragma once
// One row of the text list: the text's title (cut to the row's lines, whole
// in the tool tip). It reports clicks and the pointer to its parent and can
// be dragged (to reorder the texts or onto a group). It holds its text weakly.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "panels/EntityRow.h"

class Text;

class TextLabel : public EntityRow<Text, DRAG_TEXT> {
public:
    static constexpr int WINDOW_ID = 114;

    TextLabel(const boost::shared_ptr<Text>& text, wxWindow* parent, int maxLines, int style);
    ~TextLabel() override;

    boost::weak_ptr<Text> getText() const { return entity; }
    // Deselects (with repaint) and renews the tool tip.
    void setText(const boost::shared_ptr<Text>& newText) { setEntity(newText); }
    // The size this row would take in a list of the given width when it
    // stood for the text: wrapped to its lines, or one line at its best
    // size. The row then stands for that text (a row that only measures).
    wxSize sizeFor(const boost::shared_ptr<Text>& text, int width);
};
