// Playing a transcript's media file from the caret: the position estimated
// from the timestamps around it, the question for a missing media file, and
// the two hotkeys.
#include <gtest/gtest.h>

#include <wx/ffile.h>

#include <vector>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "controllers/PlaybackEditorController.h"
#include "data/Memo.h"
#include "dialogs/MessageDlg.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "mainframe/MediaPlayer.h"
#include "panels/PanelTestSupport.h"
#include "support/GuiProjectFixture.h"
#include "support/TestUtils.h"

namespace {

wxKeyEvent keyDown(int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    return event;
}

// n words "w1 w2 … wn " starting at the given number.
std::wstring words(int from, int n) {
    std::wstring out;
    for (int i = from; i < from + n; ++i) out += L"w" + std::to_wstring(i) + L" ";
    return out;
}

class PlaybackTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        vntest::initHotkeysOnce();
        vntest::ModalAnswers::clear();
        vntest::FileAnswers::clear();
        frame = new wxFrame(nullptr, wxID_ANY, "playback", wxDefaultPosition, wxSize(600, 400));
        editor = new Editor(frame, wxID_ANY, wxDefaultPosition, wxSize(500, 300));
        frame->Show();
        vntest::pumpEvents(20);
        // Without a back end: every play request ends in the player's notice.
        player = std::make_unique<MediaPlayer>(frame, wxString());
        controller().setMediaPlayer(player.get());
        controller().addEditor(editor);
        MediaPlayer::setRequestObserver([this](const MediaPlayer::Request& r) { requests.push_back(r); });
    }
    void TearDown() override {
        MediaPlayer::setRequestObserver(nullptr);
        controller().setMediaPlayer(nullptr);
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    static PlaybackEditorController& controller() { return PlaybackEditorController::getInstance(); }

    // A text of the content with the timestamps (position, milliseconds);
    // each timestamp stands on a marker character of the content.
    boost::shared_ptr<Text> transcript(const std::wstring& content, const std::vector<std::pair<int, long>>& stamps) {
        auto text = DocumentRegistry::createText(L"T", {content}, project);
        DocumentRegistry::insert(text, -1, project, false);
        for (const auto& [position, millis] : stamps) text->insertTimestamp(position, millis);
        return text;
    }
    // A readable media file for the text.
    wxString mediaFile() {
        const wxString path = wxString(dir.path().string()) + "/interview.mp3";
        wxFFile(path, "w").Write("media");
        return path;
    }
    void showWithCaret(const boost::shared_ptr<Document>& doc, int caret) {
        editor->clear();
        editor->addText(doc, 0, 0, false, nullptr);
        editor->renderAll(false, wxString());
        editor->setCaretPosition(caret, doc);
        editor->activate(true);
    }
    void pressPlay() {
        wxKeyEvent play = keyDown(WXK_F9);
        EXPECT_FALSE(controller().handleEvent(play));
    }

    vntest::TempDir dir;
    wxFrame* frame = nullptr;
    Editor* editor = nullptr;
    std::unique_ptr<MediaPlayer> player;
    std::vector<MediaPlayer::Request> requests;
};

}  // namespace

TEST_F(PlaybackTest, ThePositionIsEstimatedWordByWordWithFourWordsOfLeadIn) {
    const std::wstring marker = L"\uF475";
    // First timestamp (00:00:10) after 20 words; the caret after the 20th word.
    const std::wstring first = words(1, 20);
    auto t1 = transcript(first + marker + L" tail", {{int(first.size()), 10000}});
    EXPECT_EQ(PlaybackEditorController::estimatePosition(*t1, int(first.size()) - 1), 8000);

    // 00:01:00 (on the first of the 30 words) and 00:01:30 after them.
    const std::wstring head = L"intro ";
    const int at60 = int(head.size());
    const std::wstring between = words(1, 30);
    auto t2 = transcript(head + between + marker + L" end", {{at60, 60000}, {int(head.size() + between.size()), 90000}});
    const int start = int(head.size());
    EXPECT_EQ(PlaybackEditorController::estimatePosition(*t2, start + int(words(1, 10).size())), 66000);
    EXPECT_EQ(PlaybackEditorController::estimatePosition(*t2, start + int(words(1, 3).size())), 60000);
    // After the last timestamp: no position, the file plays from its start.
    EXPECT_EQ(PlaybackEditorController::estimatePosition(*t2, int(head.size() + between.size()) + 2), -1);
}

