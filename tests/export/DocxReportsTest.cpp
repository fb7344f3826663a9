// The DOCX reports of the whole project (code system, memos) and the group
// view.
#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include <fstream>
#include <string>

#include "DocxTestSupport.h"
#include "ExportFixture.h"
#include "export/DocxCodesystemExporter.h"
#include "export/DocxGroupViewExporter.h"
#include "export/DocxMemosExporter.h"

namespace {
// A line of this process's status in KiB ("VmHWM", "VmRSS").
long statusKiB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

// The most resident memory that `work` added, in KiB: the peak is set back
// to the present size first.
template <typename Work>
long peakGrowthKiB(Work&& work) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKiB("VmRSS");
    work();
    return statusKiB("VmHWM") - before;
}

const std::string OPEN = "\xE2\x80\x9C\xE2\x80\x8A";
const std::string CLOSE = "\xE2\x80\x8A\xE2\x80\x9D";
const std::string DASH = " \xE2\x80\x94";
}  // namespace

class DocxReportsTest : public vntest::ExportFixture {
protected:
    template <typename Exporter>
    std::string exported(Exporter& exporter, const std::string& name = "report.docx") {
        exporter.doExport(dir.file(name));
        return vntest::readAsOutsider(dir.file(name));
    }
    // A memo whose paragraph starts disagree with its separators.
    void brokenMemo(const boost::shared_ptr<Memoable>& owner) {
        auto m = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(owner), L"one\u2029two", std::vector<int>{0});
        DocumentRegistry::insert(m, -1, project, false);
        owner->setMemo(m);
    }
};

TEST_F(DocxReportsTest, CodeSystemWithoutCodes) {
    DocxCodesystemExporter exporter(project->getRootCode());
    EXPECT_EQ(exported(exporter), "P vnberschrift1\nR - Code system\nP vnberschrift1\nR - Codes\n");
}

TEST_F(DocxReportsTest, CodeSystemTreeHeadingsAndQuotations) {
    auto a = code(L"A");
    auto b = code(L"B", a);
    auto c = code(L"C", b);
    memo(b, {L"About B"});
    auto t = text(L"Interview", {L"one bold", L"", L"two"});
    t->getStyles().addStyle(Range(4, 4), Style::BOLD);
    // Over two paragraphs and the empty one between them.
    coding(t, 0, 13, c);
    auto g = group(L"G", {});
    memo(g, {L"group note"});
    auto inGroup = coding(g->getMemo(), 0, 5, c);
    auto other = text(L"Other", {L"later text"});
    coding(other, 0, 5, c);

    DocxCodesystemExporter exporter(project->getRootCode());
    EXPECT_EQ(exported(exporter),
              "P vnberschrift1\nR - Code system\n"
              "P vnCodesystem\nR - A\n"
              "P vnCodesystem\nR - \t\nR - B\n"
              "P vnCodesystem\nR - \t\nR - \t\nR - C\n"
              "P vnberschrift1\nR - Codes\n"
              // A code without a comment gets the writing of the empty memo:
              // one empty comment paragraph.
              "P vnberschrift2\nR - A\nP vnKommentar\n"
              "P vnberschrift3\nR - A" + DASH + "\nP vnberschrift3\nR - B\n"
              "P vnKommentar\nR - About B\n"
              "P vnberschrift3\nR - A" + DASH + "\nP vnberschrift3\nR - B" + DASH + "\nP vnberschrift3\nR - C\n"
              "P vnKommentar\n"
              // The coding over two paragraphs: the empty one is dropped, the
              // bold word stays bold.
              "P vnStandard\nR - " + OPEN + "\nR - one \nR b bold\n"
              "P vnStandard\nR - two\nR - " + CLOSE + " (Interview, Paragraph 1 - 2)\n"
              "P vnStandard\nR - " + OPEN + "\nR - later\nR - " + CLOSE + " (Other, Paragraph 1)\n"
              // Codings in group memos come last.
              "P vnStandard\nR - " + OPEN + "\nR - group\nR - " + CLOSE + " (" +
              Converter::wstr2str(inGroup->buildReference()) + ")\n");
    EXPECT_FALSE(exporter.withWarnings());
}

