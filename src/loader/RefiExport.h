#pragma once
// Writing REFI-QDA files: the code book (".qdc") and the project archive
// (".qdpx": "project.qde" and, under "sources/", a plain-text and a DOCX file
// per text and per memo written as a note, named by GUID). The main window
// runs these and tells the user the result.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class Project;

namespace RefiExport {

enum class Result {
    OK,
    // A code book needs at least one code; nothing was written.
    NO_CODES,
    // The file could not be built or written; an existing file is unchanged.
    WRITE_FAILED,
};

// Writes the project's code tree as a code book. A project without codes
// gives NO_CODES and writes nothing.
Result writeQdcFile(const boost::shared_ptr<Project>& project, const boost::filesystem::path& path);

// Writes the whole project as a REFI-QDA project archive; the project's name
// in it is the file name without its extension.
Result writeQdpxFile(const boost::shared_ptr<Project>& project, const boost::filesystem::path& path);

// The archive's bytes for a project of the given name (UTF-8).
std::string buildQdpx(const boost::shared_ptr<Project>& project, const std::string& projectName);

}  // namespace RefiExport
