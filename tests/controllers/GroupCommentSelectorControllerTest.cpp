// The group view's comment selector follows the groups panel: the first
// selected group, or nothing.
#include <gtest/gtest.h>

#include <wx/sizer.h>

#include "controllers/CommentSelectorControllers.h"
#include "panels/GroupManager.h"
#include "pins/CommentArea.h"
#include "pins/CommentSelector.h"
#include "support/GuiProjectFixture.h"

namespace {

using GroupList = std::list<boost::weak_ptr<Group>>;

// The panel and the comment area are both children of the frame, so destroying the frame in
// TearDown ends them too, and the raw pointers must not be used after that.
class GroupCommentSelectorTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        g1 = addGroup(L"G1");
        g2 = addGroup(L"G2");
        frame = new wxFrame(nullptr, wxID_ANY, "groups", wxDefaultPosition, wxSize(900, 500));
        groups = GroupManager::create(frame);
        groups->init();
        area = new CommentArea(frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(groups, 1, wxEXPAND);
        sizer->Add(area, 2, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        vntest::pumpEvents(20);
    }
    void TearDown() override {
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    void selectInPanel(const GroupList& list) {
        // The selection is set first and then reported, so that the report carries the new list.
        groups->setSelections(list);
        groups->notifyGroupSelection();
    }
    // An owner that has expired would show up here as a null entry, so an empty result means that
    // the selector holds no owners at all.
    std::vector<Memoable*> offered() const {
        std::vector<Memoable*> out;
        for (const auto& owner : area->getCommentSelector()->getData().commentOwners) out.push_back(owner.lock().get());
        return out;
    }

    boost::shared_ptr<Group> g1, g2;
    wxFrame* frame = nullptr;
    GroupManager* groups = nullptr;
    CommentArea* area = nullptr;
};

}  // namespace

TEST_F(GroupCommentSelectorTest, OffersTheFirstSelectedGroupAlsoWhileHidden) {
    // As a local of the test body, the controller is gone before TearDown destroys the windows it
    // was given.
    GroupCommentSelectorController controller;
    // Before both ends are set nothing happens.
    controller.setGroupManager(groups);
    selectInPanel({g1});
    EXPECT_TRUE(offered().empty());
    controller.setCommentSelector(area->getCommentSelector());

    // g2 was created after g1 but leads the list, so the expected g2 shows that list order
    // decides, not creation order.
    selectInPanel({g2, g1});
    EXPECT_EQ(offered(), (std::vector<Memoable*>{g2.get()}));
    // The comment area is hidden (another view is shown): it follows still.
    area->Hide();
    selectInPanel({g1});
    EXPECT_EQ(offered(), (std::vector<Memoable*>{g1.get()}));
    selectInPanel({});
    EXPECT_TRUE(offered().empty());
}
