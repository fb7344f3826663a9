#pragma once
// Writes every text of the active project into one ZIP archive, one file per
// text made by the given per-text exporter, each named by its number in the
// registry's order, " - " and its title made safe for file systems, with the
// exporter's extension. DOCX files are made in memory; files of other
// exporters in a private folder that is removed when the export ends. The
// archive replaces the target atomically.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class Text;
class TextExporter;

class AllTextsExporter {
public:
    explicit AllTextsExporter(const boost::shared_ptr<TextExporter>& exporter) : exporter(exporter) {}

    // Raises an exception derived from std::exception on any failure; an
    // existing target is then left as it was.
    void doExport(const boost::filesystem::path& path) const;

private:
    // The bytes of the text's file.
    std::string exportText(const boost::shared_ptr<Text>& text, const boost::filesystem::path& scratch) const;

    boost::shared_ptr<TextExporter> exporter;
};
