/*
 * Runs the program's update check against a local HTTP server and an installation in a temporary
 * folder. The server answers from the fixture's news, archive and signature at the time of each
 * request, so a test changes the offer by assigning to them before it calls updateCheck. The
 * user's reply is queued in ModalAnswers. Tests that must not launch an installer replace hooks in
 * UpdateArchive::process(), which is global and is put back after each test. The outcome is read
 * from the return value, the upgrade number, the messages shown and the content of the installed
 * program.
 */
#include <gtest/gtest.h>
#include <wx/log.h>

#include <boost/filesystem.hpp>

#include "Constants.h"
#include "Main.h"
#include "PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "support/GuiTestUtils.h"
#include "support/UpdateService.h"
#include "utils/UpdateArchive.h"
#include "utils/UpdateClient.h"
#include "utils/Urls.h"

namespace fs = boost::filesystem;
using vntest::TarEntry;
using Server = vntest::LocalHttpServer;

namespace {

// The cast is unchecked: wxTheApp must already be a Varnolith object when a test runs.
Varnolith* app() { return static_cast<Varnolith*>(wxTheApp); }

// Everything lies below one top folder, which is dropped on installation:
// varnolith-4.0/bin/varnolith replaces bin/varnolith.
std::vector<TarEntry> goodEntries() {
    return {
        {"varnolith-4.0/", '5', "", ""},
        {"varnolith-4.0/bin/", '5', "", ""},
        {"varnolith-4.0/bin/varnolith", '0', "new program", ""},
    };
}

// An installation in a temporary folder, a service offering version 4.0
// and the test key as the update key.
class UpdateCheckTest : public ::testing::Test {
protected:
    // The preferences come before initUrls, so that the server's address is in place when the URLs
    // are set up. The archive is signed with the private half of the key stored as
    // DEPLOY_UPDATE_KEY, so an unchanged fixture passes the signature check.
    void SetUp() override {
        // Log lines of earlier tests come out as message boxes, which would
        // take the scripted answers.
        wxLog::FlushActive();
        vntest::ModalAnswers::clear();
        fs::create_directories(install / "bin");
        vntest::writeFileBytes(install / "bin" / "varnolith", "old program");
        fs::create_directories(updateDir);
        mainPrefs->ChangePref(UPDATE_DIR, wxString::FromUTF8(updateDir.string()));
        mainPrefs->ChangePref("DEPLOY_UPDATE_HOST", wxString(server.hostAndPort()));
        mainPrefs->ChangePref("DEPLOY_UPDATE_KEY", wxString(vntest::publicKeySetting("test-key.pub.pem")));
        Urls::initUrls(false);
        archive = vntest::makeTarGz(goodEntries());
        signature = vntest::sign(archive, "test-key.pem");
    }
    // Both are global and outlast the fixture. Hooks set by a test refer to its local variables,
    // which are gone by now, so they must not stay installed.
    void TearDown() override {
        Urls::UPDATE_URL.clear();
        UpdateArchive::process() = savedProcess;
    }
    wxString executableDirectory() const { return wxString::FromUTF8((install / "bin").string() + "/"); }
    std::string installedProgram() const { return vntest::readFileBytes(install / "bin" / "varnolith"); }
    // Looks the message up in the language preferences, so the check does not depend on the
    // wording.
    bool errorShown() const {
        const auto& shown = vntest::ModalAnswers::shownTitles();
        return std::find(shown.begin(), shown.end(), languagePrefs->GetPref("ERROR_START_UPDATE")) != shown.end();
    }

    wxLogNull quiet;  // the log lines would otherwise end in message boxes
    vntest::UiTextsAndPrefs texts;
    vntest::TempDir dir;
    fs::path install = dir.file("install");
    fs::path updateDir = dir.file("update");
    std::string news = "NEW VERSION: 4.0";
    std::string archive;
    std::optional<std::string> signature;
    // The signature is tested for first, so an address with both marks gets the signature.
    // Otherwise "&u=" selects the archive, and anything else gets the news. A missing signature
    // gives status 404 with an empty body. Declared after the strings it reads, the server is
    // destroyed before them.
    Server server{[this](Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) {
        const std::string uri = request.getURI();
        if (uri.find("sig=1") != std::string::npos) {
            if (!signature) response.setStatusAndReason(Poco::Net::HTTPResponse::HTTP_NOT_FOUND);
            Server::answer(response, signature.value_or(""));
        } else {
            Server::answer(response, uri.find("&u=") != std::string::npos ? archive : news);
        }
    }};
    // Copied while the fixture is built, before a test body can replace a hook.
    UpdateArchive::Process savedProcess = UpdateArchive::process();
};

}  // namespace

