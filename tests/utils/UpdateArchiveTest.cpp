#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <boost/filesystem.hpp>

#include "support/UpdateService.h"
#include "utils/UpdateArchive.h"

namespace fs = boost::filesystem;
using vntest::TarEntry;

namespace {

// A good update: one top folder, which unpacking strips.
std::vector<TarEntry> goodEntries() {
    return {
        {"varnolith-4.0/", '5', "", ""},
        {"varnolith-4.0/bin/", '5', "", ""},
        {"varnolith-4.0/bin/varnolith", '0', "new program", ""},
        {"varnolith-4.0/lib/current", '2', "", "../bin/varnolith"},
    };
}

class UpdateArchiveTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir.file(name);
        vntest::writeFileBytes(path, bytes);
        return path.string();
    }
    vntest::TempDir dir;
};

}  // namespace

TEST_F(UpdateArchiveTest, SignatureMustComeFromTheTrustedKeyOverTheExactBytes) {
    const std::string archive = vntest::makeTarGz(goodEntries());
    const std::string signature = vntest::sign(archive, "test-key.pem");
    ASSERT_EQ(signature.size(), 64u);
    const wxString trusted = vntest::publicKeySetting("test-key.pub.pem");
    std::string changed = archive;
    changed[changed.size() / 2] ^= 0x01;

    struct Case {
        const char* what;
        std::string archive;
        std::optional<std::string> signature;  // none: no signature file
        wxString key;
        bool valid;
    };
    const Case cases[] = {
        {"good", archive, signature, trusted, true},
        {"a changed byte", changed, signature, trusted, false},
        {"signed by another key", archive, vntest::sign(archive, "other-key.pem"), trusted, false},
        {"checked against another key", archive, signature, vntest::publicKeySetting("other-key.pub.pem"), false},
        {"no signature", archive, std::nullopt, trusted, false},
        {"an empty signature", archive, std::string(), trusted, false},
        {"a cut signature", archive, signature.substr(0, 63), trusted, false},
        {"no usable key", archive, signature, "not a key", false},
        {"no key", archive, signature, "", false},
    };
    for (const Case& c : cases) {
        const std::string archivePath = write("VnUpdate.tar.gz", c.archive);
        const std::string signaturePath = dir.file("VnUpdate.tar.gz.sig").string();
        fs::remove(signaturePath);
        if (c.signature) write("VnUpdate.tar.gz.sig", *c.signature);
        EXPECT_EQ(UpdateArchive::verifySignature(archivePath, signaturePath, c.key), c.valid) << c.what;
    }
    EXPECT_FALSE(UpdateArchive::verifySignature(dir.file("missing").string(), dir.file("missing.sig").string(),
                                                trusted));
}

TEST_F(UpdateArchiveTest, MembersThatWouldLandOutsideTheTargetAreRefused) {
    struct Case {
        const char* what;
        std::vector<TarEntry> entries;
        bool safe;
    };
    const std::string longName = "top/" + std::string(120, 'n');
    const Case cases[] = {
        {"a good update", goodEntries(), true},
        {"a link between folders inside", {{"top/a/l", '2', "", "../b/x"}}, true},
        {"a long name inside", {{"././@LongLink", 'L', longName, ""}, {"short", '0', "x", ""}}, true},
        {"an absolute member", {{"/etc/cron.d/x", '0', "x", ""}}, false},
        {"a parent step", {{"top/../../x", '0', "x", ""}}, false},
        {"a parent step in a long name", {{"././@LongLink", 'L', "top/../../x", ""}, {"short", '0', "x", ""}}, false},
        {"an absolute link", {{"top/l", '2', "", "/etc"}}, false},
        {"a link leading out", {{"top/l", '2', "", "../outside"}}, false},
        {"a deep link leading out", {{"top/a/l", '2', "", "../../../x"}}, false},
        {"a member through a link", {{"top/l", '2', "", "a"}, {"top/l/x", '0', "x", ""}}, false},
        {"a hard link with a parent step", {{"top/h", '1', "", "top/../../etc/passwd"}}, false},
        {"a hard link to an absolute path", {{"top/h", '1', "", "/etc/passwd"}}, false},
        {"a hard link to a link", {{"top/l", '2', "", "x"}, {"top/h", '1', "", "top/l"}}, false},
        {"a device", {{"top/dev", '3', "", ""}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateArchive::findUnsafeMember(write("a.tar.gz", vntest::makeTarGz(c.entries))).empty(), c.safe)
            << c.what;

    const std::string good = vntest::makeTarGz(goodEntries());
    EXPECT_FALSE(UpdateArchive::findUnsafeMember(write("cut.tar.gz", good.substr(0, good.size() / 2))).empty());
    EXPECT_FALSE(UpdateArchive::findUnsafeMember(write("plain.txt", "not an archive")).empty());
    EXPECT_FALSE(UpdateArchive::findUnsafeMember(dir.file("missing.tar.gz").string()).empty());
}

TEST(UpdateUnpacking, WaitsAtMostFiveTimesForTheProcess) {
    struct Case {
        int appearsAfterChecks;  // -1: never
        int sleeps;
        bool running;
    };
    const Case cases[] = {{0, 0, true}, {2, 2, true}, {5, 5, true}, {-1, 5, false}};
    const UpdateArchive::Process saved = UpdateArchive::process();
    for (const Case& c : cases) {
        std::vector<std::string> started;
        int checks = 0;
        std::vector<int> sleeps;
        UpdateArchive::process() = {
            [&](const std::vector<std::string>& argv) {
                started = argv;
                return 4242L;
            },
            [&](long pid) { return pid == 4242 && c.appearsAfterChecks >= 0 && checks++ >= c.appearsAfterChecks; },
            [&](int ms) { sleeps.push_back(ms); },
        };
        EXPECT_EQ(UpdateArchive::startUnpacking("/opt/vn/bin/", "/home/u/.vn/update"), c.running);
        EXPECT_EQ(sleeps, std::vector<int>(static_cast<size_t>(c.sleeps), 500)) << c.appearsAfterChecks;
        EXPECT_EQ(started, (std::vector<std::string>{"tar", "-C", "/opt/vn/bin/../", "-xzf",
                                                     "/home/u/.vn/update/VnUpdate.tar.gz", "--strip-components=1"}));
    }
    UpdateArchive::process() = saved;
}

TEST_F(UpdateArchiveTest, TarCommandUnpacksIntoTheParentWithTheTopFolderStripped) {
    const fs::path install = dir.file("install");
    fs::create_directories(install / "bin");
    vntest::writeFileBytes(install / "bin" / "varnolith", "old program");
    const fs::path update = dir.file("update");
    fs::create_directories(update);
    vntest::writeFileBytes(update / "VnUpdate.tar.gz", vntest::makeTarGz(goodEntries()));

    const std::vector<std::string> command =
        UpdateArchive::tarCommand(wxString::FromUTF8((install / "bin").string() + "/"),
                                  wxString::FromUTF8(update.string()));
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(vntest::readFileBytes(install / "bin" / "varnolith"), "new program");
    EXPECT_TRUE(fs::is_symlink(install / "lib" / "current"));
    EXPECT_FALSE(fs::exists(install / "varnolith-4.0"));
}
