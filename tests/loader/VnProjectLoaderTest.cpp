// Reading native project files of both versions into a project.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "ProjectFileTestSupport.h"
#include "commands/CommandRegistry.h"
#include "loader/LoaderServices.h"
#include "loader/ProjectFileWriter.h"
#include "loader/VnProjectLoader.h"
#include "support/TestUtils.h"

using vntest::ProjectFileFixture;
using vntest::TempDir;
using vntest::vnFile;
using vntest::vnq3File;

namespace {

// Records what the loader asks of the main window.
class RecordingServices : public LoaderServices {
public:
    // Counts itself in `held` while it lives, so the number is above zero exactly while a lock is
    // out. It keeps a reference to the counter, so the services object must outlive its locks.
    class RecordingLock : public Lock {
    public:
        // Inside the constructor `held` means the parameter, in the destructor the member. Both
        // refer to the same int, so the two steps cancel out.
        explicit RecordingLock(int& held) : held(held) { ++held; }
        ~RecordingLock() override { --held; }

    private:
        int& held;
    };
    // `locks` counts the requests and never falls, while `held` falls again when the caller lets
    // the lock go. A test can so tell "never locked" from "locked and released".
    std::unique_ptr<Lock> lockMainWindow() override {
        ++locks;
        return std::make_unique<RecordingLock>(held);
    }
    // Joins text, duration and progress with blanks, so that one string comparison checks a whole
    // call, as in "Loading code 1 of 1 5000 100".
    void setStatusText(const wxString& text, int durationMs, int progress) override {
        statusTexts.push_back(text.utf8_string() + " " + std::to_string(durationMs) + " " + std::to_string(progress));
        // Turns false at the first status text that comes without a lock and stays false. It also
        // stays true when no text comes at all, so it means something only together with
        // `statusTexts`.
        heldDuringStatus = heldDuringStatus && held > 0;
    }
    int locks = 0;
    int held = 0;
    bool heldDuringStatus = true;
    std::vector<std::string> statusTexts;
};

// Builds one text element. The arguments go in as they are, so the caller must pass escaped XML.
// An empty id leaves the attribute out, and `rest` holds what follows the content, such as codings
// or comments. The title stands before the id, and the media test counts characters on that order.
std::string textElement(const std::string& id, const std::string& title, const std::string& paragraphs,
                        const std::string& rest = "") {
    return "<vn:text title=\"" + title + "\"" + (id.empty() ? "" : " id=\"" + id + "\"") + "><vn:content>" +
           paragraphs + "</vn:content>" + rest + "</vn:text>";
}

}  // namespace

// Most tests here follow one path: build the XML as a string, let load() write it to a file and
// read it into a fresh project, then ask the registries what arrived. Several then write the
// project with ProjectFileWriter, load that and compare the dumps. Tests that need the loader
// itself afterwards, for its warnings or for a second load, make their own instead of calling
// load().
class VnProjectLoaderTest : public ProjectFileFixture {
protected:
    // Loads the bytes into a fresh project; the printed output goes to
    // `output`.
    bool load(const std::string& bytes, boost::shared_ptr<Project>& into, std::string* output = nullptr,
              const std::string& fileName = "p.vnq3") {
        // A second load in the same test with the default name overwrites the first file. That
        // does no harm, as the project has been read by then.
        const auto path = dir.file(fileName);
        vntest::writeFileBytes(path, bytes);
        into = newProject();
        VnProjectLoader loader(into);
        // The loader reports problems on standard output. The capture keeps them out of the test
        // log and makes them checkable, and it must be closed before anything else may capture.
        testing::internal::CaptureStdout();
        const bool ok = loader.loadProject(path);
        const std::string printed = testing::internal::GetCapturedStdout();
        if (output != nullptr) *output = printed;
        if (ok) {
            // The name is the file name without folder and extension: "old.vn" gives "old". It is
            // checked for good loads only.
            EXPECT_EQ(loader.getProjectName(), boost::filesystem::path(fileName).stem().wstring());
        }
        return ok;
    }
    // The paths of all codes in tree order, each code before its children. One list so shows
    // names, nesting and order together.
    std::vector<std::wstring> codePaths(const boost::shared_ptr<Project>& p) {
        std::vector<std::wstring> paths;
        for (const auto& c : p->getRootCode()->getDescendants()) paths.push_back(c->getPath());
        return paths;
    }
    TempDir dir;
};

