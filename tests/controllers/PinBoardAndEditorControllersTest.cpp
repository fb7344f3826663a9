// The controllers of the pin board's button, of a search bar with its
// editors, and of the editor preferences.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include "controllers/MainFramePinBoardController.h"
#include "controllers/PreferenceEditorController.h"
#include "controllers/SearchBarEditorController.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "Fonts.h"
#include "gui/VnButton.h"
#include "pins/PinBoard.h"
#include "support/GuiProjectFixture.h"

namespace {

// The frame is the parent of the windows the tests create through it, so they go with it in
// TearDown and no test deletes its editors.
class EditorControllersTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "frame", wxDefaultPosition, wxSize(600, 400));
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        vntest::pumpEvents(20);
        GuiProjectFixture::TearDown();
    }
    Editor* newEditor() { return new Editor(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200)); }
    wxFrame* frame = nullptr;
};

TEST_F(EditorControllersTest, ThePinBoardButtonFollowsTheBoard) {
    // Created without a parent, the board does not belong to the fixture's frame, so the test has
    // to destroy it itself.
    PinBoard* board = PinBoard::getInstance(nullptr);
    auto* button = new VnButton(frame, wxID_ANY, wxString("PINBOARD"), wxALIGN_CENTER);
    button->enableToggleButton(true);
    MainFramePinBoardController controller;
    controller.setPinBoardBtn(button);
    controller.setPinBoard(board);

    // The press goes through the controller, which shows the board; the switched state of the
    // button must then agree with it.
    button->onPress();
    EXPECT_TRUE(board->IsShown());
    EXPECT_TRUE(button->isSwitched());
    button->onPress();
    EXPECT_FALSE(board->IsShown());
    EXPECT_FALSE(button->isSwitched());

    // The board closing by itself (its close button, Escape) switches the
    // button off.
    board->Show(true);
    EXPECT_TRUE(button->isSwitched());
    board->Hide();
    EXPECT_FALSE(button->isSwitched());
    board->Destroy();
    // Destroying a top-level window only schedules its deletion. Events are pumped until the board
    // has left that list, so it does not linger into the next test. The condition only compares
    // the pointer and does not touch the board.
    vntest::pumpUntil([board] { return !wxTheApp->IsScheduledForDestruction(board); });
}

TEST_F(EditorControllersTest, ASearchBarFollowsItsCurrentEditor) {
    auto* bar = new SearchBar(frame);
    SearchBarEditorController controller;
    controller.setSearchBar(bar);
    Editor* a = newEditor();
    Editor* b = newEditor();
    Editor* c = newEditor();
    controller.addEditor(a);
    controller.addEditor(b);
    // The first editor added becomes the current one, and adding b does not take that over.
    EXPECT_EQ(controller.getCurrentEditor(), a);
    EXPECT_TRUE(bar->IsEnabled());

    b->activate(true);
    EXPECT_EQ(controller.getCurrentEditor(), b);
    // c takes over both roles of b: its position in the list, giving {a, c}, and being the current
    // editor.
    controller.replaceEditor(b, c);
    EXPECT_EQ(controller.getCurrentEditor(), c);
    EXPECT_EQ(controller.getEditors(), (std::vector<Editor*>{a, c}));
    // b still exists as a child of the frame, so it can be activated, but the controller must no
    // longer react to it.
    b->activate(true);  // no longer followed
    EXPECT_EQ(controller.getCurrentEditor(), c);

    // Removing the current editor makes a remaining one current, here a, so the bar keeps a target
    // as long as an editor is left.
    controller.removeEditor(c);
    EXPECT_EQ(controller.getCurrentEditor(), a);
    // Shown on purpose, so that the hiding caused by removing the last editor can be observed.
    bar->Show(true);
    controller.removeEditor(a);
    EXPECT_EQ(controller.getCurrentEditor(), nullptr);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(bar->IsEnabled());

    controller.addEditor(a);
    controller.addEditor(b);
    controller.removeAllEditors();
    EXPECT_TRUE(controller.getEditors().empty());
    EXPECT_EQ(controller.getCurrentEditor(), nullptr);
    EXPECT_FALSE(bar->IsEnabled());
}