// A chain of codes as deep as it is long (4,000: once 5.5 GB and 14 s) is
// reported in a document that grows with the number of codes: the tabs of
// the tree stop growing a hundred levels down, and each code is introduced
// by the headings of its hundred nearest ancestors at most, in the code
// system report and in the memos report alike. Writing the report costs
// memory in proportion to the file (half a megabyte; once 280 MB for it).
TEST_F(DocxReportsTest, ReportsOfADeepChain) {
    constexpr int depth = 4000;
    const int most = DocxCodesystemExporter::MAX_REPEATED_LEVELS;
    boost::shared_ptr<Code> below;
    for (int i = 0; i < depth; ++i) below = code(L"c" + std::to_wstring(i), below);
    coding(text(L"T", {L"deep words"}), 0, 4, below);
    DocxCodesystemExporter exporter(project->getRootCode());
    const long grownKiB = peakGrowthKiB([&] { exporter.doExport(dir.file("deep.docx")); });
    const long fileKiB = static_cast<long>(boost::filesystem::file_size(dir.file("deep.docx")) / 1024);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(grownKiB, 16 * 1024 + 8 * fileKiB) << "file: " << fileKiB << " KiB";
#else
    // The address sanitizer keeps freed blocks in quarantine and shadows every
    // byte: the resident size tells nothing of the report's own needs there.
    (void)grownKiB;
    (void)fileKiB;
#endif
    const std::string body = vntest::bodyOf(vntest::documentPart(dir.file("deep.docx")));
    const auto count = [&body](const std::string& what) {
        size_t n = 0;
        for (size_t at = body.find(what); at != std::string::npos; at = body.find(what, at + what.size())) ++n;
        return n;
    };
    size_t tabs = 0;
    size_t headings = 0;
    for (int d = 0; d < depth; ++d) {
        tabs += static_cast<size_t>(std::min(d, most));
        if (d > 0) headings += static_cast<size_t>(std::min(d, most)) + 1;
    }
    EXPECT_EQ(count("<w:pStyle w:val=\"vnCodesystem\"/>"), static_cast<size_t>(depth));
    EXPECT_EQ(count("<w:tab/>"), tabs);
    EXPECT_EQ(count("<w:pStyle w:val=\"vnberschrift3\"/>"), headings);
    // The deepest code: its nearest ancestors in order, its own name, its
    // quotation.
    const auto heading = [](const std::string& text) {
        return "<w:p><w:pPr><w:pStyle w:val=\"vnberschrift3\"/></w:pPr><w:r><w:t xml:space=\"preserve\">" + text +
               "</w:t></w:r></w:p>";
    };
    std::string last;
    for (int d = depth - 1 - most; d < depth - 1; ++d) last += heading("c" + std::to_string(d) + DASH);
    last += heading("c" + std::to_string(depth - 1));
    const size_t at = body.find(last);
    ASSERT_NE(at, std::string::npos);
    // and no farther one.
    const std::string farther = heading("c" + std::to_string(depth - 2 - most) + DASH);
    EXPECT_NE(body.compare(at - farther.size(), farther.size(), farther), 0);
    EXPECT_NE(body.find(OPEN + "</w:t></w:r><w:r><w:t xml:space=\"preserve\">deep", at), std::string::npos);

    DocxMemosExporter memos(project);
    memos.doExport(dir.file("memos.docx"));
    const std::string memosBody = vntest::bodyOf(vntest::documentPart(dir.file("memos.docx")));
    size_t memoHeadings = 0;
    const std::string level3 = "<w:pStyle w:val=\"vnberschrift3\"/>";
    for (size_t at = memosBody.find(level3); at != std::string::npos; at = memosBody.find(level3, at + 1)) ++memoHeadings;
    EXPECT_EQ(memoHeadings, headings);
    EXPECT_NE(memosBody.find(last), std::string::npos);
}

