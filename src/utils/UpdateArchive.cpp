/*
 * Checks a downloaded archive and hands it to tar. verifySignature and findUnsafeMember open the
 * archive separately and share no state, and startUnpacking repeats neither, so a caller has to
 * run both first. The member check inflates the archive, walks its 512-byte headers in order and
 * passes names and link targets to checkMember, along with a set of the links met so far. A
 * refusal comes back as a text, and an empty string means that nothing was refused.
 */
#include "utils/UpdateArchive.h"

#include <Poco/Base64Decoder.h>
#include <Poco/InflatingStream.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <boost/iostreams/device/mapped_file.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

const char* const UpdateArchive::ARCHIVE_NAME = "VnUpdate.tar.gz";
const char* const UpdateArchive::SIGNATURE_NAME = "VnUpdate.tar.gz.sig";

namespace {

constexpr size_t MAX_SIGNATURE_BYTES = 4096;

// Empty for a file that is missing, empty or larger than `limit`, so the caller has one failure
// case to test.
std::string readSmallFile(const std::string& path, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // One byte more than allowed is requested, which tells a file of exactly 4096 bytes (returned)
    // from a longer one (refused) without reading the rest.
    std::string bytes(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes.size() > limit ? std::string() : bytes;
}

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyFree> decodeKey(const wxString& publicKey) {
    std::string der;
    try {
        std::istringstream text(publicKey.utf8_string());
        Poco::Base64Decoder decoder(text);
        // The buffer iterators bypass the stream's error state, so a decoding exception arrives in
        // the catch block instead of quietly ending the text.
        der.assign(std::istreambuf_iterator<char>(decoder), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return nullptr;
    }
    // d2i_PUBKEY moves the pointer it is given, hence a variable of its own. It returns null for
    // bytes that are no key, and the result is then an empty pointer.
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    return std::unique_ptr<EVP_PKEY, KeyFree>(d2i_PUBKEY(nullptr, &bytes, static_cast<long>(der.size())));
}

// ---- the members of a tar archive

std::string field(const char* header, size_t offset, size_t length) {
    const char* start = header + offset;
    // A tar field that is filled completely has no terminating NUL, so the length must bound the
    // search.
    return std::string(start, strnlen(start, length));
}

// Reads a number field: leading blanks, octal digits, then a NUL, a blank or the field's end.
// "0000644" gives 420. False without any digit or with another character. The longest field read
// here has 12 digits, 36 bits, so the value cannot overflow.
bool octal(const char* header, size_t offset, size_t length, std::uint64_t& value) {
    value = 0;
    size_t i = 0;
    while (i < length && header[offset + i] == ' ') ++i;
    bool digits = false;
    for (; i < length; ++i) {
        const char c = header[offset + i];
        if (c == '\0' || c == ' ') break;
        if (c < '0' || c > '7') return false;
        value = value * 8 + static_cast<std::uint64_t>(c - '0');
        digits = true;
    }
    return digits;
}

// The sum covers all 512 header bytes as unsigned values, with the checksum field itself (bytes
// 148 to 155) counted as blanks, because its content is not known while the sum is being made.
bool checksumMatches(const char* header) {
    std::uint64_t stored = 0;
    if (!octal(header, 148, 8, stored)) return false;
    std::uint64_t sum = 0;
    for (size_t i = 0; i < 512; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(header[i]);
    return sum == stored;
}

// Empty and "." components are dropped, ".." is kept: "a//./b" gives {a, b}. Paths compared in
// `links` are rebuilt from such lists, so different spellings of one path match.
std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty() && part != ".") parts.push_back(part);
    return parts;
}

std::string join(const std::vector<std::string>& parts, size_t count) {
    std::string path;
    for (size_t i = 0; i < count && i < parts.size(); ++i) path += (i ? "/" : "") + parts[i];
    return path;
}

// Compares whole components, so a name such as "a..b" passes.
bool hasParentStep(const std::string& path) {
    for (const std::string& part : components(path))
        if (part == "..") return true;
    return false;
}

// The value of one key of a pax extended header ("<length> <key>=<value>\n").
void readPaxRecords(const std::string& data, std::string& path, std::string& linkPath) {
    size_t pos = 0;
    while (pos < data.size()) {
        const size_t space = data.find(' ', pos);
        if (space == std::string::npos) return;
        // The length counts the whole record, including its own digits, the blank and the newline.
        // A zero or too large length ends the reading and keeps the values found before it.
        const size_t length = std::strtoul(data.c_str() + pos, nullptr, 10);
        if (length == 0 || pos + length > data.size()) return;
        // For "12 path=a/b" and its newline, `space` is 2 and 12 - 2 - 2 = 8 characters are taken:
        // "path=a/b", without the newline.
        const std::string record = data.substr(space + 1, pos + length - space - 2);
        const size_t equals = record.find('=');
        if (equals != std::string::npos) {
            const std::string key = record.substr(0, equals);
            if (key == "path") path = record.substr(equals + 1);
            if (key == "linkpath") linkPath = record.substr(equals + 1);
        }
        pos += length;
    }
}

// Why a member is unsafe in the target folder; empty when it is safe.
// `links` holds the stripped paths of the symbolic links before it.
std::string checkMember(const std::string& name, char type, const std::string& linkName,
                        std::set<std::string>& links) {
    if (!name.empty() && name[0] == '/') return "absolute member name: " + name;
    if (hasParentStep(name)) return "member name with \"..\": " + name;
    const std::vector<std::string> parts = components(name);
    if (parts.size() < 2) return {};  // the stripped top level itself is not unpacked
    const std::vector<std::string> stripped(parts.begin() + 1, parts.end());
    // Looks up the folders above the member. After a link "v/lib", stored as "lib", the member
    // "v/lib/x" is refused because it would be written wherever the link points. This needs the
    // members to be checked in archive order.
    for (size_t depth = 1; depth < stripped.size(); ++depth)
        if (links.count(join(stripped, depth))) return "member inside a link: " + name;

    switch (type) {
        // Regular files ('0', NUL, and '7' for contiguous ones) and folders ('5') have no link
        // target, so the checks on the name suffice.
        case '0':
        case '\0':
        case '7':
        case '5':
            return {};
        case '1': {
            if (!linkName.empty() && linkName[0] == '/') return "hard link to an absolute path: " + name;
            if (hasParentStep(linkName)) return "hard link with \"..\": " + name;
            const std::vector<std::string> target = components(linkName);
            // The target also names its top level, which is removed because `links` holds stripped
            // paths. A hard link to a symbolic link would be a second name for it that `links`
            // does not know.
            if (target.size() >= 2 && links.count(join(std::vector<std::string>(target.begin() + 1, target.end()),
                                                       target.size() - 1)))
                return "hard link to a link: " + name;
            return {};
        }
        case '2': {
            if (linkName.empty() || linkName[0] == '/') return "link leading out: " + name;
            // The target is relative to the folder holding the link. For "v/lib/a" the walk starts
            // at {lib}: "../b" ends at {b}, while "../../b" meets its second ".." with nothing
            // left and is refused.
            std::vector<std::string> resolved(stripped.begin(), stripped.end() - 1);
            for (const std::string& part : components(linkName)) {
                if (part != "..") {
                    resolved.push_back(part);
                } else if (resolved.empty()) {
                    return "link leading out: " + name;
                } else {
                    resolved.pop_back();
                }
            }
            // Recorded only once accepted, for the members that follow.
            links.insert(join(stripped, stripped.size()));
            return {};
        }
        default:
            return "special member: " + name;
    }
}

}  // namespace

bool UpdateArchive::verifySignature(const std::string& archiveFile, const std::string& signatureFile,
                                    const wxString& publicKey) {
    const std::string signature = readSmallFile(signatureFile, MAX_SIGNATURE_BYTES);
    if (signature.empty()) return false;
    const auto key = decodeKey(publicKey);
    if (!key) return false;

    // The archive is mapped, never read into memory as a whole.
    boost::iostreams::mapped_file_source mapped;
    // An empty file cannot be mapped. It keeps this pointer and size 0, and its signature is still
    // verified over zero bytes.
    const unsigned char* data = reinterpret_cast<const unsigned char*>("");
    size_t size = 0;
    try {
        // Opened at its end, so that tellg gives the size.
        if (std::ifstream probe(archiveFile, std::ios::binary | std::ios::ate); !probe) return false;
        else if (probe.tellg() > 0) {
            mapped.open(archiveFile);
            data = reinterpret_cast<const unsigned char*>(mapped.data());
            size = mapped.size();
        }
    } catch (const std::exception&) {
        return false;
    }

    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context) return false;
    EVP_PKEY_CTX* keyContext = nullptr;
    const bool rsa = EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_RSA;
    // The key decides the scheme; types other than RSA and Ed25519 are refused.
    if (!rsa && EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) return false;
    // Ed25519 takes no separate digest, hence the null. `keyContext` belongs to `context` and must
    // not be freed here.
    if (EVP_DigestVerifyInit(context.get(), &keyContext, rsa ? EVP_sha256() : nullptr, nullptr, key.get()) != 1)
        return false;
    // Possible only after the initialisation has set `keyContext`. Without it OpenSSL would expect
    // PKCS #1 v1.5 padding. The salt length is taken from the signature.
    if (rsa && (EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PSS_PADDING) != 1 ||
                EVP_PKEY_CTX_set_rsa_pss_saltlen(keyContext, RSA_PSS_SALTLEN_AUTO) != 1))
        return false;
    // Ed25519 can be verified only in one call over all the data, which is why the archive is
    // mapped. Errors may be negative, so only 1 counts as success.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            data, size) == 1;
}

