/*
 * Fetches texts and archives over plain HTTP. fetch and download both go through open, which sends
 * the request and accepts only status 200, and then through copyBody, which passes the body on in
 * blocks and enforces the limits; they differ in where the blocks go and how failure is reported.
 * The limits and the proxy are shared by the whole process, so they have to be set before a
 * request starts. Exceptions from the network library end in open and copyBody and become ordinary
 * results.
 */
#include "utils/UpdateClient.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Timespan.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

struct Target {
    std::string host;
    unsigned port = 80;
    std::string path;
};

std::optional<Target> splitUrl(const std::string& url) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
    const size_t slash = url.find('/', scheme.size());
    std::string authority = url.substr(scheme.size(), slash == std::string::npos ? std::string::npos
                                                                                  : slash - scheme.size());
    Target target;
    const size_t colon = authority.rfind(':');
    if (colon != std::string::npos) {
        // Text that is no number gives 0, which the check below refuses along with ports such as
        // 70000. open relies on that range when it narrows the port to 16 bits.
        target.port = static_cast<unsigned>(std::strtoul(authority.c_str() + colon + 1, nullptr, 10));
        authority.erase(colon);
    }
    target.host = authority;
    target.path = UpdateClient::requestTarget(url);
    if (target.host.empty() || target.port == 0 || target.port > 65535) return std::nullopt;
    return target;
}

// An open request with its answer; none when the service gave no answer with
// status 200.
struct Exchange {
    std::unique_ptr<Poco::Net::HTTPClientSession> session;
    Poco::Net::HTTPResponse response;
    // Owned by `session` and valid only as long as it lives, which is why the two are kept
    // together.
    std::istream* body = nullptr;
};

std::unique_ptr<Exchange> open(const wxString& url) {
    const std::optional<Target> target = splitUrl(url.utf8_string());
    if (!target) return nullptr;
    auto exchange = std::make_unique<Exchange>();
    try {
        exchange->session = std::make_unique<Poco::Net::HTTPClientSession>(target->host,
                                                                           static_cast<Poco::UInt16>(target->port));
        const auto ms = UpdateClient::limits().timeout.count();
        // Timespan takes seconds and microseconds: 1500 ms become 1 and 500000.
        exchange->session->setTimeout(Poco::Timespan(static_cast<long>(ms / 1000), static_cast<long>(ms % 1000) * 1000));
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, target->path,
                                       Poco::Net::HTTPMessage::HTTP_1_1);
        exchange->session->sendRequest(request);
        exchange->body = &exchange->session->receiveResponse(exchange->response);
    } catch (const Poco::Exception&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    // Redirects are not followed; they count as no answer, like any other status.
    if (exchange->response.getStatus() != Poco::Net::HTTPResponse::HTTP_OK) return nullptr;
    return exchange;
}

// Copies the answer's body in blocks; false when it did not come complete
// within the limits.
bool copyBody(Exchange& exchange, std::uint64_t maxBytes, const std::function<bool(const char*, size_t)>& sink,
              const UpdateClient::Progress& progress) {
    // -1 stands for an unannounced length and must be tested before the conversion to unsigned,
    // which would turn it into a huge number.
    const std::int64_t expected = exchange.response.hasContentLength() ? exchange.response.getContentLength64() : -1;
    if (expected >= 0 && static_cast<std::uint64_t>(expected) > maxBytes) return false;
    // Tested after each block, so a read in progress is not interrupted; the session's time-out
    // bounds its single waits.
    const Clock::time_point deadline = Clock::now() + UpdateClient::limits().maxDuration;
    std::array<char, 8192> block;
    std::uint64_t received = 0;
    try {
        std::istream& in = *exchange.body;
        while (in) {
            in.read(block.data(), block.size());
            // The last read usually comes up short and fails the stream, yet its bytes count. A
            // body of 10000 bytes arrives as 8192 and then 1808, after which the loop ends.
            const auto got = static_cast<size_t>(in.gcount());
            if (got > 0) {
                received += got;
                // The total is tested before the block is handed on, so `sink` never gets bytes
                // beyond the limit, even when no length was announced.
                if (received > maxBytes || !sink(block.data(), got)) return false;
                if (progress) progress(static_cast<std::int64_t>(received), expected);
            }
            if (Clock::now() > deadline) return false;
        }
        // A read error (time-out, reset) sets the bad bit; the end of the
        // data only the end-of-file bit.
        if (in.bad()) return false;
    } catch (const Poco::Exception&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
    // Without an announced length there is nothing to compare, and the end of the data counts as
    // complete.
    return expected < 0 || received == static_cast<std::uint64_t>(expected);
}

}  // namespace

