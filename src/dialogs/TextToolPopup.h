#pragma once
// The hover tool bar of the text list. It remembers the text of the row it
// sits in, hides while that row is dragged, and switches to drag mode over
// another text's row while a text is dragged (hidden over the dragged text's
// own row).
#include <boost/weak_ptr.hpp>

#include "dialogs/ToolPopup.h"
#include "utils/signals/ExtendedMouseActionObserveable.h"

class Text;

class TextToolPopup : public ToolPopup {
public:
    TextToolPopup(wxWindow* owner, int id, const wxPoint& position, const wxSize& size);
    ~TextToolPopup() override;

    void setAssignedText(const boost::weak_ptr<Text>& text) { assignedText = text; }
    boost::weak_ptr<Text> getAssignedText() const { return assignedText; }

    void assignToEntityLabel(EntityLabel* label) override;
    void removeAssignment() override;

    SlotResult onDragBegin(ExtendedMouseActionSlotData data);
    SlotResult onDragEnd(ExtendedMouseActionSlotData data);

private:
    boost::weak_ptr<Text> assignedText;
};