// Save, load, save gives the same bytes, and the loaded project equals the
// saved one.
TEST_F(VnProjectLoaderTest, RoundTripOfTheFullSample) {
    boost::shared_ptr<Project> loaded;
    std::string output;
    const std::string bytes = vntest::readFileBytes(vntest::testData("loader/full-project.vnq3"));
    ASSERT_TRUE(load(bytes, loaded, &output)) << output;
    EXPECT_EQ(output, "");
    // From here on the comparison is between two written forms of the loaded project. The sample's
    // own bytes are not compared, so its layout may differ from what the writer produces.
    const std::string again = ProjectFileWriter::toXml(loaded);
    boost::shared_ptr<Project> reloaded;
    ASSERT_TRUE(load(again, reloaded));
    EXPECT_EQ(ProjectFileWriter::toXml(reloaded), again);
    // The dumps compare the projects themselves, which would show a loss that the writer passes
    // over in silence.
    EXPECT_EQ(vntest::dumpProject(reloaded), vntest::dumpProject(loaded));

    // What the sample holds.
    auto texts = DocumentRegistry::getAllTexts(loaded);
    ASSERT_EQ(texts.size(), 3u);
    auto a = texts.front();
    EXPECT_EQ(a->getTitle(), L"Interview <A>");
    // The two paragraph signs in a row stand for an empty paragraph between the two others.
    EXPECT_EQ(a->getContent(), L"Hello world & more\u2029\u2029Second \uF475 para");
    EXPECT_EQ(a->getMediaFile(), L"/media/interview.vnmedia");
    ASSERT_EQ(a->getTimestamps().size(), 1u);
    // The position of the mark in the joined text: 18 characters, two paragraph signs, then the 7
    // of "Second " put it at 27.
    EXPECT_EQ(a->getTimestamps()[0].first, 27);
    EXPECT_EQ(a->getTimestamps()[0].second.getMillis(), 62500);
    // One character at 12, the ampersand. It counts as one in the text although the file spells it
    // as an entity.
    EXPECT_EQ(a->getStyles().getStyleRanges(Style::STRIKETHROUGH), std::list<Range>{Range(12, 1)});
    EXPECT_EQ(PassageRegistry::getCodings(boost::static_pointer_cast<Document>(a)).size(), 3u);
    auto comments = PassageRegistry::getComments(boost::static_pointer_cast<Document>(a));
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front()->getMemo()->getContent(), L"Note 'one'\u2029more");
    // A comment's memo is a document like a text, so it can carry codings of its own.
    EXPECT_EQ(PassageRegistry::getCodings(boost::static_pointer_cast<Document>(comments.front()->getMemo())).size(),
              1u);
    EXPECT_EQ(codePaths(loaded), (std::vector<std::wstring>{L"Feelings", L"Feelings \u2014 Joy & \"fun\"",
                                                             L"Feelings \u2014 Anger", L"Places"}));
    EXPECT_EQ(loaded->getRootCode()->getChild(0)->getChild(0)->getColourString(), L"#FF0010");
    EXPECT_EQ(loaded->getMemoCode()->getMemo()->getContent(), L"Project memo");
    auto groups = GroupRegistry::getAllGroups(loaded);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.front()->getName(), L"Women's");
    ASSERT_EQ(groups.front()->getMember().size(), 2u);
    // The group's first member is the second text, so members do not simply follow the order of
    // the texts. They are weak pointers and have to be locked to compare.
    EXPECT_EQ(groups.front()->getMember().front().lock(), boost::static_pointer_cast<Groupable>(*std::next(texts.begin())));
    // Every item has a memo now, empty where the file had none.
    EXPECT_TRUE(texts.back()->hasMemo());
    EXPECT_EQ(texts.back()->getMemo()->getContentLength(), 0);
}

// A text's, its memo's and a comment's paragraphs are joined by the
// paragraph sign as they stand, empty ones included, and each paragraph
// starts where the one before it and its sign end.
TEST_F(VnProjectLoaderTest, ParagraphsAreJoinedAsTheyStand) {
    // Starts with an empty paragraph, so the comment's content has to begin with a paragraph sign.
    const std::string comment =
        "<vn:comments><vn:comment start=\"0\" length=\"1\"><vn:content><vn:p/><vn:p>n</vn:p></vn:content>"
        "</vn:comment></vn:comments>";
    const std::string memo = "<vn:memo><vn:content><vn:p>m1</vn:p><vn:p>m2</vn:p></vn:content></vn:memo>";
    // Three texts for three shapes: an empty paragraph between full ones, a single empty one, and
    // two empty ones written in both XML forms. The bytes c3 a4 are one character in UTF-8 and
    // must count as one in the positions.
    const std::string texts = "<vn:texts>" +
                              textElement("t_0", "Several", "<vn:p>ab</vn:p><vn:p/><vn:p>c\xc3\xa4</vn:p>",
                                          comment + memo) +
                              textElement("t_1", "Empty", "<vn:p/>") +
                              textElement("t_2", "Two empty", "<vn:p/><vn:p></vn:p>") + "</vn:texts>";
    boost::shared_ptr<Project> loaded;
    std::string output;
    ASSERT_TRUE(load(vnq3File(texts + "<vn:codes/><vn:groups/>"), loaded, &output)) << output;
    const auto all = DocumentRegistry::getAllTexts(loaded);
    ASSERT_EQ(all.size(), 3u);
    struct Expected {
        std::wstring content;
        std::vector<int> starts;
    };
    // In the first text "ab" fills 0 and 1 and its sign is at 2. The empty paragraph starts at 3,
    // where its own sign stands, and the last one at 4. One empty paragraph gives no sign at all,
    // two give one.
    const std::vector<Expected> expected{
        {L"ab\u2029\u2029c\u00e4", {0, 3, 4}}, {L"", {0}}, {L"\u2029", {0, 1}}};
    // Walks the texts beside the expected values. The size check above keeps this iterator from
    // running past the end.
    auto text = all.begin();
    for (const Expected& e : expected) {
        SCOPED_TRACE(Converter::wstr2str((*text)->getTitle()));
        EXPECT_EQ((*text)->getContent(), e.content);
        EXPECT_EQ((*text)->getParaStarts(), e.starts);
        ++text;
    }
    const auto memoOfText = all.front()->getMemo();
    EXPECT_EQ(memoOfText->getContent(), L"m1\u2029m2");
    EXPECT_EQ(memoOfText->getParaStarts(), (std::vector<int>{0, 3}));
    const auto comments = PassageRegistry::getComments(all.front());
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front()->getMemo()->getContent(), L"\u2029n");
    EXPECT_EQ(comments.front()->getMemo()->getParaStarts(), (std::vector<int>{0, 1}));
}

TEST_F(VnProjectLoaderTest, OldVersionLoads) {
    boost::shared_ptr<Project> loaded;
    std::string output;
    // The file keeps its old extension here, since the project name is checked against it as well.
    ASSERT_TRUE(load(vntest::readFileBytes(vntest::testData("loader/sample.vn")), loaded, &output, "old.vn"))
        << output;
    auto texts = DocumentRegistry::getAllTexts(loaded);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->getContent(), L"Hello old world\u2029Second");
    EXPECT_EQ(PassageRegistry::getCodings(boost::static_pointer_cast<Document>(texts.front())).size(), 1u);
    EXPECT_TRUE(GroupRegistry::getAllGroups(loaded).empty());
    EXPECT_EQ(loaded->getRootCode()->getChild(0)->getColourString(), L"#123456");
    EXPECT_EQ(loaded->getMemoCode()->getMemo()->getContent(), L"Old project memo");
    // Written back in the current version, it validates and reads the same.
    boost::shared_ptr<Project> converted;
    // The round trip runs through the current format only; loading what was written also proves
    // that it passes the schema.
    ASSERT_TRUE(load(ProjectFileWriter::toXml(loaded), converted));
    EXPECT_EQ(vntest::dumpProject(converted), vntest::dumpProject(loaded));
}

