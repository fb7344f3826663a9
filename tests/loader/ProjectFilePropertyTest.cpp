// Random projects from a seeded generator always save to a file that
// validates and loads back equal, and saving the loaded project gives the
// same bytes again.
#include <gtest/gtest.h>

#include "ProjectFileTestSupport.h"
#include "loader/HeapHeadroom.h"
#include "loader/ProjectFileWriter.h"
#include "loader/VnProjectLoader.h"
#include "loader/VnSchemaResolver.h"
#include "loader/XmlLoader.h"
#include "support/TestUtils.h"

using vntest::ProjectFileFixture;
using vntest::TempDir;

namespace {

// Draws the random content of one project from a single seeded engine. Each draw advances the
// shared sequence, so adding, removing or reordering a call changes everything generated after it
// for the same seed.
class Generator {
public:
    explicit Generator(unsigned seed) : random(seed) {}

    // Both ends can be drawn. The distribution requires low <= high, so callers have to rule out
    // empty lists and empty documents before they ask for an index.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool chance(int percent) { return between(1, 100) <= percent; }

    // Words of letters from several scripts, markup characters and emoji.
    std::wstring word() {
        // 76 characters: 62 letters and digits, nine from other scripts and the five that XML has
        // to escape. Indexes are drawn from 0 to size - 1, so letters can be added without
        // touching the loop.
        static const std::wstring letters =
            L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
            L"\u00e4\u00f6\u00fc\u00df\u00e9\u0131\u015f\u4e2d\u6587&<>\"'";
        std::wstring w;
        const int n = between(1, 8);
        for (int i = 0; i < n; ++i) w += letters[static_cast<size_t>(between(0, static_cast<int>(letters.size()) - 1))];
        // The code point lies above U+FFFF and fits into one element only where wchar_t has 32
        // bits, as on Linux. It makes a word up to nine characters long.
        if (chance(5)) w += wchar_t(0x1F600);
        return w;
    }
    // Tabs and line feeds only where they survive: in paragraphs, not in
    // names (attribute values come back with blanks for them).
    std::wstring words(int low, int high, bool breaks = false) {
        std::wstring s;
        const int n = between(low, high);
        for (int i = 0; i < n; ++i) {
            // The condition binds as (breaks && chance(5)) ? ... : blank. With breaks off no
            // number is drawn here at all. With it on, about one gap in twenty is a tab or a line
            // feed, half of them each.
            if (i > 0) s += breaks && chance(5) ? (chance(50) ? L"\t" : L"\n") : L" ";
            s += word();
        }
        return s;
    }
    std::list<std::wstring> paragraphs(bool withMarks, int* marks = nullptr) {
        std::list<std::wstring> ps;
        const int n = between(1, 5);
        for (int i = 0; i < n; ++i) {
            // About one paragraph in ten is empty, so empty paragraphs turn up at the start, in
            // the middle and at the end of documents.
            std::wstring p = chance(10) ? std::wstring() : words(1, 12, true);
            if (withMarks && chance(30)) {
                // The upper bound is size(), not size() - 1: the mark may stand behind the last
                // character, and an empty paragraph can take one at position 0.
                p.insert(static_cast<size_t>(between(0, static_cast<int>(p.size()))), 1, L'\uF475');
                if (marks != nullptr) ++*marks;
            }
            ps.push_back(p);
        }
        return ps;
    }

    std::mt19937 random;
};

}  // namespace

