#include "loader/ProjectFileWriter.h"

#include <exception>
#include <iostream>

#include "loader/AtomicFileWriter.h"
#include "loader/Vnq3ProjectXmlBuilder.h"

std::string ProjectFileWriter::toXml(const boost::shared_ptr<Project>& project) {
    Vnq3ProjectXmlBuilder builder(project);
    builder.addProjectElements();
    return builder.print();
}

bool ProjectFileWriter::save(const boost::shared_ptr<Project>& project, const boost::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = toXml(project);
    } catch (const std::exception& e) {
        std::cerr << "Project could not be written: " << e.what() << std::endl;
        return false;
    }
    if (!AtomicFileWriter::write(bytes, path)) {
        std::cerr << "Project could not be written to " << path.string() << std::endl;
        return false;
    }
    return true;
}
