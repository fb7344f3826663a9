#pragma once
// Reading what the DOCX exports wrote: entries of the package, the main
// document part, the paragraphs as an outside reader (python-docx) sees them
// after checking the package's structure, and the text an office program
// converts it to.
#include <gtest/gtest.h>

#include <Poco/StreamCopier.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "support/TestUtils.h"

namespace vntest {

// The entry names of a ZIP archive in archive order.
inline std::vector<std::string> zipEntryNames(const std::string& bytes) {
    std::istringstream in(bytes, std::ios::binary);
    const Poco::Zip::ZipArchive archive(in);
    std::vector<const Poco::Zip::ZipLocalFileHeader*> headers;
    for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it) headers.push_back(&it->second);
    std::sort(headers.begin(), headers.end(),
              [](const auto* a, const auto* b) { return a->getStartPos() < b->getStartPos(); });
    std::vector<std::string> names;
    for (const auto* header : headers) names.push_back(header->getFileName());
    return names;
}

inline std::string zipEntry(const std::string& bytes, const std::string& name) {
    std::istringstream in(bytes, std::ios::binary);
    const Poco::Zip::ZipArchive archive(in);
    const auto header = archive.findHeader(name);
    if (header == archive.headerEnd()) return "<no entry " + name + ">";
    in.clear();
    Poco::Zip::ZipInputStream entry(in, header->second);
    std::ostringstream out;
    Poco::StreamCopier::copyStream(entry, out);
    return out.str();
}

inline std::string documentPart(const boost::filesystem::path& docx) {
    return zipEntry(readFileBytes(docx), "word/document.xml");
}

// The body of the main document part, between <w:body> and <w:sectPr>.
inline std::string bodyOf(const std::string& documentXml) {
    const size_t start = documentXml.find("<w:body>");
    const size_t end = documentXml.find("<w:sectPr>");
    if (start == std::string::npos || end == std::string::npos) return "<no body>";
    return documentXml.substr(start + 8, end - start - 8);
}

inline int runCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    return pclose(pipe);
}

// "P <style>" and "R <flags> <text>" lines (see docx_check.py); fails the
// test when the package's structure is broken or the reader is missing.
inline std::string readAsOutsider(const boost::filesystem::path& docx) {
    std::string output;
    const std::string command = "/usr/bin/python3 " VN_SOURCE_DIR "/tests/export/docx_check.py '" + docx.string() +
                                "' 2>&1";
    const int status = runCommand(command, output);
    EXPECT_EQ(status, 0) << output;
    return output;
}

// The plain text an office program makes of the document (line ends as
// line feeds, no final line end).
inline std::string convertWithOffice(const boost::filesystem::path& docx) {
    const boost::filesystem::path dir = docx.parent_path();
    std::string output;
    const std::string command = "cd '" + dir.string() + "' && timeout 120 soffice -env:UserInstallation=file://" +
                                dir.string() + "/office-profile --headless --convert-to txt:Text --outdir converted '" +
                                docx.filename().string() + "' 2>&1";
    const int status = runCommand(command, output);
    EXPECT_EQ(status, 0) << output;
    std::string text = readFileBytes(dir / "converted" / (docx.stem().string() + ".txt"));
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace vntest
