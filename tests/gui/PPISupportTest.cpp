/*
 * Checks PPISupport both mixed into a panel and as bare objects, some with no window. The scale
 * factor is static and shared by all instances, so the fixture pins it to 1.5 before it builds a
 * component and resets it at the end. Tests register numbers, texts, spacers, borders or panels,
 * then trigger a rescale through updatePPI, a style change or a density event. Results are read
 * back through the pointers handed out at registration or from the sizer items themselves.
 */
#include <gtest/gtest.h>

#include "gui/PPISupport.h"
#include "support/GuiTestUtils.h"

namespace {
class Component : public wxPanel, public PPISupport {
public:
    explicit Component(wxWindow* parent) : wxPanel(parent), PPISupport(this) {}
    void updateSizes() override {
        ++updates;
        // Calls back into the rescale that is still running. The counter goes up first, so a
        // nested pass would show as a second update.
        if (reenter) updatePPI();
    }
    // Keeps the DC that is current during the callback, so a test can tell whether it was already
    // the final one.
    void afterPPIChanged() override { dcAtAfter = getSilentDc(); }
    int updates = 0;
    bool reenter = false;
    wxDC* dcAtAfter = nullptr;
};

class PPISupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the component is built, since a component created with no factor set
        // measures the display and the expected numbers would then vary by machine.
        PPISupport::setLinuxContentScaleFactor(1.5);
        frame = new wxFrame(nullptr, wxID_ANY, "ppi", wxDefaultPosition, wxSize(300, 200));
        comp = new Component(frame);
    }
    void TearDown() override {
        frame->Destroy();
        // Destroy only queues a top-level window for deletion; pumping lets the frame and its
        // child component go before the factor is reset.
        vntest::pumpEvents(10);
        PPISupport::resetLinuxContentScaleFactor();
    }
    void changeStyle(ElementStyle style) {
        comp->notifyElementStyleChange(ElementStyleEvent(style, ElementStyleSource::PREFERENCE));
    }
    wxFrame* frame = nullptr;
    Component* comp = nullptr;
};
}  // namespace

TEST(PPISupportScale, FromReferenceFontPixelHeight) {
    // Heights of 10 and 18 both give 1.0, so small fonts never shrink the interface.
    const std::pair<int, double> cases[] = {{10, 1.0}, {18, 1.0}, {19, 1.1}, {20, 1.2}, {27, 1.6}, {36, 2.1}};
    for (const auto& [height, factor] : cases) EXPECT_DOUBLE_EQ(PPISupport::scaleFromPixelHeight(height), factor) << height;
}

TEST(PPISupportScale, MeasuredOnceAndSharedByLaterComponents) {
    // Drops any factor left by earlier code, otherwise the first component would have nothing to
    // measure.
    PPISupport::resetLinuxContentScaleFactor();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "measure");
    PPISupport first(frame);
    EXPECT_TRUE(PPISupport::isLinuxContentScaleFactorDetected());
    EXPECT_GE(PPISupport::getLinuxContentScaleFactor(), 1.0);
    EXPECT_NE(first.getSilentDc(), nullptr);
    PPISupport::setLinuxContentScaleFactor(1.7);  // a later component copies, never measures
    PPISupport later(frame);
    EXPECT_DOUBLE_EQ(later.determineScale(), 1.7);

    // Without any window the first component fixes 1.0 and has no measuring DC.
    PPISupport::resetLinuxContentScaleFactor();
    PPISupport windowless;
    EXPECT_FALSE(windowless.isInitialized());
    windowless.init();
    EXPECT_DOUBLE_EQ(windowless.determineScale(), 1.0);
    EXPECT_EQ(windowless.getSilentDc(), nullptr);
    // The 1.0 fixed by the windowless object would otherwise be taken over by later components.
    PPISupport::resetLinuxContentScaleFactor();
    frame->Destroy();
}