TEST_F(UpdateCheckTest, SignedArchiveIsUnpackedOverTheInstallation) {
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    int upgrade = -1;
    EXPECT_TRUE(app()->updateCheck(executableDirectory(), upgrade));
    EXPECT_EQ(upgrade, 2);
    EXPECT_FALSE(errorShown());
    // The real hooks are in use here, and the files may be replaced after updateCheck has
    // returned, so the test waits up to 10 seconds.
    EXPECT_TRUE(vntest::pumpUntil([&] { return installedProgram() == "new program"; }, 10000));
    EXPECT_FALSE(fs::exists(install / "varnolith-4.0"));
    EXPECT_TRUE(fs::exists(updateDir / "VnUpdate.tar.gz")) << "the archive stays";
}

TEST_F(UpdateCheckTest, ArchiveThatFailsTheChecksIsNeverUnpacked) {
    const std::string good = archive;
    std::string changed = good;
    // Flips the lowest bit of the middle byte. The length stays the same, and the signature used
    // with it is still that of the unchanged archive.
    changed[changed.size() / 2] ^= 0x01;
    // "top/.." cancels out and the second ".." leaves the target folder, so unpacking into install
    // would write dir/escaped. This archive is signed correctly, so its member path is what must
    // get it refused.
    const std::string unsafe = vntest::makeTarGz({{"top/../../escaped", '0', "x", ""}});
    struct Case {
        const char* what;
        std::string archive;
        std::optional<std::string> signature;
    };
    const Case cases[] = {
        {"a changed byte", changed, vntest::sign(good, "test-key.pem")},
        {"another key", good, vntest::sign(good, "other-key.pem")},
        {"no signature", good, std::nullopt},
        {"a member leading out", unsafe, vntest::sign(unsafe, "test-key.pem")},
    };
    int started = 0;
    // Counts launches instead of making them; a count of 0 at the end shows that each refusal came
    // before the installer was started.
    UpdateArchive::process().start = [&](const std::vector<std::string>&) {
        ++started;
        return 0L;
    };
    for (const Case& c : cases) {
        archive = c.archive;
        signature = c.signature;
        // Without clearing, the error of the previous case would satisfy errorShown() for this
        // one.
        vntest::ModalAnswers::clear();
        vntest::ModalAnswers::push(MessageDlg::ID_YES);
        int upgrade = -1;
        EXPECT_FALSE(app()->updateCheck(executableDirectory(), upgrade)) << c.what;
        EXPECT_TRUE(errorShown()) << c.what;
    }
    EXPECT_EQ(started, 0);
    EXPECT_EQ(installedProgram(), "old program");
    EXPECT_FALSE(fs::exists(dir.file("escaped")));
}

TEST_F(UpdateCheckTest, InstallerThatNeverRunsIsReported) {
    std::vector<int> sleeps;
    // The second hook answers false every time, and the third records each wait instead of
    // sleeping. updateCheck therefore gives up after five waits of 500 ms, 2.5 seconds in all,
    // without the test taking that long.
    UpdateArchive::process() = {[](const std::vector<std::string>&) { return 0L; }, [](long) { return false; },
                                [&](int ms) { sleeps.push_back(ms); }};
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    int upgrade = -1;
    EXPECT_FALSE(app()->updateCheck(executableDirectory(), upgrade));
    EXPECT_EQ(sleeps, std::vector<int>(5, 500));
    EXPECT_TRUE(errorShown());
}

TEST_F(UpdateCheckTest, NoOfferAcceptedMeansNothingToInstall) {
    struct Case {
        std::string news;
        int answer;
        int upgrade;
    };
    // An upgrade of 2 appears both for a declined offer and for empty news, so the number alone
    // does not tell whether there was an offer. "UPGRADE 4" yields 4.
    const Case cases[] = {{"NEW VERSION: 4.0", MessageDlg::ID_NO, 2}, {"UPGRADE 4", 0, 4}, {"", 0, 2}};
    int started = 0;
    UpdateArchive::process().start = [&](const std::vector<std::string>&) {
        ++started;
        return 0L;
    };
    for (const Case& c : cases) {
        news = c.news;
        vntest::ModalAnswers::clear();
        // An answer of 0 means that no reply is queued for the case.
        if (c.answer) vntest::ModalAnswers::push(c.answer);
        // Starts at -1, a value no case expects, so a call that left it unset would be noticed.
        int upgrade = -1;
        EXPECT_FALSE(app()->updateCheck(executableDirectory(), upgrade)) << c.news;
        EXPECT_EQ(upgrade, c.upgrade) << c.news;
        EXPECT_FALSE(errorShown()) << c.news;
    }
    EXPECT_EQ(started, 0);
}
