#pragma once
// One node of a project's code tree: a named, coloured category. The top of
// each tree is the project's invisible root code "Codes"; the codes a user
// sees are its descendants. A code owns its children; the link to its parent
// is weak. Codes never notify anybody: the code registry and the code
// commands do.
#include <wx/colour.h>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>
#include <string>
#include <vector>

#include "data/Groupable.h"
#include "data/Memoable.h"

class Project;

class Code : public Memoable, public Groupable {
public:
    // What a change of a code concerns (code registry update notification).
    enum Property {
        COLOUR = 1,
        NAME = 2,
        CHILDREN = 4,
        MOVED = 5,
    };

    // Empty name, no parent link, default colour.
    Code();
    // Parent = the null code, default colour.
    explicit Code(const std::wstring& name);
    // The parent's colour; the code is not entered into the parent's children.
    Code(const std::wstring& name, const boost::shared_ptr<Code>& parent);
    ~Code() override;

    // A code for the project: parent = the null code, default colour.
    static boost::shared_ptr<Code> create(const std::wstring& name, const boost::shared_ptr<Project>& project);
    // A code under the parent, with the parent's colour and project; not yet
    // among the parent's children.
    static boost::shared_ptr<Code> create(const std::wstring& name, const boost::shared_ptr<Code>& parent);

    std::wstring getName() const override { return name; }
    virtual void setName(const std::wstring& value);

    // Tree.
    // Levels above 0 walk up; every caller asks for the parent (0).
    virtual boost::weak_ptr<Code> getParent(int levels = 0);
    void setParent(const boost::shared_ptr<Code>& parent);
    // Gives the child this code's project and puts it at the index (-1 = at
    // the end). The child's parent link is not set.
    void addChild(const boost::shared_ptr<Code>& child, int index);
    // The position the child had, or -1 when it is no child.
    int eraseChild(const boost::shared_ptr<Code>& child);
    virtual int getIndexOfChild(const boost::shared_ptr<Code>& child);
    // The null code for an index outside the children.
    boost::shared_ptr<Code> getChild(int index) const;
    // The first child with exactly this name; the null code when none.
    boost::shared_ptr<Code> getChild(const std::wstring& childName) const;
    int getChildCount() const { return static_cast<int>(children.size()); }
    bool hasChildren() const { return !children.empty(); }
    std::list<boost::shared_ptr<Code>> getChildren() const { return children; }
    // Every code below, depth first in display order.
    std::list<boost::shared_ptr<Code>> getDescendants() const;
    // True when a live code of the list has children.
    static bool hasChildren(const std::list<boost::weak_ptr<Code>>& codes);
    // Whether the other code is an ancestor of this one (by the registry).
    virtual bool isDescendantOf(Code* other);
    // Ancestors between the code and the null code (root code: 0).
    int getDepth() const;
    // Levels below the code (no children: 0).
    int getHeight() const;
    // Empties the children lists of the whole subtree.
    void clear();

    // Colour.
    wxColour getColour() const { return colour; }
    void setColour(const wxColour& value) { colour = value; }
    // Parses the text (UTF-8) with the toolkit's colour parser; a text that is
    // no colour leaves the code with an invalid colour.
    void setColour(const std::string& text);
    // "#RRGGBB", with an alpha pair when the colour is not opaque.
    std::wstring getColourString() const;
    bool allChildsHaveColour(const wxColour& c) const;
    bool sameColorTree() const;

    // Text forms.
    // The names below the project's root joined by " — ".
    virtual std::wstring getPath();
    // The path of the parent; empty directly under the root.
    virtual std::wstring getDirectory();
    // At most maxLength characters of the path, shortened with "…" between
    // visible characters.
    virtual std::wstring getSnippedPath(int maxLength);
    std::wstring toString() override;
    int hashCode() override;
    // 1-based positions among the siblings, from the top level down.
    std::vector<int> getCoordinate();
    // The ids of the code and its ancestors up to (without) the root code.
    std::vector<int> getReverseIdPath();

protected:
    // Appends the path of this code to the text.
    virtual void appendPath(std::wstring& out);
    std::wstring name;

private:
    void appendCoordinate(std::vector<int>& out);
    // The live parent, the null code when the link is empty or expired.
    boost::shared_ptr<Code> liveParentOrNull() const;
    bool isProjectRoot(const boost::shared_ptr<Code>& code) const;

    boost::weak_ptr<Code> parent;
    std::list<boost::shared_ptr<Code>> children;
    wxColour colour;
};

// The shared code that stands for "no code" and is the parent of every code
// that hangs in no tree (the root codes included).
class NullCode : public Code {
public:
    static NullCode& getInstance();
    // Always the same pointer; it never deletes the instance.
    static boost::shared_ptr<Code> getShPtr();

    void setName(const std::wstring&) override {}
    void setMemo(boost::shared_ptr<Memo>) override {}
    bool isDescendantOf(Code*) override { return false; }
    std::wstring getPath() override { return name; }
    int hashCode() override;

protected:
    void appendPath(std::wstring& out) override { out += name; }

private:
    NullCode();
};

// The code of a project that carries the project-level memo. It is in no tree
// and not in the code registry's lists.
class AllMemoCode : public Code {
public:
    AllMemoCode();

    bool isDescendantOf(Code*) override { return false; }
    std::wstring getPath() override { return name; }
    int hashCode() override;

protected:
    void appendPath(std::wstring& out) override { out += name; }
};
