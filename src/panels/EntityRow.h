#pragma once
// What a row of the text list and a row of the groups panel share: the
// entity it stands for (held weakly), its name as the row's label and its
// title as the tool tip, a click reported only while the entity lives, and
// the row's drag of the list's kind.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "gui/EntityLabel.h"

class Group;
class Text;

template <class Entity, DragObjectType Kind>
class EntityRow : public EntityLabel {
public:
    bool isAssociatedWith(const boost::weak_ptr<Entity>& other) const;
    // The tool tip becomes the title while the entity exists.
    void updateToolTip();

    void onSingleClick() override;
    wxString getName() override;
    bool Destroy() override;
    void onDragBegin(wxMouseEvent& event) override;
    void onDrag(wxMouseEvent& event) override;
    using EntityLabel::onDragEnd;
    DragObjectType getType() override { return Kind; }
    void onDragEnd() override;

protected:
    EntityRow(const boost::shared_ptr<Entity>& entity, wxWindow* parent, wxWindowID id, int maxLines,
              const wxPoint& pos, const wxSize& size, int style)
        : EntityLabel(parent, id, maxLines, pos, size, style), entity(entity) {}
    // Deselects (with repaint) and renews the tool tip.
    void setEntity(const boost::shared_ptr<Entity>& newEntity);

    boost::weak_ptr<Entity> entity;
};

extern template class EntityRow<Group, DRAG_GROUP>;
extern template class EntityRow<Text, DRAG_TEXT>;
