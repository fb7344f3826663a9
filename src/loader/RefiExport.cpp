#include "loader/RefiExport.h"

#include <exception>
#include <iostream>
#include <string_view>

#include "data/Code.h"
#include "data/Project.h"
#include "export/DocxTextExporter.h"
#include "loader/AtomicFileWriter.h"
#include "loader/QdcWriter.h"
#include "loader/QdeWriter.h"
#include "utils/DocumentUtils.h"
#include "utils/ZipWriter.h"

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

namespace {

// The archive, front to back, into the sink. The sources are compressed
// quickly: the archive is a means of exchange, and its DOCX files are
// compressed archives already, so they are stored as they are.
void writeQdpx(const boost::shared_ptr<Project>& project, const std::string& projectName,
               const ZipWriter::Sink& sink) {
    QdeWriter writer(project);
    ZipWriter zip(sink);
    zip.addFile(
        "project.qde", [&](const ZipWriter::Sink& piece) { writer.print(projectName, piece); }, ZipWriter::FASTEST);
    zip.addDirectory("sources/");
    for (const auto& [document, guid] : writer.getDocumentUuidMap()) {
        zip.addFile("sources/" + guid + ".txt", DocumentUtils::extractPlainText(document), ZipWriter::FASTEST);
        zip.addFile("sources/" + guid + ".docx", DocxTextExporter::toBytes(document), ZipWriter::STORED);
    }
    zip.close();
}

}  // namespace

std::string buildQdpx(const boost::shared_ptr<Project>& project, const std::string& projectName) {
    std::string archive;
    writeQdpx(project, projectName, [&archive](std::string_view piece) {
        archive.append(piece);
        return true;
    });
    return archive;
}

Result writeQdpxFile(const boost::shared_ptr<Project>& project, const fs::path& path) {
    try {
        const bool written = AtomicFileWriter::writeStreamed(
            [&](const AtomicFileWriter::Sink& sink) { writeQdpx(project, path.stem().string(), sink); }, path);
        if (!written) {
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
