/*
 * Runs the commands that create, delete, colour, move, rename and merge codes on a small project
 * and compares the results with text dumps of its state. The usual path is to build a code tree,
 * take a dump, execute a command, check the tree directly, then hand the dumps from before and
 * after to checkUndoRedo. That helper leaves the command done, so a test that wants the old state
 * back calls undo() once more after it. Checks on pointers sit beside the dumps because equal text
 * does not prove that the same objects came back.
 */
#include "DocumentFixture.h"

#include "commands/CodeCommand.h"
#include "commands/DocumentCommand.h"
#include "support/WxPrinters.h"

using namespace vntest;

namespace {

class CodeCommandTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // Twenty characters, so that the furthest coding used here, Range(14, 2), still lies
        // inside the text.
        text = addText(L"T", L"0123456789abcdefghij");
    }
    // Lists direct children only, in order, each name followed by a semicolon: a root holding N
    // and then A gives "N;A;", a code without children an empty string.
    std::wstring children(const boost::shared_ptr<Code>& code) const {
        std::wstring out;
        for (const auto& c : code->getChildren()) out += c->getName() + L";";
        return out;
    }
    boost::shared_ptr<Text> text;
};

TEST_F(CodeCommandTest, NewCodeRedoBringsBackTheSameObject) {
    auto root = project->getRootCode();
    addCode(L"A");
    const std::wstring before = dump();
    CodeCommand::createNewCodeCommand(L"N", root)->execute();
    auto created = CodeRegistry::getRecent();
    const int id = created->getId();
    // A new code goes to the front of its parent, whereas addCode appends.
    EXPECT_EQ(children(root), L"N;A;");
    const std::wstring after = dump();
    undo();
    EXPECT_EQ(dump(), before);
    redo();
    // Compares pointers: redo has to put back the object made the first time, so that whatever
    // still refers to it stays valid.
    EXPECT_EQ(root->getChild(0), created);
    EXPECT_EQ(created->getId(), id);
    checkUndoRedo(before, after);
}

TEST_F(CodeCommandTest, DeleteWithSubCodesCodingsAndMemoThenUndo) {
    auto a = addCode(L"A");
    auto x = addCode(L"X", a);
    auto y = addCode(L"Y", a);
    addCode(L"Z", y);
    addCode(L"B");
    addCoding(text, Range(0, 3), a);
    // The second number of a Range is a length, so this coding covers 5 to 7 and overlaps the next
    // one, which covers 6 to 8.
    addCoding(text, Range(5, 3), x);
    addCoding(text, Range(6, 3), y);
    addMemo(a, L"about A");
    addMemo(x, L"about X");
    const std::wstring before = dump();
    CodeCommand::createDeleteCodeCommand(a)->execute();
    EXPECT_EQ(children(project->getRootCode()), L"B;");
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
    EXPECT_EQ(DocumentRegistry::getAllMemos(project).size(), 0u);
    checkUndoRedo(before, dump());
    undo();
    EXPECT_EQ(project->getRootCode()->getChild(0), a);
    EXPECT_EQ(a->getChild(1), y);
}

TEST_F(CodeCommandTest, ColourWithAndWithoutChildren) {
    auto a = addCode(L"A");
    auto x = addCode(L"X", a);
    auto y = addCode(L"Y", a);
    x->setColour(wxColour(1, 2, 3));
    y->setColour(wxColour(4, 5, 6));
    const std::wstring before = dump();
    CodeCommand::createChangeCodeColorCommand(a, wxColour(200, 0, 0), true)->execute();
    EXPECT_EQ(x->getColour(), wxColour(200, 0, 0));
    EXPECT_EQ(y->getColour(), wxColour(200, 0, 0));
    checkUndoRedo(before, dump());
    undo();
    // Each child had a colour of its own, so undo has to restore them one by one and not from the
    // parent.
    EXPECT_EQ(x->getColour(), wxColour(1, 2, 3));

    CodeCommand::createChangeCodeColorCommand(a, wxColour(0, 200, 0), false)->execute();
    EXPECT_EQ(a->getColour(), wxColour(0, 200, 0));
    EXPECT_EQ(x->getColour(), wxColour(1, 2, 3));

    const std::wstring now = dump();
    // An invalid colour changes nothing, even with the children included.
    CodeCommand::createChangeCodeColorCommand(a, wxNullColour, true)->execute();
    EXPECT_EQ(dump(), now);
}

