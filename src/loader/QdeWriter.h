#pragma once
// A whole project as the document "project.qde" of a REFI-QDA project: the
// code tree, the texts with their codings and comments as selections, the
// memos of codes, texts, comments (as descriptions and as notes with their
// own codings) and groups (as descriptions), and the groups as sets of texts.
// The writer also records under which GUID each text's and each note's files
// are stored in the archive (see RefiExport.h for the archive).
#include <tinyxml2.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "loader/RefiGuid.h"

class Code;
class Coding;
class Comment;
class Document;
class Group;
class Memo;
class Memoable;
class Passage;
class Project;
class Text;

class QdeWriter {
public:
    // Builds the complete document except the project's name and draws all
    // GUIDs.
    explicit QdeWriter(const boost::shared_ptr<Project>& project);
    ~QdeWriter();
    QdeWriter(const QdeWriter&) = delete;
    QdeWriter& operator=(const QdeWriter&) = delete;

    // Sets the project's name (UTF-8; the archive's file name without its
    // extension) and hands out the document, owned by the writer.
    tinyxml2::XMLDocument& getDocument(const std::string& projectName);
    // The printed document: four blanks of indentation per level (up to a
    // depth of 100 levels), UTF-8 without byte-order mark.
    std::string print(const std::string& projectName);
    // Every text and every memo written as a note, with the GUID that names
    // its files in the archive, in the order they were written.
    const std::vector<std::pair<boost::shared_ptr<Document>, std::string>>& getDocumentUuidMap() const {
        return documentUuidMap;
    }

private:
    // The code tree below the root as "Code" elements inside "Codes".
    void buildCodeElements(const boost::shared_ptr<Code>& root, tinyxml2::XMLElement* codes);
    tinyxml2::XMLElement* buildTextSourceElement(const boost::shared_ptr<Text>& text);
    tinyxml2::XMLElement* buildCoding(const boost::shared_ptr<Coding>& coding);
    tinyxml2::XMLElement* buildComment(const boost::shared_ptr<Comment>& comment);
    tinyxml2::XMLElement* buildPlainTextSelection(const Passage& passage);
    tinyxml2::XMLElement* buildGroupElement(const boost::shared_ptr<Group>& group);
    void buildNoteRefs();
    std::string buildMemo(const boost::shared_ptr<Memo>& memo);
    void buildDescriptionElems();

    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* projectElement = nullptr;
    tinyxml2::XMLElement* notesElement = nullptr;
    std::shared_ptr<RefiGuidGenerator> guids;
    std::map<boost::shared_ptr<Code>, std::string> codeGuids;
    std::vector<std::pair<boost::shared_ptr<Document>, std::string>> documentUuidMap;
    std::map<const Document*, std::string> textGuids;
    // Every code, text and group that has a memo, and every comment, with
    // the element that stands for it, in the order met.
    std::vector<std::pair<boost::shared_ptr<Memoable>, tinyxml2::XMLElement*>> memoOwners;
};
