#pragma once
// Chips: painted elements that stand for one text, group, code or document
// range on a canvas. A chip is a filled rectangle with the item's name,
// optionally a close mark at its right end (scope 5001) and, for codes, a bar
// in the code's colour at its left end (scope 106); the label area is scope
// -1. Chips come in a dark and a light variant, each with a highlighted state.
// They only show: a click reaches the canvas's user as a click on a scope.
#include <boost/weak_ptr.hpp>

#include <memory>

#include "data/Passage.h"
#include "gui/Painted.h"
#include "gui/VnImageResource.h"
#include "pins/Highlightable.h"

class Code;
class Group;
class Text;

class PaintedEntity : public Painted, public Highlightable {
public:
    static constexpr int CLOSE_SCOPE_ID = 5001;
    static constexpr int LABEL_SCOPE_ID = -1;
    static constexpr int COLOUR_BAR_SCOPE_ID = 106;
    static constexpr int DARK = 1;
    static constexpr int LIGHT = 0;

    // Born dark; the scopes exist after initLayout().
    PaintedEntity(double scaleFactor, ElementStyle style, bool closable);
    ~PaintedEntity() override;

    void draw() override;
    wxSize doRender(wxDC* dc) override;
    wxString getToolTip(const wxPoint& point) override;

    // Creates the scopes; called once by every user before rendering.
    virtual void initLayout();
    // Gives the scopes their styled rectangles again.
    virtual void relayout();
    virtual void drawLabel(wxDC* dc, const wxPoint& offset);
    virtual wxString getLabel() const = 0;
    void setHighlighted(bool highlighted) override;

    void makeDark();
    void makeLight();
    int getVariant() const { return variant; }
    bool isClosable() const { return closable; }
    PaintedScope* getLabelScope() const { return labelScope; }
    PaintedScope* getCloseScope() const { return closeScope; }
    // The opacity at which the close mark is painted now.
    int closeIconOpacity() const;

protected:
    void drawBackground();
    void drawCloseScope();

    int variant = DARK;
    PaintedScope* labelScope = nullptr;
    bool closable;
    std::unique_ptr<VnImageResource> closeIcon;
    PaintedScope* closeScope = nullptr;
};

class PaintedText : public PaintedEntity {
public:
    PaintedText(double scaleFactor, ElementStyle style, boost::weak_ptr<Text> text, bool closable);
    wxString getLabel() const override;
    const boost::weak_ptr<Text>& getText() const { return text; }

private:
    boost::weak_ptr<Text> text;
};

class PaintedGroup : public PaintedEntity {
public:
    PaintedGroup(double scaleFactor, ElementStyle style, boost::weak_ptr<Group> group, bool closable);
    wxString getLabel() const override;
    const boost::weak_ptr<Group>& getGroup() const { return group; }

private:
    boost::weak_ptr<Group> group;
};

class PaintedCode : public PaintedEntity {
public:
    // The length to which the tool tip shortens the code's path.
    static constexpr int TOOL_TIP_PATH_LENGTH = 60;

    PaintedCode(double scaleFactor, ElementStyle style, boost::weak_ptr<Code> code, bool closable);
    void initLayout() override;
    void relayout() override;
    void draw() override;
    wxSize doRender(wxDC* dc) override;
    wxString getToolTip(const wxPoint& point) override;
    wxString getLabel() const override;
    virtual void drawColorBar();
    const boost::weak_ptr<Code>& getCode() const { return code; }
    PaintedScope* getColorBarScope() const { return colorBarScope; }

private:
    boost::weak_ptr<Code> code;
    PaintedScope* colorBarScope = nullptr;
};

class PaintedDocRange : public PaintedEntity {
public:
    PaintedDocRange(double scaleFactor, ElementStyle style, const DocRange& range, bool closable);
    wxString getLabel() const override;

private:
    DocRange docRange;
};