// The tree comes from "parent" and "pos" alone, whatever the order of the
// elements; gaps in "pos" close up.
TEST_F(VnProjectLoaderTest, CodeTreeFromParentsAndPositions) {
    // Children come before their parents and the positions 9, 0 and 5 under "top" are out of
    // order. Sorted, they must become children 2, 0 and 1. "deep" is an only child with position 3
    // and must end up as child 0.
    const std::string codes =
        "<vn:codes>"
        "<vn:code id=\"x9\" name=\"C\" pos=\"9\" parent=\"top\"/>"
        "<vn:code id=\"x0\" name=\"A\" pos=\"0\" parent=\"top\"/>"
        "<vn:code id=\"deep\" name=\"D\" pos=\"3\" parent=\"x5\"/>"
        "<vn:code id=\"x5\" name=\"B\" pos=\"5\" parent=\"top\"/>"
        "<vn:code id=\"second\" name=\"Z\" pos=\"1\"/>"
        "<vn:code id=\"top\" name=\"Top\" pos=\"0\" color=\"#00FF00\"/>"
        "</vn:codes>";
    boost::shared_ptr<Project> loaded;
    std::string output;
    ASSERT_TRUE(load(vnq3File("<vn:texts/>" + codes + "<vn:groups/>"), loaded, &output)) << output;
    const std::wstring s = L" \u2014 ";
    // Each path is listed before those below it, so "D" comes between "B" and "C" although its
    // element stands third in the file.
    EXPECT_EQ(codePaths(loaded), (std::vector<std::wstring>{L"Top", L"Top" + s + L"A", L"Top" + s + L"B",
                                                             L"Top" + s + L"B" + s + L"D", L"Top" + s + L"C", L"Z"}));
    auto top = loaded->getRootCode()->getChild(0);
    EXPECT_EQ(top->getColourString(), L"#00FF00");
    EXPECT_EQ(top->getChild(0)->getColourString(), L"#044B9B");  // no colour in the file
    // The link upwards has to fit the link downwards. It is a weak pointer, so a child does not
    // keep its parent alive.
    EXPECT_EQ(top->getChild(2)->getParent().lock(), top);
    EXPECT_TRUE(top->hasMemo());
    // Written back with the default colour.
    EXPECT_NE(ProjectFileWriter::toXml(loaded).find("name=\"A\" color=\"#044B9B\" pos=\"0\" parent=\"c_0\""),
              std::string::npos);
}

// Codes whose parents never reach the top level are put there instead of
// being lost.
TEST_F(VnProjectLoaderTest, CodesOutsideTheTreeGoToTheTopLevel) {
    // Two ways to miss the top level: "a" and "b" are each other's parent, and "d" names a text as
    // its parent, which takes "c" along with it. Only "e" is placed properly.
    const std::string codes =
        "<vn:codes>"
        "<vn:code id=\"a\" name=\"A\" pos=\"0\" parent=\"b\"/>"
        "<vn:code id=\"b\" name=\"B\" pos=\"0\" parent=\"a\"/>"
        "<vn:code id=\"c\" name=\"C\" pos=\"0\" parent=\"d\"/>"
        "<vn:code id=\"d\" name=\"D\" pos=\"0\" parent=\"t_0\"/>"
        "<vn:code id=\"e\" name=\"E\" pos=\"0\"/>"
        "</vn:codes>";
    // Makes t_0 a real id of the file, but one of a text. The coding refers to a code from the
    // circle, so that code must be usable after it has been moved.
    const std::string texts = "<vn:texts>" + textElement("t_0", "T", "<vn:p>abc</vn:p>",
                                                          "<vn:codings><vn:coding start=\"0\" length=\"1\" "
                                                          "code=\"a\"/></vn:codings>") +
                              "</vn:texts>";
    boost::shared_ptr<Project> loaded;
    std::string output;
    ASSERT_TRUE(load(vnq3File(texts + codes + "<vn:groups/>"), loaded, &output)) << output;
    const std::wstring s = L" \u2014 ";
    // The code placed properly comes first. Of the circle, "B" goes to the top and keeps "A" as
    // its child; likewise only "D" moves and "C" stays below it. Subtrees so survive as far as
    // they can.
    EXPECT_EQ(codePaths(loaded), (std::vector<std::wstring>{L"E", L"B", L"B" + s + L"A", L"D", L"D" + s + L"C"}));
    boost::shared_ptr<Project> again;
    // The tree as repaired must be stable: written and read again, nothing moves any more.
    ASSERT_TRUE(load(ProjectFileWriter::toXml(loaded), again));
    EXPECT_EQ(vntest::dumpProject(again), vntest::dumpProject(loaded));
}

TEST_F(VnProjectLoaderTest, TimestampsFollowTheMarkCharacters) {
    // As many timestamps as marks, three each. The positions in the file are all 0 and have to be
    // ignored in favour of the marks.
    const std::string three = textElement(
        "t_0", "T", "<vn:p>a\uF475b\uF475</vn:p><vn:p>\uF475</vn:p>",
        "<vn:timestamps><vn:timestamp pos=\"0\" time=\"00:00:01,000\"/><vn:timestamp pos=\"0\" "
        "time=\"00:00:02,5\"/><vn:timestamp pos=\"0\" time=\"99:59:59,999\"/></vn:timestamps>");
    // Three marks but two timestamps, so they cannot be matched up and the positions in the file
    // have to serve.
    const std::string two = textElement(
        "t_1", "U", "<vn:p>a\uF475b\uF475\uF475</vn:p>",
        "<vn:timestamps><vn:timestamp pos=\"0\" time=\"00:00:01,000\"/><vn:timestamp pos=\"2\" "
        "time=\"00:01:00,000\"/></vn:timestamps>");
    boost::shared_ptr<Project> loaded;
    std::string output;
    ASSERT_TRUE(load(vnq3File("<vn:texts>" + three + two + "</vn:texts><vn:codes/><vn:groups/>"), loaded, &output));
    // The exact output: the message comes once, for the second text, and the first text causes
    // none.
    EXPECT_EQ(output, "Timestamp error. Different count in text and file\n");
    auto texts = DocumentRegistry::getAllTexts(loaded);
    const auto first = texts.front()->getTimestamps();
    ASSERT_EQ(first.size(), 3u);
    // In "a", mark, "b", mark, paragraph sign, mark, the marks stand at 1, 3 and 5.
    EXPECT_EQ(first[0].first, 1);
    EXPECT_EQ(first[1].first, 3);
    EXPECT_EQ(first[2].first, 5);
    // The digits after the comma are a decimal fraction: "2,5" is two and a half seconds, not two
    // seconds and 5 milliseconds.
    EXPECT_EQ(first[1].second.getMillis(), 2500);
    // The largest time in this form: 99 hours, 59 minutes, 59 seconds and 999 milliseconds. It
    // still fits into 32 bits.
    EXPECT_EQ(first[2].second.getMillis(), 359999999);
    const auto second = texts.back()->getTimestamps();
    ASSERT_EQ(second.size(), 2u);
    // The file's positions 0 and 2 are taken over, although the marks are at 1, 3 and 4.
    EXPECT_EQ(second[0].first, 0);
    EXPECT_EQ(second[1].first, 2);
}

