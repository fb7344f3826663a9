#pragma once
// The drop marker of the code tree: a thin bar slipped between two code rows
// while a code row is dragged. It holds the insertion point of the move (the
// future parent and the child index under it) and paints a light bar indented
// to the depth of that parent; the code tree computes, places and reads it.
#include <boost/shared_ptr.hpp>
#include <wx/panel.h>

class Code;

class CodeLabelReceiver : public wxPanel {
public:
    static constexpr int WINDOW_ID = 157;

    CodeLabelReceiver(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);

    // An empty code clears the insertion point; repaints the whole bar.
    void setInsPos(const boost::shared_ptr<Code>& code, int position);
    boost::shared_ptr<Code> getInsCode() const { return insCode; }
    int getInsPos() const { return insPos; }
    // No repaint; the next paint uses the new values.
    void setMarginLeft(int margin) { marginLeft = margin; }
    void setIndent(int value) { indent = value; }

    void onPaint(wxPaintEvent& event);

private:
    boost::shared_ptr<Code> insCode;
    int insPos = 0;
    int marginLeft = 44;
    int indent = 9;

    wxDECLARE_EVENT_TABLE();
};