TEST_F(CodeCommandTest, MoveWithinOneParentAndRename) {
    auto root = project->getRootCode();
    auto a = addCode(L"A");
    addCode(L"B");
    addCode(L"C");
    const std::wstring before = dump();
    CodeCommand::createMoveCodeCommand(a, root, 2)->execute();
    // The target index counts after the code is taken out: without A the list is B, C, and index 2
    // is its end.
    EXPECT_EQ(children(root), L"B;C;A;");
    checkUndoRedo(before, dump());
    // Takes the move back so that the rename starts from the state in `before`, which is compared
    // again below.
    undo();
    EXPECT_EQ(children(root), L"A;B;C;");
    CodeCommand::createRenameCodeCommand(a, L"Renamed")->execute();
    EXPECT_EQ(a->getName(), L"Renamed");
    checkUndoRedo(before, dump());
}

TEST_F(CodeCommandTest, MergeJoinsChildrenCodingsAndMemos) {
    auto root = project->getRootCode();
    // Stands ahead of both merged codes, so that N landing at index 1 shows it takes the place of
    // A and not simply the front.
    addCode(L"First");
    auto a = addCode(L"A");
    auto x = addCode(L"X", a);
    auto ya = addCode(L"Y", a);
    auto b = addCode(L"B");
    auto yb = addCode(L"Y", b);
    addCode(L"Z", b);
    a->setColour(wxColour(9, 9, 9));
    addCoding(text, Range(0, 2), a);
    addCoding(text, Range(4, 2), b);
    addCoding(text, Range(10, 2), ya);
    addCoding(text, Range(14, 2), yb);
    addCoding(text, Range(7, 1), x);
    addMemo(a, L"memo A");
    addMemo(b, L"memo B");
    const std::wstring before = dump();

    CodeCommand::createMergeCodesCommand(L"N", a, b)->execute();
    EXPECT_EQ(children(root), L"First;N;");
    auto n = root->getChild(1);
    // The two children named Y become one, which then holds the codings at 10 and 14; X and Z move
    // over as they are.
    EXPECT_EQ(children(n), L"X;Y;Z;");
    EXPECT_EQ(n->getColour(), wxColour(9, 9, 9));
    EXPECT_EQ(PassageRegistry::getCodings(n).size(), 2u);
    EXPECT_EQ(PassageRegistry::getCodings(n->getChild(1)).size(), 2u);
    EXPECT_EQ(n->getMemo()->getContent(), L"memo A\u2029====\u2029memo B");
    const std::wstring after = dump();

    undo();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(root->getChild(1), a);
    EXPECT_EQ(root->getChild(2), b);
    redo();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(root->getChild(1), n);  // the same merged code again
    checkUndoRedo(before, after);
}

TEST_F(CodeCommandTest, MergeAddedCodesJoinsNamesakes) {
    auto parent = addCode(L"P");
    auto first = addCode(L"A", parent);
    addCode(L"B", parent);
    auto third = addCode(L"A", parent);
    addCode(L"C", parent);
    addCoding(text, Range(0, 2), third);
    CodeRegistry::mergeAddedCodes(2, parent);
    // The two codes named A, at 0 and 2, end as one at the earlier position, and the coding of the
    // later one is found there.
    EXPECT_EQ(children(parent), L"A;B;C;");
    EXPECT_EQ(PassageRegistry::getCodings(parent->getChild(0)).size(), 1u);
    (void)first;
}


// Text typed into the memo that a merge made survives undoing and redoing
// both steps: the redone merge gives the code the same memo object.
TEST_F(CodeCommandTest, TypingIntoAMergedMemoSurvivesUndoAndRedo) {
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    addMemo(a, L"a");
    addMemo(b, L"b");
    CodeCommand::createMergeCodesCommand(L"N", a, b)->execute();
    auto merged = project->getRootCode()->getChild(0);
    DocumentCommand::createInsertTextCommand(merged->getMemo(), 0, L"typed ", {})->execute();
    const std::wstring after = dump();
    // The first undo takes back the typing, the second the merge; the redos then run in the
    // opposite order, so the insertion needs the merged memo to be back.
    undo();
    undo();
    redo();
    redo();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(merged->getMemo()->getContent(), L"typed a\u2029====\u2029b");
}

TEST_F(CodeCommandTest, RenameToTheSameNameStillNotifies) {
    struct Recorder : CodeRegistryObserver {
        int names = 0;
        void afterUpdateCode(Code*, Code::Property property) override { names += property == Code::NAME; }
    } recorder;
    auto a = addCode(L"A");
    // Registered only after addCode, so that the count covers the rename alone.
    CodeRegistry::enregisterObserver(recorder, false);
    CodeCommand::createRenameCodeCommand(a, L"A")->execute();
    // The recorder is a local object registered by reference, so it has to be taken out before the
    // test ends.
    CodeRegistry::deregisterObserver(recorder);
    EXPECT_EQ(recorder.names, 1);
}

}  // namespace
