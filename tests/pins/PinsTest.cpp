// The pins of the board: close requests, memo pins following their item, the
// range pin's SHOW_MORE and the statistics cell pin.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "commands/Command.h"
#include "commands/ContextCommand.h"
#include "commands/GroupCommand.h"
#include "commands/PassageCommand.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "gui/VnButton.h"
#include "gui/VnCanvas.h"
#include "pins/CommentPins.h"
#include "pins/DocRangePin.h"
#include "pins/PaintedEntity.h"
#include "pins/TableSelectionPin.h"
#include "PinTestSupport.h"
#include "statistics/TableData.h"
#include "support/GuiProjectFixture.h"

namespace {

// Gives each test a frame that holds its pins and counts their requests to close. The pins are
// children of the frame, so destroying it in TearDown takes them along while the project still
// exists.
class PinsTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "pins", wxDefaultPosition, wxSize(400, 500));
        frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
        // A close event with id 135 is a pin's request. It is counted and not skipped, so the
        // frame's default handling doesn't run and the pin stays for further checks. Other close
        // events are passed on.
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            if (event.GetId() == 135) {
                ++closeRequests;
                return;
            }
            event.Skip();
        });
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        vntest::pumpEvents(20);
        GuiProjectFixture::TearDown();
    }
    // Puts a pin into the frame and renders it. Rendering comes after the wait because the canvas
    // has no width to lay out its content in until the layout has reached it.
    template <typename P>
    P* place(P* pin) {
        frame->GetSizer()->Add(pin, 1, wxEXPAND);
        frame->Layout();
        vntest::pumpUntil([pin] { return pin->getSelectionCanvas()->GetClientSize().x > 0; });
        pin->render();
        return pin;
    }
    // Gives pending events time to arrive and returns the total since the start of the test, not
    // the number of new requests. An expected 2 after an earlier 1 therefore means one more.
    int pumpRequests() {
        vntest::pumpEvents(30);
        return closeRequests;
    }
    // Lists the pieces of text in an editor, in the order of its blocks. The raw pointers serve
    // for comparing; the shared pointers held by the tests keep the documents alive.
    static std::vector<std::pair<Document*, Range>> shown(Editor* editor) {
        std::vector<std::pair<Document*, Range>> result;
        for (const auto& piece : Block::getPassagesFrom(editor->getStartBlock()))
            result.emplace_back(piece.first.get(), piece.second);
        return result;
    }
    // Builds the filter of a statistics table. The order of items takes the texts first and then
    // the groups, each in the order given; codes go into their own list and not into the order.
    TableFilterData filterOf(std::list<boost::shared_ptr<Text>> texts, std::list<boost::shared_ptr<Code>> codes,
                             std::list<boost::shared_ptr<Group>> groups = {}) {
        TableFilterData filter;
        for (auto& t : texts) {
            filter.texts.push_back(t);
            filter.itemsOrder.push_back(boost::weak_ptr<Memoable>(t));
        }
        for (auto& g : groups) {
            filter.groups.push_back(g);
            filter.itemsOrder.push_back(boost::weak_ptr<Memoable>(g));
        }
        for (auto& c : codes) filter.codes.push_back(c);
        return filter;
    }

    wxFrame* frame = nullptr;
    int closeRequests = 0;
};

TEST_F(PinsTest, OnlyTheCloseMarkAsksToCloseOncePerClick) {
    auto text = addText(L"T");
    auto* pin = place(TextCommentPin::create(frame, text));
    // The chip of the pin fills the canvas and isn't placed by a list, so its scope is made up
    // here: the client area from the origin. The label and close scopes are then found relative to
    // it, as for the chips of the pop-up.
    const PaintedScope placed(pin->getSelectionPainted(), wxRect(wxPoint(0, 0), pin->getSelectionCanvas()->GetClientSize()), -1);
    auto* chip = dynamic_cast<PaintedEntity*>(pin->getSelectionPainted());
    ASSERT_NE(chip, nullptr);
    vntest::clickCanvasAt(pin->getSelectionCanvas(), vntest::centreOf(placed, chip->getLabelScope()));
    // The zero is checked after pumping, so a late request from the label click would show up
    // here.
    EXPECT_EQ(pumpRequests(), 0);
    vntest::clickCanvasAt(pin->getSelectionCanvas(), vntest::centreOf(placed, chip->getCloseScope()));
    EXPECT_EQ(pumpRequests(), 1);
}

