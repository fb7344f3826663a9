#pragma once
// All memos and comments as a DOCX document: the comments of the texts, the
// memos of the comments with the commented passages quoted, the comments of
// the codes along the code tree and the comments of the groups. Copyable, so
// that a worker thread may run a copy; the warning flag is then read from
// that copy.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

#include "export/DocxBuilder.h"
#include "export/DocxWriting.h"

class Code;
class Memo;
class Passage;
class Project;

class DocxMemosExporter {
public:
    explicit DocxMemosExporter(const boost::shared_ptr<Project>& project) : project(project) {}

    // Starts from an empty document each time; replaces the file at the path
    // atomically; raises an exception derived from std::exception on failure.
    void doExport(const boost::filesystem::path& path);
    bool withWarnings() const { return warnings; }

    void exportTextComments();
    void exportMemos();
    void exportCodeComments();
    void exportSubcodeComments(const boost::shared_ptr<Code>& code, const std::list<std::string>& ancestors);
    void exportGroupComments();
    void exportComment(const boost::shared_ptr<Memo>& memo);
    void exportMemo(const boost::shared_ptr<Memo>& memo);
    std::list<DocumentToken> buildPassageTokens(const boost::shared_ptr<Passage>& passage);

private:
    boost::shared_ptr<Project> project;
    DocxBuilder builder;
    docx::TokenizerCache tokenizers;
    bool warnings = false;
};
