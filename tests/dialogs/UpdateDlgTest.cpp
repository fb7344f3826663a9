/*
 * Runs the update dialog against a local HTTP server and checks what it returns, asks for, writes
 * to disk and logs. getUpdate first sends a news request; when the answer offers a version and the
 * queued modal answer is YES, it fetches the archive and then its signature into the temporary
 * folder. The fixture's handle() plays the service and picks its reply from the request's query.
 * Preferences, the addresses in Urls, the client's limits and the modal answers are shared by the
 * whole process, so a test sets them before getUpdate, and calls Urls::initUrls after changing the
 * host.
 */
#include <gtest/gtest.h>
#include <wx/log.h>

#include <cstdlib>
#include <thread>

#include <Poco/Net/HTTPClientSession.h>

#include "Constants.h"
#include "PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/UpdateDlg.h"
#include "support/GuiTestUtils.h"
#include "support/UpdateService.h"
#include "utils/UpdateClient.h"
#include "utils/Urls.h"

namespace fs = boost::filesystem;
using Server = vntest::LocalHttpServer;
using Request = Poco::Net::HTTPServerRequest;
using Response = Poco::Net::HTTPServerResponse;

namespace {

// Everything the log receives while it lives.
class CapturedLog : public wxLog {
public:
    // SetActiveTarget hands back the target it replaces. The destructor puts that one back, so
    // these objects must end in the reverse order of their creation.
    CapturedLog() : previous(wxLog::SetActiveTarget(this)) {}
    ~CapturedLog() override { wxLog::SetActiveTarget(previous); }
    std::string text;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { text += message.utf8_string() + "\n"; }

private:
    wxLog* previous;
};

// A service that answers the news request with `news`, the archive request
// with `archive` and the signature request with `signature`.
class UpdateDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages of earlier tests came out when the log was taken over.
        vntest::ModalAnswers::clear();
        saved = UpdateClient::limits();
        // Short, so that the stalled download gives up soon. limits() is shared by the process,
        // which is why the old values are kept and put back in TearDown.
        UpdateClient::limits().timeout = std::chrono::milliseconds(300);
        mainPrefs->ChangePref(UPDATE_DIR, wxString::FromUTF8(dir.path().string()));
        mainPrefs->ChangePref("DEPLOY_UPDATE_HOST", wxString(server.hostAndPort()));
        // Has to follow the change of the host preference; until it runs, the addresses do not
        // point at this server.
        Urls::initUrls(false);
    }
    void TearDown() override {
        UpdateClient::limits() = saved;
        // The address names this test's server, which ends with the fixture; later tests must not
        // ask there.
        Urls::UPDATE_URL.clear();
        server.release();
    }
    void handle(Request& request, Response& response) {
        const std::string uri = request.getURI();
        // Asked before "&u=", because the signature request holds both: "?os=lin&u=4.0&sig=1". The
        // news request, "?os=lin&v=3.4.5", holds neither and falls through to the last branch.
        if (uri.find("sig=1") != std::string::npos) {
            Server::answer(response, signature);
        } else if (uri.find("&u=") != std::string::npos) {
            if (cutArchive) {
                Server::answerCut(response, archive.substr(0, archive.size() / 2), archive.size());
            } else if (stallArchive) {
                // Announces the full length but sends half, 25000 of 50000 bytes in the test that
                // uses it. The client goes on waiting for the rest until its timeout of 300 ms.
                response.setContentLength64(static_cast<Poco::Int64>(archive.size()));
                response.send() << archive.substr(0, archive.size() / 2) << std::flush;
                server.stall();
            } else {
                Server::answer(response, archive);
            }
        } else {
            Server::answer(response, news);
        }
    }
    fs::path archivePath() const { return dir.file("VnUpdate.tar.gz"); }

    // First: no log line of these tests reaches the toolkit's message boxes.
    CapturedLog log;
    vntest::UiTextsAndPrefs texts;
    vntest::TempDir dir;
    std::string news;
    std::string archive = std::string(5000, 'z');
    std::string signature = "signature bytes";
    bool cutArchive = false;
    bool stallArchive = false;
    // Declared after the fields that handle() reads, so that it starts when they are ready and is
    // gone before they are.
    Server server{[this](Request& request, Response& response) { handle(request, response); }};
    UpdateClient::Limits saved;
};

}  // namespace

