#include "import/TextImporter.h"

#include <Poco/Exception.h>
#include <utf8.h>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include <boost/filesystem/operations.hpp>
#include <boost/iostreams/device/mapped_file.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/SearchMode.h"
#include "data/Text.h"
#include "import/DocxReader.h"
#include "import/RtfReader.h"
#include "import/VnDocument.h"
#include "loader/XmlStrings.h"
#include "utils/Converter.h"
#include "utils/RefusedFile.h"
#include "utils/TextDecoding.h"

namespace fs = boost::filesystem;

namespace {

const std::wstring COMMENT_START = L"###comment_start###";
const std::wstring COMMENT_END = L"###comment_end###";
const char PARAGRAPH_SEPARATOR[] = "\xE2\x80\xA9";

TextImporter::FileErrorHandler& fileErrorHandler() {
    static TextImporter::FileErrorHandler handler;
    return handler;
}

// Bytes of a file name that are no UTF-8 are taken as ISO-8859-1.
std::wstring wideName(const std::string& name) {
    if (utf8::is_valid(name.begin(), name.end())) return Converter::str2wstr(name);
    return std::wstring(name.begin(), name.end());
}

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

TextImporter::TextImporter(const boost::shared_ptr<Project>& project, boost::shared_ptr<TimestampContext> context)
    : timestampContext(context ? std::move(context) : boost::make_shared<TimestampContext>()), project(project) {}

void TextImporter::setFileErrorHandler(FileErrorHandler handler) { fileErrorHandler() = std::move(handler); }

bool TextImporter::import(const wxArrayString& files) {
    bool any = false;
    for (const wxString& file : files) any = import(fs::path(Converter::wxstr2str(file))) || any;
    return any;
}

namespace {

// Runs the import of one file: whatever goes wrong with it is that file's
// failure alone, reported with the path and through `report`, which is
// given the reason of a refused file (null otherwise).
template <typename Import, typename Report>
bool guardedImport(const std::string& shownPath, Import&& import, Report&& report) {
    try {
        return import();
    } catch (const RefusedFile& e) {
        std::cerr << "Could not import " << shownPath << ": " << e.reasonFor(shownPath) << std::endl;
        report(&e);
        return false;
    } catch (const std::exception& e) {
        std::cerr << "Could not import " << shownPath << ": " << e.what() << std::endl;
    } catch (const xercesc::XMLException& e) {
        std::cerr << "Could not import " << shownPath << ": " << vn::xml::toUtf8(e.getMessage()) << std::endl;
    } catch (const xercesc::SAXException& e) {
        std::cerr << "Could not import " << shownPath << ": " << vn::xml::toUtf8(e.getMessage()) << std::endl;
    } catch (const xercesc::OutOfMemoryException&) {
        std::cerr << "Could not import " << shownPath << ": out of memory" << std::endl;
    }
    report(nullptr);
    return false;
}

bool isImportable(const std::string& extension) {
    return extension == ".txt" || extension == ".rtf" || extension == ".docx";
}

// A file of more bytes than a text has positions is refused before any of
// it is read: every reader takes the whole file (into memory, or mapped), and
// the text it would make could not be held. A file whose size cannot be
// told is left to its reader, which reports it.
void refuseOversized(const fs::path& path) {
    boost::system::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > TextImporter::MAX_FILE_SIZE)
        throw RefusedFile("FILE_TOO_LARGE", "The file '%ls' is too large to be imported: a text can hold at most 2 GB.",
                          RefusedFile::Told::ALONE);
}

}  // namespace

bool TextImporter::import(const fs::path& path) {
    const std::string extension = lowerAscii(path.extension().string());
    if (!isImportable(extension)) return false;
    const bool imported = guardedImport(
        path.string(),
        [&] {
            refuseOversized(path);
            if (extension == ".txt") return importTxt(path);
            if (extension == ".rtf") return importRtf(path);
            return importDocx(path);
        },
        [&](const RefusedFile* refused) { showFileErrorDlg(wideName(path.filename().string()), refused); });
    if (imported && !textToAutoLoad) textToAutoLoad = DocumentRegistry::getRecentText(project);
    return imported;
}

bool TextImporter::importBytes(const std::string& fileName, std::string bytes) {
    return importBytes(fileName, std::move(bytes), nullptr);
}