// Stylings are replayed as toggles; codings and comments are cut to their
// document; titles are made unique; codings of one code that touch merge.
TEST_F(VnProjectLoaderTest, PassagesAndStylingsAsTheLoaderTakesThem) {
    const std::string codings =
        "<vn:codings>"
        "<vn:coding start=\"0\" length=\"2\" code=\"k\"/>"
        "<vn:coding start=\"2\" length=\"3\" code=\"k\"/>"    // touches the first: merged
        "<vn:coding start=\"6\" length=\"0\" code=\"k\"/>"    // empty: made one long
        "<vn:coding start=\"10\" length=\"1\" code=\"k\"/>"   // beyond the end: skipped
        "<vn:coding start=\"1\" length=\"1\" code=\"t_0\"/>"  // names a text: skipped
        "</vn:codings>";
    // The same bold range twice: the second toggle takes the first one back, so no bold is left.
    // The italic range is toggled once and stays.
    const std::string stylings =
        "<vn:stylings>"
        "<vn:styling start=\"0\" length=\"3\" type=\"bold\"/>"
        "<vn:styling start=\"0\" length=\"3\" type=\"bold\"/>"
        "<vn:styling start=\"4\" length=\"2\" type=\"italic\"/>"
        "</vn:stylings>";
    // The text has 9 characters. The first comment ends at 11, two beyond it, and is dropped; the
    // second ends at 10, one beyond, and is kept.
    const std::string comments =
        "<vn:comments>"
        "<vn:comment start=\"0\" length=\"11\"><vn:content><vn:p>too long</vn:p></vn:content></vn:comment>"
        "<vn:comment start=\"2\" length=\"8\"><vn:content/></vn:comment>"  // may end one beyond the text
        "</vn:comments>";
    const std::string texts = "<vn:texts>" +
                              textElement("t_0", "Same", "<vn:p>abcdefghi</vn:p>", stylings + codings + comments) +
                              textElement("t_1", "Same", "<vn:p/>") + "</vn:texts>";
    boost::shared_ptr<Project> loaded;
    std::string output;
    ASSERT_TRUE(load(vnq3File(texts + "<vn:codes><vn:code id=\"k\" name=\"K\" pos=\"0\"/></vn:codes><vn:groups/>"),
                     loaded, &output))
        << output;
    auto all = DocumentRegistry::getAllTexts(loaded);
    auto t = boost::static_pointer_cast<Document>(all.front());
    // Of two texts with one title the later gets a number added and the first keeps its name.
    EXPECT_EQ(all.back()->getTitle(), L"Same_1");
    EXPECT_TRUE(t->getStyles().getStyleRanges(Style::BOLD).empty());
    EXPECT_EQ(t->getStyles().getStyleRanges(Style::ITALIC), std::list<Range>{Range(4, 2)});
    std::vector<Range> ranges;
    for (const auto& c : PassageRegistry::getCodings(t)) ranges.push_back(c->getRange());
    // 0 to 2 and 2 to 5 have become one range of length 5. The empty coding at 6 has grown to one
    // character, and there is a gap at 5, so it does not merge.
    EXPECT_EQ(ranges, (std::vector<Range>{Range(0, 5), Range(6, 1)}));
    auto kept = PassageRegistry::getComments(t);
    ASSERT_EQ(kept.size(), 1u);
    // Cut from a length of 8 to 7, so that it ends with the text at 9.
    EXPECT_EQ(kept.front()->getRange(), Range(2, 7));
    EXPECT_FALSE(kept.front()->hasMemo());  // empty content keeps the null memo
}

TEST_F(VnProjectLoaderTest, BareFileGivesEveryItemAnEmptyMemo) {
    // No item here has a memo element. The group also names a code, which is no valid member.
    const std::string bytes =
        vnq3File("<vn:texts>" + textElement("t_0", "T", "<vn:p>x</vn:p>") +
                 "</vn:texts><vn:codes><vn:code id=\"c\" name=\"C\" pos=\"0\"/></vn:codes>"
                 "<vn:groups><vn:group name=\"G\"><vn:member ref=\"t_0\"/><vn:member ref=\"c\"/></vn:group>"
                 "</vn:groups>");
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(bytes, loaded));
    auto t = DocumentRegistry::getAllTexts(loaded).front();
    auto c = loaded->getRootCode()->getChild(0);
    auto g = GroupRegistry::getAllGroups(loaded).front();
    // One of each kind that can hold a memo; the code returned by getMemoCode holds the memo of
    // the project itself.
    for (const boost::shared_ptr<Memoable>& item : std::vector<boost::shared_ptr<Memoable>>{
             t, c, g, loaded->getMemoCode()}) {
        EXPECT_TRUE(item->hasMemo());
        // The memo exists but is empty, so code that reads getMemo() after such a load meets no
        // null pointer here.
        EXPECT_EQ(item->getMemo()->getContentLength(), 0);
    }
    EXPECT_EQ(g->getMember().size(), 1u);  // the code reference is skipped
}