TEST_F(PPISupportTest, ConversionsKeepNegatives) {
    // 9 * 1.5 = 13.5, and the half is rounded up to 14.
    EXPECT_EQ(comp->basedOn(BaseSize<int>(9)), 14);
    // wxWidgets uses -1 for "default size"; scaling it would give -1.5 and lose that meaning.
    EXPECT_EQ(comp->basedOn(BaseSize<int>(-1)), -1);
    EXPECT_EQ(comp->basedOn(BaseSize<int>(0)), 0);
    EXPECT_EQ(PPISupport::basedOn(wxSize(-1, 20), 2.0), wxSize(-1, 40));
    EXPECT_EQ(PPISupport::basedOn(wxPoint(-3, 3), 2.0), wxPoint(-3, 6));
    EXPECT_EQ(comp->basedOn(BaseSize<wxPoint>(wxPoint(2, -2))), wxPoint(3, -2));
}

TEST_F(PPISupportTest, RegisteredValuesFollowTheElementStyle) {
    // The component keeps writing to the returned address, so the same pointer shows the new value
    // after each rescale.
    int* plain = comp->addScalableSize(BaseSize<int>(10));
    wxSize* size = comp->addScalableSize(BaseSize<wxSize>(wxSize(-1, 20)));
    wxString* text = comp->addScalableString(BaseSize<wxString>("Long label").xsmall("Short"));
    EXPECT_FALSE(comp->isAutoUpdateEnabled());  // nothing styled yet (texts do not count)
    EXPECT_EQ(*plain, 15);
    EXPECT_EQ(*size, wxSize(-1, 30));

    int* styled = comp->addScalableSize(BaseSize<int>(10).xsmall(4));
    EXPECT_TRUE(comp->isAutoUpdateEnabled());
    EXPECT_EQ(comp->getScalableBaseSize(styled).get(ElementStyle::xsmall), 4);

    changeStyle(ElementStyle::xsmall);
    // 4 * 1.5 = 6, while the plain value has no xsmall variant and stays at 10 * 1.5 = 15.
    EXPECT_EQ(*styled, 6);
    EXPECT_EQ(*plain, 15);
    EXPECT_EQ(*text, "Short");
    EXPECT_EQ(comp->updates, 1);

    int callerOwned = 0;
    // The component remembers this address and writes to it on later rescales, so the variable has
    // to outlive them.
    comp->updateScalableSize(&callerOwned, BaseSize<int>(2));
    EXPECT_EQ(callerOwned, 3);
    // The explicit factor holds for this call only: 2 * 4.0 = 8, and the next updatePPI returns to
    // 2 * 1.5 = 3.
    comp->updateScalableSize(&callerOwned, BaseSize<int>(2), 4.0);  // registers nothing new
    EXPECT_EQ(callerOwned, 8);
    comp->updatePPI();
    EXPECT_EQ(callerOwned, 3);
    changeStyle(ElementStyle::normal);
}

TEST_F(PPISupportTest, RescaleFromUpdateSizesDoesNotRecurse) {
    comp->reenter = true;
    comp->updatePPI();
    EXPECT_EQ(comp->updates, 1);
}

TEST_F(PPISupportTest, SpacersTakeTheirSizersOrientation) {
    auto* vertical = new wxBoxSizer(wxVERTICAL);
    auto* horizontal = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxGridSizer(2);
    vertical->Add(horizontal);
    vertical->Add(grid);
    comp->SetSizer(vertical);
    wxSizerItem* v = comp->addScalableSpacer(vertical, BaseSize<int>(10));
    wxSizerItem* h = comp->insertScalableSpacer(horizontal, 0, BaseSize<int>(10));
    wxSizerItem* g = comp->addScalableSpacer(grid, BaseSize<int>(10));
    EXPECT_EQ(h->GetSpacer(), wxSize(15, 15));  // square until the first rescale
    // Hidden beforehand because a rescale has to preserve the item's visibility.
    v->Show(false);
    comp->updatePPI();
    EXPECT_EQ(v->GetSpacer(), wxSize(0, 15));
    EXPECT_FALSE(v->IsShown());
    EXPECT_EQ(h->GetSpacer(), wxSize(15, 0));
    EXPECT_EQ(g->GetSpacer(), wxSize(15, 0));

    comp->updateScalableSpacer(v, BaseSize<int>(20));
    comp->updatePPI();
    EXPECT_EQ(v->GetSpacer(), wxSize(0, 30));

    // An item that was never registered is left alone.
    wxSizerItem* other = vertical->AddSpacer(7);
    comp->updateScalableSpacer(other, BaseSize<int>(20));
    EXPECT_FALSE(comp->isSpacerRegistered(other));
    EXPECT_EQ(other->GetUserData(), nullptr);

    // Destroying the sizers takes their items out of the registry.
    EXPECT_TRUE(comp->isSpacerRegistered(h));
    // SetSizer deletes the old sizer along with its nested ones, so v, h and g dangle from here on
    // and must not be dereferenced.
    comp->SetSizer(nullptr);
    EXPECT_FALSE(comp->isSpacerRegistered(h));
    EXPECT_FALSE(comp->isSpacerRegistered(v));
    comp->updatePPI();  // touches nothing stale
}