// "user:pw@proxy:3128" gives host "proxy", port 3128, user "user" and password "pw".
ProxySetting ProxySetting::parse(const wxString& value) {
    const std::string text = value.utf8_string();
    const size_t lastAt = text.rfind('@');
    const std::string proxy = lastAt == std::string::npos ? text : text.substr(lastAt + 1);
    const size_t firstAt = text.find('@');
    const std::string credentials = firstAt == std::string::npos ? text : text.substr(0, firstAt);

    ProxySetting setting;
    const size_t hostEnd = proxy.find(':');
    // Without a colon `hostEnd` is npos, and the whole text becomes the host while the port stays
    // 0.
    setting.host = proxy.substr(0, hostEnd);
    if (hostEnd != std::string::npos) {
        const unsigned long port = std::strtoul(proxy.c_str() + hostEnd + 1, nullptr, 10);
        // A port out of range becomes 0 here; narrowed to 16 bits in applyProxy, 70000 would turn
        // into 4464.
        setting.port = port <= 65535 ? static_cast<unsigned>(port) : 0;
    }
    const size_t userEnd = credentials.find(':');
    setting.user = credentials.substr(0, userEnd);
    const size_t passwordStart = credentials.rfind(':');
    setting.password = passwordStart == std::string::npos ? credentials : credentials.substr(passwordStart + 1);
    return setting;
}

UpdateClient::Limits& UpdateClient::limits() {
    static Limits current;
    return current;
}

void UpdateClient::applyProxy(const wxString& proxy) {
    if (proxy.empty()) return;
    const ProxySetting setting = ProxySetting::parse(proxy);
    Poco::Net::HTTPClientSession::ProxyConfig config;
    config.host = setting.host;
    config.port = static_cast<Poco::UInt16>(setting.port);
    config.username = setting.user;
    config.password = setting.password;
    // A session takes over this configuration when it is created, so requests already open keep
    // their old one.
    Poco::Net::HTTPClientSession::setGlobalProxyConfig(config);
}

// A partial answer is dropped, so an empty string means a complete answer without content.
std::optional<std::string> UpdateClient::fetch(const wxString& url, std::uint64_t maxBytes) {
    const std::unique_ptr<Exchange> exchange = open(url);
    if (!exchange) return std::nullopt;
    std::string answer;
    const bool complete = copyBody(
        *exchange, maxBytes,
        [&](const char* data, size_t size) {
            answer.append(data, size);
            return true;
        },
        nullptr);
    if (!complete) return std::nullopt;
    return answer;
}

// NotOpened leaves `out` untouched. After Broken it may already hold part of the data, which the
// caller has to discard.
UpdateClient::Download UpdateClient::download(const wxString& url, std::ostream& out, const Progress& progress) {
    const std::unique_ptr<Exchange> exchange = open(url);
    if (!exchange) return Download::NotOpened;
    const bool complete = copyBody(
        *exchange, limits().maxArchiveBytes,
        [&](const char* data, size_t size) {
            out.write(data, static_cast<std::streamsize>(size));
            // A failed write ends the transfer at once.
            return static_cast<bool>(out);
        },
        progress);
    // Buffered data may fail only when flushed, so this has to come before `out` is tested.
    out.flush();
    return complete && out ? Download::Complete : Download::Broken;
}

std::string UpdateClient::requestTarget(const std::string& url) {
    const size_t authorityStart = url.find("://");
    // Starts behind "://", whose slashes would otherwise be taken for the start of the path.
    const size_t slash = url.find('/', authorityStart == std::string::npos ? 0 : authorityStart + 3);
    if (slash == std::string::npos) return "/";
    static const char* const hex = "0123456789ABCDEF";
    std::string target;
    for (size_t i = slash; i < url.size(); ++i) {
        // As a signed char, a byte from 0x80 up would be negative and index outside `hex`.
        const auto c = static_cast<unsigned char>(url[i]);
        // A blank becomes "%20" and the two bytes of "é" become "%C3%A9". A "%" is kept, so text
        // that is already encoded is not encoded twice.
        if (c <= 0x20 || c >= 0x7F) {
            target += '%';
            target += hex[c >> 4];
            target += hex[c & 0x0F];
        } else {
            target += static_cast<char>(c);
        }
    }
    return target;
}