TEST_F(VnProjectLoaderTest, MediaPathsRelativeToTheProjectFile) {
    boost::filesystem::create_directories(dir.file("media"));
    // The file may be empty: what matters is that it exists. media/b.mp3 is left out on purpose.
    vntest::writeFileBytes(dir.file("media/a.mp3"), "");
    // The resource attribute is put in at character 18, right behind the title: <vn:text takes 8
    // characters, the blank one, and title="A" nine. This holds only while the titles are one
    // letter long and textElement writes the title first. r_9 is an id that no resource has.
    const std::string bytes = vnq3File(
        "<vn:resources>"
        "<vn:resource id=\"r_1\" mimetype=\"\" title=\"a\" uri=\"media/a.mp3\"/>"
        "<vn:resource id=\"r_2\" mimetype=\"\" title=\"b\" uri=\"media/b.mp3\"/>"
        "<vn:resource id=\"r_3\" mimetype=\"\" title=\"c\" uri=\"/abs/c.mp3\"/>"
        "</vn:resources><vn:texts>" +
        textElement("t_0", "A", "<vn:p/>").insert(18, " res=\"r_1\"") +
        textElement("t_1", "B", "<vn:p/>").insert(18, " res=\"r_2\"") +
        textElement("t_2", "C", "<vn:p/>").insert(18, " res=\"r_3\"") +
        textElement("t_3", "D", "<vn:p/>").insert(18, " res=\"r_9\"") + "</vn:texts><vn:codes/><vn:groups/>");
    boost::shared_ptr<Project> loaded;
    std::string output;
    ASSERT_TRUE(load(bytes, loaded, &output)) << output << bytes;
    std::vector<std::wstring> media;
    for (const auto& t : DocumentRegistry::getAllTexts(loaded)) media.push_back(t->getMediaFile());
    // A relative path to a file that exists is completed with the folder of the project file, with
    // a "." segment in between. One that leads nowhere stays as written, an absolute one is left
    // alone, and an unknown resource gives no media file.
    EXPECT_EQ(media, (std::vector<std::wstring>{(dir.path() / "." / "media/a.mp3").wstring(), L"media/b.mp3",
                                                L"/abs/c.mp3", L""}));
}

// A file that cannot be read as a project leaves the project untouched:
// nothing half-read is ever presented as loaded.
TEST_F(VnProjectLoaderTest, FailedLoadsLeaveTheProjectEmpty) {
    const std::string code = "<vn:codes><vn:code id=\"c\" name=\"C\" pos=\"0\"/></vn:codes>";
    // Wraps faulty parts in a file that is valid otherwise, with one text of three characters and
    // one code "c", so that the case fails for the fault it names.
    auto withText = [&](const std::string& rest) {
        return vnq3File("<vn:texts>" + textElement("t_0", "T", "<vn:p>abc</vn:p>", rest) + "</vn:texts>" + code +
                        "<vn:groups/>");
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The range cases sit on the edges: 4294967296 is 2^32 and would become 0 if cut to 32 bits;
    // 2147483647 + 1 leaves the signed range by its end although both values fit; 1 - 5 ends below
    // zero. The last case uses the right namespace, but as the default one, without the vn prefix
    // that the loader insists on.
    const std::vector<Case> cases = {
        {"not well-formed", "<vn:project", "Validation of XML failed."},
        {"schema", vnq3File("<vn:texts/>"), "Validation of XML failed."},
        {"start beyond 32 bits",
         withText("<vn:codings><vn:coding start=\"4294967296\" length=\"1\" code=\"c\"/></vn:codings>"),
         "Value out of range"},
        {"length beyond 64 bits",
         withText("<vn:codings><vn:coding start=\"0\" length=\"99999999999999999999\" code=\"c\"/></vn:codings>"),
         "Value out of range"},
        {"range end beyond 32 bits",
         withText("<vn:stylings><vn:styling start=\"2147483647\" length=\"1\" type=\"bold\"/></vn:stylings>"),
         "Value out of range"},
        {"range before the start",
         withText("<vn:comments><vn:comment start=\"1\" length=\"-5\"><vn:content/></vn:comment></vn:comments>"),
         "Value out of range"},
        {"code pos beyond 32 bits",
         vnq3File("<vn:texts/><vn:codes><vn:code id=\"c\" name=\"C\" pos=\"2147483648\"/></vn:codes><vn:groups/>"),
         "Value out of range"},
        {"no vn prefix",
         "<?xml version=\"1.0\"?><project xmlns=\"http://www.varnolith.org/2020/varnolith\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith vnq3-project.xsd\">"
         "<texts/><codes><code id=\"c\" name=\"C\" pos=\"0\"/></codes><groups/></project>",
         "prefix"},
    };
    for (const auto& c : cases) {
        boost::shared_ptr<Project> loaded;
        std::string output;
        const bool ok = load(c.bytes, loaded, &output);
        EXPECT_FALSE(ok) << c.what;
        // The message is searched for and not compared, as the output may say more. It shows that
        // the load failed for the expected reason and not for some other one.
        EXPECT_NE(output.find(c.message), std::string::npos) << c.what << ": " << output;
        // These four look at codes, texts, documents of all kinds and groups, so that leftovers of
        // any of them would show. The range errors come from files that hold valid codes and
        // texts, which must not remain either.
        EXPECT_TRUE(loaded->getRootCode()->getChildren().empty()) << c.what;
        EXPECT_TRUE(DocumentRegistry::getAllTexts(loaded).empty()) << c.what;
        EXPECT_TRUE(DocumentRegistry::getAllDocuments(loaded).empty()) << c.what;
        EXPECT_TRUE(GroupRegistry::getAllGroups(loaded).empty()) << c.what;
    }
    // A missing file as well.
    auto missing = newProject();
    VnProjectLoader loader(missing);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loader.loadProject(dir.file("absent.vnq3")));
    testing::internal::GetCapturedStdout();
    // A load that failed does not set a project name, so an empty name goes with a failure.
    EXPECT_EQ(loader.getProjectName(), L"");
}

