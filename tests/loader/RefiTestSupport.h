#pragma once
// Helpers of the REFI-QDA tests: ZIP archives in memory, validation against
// the published schemas with xmllint, and REFI-QDA documents.
#include <gtest/gtest.h>

#include <Poco/DateTime.h>
#include <Poco/Path.h>
#include <Poco/StreamCopier.h>
#include <Poco/Zip/Compress.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/TestUtils.h"

namespace vntest {

// Every file entry of the archive by name; directories with empty content
// and a trailing "/".
inline std::map<std::string, std::string> zipEntries(const std::string& bytes) {
    std::istringstream in(bytes, std::ios::binary);
    Poco::Zip::ZipArchive archive(in);
    std::map<std::string, std::string> entries;
    for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it) {
        if (it->second.isDirectory()) {
            entries[it->first] = "";
            continue;
        }
        in.clear();
        Poco::Zip::ZipInputStream entry(in, it->second);
        std::ostringstream out;
        Poco::StreamCopier::copyStream(entry, out);
        entries[it->first] = out.str();
    }
    return entries;
}

// An archive of the entries, in the given order; a name ending in "/" is a
// directory.
inline std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::ostringstream out(std::ios::binary);
    Poco::Zip::Compress zip(out, true);
    const Poco::DateTime now;
    for (const auto& [name, bytes] : entries) {
        if (!name.empty() && name.back() == '/') {
            zip.addDirectory(Poco::Path(name, Poco::Path::PATH_UNIX), now);
            continue;
        }
        std::istringstream in(bytes, std::ios::binary);
        zip.addFile(in, now, Poco::Path(name, Poco::Path::PATH_UNIX));
    }
    zip.close();
    return out.str();
}

// Sets the size that the archive declares for the entry, in its local and
// its central header, to `size`: a header that lies.
inline void declareSize(std::string& zip, const std::string& name, std::uint32_t size) {
    const size_t local = zip.find(name);
    const size_t central = zip.find(name, local + 1);
    if (local == std::string::npos || central == std::string::npos) throw std::logic_error("no entry " + name);
    for (const size_t at : {local - 8, central - 22}) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    }
}

// Runs xmllint on the document with one of the published schemas
// ("Project.xsd", "Codebook.xsd"); true when it validates. The tool's output
// goes to `report`.
inline bool validatesAgainstPublished(const std::string& xml, const std::string& schema, std::string& report) {
    TempDir dir;
    const auto file = dir.file("doc.xml");
    writeFileBytes(file, xml);
    const std::string command = "xmllint --noout --schema '" + testData("loader/refi-qda/" + schema).string() +
                                "' '" + file.string() + "' 2>&1";
    report.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) report += buffer;
    return pclose(pipe) == 0;
}

inline const char* const PROJECT_NS = "urn:QDA-XML:project:1.0";

// A project document around the inner elements, with or without a schema
// location hint.
inline std::string qdeDocument(const std::string& inner, bool withHint = true, const std::string& name = "P") {
    std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"urn:QDA-XML:project:1.0\" ";
    if (withHint) {
        head += "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:schemaLocation=\"urn:QDA-XML:project:1.0 "
                "http://schema.qdasoftware.org/versions/Project/v1.0/Project.xsd\" ";
    }
    return head + "name=\"" + name + "\" origin=\"other\">" + inner + "</Project>\n";
}

}  // namespace vntest
