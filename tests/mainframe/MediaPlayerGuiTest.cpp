// The media player on its real back end, without sound hardware: a short
// silent WAV written by the test plays, pauses, seeks and stops; a broken
// file is reported; without a back end every play request ends in a notice.
#include "mainframe/MediaPlayer.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PreferenceManager.h"
#include "support/GuiTestUtils.h"
#include "support/MediaFiles.h"
#include "support/TestUtils.h"

namespace {

// Fixture of a visible frame, a temporary directory and one clip. The tests build the player
// themselves, since the back end is chosen in its constructor and one test needs a different one.
class MediaPlayerTest : public ::testing::Test {
protected:
    // Limit for one wait, not a delay that is always spent. It lies far above the clip's 6000 ms,
    // so a slow load does not fail a test.
    static constexpr int WAIT_MS = 20000;

    // Silent audio is chosen before any player exists. A failed ASSERT here makes gtest skip the
    // test body, so no test runs against a clip that was not written; TearDown still runs.
    void SetUp() override {
        vntest::useSilentAudio();
        frame = new wxFrame(nullptr, wxID_ANY, "media", wxDefaultPosition, wxSize(300, 200));
        frame->Show();
        vntest::pumpEvents(20);
        wav = wxString(dir.path().string()) + "/interview.wav";
        ASSERT_TRUE(vntest::writeSilentWav(wav, 6000));
    }
    void TearDown() override {
        // The player was built on the frame, so it is released while the frame still exists.
        // Destroy only schedules the deletion of a top-level window; the pump afterwards gives it
        // the chance to happen.
        player.reset();
        frame->Destroy();
        vntest::pumpEvents(10);
    }
    bool waitFor(const std::function<bool()>& done) { return vntest::pumpUntil(done, WAIT_MS); }
    std::wstring wavPath() const { return wav.ToStdWstring(); }

    vntest::UiTextsAndPrefs texts;
    vntest::TempDir dir;
    wxFrame* frame = nullptr;
    wxString wav;
    std::unique_ptr<MediaPlayer> player;
};

}  // namespace

TEST_F(MediaPlayerTest, PlaysPausesSeeksAndStopsAWav) {
    player = std::make_unique<MediaPlayer>(frame);
    // -1 means that nothing is loaded. A loaded file that has not started reports 0 instead, as
    // the open test shows.
    EXPECT_EQ(player->getPosition(), -1);
    player->playFile(wavPath());
    EXPECT_TRUE(player->isMediaLoaded());
    // Playback starts asynchronously, so both conditions are polled: isPlaying alone could hold
    // before the clip moves, and 300 ms shows that the position really advances.
    ASSERT_TRUE(waitFor([&] { return player->isPlaying() && player->getPosition() >= 300; }))
        << player->getPosition();
    EXPECT_TRUE(player->isOpen(wavPath()));
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);

    player->pause();
    ASSERT_TRUE(waitFor([&] { return !player->isPlaying(); }));
    // Sampled only once isPlaying is false. A clip still running would move about 200 ms during
    // the pump, well outside the tolerance of 50.
    const long paused = player->getPosition();
    vntest::pumpEvents(200);
    EXPECT_NEAR(player->getPosition(), paused, 50);

    // Forward and rewind move by PLAYER_SEEK and return it.
    EXPECT_EQ(player->forward(), 2000);
    // The return value is the step, not the new position, and the seek itself completes later. So
    // the target paused + 2000 is polled with a margin of 100 on either side.
    ASSERT_TRUE(waitFor([&] { return player->getPosition() >= paused + 1900; })) << player->getPosition();
    EXPECT_LE(player->getPosition(), paused + 2100);
    // Changed between two calls on the same player: the step is read from the preferences on use,
    // not kept from construction. Forward 2000 and back 1000 leave the clip near paused + 1000,
    // hence the bounds 900 and 1100.
    mainPrefs->ChangePref("PLAYER_SEEK", "1000");
    EXPECT_EQ(player->rewind(), 1000);
    ASSERT_TRUE(waitFor([&] { return player->getPosition() <= paused + 1100; })) << player->getPosition();
    EXPECT_GE(player->getPosition(), paused + 900);

    // Playing the open file from a position seeks there.
    player->playFileOn(wavPath(), 4000);
    // The clip was paused near paused + 1000, so reaching 4000 while playing shows both the seek
    // and the restart.
    ASSERT_TRUE(waitFor([&] { return player->isPlaying() && player->getPosition() >= 4000; }))
        << player->getPosition();

    player->stop();
    // Stopping is awaited before clear, so the checks below see the effect of clear alone: the
    // position returns to -1 and the path is forgotten.
    ASSERT_TRUE(waitFor([&] { return !player->isPlaying(); }));
    player->clear();
    EXPECT_EQ(player->getPosition(), -1);
    EXPECT_FALSE(player->isMediaLoaded());
    EXPECT_FALSE(player->isOpen(wavPath()));
}

TEST_F(MediaPlayerTest, PlayFileOnLoadsAndStartsAtThePosition) {
    player = std::make_unique<MediaPlayer>(frame);
    player->playFileOn(wavPath(), 3000);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying() && player->getPosition() >= 3000; }))
        << player->getPosition();
    // The clip lasts 6000 ms, so the upper bound leaves 2500 ms for slow polling and still rules
    // out a start close to the end.
    EXPECT_LT(player->getPosition(), 5500);

    // Run to the end; it plays again afterwards.
    player->playFileOn(wavPath(), 5700);
    // Only 300 ms remain from 5700. The position has to stay near the end once playing stops; a
    // player that jumped back to 0 would never meet this condition.
    ASSERT_TRUE(waitFor([&] { return !player->isPlaying() && player->getPosition() >= 5900; }))
        << player->getPosition();
    player->playFileOn(wavPath(), 1000);
    // The old end position also satisfies >= 1000, so isPlaying is the part that proves the
    // restart.
    ASSERT_TRUE(waitFor([&] { return player->isPlaying() && player->getPosition() >= 1000; }))
        << player->getPosition();

    // A negative position plays from the start.
    player->playFileOn(wavPath(), -500);
    // The clip had already passed 1000, so a position below 900 can only come from a seek back and
    // not from simply playing on.
    ASSERT_TRUE(waitFor([&] { return player->isPlaying() && player->getPosition() < 900; })) << player->getPosition();
}

