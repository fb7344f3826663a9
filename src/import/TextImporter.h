#pragma once
// Makes project texts from files: plain text (".txt"), RTF (".rtf") and
// Word documents (".docx"), chosen by the extension in any case. Each file
// becomes one text titled with the file's name (made unique in the project),
// with its paragraphs and its bold, italic, underline and strikethrough, a
// memo that takes the transcript's comment block, and timestamps for its
// timestamp-like text; one undo takes back the whole import of one file.
//
// A file that cannot be read is reported with FILE_ERROR (and, below it, the
// reason when the reader knows one) and leaves nothing behind; the other files of a list are imported all the same.
// A file too large for a text is refused unread, with a message of its own.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "commands/DocumentCommand.h"
#include "import/VnDocument.h"

class Command;
class Document;
class Project;
class RefusedFile;
class Text;

class TextImporter {
public:
    using TimestampContext = DocumentCommand::TimestampContext;
    // Shows the message of a file that could not be imported.
    using FileErrorHandler = std::function<void(const wxString& message)>;

    // A file of more bytes is refused unread: its text could hold more
    // characters than a text has positions.
    static constexpr std::uintmax_t MAX_FILE_SIZE = std::numeric_limits<int>::max();

    // The context holds the answers to the timestamp question, shared by all
    // files so that each format is asked about once; null makes a new one.
    TextImporter(const boost::shared_ptr<Project>& project, boost::shared_ptr<TimestampContext> context);

    // Texts made from now on keep timestamp-like text as it is.
    void doSkipTsReplacement() { skipTsReplacement = true; }
    // Plain-text files read from now on keep a line end at their very end
    // as an empty last paragraph: the text has every character of the file
    // (an exchange file's positions count them all).
    void doKeepFinalLineEnd() { keepFinalLineEnd = true; }
    // Files that cannot be read are no longer shown in FILE_ERROR: the
    // caller names the failed imports itself (the exchange-file loader, in
    // its warnings).
    void doSkipFileErrorDlg() { skipFileErrorDlg = true; }

    // Imports the files in order; true when at least one became a text.
    bool import(const wxArrayString& files);
    // False for another extension (without a message) and for a file that
    // could not be read (with one).
    bool import(const boost::filesystem::path& path);
    // The same for a file already read into memory: the name's extension
    // chooses the format and its stem is the title. The bytes are let go as
    // soon as they are read.
    bool importBytes(const std::string& fileName, std::string bytes);
    // The same, where a DOCX file's document comes from `docxDocument`
    // (which raises what reading the file raised) instead of the bytes: a
    // file read ahead. Without `docxDocument` it is read from the bytes.
    bool importBytes(const std::string& fileName, std::string bytes,
                     const std::function<vn::rtf::VnDocument()>& docxDocument);
    // A text of the UTF-8 content (paragraphs separated by U+2029) with the
    // UTF-8 title; false, without a text, when the content is not UTF-8.
    bool importPlainText(const std::string& title, std::string content);

    // The text made by the first successful import, or null.
    boost::shared_ptr<Text> getTextToAutoLoad() const { return textToAutoLoad; }

    // The lines of a plain-text file as UTF-8, each followed by U+2029: a
    // byte-order mark chooses UTF-8, UTF-16 or UTF-32, otherwise UTF-8 where
    // the bytes are UTF-8 and ISO-8859-1 elsewhere. Raises
    // std::runtime_error when the file cannot be opened or decoded.
    static std::string readTextFile(const boost::filesystem::path& path, bool finalLineEnd = false);
    // The same for the bytes of a plain-text file. Bytes that do not decode
    // (an odd-length UTF-16 file, half of a UTF-16 pair, a UTF-32 value
    // beyond U+10FFFF) and text with NUL characters raise
    // std::runtime_error: the text is read whole or refused.
    // With `finalLineEnd`, a line end at the very end gives one more
    // separator, an empty last paragraph.
    static std::string decodeText(const std::string& bytes, bool finalLineEnd = false);

    // The window layer shows a dialog; without a handler the message goes to
    // the standard error.
    static void setFileErrorHandler(FileErrorHandler handler);

private:
    bool importTxt(const boost::filesystem::path& path);
    bool importRtf(const boost::filesystem::path& path);
    // FILE_ERROR for a document the reader did not accept, the text otherwise.
    bool finishRtfImport(const std::string& fileName, bool parsed, vn::rtf::VnDocument&& document);
    bool importDocx(const boost::filesystem::path& path);
    void finishTextImport(const std::wstring& title, vn::rtf::VnDocument&& document);
    // Everything of finishTextImport after the new text's command: content,
    // memo, comment block and timestamps.
    void fillNewText(Command* anchor, const boost::shared_ptr<Document>& created,
                     VnDocumentUtils::Converted&& converted);
    void extractVndComment(Command* anchor, const boost::shared_ptr<Text>& text);
    // FILE_ERROR for the file, with the reason below it when the file was
    // refused for one.
    void showFileErrorDlg(const std::wstring& fileName, const RefusedFile* refused = nullptr) const;

    boost::shared_ptr<TimestampContext> timestampContext;
    bool skipTsReplacement = false;
    bool keepFinalLineEnd = false;
    bool skipFileErrorDlg = false;
    boost::shared_ptr<Text> textToAutoLoad;
    boost::shared_ptr<Project> project;
};