// The main window is locked for the whole load and the status line shows
// the progress.
TEST_F(VnProjectLoaderTest, LocksTheWindowAndReportsProgress) {
    RecordingServices services;
    // The services are a local object and stay installed as a bare pointer, so they must be taken
    // out before the test ends.
    LoaderServices::install(&services);
    const std::string bytes = vnq3File("<vn:texts>" + textElement("t_0", "A", "<vn:p>a</vn:p>") +
                                       textElement("t_1", "B", "<vn:p>b</vn:p>") +
                                       "</vn:texts><vn:codes><vn:code id=\"c\" name=\"C\" pos=\"0\"/></vn:codes>"
                                       "<vn:groups/>");
    boost::shared_ptr<Project> loaded;
    const bool ok = load(bytes, loaded);
    boost::shared_ptr<Project> failed;
    // The content is no XML at all. This load has to take and release the lock as well, but it
    // reports no progress.
    const bool failedOk = load("broken", failed);
    // Stands before the checks and after the loads, which use no fatal assertions, so no early
    // return can leave the pointer installed.
    LoaderServices::install(nullptr);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(failedOk);
    // One lock for each load, the failed one included; both are released again, as the next line
    // says.
    EXPECT_EQ(services.locks, 2);
    EXPECT_EQ(services.held, 0);
    EXPECT_TRUE(services.heldDuringStatus);
    // Codes are reported before texts. The last number is the share done in percent, 1 of 2 being
    // 50, and starts anew for each kind.
    EXPECT_EQ(services.statusTexts, (std::vector<std::string>{"Loading code 1 of 1 5000 100",
                                                              "Loading text 1 of 2 5000 50",
                                                              "Loading text 2 of 2 5000 100"}));
}

// A loader that made its own project gives the project's command stack back
// after the load, failed or not; a loader given a project leaves it alone.
TEST_F(VnProjectLoaderTest, OwnProjectsReleaseTheirCommandStacks) {
    const auto good = dir.file("good.vnq3");
    const auto bad = dir.file("bad.vnq3");
    vntest::writeFileBytes(good, vnq3File("<vn:texts/><vn:codes/><vn:groups/>"));
    // Breaks the schema, as codes and groups are absent, and so takes the failing way through the
    // loader.
    vntest::writeFileBytes(bad, vnq3File("<vn:texts/>"));
    for (const auto& path : {good, bad}) {
        // Made without a project, the loader creates one itself and is then in charge of its
        // command stack.
        VnProjectLoader own;
        projects.push_back(own.getProject());
        // The stack has to be there before the load; otherwise finding none afterwards would prove
        // nothing.
        ASSERT_NE(CommandRegistry::getCommandStack(own.getProject()), nullptr);
        testing::internal::CaptureStdout();
        // The first path must load and the second must fail; the stack has to be gone after
        // either.
        EXPECT_EQ(own.loadProject(path), path == good);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(CommandRegistry::getCommandStack(own.getProject()), nullptr);
    }
    boost::shared_ptr<Project> given;
    ASSERT_TRUE(load(vntest::readFileBytes(good), given));
    // A project handed in belongs to the caller, who goes on using its command stack.
    EXPECT_NE(CommandRegistry::getCommandStack(given), nullptr);
}

// A loader used again, after a load that failed at the end of a large file
// and after one that succeeded, reads each file's codings anew: the codes of
// the file at hand, with the codings past the text or of an id that names
// no code dropped.
TEST_F(VnProjectLoaderTest, AReusedLoaderReadsEachFilesCodings) {
    // Many texts, so that the failing file is read far along before its end breaks the schema and
    // the loader has collected a lot that must not reach the next load.
    constexpr int TEXTS = 2000;
    // Each text gets three codings: a good one at i % 3 with a code that depends on odd or even,
    // one that names a text, and one at 10 in a text of 6 characters. Only the first may survive.
    // Swapping the arguments swaps the codes of all texts, so codings kept from an earlier file
    // would show up as wrong names.
    auto texts = [](const std::string& first, const std::string& second) {
        std::string body = "<vn:texts>";
        for (int i = 0; i < TEXTS; ++i) {
            const std::string start = std::to_string(i % 3);
            body += textElement("t_" + std::to_string(i), "T" + std::to_string(i), "<vn:p>abcdef</vn:p>",
                                "<vn:codings><vn:coding start=\"" + start + "\" length=\"2\" code=\"" +
                                    (i % 2 != 0 ? first : second) +
                                    "\"/><vn:coding start=\"1\" length=\"1\" code=\"t_0\"/>"
                                    "<vn:coding start=\"10\" length=\"1\" code=\"j\"/></vn:codings>");
        }
        return body + "</vn:texts>";
    };
    const std::string codes =
        "<vn:codes><vn:code id=\"j\" name=\"J\" pos=\"0\"/><vn:code id=\"k\" name=\"K\" pos=\"1\"/></vn:codes>";
    const auto failing = dir.file("failing.vnq3");
    const auto first = dir.file("first.vnq3");
    const auto second = dir.file("second.vnq3");
    vntest::writeFileBytes(failing, vnq3File(texts("k", "j") + codes));  // no groups: breaks the schema
    vntest::writeFileBytes(first, vnq3File(texts("k", "j") + codes + "<vn:groups/>"));
    vntest::writeFileBytes(second, vnq3File(texts("j", "k") + codes + "<vn:groups/>"));
    const auto project = newProject();
    VnProjectLoader loader(project);
    // The name is K for odd texts when `oddIsK` is set and for even ones when it is not. The
    // assertions leave only this lambda and not the test around it.
    auto expectCodings = [&](bool oddIsK) {
        const auto all = DocumentRegistry::getAllTexts(project);
        ASSERT_EQ(all.size(), static_cast<size_t>(TEXTS));
        int i = 0;
        for (const auto& text : all) {
            const auto codings = PassageRegistry::getCodings(boost::static_pointer_cast<Document>(text));
            ASSERT_EQ(codings.size(), 1u) << i;
            EXPECT_EQ(codings.front()->getRange(), Range(i % 3, 2)) << i;
            EXPECT_EQ(codings.front()->getCode()->getName(), ((i % 2 != 0) == oddIsK) ? L"K" : L"J") << i;
            ++i;
        }
    };
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loader.loadProject(failing));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Validation of XML failed."), std::string::npos);
    // After the failure the project must be empty, memos included, because the same project takes
    // the next file.
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    ASSERT_TRUE(loader.loadProject(first));
    expectCodings(true);
    // Empties the project between the two loads. The loader stays the same, which is the point,
    // but the count of texts has to be that of one file.
    ProjectRegistry::clearRegistries(project);
    // Warnings are told by kind and place, so two kinds in 2000 texts make 4000. Any left from the
    // load before would raise that number.
    ASSERT_TRUE(loader.loadProject(second));
    expectCodings(false);
    // Two codings skipped in each text, told for this file alone.
    EXPECT_EQ(loader.getWarnings().size(), static_cast<size_t>(2 * TEXTS));
}

