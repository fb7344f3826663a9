#pragma once
// The downloaded update before and while it is unpacked over the
// installation: its signature is checked against the program's public key,
// every member is checked to land inside the target folder, and only then is
// `tar` started, as a process of its own that outlives the program.
//
// The publisher signs an archive with its Ed25519 key, e.g.
//   openssl pkeyutl -sign -rawin -inkey key.pem -in VnUpdate.tar.gz -out VnUpdate.tar.gz.sig
// and deploys the public key's base64 DER form as DEPLOY_UPDATE_KEY.
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class UpdateArchive {
public:
    UpdateArchive() = delete;

    // Whether `signatureFile` holds a valid signature of `archiveFile` by the
    // key `publicKey`: the base64 text of a DER SubjectPublicKeyInfo of an
    // Ed25519 key (signature over the archive's bytes) or of an RSA key
    // (RSA-PSS over SHA-256). False for a missing file, an unreadable key
    // and a bad signature alike.
    static bool verifySignature(const std::string& archiveFile, const std::string& signatureFile,
                                const wxString& publicKey);

    // Empty when every member of the gzip-compressed tar `archiveFile`,
    // unpacked with its first path component stripped, stays inside the
    // target folder; otherwise why not: an absolute name, a ".." component,
    // a link leading out or through another link, a device or other special
    // member, or a damaged archive.
    static std::string findUnsafeMember(const std::string& archiveFile);

    // How the unpacking process is started and watched; tests replace it.
    struct Process {
        // Starts argv[0] with these arguments, without a shell and without
        // waiting; the process id, 0 or less when none was started.
        std::function<long(const std::vector<std::string>& argv)> start;
        std::function<bool(long pid)> exists;
        std::function<void(int milliseconds)> sleep;
    };
    static Process& process();

    // The command line of the unpacking: into the parent of the executable's
    // folder (`executableDirectory` ends with a separator), from the archive
    // in `updateDirectory`, the first path component of every member dropped.
    static std::vector<std::string> tarCommand(const wxString& executableDirectory, const wxString& updateDirectory);

    // Starts the unpacking and waits up to 5 x 500 ms for its process to
    // appear; true when it runs.
    static bool startUnpacking(const wxString& executableDirectory, const wxString& updateDirectory);

    static const char* const ARCHIVE_NAME;    // "VnUpdate.tar.gz"
    static const char* const SIGNATURE_NAME;  // "VnUpdate.tar.gz.sig"
};
