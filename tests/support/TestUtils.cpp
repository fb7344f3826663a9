/*
 * Implements the shared test helpers, most of which change some state of the process and put it
 * back when their object goes. TempDir does so for a directory, EnvironmentScope for environment
 * variables and NoToolkitAssertions for the toolkit's assert handler. The list of launched
 * addresses is different: it is one list for the whole process and grows until clear() is called.
 */
#include "TestUtils.h"

#include "utils/UrlLauncher.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace vntest {

TempDir::TempDir() {
    dir = fs::temp_directory_path() / fs::unique_path("vntest-%%%%-%%%%-%%%%");
    fs::create_directories(dir);
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    boost::system::error_code ec;
    fs::remove_all(dir, ec);
}

std::string readFileBytes(const fs::path& p) {
    std::ifstream in(p.string(), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream out;
    // For an empty file this sets the fail bit of out, but str() still gives the empty string.
    out << in.rdbuf();
    return out.str();
}

void writeFileBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p.string(), std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + p.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path testData(const std::string& relative) { return fs::path(VN_TEST_DATA_DIR) / relative; }

void setUpProcessLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

namespace {
void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}
}  // namespace

EnvironmentScope::EnvironmentScope(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& entries) {
    for (const auto& [name, value] : entries) {
        // The old value is copied before the variable is set, since setenv may invalidate the
        // pointer from getenv.
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setEnvironment(name, value);
    }
}

EnvironmentScope::~EnvironmentScope() {
    // Backwards, so that a name listed twice ends at its first state: with A unset, the entries
    // A=1 and A=2 save "none" and "1", and undoing them sets A to 1, then unsets it.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) setEnvironment(it->first, it->second);
}

namespace {
std::vector<wxString>& launchedUrls() {
    static std::vector<wxString> urls;
    return urls;
}
}  // namespace

void LaunchedUrls::install() {
    UrlLauncher::setHandler([](const wxString& url, int) {
        launchedUrls().push_back(url);
        return true;
    });
}
const std::vector<wxString>& LaunchedUrls::all() { return launchedUrls(); }
void LaunchedUrls::clear() { launchedUrls().clear(); }

namespace {

void failOnAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message) {
    ADD_FAILURE() << "toolkit assertion at " << file.utf8_string() << ":" << line << " in "
                  << function.utf8_string() << ": " << condition.utf8_string() << " " << message.utf8_string();
}

}  // namespace

NoToolkitAssertions::NoToolkitAssertions() : previous(wxSetAssertHandler(&failOnAssertion)) {}

NoToolkitAssertions::~NoToolkitAssertions() { wxSetAssertHandler(previous); }

}  // namespace vntest
