#pragma once
// The results report as a DOCX document: the code tree as an indented list,
// then every code with its comment and all passages coded with it, quoted
// with their references. Copyable, so that a worker thread may run a copy;
// the warning flag is then read from that copy.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

#include "export/DocxBuilder.h"
#include "export/DocxWriting.h"

class Code;
class Memo;
class Passage;

class DocxCodesystemExporter {
public:
    // The root whose sub-tree is reported (the project's invisible root).
    explicit DocxCodesystemExporter(const boost::shared_ptr<Code>& root) : root(root) {}

    // Starts from an empty document each time; replaces the file at the path
    // atomically; raises an exception derived from std::exception on failure.
    void doExport(const boost::filesystem::path& path);
    bool withWarnings() const { return warnings; }

    void exportCodesystem();
    void exportSubcodeTree(const boost::shared_ptr<Code>& code, int depth);
    void exportCodes();
    void exportSubcodes(const boost::shared_ptr<Code>& code, const std::list<std::string>& ancestors);
    void exportData(const boost::shared_ptr<Code>& code);
    void exportCodings(const boost::shared_ptr<Code>& code);
    void exportComment(const boost::shared_ptr<Memo>& memo);
    std::list<DocumentToken> buildPassageTokens(const boost::shared_ptr<Passage>& passage);

private:
    DocxBuilder builder;
    bool warnings = false;
    boost::shared_ptr<Code> root;
    docx::TokenizerCache tokenizers;
};