TEST_F(UpdateDlgTest, AnswersWithoutOfferShowAtMostTheirMessage) {
    struct Case {
        std::string answer;
        int result;
        int upgradeVersion;
        const char* shown;  // the text of the one notification, or none
    };
    // The keywords count in capitals only, so "message: lower case" is ignored. 2 is the upgrade
    // version of a dialog that was told none. Of an UPGRADE answer the number is taken, also
    // behind a word or before a line end ("UPGRADE version 5\n" gives 5); without a number it is
    // 0.
    const Case cases[] = {
        {"", UpdateDlg::RESULT_NOTHING, 2, nullptr},
        {"message: lower case", UpdateDlg::RESULT_NOTHING, 2, nullptr},
        {"SOMETHING ELSE", UpdateDlg::RESULT_NOTHING, 2, nullptr},
        {"MESSAGE: Maintenance on Friday", UpdateDlg::RESULT_NOTHING, 2, "Maintenance on Friday"},
        {"UPGRADE 4", UpdateDlg::RESULT_UPGRADE, 4, nullptr},
        {"UPGRADE version 5\n", UpdateDlg::RESULT_UPGRADE, 5, nullptr},
        {"UPGRADE soon", UpdateDlg::RESULT_UPGRADE, 0, nullptr},
    };
    for (const Case& c : cases) {
        news = c.answer;
        vntest::ModalAnswers::clear();
        // A new dialog for each case, so that the upgrade version of one answer cannot show up in
        // the next.
        auto* dlg = new UpdateDlg();
        EXPECT_EQ(dlg->getUpdate("3.4.5"), c.result) << c.answer;
        EXPECT_EQ(dlg->getUpgradeVersion(), c.upgradeVersion) << c.answer;
        EXPECT_FALSE(dlg->isOpenedAtLeastOnce()) << c.answer;
        ASSERT_EQ(vntest::ModalAnswers::shownCount(), c.shown ? 1 : 0) << c.answer;
        if (c.shown) {
            EXPECT_EQ(vntest::ModalAnswers::shownTitles().front(), c.shown);
        }
        dlg->Destroy();
    }
    EXPECT_FALSE(fs::exists(archivePath()));
    for (const vntest::SeenRequest& request : server.requests())
        EXPECT_EQ(request.target, "/vnq/update/?os=lin&v=3.4.5");
}

TEST_F(UpdateDlgTest, TestSwitchAndMissingHostDecideWhereToAsk) {
    news = "MESSAGE: hi";
    Urls::initUrls(true);
    auto* dlg = new UpdateDlg();
    dlg->getUpdate("3.4.5");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/vnq/update/test/?os=lin&v=3.4.5");

    mainPrefs->ChangePref("DEPLOY_UPDATE_HOST", wxString());
    Urls::initUrls(false);
    // A missing host counts as no news, unlike a host that cannot be reached, which gives
    // RESULT_FAILED.
    EXPECT_EQ(dlg->getUpdate("3.4.5"), UpdateDlg::RESULT_NOTHING);
    EXPECT_EQ(server.requests().size(), 1u) << "no host: no request";
    dlg->Destroy();
}

TEST_F(UpdateDlgTest, DeclinedOfferDownloadsNothing) {
    news = "NEW VERSION: 4.0";
    vntest::ModalAnswers::push(MessageDlg::ID_NO);
    auto* dlg = new UpdateDlg();
    EXPECT_EQ(dlg->getUpdate("3.4.5"), UpdateDlg::RESULT_DECLINED);
    EXPECT_FALSE(dlg->isOpenedAtLeastOnce());
    EXPECT_FALSE(fs::exists(archivePath()));
    EXPECT_EQ(server.requests().size(), 1u);
    dlg->Destroy();
}

TEST_F(UpdateDlgTest, AcceptedOfferDownloadsArchiveAndSignature) {
    news = "NEW VERSION: 4.0";
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    auto* dlg = new UpdateDlg();
    EXPECT_EQ(dlg->getUpdate("3.4.5"), UpdateDlg::RESULT_LOADED);
    EXPECT_TRUE(dlg->isOpenedAtLeastOnce());
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(vntest::readFileBytes(archivePath()), archive);
    EXPECT_EQ(vntest::readFileBytes(dir.file("VnUpdate.tar.gz.sig")), signature);
    // Arrived in one read: one step from 0 to 100.
    EXPECT_EQ(dlg->getProgressBar()->GetValue(), 100);
    EXPECT_EQ(dlg->getProgressSteps(), 1);
    // News, archive, signature, in this order. The 4.0 in the download requests comes from the
    // text of the offer.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].target, "/vnq/update//?os=lin&u=4.0");
    EXPECT_EQ(requests[2].target, "/vnq/update//?os=lin&u=4.0&sig=1");
    dlg->Destroy();
}

TEST_F(UpdateDlgTest, BrokenOffOrStalledDownloadFails) {
    news = "NEW VERSION: 4.0";
    archive = std::string(50000, 'z');
    for (bool cut : {true, false}) {
        cutArchive = cut;
        stallArchive = !cut;
        // Left over from an earlier download. Beside a broken archive it would pass for that
        // archive's signature, so a failed download has to remove it.
        vntest::writeFileBytes(dir.file("VnUpdate.tar.gz.sig"), "old signature");
        vntest::ModalAnswers::push(MessageDlg::ID_YES);
        auto* dlg = new UpdateDlg();
        EXPECT_EQ(dlg->getUpdate("3.4.5"), UpdateDlg::RESULT_FAILED) << (cut ? "cut" : "stalled");
        EXPECT_FALSE(dlg->IsShown());
        EXPECT_FALSE(fs::exists(dir.file("VnUpdate.tar.gz.sig"))) << "no signature for a broken archive";
        dlg->Destroy();
    }
}