class ProjectFilePropertyTest : public ProjectFileFixture {
protected:
    // Ranges of the document that neither overlap nor touch each other, with
    // visible characters at both ends (the loader trims invisible ends).
    std::vector<Range> separateRanges(Generator& g, const boost::shared_ptr<Document>& doc, int count) {
        std::vector<Range> result;
        const int length = doc->getContentLength();
        int from = 0;
        for (int i = 0; i < count && from < length; ++i) {
            // The loop condition keeps from below length, so the bounds are in order here. The
            // result may hold fewer ranges than asked for, because rejected probes count as
            // attempts and the end may be reached early.
            const int start = g.between(from, length - 1);
            // The length stops at the end of the document: start 18 in a document of 20 characters
            // allows at most 2.
            const int len = g.between(1, std::max(1, std::min(12, length - start)));
            // The probe serves only to find out what trimming leaves of the range. It is not
            // entered in the registry, so it adds no coding to the project.
            auto probe = boost::make_shared<Coding>(doc, Range(start, len), project->getRootCode());
            probe->trim();
            if (probe->getLength() > 0 && probe->getStart() >= from) {
                result.push_back(probe->getRange());
                from = probe->getEnd() + 1;
            } else {
                // Skips the rejected stretch and one character more: start 4 with length 3 covers
                // 4 to 6, and the next range starts at 8 or later.
                from = start + len + 1;
            }
        }
        return result;
    }

    void codeDocument(Generator& g, const boost::shared_ptr<Document>& doc, const std::vector<boost::shared_ptr<Code>>& codes) {
        // Without this return an empty document would ask for a start between 0 and -1. A project
        // without codes also gets no styles.
        if (codes.empty() || doc->getContentLength() == 0) return;
        for (const auto& k : codes) {
            if (!g.chance(30)) continue;
            // The ranges are separate for one code only. Each code draws its own, so codings of
            // different codes may overlap or cover the same characters.
            for (const Range& r : separateRanges(g, doc, g.between(1, 3))) coding(doc, r.getStart(), r.getLength(), k);
        }
        for (Style style : StyleList::styleTypes) {
            if (!g.chance(40)) continue;
            const int start = g.between(0, doc->getContentLength() - 1);
            // start plus length is at most the content length, so the style ends within the
            // document.
            doc->getStyles().addStyle(Range(start, g.between(1, doc->getContentLength() - start)), style);
        }
    }

    // Builds in the order in which things refer to each other: codes, their memos, the project
    // memo, texts with comments and memos, then groups.
    void generate(unsigned seed) {
        Generator g(seed);
        std::vector<boost::shared_ptr<Code>> codes;
        const int codeCount = g.between(0, 12);
        for (int i = 0; i < codeCount; ++i) {
            // The test for an empty list comes first and saves the draw from 0 to -1. Parents are
            // picked among codes that already exist, so the tree cannot contain a cycle; a null
            // parent puts the code under the root.
            boost::shared_ptr<Code> parent = codes.empty() || g.chance(40) ? nullptr : codes[g.between(0, static_cast<int>(codes.size()) - 1)];
            auto k = code(g.words(1, 3), parent);
            k->setColour(wxColour(g.between(0, 255), g.between(0, 255), g.between(0, 255)));
            codes.push_back(k);
        }
        // A loop of its own, run after all codes exist, so that the memo of the first code can
        // also be coded with the last one.
        for (const auto& k : codes) {
            auto m = memo(k, g.chance(50) ? std::list<std::wstring>{L""} : g.paragraphs(false));
            codeDocument(g, m, codes);
        }
        auto projectMemo = memo(project->getMemoCode(), g.paragraphs(false));
        codeDocument(g, projectMemo, codes);

        std::vector<boost::shared_ptr<Text>> texts;
        const int textCount = g.between(0, 6);
        const std::vector<std::wstring> media = {L"/m/a.mp3", L"/m/b.wav", L"rel/none.ogg"};
        for (int i = 0; i < textCount; ++i) {
            int marks = 0;
            auto t = text(L"Text " + std::to_wstring(i) + L" " + g.word(), g.paragraphs(true, &marks));
            const std::wstring& content = t->getContent();
            long millis = 0;
            // Goes through the marks from front to back and adds to one running time, so the times
            // never fall, though two marks may share one. Positions count in the whole content,
            // not within a paragraph.
            for (size_t pos = content.find(L'\uF475'); pos != std::wstring::npos; pos = content.find(L'\uF475', pos + 1)) {
                millis += g.between(0, 4000000);
                t->insertTimestamp(static_cast<int>(pos), millis);
            }
            if (g.chance(50)) t->setMediaFile(media[static_cast<size_t>(g.between(0, 2))]);
            codeDocument(g, t, codes);
            if (t->getContentLength() > 0) {
                for (const Range& r : separateRanges(g, t, g.between(0, 3))) {
                    auto c = comment(t, r.getStart(), r.getLength(), g.paragraphs(false));
                    codeDocument(g, c->getMemo(), codes);
                }
            }
            auto m = memo(t, g.paragraphs(false));
            codeDocument(g, m, codes);
            texts.push_back(t);
        }
        const int groupCount = g.between(0, 3);
        for (int i = 0; i < groupCount; ++i) {
            std::vector<boost::shared_ptr<Text>> members;
            for (const auto& t : texts) {
                // Inserts at a random place, the end included, so the order of members differs
                // from the order of the texts. A text may be in several groups, and a group may
                // stay empty.
                if (g.chance(50)) members.insert(members.begin() + g.between(0, static_cast<int>(members.size())), t);
            }
            auto grp = group(g.words(1, 2), members);
            memo(grp, g.paragraphs(false));
        }
    }
};