TEST_F(PPISupportTest, SizersOutlivingTheComponentAreSafe) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    {
        PPISupport detached;
        detached.addScalableSpacer(sizer, BaseSize<int>(4));
        detached.addScalableBorderItem(sizer->Add(new wxPanel(frame), 0, wxALL), BaseSize<int>(3));
        EXPECT_EQ(sizer->GetItem(static_cast<size_t>(1))->GetBorder(), 3);  // not initialised: factor 1
        detached.updatePPI();
        // 3 * 1.5 = 4.5 becomes 5: the rescale picks up the shared factor without an explicit init
        // call.
        EXPECT_EQ(sizer->GetItem(static_cast<size_t>(1))->GetBorder(), 5);  // 4.5 away from zero
    }
    delete sizer;  // after the component: the items erase themselves from the kept sets
}

TEST_F(PPISupportTest, BorderItemsAndPanels) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    comp->SetSizer(sizer);
    auto* child = new wxPanel(comp);
    wxSizerItem* item = sizer->Add(child, 0, wxALL, 1);
    comp->addScalableBorderItem(item, BaseSize<int>(4).xsmall(2));
    // Registration applies the border at once, replacing the 1 given to Add: 4 * 1.5 = 6.
    EXPECT_EQ(item->GetBorder(), 6);
    EXPECT_TRUE(comp->isAutoUpdateEnabled());
    changeStyle(ElementStyle::xsmall);
    EXPECT_EQ(item->GetBorder(), 3);
    comp->removeScalableBorderItem(item);
    changeStyle(ElementStyle::normal);
    // A removed item keeps its last border; still registered, it would have gone back to 6.
    EXPECT_EQ(item->GetBorder(), 3);

    auto* panel = new wxPanel(comp, wxID_ANY, wxPoint(7, 8));
    comp->addScalablePanel(panel, BaseSize<wxSize>(wxSize(20, 10)));
    EXPECT_EQ(panel->GetSize(), wxSize(30, 15));
    EXPECT_EQ(panel->GetPosition(), wxPoint(7, 8));
    EXPECT_EQ(panel->GetMinSize(), wxSize(30, 15));
    // Registering the same panel again must not add a second entry.
    comp->addScalablePanel(panel, BaseSize<wxSize>(wxSize(40, 10)));
    EXPECT_EQ(comp->getScalablePanelCount(), 1u);
    delete panel;
    comp->updatePPI();
    EXPECT_EQ(comp->getScalablePanelCount(), 0u);
}

TEST_F(PPISupportTest, DensityChangeReplacesTheMeasuringDcBeforeRescaling) {
    comp->activateSilentDC();
    wxDC* before = comp->getSilentDc();
    ASSERT_NE(before, nullptr);
    wxDPIChangedEvent event(wxSize(96, 96), wxSize(192, 192));
    comp->onPPIChanged(event);
    EXPECT_NE(comp->dcAtAfter, nullptr);
    EXPECT_EQ(comp->dcAtAfter, comp->getSilentDc());
    EXPECT_EQ(comp->updates, 1);
    // The event is skipped so that other handlers still receive it.
    EXPECT_TRUE(event.GetSkipped());
    EXPECT_DOUBLE_EQ(comp->determineScale(), 1.5);  // the factor is not measured again
}
