/*
 * Runs a small HTTP server inside the test process and builds the signed archives it can serve.
 * For a request the server asks Factory for a Forward, which records the request in seen and then
 * calls the test's handler on a server thread; the mutex therefore guards seen and released. A
 * handler can answer in full, cut its answer short or stall until release(). The archive functions
 * work in memory: tarHeader makes one block, makeTarGz joins the blocks with their data and
 * compresses them, and sign covers whatever bytes it is given.
 */
#pragma once
// A stand-in for the update service on 127.0.0.1 (a random port), and the
// means to build and sign update archives with the test key pair.
#include <Poco/DeflatingStream.h>
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "TestUtils.h"

namespace vntest {

// One request as the service saw it.
struct SeenRequest {
    std::string target;  // the request line's target, as sent
    std::string proxyAuthorization;
};

class LocalHttpServer {
public:
    using Handler = std::function<void(Poco::Net::HTTPServerRequest&, Poco::Net::HTTPServerResponse&)>;

    // Port 0 lets the system choose a free port, which hostAndPort() then reads back from the
    // bound socket.
    explicit LocalHttpServer(Handler handler)
        : handler(std::move(handler)), socket(Poco::Net::SocketAddress("127.0.0.1", 0)) {
        // The server takes over both the parameters and the factory, so neither is deleted here.
        auto* params = new Poco::Net::HTTPServerParams;
        params->setKeepAlive(false);
        server = std::make_unique<Poco::Net::HTTPServer>(new Factory(*this), socket, params);
        server->start();
    }
    ~LocalHttpServer() {
        // Comes first, as a handler still waiting in stall() would otherwise hold its thread for
        // up to a minute.
        release();
        server->stopAll(true);
    }

    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(socket.address().port()); }
    std::vector<SeenRequest> requests() const {
        // Returns a copy made under the lock, because server threads may add requests meanwhile.
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
    // Ends every stall.
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        wake.notify_all();
    }
    // Blocks a handler until release() or the destructor (at most a minute).
    void stall() {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested before waiting, and released is never set back, so a stall()
        // that begins after release() returns at once.
        wake.wait_for(lock, std::chrono::minutes(1), [this] { return released; });
    }

    // Handlers for the common answers.
    static void answer(Poco::Net::HTTPServerResponse& response, const std::string& body) {
        response.setContentLength64(static_cast<Poco::Int64>(body.size()));
        response.send().write(body.data(), static_cast<std::streamsize>(body.size()));
    }
    // Announces `announced` bytes, sends `body`, then closes the connection.
    static void answerCut(Poco::Net::HTTPServerResponse& response, const std::string& body, size_t announced) {
        // Both settings must precede send(), which writes the header. With a body of 40 bytes and
        // 100 announced, the client sees the connection end 60 bytes early.
        response.setKeepAlive(false);
        response.setContentLength64(static_cast<Poco::Int64>(announced));
        std::ostream& out = response.send();
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        out.flush();
    }

private:
    class Forward : public Poco::Net::HTTPRequestHandler {
    public:
        explicit Forward(LocalHttpServer& owner) : owner(owner) {}
        void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
            {
                // The lock ends before the handler is called: stall() and requests() take the same
                // mutex, which is not recursive, so a handler using them would deadlock.
                std::lock_guard<std::mutex> lock(owner.mutex);
                owner.seen.push_back({request.getURI(), request.get("Proxy-Authorization", "")});
            }
            owner.handler(request, response);
        }

    private:
        LocalHttpServer& owner;
    };
    class Factory : public Poco::Net::HTTPRequestHandlerFactory {
    public:
        explicit Factory(LocalHttpServer& owner) : owner(owner) {}
        Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
            // The server deletes the handler object after the request.
            return new Forward(owner);
        }

    private:
        LocalHttpServer& owner;
    };

    Handler handler;
    Poco::Net::ServerSocket socket;
    std::unique_ptr<Poco::Net::HTTPServer> server;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    std::vector<SeenRequest> seen;
};

// ---- archives

struct TarEntry {
    std::string name;
    char type = '0';  // '0' file, '5' folder, '2' symbolic link, '1' hard link, '3' device, 'L' long name
    // Written for types '0' and 'L' alone; other types get a size of zero.
    std::string content;
    std::string link;
};

