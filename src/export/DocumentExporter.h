#pragma once
// Writes one document (a text or a memo) to a file in one format. Failures
// are exceptions derived from std::exception with a readable message.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class Document;

class DocumentExporter {
public:
    virtual ~DocumentExporter() = default;
    virtual void doExport(const boost::shared_ptr<Document>& document, const boost::filesystem::path& path) = 0;
    virtual std::string getDefaultExtension() = 0;
};
