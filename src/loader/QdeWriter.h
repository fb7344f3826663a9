#pragma once
// A whole project as the document "project.qde" of a REFI-QDA project: the
// code tree, the texts with their codings and comments as selections, the
// memos of codes, texts, comments (as descriptions and as notes with their
// own codings) and groups (as descriptions), and the groups as sets of texts.
// The writer also records under which GUID each text's and each note's files
// are stored in the archive (see RefiExport.h for the archive).
//
// The document is printed as the project is walked, element by element,
// without building a document tree: a project of a hundred thousand codings
// would make a tree of several hundred thousand nodes.
#include <tinyxml2.h>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "loader/RefiGuid.h"

class Code;
class Coding;
class Document;
class Memo;
class Memoable;
class Passage;
class Project;
class Text;

class QdeWriter {
public:
    // Takes the next piece of the printed document.
    using Sink = std::function<bool(std::string_view)>;

    // Draws the GUIDs of codes, texts and notes.
    explicit QdeWriter(const boost::shared_ptr<Project>& project);
    ~QdeWriter();
    QdeWriter(const QdeWriter&) = delete;
    QdeWriter& operator=(const QdeWriter&) = delete;

    // The printed document with the project's name (UTF-8; the archive's file
    // name without its extension): four blanks of indentation per level (up
    // to a depth of 100 levels), UTF-8 without byte-order mark.
    std::string print(const std::string& projectName);
    // The same, handed to the sink piece by piece as it is printed. A piece
    // the sink refuses ends the printing with std::runtime_error.
    void print(const std::string& projectName, const Sink& sink);
    // The document read back from its printed form, owned by the writer.
    tinyxml2::XMLDocument& getDocument(const std::string& projectName);
    // Every text and every memo written as a note, with the GUID that names
    // its files in the archive, in the order they were written.
    const std::vector<std::pair<boost::shared_ptr<Document>, std::string>>& getDocumentUuidMap() const {
        return documentUuidMap;
    }

private:
    class Printer;

    void writeCodes(Printer& printer);
    void writeTextSource(Printer& printer, const boost::shared_ptr<Text>& text);
    void writeCoding(Printer& printer, const boost::shared_ptr<Coding>& coding);
    void openPlainTextSelection(Printer& printer, const Passage& passage);
    void writeDescription(Printer& printer, const boost::shared_ptr<Memoable>& owner);
    void writeNoteRef(Printer& printer, const Memoable* owner);
    void writeNotes(Printer& printer);
    void writeSets(Printer& printer);

    boost::shared_ptr<Project> project;
    std::list<boost::shared_ptr<Text>> texts;
    std::unique_ptr<tinyxml2::XMLDocument> document;
    RefiGuidGenerator guids;
    std::unordered_map<const Code*, std::string> codeGuids;
    std::vector<std::pair<boost::shared_ptr<Document>, std::string>> documentUuidMap;
    std::map<const Document*, std::string> textGuids;
    // The GUID of the note of every code, text and comment whose memo has
    // text, and those memos in the order their notes are written.
    std::unordered_map<const Memoable*, std::string> noteGuids;
    std::vector<std::pair<boost::shared_ptr<Memo>, std::string>> notes;
};
