#pragma once
// Makes project texts from files: plain text (".txt") and Word documents
// (".docx") with their paragraphs and character styles. Each new text gets
// the file's name as its title (made unique in the project), is entered at
// the end of the project's texts without notification and becomes the
// project's recent text.
//
// RTF files are not read yet: importing one fails like any other unknown
// kind of file.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

#include "import/TimestampReplacement.h"

class Project;
class Text;

namespace vn::rtf {
class VnDocument;
}

class TextImporter {
public:
    // `answers` may be null: the importer then keeps a map of its own.
    TextImporter(const boost::shared_ptr<Project>& project,
                 std::shared_ptr<TimestampReplacement::Answers> answers);

    // The texts made from now on keep timestamp-like text as it is.
    void doSkipTsReplacement() { skipTsReplacement = true; }

    // Imports the file by its lower-cased extension; false for another
    // extension, an unreadable or damaged file.
    bool import(const boost::filesystem::path& path);
    // A text of the content (UTF-8, line breaks start paragraphs) with the
    // title (UTF-8); false when the content is not valid UTF-8.
    bool importPlainText(const std::string& title, const std::string& content);

    // The text of a plain-text file: UTF-8 or UTF-16 after a byte-order
    // mark, else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
    // Raises std::ios_base::failure when the file cannot be read.
    static std::wstring readTextFile(const boost::filesystem::path& path);
    // The same for bytes in memory.
    static std::wstring decodeText(const std::string& bytes);

private:
    bool createText(const std::wstring& title, const vn::rtf::VnDocument& document);

    boost::shared_ptr<Project> project;
    std::shared_ptr<TimestampReplacement::Answers> answers;
    bool skipTsReplacement = false;
};
