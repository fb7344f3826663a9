#pragma once
// The pins that keep the memo of one text, code or group in view: the item's
// chip in the header, its memo in the editor (memo colour, memo editing).
// The chip follows the item's name (and a code's colour); deleting the item
// asks the board to close the pin.
#include <boost/shared_ptr.hpp>

#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "pins/PaintedEntity.h"
#include "pins/Pin.h"

class Code;
class Group;
class Memoable;
class Text;

// What the three memo pins share: the memo colour and the memo as content.
class MemoPin : public Pin {
public:
    void createComponents(Painted* chip) override;

protected:
    MemoPin(wxWindow* parent, const Pinable& pinable) : Pin(parent, pinable) {}
    void showMemoOf(const boost::shared_ptr<Memoable>& item);

public:
    // The item's chip with its close mark, in the light variant.
    template <typename Chip, typename Item>
    Chip* makeLightChip(const boost::shared_ptr<Item>& item) {
        auto* chip = new Chip(determineScale(), elementStyle, item, true);
        chip->initLayout();
        chip->makeLight();
        return chip;
    }
};

class TextCommentPin : public MemoPin, public DocumentRegistryObserver {
public:
    static TextCommentPin* create(wxWindow* parent, const boost::shared_ptr<Text>& text);
    ~TextCommentPin() override;
    void buildContent() override;
    void beforeDeleteDocument(Document* document) override;
    void afterUpdateDocument(DocumentEvent event) override;

private:
    TextCommentPin(wxWindow* parent, const boost::shared_ptr<Text>& text);
    boost::shared_ptr<Text> text;
};

class CodeCommentPin : public MemoPin, public CodeRegistryObserver {
public:
    static CodeCommentPin* create(wxWindow* parent, const boost::shared_ptr<Code>& code);
    ~CodeCommentPin() override;
    void buildContent() override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;

private:
    CodeCommentPin(wxWindow* parent, const boost::shared_ptr<Code>& code);
    boost::shared_ptr<Code> code;
};

class GroupCommentPin : public MemoPin, public GroupRegistryObserver {
public:
    static GroupCommentPin* create(wxWindow* parent, const boost::shared_ptr<Group>& group);
    ~GroupCommentPin() override;
    void buildContent() override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;

private:
    GroupCommentPin(wxWindow* parent, const boost::shared_ptr<Group>& group);
    boost::shared_ptr<Group> group;
};
