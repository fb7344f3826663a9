/*
 * Prints a project through Vnq3ProjectXmlBuilder, either into a string or piece by piece into an
 * atomic file replacement, with the same addProjectElements call behind both.
 */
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
    // The document goes to the file as it is printed: it is never held in
    // memory as a whole.
    bool written = false;
    try {
        written = AtomicFileWriter::writeStreamed(
            [&project](const AtomicFileWriter::Sink& sink) {
                // The builder lives only inside this callback, so it is gone before the file is
                // flushed and renamed.
                Vnq3ProjectXmlBuilder builder(project, sink);
                builder.addProjectElements();
            },
            path);
    } catch (const std::exception& e) {
        // When the builder raises, writeStreamed has already removed its temporary file and left
        // the old one in place.
        std::cerr << "Project could not be written: " << e.what() << std::endl;
        return false;
    }
    if (!written) {
        std::cerr << "Project could not be written to " << path.string() << std::endl;
        return false;
    }
    return true;
}