TEST_F(UpdateDlgTest, UnreachableServiceFailsSilently) {
    mainPrefs->ChangePref("DEPLOY_UPDATE_HOST", wxString("127.0.0.1:1"));
    Urls::initUrls(false);
    // Drops the lines that the set-up logged, so that the check below sees those of getUpdate
    // alone.
    log.text.clear();
    auto* dlg = new UpdateDlg();
    EXPECT_EQ(dlg->getUpdate("3.4.5"), UpdateDlg::RESULT_FAILED);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);
    EXPECT_EQ(log.text, "");
    dlg->Destroy();
}

TEST_F(UpdateDlgTest, ProxyIsUsedButNeverLogged) {
    news = "NEW VERSION: 4.0";
    mainPrefs->ChangePref(PROXY, wxString("agent:TopSecret99@") + server.hostAndPort());
    // Names under .invalid never resolve, so the update can load only through the proxy, whose
    // part the test server plays. The request line shows it: a proxy is sent the whole address,
    // not just the path.
    mainPrefs->ChangePref("DEPLOY_UPDATE_HOST", wxString("updates.invalid"));
    Urls::initUrls(false);
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    log.text.clear();
    auto* dlg = new UpdateDlg();
    const int result = dlg->getUpdate("3.4.5");
    dlg->Destroy();
    // Poco keeps this setting for the whole process. It is reset before the first check, because a
    // failing ASSERT leaves the test at once and later tests would still use the proxy.
    Poco::Net::HTTPClientSession::setGlobalProxyConfig({});
    EXPECT_EQ(result, UpdateDlg::RESULT_LOADED);
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests()[0].target, "http://updates.invalid:80/vnq/update/?os=lin&v=3.4.5");
    // Shows that the log was captured at all; without it the two checks below would pass on an
    // empty log.
    EXPECT_NE(log.text.find("UPDATE-PATH: "), std::string::npos);
    EXPECT_EQ(log.text.find("TopSecret99"), std::string::npos) << log.text;
    EXPECT_EQ(log.text.find("agent"), std::string::npos) << log.text;
}

TEST_F(UpdateDlgTest, ProgressDialogCannotBeCancelled) {
    auto* dlg = new UpdateDlg();
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_FALSE(dlg->isAutoCloseOnMouseclick());
    EXPECT_FALSE(dlg->isAutoCloseOnMousemove());
    EXPECT_EQ(dlg->GetSize(), wxSize(368, 74));
    EXPECT_EQ(dlg->getProgressBar()->GetRange(), 100);
    EXPECT_EQ(dlg->getProgressBar()->GetName(), "gauge");

    dlg->Show();
    vntest::pumpEvents(20);
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(dlg->getProgressBar());
    dlg->handleEvent(escape);
    // Neither Escape nor Close may hide the dialog, so the test has to end it with Destroy.
    dlg->Close();
    vntest::pumpEvents(20);
    EXPECT_TRUE(dlg->IsShown());
    dlg->Destroy();
}

// For review by eye (scripts/screenshot-update): the progress dialog while
// the service holds back the second half of the archive.
TEST(UpdateDlgScreenshot, ProgressDialogMidDownload) {
    // Does without the fixture, whose timeout of 300 ms would break off the download during the
    // pause of 800 ms below.
    CapturedLog log;
    vntest::UiTextsAndPrefs texts;
    vntest::TempDir dir;
    mainPrefs->ChangePref(UPDATE_DIR, wxString::FromUTF8(dir.path().string()));
    const std::string archive(100000, 'z');
    const char* screenshotDir = std::getenv("VN_SCREENSHOT_DIR");
    bool taken = false;
    Server server([&](Request& request, Response& response) {
        const std::string uri = request.getURI();
        if (uri.find("sig=1") != std::string::npos) return Server::answer(response, "sig");
        if (uri.find("&u=") == std::string::npos) return Server::answer(response, "NEW VERSION: 4.0");
        response.setContentLength64(static_cast<Poco::Int64>(archive.size()));
        std::ostream& out = response.send();
        // 100000 * 45 / 100 = 45000 bytes, so the bar stands at about 45 percent in the picture.
        out << archive.substr(0, archive.size() * 45 / 100) << std::flush;
        // The program waits for the rest; the screen shows the dialog meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        if (screenshotDir && *screenshotDir)
            taken = std::system(("import -window root '" + std::string(screenshotDir) +
                                 "/update-progress-mid-download.png' >/dev/null 2>&1")
                                    .c_str()) == 0;
        // Sent after the screenshot command has ended, so taken is set before getUpdate can
        // return.
        out << archive.substr(archive.size() * 45 / 100) << std::flush;
    });
    mainPrefs->ChangePref("DEPLOY_UPDATE_HOST", wxString(server.hostAndPort()));
    Urls::initUrls(false);
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    auto* dlg = new UpdateDlg();
    EXPECT_EQ(dlg->getUpdate("3.4.5"), UpdateDlg::RESULT_LOADED);
    dlg->Destroy();
    Urls::UPDATE_URL.clear();
    if (screenshotDir && *screenshotDir) {
        EXPECT_TRUE(taken);
    }
}
