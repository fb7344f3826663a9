#pragma once
// Writes one text to a file in one format. Failures are exceptions derived
// from std::exception with a readable message.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class Text;

class TextExporter {
public:
    virtual ~TextExporter() = default;
    virtual void doExport(const boost::shared_ptr<Text>& text, const boost::filesystem::path& path) = 0;
    // With the dot, e.g. ".docx".
    virtual std::string getDefaultExtension() = 0;
};
