#pragma once
// One row of the text list: the text's title (cut to the row's lines, whole
// in the tool tip). It reports clicks and the pointer to its parent and can
// be dragged (to reorder the texts or onto a group). It holds its text weakly.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "gui/EntityLabel.h"

class Text;

class TextLabel : public EntityLabel {
public:
    static constexpr int WINDOW_ID = 114;

    TextLabel(const boost::shared_ptr<Text>& text, wxWindow* parent, int maxLines, int style);
    ~TextLabel() override;

    boost::weak_ptr<Text> getText() const { return text; }
    // Deselects (with repaint) and renews the tool tip.
    void setText(const boost::shared_ptr<Text>& newText);
    bool isAssociatedWith(const boost::weak_ptr<Text>& other) const;
    // The tool tip becomes the title while the text exists.
    void updateToolTip();

    void onSingleClick() override;
    wxString getName() override;
    bool Destroy() override;
    void onDragBegin(wxMouseEvent& event) override;
    void onDrag(wxMouseEvent& event) override;
    using EntityLabel::onDragEnd;
    DragObjectType getType() override { return DRAG_TEXT; }
    void onDragEnd() override;

private:
    boost::weak_ptr<Text> text;
};
