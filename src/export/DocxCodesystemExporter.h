#pragma once
// The results report as a DOCX document: the code tree as an indented list,
// then every code with its comment and all passages coded with it, quoted
// with their references. Copyable, so that a worker thread may run a copy;
// the warning flag is then read from that copy.
//
// The report grows with the size of the code tree, whatever its depth: the
// tree is walked without recursion, a code's tabs in the tree stop growing
// MAX_REPEATED_LEVELS levels down, and a code is introduced by the headings
// of its MAX_REPEATED_LEVELS nearest ancestors at most.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "export/DocxBuilder.h"
#include "export/DocxWriting.h"

class Code;
class Document;
class Memo;
class Passage;

class DocxCodesystemExporter {
public:
    // Far deeper than the code trees of real projects, whose reports stay as
    // they were.
    static constexpr int MAX_REPEATED_LEVELS = 100;

    // The root whose sub-tree is reported (the project's invisible root).
    explicit DocxCodesystemExporter(const boost::shared_ptr<Code>& root) : root(root) {}

    // Starts from an empty document each time; replaces the file at the path
    // atomically; raises an exception derived from std::exception on failure.
    void doExport(const boost::filesystem::path& path);
    bool withWarnings() const { return warnings; }

    void exportCodesystem();
    // The code's paragraph in the tree and those of the codes below it.
    void exportSubcodeTree(const boost::shared_ptr<Code>& code, int depth);
    void exportCodes();
    // The headings and data of every code below the code, whose own name and
    // its ancestors' are the list.
    void exportSubcodes(const boost::shared_ptr<Code>& code, const std::list<std::string>& ancestors);
    void exportData(const boost::shared_ptr<Code>& code);
    void exportCodings(const boost::shared_ptr<Code>& code);
    void exportComment(const boost::shared_ptr<Memo>& memo);
    std::list<DocumentToken> buildPassageTokens(const boost::shared_ptr<Passage>& passage);

private:
    // Where each document's codings stand among a code's quotations: texts
    // in registry order, each followed by the memos of its comments and its
    // own memo, then the memos of the codes, then those of the groups.
    void orderDocuments();

    DocxBuilder builder;
    bool warnings = false;
    boost::shared_ptr<Code> root;
    docx::TokenizerCache tokenizers;
    boost::shared_ptr<Code> orderedFor;
    std::unordered_map<const Document*, std::size_t> documentOrder;
};