bool TextImporter::importBytes(const std::string& fileName, std::string bytes,
                               const std::function<vn::rtf::VnDocument()>& docxDocument) {
    const fs::path name(fileName);
    const std::string extension = lowerAscii(name.extension().string());
    if (!isImportable(extension)) return false;
    const std::wstring shownName = wideName(name.filename().string());
    const bool imported = guardedImport(
        fileName,
        [&] {
            if (extension == ".txt") {
                // Each format's reading result alone goes on: the file's
                // bytes are let go first.
                std::string content = decodeText(bytes, keepFinalLineEnd);
                std::string().swap(bytes);
                return importPlainText(name.stem().string(), std::move(content));
            }
            if (extension == ".rtf") {
                vn::rtf::VnDocument document;
                const bool parsed =
                    !bytes.empty() && vn::rtf::parser::parseRtf(bytes.data(), bytes.data() + bytes.size(), document);
                std::string().swap(bytes);
                return finishRtfImport(fileName, parsed, std::move(document));
            }
            vn::rtf::VnDocument document = docxDocument ? docxDocument() : DocxReader::parseDocxBytes(bytes, fileName);
            std::string().swap(bytes);
            finishTextImport(wideName(name.stem().string()), std::move(document));
            return true;
        },
        [&](const RefusedFile* refused) { showFileErrorDlg(shownName, refused); });
    if (imported && !textToAutoLoad) textToAutoLoad = DocumentRegistry::getRecentText(project);
    return imported;
}

std::string TextImporter::readTextFile(const fs::path& path, bool finalLineEnd) {
    if (!fs::is_regular_file(path)) throw std::runtime_error("Failed to open file " + path.string());
    return decodeText(DocxReader::readFileContent(path.string()), finalLineEnd);
}

std::string TextImporter::decodeText(const std::string& bytes, bool finalLineEnd) {
    // Each line end of one or two bytes becomes a separator of three: the
    // room is for those as well, or a text of short lines outgrows it and is
    // copied into twice as much.
    const auto lineEnds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                                   std::count(bytes.begin(), bytes.end(), '\r'));
    std::string content;
    content.reserve(bytes.size() + bytes.size() / 16 + 2 * lineEnds + sizeof(PARAGRAPH_SEPARATOR));
    // A text is read whole or not at all: a line that decodes to characters
    // no text holds (NUL, halves of UTF-16 pairs, values beyond Unicode,
    // bytes cut off) refuses the file rather than leaving the line out.
    bool isText = true;
    const TextDecoding::Summary read = TextDecoding::readLines(
        bytes, TextDecoding::Fallback::WholeText, [&](std::size_t, std::optional<std::string_view> line) {
            if (!line) return isText = false;
            content.append(line->data(), line->size());
            content += PARAGRAPH_SEPARATOR;
            return true;
        });
    if (!isText) throw std::runtime_error("The text file holds characters that are no text.");
    // The conversion takes off the one separator that ends the text.
    if (finalLineEnd && read.finalLineEnd) content += PARAGRAPH_SEPARATOR;
    return content;
}

bool TextImporter::importTxt(const fs::path& path) {
    std::string content;
    try {
        content = readTextFile(path, keepFinalLineEnd);
    } catch (const std::runtime_error&) {
        showFileErrorDlg(wideName(path.filename().string()));
        return false;
    }
    return importPlainText(path.stem().string(), std::move(content));
}

bool TextImporter::importRtf(const fs::path& path) {
    vn::rtf::VnDocument document;
    // An empty file cannot be mapped, and is no RTF either. The mapping is
    // closed before the text is made: the file's pages and the text are not
    // held at once.
    const bool parsed = fs::file_size(path) != 0 && [&] {
        const boost::iostreams::mapped_file_source mapped(path.string());
        return vn::rtf::parser::parseRtf(mapped.data(), mapped.data() + mapped.size(), document);
    }();
    return finishRtfImport(path.filename().string(), parsed, std::move(document));
}

bool TextImporter::finishRtfImport(const std::string& fileName, bool parsed, vn::rtf::VnDocument&& document) {
    if (!parsed) {
        showFileErrorDlg(wideName(fs::path(fileName).filename().string()));
        return false;
    }
    finishTextImport(wideName(fs::path(fileName).stem().string()), std::move(document));
    return true;
}

bool TextImporter::importDocx(const fs::path& path) {
    // The reader takes the whole package into memory first: a file changed
    // while it is read cannot upset it.
    finishTextImport(wideName(path.stem().string()), DocxReader::parseDocx(path));
    return true;
}

bool TextImporter::importPlainText(const std::string& title, std::string content) {
    if (!utf8::is_valid(content.begin(), content.end())) {
        std::cerr << "Could not import text " << title << ": the content is not UTF-8" << std::endl;
        return false;
    }
    finishTextImport(wideName(title), vn::rtf::VnDocument(std::move(content)));
    return true;
}