std::string UpdateArchive::findUnsafeMember(const std::string& archiveFile) {
    std::ifstream file(archiveFile, std::ios::binary);
    if (!file) return "archive cannot be read";
    try {
        Poco::InflatingInputStream in(file, Poco::InflatingStreamBuf::STREAM_GZIP);
        std::array<char, 512> header;
        std::set<std::string> links;
        std::string longName, longLink, paxPath, paxLink;
        bool ended = false;
        while (!ended) {
            in.read(header.data(), header.size());
            if (in.gcount() == 0) break;  // no end marker: tar accepts that too
            if (in.gcount() != 512) return "damaged archive";
            // Must come before the checksum test: an all-zero header has no digits in its checksum
            // field and would be reported as damage.
            if (std::all_of(header.begin(), header.end(), [](char c) { return c == '\0'; })) {
                ended = true;
                break;
            }
            if (!checksumMatches(header.data())) return "damaged archive";
            std::uint64_t size = 0;
            if (!octal(header.data(), 124, 12, size)) return "damaged archive";
            const char type = header[156];

            // Metadata members carry their data (a name, pax records) in the blocks after them.
            const bool metadata = type == 'L' || type == 'K' || type == 'x' || type == 'g';
            std::string data;
            if (metadata) {
                // Limits the allocation below to 1 MiB, whatever size the header claims.
                if (size > (std::uint64_t(1) << 20)) return "damaged archive";
                data.resize(static_cast<size_t>(size));
                in.read(data.data(), static_cast<std::streamsize>(size));
                if (static_cast<std::uint64_t>(in.gcount()) != size) return "damaged archive";
                // Data fills whole blocks: 100 bytes are followed by 412 of padding. The outer
                // remainder makes that 0 instead of 512 when the size is a multiple of 512.
                in.ignore(static_cast<std::streamsize>((512 - size % 512) % 512));
                // Taken as a C string, because the stored name may include its terminating NUL.
                if (type == 'L') longName = data.c_str();
                if (type == 'K') longLink = data.c_str();
                if (type == 'x') readPaxRecords(data, paxPath, paxLink);
                // The values read stay set until the next ordinary header, which they describe.
                continue;
            }

            std::string name = field(header.data(), 0, 100);
            if (field(header.data(), 257, 5) == "ustar") {
                // The prefix holds the front part of a path that does not fit into the 100 bytes
                // of the name field.
                const std::string prefix = field(header.data(), 345, 155);
                if (!prefix.empty()) name = prefix + "/" + name;
            }
            std::string linkName = field(header.data(), 157, 100);
            // Later assignments win: a pax path replaces a long name, which replaces the header's
            // own field.
            if (!longName.empty()) name = longName;
            if (!paxPath.empty()) name = paxPath;
            if (!longLink.empty()) linkName = longLink;
            if (!paxLink.empty()) linkName = paxLink;
            // These values hold for one member; left set, they would put the next member under a
            // wrong name.
            longName.clear();
            longLink.clear();
            paxPath.clear();
            paxLink.clear();

            const std::string problem = checkMember(name, type, linkName, links);
            if (!problem.empty()) return problem;

            // Links and folders have no data, whatever their size field says.
            const std::uint64_t dataSize = (type == '1' || type == '2' || type == '5') ? 0 : size;
            // Rounds up to whole blocks: 700 bytes take 1024, 0 bytes take none.
            const std::uint64_t padded = (dataSize + 511) / 512 * 512;
            for (std::uint64_t skipped = 0; skipped < padded;) {
                const std::uint64_t step = std::min<std::uint64_t>(padded - skipped, 1 << 20);
                in.ignore(static_cast<std::streamsize>(step));
                // Fewer bytes than asked for means that the archive ends inside a member.
                if (static_cast<std::uint64_t>(in.gcount()) != step) return "damaged archive";
                skipped += step;
            }
        }
        // The stream turns an inflating error into its bad bit, and the loop may then have ended
        // as if the data were over.
        if (in.bad()) return "damaged archive";
    } catch (const std::exception&) {
        return "damaged archive";
    }
    return {};
}

