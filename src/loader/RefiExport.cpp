#include "loader/RefiExport.h"

#include <Poco/DateTime.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/stream.hpp>

#include <exception>
#include <iostream>
#include <sstream>

#include "data/Code.h"
#include "data/Project.h"
#include "export/DocxTextExporter.h"
#include "loader/AtomicFileWriter.h"
#include "loader/QdcWriter.h"
#include "loader/QdeWriter.h"
#include "utils/DocumentUtils.h"

namespace fs = boost::filesystem;

namespace RefiExport {

Result writeQdcFile(const boost::shared_ptr<Project>& project, const fs::path& path) {
    try {
        if (!project->getRootCode()->hasChildren()) return Result::NO_CODES;
        QdcWriter writer(project);
        if (!AtomicFileWriter::write(writer.print(), path)) {
            std::cerr << "Code book could not be written to " << path.string() << std::endl;
            return Result::WRITE_FAILED;
        }
        return Result::OK;
    } catch (const std::exception& e) {
        std::cerr << "Code book could not be written: " << e.what() << std::endl;
        return Result::WRITE_FAILED;
    }
}

std::string buildQdpx(const boost::shared_ptr<Project>& project, const std::string& projectName) {
    QdeWriter writer(project);
    const std::string qde = writer.print(projectName);

    std::ostringstream archive(std::ios::binary);
    Poco::Zip::Compress zip(archive, true, false);
    const Poco::DateTime now;
    const auto add = [&](const std::string& bytes, const std::string& name) {
        // Read in place: the entries together are as large as the project.
        boost::iostreams::stream<boost::iostreams::array_source> in(bytes.data(), bytes.size());
        zip.addFile(in, now, Poco::Path(name, Poco::Path::PATH_UNIX), Poco::Zip::ZipCommon::CM_DEFLATE,
                    Poco::Zip::ZipCommon::CL_MAXIMUM);
    };
    add(qde, "project.qde");
    zip.addDirectory(Poco::Path("sources/", Poco::Path::PATH_UNIX), now);
    for (const auto& [document, guid] : writer.getDocumentUuidMap()) {
        add(DocumentUtils::extractPlainText(document), "sources/" + guid + ".txt");
        add(DocxTextExporter::toBytes(document), "sources/" + guid + ".docx");
    }
    zip.close();
    return archive.str();
}

Result writeQdpxFile(const boost::shared_ptr<Project>& project, const fs::path& path) {
    try {
        const std::string bytes = buildQdpx(project, path.stem().string());
        if (!AtomicFileWriter::write(bytes, path)) {
            std::cerr << "Project could not be written to " << path.string() << std::endl;
            return Result::WRITE_FAILED;
        }
        return Result::OK;
    } catch (const std::exception& e) {
        std::cerr << "Project could not be exported: " << e.what() << std::endl;
        return Result::WRITE_FAILED;
    }
}

}  // namespace RefiExport
