#pragma once
// Saves a project as a native project file of the current version.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class Project;

class ProjectFileWriter {
public:
    // The printed document of the project, exactly as the file holds it.
    static std::string toXml(const boost::shared_ptr<Project>& project);
    // Writes the file so that an existing one is replaced only by a complete
    // new one; true on success. Never throws: any failure is false, with the
    // reason on the standard error stream.
    static bool save(const boost::shared_ptr<Project>& project, const boost::filesystem::path& path);
};
