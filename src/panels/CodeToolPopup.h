#pragma once
// The hover tool bar of a code row: pin, new subcode and a "more" button with
// a menu of code operations; while another code row is dragged over the row,
// a FUSION button that merges the dragged code into the row's code. The code
// tree panel carries out the commands from the items' button events.
#include <boost/weak_ptr.hpp>

#include "dialogs/ToolPopup.h"
#include "utils/signals/ExtendedMouseActionObserveable.h"

class Code;
class VnMenuPopup;

class CodeToolPopup : public ToolPopup {
public:
    static constexpr int WINDOW_ID = 164;
    static constexpr int MORE_ID = 164;
    static constexpr int NEW_SUBCODE_ID = 172;
    static constexpr int CLEAR_ID = 173;
    static constexpr int EDIT_ID = 175;
    static constexpr int DELETE_CODE_ID = 176;
    static constexpr int COMMENT_ID = 177;
    static constexpr int FUSION_ID = 178;
    static constexpr int SEPARATOR_ID = 189;

    CodeToolPopup(wxWindow* owner, int id, const wxPoint& position, const wxSize& size);
    ~CodeToolPopup() override;

    void assignToEntityLabel(EntityLabel* label) override;
    void removeAssignment() override;
    bool handleEvent(wxEvent& event) override;

    void setAssignedCode(const boost::weak_ptr<Code>& code) { assignedCode = code; }
    boost::weak_ptr<Code>& getAssignedCode() { return assignedCode; }
    VnMenuPopup* getEditMenu() const { return editMenu; }
    // Whether the code dragged now could be merged into the row's code.
    bool canReceiveDrag();
    void autoEnableOperations();

    void onPopupButton(wxCommandEvent& event);
    SlotResult onDragBegin(ExtendedMouseActionSlotData data);
    SlotResult onDragEnd(ExtendedMouseActionSlotData data);

private:
    boost::weak_ptr<Code> assignedCode;
    VnMenuPopup* editMenu = nullptr;
};