TEST_F(EditorControllersTest, EditorPreferencesApplyOnRegistrationAndOnChange) {
    auto& controller = PreferenceEditorController::getInstance();
    Editor* view = newEditor();
    Editor* memo = newEditor();
    // The preferences are set before any editor is registered, so the first checks can only hold
    // if registering itself applies the current values.
    mainPrefs->ChangePref("FIXED_WIDTH_MODE", "1");
    mainPrefs->ChangePref("TEXT_AS_MONO", "0");
    mainPrefs->ChangePref("COMMENT_AS_MONO", "0");
    mainPrefs->ChangePref("VISIBLE_CODINGS_IN_EDITOR", "4");
    mainPrefs->ChangePref("VISIBLE_CODINGS_IN_COMMENTS", "1");
    for (const char* key : {"TEXT_AS_MONO", "VISIBLE_CODINGS_IN_EDITOR", "FIXED_WIDTH_MODE"})
        controller.registerFor(view, key);
    // The memo gets only the two comment keys. It therefore ignores fixed width and the text
    // settings, just as the view ignores the comment ones.
    for (const char* key : {"VISIBLE_CODINGS_IN_COMMENTS", "COMMENT_AS_MONO"}) controller.registerFor(memo, key);

    // Fixed width on at registration: monospaced, 62 characters a line.
    EXPECT_TRUE(view->isMonoEnabled());
    EXPECT_EQ(view->getFixedWidth(), PreferenceEditorController::FIXED_WIDTH_CHARS);
    EXPECT_FALSE(memo->isMonoEnabled());

    // Text mono off while fixed width is on keeps the view monospaced.
    mainPrefs->ChangePref("TEXT_AS_MONO", "1");
    // The value was 0 already, so it goes to 1 first to make this a real change that reaches the
    // editor.
    mainPrefs->ChangePref("TEXT_AS_MONO", "0");
    EXPECT_TRUE(view->isMonoEnabled());
    mainPrefs->ChangePref("FIXED_WIDTH_MODE", "0");
    EXPECT_FALSE(view->isMonoEnabled());
    // -1 stands for no fixed width.
    EXPECT_EQ(view->getFixedWidth(), -1);

    mainPrefs->ChangePref("COMMENT_AS_MONO", "1");
    EXPECT_TRUE(memo->isMonoEnabled());
    EXPECT_FALSE(view->isMonoEnabled());

    mainPrefs->ChangePref("VISIBLE_CODINGS_IN_EDITOR", "2");
    // Each editor follows its own key: the view goes from 4 to 2 while the memo stays at 1.
    EXPECT_EQ(view->getMaxUnderlines(), 2);
    EXPECT_EQ(memo->getMaxUnderlines(), 1);
    // Not a number: no rows.
    mainPrefs->ChangePref("VISIBLE_CODINGS_IN_EDITOR", "many");
    EXPECT_EQ(view->getMaxUnderlines(), 0);

    // The controller is a shared instance that outlives these editors, so each registration is
    // taken back with the same key before TearDown destroys them.
    for (const char* key : {"TEXT_AS_MONO", "VISIBLE_CODINGS_IN_EDITOR", "FIXED_WIDTH_MODE"})
        controller.deregisterFor(view, key);
    for (const char* key : {"VISIBLE_CODINGS_IN_COMMENTS", "COMMENT_AS_MONO"}) controller.deregisterFor(memo, key);
    EXPECT_FALSE(controller.isRegisteredFor(view, "TEXT_AS_MONO"));
    // Deregistered editors hear nothing more.
    mainPrefs->ChangePref("VISIBLE_CODINGS_IN_EDITOR", "3");
    // The 0 left by the unreadable value remains, which shows that the new 3 did not arrive.
    EXPECT_EQ(view->getMaxUnderlines(), 0);
}

// A change that leaves the editor's font as it was does not set it again
// (setting a font lays the editor out anew).
TEST_F(EditorControllersTest, AnUnchangedMonospaceRuleKeepsTheFont) {
    auto& controller = PreferenceEditorController::getInstance();
    Editor* view = newEditor();
    auto text = DocumentRegistry::createText(L"T", {L"some words"}, project);
    DocumentRegistry::insert(text, -1, project, false);
    // The editor gets real content and is rendered, so that a change of font has something to lay
    // out.
    view->addText(text, 0, 0, false, nullptr);
    view->renderAll(false, wxString());
    mainPrefs->ChangePref("FIXED_WIDTH_MODE", "1");
    mainPrefs->ChangePref("TEXT_AS_MONO", "1");
    for (const char* key : {"TEXT_AS_MONO", "FIXED_WIDTH_MODE"}) controller.registerFor(view, key);
    ASSERT_TRUE(view->isMonoEnabled());
    // Taken after registration, because applying the preferences there may itself lay the editor
    // out.
    const int layouts = view->getLayoutCount();
    mainPrefs->ChangePref("TEXT_AS_MONO", "0");
    EXPECT_TRUE(view->isMonoEnabled());
    // Either preference is enough for a monospaced font. With fixed width still on, switching the
    // other off changes nothing, so the count must stay equal.
    EXPECT_EQ(view->getLayoutCount(), layouts);
    mainPrefs->ChangePref("FIXED_WIDTH_MODE", "0");
    EXPECT_FALSE(view->isMonoEnabled());
    // Now both are off, the font really changes, and the count has to grow. This also proves that
    // the counter reacts to font changes at all.
    EXPECT_GT(view->getLayoutCount(), layouts);
    for (const char* key : {"TEXT_AS_MONO", "FIXED_WIDTH_MODE"}) controller.deregisterFor(view, key);
}

}  // namespace