TEST_F(ProjectFilePropertyTest, RandomProjectsSurviveSaveAndLoad) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Names the seed in every failure below, which is enough to generate the same project
        // again.
        SCOPED_TRACE("seed " + std::to_string(seed));
        project = newProject();
        generate(seed);
        TempDir dir;
        const auto file = dir.file("p.vnq3");
        ASSERT_TRUE(ProjectFileWriter::save(project, file));
        const std::string first = vntest::readFileBytes(file);

        auto loaded = newProject();
        VnProjectLoader loader(loaded);
        // Keeps the loader's messages out of the test log; they are shown, together with the saved
        // file, only if the load fails.
        testing::internal::CaptureStdout();
        const bool ok = loader.loadProject(file);
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok) << output << first;
        EXPECT_EQ(vntest::dumpProject(loaded), vntest::dumpProject(project));
        // Compares bytes in addition to the dumps, so a difference in the file counts even where
        // the dump does not show it.
        EXPECT_EQ(ProjectFileWriter::toXml(loaded), first);
    }
}

// A project whose file is large enough for the load to reserve room on the
// heap first (several megabytes) loads back equal as well.
TEST_F(ProjectFilePropertyTest, LargeProjectSurvivesSaveAndLoad) {
    project = newProject();
    generate(3);
    // A second generator with its own sequence; the one inside generate() is gone by now.
    Generator g(3);
    std::vector<boost::shared_ptr<Code>> codes;
    for (int i = 0; i < 60; ++i) {
        codes.push_back(code(L"Bulk " + std::to_wstring(i), nullptr));
        memo(codes.back(), {L""});
    }
    for (int i = 0; i < 10; ++i) {
        std::list<std::wstring> paragraphs;
        // 10 texts of 450 paragraphs with about 120 words each make some 540,000 words, or roughly
        // three million characters before encoding and markup.
        for (int p = 0; p < 450; ++p) paragraphs.push_back(g.words(100, 140, true));
        auto t = text(L"Bulk " + std::to_wstring(i), paragraphs);
        codeDocument(g, t, codes);
        memo(t, g.paragraphs(false));
    }
    TempDir dir;
    const auto file = dir.file("large.vnq3");
    ASSERT_TRUE(ProjectFileWriter::save(project, file));
    const std::string first = vntest::readFileBytes(file);
    // Stops the test if the file has become too small for its purpose, instead of letting it pass
    // without reaching the large-file case.
    ASSERT_GT(first.size(), HeapHeadroom::MIN_BYTES / 6);

    auto loaded = newProject();
    VnProjectLoader loader(loaded);
    testing::internal::CaptureStdout();
    const bool ok = loader.loadProject(file);
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << output;
    EXPECT_EQ(vntest::dumpProject(loaded), vntest::dumpProject(project));
    EXPECT_EQ(ProjectFileWriter::toXml(loaded), first);
}
