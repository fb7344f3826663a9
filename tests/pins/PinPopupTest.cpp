// The overflow list of the pin board: a stack of chips with its sizes, its
// close marks and its clean-up when items are deleted.
#include <gtest/gtest.h>

#include "gui/ScrollBar.h"
#include "pins/PaintedEntity.h"
#include "pins/PinPopup.h"
#include "PinTestSupport.h"
#include "support/GuiProjectFixture.h"

namespace {

// Owns a parentless pop-up and the listener that counts its signals. TearDown destroys the pop-up
// and pumps events before the project goes, so a deferred deletion still finds the project in
// place.
class PinPopupTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        popup = new PinPopup(nullptr);
        popup->connectPinPopupAction(PinPopupAction::ON_ITEM_SELECT, &Listener::onSelect, &listener);
        popup->connectPinPopupAction(PinPopupAction::LAST_REMOVED, &Listener::onLastRemoved, &listener);
    }
    void TearDown() override {
        popup->Destroy();
        vntest::pumpEvents(20);
        GuiProjectFixture::TearDown();
    }
    // Turns an entry index into a click on the canvas. The scopes of a chip are relative to the
    // chip, so centreOf adds the chip's own position. An index past the end makes at() throw, and
    // a failed ASSERT here leaves this helper but not the calling test.
    void clickEntry(int index, bool closeMark) {
        const PaintedScope placed = popup->getScopes().at(static_cast<std::size_t>(index));
        auto* chip = dynamic_cast<PaintedEntity*>(placed.getPainted());
        ASSERT_NE(chip, nullptr);
        vntest::clickCanvasAt(popup->getCanvas(), vntest::centreOf(placed, closeMark ? chip->getCloseScope() : chip->getLabelScope()));
    }

    // Counts the two signals. Being a member of the fixture, it outlives the pop-up, which
    // TearDown destroys first.
    struct Listener : ActionListener {
        int selected = 0;
        int lastRemoved = 0;
        SlotResult onSelect(PinPopupActionSlotData) {
            ++selected;
            return NEXT_SLOT;
        }
        SlotResult onLastRemoved(PinPopupActionSlotData) {
            ++lastRemoved;
            return NEXT_SLOT;
        }
    } listener;
    PinPopup* popup = nullptr;
};

TEST_F(PinPopupTest, GrowsWithItsChipsUpToTheMaximumHeight) {
    // An empty pop-up keeps its full width and a height of 10, the fixed part that the sums below
    // start from.
    EXPECT_EQ(popup->GetSize(), wxSize(290, 10));
    auto a = addText(L"A");
    auto b = addText(L"B");
    auto c = addCode(L"C");
    popup->pushPin(Pinable(a));
    popup->pushPin(Pinable(b));
    popup->pushPin(Pinable(c));
    const auto scopes = popup->getScopes();
    const int chipHeight = scopes[0].getRect().height;
    ASSERT_GT(chipHeight, 0);
    // Three chips have two gaps of 4 between them. With chips 20 high this gives 10 + 60 + 8 = 78.
    EXPECT_EQ(popup->GetSize(), wxSize(290, 10 + 3 * chipHeight + 2 * 4));
    for (const auto& scope : scopes) EXPECT_EQ(scope.getRect().width, 280);
    // The second chip starts one chip and one gap down, so the first sits at y 0: the fixed 10 is
    // no part of the canvas positions.
    EXPECT_EQ(scopes[1].getRect().y, chipHeight + 4);
    EXPECT_FALSE(popup->getScrollBar()->IsShown());

    // An equal item changes nothing.
    popup->pushPin(Pinable(b));
    EXPECT_EQ(popup->size(), 3u);

    // Brings the list to 23 entries, which would need 10 + 23 chips + 22 gaps of 4. Chips 14 high
    // need 420 and pass the limit of 400; at 13 they would need just 397 and the limit would not
    // be reached.
    for (int i = 0; i < 20; ++i) popup->pushPin(Pinable(addText(L"More" + std::to_wstring(i))));
    EXPECT_EQ(popup->GetSize(), wxSize(290, 400));
    // At the maximum height each chip is 13 narrower than the 280 above.
    for (const auto& scope : popup->getScopes()) EXPECT_EQ(scope.getRect().width, 267);
}