// Builds the 512-byte header block for an entry followed by size bytes of data. Names and links
// beyond 100 bytes are cut; a longer name travels as the content of an 'L' entry placed before its
// file.
inline std::string tarHeader(const TarEntry& entry, size_t size) {
    std::string header(512, '\0');
    std::memcpy(header.data(), entry.name.data(), std::min<size_t>(entry.name.size(), 100));
    std::snprintf(header.data() + 100, 8, "%07o", entry.type == '5' ? 0755u : 0644u);
    std::snprintf(header.data() + 108, 8, "%07o", 0u);
    std::snprintf(header.data() + 116, 8, "%07o", 0u);
    // Numbers are octal digits with a closing null: a size of 10 becomes 00000000012.
    std::snprintf(header.data() + 124, 12, "%011zo", size);
    std::snprintf(header.data() + 136, 12, "%011o", 0u);
    header[156] = entry.type;
    std::memcpy(header.data() + 157, entry.link.data(), std::min<size_t>(entry.link.size(), 100));
    // The literal is split because "\000" would be read as a single null character; this way it
    // gives the eight bytes of magic and version.
    std::memcpy(header.data() + 257, "ustar\0" "00", 8);
    // The checksum is the sum of all header bytes with its own field counted as eight blanks, so
    // every other field must be filled in before this. The field ends up as six octal digits, a
    // null and a blank.
    std::memset(header.data() + 148, ' ', 8);
    unsigned sum = 0;
    for (char c : header) sum += static_cast<unsigned char>(c);
    std::snprintf(header.data() + 148, 8, "%06o", sum);
    header[155] = ' ';
    return header;
}

// A gzip-compressed tar of the entries.
inline std::string makeTarGz(const std::vector<TarEntry>& entries) {
    std::string tar;
    for (const TarEntry& entry : entries) {
        const bool hasData = entry.type == '0' || entry.type == 'L';
        tar += tarHeader(entry, hasData ? entry.content.size() : 0);
        if (hasData) {
            tar += entry.content;
            // Fills the last block with nulls: 600 bytes need 424 more, while 512 bytes, or none,
            // need nothing.
            tar.append((512 - entry.content.size() % 512) % 512, '\0');
        }
    }
    // Two blocks of nulls mark the end of a tar archive.
    tar.append(1024, '\0');
    std::ostringstream compressed;
    {
        Poco::DeflatingOutputStream out(compressed, Poco::DeflatingStreamBuf::STREAM_GZIP);
        out.write(tar.data(), static_cast<std::streamsize>(tar.size()));
        // Closing writes the rest of the compressed data and the gzip trailer, without which the
        // string would be incomplete.
        out.close();
    }
    return compressed.str();
}

// ---- signatures with the keys under tests/data/update

inline std::string keyFile(const std::string& name) { return testData("update/" + name).string(); }

// The base64 DER form of a public key file, as the update key setting holds it.
inline std::string publicKeySetting(const std::string& pemName) {
    const std::string pem = readFileBytes(keyFile(pemName));
    // Skips the first line, so the file has to start with its BEGIN line; the line breaks within
    // the base64 text are dropped below.
    const size_t begin = pem.find('\n') + 1;
    const size_t end = pem.find("-----END");
    std::string base64;
    for (char c : pem.substr(begin, end - begin))
        if (c != '\n' && c != '\r') base64 += c;
    return base64;
}

// An Ed25519 signature of `data` with a private key file.
inline std::string sign(const std::string& data, const std::string& privatePem) {
    // An empty result stands for failure: the file did not open, held no readable key or the
    // signing did not succeed.
    std::FILE* file = std::fopen(keyFile(privatePem).c_str(), "r");
    if (!file) return {};
    EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    if (!key) return {};
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::string signature(64, '\0');
    size_t length = signature.size();
    // No digest is named because Ed25519 does its own hashing, and it takes the data in one call
    // instead of in pieces. length goes in as the room available and comes out as the bytes
    // written.
    const bool ok = EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key) == 1 &&
                    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                                   reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    if (!ok) return {};
    signature.resize(length);
    return signature;
}

}  // namespace vntest
