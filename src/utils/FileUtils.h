#pragma once
// Helpers for file names and files.
#include <boost/filesystem/path.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <string>

class FileUtils {
public:
    // Replaces every character that may not appear in a file name
    // (\ / : * ? " < > |) by an underscore; the length stays.
    static void normalizeFilename(std::wstring& name);
    static bool isIllegalFileChar(wchar_t c);
    // Whether the file can be opened for appending; an existing file keeps
    // its content, a missing one is created empty. Raises nothing.
    static bool isFileWritable(const std::string& path);

    // Completes `in` with a source that reads the file's bytes unchanged.
    // A file that cannot be opened raises std::ios_base::failure.
    static void initFileInputStream(const boost::filesystem::path& path,
                                    boost::iostreams::filtering_stream<boost::iostreams::input>& in);
    // Completes `out` with a filter that writes every line break (LF, CR or
    // CR LF) as CR LF and a sink that creates or empties the file. A file that
    // cannot be opened raises std::ios_base::failure; the filter is then
    // already on `out`.
    static void initFileOutStream(const boost::filesystem::path& path,
                                  boost::iostreams::filtering_stream<boost::iostreams::output>& out);

    // Writes the text to the file (created or emptied) with the line breaks
    // of initFileOutStream. True only when every byte reached the file: a
    // failed write or close gives false. A file that cannot be opened raises
    // std::ios_base::failure.
    static bool writeTextFile(const std::string& text, const boost::filesystem::path& path);

    // File names are UTF-8 on disk whatever the process's locale says: a wide
    // name becomes the path of its UTF-8 bytes, and the bytes of a path read
    // back as wide text. Bytes that are no UTF-8 read as U+FFFD; neither
    // direction raises for a name a file chooser, a lock file or a directory
    // listing can give.
    static boost::filesystem::path toPath(const std::wstring& name);
    static std::wstring toWide(const std::string& nativePath);
    static std::wstring toWide(const boost::filesystem::path& path) { return toWide(path.string()); }

    // Makes the process convert narrow text as UTF-8: the C library's
    // character category (LC_CTYPE, behind environment values, command-line
    // arguments and the toolkit's narrow conversions) becomes the
    // environment's own locale when that one is UTF-8, otherwise C.UTF-8, and
    // the toolkit's file names convert as UTF-8. A character category that is
    // UTF-8 already stays; no other category changes (numbers stay classic).
    static void useUtf8Characters();
};
