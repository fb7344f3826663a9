/*
 * Checks the behaviour of a tree of codes: construction, child lists, paths, colours, hashes, the
 * null object and very deep chains. The link between two codes has two halves, the parent's child
 * list and the child's parent pointer, and much of what is checked here follows from their being
 * set separately. Codes from the fixture's addCode have both halves in place under the project's
 * root, while codes made with Code::create or make_shared get a child entry only through addChild.
 * Lookups that find nothing give the shared null code or -1, so results are compared with those
 * instead of with a null pointer.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "RegistryTestSupport.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Memo.h"
#include "support/WxPrinters.h"

using vntest::ProjectFixture;

namespace {
// Three characters long, which the length sums in SnippedPaths depend on.
const std::wstring SEP = L" \u2014 ";

// Keeps the list order, so one comparison checks both which codes are present and their sequence.
std::vector<std::wstring> names(const std::list<boost::shared_ptr<Code>>& codes) {
    std::vector<std::wstring> result;
    for (const auto& c : codes) result.push_back(c->getName());
    return result;
}
}  // namespace

class CodeTest : public ProjectFixture {};

TEST_F(CodeTest, ConstructionColoursAndProjects) {
    auto a = Code::create(L"A", project);
    EXPECT_EQ(a->getColour(), wxColour(4, 75, 155));
    EXPECT_EQ(a->getColourString(), L"#044B9B");
    EXPECT_EQ(a->getProject(), project);
    EXPECT_EQ(a->getParent().lock(), NullCode::getShPtr());

    // The red set here differs from the default colour, so B's colour can only have come from A.
    // Turning A green afterwards shows that B holds its own copy.
    a->setColour(wxColour(255, 0, 0));
    auto b = Code::create(L"B", a);
    EXPECT_EQ(b->getColour(), wxColour(255, 0, 0));  // the parent's colour, copied
    EXPECT_EQ(b->getProject(), project);
    EXPECT_EQ(b->getParent().lock(), a);
    EXPECT_EQ(a->getChildCount(), 0);  // not yet a child
    a->setColour(wxColour(0, 255, 0));
    EXPECT_EQ(b->getColour(), wxColour(255, 0, 0));

    // A default-constructed code has an expired parent link, unlike A above, whose link leads to
    // the null code. Locking the parent can therefore give either an empty pointer or the null
    // object.
    Code plain;
    EXPECT_TRUE(plain.getParent().expired());
    EXPECT_EQ(plain.getProject(), NullProject::getShPtr());
}

TEST_F(CodeTest, ColourTextsRoundTripAndInvalidTextsGiveAnInvalidColour) {
    auto c = Code::create(L"C", project);
    c->setColour(std::string("#FF0000"));
    EXPECT_EQ(c->getColour(), wxColour(255, 0, 0));
    EXPECT_EQ(c->getColourString(), L"#FF0000");
    // The alpha pair is written only for a colour that is not opaque: 128 becomes the trailing 80,
    // while opaque red above has six digits.
    c->setColour(wxColour(1, 2, 3, 128));
    EXPECT_EQ(c->getColourString(), L"#01020380");
    c->setColour(std::string("no colour"));
    EXPECT_FALSE(c->getColour().IsOk());
}

TEST_F(CodeTest, ChildrenAddEraseAndLookUp) {
    auto parent = Code::create(L"P", project);
    auto c1 = Code::create(L"c1", parent);
    auto c2 = Code::create(L"c2", parent);
    auto c3 = Code::create(L"c3", parent);
    auto other = boost::make_shared<Code>(L"other");
    parent->addChild(c1, -1);
    parent->addChild(c2, 0);                             // first
    parent->addChild(c3, parent->getChildCount());      // last
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::wstring>{L"c2", L"c1", L"c3"}));

    // The order is now c2, other, c1, c3, so index 3 is the last valid one and 4 lies just past
    // the end.
    parent->addChild(other, 1);
    EXPECT_EQ(other->getProject(), project);                         // takes the parent's project
    EXPECT_EQ(other->getParent().lock(), NullCode::getShPtr());  // parent link untouched
    EXPECT_EQ(parent->getIndexOfChild(other), 1);

    EXPECT_EQ(parent->getChild(3), c3);
    EXPECT_EQ(parent->getChild(4), NullCode::getShPtr());
    EXPECT_EQ(parent->getChild(-1), NullCode::getShPtr());
    EXPECT_EQ(parent->getChild(L"c1"), c1);
    EXPECT_EQ(parent->getChild(L"C1"), NullCode::getShPtr());

    // The result is the index the child had before removal, or -1 with the list unchanged if it
    // was no child. Taking out c3 at 3 first leaves other at 1.
    EXPECT_EQ(parent->eraseChild(Code::create(L"x", project)), -1);
    EXPECT_EQ(parent->getChildCount(), 4);
    EXPECT_EQ(parent->eraseChild(c3), 3);
    EXPECT_EQ(parent->eraseChild(other), 1);
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::wstring>{L"c2", L"c1"}));
    EXPECT_EQ(c3->getParent().lock(), parent);  // the erased child keeps its link
    EXPECT_EQ(parent->getIndexOfChild(c3), -1);
}

TEST_F(CodeTest, TreeShapeDescendantsDepthAndHeight) {
    auto a = addCode(L"A");
    auto a1 = addCode(L"A1", a);
    auto a11 = addCode(L"A11", a1);
    auto a2 = addCode(L"A2", a);
    auto b = addCode(L"B");
    // Each code comes before its own children, and a whole branch is finished before the next
    // sibling starts. The starting code is not part of its own result.
    EXPECT_EQ(names(root()->getDescendants()), (std::vector<std::wstring>{L"A", L"A1", L"A11", L"A2", L"B"}));
    EXPECT_EQ(names(project->getCodes()), names(root()->getDescendants()));
    // Depth counts the steps up to the root, height the steps down to the deepest leaf: A11 is
    // three below the root, and A reaches it in two.
    EXPECT_EQ(root()->getDepth(), 0);
    EXPECT_EQ(a->getDepth(), 1);
    EXPECT_EQ(a11->getDepth(), 3);
    EXPECT_EQ(b->getHeight(), 0);
    EXPECT_EQ(a->getHeight(), 2);
    EXPECT_EQ(root()->getHeight(), 3);
    EXPECT_EQ(a11->getParent(1).lock(), a);

    EXPECT_TRUE(a11->isDescendantOf(a.get()));
    EXPECT_TRUE(a11->isDescendantOf(a1.get()));
    EXPECT_FALSE(a->isDescendantOf(a.get()));
    EXPECT_FALSE(a2->isDescendantOf(a1.get()));
    EXPECT_FALSE(a->isDescendantOf(root().get()));  // the root is no registered code
    EXPECT_FALSE(NullCode::getInstance().isDescendantOf(a.get()));

    // One code with a child is enough for the whole list: B and A11 are leaves, A1 holds A11.
    std::list<boost::weak_ptr<Code>> list{b, a11};
    EXPECT_FALSE(Code::hasChildren(list));
    list.push_back(a1);
    EXPECT_TRUE(Code::hasChildren(list));
}

TEST_F(CodeTest, PathsDirectoriesAndCoordinates) {
    auto a = addCode(L"A");
    auto b = addCode(L"B", a);
    auto c = addCode(L"C", b);
    auto second = addCode(L"Second");
    EXPECT_EQ(a->getPath(), L"A");
    EXPECT_EQ(a->getDirectory(), L"");
    EXPECT_EQ(b->getPath(), L"A" + SEP + L"B");
    EXPECT_EQ(c->getPath(), L"A" + SEP + L"B" + SEP + L"C");
    EXPECT_EQ(c->getDirectory(), L"A" + SEP + L"B");
    // The walk stops only at the root: the root itself passes the null code.
    EXPECT_EQ(root()->getPath(), L"NullCode" + SEP + L"Codes");
    EXPECT_EQ(NullCode::getInstance().getPath(), L"NullCode");
    // A code built from a name alone has the null code as its parent, so its path starts there
    // too.
    EXPECT_EQ(boost::make_shared<Code>(L"loose")->getPath(), L"NullCode" + SEP + L"loose");

    // One number per level, counted from 1 among the siblings: C is the first child of the first
    // child of the first code. The root alone gives 0.
    EXPECT_EQ(a->getCoordinate(), std::vector<int>{1});
    EXPECT_EQ(second->getCoordinate(), std::vector<int>{2});
    EXPECT_EQ(c->getCoordinate(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(root()->getCoordinate(), std::vector<int>{0});

    // Ids run from the code upwards. A registered code's list stops below the root, whereas the
    // root's own list goes on to the null code.
    EXPECT_EQ(a->getReverseIdPath(), std::vector<int>{a->getId()});
    EXPECT_EQ(c->getReverseIdPath(), (std::vector<int>{c->getId(), b->getId(), a->getId()}));
    EXPECT_EQ(root()->getReverseIdPath(), (std::vector<int>{root()->getId(), NullCode::getShPtr()->getId()}));
}

TEST_F(CodeTest, SnippedPaths) {
    auto a = addCode(L"Alpha");
    auto b = addCode(L"Beta", a);
    auto c = addCode(L"Gamma", b);
    // Path "Alpha — Beta — Gamma": 20 characters.
    EXPECT_EQ(c->getSnippedPath(60), c->getPath());
    EXPECT_EQ(c->getSnippedPath(20), c->getPath());
    // Cut directory: n - 3 - 5 - 1 characters of it, "…", separator, name.
    EXPECT_EQ(c->getSnippedPath(19), L"Alpha \u2014 Be\u2026" + SEP + L"Gamma");
    EXPECT_EQ(c->getSnippedPath(19).size(), 19u);
    // 9 - 3 - 5 - 1 leaves 0 characters for the directory, so it is dropped together with its
    // separator. Below 5 the name itself is cut, with one place kept for the ellipsis.
    EXPECT_EQ(c->getSnippedPath(9), L"Gamma");   // too short for a directory
    EXPECT_EQ(c->getSnippedPath(4), L"Gam\u2026");
    EXPECT_EQ(c->getSnippedPath(1), L"\u2026");
    EXPECT_EQ(a->getSnippedPath(60), L"Alpha");

    auto longName = addCode(std::wstring(70, L'x'));
    EXPECT_EQ(longName->getSnippedPath(60), std::wstring(59, L'x') + L"\u2026");
    // Cut between visible characters only: never through a flag of two
    // regional indicators, in the name or in the directory.
    const std::wstring de = L"\U0001F1E9\U0001F1EA", fr = L"\U0001F1EB\U0001F1F7";
    // Eight characters where wchar_t holds a whole code point. A limit of 7 leaves six before the
    // ellipsis, which would split the flag, so the cut moves back to five and the result is
    // shorter than allowed.
    auto flagged = addCode(L"Fahne" + de + L"x");
    EXPECT_EQ(flagged->getSnippedPath(7), L"Fahne\u2026");
    EXPECT_EQ(flagged->getSnippedPath(8), L"Fahne" + de + L"x");
    auto flags = addCode(de + fr);
    auto below = addCode(L"Name", flags);
    // 9 - 3 - 4 - 1 leaves one character, half a flag, so only the ellipsis remains of the
    // directory. A limit of 10 leaves two, exactly the first flag.
    EXPECT_EQ(below->getSnippedPath(9), L"\u2026" + SEP + L"Name");
    EXPECT_EQ(below->getSnippedPath(10), de + L"\u2026" + SEP + L"Name");
}

TEST_F(CodeTest, ColourTrees) {
    auto a = addCode(L"A");
    EXPECT_TRUE(a->sameColorTree());
    // With no children the condition holds for whatever colour is asked about.
    EXPECT_TRUE(a->allChildsHaveColour(wxColour(1, 1, 1)));
    auto b = addCode(L"B", a);
    auto c = addCode(L"C", b);
    EXPECT_TRUE(a->sameColorTree());
    c->setColour(wxColour(1, 2, 3));
    EXPECT_FALSE(a->sameColorTree());
    // Only the codes below B are compared; B itself still has its earlier colour.
    EXPECT_TRUE(b->allChildsHaveColour(wxColour(1, 2, 3)));
}

TEST_F(CodeTest, HashesFollowContentAndPlaceNotIds) {
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    // Taken while B is childless, because otherB below is childless too and has to match this
    // value, not B's later one.
    const int before = b->hashCode();
    auto b1 = addCode(L"B1", b);
    EXPECT_NE(b->hashCode(), before);  // gained a child

    // Same names and places in equal trees: equal hashes in another project.
    auto other = ProjectRegistry::create();
    CodeRegistry::create(other->getRootCode(), L"A", -1, false);
    // The recent code has to be fetched straight after each create, since the next create replaces
    // it.
    auto otherA = CodeRegistry::getRecent();
    CodeRegistry::create(other->getRootCode(), L"B", -1, false);
    auto otherB = CodeRegistry::getRecent();
    EXPECT_NE(otherB->getId(), b->getId());
    EXPECT_EQ(otherB->hashCode(), before);
    EXPECT_EQ(otherA->hashCode(), a->hashCode());
    ProjectRegistry::clearRegistries(other);

    // Moving changes the hash.
    const int placed = b1->hashCode();
    // A move takes all three calls: eraseChild leaves the old parent link standing and addChild
    // does not set a new one.
    b->eraseChild(b1);
    a->addChild(b1, -1);
    b1->setParent(a);
    EXPECT_NE(b1->hashCode(), placed);
}

TEST_F(CodeTest, NullAndAllMemoCodes) {
    NullCode& nullCode = NullCode::getInstance();
    EXPECT_EQ(NullCode::getShPtr().get(), &nullCode);
    EXPECT_EQ(CodeRegistry::getNullCode(), NullCode::getShPtr());
    EXPECT_EQ(nullCode.getName(), L"NullCode");
    EXPECT_EQ(nullCode.getColour(), wxColour(190, 190, 190));
    EXPECT_TRUE(nullCode.getParent().expired());
    // Setters on the null code have no effect. It is shared by the whole process, so a change that
    // stuck would show up in every place that uses it as a default.
    nullCode.setName(L"changed");
    nullCode.setMemo(boost::make_shared<Memo>(boost::weak_ptr<Memoable>()));
    EXPECT_EQ(nullCode.getName(), L"NullCode");
    EXPECT_FALSE(nullCode.hasMemo());

    auto memoCode = project->getMemoCode();
    EXPECT_EQ(memoCode->getName(), L"Memos");
    EXPECT_EQ(memoCode->getPath(), L"Memos");
    EXPECT_EQ(memoCode->getColour(), wxColour(190, 190, 190));
    EXPECT_TRUE(memoCode->isMemoable());
    EXPECT_EQ(memoCode->getTitle(), memoCode->getName());
    EXPECT_TRUE(project->getCodes().empty());  // the all-memos code is in no tree
}

TEST_F(CodeTest, ClearEmptiesTheWholeSubtree) {
    auto a = addCode(L"A");
    auto a1 = addCode(L"A1", a);
    addCode(L"A11", a1);
    root()->clear();
    EXPECT_FALSE(root()->hasChildren());
    EXPECT_FALSE(a->hasChildren());
    EXPECT_FALSE(a1->hasChildren());
    EXPECT_EQ(a1->getParent().lock(), a);  // links are left alone
}

// Trees as deep as they are large: walking, emptying and releasing a chain
// of codes take no stack frames per level.
TEST_F(CodeTest, DeepChainsWalkClearAndRelease) {
    const int depth = 200000;
    auto top = boost::make_shared<Code>(L"top");
    auto below = top;
    for (int i = 0; i < depth; ++i) {
        auto child = boost::make_shared<Code>(std::to_wstring(i));
        below->addChild(child, -1);
        // The parent link is weak, so setting it in addition to the child entry makes no ownership
        // cycle.
        child->setParent(below);
        below = child;
    }
    const auto sibling = boost::make_shared<Code>(L"sibling");
    top->addChild(sibling, -1);
    // The chain hangs under the first child and the sibling was appended after it, so the deepest
    // code comes second to last.
    const auto all = top->getDescendants();
    ASSERT_EQ(all.size(), static_cast<size_t>(depth) + 1);
    EXPECT_EQ(all.front()->getName(), L"0");
    EXPECT_EQ(std::prev(all.end(), 2)->get(), below.get());
    EXPECT_EQ(all.back(), sibling);

    // Released from the top while the deepest code is still held.
    top.reset();
    EXPECT_FALSE(below->hasChildren());
    EXPECT_EQ(below->getName(), std::to_wstring(depth - 1));

    auto other = boost::make_shared<Code>(L"other");
    below = other;
    // Here each inner code is owned by its parent's child list alone. A use count of 1 at the end
    // shows that clear also emptied the list holding the deepest code, leaving just the local
    // handle.
    for (int i = 0; i < depth; ++i) {
        auto child = boost::make_shared<Code>(L"c");
        below->addChild(child, -1);
        below = child;
    }
    other->clear();
    EXPECT_FALSE(other->hasChildren());
    EXPECT_EQ(below.use_count(), 1);
}
