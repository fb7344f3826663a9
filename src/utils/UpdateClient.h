#pragma once
// The HTTP side of the update service: plain GET requests over the proxy of
// the PROXY setting, with every wait and every size bounded.
//
// Request forms of the service (all below Urls::UPDATE_URL):
//   "?os=lin&v=<version>"              the news for this version (a text)
//   "/?os=lin&u=<version>"             the update archive (gzip-compressed tar)
//   "/?os=lin&u=<version>&sig=1"       its detached signature: the raw bytes of
//                                      an Ed25519 signature (or RSA-PSS with
//                                      SHA-256) over the archive's bytes
// Only an answer with status 200 that arrived completely counts.
#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

// A proxy value "user:password@host:port". The proxy is the part after the
// last "@" (all of it without one), host before and port after its first
// ":"; the credentials are the part before the first "@", the user name
// before its first ":", the password after its last ":".
struct ProxySetting {
    std::string host;
    unsigned port = 0;
    std::string user;
    std::string password;

    static ProxySetting parse(const wxString& value);
};

class UpdateClient {
public:
    struct Limits {
        // Every single wait for the service: connecting, each read.
        std::chrono::milliseconds timeout{5000};
        // A whole request, however slowly the bytes come.
        std::chrono::milliseconds maxDuration{std::chrono::minutes(30)};
        // The archive and a text answer.
        std::uint64_t maxArchiveBytes = std::uint64_t(1) << 30;
        std::uint64_t maxTextBytes = std::uint64_t(16) << 20;
    };
    // The limits of every later request; tests shorten them.
    static Limits& limits();

    UpdateClient() = delete;

    // A non-empty value becomes the proxy of every later request of the
    // process; an empty one leaves the proxy as it is. The value holds a
    // password: it is never logged.
    static void applyProxy(const wxString& proxy);

    // GET; the whole answer when it came complete with status 200.
    static std::optional<std::string> fetch(const wxString& url, std::uint64_t maxBytes);

    enum class Download { NotOpened, Complete, Broken };
    // Called after every block with the bytes received so far and the
    // announced length (-1 when none was announced).
    using Progress = std::function<void(std::int64_t received, std::int64_t expected)>;
    // GET into `out` in blocks of at most 8192 bytes. NotOpened: no answer
    // with status 200. Broken: the transfer broke off, stalled, ran over a
    // limit, came shorter than announced, or `out` failed.
    static Download download(const wxString& url, std::ostream& out, const Progress& progress);

    // The request target sent for an address: its path and query as given,
    // with control characters, blanks and non-ASCII bytes percent-encoded so
    // that no text of an answer can end the request line.
    static std::string requestTarget(const std::string& url);
};