// A coding finds its code by the id whatever the id's length, also among
// ids that differ in their last character alone.
TEST_F(VnProjectLoaderTest, CodingsFindTheirCodesByIdsOfAnyLength) {
    // Pairs of ids with 1, 8, 9, 16, 17 and 40 characters. Within a pair only the last character
    // differs, so a comparison that stops after 8 or 16 characters would mix up the longer ones.
    const std::vector<std::string> ids = {"a",
                                          "b",
                                          "abcdefg1",
                                          "abcdefg2",
                                          "abcdefgh1",
                                          "abcdefgh2",
                                          "abcdefghijklmno1",
                                          "abcdefghijklmno2",
                                          "abcdefghijklmnop1",
                                          "abcdefghijklmnop2",
                                          std::string(39, 'z') + "1",
                                          std::string(39, 'z') + "2"};
    std::string codes = "<vn:codes>";
    std::string codings = "<vn:codings>";
    // The index serves as the name, the position and the start of the coding, so each coding tells
    // by its start which code it must have.
    for (size_t i = 0; i < ids.size(); ++i) {
        codes += "<vn:code id=\"" + ids[i] + "\" name=\"N" + std::to_string(i) + "\" pos=\"" + std::to_string(i) + "\"/>";
        codings += "<vn:coding start=\"" + std::to_string(i) + "\" length=\"1\" code=\"" + ids[i] + "\"/>";
    }
    codes += "</vn:codes>";
    codings += "</vn:codings>";
    // Two characters for each id give 24, so the codings at 0 to 11 all lie inside the text.
    const std::string body = "<vn:texts>" +
                             textElement("t", "T", "<vn:p>" + std::string(ids.size() * 2, 'x') + "</vn:p>", codings) +
                             "</vn:texts>" + codes + "<vn:groups/>";
    boost::shared_ptr<Project> project;
    ASSERT_TRUE(load(vnq3File(body), project));
    const auto text = DocumentRegistry::getAllTexts(project).front();
    const auto loaded = PassageRegistry::getCodings(boost::static_pointer_cast<Document>(text));
    // The codings touch one another and stay apart only because their codes differ. If two
    // neighbouring ids were taken for one, their codings would merge and the count would fall.
    ASSERT_EQ(loaded.size(), ids.size());
    for (const auto& coding : loaded) {
        const int i = coding->getRange().getStart();
        EXPECT_EQ(coding->getCode()->getName(), L"N" + std::to_wstring(i)) << ids[static_cast<size_t>(i)];
    }
}

// Comments of a text that overlap or touch are joined into one when the
// file is read; the first of each run takes the others' memos (text and
// codings) instead of dropping them, and no memo is left without its
// comment. What is saved then holds every note.
TEST_F(VnProjectLoaderTest, TouchingCommentsAreJoinedWithEveryMemo) {
    // An empty note gives a content element without paragraphs, and empty codings leave their
    // element out.
    auto comment = [](int start, int length, const std::string& note, const std::string& codings = "") {
        return "<vn:comment start=\"" + std::to_string(start) + "\" length=\"" + std::to_string(length) +
               "\"><vn:content>" + (note.empty() ? "" : "<vn:p>" + note + "</vn:p>") + "</vn:content>" +
               (codings.empty() ? "" : "<vn:codings>" + codings + "</vn:codings>") + "</vn:comment>";
    };
    const std::string coding = "<vn:coding start=\"1\" length=\"2\" code=\"k\"/>";
    // 0 to 3 and 2 to 5 overlap, and 5 to 6 touches the second, so the three form one run. The
    // next comment starts at 8, behind a gap of two characters, and stays on its own.
    const std::string comments = "<vn:comments>" + comment(0, 3, "eins", coding) + comment(2, 3, "zwei", coding) +
                                 comment(5, 1, "") + comment(8, 2, "drei") + "</vn:comments>";
    const std::string bytes =
        vnq3File("<vn:texts>" + textElement("t_0", "Interview", "<vn:p>abcdefghij</vn:p>", comments) +
                 "</vn:texts><vn:codes><vn:code id=\"k\" name=\"K\" pos=\"0\"/></vn:codes><vn:groups/>");
    // Run on the project as loaded and again after saving and reloading, so that the joined state
    // is shown to be stable.
    auto check = [](const boost::shared_ptr<Project>& project) {
        const auto text = boost::static_pointer_cast<Document>(DocumentRegistry::getAllTexts(project).front());
        const auto kept = PassageRegistry::getComments(text);
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept.front()->getRange(), Range(0, 6));
        const auto memo = kept.front()->getMemo();
        // The memos are joined as paragraphs in the order of the comments. The third comment has
        // an empty note and adds no paragraph.
        EXPECT_EQ(memo->getContent(), L"eins\u2029zwei");
        std::vector<Range> coded;
        for (const auto& c : PassageRegistry::getCodings(boost::static_pointer_cast<Document>(memo)))
            coded.push_back(c->getRange());
        // The coding of the second memo moves with its text: "eins" and the paragraph sign take 5
        // characters, so its start goes from 1 to 6.
        EXPECT_EQ(coded, (std::vector<Range>{Range(1, 2), Range(6, 2)}));
        EXPECT_EQ(kept.back()->getRange(), Range(8, 2));
        EXPECT_EQ(kept.back()->getMemo()->getContent(), L"drei");
        // Every memo of the project belongs to what holds it.
        for (const auto& each : DocumentRegistry::getAllMemos(project)) {
            // Goes from the memo to its owner and back. A memo whose comment was taken into
            // another one would fail here, either without an owner or with an owner that holds a
            // different memo.
            const auto owner = each->getOwner().lock();
            ASSERT_NE(owner, nullptr);
            EXPECT_EQ(owner->getMemo(), each) << "a memo its owner no longer has: " << each->getContent();
        }
        // The codings of the memos taken in live on in the joined memo only.
        EXPECT_EQ(PassageRegistry::getCodings(project->getRootCode()->getChild(L"K")).size(), 2u);
    };
    boost::shared_ptr<Project> loaded;
    std::string output;
    ASSERT_TRUE(load(bytes, loaded, &output)) << output;
    // A fatal assertion inside the lambda leaves only the lambda; this wrapper makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(check(loaded));
    boost::shared_ptr<Project> reloaded;
    ASSERT_TRUE(load(ProjectFileWriter::toXml(loaded), reloaded, &output)) << output;
    ASSERT_NO_FATAL_FAILURE(check(reloaded));
}

