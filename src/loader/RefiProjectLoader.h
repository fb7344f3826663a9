#pragma once
// Reads a REFI-QDA file into a new project: a code book (".qdc", versions 1.0
// and 0.4) gives the code tree with the codes' descriptions as memos; a
// project (".qdpx") gives codes, texts, codings, comments, memos and groups.
//
// The entries of a ".qdpx" archive are read into memory, never unpacked to
// disk: only the entries the project document names, each at most
// MAX_ENTRY_SIZE bytes. Source files are taken only from the archive itself.
// The project document is unpacked on a thread of its own while it is
// parsed, and the DOCX files it names are read and parsed on two more
// meanwhile; the project itself is filled on the loading thread, in the
// document's order.
// A failed load leaves the new project empty and touches nothing else.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "loader/ProjectLoader.h"
#include "loader/VnSchemaResolver.h"
#include "loader/XmlTree.h"
#include "utils/Range.h"

namespace Poco::Zip {
class ZipArchive;
}

class Code;
class Document;
class Memo;
class Memoable;
class Text;

class RefiProjectLoader : public ProjectLoader {
public:
    // Namespace/location pairs of the three REFI-QDA grammars, so that every
    // document is checked against the grammar the program carries for its
    // namespace, whether or not it names a schema location itself.
    static const char* const externalSchemaLocation;
    // The most bytes one archive entry may unpack to: far above any text or
    // note a project holds. A larger entry is not unpacked.
    static constexpr std::uint64_t MAX_ENTRY_SIZE = std::uint64_t{512} << 20;
    // The deepest nesting of elements a file may have (its codes nest a few
    // levels less deep): far deeper than any real code book. The parser's
    // time grows with the square of the nesting (it looks up each element's
    // namespace through every open element), so a deeper file is refused at
    // once rather than read for minutes.
    static constexpr size_t MAX_ELEMENT_DEPTH = 10000;
    // Why a file nesting its elements deeper fails.
    static const char* const NESTED_TOO_DEEP;

    // Loads into a new project.
    RefiProjectLoader();
    ~RefiProjectLoader() override;

    // True when the file was read; false, with the reason in getError(), when
    // it could not be read, is damaged or fails validation.
    bool loadProject(const boost::filesystem::path& path) override;

    // The warnings of the load, in the order they arose (UTF-8).
    const std::vector<std::string>& getWarnings() const { return warnings; }
    // Why the load failed; empty after a successful one.
    const std::string& getError() const { return error; }
    // What the user is to be told of a failure beyond the file's name (an
    // interface text, UTF-8); empty when there is nothing more to say.
    const std::string& getUserMessage() const { return userMessage; }

protected:
    void loadCodes() override;
    void loadTexts() override;
    void loadGroups() override;

private:
    using Element = XmlTreeElement;

    bool load(const boost::filesystem::path& path);
    // An entry's bytes, and why it was skipped when that needs saying.
    struct EntryRead {
        std::optional<std::string> bytes;
        std::string problem;
        bool tooLarge = false;
        bool damaged = false;
    };
    // Reads the DOCX entries the project document names ahead of the load,
    // on threads of its own.
    class DocxPrefetch;
    struct Prefetched;
    // A source file of the archive: the entry's file name and its bytes, or
    // for a DOCX file read ahead its document.
    struct SourceFile {
        std::string name;
        std::string bytes;
        std::shared_ptr<Prefetched> prefetched;
    };