TEST_F(PlaybackTest, TheHotkeyPlaysTheCaretsPositionOfAReadableMediaFile) {
    const std::wstring first = words(1, 20);
    auto text = transcript(first + L"\uF475 tail", {{int(first.size()), 10000}});
    text->setMediaFile(mediaFile().ToStdWstring());
    showWithCaret(text, int(first.size()) - 1);
    ASSERT_EQ(controller().getCurrentEditor(), editor);
    pressPlay();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, text->getMediaFile());
    EXPECT_EQ(requests[0].milliseconds, 8000);
    // This player has no back end: its notice is all the user sees.
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_EQ(vntest::ModalAnswers::shownTitles().back(),
              "There is currently no media-playback on this platform available");

    // Play/pause: never playing here, so it steps back and plays.
    wxKeyEvent playPause = keyDown(WXK_F4);
    EXPECT_FALSE(controller().handleEvent(playPause));
    EXPECT_EQ(requests.size(), 2u);

    // After the last timestamp the file plays without a position.
    showWithCaret(text, text->getContentLength());
    pressPlay();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].milliseconds, -1);
}

TEST_F(PlaybackTest, APointerClickOnATimestampPlaysFromIt) {
    // "ab " then a timestamp mark at 00:01:01, then " cd".
    auto text = transcript(L"ab \uF475 cd", {{3, 61000}});
    text->setMediaFile(mediaFile().ToStdWstring());
    showWithCaret(text, 0);
    frame->Raise();
    vntest::pumpEvents(20);
    // Where the editor places its only block, and the label inside it.
    wxPoint origin;
    Block* block = editor->getBlockOnPoint(wxPoint(0, 0), &origin);
    ASSERT_NE(block, nullptr);
    const wxRect before = block->getCaretRectOn(3);
    const wxRect after = block->getCaretRectOn(4);
    const wxPoint onLabel(origin.x + (before.x + after.x) / 2,
                          origin.y + before.y + before.height / 2 - editor->getViewRect().y);

    vntest::Pointer pointer;
    pointer.moveTo(editor->ClientToScreen(onLabel));
    pointer.press();
    pointer.release();
    ASSERT_TRUE(vntest::pumpUntil([&] { return !requests.empty(); }, 3000)) << "no play request";
    EXPECT_EQ(requests[0].path, text->getMediaFile());
    EXPECT_EQ(requests[0].milliseconds, 61000);
    EXPECT_EQ(requests.size(), 1u);

    // A click on the text beside the label plays nothing.
    requests.clear();
    pointer.moveTo(editor->ClientToScreen(wxPoint(origin.x + before.x - 10, onLabel.y)));
    pointer.press();
    pointer.release();
    ASSERT_TRUE(vntest::pumpUntil([&] { return !editor->isClicked(); }, 3000)) << "the click was not reported";
    vntest::pumpEvents(20);
    EXPECT_TRUE(requests.empty());
}

TEST_F(PlaybackTest, AMissingMediaFileIsAskedForFirst) {
    auto text = transcript(words(1, 5), {});
    showWithCaret(text, 3);

    // NO: nothing more.
    vntest::ModalAnswers::push(MessageDlg::ID_NO);
    pressPlay();
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_EQ(vntest::ModalAnswers::shownTitles().back(),
              "No media file associated. Do you want to associate a media file to the transcript?");
    EXPECT_TRUE(vntest::FileAnswers::requests().empty());

    // YES: the edit dialog's file chooser assigns a file, which then plays.
    const wxString path = mediaFile();
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    vntest::FileAnswers::pushPaths({path});
    pressPlay();
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    // The text dialog that asks is never shown: the chooser belongs to the
    // window that holds the editor, which is on the screen.
    EXPECT_EQ(vntest::FileAnswers::requests()[0].parent, frame);
    EXPECT_EQ(wxString(text->getMediaFile()), path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(wxString(requests[0].path), path);

    // A file that went away is named in the question.
    text->setMediaFile((wxString(dir.path().string()) + "/gone.mp3").ToStdWstring());
    vntest::ModalAnswers::push(MessageDlg::ID_NO);
    pressPlay();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_NE(vntest::ModalAnswers::shownTitles().back().find("File gone.mp3 does not exist"), wxString::npos)
        << vntest::ModalAnswers::shownTitles().back();
}

TEST_F(PlaybackTest, AMemoCaretNeverPlaysAndTheHotkeysAreConsumedWithoutAnEditor) {
    auto owner = addCode(L"K");
    auto memo = DocumentRegistry::createMemo(owner, std::list<std::wstring>{L"memo words here"});
    showWithCaret(memo, 3);
    pressPlay();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);

    editor->Destroy();
    vntest::pumpEvents(10);
    EXPECT_EQ(controller().getCurrentEditor(), nullptr);
    pressPlay();
    wxKeyEvent playPause = keyDown(WXK_F4);
    EXPECT_FALSE(controller().handleEvent(playPause));
    wxKeyEvent other = keyDown('A');
    EXPECT_TRUE(controller().handleEvent(other));
    EXPECT_TRUE(requests.empty());
}
