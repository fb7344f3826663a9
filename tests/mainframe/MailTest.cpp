/*
 * Checks how mail links are built and encoded, and how the operating system is read from the lines
 * lsb_release prints. The last test joins both: the support mail puts the system's name, the
 * project's counts and two directories into the body of a mailto link. It replaces what would
 * reach outside the process, namely the program runner, the environment and the opening of links.
 * The runner and the link handler are shared by the process, so they are set back before the test
 * ends.
 */
#include "mainframe/Mail.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <string>
#include <vector>

#include "Constants.h"
#include "mainframe/OsInfo.h"
#include "support/GuiProjectFixture.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"
#include "support/WxPrinters.h"
#include "utils/Converter.h"
#include "utils/UrlLauncher.h"

TEST(Mail, EncodingKeepsTheLinkIntact) {
    struct Case {
        wxString text;
        wxString encoded;
    };
    // Characters with a meaning in a link are encoded, while those of the third row stay as they
    // are. Beyond ASCII each UTF-8 byte is encoded by itself: the a-umlaut is C3 A4 and gives
    // %C3%A4.
    const Case cases[] = {
        {"a b\n", "a%20b%0A"},
        {"&=?#+!", "%26%3D%3F%23%2B%21"},
        {"user@host/x:y;z-_.~", "user@host/x:y;z-_.~"},
        {wxString::FromUTF8("\xC3\xA4"), "%C3%A4"},
        {"%<>\"", "%25%3C%3E%22"},
        // Not convertible to UTF-8 (a lone surrogate): nothing.
        {wxString(wchar_t(0xD800)), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Mail::encode(c.text), c.encoded) << c.text;
}

// The first field present follows "?", later ones follow "&". An empty subject is left out, so the
// body moves up to the "?", and without either field the bare address remains.
TEST(Mail, LinkFieldsFollowTheFirstQuestionMark) {
    vntest::UiTextsAndPrefs texts;
    Mail both("Hi & bye");
    both.addLine("first");
    both.addNewLine();
    both.addLine("second");
    // The & of the subject is encoded as %26, since a plain one would start a new field. The calls
    // give two line breaks between the words and none at the end.
    EXPECT_EQ(both.createMailToString(),
              "mailto:support@example.invalid?subject=Hi%20%26%20bye&body=first%0A%0Asecond");

    Mail bodyOnly("");
    bodyOnly.add("x");
    EXPECT_EQ(bodyOnly.createMailToString(), "mailto:support@example.invalid?body=x");
    EXPECT_EQ(Mail("").createMailToString(), "mailto:support@example.invalid");
}

namespace {

// Imitates the two lines of lsb_release: label, colon, tab, value, and a line end that stays on
// the line.
std::vector<std::string> lsbRelease(const std::string& distributor, const std::string& release) {
    return {"Distributor ID:\t" + distributor + "\n", "Release:\t" + release + "\n"};
}

}  // namespace

TEST(OsInfo, DistributionAndReleaseFromLsbRelease) {
    struct Case {
        std::string distributor;
        std::string release;
        wxString readable;
        int version;
        int minor;
    };
    // Names are matched with their case, so "ubuntu" counts only as Linux. Release parts are read
    // as numbers, which turns "18.04" into 18 and 4. A part that is missing, not numeric or too
    // large for an int gives -1 without spoiling the other, as 99999999999.1 shows with -1 and 1.
    const Case cases[] = {
        {"Ubuntu", "18.04", "Ubuntu", 18, 4},
        {"Debian", "10", "Debian", 10, -1},
        {"openSUSE", "15.5", "Suse", 15, 5},
        {"LinuxMint", "21.2", "Linux", 21, 2},
        {"Arch", "rolling", "Linux", -1, -1},
        {"ubuntu", "22.04", "Linux", 22, 4},
        {"Debian", "n/a", "Debian", -1, -1},
        {"Debian", "99999999999.1", "Debian", -1, 1},
        {"", "12", "Linux", 12, -1},
    };
    for (const Case& c : cases) {
        const OsInfo info(lsbRelease(c.distributor, c.release));
        EXPECT_EQ(info.getDistributionReadable(), c.readable) << c.distributor;
        EXPECT_EQ(info.getVersion(), c.version) << c.release;
        EXPECT_EQ(info.getMinorVersion(), c.minor) << c.release;
    }
    // No output (lsb_release missing), lines without a colon, a later line wins.
    const OsInfo none({});
    EXPECT_EQ(none.getDistribution(), OsInfo::LINUX);
    EXPECT_EQ(none.getVersion(), -1);
    const OsInfo later({"No LSB modules are available.\n", "Distributor ID:\tDebian\n", "Distributor ID:\tUbuntu\n"});
    EXPECT_EQ(later.getDistribution(), OsInfo::UBUNTU);
    EXPECT_EQ(OsInfo({}).getDistributionReadable(), "Linux");
}

TEST(OsInfo, TheRealRunnerStartsTheProgramWithoutAShell) {
    // A shell would end the command at the semicolon and replace $HOME. Both arrive unchanged, and
    // the output comes back split after each line end.
    EXPECT_EQ(OsInfo::runProgram({"printf", "%s\\n%s", "a b;c", "$HOME"}),
              (std::vector<std::string>{"a b;c\n", "$HOME"}));
    // A program that cannot be started gives no lines instead of an exception.
    EXPECT_TRUE(OsInfo::runProgram({"no-such-program-here"}).empty());
}

using SupportMail = vntest::GuiProjectFixture;

// Mended: the mail named $HOME/varnolith, where no settings live; they are
// in the configuration directory below a home that may hold any letters.
TEST_F(SupportMail, NamesVersionFiguresSystemAndDirectories) {
    vntest::TempDir home;
    // The folder is only named, not created. Its letters lie partly outside Latin-1, so a
    // conversion through a narrow character set would damage the path.
    const std::string homeDir = home.path().string() + "/" + Converter::wstr2str(L"h\u00F6m\u00E9 \u0130\u011F");
    // XDG_CONFIG_HOME is removed because it would take precedence over .config below HOME, which
    // the expected path relies on.
    const vntest::EnvironmentScope environment({{"HOME", homeDir}, {"XDG_CONFIG_HOME", std::nullopt}});
    std::vector<std::vector<std::string>> started;
    OsInfo::setRunner([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return lsbRelease("Ubuntu", "18.04");
    });

    // The first mail is made with an empty project and the second after data is added, so the
    // counts must be taken anew each time.
    EXPECT_TRUE(Mail::createSupportMail());
    const auto a = addCode(L"A");
    const auto b = addCode(L"B", a);
    const auto text = addText(L"T");
    addCodings(a, text, 2);
    addCoding(b, text, 9);
    EXPECT_TRUE(Mail::createSupportMail());
    // The runner refers to the local variable started. It is removed before the first ASSERT,
    // which could leave the test early with the runner still set.
    OsInfo::setRunner(nullptr);
    const std::vector<wxString> urls = vntest::LaunchedUrls::all();

    // Detected once per process.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"lsb_release", "-ir"}));
    ASSERT_EQ(urls.size(), 2u);
    const wxString prefix = "mailto:support@example.invalid?subject=varnolith%20-%20support%20request&body=";
    ASSERT_TRUE(urls[0].StartsWith(prefix)) << urls[0];
    const wxString preferenceDir = wxString::FromUTF8(homeDir + "/.config/varnolith");
    // The release 18.04 appears as 18.4, because the minor version is kept as a number.
    const wxString body = "Dear Sir or Madam,\n\nYour request (please write in English):\n\n\n"
                          "Necessary information:\n\nvarnolith " + APPLICATION_VERSION +
                          "\nCodes: 0\nTexts: 0\nComments: 0\nCodings: 0\nOperating system: Ubuntu 18.4"
                          "\nExecution directory: " + EnvironmentInfo::getInstance().getExecDirectory() +
                          "\nPreference directory: " + preferenceDir;
    EXPECT_EQ(urls[0].Mid(prefix.length()), Mail::encode(body));
    EXPECT_TRUE(EnvironmentInfo::getInstance().getExecDirectory().EndsWith("/"));
    EXPECT_FALSE(urls[0].Contains("PROXY"));
    EXPECT_TRUE(urls[1].Contains("Codes:%202%0ATexts:%201%0AComments:%200%0ACodings:%203%0AOperating%20system:%20"))
        << urls[1];

    // A desktop that cannot open the link.
    UrlLauncher::setHandler([](const wxString&, int) { return false; });
    EXPECT_FALSE(Mail::createSupportMail());
    vntest::LaunchedUrls::install();
}
