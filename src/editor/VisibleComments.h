#pragma once
// The comment markers beside an editor's text: one bookmark per comment in
// view, drawn darker under the pointer; a click on one opens or closes the
// comment's memo box.
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <list>
#include <memory>

#include "gui/DrawingSupport.h"

class Block;
class Comment;
class VnImageResource;

struct CommentMarker {
    CommentMarker() = default;
    CommentMarker(const wxRect& rect, Block* block, Comment* comment) : rect(rect), block(block), comment(comment) {}
    bool isEmpty() const { return comment == nullptr; }

    wxRect rect{-1, -1, -1, -1};
    Block* block = nullptr;
    Comment* comment = nullptr;
};

class VisibleComments : public DrawingSupport {
public:
    VisibleComments();
    ~VisibleComments() override;

    void draw() override;
    using DrawingSupport::draw;

    void addComment(const wxPoint& at, Block* block, Comment* comment);
    CommentMarker getCommentMarkerOn(const wxPoint& point) const;
    bool isCommentMarkerSet(Comment* comment) const;
    void clear() { markers.clear(); }
    const std::list<CommentMarker>& getMarkers() const { return markers; }

    void setSize(const int& value) { size = value; }
    int getSize() const { return size; }
    void setScale(double value) { scale = value; }
    double getScale() const { return scale; }
    void setBackgroundColour(const wxColour& colour) { backgroundColour = colour; }
    void setMousePos(const wxPoint& point) { mousePos = point; }

    // Whether the comment's memo box stands, complete, after its passage.
    static bool isMemoVisible(Comment* comment, Block* block);
    // The block after which the memo box of a comment ending at `position`
    // goes; may lower the position to that block's end.
    static Block* getSplitBlock(int& position, Block* block);

private:
    std::list<CommentMarker> markers;
    std::unique_ptr<VnImageResource> icon;
    wxColour backgroundColour{255, 255, 255};
    int size = 24;
    double scale = 1.0;
    wxPoint mousePos{0, 0};
};
