#pragma once
// The small tool bar at the end of a row of the coding pop-up: COMMENT and
// DELETE for the row's coding or comment. Presses rise as button events to
// the coding pop-up, which takes the passage from here and acts.
#include <boost/shared_ptr.hpp>

#include "dialogs/ToolPopup.h"

class Passage;

class CodingToolPopup : public ToolPopup {
public:
    static constexpr int COMMENT_ID = 167;
    static constexpr int DELETE_ID = 166;

    CodingToolPopup(wxWindow* parent, int id, const wxPoint& position, const wxSize& size);
    ~CodingToolPopup() override;

    void setPassage(const boost::shared_ptr<Passage>& value) { passage = value; }
    boost::shared_ptr<Passage> getPassage() const { return passage; }

private:
    boost::shared_ptr<Passage> passage;
};