    // Opens the archive; its entries are read by readEntry.
    void openQdpx(const boost::filesystem::path& path);
    // Whether an entry was read whole and sound, and why not when that needs
    // saying.
    struct EntryCheck {
        bool read = false;
        std::string problem;
        // Skipped for unpacking to more than MAX_ENTRY_SIZE.
        bool tooLarge = false;
        // The entry is there, but its bytes are not what it declares (their
        // size or checksum), or they do not unpack.
        bool damaged = false;
    };
    // Takes an entry's bytes piece by piece, in order, with the size the
    // entry declares.
    using EntrySink = std::function<void(std::string_view piece, std::uint64_t size)>;
    // Hands the bytes of the entry of that name to the sink as they are
    // unpacked; they are the entry's only when the result says so. Prints
    // nothing; may run on several threads at once.
    EntryCheck streamEntry(const std::string& name, const EntrySink& sink) const;
    // Unpacks an entry on a thread of its own for a reader.
    class EntryStream;
    // The bytes of the entry of that name; nothing when the archive has no
    // such entry, the name leads outside, or the entry is too large, damaged
    // (its checksum included) or larger than it declares. Prints nothing;
    // may run on several threads at once.
    EntryRead fetchEntry(const std::string& name) const;
    // The same, with the reason for a skipped entry on the standard error.
    std::optional<std::string> readEntry(const std::string& name);
    void closeArchive();
    // Asks for the DOCX files that the element names to be read ahead.
    void prefetchNamedFiles(const Element& element);
    // The entry read ahead, waited for, with the reason for a skipped entry
    // on the standard error; null when it was not read ahead.
    std::shared_ptr<Prefetched> takePrefetched(const std::string& name);
    // The archive entry that an "internal://" path names; empty for other
    // paths.
    static std::string internalEntry(const std::string& path);
    void loadNotes();
    void replaceTimestamps();
    void registerDescriptionMemos();

    void importCodes(const Element* element, const boost::shared_ptr<Code>& code);
    void importDescription(const Element* description, const boost::shared_ptr<Memoable>& owner);
    void importCoding(const Element* coding, const Range& range, const boost::shared_ptr<Document>& document);
    bool importMemo(const Element* note, const boost::shared_ptr<Memoable>& owner);
    // The first file that the source's rich-text or plain-text path names
    // inside the archive.
    std::optional<SourceFile> getSourceFile(const Element* textSource);
    // The selection's range when both positions are numbers that lie inside
    // the document; otherwise a warning names the selection of the owner
    // (a text's or note's name).
    std::optional<Range> selectionRange(const Element* selection, const boost::shared_ptr<Document>& document,
                                        const std::wstring& owner);
    // A warning that the note could not be read: its name, or its GUID when
    // it has none.
    void warnNote(const Element* note);
    static std::wstring noteName(const Element* note);

    // The element at the path below the prefix ("/Sources" → "/Project/Sources").
    const Element* elementAt(const std::vector<const char*>& steps) const;

    static std::wstring getUtfAttribute(const Element* element, const char* name);
    static std::wstring getUtfContent(const Element* element);
    static bool isTagType(const char* name, const Element* element);
    // The GUID that the attribute holds as a key: lower case, without
    // braces.
    static std::string guidKey(const Element* element, const char* name);

    VnSchemaResolver resolver;
    XmlTreeReader loader;
    bool isProject = false;
    // The archive, read by position, and its directory.
    int archiveFd = -1;
    std::uint64_t archiveSize = 0;
    std::unique_ptr<Poco::Zip::ZipArchive> archive;
    // Ends before the archive is closed.
    std::unique_ptr<DocxPrefetch> prefetch;
    boost::filesystem::path sourceDir;
    std::vector<std::string> warnings;
    std::string error;
    std::string userMessage;
    std::map<std::string, boost::shared_ptr<Text>> textsByGuid;
    std::map<std::string, boost::shared_ptr<Text>> textNoteRefs;
    std::map<std::string, boost::shared_ptr<Code>> codeNoteRefs;
    std::map<std::string, Range> noteRanges;
    // Looked up for every coding.
    std::unordered_map<std::string, boost::shared_ptr<Code>> codesByGuid;
    // Memos made from descriptions, entered into the project only when no
    // note replaced them.
    std::vector<std::pair<boost::shared_ptr<Memoable>, boost::shared_ptr<Memo>>> descriptionMemos;
};
