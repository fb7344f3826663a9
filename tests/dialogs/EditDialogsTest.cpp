/*
 * Checks the edit dialogs for a code, a group and a text against a real project, judging them by
 * the stored values and by how many commands they add to the project's history. A typed name
 * reaches the project as one command on confirmation, while media and colour choices are commands
 * of their own as soon as they are made. Changes made elsewhere run through the same command
 * classes and come back to an open dialog as a refill or a cancel. Key tests set the faked focus
 * first and then send the key.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <string>
#include <vector>

#include "PreferenceManager.h"
#include "commands/CodeCommand.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStack.h"
#include "commands/DocumentCommand.h"
#include "commands/GroupCommand.h"
#include "controllers/PreferenceEditorController.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/ColourDlg.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/TextEditDlg.h"
#include "editor/Editor.h"
#include "gui/VnButton.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnTextCtrl.h"
#include "style/SharedStyle.h"
#include "support/GuiProjectFixture.h"

namespace {

// The colour the code tree gives its dialog.
const wxColour DEFAULT_CODE_CLR(4, 75, 155);

// Adds an owner frame and a faked keyboard focus to the project fixture. Tests assign the focused
// member themselves, so the results do not depend on whether the window manager really gives the
// test window the focus.
struct EditDialogs : vntest::GuiProjectFixture {
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(500, 400));
        frame->Show();
        // The source reads the member at each call, so a test can move the focus by a plain
        // assignment.
        VnTextCtrl::setFocusSource([this] { return focused; });
        vntest::pumpEvents(20);
    }
    void TearDown() override {
        // The source captures this fixture, so it is taken out before the fixture goes away.
        VnTextCtrl::setFocusSource(nullptr);
        frame->Destroy();
        // Lets the deferred deletion of the frame and its dialogs run while the project still
        // exists; the base TearDown comes after it.
        vntest::pumpEvents(20);
        GuiProjectFixture::TearDown();
    }
    // Tests compare two readings of this count, because the setup commands are in the history as
    // well.
    int commands() const { return CommandRegistry::getCommandStack(project)->getHistoryCount(); }
    // A key-down as the window would receive it, through the event filter.
    static bool key(wxWindow* target, int code, int modifiers = wxMOD_NONE) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        event.SetShiftDown(modifiers & wxMOD_SHIFT);
        event.SetAltDown(modifiers & wxMOD_ALT);
        event.SetEventObject(target);
        event.SetId(target->GetId());
        // True means that a handler took the key and did not skip it.
        return target->GetEventHandler()->ProcessEvent(event);
    }
    static void type(VnTextCtrl* field, const wxString& text) {
        // ChangeValue replaces the whole text without sending wxEVT_TEXT, so a dialog has to find
        // out by itself at commit time whether the text differs.
        field->getTextCtrl()->ChangeValue(text);
    }
    // Sends the field's commit notification (focus left after an edit).
    static void leaveField(VnTextCtrl* field) {
        // The field reports its commit as a wxEVT_TEXT_ENTER carrying its own id, so the event is
        // sent to the VnTextCtrl and not to the inner text control.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(enter);
    }
    // Shows the dialog and lets the display map it: a late map would show
    // it again after a quick hide.
    static void shown(VnDialog* dialog) {
        dialog->Show(true);
        vntest::pumpEvents(40);
    }
    static void press(VnButton* button) {
        // The press is only queued here; the pump delivers it, so its effects can be checked as
        // soon as this helper returns.
        button->onPress();
        vntest::pumpEvents(20);
    }

    wxFrame* frame = nullptr;
    wxWindow* focused = nullptr;
};

}  // namespace

TEST_F(EditDialogs, CodeNameCommitsOnceAsTypedOnOkAndNeverOnEscape) {
    auto a = addCode(L"Alpha");
    addCode(L"Beta");
    // One round of typing and pressing OK, with the number of commands it may add and the name it
    // leaves. The unchanged name costs no command, and both an empty name and the name of another
    // code are accepted as typed.
    struct Case {
        const wchar_t* typed;
        int commands;
        const wchar_t* name;
    } cases[] = {{L"Alpha", 0, L"Alpha"}, {L"Gamma", 1, L"Gamma"}, {L"", 1, L""}, {L"Beta", 1, L"Beta"}};
    auto* dlg = new CodeEditDlg(DEFAULT_CODE_CLR, frame);
    for (const Case& c : cases) {
        // Each round starts from Alpha again. This rename is itself a command, so it has to stand
        // before the count is read.
        CodeCommand::createRenameCodeCommand(a, L"Alpha")->execute();
        dlg->Hide();
        dlg->setCode(a);
        shown(dlg);
        const int before = commands();
        type(dlg->getNameField(), c.typed);
        press(dlg->getOkButton());
        EXPECT_FALSE(dlg->IsShown()) << c.typed;
        EXPECT_EQ(commands() - before, c.commands) << c.typed;
        EXPECT_EQ(a->getName(), c.name);
        EXPECT_EQ(dlg->getCode().lock(), a);  // kept after OK
    }

    // Leaving the edited field commits at once and keeps the dialog open;
    // a later OK adds nothing.
    dlg->setCode(a);
    dlg->Show(true);
    // Read once for both steps: leaving the field adds the one command, and onOk must then find
    // the name unchanged.
    int before = commands();
    type(dlg->getNameField(), "Delta");
    leaveField(dlg->getNameField());
    EXPECT_EQ(a->getName(), L"Delta");
    EXPECT_TRUE(dlg->IsShown());
    dlg->onOk();
    EXPECT_EQ(commands() - before, 1);

    // Escape drops the typing.
    dlg->setCode(a);
    dlg->Show(true);
    before = commands();
    type(dlg->getNameField(), "Epsilon");
    // The focus is the inner text control, the same window that receives the key, and not the
    // VnTextCtrl around it.
    focused = dlg->getNameField()->getTextCtrl();
    key(dlg->getNameField()->getTextCtrl(), WXK_ESCAPE);
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(dlg->getResultId(), VnDialog::RESULT_CANCELLED);
    EXPECT_EQ(a->getName(), L"Delta");
    EXPECT_EQ(commands(), before);
    // Cancelling lets go of the code, unlike OK. The test still holds the code, so an expired
    // pointer here means that the dialog reset its reference, not that the code died.
    EXPECT_TRUE(dlg->getCode().expired());
    EXPECT_EQ(dlg->getNameField()->GetValue(), "");
    dlg->Destroy();
}

TEST_F(EditDialogs, ReturnConfirmsOnlyUnmodifiedAndInTheNameField) {
    auto code = addCode(L"C");
    auto group = addGroup(L"G");
    auto text = addText(L"T");
    auto* codeDlg = new CodeEditDlg(DEFAULT_CODE_CLR, frame);
    GroupEditDlg* groupDlg = GroupEditDlg::create(frame);
    auto* textDlg = new TextEditDlg(frame);
    // Brings the three dialogs to one shape so that the same steps run on each. The load and name
    // members hide the different setters and getters, and stopsClosingOnMove says whether
    // Shift+Return switches off closing on pointer movement.
    struct Subject {
        VnDialog* dialog;
        VnTextCtrl* field;
        Editor* memo;
        std::function<void()> load;
        std::function<std::wstring()> name;
        bool stopsClosingOnMove;
    };
    const Subject subjects[] = {
        {codeDlg, codeDlg->getNameField(), codeDlg->getMemoEditor(), [&] { codeDlg->setCode(code); },
         [&] { return code->getName(); }, true},
        {groupDlg, groupDlg->getNameField(), groupDlg->getMemoEditor(), [&] { groupDlg->setGroup(group); },
         [&] { return group->getName(); }, true},
        {textDlg, textDlg->getTitleField(), textDlg->getMemoEditor(), [&] { textDlg->setText(text); },
         [&] { return text->getTitle(); }, false},
    };
    for (const Subject& s : subjects) {
        SCOPED_TRACE(s.dialog->GetId());
        s.load();
        s.dialog->Show(true);
        wxTextCtrl* entry = s.field->getTextCtrl();

        // Shift+Return goes to the field; only the code and group dialogs
        // stop closing on pointer movement.
        s.dialog->enableAutoCloseOnMousemove(true);
        focused = entry;
        type(s.field, "Renamed");
        key(entry, WXK_RETURN, wxMOD_SHIFT);
        EXPECT_TRUE(s.dialog->IsShown());
        // For the code and group dialogs the flag must now be off, for the text dialog it must
        // still be on.
        EXPECT_EQ(s.dialog->isAutoCloseOnMousemove(), !s.stopsClosingOnMove);
        // It is still on in the text dialog, where a stray pointer movement could close the window
        // during the next steps.
        s.dialog->disableAutoCloseOnMousemove();

        // Return in the memo editor does not confirm.
        focused = s.memo;
        key(s.memo, WXK_RETURN);
        EXPECT_TRUE(s.dialog->IsShown());
        // The typed name is still waiting in the field, so this also shows that neither
        // Shift+Return nor Return in the memo committed it.
        EXPECT_NE(s.name(), L"Renamed");

        // Return and keypad Enter in the field confirm and are consumed.
        for (int code : {WXK_RETURN, WXK_NUMPAD_ENTER}) {
            // The previous confirmation hid the dialog, so each key starts with a fresh load and
            // showing.
            s.load();
            s.dialog->Show(true);
            // The two keys need different names: after the first round the item is already called
            // Renamed, and typing that again would not show that the second key commits.
            type(s.field, code == WXK_RETURN ? "Renamed" : "Again");
            focused = entry;
            EXPECT_TRUE(key(entry, code));
            EXPECT_FALSE(s.dialog->IsShown());
            EXPECT_EQ(s.dialog->getResultId(), VnDialog::RESULT_ACCEPTED);
            EXPECT_EQ(s.name(), code == WXK_RETURN ? L"Renamed" : L"Again");
        }
    }
    // The three pointers have different types, and a braced list in a range-for needs a single
    // one, hence the casts to the base class.
    for (VnDialog* d : {static_cast<VnDialog*>(codeDlg), static_cast<VnDialog*>(groupDlg),
                        static_cast<VnDialog*>(textDlg)})
        d->Destroy();
}

TEST_F(EditDialogs, DeletionsCancelAndOutsideChangesRefill) {
    auto code = addCode(L"Code");
    auto otherCode = addCode(L"Other code");
    auto group = addGroup(L"Group");
    auto otherGroup = addGroup(L"Other group");
    auto text = addText(L"Text");
    auto otherText = addText(L"Other text");
    auto* codeDlg = new CodeEditDlg(DEFAULT_CODE_CLR, frame);
    GroupEditDlg* groupDlg = GroupEditDlg::create(frame);
    auto* textDlg = new TextEditDlg(frame);

    // A rename or recolour of the held code elsewhere replaces the typing.
    codeDlg->setCode(code);
    codeDlg->Show(true);
    type(codeDlg->getNameField(), "typed");
    // The dialog is open with uncommitted typing, so the new name must come from its observer and
    // not from another setCode.
    CodeCommand::createRenameCodeCommand(code, L"Renamed")->execute();
    EXPECT_EQ(codeDlg->getNameField()->GetValue(), "Renamed");
    // The field already shows Renamed, so this checks that the name of another code does not get
    // into it.
    CodeCommand::createRenameCodeCommand(otherCode, L"Other renamed")->execute();
    EXPECT_EQ(codeDlg->getNameField()->GetValue(), "Renamed");
    CodeCommand::createChangeCodeColorCommand(code, wxColour(10, 20, 30), false)->execute();
    EXPECT_EQ(codeDlg->getColourButton()->getInnerClr(), wxColour(10, 20, 30));

    // Only the held group's name counts; its members do not.
    groupDlg->setGroup(group);
    groupDlg->Show(true);
    type(groupDlg->getNameField(), "typed");
    // Inserting a text changes the held group but not its name, so the typing has to survive.
    GroupCommand::createInsertToGroupCommand(group, text)->execute();
    EXPECT_EQ(groupDlg->getNameField()->GetValue(), "typed");
    GroupCommand::createRenameGroupCommand(otherGroup, L"Other renamed")->execute();
    EXPECT_EQ(groupDlg->getNameField()->GetValue(), "typed");
    GroupCommand::createRenameGroupCommand(group, L"Renamed")->execute();
    EXPECT_EQ(groupDlg->getNameField()->GetValue(), "Renamed");

    // Any text's new title makes the text dialog read its own text again.
    textDlg->setText(text);
    textDlg->Show(true);
    type(textDlg->getTitleField(), "typed");
    // Unlike the group dialog, this one also reacts to another item's title: it reads its own
    // unchanged title, and Text replaces the typing.
    DocumentCommand::createSetTitleCommand(otherText, L"Other renamed")->execute();
    EXPECT_EQ(textDlg->getTitleField()->GetValue(), "Text");

    // Deleting any other item cancels and drops what was typed.
    type(codeDlg->getNameField(), "typed");
    type(groupDlg->getNameField(), "typed");
    type(textDlg->getTitleField(), "typed");
    CodeCommand::createDeleteCodeCommand(otherCode)->execute();
    EXPECT_FALSE(codeDlg->IsShown());
    // The code itself lives on, so the pointer is expired because the dialog reset it.
    EXPECT_TRUE(codeDlg->getCode().expired());
    EXPECT_EQ(codeDlg->getNameField()->GetValue(), "");
    // With no code held, the button falls back from the code's colour to white.
    EXPECT_EQ(codeDlg->getColourButton()->getInnerClr(), *wxWHITE);
    // Still the name given by the outside rename: cancelling did not commit the typing.
    EXPECT_EQ(code->getName(), L"Renamed");
    // A deletion reaches the dialog for its own kind of item. The group dialog is still open after
    // a code was deleted, and the text dialog after a group was.
    EXPECT_TRUE(groupDlg->IsShown());
    GroupCommand::createDeleteGroupCommand(otherGroup)->execute();
    EXPECT_FALSE(groupDlg->IsShown());
    EXPECT_TRUE(groupDlg->getGroup().expired());
    EXPECT_EQ(group->getName(), L"Renamed");
    EXPECT_TRUE(textDlg->IsShown());
    DocumentCommand::createDeleteDocumentCommand(otherText)->execute();
    EXPECT_FALSE(textDlg->IsShown());
    EXPECT_TRUE(textDlg->getText().expired());
    EXPECT_EQ(text->getTitle(), L"Text");

    codeDlg->Destroy();
    groupDlg->Destroy();
    textDlg->Destroy();
}

TEST_F(EditDialogs, PositionOffsetIsTheMiddleOfTheNameField) {
    auto* codeDlg = new CodeEditDlg(DEFAULT_CODE_CLR, frame);
    GroupEditDlg* groupDlg = GroupEditDlg::create(frame);
    auto* textDlg = new TextEditDlg(frame);
    // The offset is asked of each concrete dialog, so the calls are wrapped in functions that can
    // sit next to the base pointer in one list.
    const std::vector<std::pair<VnDialog*, std::function<int()>>> subjects = {
        {codeDlg, std::function<int()>([&] { return codeDlg->getDefaultPositionOffset(); })},
        {groupDlg, std::function<int()>([&] { return groupDlg->getDefaultPositionOffset(); })},
        {textDlg, std::function<int()>([&] { return textDlg->getDefaultPositionOffset(); })},
    };
    const VnTextCtrl* fields[] = {codeDlg->getNameField(), groupDlg->getNameField(), textDlg->getTitleField()};
    for (size_t i = 0; i < subjects.size(); ++i) {
        VnDialog* dlg = subjects[i].first;
        // Taken while the dialog has not been shown yet and compared further down with the
        // position measured on screen.
        const int hidden = subjects[i].second();
        dlg->SetPosition(wxPoint(200, 150));
        dlg->Show(true);
        // A window manager may move the window some time after Show, so the test waits for the
        // requested position before it measures.
        vntest::pumpUntil([&] { return dlg->GetScreenPosition() == wxPoint(200, 150); }, 1000);
        const VnTextCtrl* field = fields[i];
        // Distance from the dialog's top to the field's middle. With the dialog at y 150 and a
        // field 24 high at y 190 this gives 190 - 150 + 12 = 52.
        const int expected = field->GetScreenPosition().y - dlg->GetScreenPosition().y + field->GetSize().y / 2;
        EXPECT_EQ(subjects[i].second(), expected) << i;
        EXPECT_EQ(hidden, expected) << i;  // known before the first showing
        // A field at the very top of the dialog, as before any layout, would give exactly half its
        // height, so the value must be larger.
        EXPECT_GT(expected, field->GetSize().y / 2) << i;
        dlg->Destroy();
    }
}

TEST_F(EditDialogs, ColourPopUpOpensBelowTheButtonAndCommitsOnlyANewColour) {
    auto code = addCode(L"C");
    const wxColour start = CLR_CODE_PALETTE[0];
    const wxColour other = CLR_CODE_PALETTE[5];
    CodeCommand::createChangeCodeColorCommand(code, start, false)->execute();
    auto* dlg = new CodeEditDlg(DEFAULT_CODE_CLR, frame);
    dlg->setCode(code);
    dlg->SetPosition(wxPoint(120, 120));
    dlg->Show(true);
    vntest::pumpEvents(30);
    EXPECT_EQ(dlg->getColourButton()->getInnerClr(), start);

    // The answer of the pop-up, the colour selected in it, the commands this may add and the
    // colour afterwards. The order matters: the one case that changes the colour comes last, so
    // the earlier ones all begin at the start colour.
    struct Case {
        int answer;
        wxColour picked;
        int commands;
        wxColour after;
    } cases[] = {{VnDialog::RESULT_CANCELLED, other, 0, start},
                 {VnDialog::RESULT_ACCEPTED, start, 0, start},
                 {VnDialog::RESULT_ACCEPTED, other, 1, other}};
    for (const Case& c : cases) {
        const int before = commands();
        bool below = false;
        bool focusedOnCurrent = false;
        // Queued before the press, since the pop-up opens and takes its answer while press is
        // pumping events. The findings go into locals and are checked once it has returned.
        vntest::ModalAnswers::pushAction([&](VnDialog& shown) {
            auto* colours = dynamic_cast<ColourDlg*>(&shown);
            EXPECT_NE(colours, nullptr);
            // ASSERT_NE cannot be used here, because it returns without a value and this lambda
            // has to return an answer.
            if (!colours) return VnDialog::RESULT_CANCELLED;
            VnButton* button = dlg->getColourButton();
            // The pop-up overlaps the button's last pixel row: for a button at y 200 with height
            // 25 it opens at 224, not 225.
            below = colours->GetPosition().y == button->GetScreenPosition().y + button->GetSize().y - 1;
            // Read before the next line changes the selection, so it shows what the edit dialog
            // had preselected.
            focusedOnCurrent = colours->getSelectedClr() == code->getColour();
            // No swatch is clicked here, so with RESULT_ACCEPTED the edit dialog gets this
            // selection as the picked colour.
            colours->setSelectedClr(c.picked);
            return c.answer;
        });
        press(dlg->getColourButton());
        EXPECT_TRUE(below);
        EXPECT_TRUE(focusedOnCurrent);
        EXPECT_EQ(commands() - before, c.commands) << c.answer;
        EXPECT_EQ(code->getColour(), c.after);
        EXPECT_EQ(dlg->getColourButton()->getInnerClr(), c.after);
        EXPECT_TRUE(dlg->IsShown());
    }
    // The pop-up is kept for the next use.
    ColourDlg* kept = dlg->getColourDlg();
    vntest::ModalAnswers::push(VnDialog::RESULT_CANCELLED);
    press(dlg->getColourButton());
    EXPECT_EQ(dlg->getColourDlg(), kept);
    dlg->Destroy();
}

TEST_F(EditDialogs, GroupDialogAnnouncesTheJumpOnceAfterRenameAndHiding) {
    auto group = addGroup(L"New group");
    GroupEditDlg* dlg = GroupEditDlg::create(frame);
    // Notes what a receiver of the jump finds at the moment it is called. Checking afterwards
    // would not show whether the rename and the hiding came before the announcement.
    struct Listener : ActionListener {
        GroupEditDlg* dlg = nullptr;
        int jumps = 0;
        bool hiddenFirst = false;
        std::wstring nameSeen;
        boost::shared_ptr<Group> dataSeen;
        SlotResult onJump(GroupEditDlgActionSlotData data) {
            ++jumps;
            hiddenFirst = !dlg->IsShown();
            auto* sender = static_cast<GroupEditDlg*>(data.sender);
            // The group is read from the sender during the call, so the dialog must still hold it
            // while announcing.
            dataSeen = sender->getData().group;
            nameSeen = dataSeen ? dataSeen->getName() : L"";
            return NEXT_SLOT;
        }
    } listener;
    listener.dlg = dlg;
    dlg->connectGroupEditDlgAction(GroupEditDlgAction::JUMP_TO_GROUP, &Listener::onJump, &listener);

    enum Way { OK_BUTTON, ENTER, ESCAPE };
    // A jump needs both the flag and a confirmation: Escape with the flag set gives none, and
    // neither does confirming without it.
    struct Case {
        bool jump;
        Way way;
        int jumps;
    } cases[] = {{true, OK_BUTTON, 1}, {true, ENTER, 1}, {true, ESCAPE, 0}, {false, OK_BUTTON, 0}, {false, ENTER, 0}};
    int n = 0;
    for (const Case& c : cases) {
        listener.jumps = 0;
        dlg->Hide();
        // Needed in every round, because the round with Escape leaves the dialog without a group.
        dlg->setGroup(group);
        dlg->setJumpToGroup(c.jump);
        shown(dlg);
        // A new name per round, such as Named 2 in the second, so a listener that ran before the
        // rename would see the old one.
        const wxString name = wxString::Format("Named %d", ++n);
        type(dlg->getNameField(), name);
        focused = dlg->getNameField()->getTextCtrl();
        if (c.way == OK_BUTTON) press(dlg->getOkButton());
        if (c.way == ENTER) key(focused, WXK_RETURN);
        if (c.way == ESCAPE) key(focused, WXK_ESCAPE);
        EXPECT_FALSE(dlg->IsShown()) << n;
        EXPECT_EQ(listener.jumps, c.jumps) << n;
        if (c.jumps) {
            EXPECT_TRUE(listener.hiddenFirst);
            EXPECT_EQ(listener.nameSeen, name.ToStdWstring());
            EXPECT_EQ(listener.dataSeen, group);
        }
        EXPECT_EQ(dlg->isJumpToGroup(), c.jump);  // kept until set again
    }
    dlg->Destroy();
}

TEST_F(EditDialogs, TextDialogMediaChangesAreCommandsAtOnce) {
    auto text = addText(L"Interview");
    // Set up through a command, so the row starts filled and the remove button has something to
    // remove.
    DocumentCommand::createSetMediaCommand(text, L"/media/old/take.wav")->execute();
    auto* dlg = new TextEditDlg(frame);
    dlg->setText(text);
    dlg->SetPosition(wxPoint(100, 100));
    dlg->Show(true);
    vntest::pumpEvents(30);
    EXPECT_EQ(dlg->getMediaLabel()->getText(), "take.wav");
    EXPECT_TRUE(dlg->getRemoveButton()->IsShown());

    // Cancelling the chooser changes nothing.
    vntest::FileAnswers::clear();
    int before = commands();
    press(dlg->getChooseButton());
    EXPECT_EQ(commands(), before);
    // Stops the test here if no request was recorded, since front on an empty list is undefined.
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    const FileChooser::Request& request = vntest::FileAnswers::requests().front();
    // The chooser gets the full path of the current file, not just its folder.
    EXPECT_EQ(request.defaultDir, "/media/old/take.wav");
    EXPECT_EQ(request.message, "Choose a folder");
    // The whole filter is compared, so a change to the media types or their order has to be made
    // here too.
    EXPECT_EQ(request.wildcard,
              "Media files|*.3gpp;*.aac;*.ac3;*.ape;*.dat;*.dss;*.ds2;*.dts;*.flac;*.flv;*.hdmov;*.it;*.m2ts;*.mkv;"
              "*.mkv;*.mo3;*.mod;*.mov;*.mp3;*.mp4;*.mpeg;*.mpg;*.mtm;*.nuv;*.ogg;*.ogm;*.ps;*.s3m;*.ts;*.tta;*.umx;"
              "*.vi;*.vob;*.vorbis;*.wav;*.wma;*.wmv;*.wv;*.xm|All files (*.*)|*.*");
    EXPECT_TRUE(request.style & wxFD_FILE_MUST_EXIST);

    // A chosen file is one set-media command at once.
    vntest::FileAnswers::pushPaths({"/media/new/clip one.mp3"});
    press(dlg->getChooseButton());
    EXPECT_EQ(commands() - before, 1);
    EXPECT_EQ(text->getMediaFile(), L"/media/new/clip one.mp3");
    EXPECT_EQ(dlg->getMediaLabel()->getText(), "clip one.mp3");
    // The label shows just the file name; the tooltip carries the full path.
    EXPECT_EQ(dlg->getMediaLabel()->GetToolTipText(), "/media/new/clip one.mp3");
    EXPECT_TRUE(dlg->getRemoveButton()->IsShown());
    EXPECT_EQ(dlg->getMediaString(), L"/media/new/clip one.mp3");

    // Removing is one command with the empty path; the row keeps its layout.
    dlg->Layout();
    const wxPoint chooseAt = dlg->getChooseButton()->GetPosition();
    const wxPoint removeAt = dlg->getRemoveButton()->GetPosition();
    press(dlg->getRemoveButton());
    // Counted from the same reading as before: one command for the chosen file and one for its
    // removal.
    EXPECT_EQ(commands() - before, 2);
    EXPECT_EQ(text->getMediaFile(), L"");
    EXPECT_EQ(dlg->getMediaLabel()->getText(), "");
    EXPECT_FALSE(dlg->getRemoveButton()->IsShown());
    // Lays the row out again with the remove button hidden. A sizer normally gives away the space
    // of a hidden window, so equal positions show that its place stays reserved.
    dlg->getMediaRow()->Layout();
    EXPECT_EQ(dlg->getChooseButton()->GetPosition(), chooseAt);
    EXPECT_EQ(dlg->getRemoveButton()->GetPosition(), removeAt);

    // Cancelling the dialog afterwards undoes neither.
    dlg->onCancel();
    EXPECT_EQ(commands() - before, 2);
    EXPECT_EQ(text->getMediaFile(), L"");
    dlg->Destroy();
}

TEST_F(EditDialogs, MediaRowStaysWhiteAfterASystemColourChange) {
    auto* dlg = new TextEditDlg(frame);
    // Wrong colours are put in first, so the checks can pass only if the event handler sets them
    // again.
    dlg->getMediaRow()->SetBackgroundColour(*wxBLACK);
    dlg->getMediaLabel()->setTextColor(*wxRED);
    dlg->getChooseButton()->setInnerClr(*wxBLACK);
    wxSysColourChangedEvent event;
    event.SetEventObject(dlg);
    dlg->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(dlg->getMediaRow()->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(dlg->getMediaLabel()->getTextColor(), wxColour(36, 36, 36));
    EXPECT_EQ(dlg->getChooseButton()->getInnerClr(), *wxWHITE);
    EXPECT_EQ(dlg->getRemoveButton()->getInnerClr(), *wxWHITE);

    // The erase handler consumes the event: nothing clears the background.
    wxEraseEvent erase(dlg->GetId());
    erase.SetEventObject(dlg);
    EXPECT_TRUE(dlg->GetEventHandler()->ProcessEvent(erase));
    dlg->Destroy();
}

// Built and destroyed again and again, the dialogs leave no observer or
// registration behind that later changes would reach.
TEST_F(EditDialogs, RepeatedBuildingAndDestroyingLeavesNothingBehind) {
    auto code = addCode(L"C");
    auto group = addGroup(L"G");
    auto text = addText(L"T");
    // These pointers outlive their editors and serve as keys for the registration lookups below,
    // so they must not be dereferenced there.
    std::vector<Editor*> editors;
    for (int round = 0; round < 5; ++round) {
        auto* codeDlg = new CodeEditDlg(DEFAULT_CODE_CLR, frame);
        codeDlg->setCode(code);
        GroupEditDlg* groupDlg = GroupEditDlg::create(frame);
        groupDlg->setGroup(group);
        auto* textDlg = new TextEditDlg(frame);
        textDlg->setText(text);
        for (Editor* e : {codeDlg->getMemoEditor(), groupDlg->getMemoEditor(), textDlg->getMemoEditor()}) {
            EXPECT_TRUE(PreferenceEditorController::getInstance().isRegisteredFor(e, "COMMENT_AS_MONO"));
            EXPECT_TRUE(PreferenceEditorController::getInstance().isRegisteredFor(e, "VISIBLE_CODINGS_IN_COMMENTS"));
            editors.push_back(e);
        }
        // Rounds 1 and 3 show the code dialog and the others do not, so destruction is covered for
        // shown and for never shown windows.
        if (round % 2) codeDlg->Show(true);
        codeDlg->Destroy();
        groupDlg->Destroy();
        textDlg->Destroy();
        // Gives the deferred deletions time to run, since the lookups after the loop expect the
        // registrations to be gone.
        vntest::pumpEvents(10);
    }
    for (Editor* e : editors) {
        EXPECT_FALSE(PreferenceEditorController::getInstance().isRegisteredFor(e, "COMMENT_AS_MONO"));
        EXPECT_FALSE(PreferenceEditorController::getInstance().isRegisteredFor(e, "VISIBLE_CODINGS_IN_COMMENTS"));
    }
    // Sets off the changes that the dialogs and their memo editors react to. There is nothing to
    // compare: an observer left behind would be called on a deleted window. The deletions come
    // last because the other commands need the items.
    CodeCommand::createRenameCodeCommand(code, L"C2")->execute();
    CodeCommand::createChangeCodeColorCommand(code, wxColour(1, 2, 3), false)->execute();
    GroupCommand::createRenameGroupCommand(group, L"G2")->execute();
    DocumentCommand::createSetTitleCommand(text, L"T2")->execute();
    DocumentCommand::createSetMediaCommand(text, L"/x.mp3")->execute();
    mainPrefs->ChangePref("COMMENT_AS_MONO", "1");
    mainPrefs->ChangePref("VISIBLE_CODINGS_IN_COMMENTS", "2");
    CodeCommand::createDeleteCodeCommand(code)->execute();
    GroupCommand::createDeleteGroupCommand(group)->execute();
    DocumentCommand::createDeleteDocumentCommand(text)->execute();
    vntest::pumpEvents(20);
}

// Run by scripts/screenshot-edit-dialogs.
TEST_F(EditDialogs, Screenshots) {
    auto code = addCode(L"Coping strategies");
    CodeCommand::createChangeCodeColorCommand(code, CLR_CODE_PALETTE[3], false)->execute();
    auto group = addGroup(L"Interviews 2024");
    auto text = addText(L"Interview with a nurse");
    DocumentCommand::createSetMediaCommand(text, L"/home/researcher/recordings/nurse-interview.mp3")->execute();
    // Makes the owner large enough to lie behind the dialogs placed at x 80 and x 460.
    frame->SetSize(wxSize(1200, 700));

    auto* codeDlg = new CodeEditDlg(DEFAULT_CODE_CLR, frame);
    codeDlg->setCode(code);
    codeDlg->SetPosition(wxPoint(80, 80));
    codeDlg->Show(true);
    vntest::pumpEvents(100);
    // The pop-up has to be really visible for the picture, so it runs its own event loop instead
    // of taking a queued answer.
    vntest::ModalAnswers::runRealLoops(true);
    // The press is queued first, so the pop-up's own loop runs this.
    codeDlg->getColourButton()->onPress();
    wxTheApp->CallAfter([&] {
        vntest::pumpUntil([&] { return codeDlg->getColourDlg() && codeDlg->getColourDlg()->IsShown(); }, 2000);
        vntest::pumpEvents(300);
        vntest::screenshotIfRequested("code-edit-dialog");
        // Ends the pop-up's loop; until then the pumpEvents call that delivered the press cannot
        // return.
        if (ColourDlg* colours = codeDlg->getColourDlg()) colours->onCancel();
    });
    vntest::pumpEvents(100);
    // Back to queued answers as soon as the one real pop-up is closed.
    vntest::ModalAnswers::runRealLoops(false);
    codeDlg->Destroy();

    auto* textDlg = new TextEditDlg(frame);
    textDlg->setText(text);
    textDlg->SetPosition(wxPoint(80, 80));
    textDlg->Show(true);
    GroupEditDlg* groupDlg = GroupEditDlg::create(frame);
    groupDlg->setGroup(group);
    groupDlg->SetPosition(wxPoint(460, 80));
    groupDlg->Show(true);
    vntest::pumpEvents(400);
    vntest::screenshotIfRequested("text-and-group-edit-dialogs");
    textDlg->Destroy();
    groupDlg->Destroy();
}
