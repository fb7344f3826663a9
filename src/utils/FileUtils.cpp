#include "utils/FileUtils.h"

#include <boost/iostreams/device/file_descriptor.hpp>
#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/filter/newline.hpp>

#include <langinfo.h>
#include <strings.h>
#include <wx/strconv.h>

#include <clocale>
#include <fstream>
#include <iterator>

#include <utf8.h>

#include "utils/Converter.h"

namespace io = boost::iostreams;

namespace {
const wchar_t ILLEGAL_FILE_CHARS[] = {L'\\', L'/', L':', L'*', L'?', L'"', L'<', L'>', L'|'};
}

void FileUtils::normalizeFilename(std::wstring& name) {
    for (wchar_t& c : name)
        if (isIllegalFileChar(c)) c = L'_';
}

bool FileUtils::isIllegalFileChar(wchar_t c) {
    for (wchar_t illegal : ILLEGAL_FILE_CHARS)
        if (c == illegal) return true;
    return false;
}

bool FileUtils::isFileWritable(const std::string& path) {
    std::ofstream file(path, std::ios_base::out | std::ios_base::app);
    const bool ok = file.is_open();
    file.close();
    return ok;
}

void FileUtils::initFileInputStream(const boost::filesystem::path& path, io::filtering_stream<io::input>& in) {
    io::file_descriptor_source source(path, std::ios_base::in);
    in.push(source);
}

void FileUtils::initFileOutStream(const boost::filesystem::path& path, io::filtering_stream<io::output>& out) {
    out.push(io::newline_filter(io::newline::dos));
    io::file_descriptor_sink sink(path, std::ios_base::out);
    out.push(sink);
}

bool FileUtils::writeTextFile(const std::string& text, const boost::filesystem::path& path) {
    // The line breaks are converted in memory by the same filter that
    // initFileOutStream puts on a stream, and the bytes are then written to
    // the file directly: a filtering stream swallows errors of its final
    // flush and close, and an unnoticed failure there would lose the text.
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32);
    {
        io::filtering_stream<io::output> convert;
        convert.push(io::newline_filter(io::newline::dos));
        convert.push(io::back_inserter(bytes));
        convert.write(text.data(), static_cast<std::streamsize>(text.size()));
    }  // closing writes a line break still held by the filter

    io::file_descriptor_sink sink(path, std::ios_base::out);  // raises when the file cannot be opened
    try {
        const char* data = bytes.data();
        std::streamsize left = static_cast<std::streamsize>(bytes.size());
        while (left > 0) {
            const std::streamsize written = sink.write(data, left);
            if (written <= 0) {
                sink.close();
                return false;
            }
            data += written;
            left -= written;
        }
        sink.close();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

boost::filesystem::path FileUtils::toPath(const std::wstring& name) {
    try {
        return boost::filesystem::path(Converter::wstr2str(name));
    } catch (const utf8::exception&) {
        // A lone surrogate names no file; it is written as U+FFFD.
        std::wstring repaired = name;
        for (wchar_t& c : repaired)
            if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        return boost::filesystem::path(Converter::wstr2str(repaired));
    }
}

std::wstring FileUtils::toWide(const std::string& nativePath) {
    if (utf8::find_invalid(nativePath.begin(), nativePath.end()) == nativePath.end())
        return Converter::str2wstr(nativePath);
    std::string repaired;
    utf8::replace_invalid(nativePath.begin(), nativePath.end(), std::back_inserter(repaired));
    return Converter::str2wstr(repaired);
}

namespace {
bool characterLocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}
}  // namespace

void FileUtils::useUtf8Characters() {
    if (!characterLocaleIsUtf8() && !(std::setlocale(LC_CTYPE, "") && characterLocaleIsUtf8())) {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (std::setlocale(LC_CTYPE, name) && characterLocaleIsUtf8()) break;
    }
    // Names that are no UTF-8 still reach the file system unchanged.
    static wxConvBrokenFileNames utf8Names("UTF-8");
    wxConvFileName = &utf8Names;
}