// Places one pin of each kind, for a text, a code and a group. The unrelated item of each kind is
// deleted first and must cause no request; after that each pin's own item adds exactly one to the
// total.
TEST_F(PinsTest, MemoPinsCloseOnlyWhenTheirOwnItemIsDeleted) {
    auto text = addText(L"T");
    auto otherText = addText(L"U");
    auto code = addCode(L"C");
    auto otherCode = addCode(L"D");
    auto group = addGroup(L"G");
    auto otherGroup = addGroup(L"H");
    auto* textPin = place(TextCommentPin::create(frame, text));
    place(CodeCommentPin::create(frame, code));
    place(GroupCommentPin::create(frame, group));
    EXPECT_EQ(textPin->getBgColour(), wxColour(255, 252, 206));
    EXPECT_EQ(textPin->getEditor()->getEditorStyle(), 52);

    DocumentRegistry::remove(otherText);
    CodeRegistry::remove(otherCode);
    GroupRegistry::remove(otherGroup);
    EXPECT_EQ(pumpRequests(), 0);
    DocumentRegistry::remove(text);
    EXPECT_EQ(pumpRequests(), 1);
    CodeRegistry::remove(code);
    EXPECT_EQ(pumpRequests(), 2);
    GroupRegistry::remove(group);
    EXPECT_EQ(pumpRequests(), 3);
}

TEST_F(PinsTest, ShowMoreIsEnabledUntilTheWholeDocumentShows) {
    auto text = addText(L"T", L"one two three four five");
    const int length = text->getContentLength();
    struct Case {
        Range range;
        bool enabled;
    };
    // The button depends on both ends of the range: leaving out the last five characters enables
    // it, and so does leaving out just the first one.
    for (const Case& c : {Case{Range(0, length), false}, Case{Range(0, length - 5), true},
                          Case{Range(1, length - 1), true}}) {
        // The pin is neither placed nor rendered, so the state of its button has to be right from
        // its creation.
        auto* pin = DocRangePin::create(frame, DocRange(text, c.range));
        EXPECT_EQ(pin->getShowMoreButton()->IsEnabled(), c.enabled) << c.range.getStart() << "+" << c.range.getLength();
        pin->Destroy();
    }
}

TEST_F(PinsTest, ShowMoreWidensToWholeParagraphsAndKeepsSelections) {
    std::list<std::wstring> paragraphs;
    // Each paragraph has 10 words of 5 characters and 20 of 6, counting the blanks, which is 170
    // characters. Six of them make a little over 1000, long enough for several steps of widening.
    for (int p = 0; p < 6; ++p) {
        std::wstring words;
        for (int w = 0; w < 30; ++w) words += L"w" + std::to_wstring(p) + L"x" + std::to_wstring(w) + L" ";
        paragraphs.push_back(words);
    }
    auto text = DocumentRegistry::createText(L"Long", paragraphs, project);
    DocumentRegistry::insert(text, -1, project, false);
    // Two fifths of the text is near position 410, inside the third paragraph, which runs from
    // about 340 to 510. The range thus has whole paragraphs on both sides.
    const Range third = text->getRangeByParagraphBounding(Range(text->getContentLength() * 2 / 5, 1));
    const Range inside(third.getStart() + 10, 5);
    auto* pin = place(DocRangePin::create(frame, DocRange(text, inside)));
    EXPECT_EQ(shown(pin->getEditor()), (std::vector<std::pair<Document*, Range>>{{text.get(), inside}}));

    // A selection of two characters within the shown range. Widening changes the content of the
    // editor, and the selection must come through with its position in the document unchanged.
    pin->getEditor()->addSelection(text, Range(inside.getStart() + 1, 2));
    pin->showMore();
    const Range widened = pin->getShownRange().getRange();
    // The new range must reach at least one character into the paragraph before, and at least to
    // the end of the third one.
    EXPECT_LE(widened.getStart(), third.getStart() - 1);
    EXPECT_GE(widened.getEnd(), third.getEnd());
    ASSERT_EQ(pin->getEditor()->getSelections().size(), 1u);
    EXPECT_EQ(pin->getEditor()->getSelections().front()->getRange(), Range(inside.getStart() + 1, 2));

    // Counts the press already made above. The limit of 20 turns a button that never gets disabled
    // into a failed check instead of an endless loop.
    int presses = 1;
    while (pin->getShowMoreButton()->IsEnabled() && presses < 20) {
        pin->showMore();
        ++presses;
    }
    EXPECT_LT(presses, 20);
    EXPECT_EQ(pin->getShownRange().getRange().getStart(), 0);
}

