#pragma once
// Rich Text Format documents: the building blocks (header, escaping, styled
// runs, paragraphs, lists, bookmark names), the export of one text as an
// ".rtf" file, and the documents of the views, the results report and the
// memos report. Every builder returns a complete narrow string; only the
// export entry points write.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>
#include <ostream>
#include <string>

#include "EnumNames.h"
#include "export/TextExporter.h"
#include "utils/Range.h"

class Block;
class Code;
class Document;
class Editor;
class Group;
class Memoable;
class Passage;
class Project;
class RTFExportData;
class Text;

class RtfWriter : public TextExporter {
public:
    ~RtfWriter() override = default;

    // Replaces the file atomically; raises std::runtime_error when it cannot
    // be written (the target then keeps its old content).
    void doExport(const boost::shared_ptr<Text>& text, const boost::filesystem::path& path) override;
    std::string getDefaultExtension() override { return ".rtf"; }

    static const std::string style1;
    static const std::string style2;
    static const std::string style3;
    static const std::string style4;
    static const std::string style5;
    static const std::string style6;
    static const std::string style7;
    static const std::string style8;
    static const std::string style9;
    static const std::string style10;
    static const std::string styleSubHeadline;
    static const std::string styleSubHeadlineWithPageBreak;

    // The id of the view whose export is in progress or ran last (search 273,
    // selection 275, summary 281, text 283, group 285); 0 before the first.
    static int activeViewId;

    static std::string buildRtfSource(const boost::shared_ptr<Text>& text);
    static std::string buildHeader();
    static std::string asRtfString(const std::wstring& text);
    static std::string asStyledRtf(const boost::shared_ptr<Document>& document, const Range& range);
    static std::string buildPart(const boost::shared_ptr<Document>& document, const Range& range, bool quoted);
    static std::string buildPart(const boost::shared_ptr<Passage>& passage, bool quoted);
    static std::wstring buildPlainPart(const boost::shared_ptr<Document>& document, const Range& range);
    static std::string getPrefAsRtf(const std::string& key);
    static std::string calcRefId(const boost::shared_ptr<Code>& code);
    static std::string buildTabIndent(int count);
    static std::string buildCodeListTitle();
    static std::string buildTextListTitle();
    static std::string buildListContent(const std::string& title, const std::list<boost::weak_ptr<Code>>& codes,
                                        const std::string& prefix);
    static std::string buildListContent(const std::string& title, const std::list<boost::weak_ptr<Text>>& texts,
                                        const std::string& prefix);

    // The view on screen; true when the stream reports no error afterwards.
    // (Needs the interface library: the content comes from the view's editor.)
    static bool exportView(std::ostream& out, const RTFExportData& data);
    // The code system as links, then every code with its memo and quotations.
    static bool exportCodesAndQuotes(const boost::shared_ptr<Project>& project, std::ostream& out);
    // Memos of texts, comments on passages, memos of codes and of groups.
    static bool exportMemosAndComments(const boost::shared_ptr<Project>& project, std::ostream& out);
    // Always true.
    static bool exportGroupMemberComments(const boost::shared_ptr<Group>& group, std::ostream& out);

    static std::string buildTextContent(Block* startBlock, bool withReferences);
    static std::string buildTextViewContent(const RTFExportData& data);
    static std::string buildSelectiveViewContent(const RTFExportData& data);
    static std::string buildSelectionContent(const std::string& title, Editor* editor,
                                             const std::list<boost::weak_ptr<Code>>& codes,
                                             const std::list<boost::weak_ptr<Text>>& texts,
                                             const std::list<boost::weak_ptr<Memoable>>& memoOwners,
                                             CodeFilterOperator op, bool pageBreak);
    static std::string buildSearchViewContent(const RTFExportData& data);
    static std::string buildSummaryViewContent(const RTFExportData& data);
    static std::string buildGroupViewContent(const RTFExportData& data);
    static std::string buildCodeTree(const boost::shared_ptr<Project>& project);
    static std::string buildSubcodeTree(const boost::shared_ptr<Code>& code, int depth);
    static std::string buildCodeData(const boost::shared_ptr<Code>& code);

    // The heading prefix of the view documents.
    static const std::string headingPrefix;
};
