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

#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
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
        std::string pattern = (fs::temp_directory_path() / "vn-export-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("Could not create a temporary folder: " + std::string(std::strerror(errno)));
        folder = pattern;
    }
    ~PrivateFolder() {
        boost::system::error_code ignored;
        fs::remove_all(folder, ignored);
    }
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

void AllTextsExporter::doExport(const fs::path& path) const {
    PrivateFolder folder;
    std::ostringstream archive(std::ios::binary);
    try {
        Poco::Zip::Compress zip(archive, true, false);
        const Poco::DateTime now;
        int number = 0;
        for (const auto& text : DocumentRegistry::getAllTexts(Project::getActiveProject())) {
            ++number;
            std::wstring name = std::to_wstring(number) + L" - " + text->getTitle();
            FileUtils::normalizeFilename(name);
            const fs::path file = folder.path() / (std::to_string(number) + exporter->getDefaultExtension());
            exporter->doExport(text, file);
            std::istringstream in(readWholeFile(file), std::ios::binary);
            fs::remove(file);
            zip.addFile(in, now, Poco::Path(Converter::wstr2str(name) + exporter->getDefaultExtension(),
                                             Poco::Path::PATH_UNIX),
                        Poco::Zip::ZipCommon::CM_DEFLATE, Poco::Zip::ZipCommon::CL_MAXIMUM);
        }
        zip.close();
    } catch (const Poco::Exception& e) {
        throw std::runtime_error("The archive could not be built: " + e.displayText());
    }
    if (!AtomicFileWriter::write(archive.str(), path)) throw std::runtime_error("Could not write the file " + path.string());
}
