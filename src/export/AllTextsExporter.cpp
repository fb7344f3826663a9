/*
 * Builds the complete ZIP archive in memory before the target is touched. doExport numbers the
 * texts, gets the bytes of each from exportText and adds them as entries; only the closed archive
 * goes to AtomicFileWriter. A failure on the way therefore leaves an existing target alone, and
 * the temporary folder is removed during unwinding as well.
 */
#include "export/AllTextsExporter.h"

#include <Poco/DateTime.h>
#include <Poco/Exception.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>

#include <boost/filesystem.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "export/DocxTextExporter.h"
#include "export/TextExporter.h"
#include "loader/AtomicFileWriter.h"
#include "utils/Converter.h"
#include "utils/FileUtils.h"

namespace fs = boost::filesystem;

namespace {

// A folder only the user can enter (mode 0700), removed with everything in
// it when the object goes.
class PrivateFolder {
public:
    PrivateFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards
        // holds the real path.
        std::string pattern = (fs::temp_directory_path() / "vn-export-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("Could not create a temporary folder: " + std::string(std::strerror(errno)));
        folder = pattern;
    }
    ~PrivateFolder() {
        // With an error code remove_all reports failure without throwing; an exception leaving a
        // destructor during unwinding would end the program.
        boost::system::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return folder; }

private:
    fs::path folder;
};

std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path.string(), std::ios::binary);
    if (!in) throw std::runtime_error("Could not read the file " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("Could not read the file " + path.string());
    return bytes;
}

}  // namespace

// The typeid test matches the exact class, so a class derived from DocxTextExporter still runs its
// own doExport. `scratch` is a path without extension, different for each text.
std::string AllTextsExporter::exportText(const boost::shared_ptr<Text>& text, const fs::path& scratch) const {
    // The plain DOCX writer makes its package in memory; any other exporter
    // writes a file in the private folder, which is read back and removed.
    if (typeid(*exporter) == typeid(DocxTextExporter)) return DocxTextExporter::toBytes(text);
    fs::path file = scratch;
    file += exporter->getDefaultExtension();
    exporter->doExport(text, file);
    std::string bytes = readWholeFile(file);
    // Removed at once, so files do not pile up over a long export; the folder's destructor takes
    // what a failure leaves behind.
    fs::remove(file);
    return bytes;
}

void AllTextsExporter::doExport(const fs::path& path) const {
    PrivateFolder folder;
    std::ostringstream archive(std::ios::binary);
    try {
        // The first flag tells Poco that the stream can seek, so it can go back and complete an
        // entry's header after writing the data.
        Poco::Zip::Compress zip(archive, true, false);
        const Poco::DateTime now;
        int number = 0;
        for (const auto& text : DocumentRegistry::getAllTexts(Project::getActiveProject())) {
            ++number;
            // The number keeps names apart when titles agree: two texts called Notes become "1 -
            // Notes" and "2 - Notes".
            std::wstring name = std::to_wstring(number) + L" - " + text->getTitle();
            FileUtils::normalizeFilename(name);
            std::istringstream in(exportText(text, folder.path() / std::to_string(number)), std::ios::binary);
            zip.addFile(in, now, Poco::Path(Converter::wstr2str(name) + exporter->getDefaultExtension(),
                                             Poco::Path::PATH_UNIX),
                        Poco::Zip::ZipCommon::CM_DEFLATE, Poco::Zip::ZipCommon::CL_MAXIMUM);
        }
        // Writes the archive's directory, without which the bytes taken by archive.str() would be
        // no readable ZIP.
        zip.close();
    } catch (const Poco::Exception& e) {
        // Poco's what() gives only the kind of the exception; displayText also holds the message.
        throw std::runtime_error("The archive could not be built: " + e.displayText());
    }
    if (!AtomicFileWriter::write(archive.str(), path)) throw std::runtime_error("Could not write the file " + path.string());
}
