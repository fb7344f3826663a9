#pragma once
// The group view as a DOCX document: the group's name and comment, then the
// comments of its member texts. Copyable, so that a worker thread may run a
// copy; the warning flag is then read from that copy.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "export/DocxBuilder.h"

class Group;
class Memo;

class DocxGroupViewExporter {
public:
    explicit DocxGroupViewExporter(const boost::shared_ptr<Group>& group) : group(group) {}

    // Starts from an empty document each time; replaces the file at the path
    // atomically; raises an exception derived from std::exception on failure.
    void doExport(const boost::filesystem::path& path);
    bool withWarnings() const { return warnings; }

    void exportComment(const boost::shared_ptr<Memo>& memo);
    void exportMemberComments();

private:
    boost::shared_ptr<Group> group;
    bool warnings = false;
    DocxBuilder builder;
};
