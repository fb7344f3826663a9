/*
 * Builds the dialog from generated lists of texts and checks its list height, row contents,
 * wrapping and result codes. The fixture owns one project in which the texts are created, and each
 * test makes its dialogs on the heap and ends them with Destroy(). Layout is reached either by
 * updatePPI() on a dialog that is not shown or by showing it. Modal runs take their answer from a
 * queue that has to be filled before showModal().
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>
#include <string>

#include "commands/CommandRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/FusionProjectDifferenceDlg.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "support/GuiTestUtils.h"

namespace {

struct DifferenceDlg : ::testing::Test {
    // Destroy() on a top-level window only schedules its deletion, so the events are pumped first
    // and the dialogs are gone before the project's command stack is removed.
    void TearDown() override {
        vntest::pumpEvents(10);
        CommandRegistry::removeCommandStack(project);
    }
    // Row i gets the number i + 2, so make(3) gives paragraphs 2, 3 and 4. A non-empty firstTitle
    // replaces the title of row 0 only; the others stay "Text 2", "Text 3" and so on.
    FusionProjectDifferenceDlg::DifferenceList make(int n, const std::wstring& firstTitle = L"") {
        FusionProjectDifferenceDlg::DifferenceList list;
        for (int i = 0; i < n; ++i) {
            const std::wstring title = i == 0 && !firstTitle.empty() ? firstTitle : L"Text " + std::to_wstring(i + 1);
            list.emplace_back(DocumentRegistry::createText(title, std::list<std::wstring>{L"x"}, project), i + 2);
        }
        return list;
    }
    // The height of the first row: its labels side by side.
    static int rowHeight(FusionProjectDifferenceDlg* dlg) {
        const VnLabel* title = dlg->getTitleLabels().front();
        int height = title->GetBestSize().y;
        // Labels belong to the same row when they share the title's y position. The dialog must
        // have at least one row and be laid out already, or the positions mean nothing.
        for (wxWindow* child : title->GetParent()->GetChildren())
            if (child != title && child->GetPosition().y == title->GetPosition().y)
                height = std::max(height, child->GetSize().y);
        return height;
    }
    vntest::UiTextsAndPrefs texts;
    boost::shared_ptr<Project> project = ProjectRegistry::create();
};

}  // namespace

TEST_F(DifferenceDlg, ListHeightFollowsTheRowsUpToElevenRows) {
    // Heights and gaps are multipliers: 3 rows need 3 * h + 2 * 2 pixels, while 20 rows are cut to
    // 11 * h with no gaps added.
    struct Case {
        int rows;
        int heights;
        int gaps;
    } cases[] = {{1, 1, 0}, {3, 3, 2}, {20, 11, 0}};
    for (const Case& c : cases) {
        const auto list = make(c.rows);
        auto* dlg = new FusionProjectDifferenceDlg(nullptr, list);
        dlg->updatePPI();
        // Every row as high as its taller label (a paragraph text may wrap).
        const int h = rowHeight(dlg);
        // With a height of 0 the one-row case would compare 0 with 0 and prove nothing.
        ASSERT_GT(h, 0);
        EXPECT_EQ(dlg->getScrollPanel()->GetMinSize().y, c.heights * h + c.gaps * dlg->getScaledRowGap()) << c.rows;
        EXPECT_EQ(dlg->getScaledRowGap(), 2);
        // Only this case has more rows than the list can show, so only here must the scroll bar be
        // active.
        if (c.rows == 20) {
            dlg->Show(true);
            vntest::pumpEvents(50);
            EXPECT_TRUE(dlg->getScrollPanel()->getScrollBar()->isActive());
        }
        dlg->Destroy();
        vntest::pumpEvents(10);
    }
}

// Shown as the merge shows it, over a main window: every row's paragraph
// text, wrapped or not, lies whole inside the list, and the list does not
// scroll.
TEST_F(DifferenceDlg, TwoRowsShowWholeWithWrappedParagraphTexts) {
    auto* parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(50, 50), wxSize(1200, 800));
    parent->Show();
    // The long title goes to the first row only, so a tall row and a plain one are measured
    // together.
    const auto list = make(2, L"Interview with a nurse about the first year on the ward");
    auto* dlg = new FusionProjectDifferenceDlg(parent, list);
    // The expectations sit inside the action, so this flag proves that it ran at all.
    bool checked = false;
    vntest::ModalAnswers::pushAction([&](VnDialog&) {
        vntest::pumpEvents(50);
        checked = true;
        VnScrollPanel* scroll = dlg->getScrollPanel();
        const wxRect visible = scroll->GetScreenRect();
        int labels = 0;
        for (wxWindow* child : scroll->getContentPanel()->GetChildren()) {
            auto* label = dynamic_cast<VnLabel*>(child);
            // Titles are set not to wrap; what remains is the paragraph text of each row, hence
            // the count of 2 below.
            if (!label || label->isNoWrap()) continue;
            ++labels;
            const wxRect at = label->GetScreenRect();
            EXPECT_TRUE(visible.Contains(at)) << label->GetLabel() << " at " << at.y << "+" << at.height
                                              << " in " << visible.y << "+" << visible.height;
            EXPECT_GE(at.height, label->GetBestSize().y);
        }
        EXPECT_EQ(labels, 2);
        EXPECT_FALSE(scroll->getScrollBar()->isActive());
        return VnDialog::RESULT_CANCELLED;
    });
    dlg->showModal();
    EXPECT_TRUE(checked);
    dlg->Destroy();
    parent->Destroy();
}

TEST_F(DifferenceDlg, RowsInListOrderWithLongTitlesCut) {
    const std::wstring longTitle(120, L'w');
    const auto list = make(3, longTitle);
    auto* dlg = new FusionProjectDifferenceDlg(nullptr, list);
    dlg->updatePPI();
    const auto& rows = dlg->getRows();
    ASSERT_EQ(rows.size(), 3u);
    auto it = rows.begin();
    EXPECT_EQ(it->first, wxString(longTitle));
    EXPECT_EQ(it->second, "From paragraph 2");
    ++it;
    EXPECT_EQ(it->first, "Text 2");
    // The increment comes first, so this reads the third row: index 2 plus 2 is paragraph 4.
    EXPECT_EQ((++it)->second, "From paragraph 4");
    VnLabel* first = dlg->getTitleLabels().front();
    EXPECT_EQ(first->GetToolTipText(), wxString(longTitle));
    // The title column stays at 250 pixels however long the title is; the tooltip carries the full
    // text.
    EXPECT_EQ(first->GetSize().x, 250);
    EXPECT_TRUE(first->isNoWrap());
    dlg->Destroy();
}

TEST_F(DifferenceDlg, OnlyOkGoesOn) {
    const auto list = make(2);
    struct Case {
        int answer;
        int result;
    } cases[] = {{MessageDlg::ID_OK, 229}, {MessageDlg::ID_CANCEL, 230}, {VnDialog::RESULT_CANCELLED, 230}};
    for (const Case& c : cases) {
        // The list is shared by all cases, but every answer gets a new dialog.
        auto* dlg = new FusionProjectDifferenceDlg(nullptr, list);
        vntest::ModalAnswers::push(c.answer);
        EXPECT_EQ(dlg->showModal(), c.result) << c.answer;
        dlg->Destroy();
    }
    // The close box ends it as Cancel.
    auto* dlg = new FusionProjectDifferenceDlg(nullptr, list);
    dlg->Show(true);
    dlg->Close();
    // The selection is read after Close(), so closing must not delete the dialog; the test does
    // that itself.
    EXPECT_EQ(dlg->getSelection(), 230);
    dlg->Destroy();
}

// Run by scripts/screenshot-edit-dialogs.
TEST_F(DifferenceDlg, Screenshot) {
    // Twenty rows exceed the eleven that fit, so the picture shows the scroll bar as well as a cut
    // title.
    auto list = make(20, L"A very long interview title that does not fit into the title column at all");
    auto* dlg = new FusionProjectDifferenceDlg(nullptr, list);
    dlg->updatePPI();
    dlg->centreOn(nullptr);
    dlg->Show(true);
    vntest::pumpEvents(300);
    vntest::screenshotIfRequested("merge-differences-dialog");
    dlg->Destroy();
}