TEST_F(PinsTest, ACellPinShowsItsPassagesInTextOrderAndFollowsBrackets) {
    auto first = addText(L"First", L"alpha beta gamma delta");
    auto second = addText(L"Second", L"epsilon zeta eta theta");
    auto code = addCode(L"C");
    auto group = addGroup(L"G");
    // The second text is put into the group and coded before the first. The expected order, first
    // and then second, can therefore come neither from the group nor from the codings.
    GroupCommand::createInsertToGroupCommand(group, second)->execute();
    GroupCommand::createInsertToGroupCommand(group, first)->execute();
    PassageCommand::createNewCodingCommand(second, Range(0, 7), code)->execute();
    PassageCommand::createNewCodingCommand(first, Range(6, 4), code)->execute();

    const TableCell cell(Calculation::ABSOLUTE_FREQUENCIES, group, code, filterOf({}, {code}, {group}));
    auto* pin = place(TableSelectionPin::create(frame, cell));
    ASSERT_NE(pin->getTableData(), nullptr);
    // The pieces are the coded words: "beta" at 6 with length 4, and "epsilon" at 0 with length 7.
    EXPECT_EQ(shown(pin->getEditor()), (std::vector<std::pair<Document*, Range>>{{first.get(), Range(6, 4)},
                                                                                 {second.get(), Range(0, 7)}}));
    ASSERT_EQ(pin->getEditor()->getSelectedCodes().size(), 1u);

    // Two codings inside one bracket: nothing while it runs, one rebuild after.
    const int before = pin->getBuildCount();
    // The start and the end carry the same id. Both new codings belong to the cell, and without
    // the bracket each would be a change for the pin to follow.
    ContextCommand::createStartCommand(1, project)->execute();
    PassageCommand::createNewCodingCommand(first, Range(0, 5), code)->execute();
    PassageCommand::createNewCodingCommand(second, Range(8, 4), code)->execute();
    EXPECT_EQ(pin->getBuildCount(), before);
    ContextCommand::createEndCommand(1, project)->execute();
    EXPECT_EQ(pin->getBuildCount(), before + 1);
    // "alpha" and "zeta" join "beta" and "epsilon". A blank separates the two words in each text,
    // so they stay four pieces.
    EXPECT_EQ(shown(pin->getEditor()).size(), 4u);

    // Deleting an unrelated code leaves it; the row group closes it.
    CodeRegistry::remove(addCode(L"Other"));
    EXPECT_EQ(pumpRequests(), 0);
    GroupRegistry::remove(group);
    EXPECT_EQ(pumpRequests(), 1);
    EXPECT_TRUE(pin->isClosing());
}

TEST_F(PinsTest, ACellPinLeavesOutEmptyRangesAndKeepsTheProjectsTextOrder) {
    auto first = addText(L"First", L"alpha beta gamma delta");
    auto second = addText(L"Second", L"epsilon zeta eta theta");
    auto code = addCode(L"C");
    PassageCommand::createNewCodingCommand(second, Range(0, 7), code)->execute();
    PassageCommand::createNewCodingCommand(first, Range(6, 4), code)->execute();
    // The passages are fetched from the registry because the content handed over below pairs each
    // range with the coding it comes from.
    const auto inSecond = PassageRegistry::getCodings(second, code).front();
    const auto inFirst = PassageRegistry::getCodings(first, code).front();
    auto* pin = place(TableSelectionPin::create(
        frame, TableCell(Calculation::ABSOLUTE_FREQUENCIES, first, code, filterOf({first, second}, {code}))));

    // Placing the pin has already filled its editor. Clearing it makes sure that what is shown
    // afterwards comes from the call below.
    pin->getEditor()->clear();
    // Pieces of the second text first, with empty ranges between them.
    pin->setContentToEditor({{Range(0, 7), inSecond}, {Range(3, 0), inFirst}, {Range(12, 0), inSecond},
                             {Range(6, 4), inFirst}},
                            {first, second}, false);
    // Four pieces go in and two come out: the ranges of length 0 are dropped, and the rest follows
    // the list of texts, not the order of the pieces.
    EXPECT_EQ(shown(pin->getEditor()), (std::vector<std::pair<Document*, Range>>{{first.get(), Range(6, 4)},
                                                                                 {second.get(), Range(0, 7)}}));
}

TEST_F(PinsTest, AnIntersectionCellHighlightsBothCodes) {
    auto text = addText(L"T", L"alpha beta gamma delta");
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    // A covers 0 to 10, "alpha beta", and B covers 6 to 16, "beta gamma", so they overlap in
    // "beta". Without an overlap the cell would have nothing to show.
    PassageCommand::createNewCodingCommand(text, Range(0, 10), a)->execute();
    PassageCommand::createNewCodingCommand(text, Range(6, 10), b)->execute();
    auto* pin = place(TableSelectionPin::create(frame, TableCell(Calculation::INTERSECTIONS, a, b, filterOf({text}, {a, b}))));
    ASSERT_NE(pin->getTableData(), nullptr);
    EXPECT_EQ(pin->getEditor()->getSelectedCodes().size(), 2u);
    EXPECT_FALSE(shown(pin->getEditor()).empty());
}

TEST_F(PinsTest, ACellOutsideTheCalculationsLeavesThePinEmpty) {
    auto text = addText(L"T");
    auto code = addCode(L"C");
    addCoding(code, text, 0);
    // The cast gives a calculation value that the pin has no table for. The coding exists, so the
    // empty editor is due to the calculation and not to missing passages.
    auto* pin = place(TableSelectionPin::create(frame, TableCell(static_cast<Calculation>(9), text, code, filterOf({text}, {code}))));
    EXPECT_EQ(pin->getTableData(), nullptr);
    EXPECT_EQ(pin->getEditor()->getStartBlock(), nullptr);
    // Even without table data the pin still follows the items of its cell and asks to close when
    // the code goes.
    CodeRegistry::remove(code);
    EXPECT_EQ(pumpRequests(), 1);
}

}  // namespace
