// Code trees as deep as they are large: native and REFI-QDA files save and
// load them without running out of stack, a code book grows with the number
// of its codes and not with the square of their depth, and nesting past the
// readers' bounds fails cleanly.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdio>

#include "ProjectFileTestSupport.h"
#include "RefiTestSupport.h"
#include "loader/ProjectFileWriter.h"
#include "loader/RefiExport.h"
#include "loader/RefiProjectLoader.h"
#include "loader/VnProjectLoader.h"
#include "loader/XmlLoader.h"
#include "support/TestUtils.h"

namespace fs = boost::filesystem;
using vntest::ProjectFileFixture;
using vntest::TempDir;

class DeepCodeTreeTest : public ProjectFileFixture {
protected:
    void chain(int depth) {
        boost::shared_ptr<Code> below;
        for (int i = 0; i < depth; ++i) below = code(L"c" + std::to_wstring(i), below);
    }
    // How deep the first branch of the code tree goes.
    static int depthOf(const boost::shared_ptr<Project>& p) {
        int depth = 0;
        for (auto c = p->getRootCode(); c->hasChildren(); c = c->getChild(0)) ++depth;
        return depth;
    }
    template <class Loader>
    boost::shared_ptr<Project> load(const fs::path& path) {
        Loader loader;
        projects.push_back(loader.getProject());
        testing::internal::CaptureStdout();
        const bool ok = loader.loadProject(path);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ok) << output;
        return loader.getProject();
    }
    TempDir dir;
};

TEST_F(DeepCodeTreeTest, NativeFileWithAChainSavesLoadsAndSavesAgain) {
    chain(100000);
    const auto path = dir.file("deep.vnq3");
    ASSERT_TRUE(ProjectFileWriter::save(project, path));
    const auto loaded = load<VnProjectLoader>(path);
    EXPECT_EQ(depthOf(loaded), 100000);
    EXPECT_EQ(loaded->getCodes().size(), 100000u);
    // The loaded project saves again, every code with its parent.
    const auto again = dir.file("again.vnq3");
    ASSERT_TRUE(ProjectFileWriter::save(loaded, again));
    const std::string bytes = vntest::readFileBytes(again);
    size_t codes = 0;
    for (size_t at = bytes.find("<vn:code "); at != std::string::npos; at = bytes.find("<vn:code ", at + 1)) ++codes;
    EXPECT_EQ(codes, 100000u);
    EXPECT_NE(bytes.find("<vn:code id=\"c_99999\" name=\"c99999\""), std::string::npos);
}

TEST_F(DeepCodeTreeTest, RefiFilesWithAChainExportAndImport) {
    // As deep as a project document may nest them (project, code book and
    // list above).
    constexpr int depth = static_cast<int>(RefiProjectLoader::MAX_ELEMENT_DEPTH) - 3;
    chain(depth);
    const auto qdc = dir.file("deep.qdc");
    const auto qdpx = dir.file("deep.qdpx");
    ASSERT_EQ(RefiExport::writeQdcFile(project, qdc), RefiExport::Result::OK);
    ASSERT_EQ(RefiExport::writeQdpxFile(project, qdpx), RefiExport::Result::OK);
    // Indentation stops growing a hundred levels down: under a kilobyte
    // per code instead of four per level above it (200 MB).
    EXPECT_LT(fs::file_size(qdc), depth * 1000u);
    const std::string book = vntest::readFileBytes(qdc);
    EXPECT_NE(book.find("\n" + std::string(400, ' ') + "<Code "), std::string::npos);
    EXPECT_EQ(book.find("\n" + std::string(404, ' ')), std::string::npos);
    for (const auto& path : {qdc, qdpx}) {
        SCOPED_TRACE(path.filename().string());
        EXPECT_EQ(depthOf(load<RefiProjectLoader>(path)), depth);
    }
}

// A code book of one chain of codes `depth` deep.
static std::string codeBook(int depth) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<CodeBook xmlns=\"urn:QDA-XML:codebook:1.0\" origin=\"other\"><Codes>";
    char element[120];
    for (int i = 0; i < depth; ++i) {
        std::snprintf(element, sizeof element,
                      "<Code guid=\"00000000-0000-4000-8000-%012x\" name=\"c\" isCodable=\"true\">", i);
        xml += element;
    }
    for (int i = 0; i < depth; ++i) xml += "</Code>";
    return xml + "</Codes></CodeBook>\n";
}

// A code book nesting its codes as deep as a file may loads; one nesting
// them deeper, as a code book or in a project, fails at once with the
// loader's message and leaves nothing. (The parser looks up the namespace
// of each element through every open level: 100,000 levels would take half
// a minute.)
TEST_F(DeepCodeTreeTest, CodeBookNestingDeepLoads) {
    const auto fine = dir.file("fine.qdc");
    // Below the code book and its list.
    const int depth = static_cast<int>(RefiProjectLoader::MAX_ELEMENT_DEPTH) - 2;
    vntest::writeFileBytes(fine, codeBook(depth));
    EXPECT_EQ(depthOf(load<RefiProjectLoader>(fine)), depth);
}

TEST_F(DeepCodeTreeTest, CodeBookNestingPastTheBoundFails) {
    const std::string book = codeBook(static_cast<int>(RefiProjectLoader::MAX_ELEMENT_DEPTH) - 1);
    const std::string deepest = codeBook(100000);
    // The same codes in a project document.
    const auto project = [](const std::string& codeBook) {
        const size_t codes = codeBook.find("<Codes>");
        const size_t end = codeBook.rfind("</CodeBook>");
        return vntest::makeZip(
            {{"project.qde", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Project xmlns=\"urn:QDA-XML:project:1.0\" "
                             "name=\"P\" origin=\"other\"><CodeBook>" +
                                 codeBook.substr(codes, end - codes) + "</CodeBook></Project>\n"}});
    };
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"deep.qdc", book},
        {"deepest.qdc", deepest},
        {"deep.qdpx", project(book)},
        {"deepest.qdpx", project(deepest)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const auto path = dir.file(file.name);
        vntest::writeFileBytes(path, file.bytes);
        RefiProjectLoader loader;
        projects.push_back(loader.getProject());
        testing::internal::CaptureStdout();
        EXPECT_FALSE(loader.loadProject(path));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(loader.getError(), RefiProjectLoader::NESTED_TOO_DEEP);
        // The user is told why.
        EXPECT_EQ(loader.getUserMessage(), "The elements of the file are nested too deeply to be read.");
        EXPECT_FALSE(loader.getProject()->getRootCode()->hasChildren());
    }
}