// What the loader skips is still skipped, and each kind is told once for
// the text, memo or group it was found in, with the number skipped there.
TEST_F(VnProjectLoaderTest, SkippedItemsAreToldByKindAndPlace) {
    struct Case {
        const char* name;
        std::string codings;      // of the text "Interview", content "abcdef"
        std::string comments;     // of the same text
        std::string codeMemo;     // codings of the memo of code "K", content "xy"
        std::string members;      // of group "G"
        std::string allMemos;     // codings of the project memo, content "xy"
        std::vector<std::string> warnings;
        size_t keptCodings;
        size_t keptComments;
        size_t keptMembers;
    };
    // Codings are one character long, so the start alone decides whether one lies inside the text.
    auto coding = [](int start, const std::string& code) {
        return "<vn:coding start=\"" + std::to_string(start) + "\" length=\"1\" code=\"" + code + "\"/>";
    };
    // The default content is empty, which is enough where only the range of the comment matters.
    auto comment = [](int start, int length, const std::string& inner = "<vn:content/>") {
        return "<vn:comment start=\"" + std::to_string(start) + "\" length=\"" + std::to_string(length) + "\">" +
               inner + "</vn:comment>";
    };
    const std::string good = coding(0, "k");
    const std::string member = "<vn:member ref=\"t_0\"/>";
    // The text "abcdef" has 6 characters. A coding at 5 is the last that fits, and one at 6 is
    // outside already. A comment may end at 7, one past the text: 2 + 5 is kept and 2 + 6 is
    // skipped. In the case with both kinds in the project memo, the codings outside the text are
    // told before those without a code, although the file has them the other way round.
    const std::vector<Case> cases = {
        {"nothing skipped", good + coding(5, "k"), comment(2, 5), good, member, good, {}, 2, 1, 1},
        {"codings at and past the end",
         good + coding(6, "k") + coding(9, "k"), "", "", member, "",
         {"Codings outside their text skipped: Interview (2)"}, 1, 0, 1},
        {"a coding whose code names a text",
         good + coding(1, "t_0"), "", "", member, "",
         {"Codings of no known code skipped: Interview (1)"}, 1, 0, 1},
        {"a comment that ends two past the text",
         "", comment(2, 5) + comment(2, 6), "", member, "",
         {"Comments outside their text skipped: Interview (1)"}, 0, 1, 1},
        {"a member that names a code",
         "", "", "", member + "<vn:member ref=\"k\"/>", "",
         {"Group members that name no text skipped: G (1)"}, 0, 0, 1},
        {"codings in memos",
         "", comment(0, 2, "<vn:content><vn:p>note</vn:p></vn:content><vn:codings>" + coding(0, "t_0") +
                               "</vn:codings>"),
         coding(2, "k"), member, coding(1, "t_0") + coding(7, "k"),
         // In the order of the load: codes, the project memo, texts.
         {"Codings outside their text skipped: Memo in K (1)", "Codings outside their text skipped: Memos (1)",
          "Codings of no known code skipped: Memos (1)", "Codings of no known code skipped: Memo in Interview (1)"},
         0, 1, 1},
    };
    // The content "xy" has 2 characters, so a coding at 2 is just outside. Without codings the
    // element is left out.
    auto memo = [](const std::string& codings) {
        return "<vn:memo><vn:content><vn:p>xy</vn:p></vn:content>" +
               (codings.empty() ? "" : "<vn:codings>" + codings + "</vn:codings>") + "</vn:memo>";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parts that a case leaves empty are not written at all, so that it holds nothing beyond
        // what it is about.
        const std::string rest = (c.codings.empty() ? "" : "<vn:codings>" + c.codings + "</vn:codings>") +
                                 (c.comments.empty() ? "" : "<vn:comments>" + c.comments + "</vn:comments>");
        const std::string bytes = vnq3File(
            "<vn:texts>" + textElement("t_0", "Interview", "<vn:p>abcdef</vn:p>", rest) +
            "</vn:texts><vn:codes><vn:code id=\"k\" name=\"K\" pos=\"0\">" + memo(c.codeMemo) +
            "</vn:code></vn:codes><vn:groups><vn:group name=\"G\">" + c.members +
            "</vn:group></vn:groups><vn:allMemos>" + memo(c.allMemos) + "</vn:allMemos>");
        const auto path = dir.file("skips.vnq3");
        vntest::writeFileBytes(path, bytes);
        // Does not use load(), because the loader made there is gone on return and its warnings
        // are needed below.
        const auto project = newProject();
        VnProjectLoader loader(project);
        testing::internal::CaptureStdout();
        const bool ok = loader.loadProject(path);
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok) << printed;
        // Compares the whole list, so wording, numbers and order count. In the case without skips
        // it has to be empty.
        EXPECT_EQ(loader.getWarnings(), c.warnings);
        const auto text = boost::static_pointer_cast<Document>(DocumentRegistry::getAllTexts(project).front());
        // The kept items are counted too, so that a warning cannot hide the loss of a good coding,
        // comment or member.
        EXPECT_EQ(PassageRegistry::getCodings(text).size(), c.keptCodings);
        EXPECT_EQ(PassageRegistry::getComments(text).size(), c.keptComments);
        EXPECT_EQ(GroupRegistry::getAllGroups(project).front()->getMember().size(), c.keptMembers);
    }
}