void TextImporter::finishTextImport(const std::wstring& title, vn::rtf::VnDocument&& document) {
    // Converted before the text exists: text that cannot be converted leaves
    // no empty text behind. The text is handed on from stage to stage, each
    // letting its form go, so that a long text lives about once.
    VnDocumentUtils::Converted converted = VnDocumentUtils::convert(std::move(document));

    Command* anchor = DocumentCommand::createNewTextCommand(title, project);
    anchor->execute();
    const boost::shared_ptr<Document> created = DocumentRegistry::getRecent();
    try {
        fillNewText(anchor, created, std::move(converted));
    } catch (...) {
        // A file whose import cannot be completed leaves the project as it
        // was: its commands are taken back as one step that no redo repeats.
        if (created) created->setInfoOnUpdate(true);
        if (const auto stack = CommandRegistry::getCommandStack(project); stack && stack->canUndo()) {
            stack->undo();
            stack->dropRedo();
        } else if (created) {
            DocumentRegistry::remove(created);
        }
        throw;
    }
}

void TextImporter::fillNewText(Command* anchor, const boost::shared_ptr<Document>& created,
                               VnDocumentUtils::Converted&& converted) {
    VnDocumentUtils::apply(std::move(converted), created);
    const auto text = boost::dynamic_pointer_cast<Text>(created);
    if (!text) return;

    Command* newMemo = DocumentCommand::createNewMemoCommand(text);
    anchor->bundleWith(newMemo);
    newMemo->execute();
    text->setMemo(boost::dynamic_pointer_cast<Memo>(DocumentRegistry::getRecent()));

    text->setInfoOnUpdate(false);
    extractVndComment(anchor, text);
    if (!skipTsReplacement) {
        DocumentCommand* replace = DocumentCommand::createFindAndReplaceTimestampsCommand(text, Range::NULL_RANGE);
        replace->setTimestampContext(timestampContext);
        replace->execute();
        anchor->bundleWith(replace);
    }
    text->setInfoOnUpdate(true);
}

void TextImporter::extractVndComment(Command* anchor, const boost::shared_ptr<Text>& text) {
    const auto run = [anchor](Command* command) {
        command->execute();
        anchor->bundleWith(command);
    };
    const std::list<Range> starts = text->find(COMMENT_START, SearchMode::NONE);
    const std::list<Range> ends = text->find(COMMENT_END, SearchMode::NONE);
    if (starts.empty() || ends.empty() || starts.front().getStart() >= ends.front().getStart()) return;

    const int blockStart = starts.front().getStart();
    const Range block(blockStart, ends.front().getStart() + ends.front().getLength() - blockStart);
    StyleList styles = text->getStylingsInRange(block);
    const std::wstring content = text->getSubcontent(block);
    std::vector<int> paragraphStarts = text->getParaStartsInRange(block);
    for (int& start : paragraphStarts) start -= blockStart;

    run(DocumentCommand::createDeleteContentCommand(text, block));
    run(DocumentCommand::createNewMemoCommand(text, content, paragraphStarts));
    const auto memo = boost::dynamic_pointer_cast<Memo>(DocumentRegistry::getRecent());
    if (!memo) return;
    styles.shiftAll(-blockStart);
    memo->overrideStylings(styles);
    for (const std::wstring& marker : {COMMENT_START, COMMENT_END}) {
        const std::list<Range> found = memo->find(marker, SearchMode::NONE);
        if (!found.empty()) run(DocumentCommand::createDeleteContentCommand(memo, found.front()));
    }
    text->setMemo(memo);

    // A transcript's second line, when it is one character and its end.
    if (text->getParagraphCount() >= 3) {
        const int second = text->getParaStartPosition(1);
        const int third = text->getParaStartPosition(2);
        if (third - second == 2) run(DocumentCommand::createDeleteContentCommand(text, Range(second, 2)));
    }
    // An empty first paragraph of the memo.
    const int firstEnd = memo->getParagraphCount() >= 2 ? memo->getParaStartPosition(1) : 0;
    if (firstEnd > 0 && firstEnd <= 1) run(DocumentCommand::createDeleteContentCommand(memo, Range(0, firstEnd)));
}

void TextImporter::showFileErrorDlg(const std::wstring& fileName, const RefusedFile* refused) const {
    if (skipFileErrorDlg) return;
    wxString reason;
    if (refused != nullptr) {
        if (languagePrefs != nullptr && languagePrefs->keyExists(refused->reasonKey()))
            reason = languagePrefs->GetPref(refused->reasonKey());
        if (reason.empty()) reason = wxString::FromUTF8(refused->what());
    }
    wxString message;
    if (refused != nullptr && refused->isToldAlone()) {
        // The reason names the file itself.
        message = reason;
    } else {
        if (languagePrefs != nullptr) message = languagePrefs->GetPref(wxS("FILE_ERROR"));
        if (message.empty()) message = wxS("The file '%ls' is either corrupted or does not match the supported format");
    }
    message.Replace(wxS("%ls"), wxString(fileName), false);
    // The reason, when the reader knew it, on a line of its own below.
    if (refused != nullptr && !refused->isToldAlone()) message += wxS("\n") + reason;
    if (fileErrorHandler()) {
        fileErrorHandler()(message);
    } else {
        std::cerr << message.utf8_string() << std::endl;
    }
}
