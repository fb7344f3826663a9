// Where the media file chooser of the text dialog opens in the running
// program under a window manager: from the pencil button of the shown text
// dialog, and from the play key's question on a text without a media file,
// which asks with a text dialog that is never shown.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <sstream>

#include "dialogs/MessageDlg.h"
#include "dialogs/TextEditDlg.h"
#include "dialogs/TextToolPopup.h"
#include "dialogs/ToolPopup.h"
#include "editor/Block.h"
#include "gui/VnButton.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "support/RealDialogs.h"
#include "support/RealMainWindow.h"

namespace {

std::string describe(const wxRect& r) {
    std::ostringstream out;
    out << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
    return out.str();
}

// The faults of the chooser as the user saw it: it belongs to the expected
// window, which is on the screen, lies across that window's middle (the
// window manager centres it there, as far as the screen lets it) and lies
// whole in the work area.
std::string chooserFaults(const vntest::ShownFileChooser::Seen& seen, wxWindow* expected) {
    std::ostringstream out;
    if (!seen.seen) return "the chooser did not come on the screen\n";
    if (seen.transientFor != expected)
        out << "the chooser belongs to "
            << (seen.transientFor ? wxString(seen.transientFor->GetClassInfo()->GetClassName()).utf8_string()
                                  : std::string(seen.transientForOther ? "another window" : "no window"))
            << "\n";
    if (!seen.transientForMapped) out << "the chooser's window is not on the screen\n";
    const int centre = seen.frame.x + seen.frame.width / 2;
    const wxRect& over = seen.transientForFrame;
    if (seen.transientForMapped && (centre < over.x || centre >= over.x + over.width))
        out << "the chooser " << describe(seen.frame) << " is not over its window " << describe(over) << "\n";
    if (!seen.workArea.Contains(seen.frame))
        out << "the chooser " << describe(seen.frame) << " leaves the work area " << describe(seen.workArea) << "\n";
    return out.str();
}

std::function<void(wxDialog&)> screenshotAs(const std::string& name) {
    return [name](wxDialog&) { vntest::screenshotIfRequested(name); };
}

class MediaChooserPlace : public vntest::WithWindowManager<vntest::RealMainWindow> {
protected:
    void TearDown() override {
        vntest::FileAnswers::clear();
        WithWindowManager::TearDown();
    }
    TextEditDlg* textDialog() const { return frame->getTextManager()->getTextEditDlg(); }
    TextLabel* row() const { return frame->getTextManager()->findTextLabel(text()); }

    void openTheText() {
        ASSERT_NE(row(), nullptr);
        clickAt(centreOf(row()));
        ASSERT_TRUE(vntest::pumpUntil(
            [&] { return editor()->getStartBlock() && editor()->getStartBlock()->getDocument() == text(); }, WAIT));
    }
};

// The pencil button of the shown text dialog: the chooser is the text
// dialog's own, over it.
TEST_F(MediaChooserPlace, FromThePencilButtonOverTheTextDialog) {
    moveTo(centreOf(row()) + wxPoint(0, 1));
    TextToolPopup* tools = frame->getTextManager()->getToolPopup();
    ASSERT_TRUE(vntest::pumpUntil([&] { return tools->IsShown() && tools->getAssignedText().lock() == text(); }, WAIT));
    clickAt(centreOf(ToolPopup::getItemFromSizer(ToolPopup::EDIT_ID, tools->getItemSizer())));
    ASSERT_TRUE(vntest::pumpUntil([&] { return textDialog()->IsShownOnScreen(); }, WAIT));
    vntest::pumpEvents(300);

    vntest::ShownFileChooser::Seen seen;
    {
        vntest::ShownFileChooser shown(screenshotAs("media-chooser-pencil"));
        clickAt(centreOf(textDialog()->getChooseButton()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return shown.seen().seen; }, WAIT));
        seen = shown.seen();
        vntest::pumpEvents(200);
    }
    EXPECT_EQ(chooserFaults(seen, textDialog()), "");
    EXPECT_TRUE(textDialog()->IsShown());
    EXPECT_TRUE(text()->getMediaFile().empty());
}

// The play key on a text without a media file, answered YES: the text
// dialog that asks is never shown, so the chooser opens over the main
// window that holds the editor.
TEST_F(MediaChooserPlace, FromThePlayKeysQuestionOverTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(openTheText());
    clickAt(editor()->ClientToScreen(wxPoint(40, 20)));
    vntest::pumpEvents(200);

    vntest::ShownFileChooser::Seen seen;
    {
        vntest::ShownFileChooser shown(screenshotAs("media-chooser-play"));
        // The question on the screen, answered by a click on its YES.
        wxString question;
        vntest::RealDialogAnswer yes(
            [&](VnDialog& dialog) {
                auto* message = dynamic_cast<MessageDlg*>(&dialog);
                if (!message) return;
                question = message->getMessageText();
                for (VnButton* button : message->getButtons())
                    if (button->GetId() == MessageDlg::ID_YES) clickAt(centreOf(button));
            });
        keys.pressSymbol(XK_F9);
        ASSERT_TRUE(vntest::pumpUntil([&] { return shown.seen().seen; }, WAIT)) << "question: " << question;
        seen = shown.seen();
        vntest::pumpEvents(200);
        EXPECT_TRUE(yes.answeredByKeys());
        EXPECT_EQ(question, "No media file associated. Do you want to associate a media file to the transcript?");
    }
    EXPECT_EQ(chooserFaults(seen, frame), "");
    EXPECT_FALSE(textDialog()->IsShown());
    EXPECT_TRUE(text()->getMediaFile().empty());
}

}  // namespace