// Unlike playFile, open returns only when loading has been decided, so the state is checked at
// once without waitFor. Opening the same path again succeeds as well, and isOpen compares the path
// rather than just asking whether something is loaded.
TEST_F(MediaPlayerTest, OpenWaitsUntilTheFileIsReady) {
    player = std::make_unique<MediaPlayer>(frame);
    ASSERT_TRUE(player->open(wavPath()));
    EXPECT_TRUE(player->isOpen(wavPath()));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getPosition(), 0);
    EXPECT_TRUE(player->open(wavPath()));
    EXPECT_FALSE(player->isOpen(L"/elsewhere.wav"));
}

TEST_F(MediaPlayerTest, AFileThatCannotBePlayedIsReportedAndForgotten) {
    player = std::make_unique<MediaPlayer>(frame);
    const wxString broken = wxString(dir.path().string()) + "/broken.mp3";
    wxFFile(broken, "w").Write("media");
    std::vector<MediaPlayer::Request> requests;
    // The observer is static and captures the local vector by reference. It must be taken off
    // before this function can return, so that happens ahead of the first ASSERT, which leaves the
    // function on failure.
    MediaPlayer::setRequestObserver([&](const MediaPlayer::Request& r) { requests.push_back(r); });

    player->playFileOn(broken.ToStdWstring(), 1000);
    MediaPlayer::setRequestObserver(nullptr);
    // The load error of a play request arrives through the event loop, so the notice is waited
    // for.
    ASSERT_TRUE(waitFor([] { return vntest::ModalAnswers::shownCount() == 1; }));
    const wxString shown = vntest::ModalAnswers::shownTitles().back();
    EXPECT_TRUE(shown.StartsWith(broken + " could not be loaded. This issue may be caused by:")) << shown;
    EXPECT_TRUE(shown.Contains("wrong path to media file - Please check association to the transcript")) << shown;
    EXPECT_TRUE(shown.Contains("a suitable codec is missing on your system")) << shown;
    EXPECT_FALSE(player->isMediaLoaded());
    EXPECT_EQ(player->getPosition(), -1);
    // The request is recorded with its position although the file never loads, and exactly once:
    // the failure causes no second attempt.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].milliseconds, 1000);

    // A missing file the same; open says no.
    const std::wstring missing = wxString(wxString(dir.path().string()) + "/gone.wav").ToStdWstring();
    // Here the notice is already up when open returns, which is why the count is compared without
    // waiting. It is 2 because the notice for the broken file is still counted.
    EXPECT_FALSE(player->open(missing));
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 2);
    EXPECT_TRUE(vntest::ModalAnswers::shownTitles().back().StartsWith(wxString(missing)));

    // The player still plays a good file afterwards.
    player->playFile(wavPath());
    ASSERT_TRUE(waitFor([&] { return player->isPlaying() && player->getPosition() > 0; }));
}

TEST_F(MediaPlayerTest, WithoutABackEndEveryPlayRequestEndsInTheNotice) {
    // Each pass starts with cleared answers, so the expected number of notices is 2 both times.
    for (const wxString backend : {wxString(), wxString("NoSuchMediaBackend")}) {
        vntest::ModalAnswers::clear();
        // The new player is complete before the assignment destroys the one of the previous pass,
        // so for a moment two players share the frame.
        player = std::make_unique<MediaPlayer>(frame, backend);
        player->playFile(wavPath());
        player->playFileOn(wavPath(), -20);
        ASSERT_EQ(vntest::ModalAnswers::shownCount(), 2) << backend;
        for (const wxString& shown : vntest::ModalAnswers::shownTitles())
            EXPECT_EQ(shown, "There is currently no media-playback on this platform available");
        EXPECT_FALSE(player->open(wavPath()));
        EXPECT_FALSE(player->isOpen(wavPath()));
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->getPosition(), -1);
        EXPECT_FALSE(player->isMediaLoaded());
        // The seek calls return the configured step even when there is nothing to move, so the
        // result does not tell whether a seek took place.
        EXPECT_EQ(player->forward(), 2000);
        mainPrefs->ChangePref("PLAYER_SEEK", "750");
        EXPECT_EQ(player->forward(), 750);
        EXPECT_EQ(player->rewind(), 750);
        // The next pass expects 2000 from its first forward again, so the preference is put back
        // inside the loop.
        mainPrefs->ChangePref("PLAYER_SEEK", "2000");
        player->clear();
        EXPECT_EQ(player->getPosition(), -1);
    }
}

TEST_F(MediaPlayerTest, TheLoadErrorWithAnEmptyPathStillNamesBothCauses) {
    // A static call, so no player is needed. The path is simply put in front of the fixed text,
    // which then begins with the blank that normally follows the path.
    MediaPlayer::showErrorMessage(L"");
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    const wxString shown = vntest::ModalAnswers::shownTitles().back();
    EXPECT_TRUE(shown.StartsWith(" could not be loaded. This issue may be caused by:")) << shown;
    EXPECT_TRUE(shown.Contains("wrong path to media file")) << shown;
    EXPECT_TRUE(shown.Contains("a suitable codec is missing")) << shown;
}
