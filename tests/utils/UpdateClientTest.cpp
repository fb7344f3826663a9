#include <gtest/gtest.h>

#include <Poco/Net/HTTPClientSession.h>

#include <sstream>

#include "DeploymentSettings.h"
#include "PreferenceManager.h"
#include "support/UpdateService.h"
#include "utils/UpdateClient.h"
#include "utils/Urls.h"
#include "support/MainPrefsScope.h"

namespace {

using Server = vntest::LocalHttpServer;
using Request = Poco::Net::HTTPServerRequest;
using Response = Poco::Net::HTTPServerResponse;


// Short waits for the tests of stalls and cut transfers.
class ShortLimits {
public:
    ShortLimits() : saved(UpdateClient::limits()) { UpdateClient::limits().timeout = std::chrono::milliseconds(300); }
    ~ShortLimits() { UpdateClient::limits() = saved; }

private:
    UpdateClient::Limits saved;
};

wxString urlOf(const Server& server, const std::string& path) { return "http://" + server.hostAndPort() + path; }

}  // namespace

TEST(ProxySetting, SplitsAtTheLastAtSignAndTheOuterColons) {
    struct Case {
        const char* value;
        const char* host;
        unsigned port;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {"user:secret@proxy.local:3128", "proxy.local", 3128, "user", "secret"},
        // No at sign: the whole value names the proxy and the credentials.
        {"proxy.local:3128", "proxy.local", 3128, "proxy.local", "3128"},
        // A colon in the password: only its part after the last colon.
        {"user:pa:ss@h:1", "h", 1, "user", "ss"},
        // An at sign in the password ends the credentials there.
        {"user:p@ss@h:2", "h", 2, "user", "p"},
        {"", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        const ProxySetting setting = ProxySetting::parse(c.value);
        EXPECT_EQ(setting.host, c.host) << c.value;
        EXPECT_EQ(setting.port, c.port) << c.value;
        EXPECT_EQ(setting.user, c.user) << c.value;
        EXPECT_EQ(setting.password, c.password) << c.value;
    }
}

TEST(Urls, UpdateAddressFollowsTheHostSettingAndTheTestSwitch) {
    {
        MainPrefsScope prefs{preferenceMap()};
        Urls::initUrls(false);
        EXPECT_TRUE(Urls::UPDATE_URL.empty()) << "no host configured: no address at all";
    }
    preferenceMap values;
    values["DEPLOY_UPDATE_HOST"] = "updates.test:8080";
    MainPrefsScope prefs(values);
    Urls::initUrls(false);
    EXPECT_EQ(Urls::UPDATE_URL, L"http://updates.test:8080/vnq/update/");
    Urls::initUrls(true);
    EXPECT_EQ(Urls::UPDATE_URL, L"http://updates.test:8080/vnq/update/test/");
    Urls::UPDATE_URL.clear();
}

TEST(UpdateClient, RequestTargetKeepsThePathAndEncodesOnlyWhatCouldEndTheLine) {
    EXPECT_EQ(UpdateClient::requestTarget("http://h:1/vnq/update/?os=lin&v=3.4.5"), "/vnq/update/?os=lin&v=3.4.5");
    EXPECT_EQ(UpdateClient::requestTarget("http://h/vnq/update//?os=lin&u=4.0"), "/vnq/update//?os=lin&u=4.0");
    EXPECT_EQ(UpdateClient::requestTarget("http://h/p?u=4.0\r\nX: y"), "/p?u=4.0%0D%0AX:%20y");
    EXPECT_EQ(UpdateClient::requestTarget("http://h"), "/");
}

TEST(UpdateClient, FetchReturnsOnlyCompleteAnswersWithStatus200) {
    ShortLimits limits;
    Server server([&](Request& request, Response& response) {
        const std::string uri = request.getURI();
        if (uri.find("missing") != std::string::npos) {
            response.setStatusAndReason(Poco::Net::HTTPResponse::HTTP_NOT_FOUND);
            Server::answer(response, "MESSAGE: not here");
        } else if (uri.find("cut") != std::string::npos) {
            Server::answerCut(response, "MESSAGE: par", 100);
        } else if (uri.find("stall") != std::string::npos) {
            response.setContentLength64(100);
            response.send() << "MESSAGE: " << std::flush;
            server.stall();
        } else {
            Server::answer(response, "MESSAGE: hello");
        }
    });
    EXPECT_EQ(UpdateClient::fetch(urlOf(server, "/vnq/update/?os=lin&v=3.4.5"), 1000), "MESSAGE: hello");
    EXPECT_EQ(server.requests().at(0).target, "/vnq/update/?os=lin&v=3.4.5");

    EXPECT_FALSE(UpdateClient::fetch(urlOf(server, "/missing"), 1000));
    EXPECT_FALSE(UpdateClient::fetch(urlOf(server, "/cut"), 1000));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(UpdateClient::fetch(urlOf(server, "/stall"), 1000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    server.release();
    EXPECT_FALSE(UpdateClient::fetch(urlOf(server, "/ok"), 5)) << "longer than allowed";
    EXPECT_FALSE(UpdateClient::fetch("http://127.0.0.1:1/nobody-listens", 1000));
    EXPECT_FALSE(UpdateClient::fetch("ftp://127.0.0.1/", 1000));
}

TEST(UpdateClient, DownloadWritesBlocksAndTellsCompleteFromBroken) {
    ShortLimits limits;
    const std::string archive(20000, 'a');
    Server server([&](Request& request, Response& response) {
        const std::string uri = request.getURI();
        if (uri.find("missing") != std::string::npos) {
            response.setStatusAndReason(Poco::Net::HTTPResponse::HTTP_NOT_FOUND);
            Server::answer(response, "");
        } else if (uri.find("cut") != std::string::npos) {
            Server::answerCut(response, archive.substr(0, 9000), archive.size());
        } else if (uri.find("stall") != std::string::npos) {
            response.setContentLength64(static_cast<Poco::Int64>(archive.size()));
            response.send() << archive.substr(0, 9000) << std::flush;
            server.stall();
        } else {
            Server::answer(response, archive);
        }
    });

    std::ostringstream out;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    EXPECT_EQ(UpdateClient::download(urlOf(server, "/ok"), out,
                                     [&](std::int64_t received, std::int64_t expected) {
                                         progress.emplace_back(received, expected);
                                     }),
              UpdateClient::Download::Complete);
    EXPECT_EQ(out.str(), archive);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(std::int64_t(20000), std::int64_t(20000)));

    for (const char* path : {"/cut", "/stall"}) {
        std::ostringstream partial;
        EXPECT_EQ(UpdateClient::download(urlOf(server, path), partial, nullptr), UpdateClient::Download::Broken)
            << path;
    }
    server.release();
    std::ostringstream none;
    EXPECT_EQ(UpdateClient::download(urlOf(server, "/missing"), none, nullptr), UpdateClient::Download::NotOpened);

    const UpdateClient::Limits saved = UpdateClient::limits();
    UpdateClient::limits().maxArchiveBytes = 10000;
    std::ostringstream tooBig;
    EXPECT_EQ(UpdateClient::download(urlOf(server, "/ok"), tooBig, nullptr), UpdateClient::Download::Broken);
    UpdateClient::limits() = saved;
}

TEST(UpdateClient, ProxyGetsTheAbsoluteAddressAndTheCredentials) {
    Server proxy([](Request&, Response& response) { Server::answer(response, "MESSAGE: via proxy"); });
    UpdateClient::applyProxy(wxString::FromUTF8("user:pa:ss@") + proxy.hostAndPort());
    const auto answer = UpdateClient::fetch("http://updates.invalid/vnq/update/?os=lin&v=1", 1000);
    Poco::Net::HTTPClientSession::setGlobalProxyConfig({});
    EXPECT_EQ(answer, "MESSAGE: via proxy");
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.requests()[0].target, "http://updates.invalid:80/vnq/update/?os=lin&v=1");
    EXPECT_EQ(proxy.requests()[0].proxyAuthorization, "Basic dXNlcjpzcw==");  // user:ss
}