UpdateArchive::Process& UpdateArchive::process() {
    static Process current{
        [](const std::vector<std::string>& argv) -> long {
            // The pointers refer to the strings in `argv`, and wxExecute finds the end of the list
            // by the null pointer.
            std::vector<const char*> args;
            for (const std::string& arg : argv) args.push_back(arg.c_str());
            args.push_back(nullptr);
            return wxExecute(args.data(), wxEXEC_ASYNC);
        },
        [](long pid) { return pid > 0 && wxProcess::Exists(static_cast<int>(pid)); },
        [](int milliseconds) { wxMilliSleep(static_cast<unsigned long>(milliseconds)); },
    };
    return current;
}

std::vector<std::string> UpdateArchive::tarCommand(const wxString& executableDirectory,
                                                   const wxString& updateDirectory) {
    // "/opt/app/bin/" becomes "/opt/app/bin/../". Each element reaches tar as one argument, so
    // blanks in a path need no quoting.
    return {"tar",
            "-C",
            (executableDirectory + "../").utf8_string(),
            "-xzf",
            (updateDirectory + "/" + ARCHIVE_NAME).utf8_string(),
            "--strip-components=1"};
}

bool UpdateArchive::startUnpacking(const wxString& executableDirectory, const wxString& updateDirectory) {
    Process& running = process();
    const long pid = running.start(tarCommand(executableDirectory, updateDirectory));
    // The process is looked for before each wait, so one that is already there costs no delay.
    // After a failed start all five waits pass, 2.5 seconds, before the answer is false.
    for (int waits = 0; !running.exists(pid) && waits < 5; ++waits) running.sleep(500);
    // Tells that the process was there at this moment, not that the unpacking succeeded.
    return running.exists(pid);
}