TEST_F(DocxReportsTest, MemosReport) {
    auto a = code(L"A");
    code(L"B", a);
    auto t = text(L"Interview", {L"plain bold words"});
    t->getStyles().addStyle(Range(6, 4), Style::BOLD);
    memo(t, {L"text comment"});
    comment(t, 6, 4, {L"memo line", L""});
    text(L"Quiet", {L"nothing"});
    auto g = group(L"G", {});
    memo(g, {L"group comment"});

    DocxMemosExporter exporter(project);
    EXPECT_EQ(exported(exporter),
              "P vnberschrift1\nR - Text comments\n"
              "P vnberschrift2\nR - Interview\nP vnKommentar\nR - text comment\n"
              "P vnberschrift2\nR - Quiet\nP vnKommentar\n"
              "P vnberschrift1\nR - Memos\n"
              // The commented word is plain here; the memo keeps its empty
              // paragraph.
              "P vnStandard\nR - " + OPEN + "\nR - bold\nR - " + CLOSE + " (Interview, Paragraph 1)\n"
              "P vnMemo\nR - memo line\nP vnMemo\n"
              "P vnberschrift1\nR - Code comments\n"
              "P vnberschrift2\nR - A\nP vnKommentar\nP vnberschrift3\nR - A" + DASH + "\nP vnberschrift3\nR - B\n"
              "P vnKommentar\n"
              "P vnberschrift1\nR - Group comments\n"
              "P vnberschrift2\nR - G\nP vnKommentar\nR - group comment\n");
    EXPECT_FALSE(exporter.withWarnings());
    EXPECT_EQ(vntest::convertWithOffice(dir.file("report.docx")),
              "Text comments\nInterview\ntext comment\nQuiet\n\nMemos\n" + OPEN + "bold" + CLOSE +
                  " (Interview, Paragraph 1)\nmemo line\n\nCode comments\nA\n\nA" + DASH + "\nB\n\n"
                  "Group comments\nG\ngroup comment");
    auto c = comment(t, 0, 5, {});
    brokenMemo(c);
    exported(exporter, "second.docx");
    EXPECT_TRUE(exporter.withWarnings());
}

TEST_F(DocxReportsTest, GroupView) {
    auto empty = group(L"Nobody", {});
    memo(empty, {L"about nobody"});
    DocxGroupViewExporter lonely(empty);
    EXPECT_EQ(exported(lonely), "P vnberschrift1\nR - Nobody\nP vnberschrift2\nR - Group comment\n"
                                "P vnKommentar\nR - about nobody\nP vnberschrift2\nR - Text comments\n");

    auto with = text(L"With memo", {L"x"});
    memo(with, {L"member note"});
    auto without = text(L"Without", {L"y"});
    auto g = group(L"Team", {with, without});
    DocxGroupViewExporter exporter(g);
    const std::string first = exported(exporter, "first.docx");
    EXPECT_EQ(first, "P vnberschrift1\nR - Team\nP vnberschrift2\nR - Group comment\nP vnKommentar\n"
                     "P vnberschrift2\nR - Text comments\n"
                     "P vnberschrift3\nR - With memo\nP vnKommentar\nR - member note\n"
                     "P vnberschrift3\nR - Without\nP vnKommentar\n");
    // A second run writes the same document, not a doubled one.
    EXPECT_EQ(exported(exporter, "second.docx"), first);
    EXPECT_EQ(vntest::documentPart(dir.file("second.docx")), vntest::documentPart(dir.file("first.docx")));
    EXPECT_FALSE(exporter.withWarnings());
    brokenMemo(without);
    exported(exporter, "third.docx");
    EXPECT_TRUE(exporter.withWarnings());
}