TEST_F(PinPopupTest, IsAStackThatPopsTheLastPushedFirst) {
    auto a = addText(L"A");
    auto b = addText(L"B");
    auto c = addText(L"C");
    for (const auto& t : {a, b, c}) popup->pushPin(Pinable(t));
    EXPECT_EQ(popup->popPin(), Pinable(c));
    EXPECT_EQ(popup->popPin(), Pinable(b));
    ASSERT_EQ(popup->size(), 1u);
    EXPECT_EQ(popup->getPinables()[0], Pinable(a));

    // Replacing keeps the place; an unknown old item changes nothing.
    auto d = addText(L"D");
    // A alone is left after the two pops, so this makes the list A, B. Replacing A gives D, B. C
    // was popped, so the second call finds nothing to replace, and A must not come back by it.
    popup->pushPin(Pinable(b));
    popup->replacePin(Pinable(a), Pinable(d));
    popup->replacePin(Pinable(c), Pinable(a));
    EXPECT_EQ(popup->getPinables(), (std::vector<Pinable>{Pinable(d), Pinable(b)}));
}

TEST_F(PinPopupTest, ChipClicksSelectAndCloseMarksRemove) {
    auto a = addText(L"A");
    auto b = addText(L"B");
    popup->pushPin(Pinable(a));
    popup->pushPin(Pinable(b));
    popup->Show(true);

    // Scopes follow the order of pushing, so index 1 is B.
    clickEntry(1, false);
    EXPECT_EQ(listener.selected, 1);
    ASSERT_NE(popup->getLastSelectedPinable(), nullptr);
    EXPECT_EQ(*popup->getLastSelectedPinable(), Pinable(b));
    EXPECT_EQ(popup->size(), 2u);

    // Closing the selected entry forgets the selection; no signal while
    // entries remain.
    clickEntry(1, true);
    EXPECT_EQ(popup->getLastSelectedPinable(), nullptr);
    EXPECT_EQ(popup->size(), 1u);
    EXPECT_EQ(listener.lastRemoved, 0);
    EXPECT_TRUE(popup->IsShown());

    clickEntry(0, true);
    EXPECT_TRUE(popup->isEmpty());
    EXPECT_EQ(listener.lastRemoved, 1);
    // The two clicks on close marks must not count as selections; the one counted is the label
    // click at the start.
    EXPECT_EQ(listener.selected, 1);
    EXPECT_FALSE(popup->IsShown());
    // The chips of the removed entries are released once the canvas is done.
    vntest::pumpEvents(20);
    EXPECT_EQ(popup->getChipCount(), 0u);
}

TEST_F(PinPopupTest, DeletedItemsLeaveWithoutNotice) {
    auto text = addText(L"T");
    auto code = addCode(L"C");
    // A range of a text is an entry of its own, not equal to the whole text, so both can stand in
    // the list. Deleting the text takes out the whole-text entry and leaves the range.
    popup->pushPin(Pinable(DocRange(text, Range(0, 3))));
    popup->pushPin(Pinable(text));
    popup->pushPin(Pinable(code));
    DocumentRegistry::remove(text);
    EXPECT_EQ(popup->getPinables(), (std::vector<Pinable>{Pinable(DocRange(text, Range(0, 3))), Pinable(code)}));
    CodeRegistry::remove(code);
    EXPECT_EQ(popup->size(), 1u);
    EXPECT_EQ(listener.lastRemoved, 0);
}

TEST_F(PinPopupTest, TheTopEntryStaysPutWhenEntriesAboveGo) {
    std::vector<boost::shared_ptr<Text>> texts;
    // Thirty entries make the content much taller than the view, so that scrolling down to entry
    // 10 is possible.
    for (int i = 0; i < 30; ++i) {
        texts.push_back(addText(L"T" + std::to_wstring(i)));
        popup->pushPin(Pinable(texts.back()));
    }
    const auto scopes = popup->getScopes();
    // The first chip starts at 0, so the y of the second is the height of a chip plus its gap.
    const int step = scopes[1].getRect().y;
    const int quarter = scopes[0].getRect().height / 4;
    // Entry 10 at the top with a quarter of it above the view.
    popup->getCanvas()->scroll(10 * step + quarter);
    // Entry 2 lies above the view, and without it entry 10 becomes entry 9. With chips 20 high the
    // step is 24 and the quarter 5, so the scroll position must go from 245 to 221 for the same
    // chip to stay in place.
    popup->removePin([&](const Pinable& p) { return p == Pinable(texts[2]); });
    vntest::pumpEvents(20);
    EXPECT_EQ(popup->getCanvas()->getScrollPos().y, 9 * step + quarter);
}

}  // namespace
