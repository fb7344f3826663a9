// Reading REFI-QDA projects and code books: files of this program and of
// others, damaged and hostile files.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "ProjectFileTestSupport.h"
#include "commands/CommandRegistry.h"
#include "RefiTestSupport.h"
#include "export/DocxTextExporter.h"
#include "commands/DocumentCommand.h"
#include "data/Text.h"
#include "loader/LoaderServices.h"
#include "loader/RefiExport.h"
#include "loader/RefiProjectLoader.h"
#include "loader/XmlLoader.h"

namespace fs = boost::filesystem;
using vntest::ProjectFileFixture;
using vntest::TempDir;

namespace {

// Makes readable identifiers: kind 1 and n 2 give aaaa0001-0000-4000-8000-000000000002. The tests
// use kind 1 for codes, 2 for sources, 3 for selections, 4 for codings, 5 for sets and 6 for
// notes. The upper-case form names the same object in other letters. The 36 characters and the
// closing zero fit the buffer.
std::string guid(int kind, int n, bool upper = false) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, upper ? "%08X-0000-4000-8000-%012X" : "%08x-0000-4000-8000-%012x",
                  0xAAAA0000u + static_cast<unsigned>(kind), static_cast<unsigned>(n));
    return buffer;
}

// One line for each code below the root with path, colour and memo. The path includes the parents,
// so comparing the strings compares the tree as well.
std::wstring codePathsAndColours(const boost::shared_ptr<Project>& p) {
    std::wstring out;
    for (const auto& c : p->getRootCode()->getDescendants()) {
        out += c->getPath() + L" " + c->getColourString() + L" " + vntest::dumpMemo(c->getMemo()) + L"\n";
    }
    return out;
}

// The number of files and folders in the directory.
size_t entryCount(const fs::path& dir) {
    // Counts the direct entries only; what lies in a subfolder counts as that one folder.
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Watches the load from the timestamp question, which comes after every
// entry of the archive has been read.
class Watcher {
public:
    // Keeps a reference to the counter, not its value, so that each question sees the locks held
    // at that moment. The counter has to outlive the watcher.
    Watcher(fs::path tmp, const int& locks) : tmp(std::move(tmp)), locks(locks) {}
    bool ask(const std::wstring& question) {
        questions.push_back(question);
        // Once false it stays false. Exactly one lock is expected: none, or a second one on top,
        // both count as a failure.
        locked = locked && locks == 1;
        tmpEntries.push_back(entryCount(tmp));
        // Answering yes lets the loader go on to replace the timestamps.
        return true;
    }
    fs::path tmp;
    const int& locks;
    bool locked = true;
    std::vector<std::wstring> questions;
    std::vector<size_t> tmpEntries;
};

// Counts the main-window locks held.
class LockCounter : public LoaderServices {
public:
    class CountedLock : public Lock {
    public:
        // The count follows the life of the lock object, so a lock that is given back early or
        // kept too long shows in held.
        explicit CountedLock(int& held) : held(held) { ++held; }
        ~CountedLock() override { --held; }

    private:
        int& held;
    };
    std::unique_ptr<Lock> lockMainWindow() override { return std::make_unique<CountedLock>(held); }
    int held = 0;
};

}  // namespace

// Loads exchange files with the temporary folder pointed at an empty one of its own, so a test can
// see whether the loader leaves or writes anything there.
class RefiProjectLoaderTest : public ProjectFileFixture {
protected:
    void SetUp() override {
        ProjectFileFixture::SetUp();
        const char* old = std::getenv("TMPDIR");
        // Copied at once, since the pointer from getenv() may no longer be valid after setenv()
        // changes the variable.
        if (old != nullptr) savedTmp = old;
        // Tells a variable that was not set from one set to an empty text; TearDown has to restore
        // the two differently.
        hadTmp = old != nullptr;
        setenv("TMPDIR", tmp.path().c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp) {
            setenv("TMPDIR", savedTmp.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        ProjectFileFixture::TearDown();
    }

    // Loads the file into a new project; the warnings and the error of the
    // load are kept.
    bool load(const fs::path& path, boost::shared_ptr<Project>& loaded) {
        // The loader lives only as long as this call, so everything a test looks at is copied into
        // the fixture. `loaded` is set after a failed load too, which lets tests check that the
        // project stayed empty.
        RefiProjectLoader loader;
        // Recorded before loading so that TearDown clears the project whatever the outcome.
        projects.push_back(loader.getProject());
        // Both streams are captured and joined into output, which tests search for messages and
        // print when a load fails unexpectedly.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool ok = loader.loadProject(path);
        output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        warnings = loader.getWarnings();
        error = loader.getError();
        userMessage = loader.getUserMessage();
        loaded = loader.getProject();
        if (ok) {
            // The project takes its name from the file without its extension: Study.qdpx gives
            // "Study".
            EXPECT_EQ(loader.getProjectName(), path.stem().wstring());
        }
        return ok;
    }
    fs::path archive(const std::string& name, const std::string& qde,
                     std::vector<std::pair<std::string, std::string>> sources = {}) {
        // The project document becomes the first entry; the list is taken by value because it is
        // changed here.
        sources.insert(sources.begin(), {"project.qde", qde});
        const auto path = dir.file(name);
        vntest::writeFileBytes(path, vntest::makeZip(sources));
        return path;
    }
    static std::string docxOf(const std::list<std::wstring>& paragraphs) {
        return DocxTextExporter::toBytes(boost::make_shared<Document>(paragraphs));
    }

    // Apart from dir on purpose: the archives that a test writes would otherwise be counted as
    // files left behind by the loader.
    TempDir tmp;
    TempDir dir;
    std::string output;
    std::vector<std::string> warnings;
    std::string error;
    std::string userMessage;

private:
    std::string savedTmp;
    bool hadTmp = false;
};

// Everything the exchange format carries comes back: codes with tree,
// colours and memos; texts with styles, codings and comments; memos with
// their codings; groups.
TEST_F(RefiProjectLoaderTest, ExportThenImportReproducesTheProject) {
    auto feelings = code(L"Feelings");
    feelings->setColour(wxColour(200, 10, 20));
    auto joy = code(L"Joy & \"fun\"", feelings);
    joy->setColour(wxColour(1, 2, 3));
    auto places = code(L"Places");
    auto codeMemo = memo(feelings, {L"About feelings", L"Second line"});
    codeMemo->getStyles().addStyle(Range(0, 5), Style::ITALIC);
    // Covers "feelings" in the memo's first paragraph, so a memo of a code is itself coded with
    // another code.
    coding(codeMemo, 6, 8, places);

    auto a = text(L"Interview <A>", {L"Hello world and more", L"", L"Last\tpart"});
    a->getStyles().addStyle(Range(0, 5), Style::BOLD);
    a->getStyles().addStyle(Range(6, 5), Style::UNDERLINE);
    coding(a, 0, 5, joy);
    // Range 6 to 10 is "world". It gets a second code in the next line and is underlined as well,
    // so both codings of one range have to survive.
    coding(a, 6, 5, places);
    coding(a, 6, 5, joy);
    // Covers "and", positions 12 to 14; the memo of this comment has two paragraphs and is coded
    // in turn.
    auto note = comment(a, 12, 3, {L"A comment", L"two"});
    coding(note->getMemo(), 0, 1, places);
    memo(a, {L"Memo of A"});
    auto b = text(L"B", {L"Only text"});
    // The members stand in the opposite order to that in which the texts were created, and the
    // name holds an apostrophe.
    auto g = group(L"Women's", {b, a});
    memo(g, {L"Group memo"});
    // A group without members, to show that it is not lost on the way.
    group(L"Empty", {});

    const auto path = dir.file("Study.qdpx");
    ASSERT_EQ(RefiExport::writeQdpxFile(project, path), RefiExport::Result::OK);
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;
    EXPECT_TRUE(warnings.empty());
    // One comparison of the full dumps covers codes, texts, styles, codings, memos and groups
    // together.
    EXPECT_EQ(vntest::dumpProject(loaded), vntest::dumpProject(project));
    // No memo but the ones in use is left in the project.
    EXPECT_EQ(DocumentRegistry::getAllMemos(loaded).size(), DocumentRegistry::getAllMemos(project).size());
}

// Texts that end in empty paragraphs come back with every character, read
// from the rich text or the plain text, and so do the codings at their ends.
TEST_F(RefiProjectLoaderTest, TrailingEmptyParagraphsSurviveTheRoundTrip) {
    auto c = code(L"C");
    auto one = text(L"One empty", {L"Line", L""});
    // "Line" has four characters and its paragraph break is the fifth, at position 4. The coding
    // takes the last letter and that break.
    coding(one, 3, 2, c);
    text(L"Two empty", {L"a", L"", L""});
    text(L"Only empty", {L"", L""});
    text(L"None", {L"x", L"y"});
    const auto path = dir.file("Ends.qdpx");
    ASSERT_EQ(RefiExport::writeQdpxFile(project, path), RefiExport::Result::OK);
    // The first pass reads the exported archive; the second reads a copy without the DOCX entries,
    // so both ways of storing a text are checked against the same originals.
    for (const bool plainOnly : {false, true}) {
        SCOPED_TRACE(plainOnly ? "plain text only" : "as exported");
        fs::path read = path;
        if (plainOnly) {
            // The rich texts removed: the plain texts alone are read.
            std::vector<std::pair<std::string, std::string>> entries;
            for (const auto& [name, bytes] : vntest::zipEntries(vntest::readFileBytes(path))) {
                // The size is tested first, so that the subtraction cannot wrap around for names
                // shorter than the extension.
                if (name.size() > 5 && name.compare(name.size() - 5, 5, ".docx") == 0) continue;
                entries.emplace_back(name, bytes);
            }
            read = dir.file("Plain.qdpx");
            vntest::writeFileBytes(read, vntest::makeZip(entries));
        }
        boost::shared_ptr<Project> loaded;
        ASSERT_TRUE(load(read, loaded)) << output;
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        const auto texts = DocumentRegistry::getAllTexts(loaded);
        const auto originals = DocumentRegistry::getAllTexts(project);
        // The loop below steps through both lists but checks only the first for its end, so equal
        // sizes are a precondition.
        ASSERT_EQ(texts.size(), originals.size());
        for (auto a = texts.begin(), b = originals.begin(); a != texts.end(); ++a, ++b) {
            EXPECT_EQ((*a)->getContent(), (*b)->getContent()) << Converter::wstr2str((*b)->getTitle());
            // Paragraph starts are compared as well as content, because the number of trailing
            // empty paragraphs is what could go wrong here.
            EXPECT_EQ((*a)->getParaStarts(), (*b)->getParaStarts()) << Converter::wstr2str((*b)->getTitle());
        }
        const auto codings = PassageRegistry::getCodings(boost::static_pointer_cast<Document>(texts.front()));
        // The coding that reaches the empty paragraph fits its text; like
        // every imported coding it ends at its last visible character.
        ASSERT_EQ(codings.size(), 1u);
        // Position 3 is the "e" of "Line". The break that was coded with it is trimmed off, so
        // length 2 comes back as 1.
        EXPECT_EQ(codings.front()->getRange(), Range(3, 1));
    }
}

// Writes and reads a code book alone. The three codes differ in their memos: one of two
// paragraphs, one made from no paragraphs, and none at all.
TEST_F(RefiProjectLoaderTest, CodeBookRoundTrip) {
    auto top = code(L"Top <1>");
    top->setColour(wxColour(0xAB, 0xCD, 0xEF));
    memo(top, {L"one", L"two"});
    auto kid = code(L"Kid", top);
    memo(kid, {});
    code(L"Second");
    const auto path = dir.file("book.qdc");
    ASSERT_EQ(RefiExport::writeQdcFile(project, path), RefiExport::Result::OK);
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;
    EXPECT_EQ(codePathsAndColours(loaded), codePathsAndColours(project));
    // The project has no texts, so loading a code book must not create any either.
    EXPECT_TRUE(DocumentRegistry::getAllTexts(loaded).empty());
    // The two paragraphs of the memo come back joined by the paragraph separator, not run together
    // as one line.
    EXPECT_EQ(loaded->getRootCode()->getChild(0)->getMemo()->getContent(), L"one\u2029two");
}

// A project as other programs write it: sources named only by
// "plainTextPath" or given inline, nested codes with descriptions, upper-case
// GUIDs referred to in lower case, sets of sources; with and without a
// schema location.
TEST_F(RefiProjectLoaderTest, ProjectsOfOtherPrograms) {
    // Joy has no colour and is marked as not codable, yet a selection below refers to it; the
    // coding is expected all the same.
    const std::string codes =
        "<CodeBook><Codes>"
        "<Code guid=\"" + guid(1, 1, true) + "\" name=\"Emotions\" isCodable=\"true\" color=\"#ff0000\">"
        "<Description>About feelings</Description>"
        "<Code guid=\"" + guid(1, 2, true) + "\" name=\"Joy\" isCodable=\"false\">"
        "<Description>Happy\nlines</Description></Code>"
        "</Code></Codes></CodeBook>";
    // The end position is exclusive: 0 to 5 gives Range(0, 5), the word "Hello". The picture is a
    // source of a kind that makes no text, and it is passed over without a warning.
    const std::string sources =
        "<Sources>"
        "<TextSource guid=\"" + guid(2, 1, true) + "\" name=\"Interview 1\" plainTextPath=\"internal://" +
        guid(2, 1, true) + ".txt\" creationDateTime=\"2020-01-01T10:00:00Z\">"
        "<PlainTextSelection guid=\"" + guid(3, 1) + "\" startPosition=\"0\" endPosition=\"5\">"
        "<Coding guid=\"" + guid(4, 1) + "\"><CodeRef targetGUID=\"" + guid(1, 2) + "\"/></Coding>"
        "</PlainTextSelection></TextSource>"
        "<TextSource guid=\"" + guid(2, 2) + "\" name=\"Inline\"><PlainTextContent>Inline\ntext</PlainTextContent>"
        "</TextSource>"
        "<PictureSource guid=\"" + guid(2, 3) + "\" name=\"Photo\" path=\"internal://x.png\"/>"
        "</Sources>";
    // The member is named in lower case while its source is declared in upper case, so the lookup
    // has to ignore case.
    const std::string sets = "<Sets><Set guid=\"" + guid(5, 1) + "\" name=\"Women\"><MemberSource targetGUID=\"" +
                             guid(2, 1) + "\"/></Set></Sets>";
    for (bool hint : {false, true}) {
        SCOPED_TRACE(hint ? "with schema location" : "without schema location");
        // Both passes expect the same project; the only difference is whether the document says
        // where its schema lies. The text file uses CR and LF, which have to become one paragraph
        // break.
        const auto path = archive(hint ? "hint.qdpx" : "plain.qdpx",
                                  vntest::qdeDocument("<Users><User guid=\"" + guid(9, 1) + "\" name=\"U\"/></Users>" +
                                                          codes + sources + sets,
                                                      hint),
                                  {{"sources/" + guid(2, 1, true) + ".txt", "Hello there\r\nSecond line"}});
        boost::shared_ptr<Project> loaded;
        ASSERT_TRUE(load(path, loaded)) << output;
        EXPECT_TRUE(warnings.empty());
        // Joy shows the default colour, and its description is split at the line feed: "Happy" and
        // the break take six characters, so the second paragraph starts at 6.
        EXPECT_EQ(codePathsAndColours(loaded),
                  L"Emotions #FF0000 {[About feelings] starts 0 style1: style2: style4: style8: codings:}\n"
                  L"Emotions \u2014 Joy #044B9B {[Happy\u2029lines] starts 0 6 style1: style2: style4: style8: "
                  L"codings:}\n");
        const auto texts = DocumentRegistry::getAllTexts(loaded);
        // Three sources are declared and two become texts; the picture does not.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts.front()->getTitle(), L"Interview 1");
        EXPECT_EQ(texts.front()->getContent(), L"Hello there\u2029Second line");
        const auto codings = PassageRegistry::getCodings(boost::static_pointer_cast<Document>(texts.front()));
        ASSERT_EQ(codings.size(), 1u);
        EXPECT_EQ(codings.front()->getRange(), Range(0, 5));
        EXPECT_EQ(codings.front()->getCode()->getName(), L"Joy");
        EXPECT_EQ(texts.back()->getTitle(), L"Inline");
        EXPECT_EQ(texts.back()->getContent(), L"Inline\u2029text");
        const auto groups = GroupRegistry::getAllGroups(loaded);
        ASSERT_EQ(groups.size(), 1u);
        ASSERT_EQ(groups.front()->getMember().size(), 1u);
        // Compares the objects themselves, so the group must hold the loaded text and not a copy
        // with the same title.
        EXPECT_EQ(groups.front()->getMember().front().lock(), boost::static_pointer_cast<Groupable>(texts.front()));
    }
}

// A code book's note references lead to nothing and raise no warning.
TEST_F(RefiProjectLoaderTest, CodeBookWithNoteReferences) {
    // The extension is in capitals, which must not keep the file from being read as a code book.
    const auto path = dir.file("refs.QDC");
    vntest::writeFileBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<CodeBook xmlns=\"urn:QDA-XML:codebook:1.0\"><Codes>"
                                 "<Code guid=\"" + guid(1, 1, true) + "\" name=\"A\" isCodable=\"true\">"
                                 "<Description>Described</Description><NoteRef targetGUID=\"" + guid(6, 1) + "\"/>"
                                 "</Code></Codes>"
                                 "<Sets><Set guid=\"" + guid(5, 1) + "\" name=\"Codes\"><MemberCode guid=\"" +
                                 guid(1, 1) + "\"/></Set></Sets></CodeBook>");
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(codePathsAndColours(loaded),
              L"A #044B9B {[Described] starts 0 style1: style2: style4: style8: codings:}\n");
    // The set lists a code and no source, so no group comes of it.
    EXPECT_TRUE(GroupRegistry::getAllGroups(loaded).empty());
}

// Reads a code book in the older namespace, which is still accepted, and in which a code may leave
// out its codable mark.
TEST_F(RefiProjectLoaderTest, OlderCodeBookVersion) {
    const auto path = dir.file("old.qdc");
    vntest::writeFileBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<CodeBook xmlns=\"urn:QDA-XML:codebook:0:4\" origin=\"old\">"
                                 "<Codes><Code guid=\"" + guid(1, 1) + "\" name=\"Old\" color=\"#00ff00\">"
                                 "<Description>Kept</Description>"
                                 "<Code guid=\"" + guid(1, 2) + "\" name=\"Child\" isCodable=\"true\"/></Code></Codes>"
                                 "<Codes><Code guid=\"" + guid(1, 3) + "\" name=\"Second list\"/></Codes>"
                                 "</CodeBook>");
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;
    // Only the codes of the first list are expected; "Second list" does not appear. The child has
    // no description and therefore an empty memo dump.
    EXPECT_EQ(codePathsAndColours(loaded),
              L"Old #00FF00 {[Kept] starts 0 style1: style2: style4: style8: codings:}\nOld \u2014 Child #044B9B {}\n");
}

// The cases the loader must get right in files of every origin.
TEST_F(RefiProjectLoaderTest, EdgeCasesOfProjects) {
    // The same GUID is given to two codes below, First and Second, to pin down which one a
    // reference finds.
    const std::string dup = guid(1, 7);
    // One code has no colour and one has a colour of three digits; both end up with the default.
    // WithNote has a description and a note that compete for its memo, and Shared uses a note that
    // text A refers to as well.
    const std::string codes =
        "<CodeBook><Codes>"
        "<Code guid=\"" + guid(1, 1) + "\" name=\"NoColour\" isCodable=\"true\"/>"
        "<Code guid=\"" + guid(1, 2) + "\" name=\"Short\" isCodable=\"true\" color=\"#abc\"/>"
        "<Code guid=\"" + guid(1, 3) + "\" name=\"WithNote\" isCodable=\"true\"><Description>desc</Description>"
        "<NoteRef targetGUID=\"" + guid(6, 1) + "\"/></Code>"
        "<Code guid=\"" + guid(1, 4) + "\" name=\"Shared\" isCodable=\"true\"><NoteRef targetGUID=\"" + guid(6, 2) +
        "\"/></Code>"
        "<Code guid=\"" + dup + "\" name=\"First\" isCodable=\"true\"/>"
        "<Code guid=\"" + dup + "\" name=\"Second\" isCodable=\"true\"/>"
        "</Codes></CodeBook>";
    // Positions are written as they are given, without a check, so that the tests can put in
    // ranges that do not fit the text.
    auto selection = [](const std::string& g, int start, int end, const std::string& inner) {
        return "<PlainTextSelection guid=\"" + g + "\" startPosition=\"" + std::to_string(start) +
               "\" endPosition=\"" + std::to_string(end) + "\">" + inner + "</PlainTextSelection>";
    };
    auto codingOf = [](const std::string& g, const std::string& code) {
        return "<Coding guid=\"" + g + "\"><CodeRef targetGUID=\"" + code + "\"/></Coding>";
    };
    // "Text E" has six characters. 2 to 99 runs past its end, 99999999999 does not fit a 32-bit
    // integer, and -1 lies before the start. None may become a coding, but the text itself has to
    // be kept.
    const std::string sources =
        "<Sources>"
        // Rich text missing, plain text there.
        "<TextSource guid=\"" + guid(2, 1) + "\" name=\"A\" richTextPath=\"internal://missing.docx\" "
        "plainTextPath=\"internal://a.txt\">" +
        selection(guid(3, 1), 0, 3, "<NoteRef targetGUID=\"" + guid(6, 3) + "\"/>") +
        selection(guid(3, 2), 4, 6, codingOf(guid(4, 1), dup)) +
        "<NoteRef targetGUID=\"" + guid(6, 2) + "\"/></TextSource>"
        // An empty content before the one to take.
        "<TextSource guid=\"" + guid(2, 2) + "\" name=\"B\"><PlainTextContent></PlainTextContent>"
        "<PlainTextContent>Second content</PlainTextContent><NoteRef targetGUID=\"" + guid(6, 5) + "\"/>"
        "</TextSource>"
        // Two sources that cannot be read.
        "<TextSource guid=\"" + guid(2, 3) + "\" name=\"C\" richTextPath=\"internal://nothing.txt\"/>"
        "<TextSource guid=\"" + guid(2, 4) + "\" name=\"D\"/>"
        "<TextSource guid=\"" + guid(2, 5) + "\" name=\"E\" plainTextPath=\"internal://e.txt\">" +
        // Selections beyond the text or beyond any position are left out.
        selection(guid(3, 4), 2, 99, codingOf(guid(4, 3), guid(1, 1))) +
        "<PlainTextSelection guid=\"" + guid(3, 5) + "\" startPosition=\"0\" endPosition=\"99999999999\">" +
        codingOf(guid(4, 4), guid(1, 1)) + "</PlainTextSelection>" +
        selection(guid(3, 6), -1, 2, codingOf(guid(4, 5), guid(1, 1))) +
        "<NoteRef targetGUID=\"" + guid(6, 4) + "\"/></TextSource>"
        "</Sources>";
    // The note of E holds a selection of its own, so the memo made from it is coded: 0 to 2 covers
    // "Me". The last note has no entry in the archive.
    const std::string notes =
        "<Notes>"
        "<Note guid=\"" + guid(6, 1) + "\"/>"
        "<Note guid=\"" + guid(6, 2) + "\"/>"
        "<Note guid=\"" + guid(6, 3) + "\"/>"
        "<Note guid=\"" + guid(6, 4) + "\">" +
        selection(guid(3, 3), 0, 2, "<Description>ignored</Description>" + codingOf(guid(4, 2), guid(1, 3))) +
        "</Note>"
        "<Note guid=\"" + guid(6, 5) + "\"/>"
        "</Notes>";
    // The first member names a source that does not exist; it is dropped without a warning and the
    // second one is kept.
    const std::string sets = "<Sets><Set guid=\"" + guid(5, 1) + "\" name=\"S\"><MemberSource targetGUID=\"" +
                             guid(9, 9) + "\"/><MemberSource targetGUID=\"" + guid(2, 1) + "\"/></Set></Sets>";
    // The extension is in capitals here too. One note is stored as DOCX and three as plain text,
    // so both kinds are read.
    const auto path = archive("Edge.QDPX", vntest::qdeDocument(codes + sources + notes + sets),
                              {{"sources/a.txt", "abcdefgh"},
                               {"sources/e.txt", "Text E"},
                               {"sources/" + guid(6, 1) + ".docx", docxOf({L"Note text"})},
                               {"sources/" + guid(6, 2) + ".txt", "Shared note"},
                               {"sources/" + guid(6, 3) + ".txt", "Comment note"},
                               {"sources/" + guid(6, 4) + ".txt", "Memo of E"}});
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;

    // Everything left out is named: the sources that cannot be read, the
    // selections outside their text, and the note of B, whose file is
    // missing.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Could not import text: C", "Could not import text: D",
                                                  "Selection outside its text skipped: E (2\xE2\x80\x93" "99)",
                                                  "Selection outside its text skipped: E (0\xE2\x80\x93" "99999999999)",
                                                  "Selection outside its text skipped: E (-1\xE2\x80\x93" "2)",
                                                  "Could not import note: " + guid(6, 5)}));
    const auto root = loaded->getRootCode();
    // A missing colour and a colour of three digits lead to the same default instead of stopping
    // the load.
    EXPECT_EQ(root->getChild(L"NoColour")->getColourString(), L"#044B9B");
    EXPECT_EQ(root->getChild(L"Short")->getColourString(), L"#044B9B");
    // The note replaces the description; the description's memo is gone.
    EXPECT_EQ(root->getChild(L"WithNote")->getMemo()->getContent(), L"Note text");
    // Looks through all memos of the project, because a replaced memo could remain there without
    // belonging to any code.
    for (const auto& m : DocumentRegistry::getAllMemos(loaded)) EXPECT_NE(m->getContent(), L"desc");
    EXPECT_EQ(root->getChild(L"Shared")->getMemo()->getContent(), L"Shared note");

    const auto texts = DocumentRegistry::getAllTexts(loaded);
    std::vector<std::wstring> titles;
    for (const auto& t : texts) titles.push_back(t->getTitle());
    // The texts keep the order of the file, and the two unreadable sources leave no empty text in
    // their place.
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"A", L"B", L"E"}));
    const auto a = texts.front();
    EXPECT_EQ(a->getContent(), L"abcdefgh");
    // A note of a code and a text is the code's only.
    EXPECT_FALSE(a->hasMemo());
    const auto comments = PassageRegistry::getComments(boost::static_pointer_cast<Document>(a));
    ASSERT_EQ(comments.size(), 1u);
    // The selection from 0 to 3 carries a note instead of a coding, and so it becomes a comment on
    // "abc".
    EXPECT_EQ(comments.front()->getRange(), Range(0, 3));
    EXPECT_EQ(comments.front()->getMemo()->getContent(), L"Comment note");
    // Codings naming a doubled GUID go to the first code.
    const auto codings = PassageRegistry::getCodings(boost::static_pointer_cast<Document>(a));
    ASSERT_EQ(codings.size(), 1u);
    EXPECT_EQ(codings.front()->getCode()->getName(), L"First");
    // The second code with the doubled GUID is kept as a code; only references no longer reach it.
    EXPECT_NE(root->getChild(L"Second"), CodeRegistry::getNullCode());

    const auto b = *std::next(texts.begin());
    // The empty content element in front must not be taken for the text, or B would come out
    // empty.
    EXPECT_EQ(b->getContent(), L"Second content");
    EXPECT_FALSE(b->hasMemo());  // its note has no file

    const auto e = texts.back();
    // The three selections of E were all refused; not even a shortened coding may be left of them.
    EXPECT_TRUE(PassageRegistry::getCodings(boost::static_pointer_cast<Document>(e)).empty());
    EXPECT_EQ(e->getMemo()->getContent(), L"Memo of E");
    const auto memoCodings = PassageRegistry::getCodings(boost::static_pointer_cast<Document>(e->getMemo()));
    ASSERT_EQ(memoCodings.size(), 1u);
    EXPECT_EQ(memoCodings.front()->getRange(), Range(0, 2));
    EXPECT_EQ(memoCodings.front()->getCode()->getName(), L"WithNote");

    const auto groups = GroupRegistry::getAllGroups(loaded);
    ASSERT_EQ(groups.size(), 1u);
    // Two members were named and one exists, so the group has a single member.
    EXPECT_EQ(groups.front()->getMember().size(), 1u);
}

// Notes on overlapping or touching selections become one comment whose
// memo holds every note, in the order of the selections.
TEST_F(RefiProjectLoaderTest, NotesOnOverlappingSelectionsAreAllKept) {
    // A selection that holds only a note, which the loader turns into a comment.
    auto noted = [](const std::string& g, int start, int end, const std::string& note) {
        return "<PlainTextSelection guid=\"" + g + "\" startPosition=\"" + std::to_string(start) + "\" endPosition=\"" +
               std::to_string(end) + "\"><NoteRef targetGUID=\"" + note + "\"/></PlainTextSelection>";
    };
    // The selections are not in order: 2 to 6, then 0 to 3, then 6 to 7. The first two overlap and
    // the third touches the end of the first, so together they span 0 to 7.
    const std::string sources = "<Sources><TextSource guid=\"" + guid(2, 1) +
                                "\" name=\"A\" plainTextPath=\"internal://a.txt\">" +
                                noted(guid(3, 1), 2, 6, guid(6, 2)) + noted(guid(3, 2), 0, 3, guid(6, 1)) +
                                noted(guid(3, 3), 6, 7, guid(6, 3)) + "</TextSource></Sources>";
    const std::string notes = "<Notes><Note guid=\"" + guid(6, 1) + "\"/><Note guid=\"" + guid(6, 2) +
                              "\"/><Note guid=\"" + guid(6, 3) + "\"/></Notes>";
    const auto path = archive("Notes.QDPX", vntest::qdeDocument(sources + notes),
                              {{"sources/a.txt", "abcdefghij"},
                               {"sources/" + guid(6, 1) + ".txt", "Erste Notiz"},
                               {"sources/" + guid(6, 2) + ".txt", "Zweite Notiz"},
                               {"sources/" + guid(6, 3) + ".txt", "Dritte Notiz"}});
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;
    EXPECT_TRUE(warnings.empty());
    const auto a = boost::static_pointer_cast<Document>(DocumentRegistry::getAllTexts(loaded).front());
    const auto comments = PassageRegistry::getComments(a);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front()->getRange(), Range(0, 7));
    // The notes follow the starts 0, 2 and 6, not the order of the file, which has the second note
    // first.
    EXPECT_EQ(comments.front()->getMemo()->getContent(), L"Erste Notiz\u2029Zweite Notiz\u2029Dritte Notiz");
    // The three notes end in one memo; none of them may be left in the project as a memo without
    // an owner.
    EXPECT_EQ(DocumentRegistry::getAllMemos(loaded).size(), 1u);
}

// Source paths and archive entries never reach outside the unpacked archive.
TEST_F(RefiProjectLoaderTest, NothingOutsideTheArchiveIsReadOrWritten) {
    const auto secret = dir.file("secret.txt");
    vntest::writeFileBytes(secret, "secret");
    std::string climb = "internal://";
    // Thirty steps up reach the root from any folder less deep than that, since the parent of the
    // root is the root. The first slash of the target is then left off to make the rest relative.
    for (int i = 0; i < 30; ++i) climb += "../";
    climb += secret.string().substr(1);
    const std::string sources =
        "<Sources>"
        "<TextSource guid=\"" + guid(2, 1) + "\" name=\"Climb\" plainTextPath=\"" + climb + "\"/>"
        "<TextSource guid=\"" + guid(2, 2) + "\" name=\"Absolute\" plainTextPath=\"absolute://" + secret.string() +
        "\"/>"
        "<TextSource guid=\"" + guid(2, 3) + "\" name=\"Relative\" richTextPath=\"relative://secret.txt\"/>"
        "<TextSource guid=\"" + guid(2, 4) + "\" name=\"Internal\" plainTextPath=\"internal://../../../secret.txt\"/>"
        "<TextSource guid=\"" + guid(2, 5) + "\" name=\"Fine\" plainTextPath=\"internal://fine.txt\"/>"
        "</Sources>";
    // The archive library writes no such names; they are put in afterwards.
    std::string bytes = vntest::makeZip({{"project.qde", vntest::qdeDocument(sources)},
                                         {"sources/fine.txt", "fine"},
                                         {"aa/escaped.txt", "x"},
                                         {"bbbbbbb/aa/aa/aa/escaped2.txt", "x"}});
    // Changes the name wherever it occurs, in the entry's own header and in the directory at the
    // end. Old and new names have to be of equal length, 14 and 29 characters here, or the offsets
    // stored in the archive would no longer hold.
    const auto replaceAll = [&bytes](const std::string& from, const std::string& to) {
        for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
            bytes.replace(at, from.size(), to);
        }
    };
    replaceAll("aa/escaped.txt", "../escaped.txt");
    replaceAll("bbbbbbb/aa/aa/aa/escaped2.txt", "sources/../../../escaped2.txt");
    const auto path = dir.file("hostile.qdpx");
    vntest::writeFileBytes(path, bytes);
    boost::shared_ptr<Project> loaded;
    const bool ok = load(path, loaded);
    // These checks come before the one on the result, so that a file written to the wrong place is
    // reported even if the load failed.
    EXPECT_FALSE(fs::exists(tmp.path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(tmp.path() / "escaped2.txt"));
    EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "escaped.txt"));
    ASSERT_TRUE(ok) << output;
    // Each source with such a path is named as not imported, and the one inside the archive is
    // still read.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Could not import text: Climb", "Could not import text: Absolute",
                                                  "Could not import text: Relative",
                                                  "Could not import text: Internal"}));
    const auto texts = DocumentRegistry::getAllTexts(loaded);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->getContent(), L"fine");
}

// Each load runs under the main-window lock and writes nothing to the
// temporary folder; the timestamps of all texts are replaced at the end,
// with the question asked once per format.
TEST_F(RefiProjectLoaderTest, LoadRunsLockedAndWritesNothing) {
    // The source with the higher number comes first, so the expected order shows that the file
    // decides and not the GUID.
    const std::string sources = "<Sources><TextSource guid=\"" + guid(2, 9) +
                                "\" name=\"Late\"><PlainTextContent>x 00:00:05</PlainTextContent></TextSource>"
                                "<TextSource guid=\"" + guid(2, 1) +
                                "\" name=\"Early\"><PlainTextContent>y 00:01:00</PlainTextContent></TextSource></Sources>";
    const auto path = archive("p.qdpx", vntest::qdeDocument(sources));
    LockCounter services;
    // Declared after the counter it refers to. It takes its readings when the question is asked,
    // which the times in the two texts bring about.
    Watcher watcher(tmp.path(), services.held);
    LoaderServices::install(&services);
    DocumentCommand::setQuestionHandler([&watcher](const std::wstring& q) { return watcher.ask(q); });
    boost::shared_ptr<Project> loaded;
    const bool ok = load(path, loaded);
    // Both hooks point to local objects, so they are removed before the first assertion that can
    // leave the function.
    DocumentCommand::setQuestionHandler(nullptr);
    LoaderServices::install(nullptr);
    ASSERT_TRUE(ok) << output;
    // The main window stays locked for the whole load.
    EXPECT_TRUE(watcher.locked);
    // The lock has been given back by the time the load returns.
    EXPECT_EQ(services.held, 0);
    // Two texts hold times of the same format, but a single question covers them both.
    EXPECT_EQ(watcher.questions.size(), 1u);
    // One reading, taken while the load was still running, that found the folder empty; the next
    // line checks it once more after the load.
    EXPECT_EQ(watcher.tmpEntries, std::vector<size_t>{0});
    EXPECT_EQ(entryCount(tmp.path()), 0u);
    std::vector<std::wstring> contents;
    for (const auto& text : DocumentRegistry::getAllTexts(loaded)) {
        contents.push_back(text->getContent() + L"|" + std::to_wstring(text->getTimestamps().size()));
    }
    // Each time is replaced by one mark character with a timestamp behind it: "x 00:00:05" becomes
    // "x ", the mark, and a count of 1.
    EXPECT_EQ(contents, (std::vector<std::wstring>{L"x \uF475|1", L"y \uF475|1"}));
}

// A damaged file makes the load fail with a reason; nothing is thrown, the
// new project stays empty and the open project is not touched.
TEST_F(RefiProjectLoaderTest, DamagedFilesFailCleanly) {
    auto kept = code(L"Kept");
    text(L"Open text", {L"content"});
    // Makes the filled project the open one, so that it would show if a failing load wrote into
    // the active project instead of its own.
    Project::setActiveProject(project);
    const std::wstring before = vntest::dumpProject(project);

    // A document that is valid in itself, so the cases made from it fail for their container or
    // extension and not for their content.
    const std::string validQde = vntest::qdeDocument(
        "<CodeBook><Codes><Code guid=\"" + guid(1, 1) + "\" name=\"C\" isCodable=\"true\"/></Codes></CodeBook>");
    const std::string zip = vntest::makeZip({{"project.qde", validQde}});
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Covers each stage at which a load can fail: finding the archive, finding the document in it,
    // parsing, validating, and matching the kind of document with the extension. A code book
    // inside an archive and a project under .qdc both have to be refused.
    const std::vector<Case> cases = {
        {"garbage.qdpx", "this is no archive at all"},
        {"cut.qdpx", zip.substr(0, zip.size() / 2)},
        {"header-only.qdpx", "PK\x03\x04garbage"},
        // A ZIP64 end record declaring exabytes.
        {"huge-end-record.qdpx", zip + std::string("PK\x06\x06", 4) + std::string(8, '\x06')},
        {"empty.qdpx", ""},
        {"no-document.qdpx", vntest::makeZip({{"sources/a.txt", "a"}})},
        {"broken-xml.qdpx", vntest::makeZip({{"project.qde", "<Project name=\"x\""}})},
        {"invalid.qdpx", vntest::makeZip({{"project.qde", vntest::qdeDocument("<Unknown/>")}})},
        {"codebook-in-archive.qdpx",
         vntest::makeZip({{"project.qde", "<CodeBook xmlns=\"urn:QDA-XML:codebook:1.0\"><Codes><Code guid=\"" +
                                              guid(1, 1) + "\" name=\"C\" isCodable=\"true\"/></Codes></CodeBook>"}})},
        {"no-codes.qdc", "<CodeBook xmlns=\"urn:QDA-XML:codebook:1.0\"><Codes/></CodeBook>"},
        {"project.qdc", validQde},
        {"foreign.qdc", "<CodeBook xmlns=\"urn:other\"><Codes/></CodeBook>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.file(c.name);
        vntest::writeFileBytes(path, c.bytes);
        boost::shared_ptr<Project> loaded;
        // Starts as true, so that a load that throws also fails the check on the result.
        bool ok = true;
        EXPECT_NO_THROW(ok = load(path, loaded));
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.empty());
        // A failed load may not leave part of the codes or texts in the new project.
        EXPECT_TRUE(loaded->getRootCode()->getChildren().empty());
        EXPECT_TRUE(DocumentRegistry::getAllTexts(loaded).empty());
    }
    // Checked after all cases, so it covers each of the failed loads before it.
    EXPECT_EQ(vntest::dumpProject(project), before);
    EXPECT_EQ(Project::getActiveProject(), project);
    EXPECT_EQ(entryCount(tmp.path()), 0u);
    // A file that does not exist at all.
    boost::shared_ptr<Project> loaded;
    // Both extensions are tried, since a project archive and a code book are opened in different
    // forms.
    EXPECT_FALSE(load(dir.file("missing.qdpx"), loaded));
    EXPECT_FALSE(load(dir.file("missing.qdc"), loaded));
    (void)kept;
}

// An archive cut in half opens with what it still holds; the texts cut
// off and the comment whose note went with them are named.
TEST_F(RefiProjectLoaderTest, WhatACutArchiveDropsIsNamed) {
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(vntest::testData("loader/refi-qda/damaged/cut-in-half.qdpx"), loaded)) << output;
    const auto texts = DocumentRegistry::getAllTexts(loaded);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->getTitle(), L"First");
    // The comment is dropped together with its note; a comment without text is not left on the
    // range.
    EXPECT_TRUE(PassageRegistry::getComments(boost::static_pointer_cast<Document>(texts.front())).empty());
    // Here the note appears under a title, while the nameless notes of EdgeCasesOfProjects are
    // reported by their GUID.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Could not import text: Second", "Could not import text: Third",
                                                  "Could not import note: Comment on First"}));
}

// A plain-text source that decodes to a value beyond U+10FFFF is named as
// not imported; no text is made of what remains of it, and the other source
// is imported whole.
TEST_F(RefiProjectLoaderTest, ASourceBeyondUnicodeIsNamedAndTheRestLoaded) {
    const vntest::NoToolkitAssertions noAssertions;
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(vntest::testData("loader/refi-qda/damaged/source-beyond-unicode.qdpx"), loaded)) << output;
    const auto texts = DocumentRegistry::getAllTexts(loaded);
    // One text only: the refused source may not leave an empty or shortened one beside the good
    // one.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->getTitle(), L"Plain");
    EXPECT_EQ(texts.front()->getContent(), L"plain text");
    EXPECT_EQ(warnings, std::vector<std::string>{"Could not import text: Beyond"});
}

// A project document that unpacks to more than an entry may is refused as
// too large, not as missing.
TEST_F(RefiProjectLoaderTest, AProjectDocumentTooLargeIsSaidToBe) {
    boost::shared_ptr<Project> loaded;
    EXPECT_FALSE(load(vntest::testData("loader/refi-qda/damaged/oversized-document.qdpx"), loaded));
    // The exact message matters, because a missing document has another one and the user would
    // look for the wrong cause.
    EXPECT_EQ(error, "The project document in the archive is too large to be read.");
    EXPECT_TRUE(DocumentRegistry::getAllTexts(loaded).empty());
}

// A source in RTF is read like the other kinds; an unreadable one is a
// warning and leaves no text.
TEST_F(RefiProjectLoaderTest, RtfSourcesAreImported) {
    // Two RTF sources, each with no plain text to fall back on, so the result depends on the RTF
    // reader alone.
    const std::string sources = "<Sources><TextSource guid=\"" + guid(2, 1) +
                                "\" name=\"Rich\" richTextPath=\"internal://r.rtf\"/><TextSource guid=\"" +
                                guid(2, 2) + "\" name=\"Broken\" richTextPath=\"internal://b.rtf\"/></Sources>";
    // The first holds an escaped letter, a bold group and a paragraph break. The second lacks its
    // closing brace and counts as unreadable.
    const auto path = archive("p.qdpx", vntest::qdeDocument(sources),
                              {{"sources/r.rtf", "{\\rtf1 Caf\\'e9 {\\b bold}\\par two}"},
                               {"sources/b.rtf", "{\\rtf1 unclosed"}});
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;
    EXPECT_EQ(warnings, std::vector<std::string>{"Could not import text: Broken"});
    const auto texts = DocumentRegistry::getAllTexts(loaded);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->getTitle(), L"Rich");
    EXPECT_EQ(texts.front()->getContent(), L"Caf\u00E9 bold\u2029two");
    // "Café" and the blank take positions 0 to 4, so the bold word starts at 5 and is four
    // characters long. The space that ends the control word is not part of the text.
    EXPECT_EQ(texts.front()->getStyles().getStyleRanges(Style::BOLD), std::list<Range>{Range(5, 4)});
}

// Only the entries the project names are read, each into memory and never
// past the size it declares; nothing reaches the disk. A note whose DOCX is
// damaged is read from its plain text.
TEST_F(RefiProjectLoaderTest, OnlyNamedEntriesAreRead) {
    // The time in text A is there for the watcher: without it no question would be asked and no
    // reading of the temporary folder taken during the load.
    const std::string sources =
        "<Sources>"
        "<TextSource guid=\"" + guid(2, 1) + "\" name=\"A\" plainTextPath=\"internal://a.txt\">"
        "<NoteRef targetGUID=\"" + guid(6, 1) + "\"/></TextSource>"
        "<TextSource guid=\"" + guid(2, 2) + "\" name=\"Lying\" plainTextPath=\"internal://lying.txt\"/>"
        "</Sources>"
        "<Notes><Note guid=\"" + guid(6, 1) + "\"/></Notes>";
    std::string zip = vntest::makeZip({{"project.qde", vntest::qdeDocument(sources)},
                                       {"sources/a.txt", "text A 00:00:05"},
                                       {"sources/" + guid(6, 1) + ".docx",
                                        vntest::makeZip({{"word/document.xml", "<w:document"}})},
                                       {"sources/" + guid(6, 1) + ".txt", "memo of A"},
                                       {"sources/unnamed.txt", "never read"},
                                       {"elsewhere/big.bin", std::string(1 << 20, '\0')},
                                       {"sources/lying.txt", std::string(1 << 20, 'x')}});
    // The entry really unpacks to 1,048,576 bytes but now declares 10, so reading has to stop when
    // it passes the declared size.
    vntest::declareSize(zip, "sources/lying.txt", 10);
    const auto path = dir.file("p.qdpx");
    vntest::writeFileBytes(path, zip);

    // This test does not look at locks, but the watcher needs a counter to refer to; its locked
    // flag has no meaning here.
    const int noLocks = 0;
    Watcher watcher(tmp.path(), noLocks);
    DocumentCommand::setQuestionHandler([&watcher](const std::wstring& q) { return watcher.ask(q); });
    boost::shared_ptr<Project> loaded;
    const bool ok = load(path, loaded);
    // The handler refers to the local watcher and has to be gone before an assertion can end the
    // test.
    DocumentCommand::setQuestionHandler(nullptr);
    ASSERT_TRUE(ok) << output;
    EXPECT_EQ(watcher.tmpEntries, std::vector<size_t>{0});
    EXPECT_EQ(warnings, std::vector<std::string>{"Could not import text: Lying"});
    // The warning tells the user only that the text is missing; the reason is in the printed
    // output.
    EXPECT_NE(output.find("Archive entry larger than it declares, skipped: sources/lying.txt"), std::string::npos);
    const auto texts = DocumentRegistry::getAllTexts(loaded);
    ASSERT_EQ(texts.size(), 1u);
    // Only the beginning is compared, because the time behind it has been replaced by a mark.
    EXPECT_EQ(texts.front()->getContent().rfind(L"text A", 0), 0u);
    // The DOCX of the note is an archive with broken XML inside, so this text shows that the plain
    // file was used instead.
    EXPECT_NE(vntest::dumpMemo(texts.front()->getMemo()).find(L"[memo of A]"), std::wstring::npos);
    EXPECT_EQ(entryCount(tmp.path()), 0u);
}

namespace {

// Gives the entry a checksum that does not match its bytes, in its local and
// its central header.
void breakChecksum(std::string& zip, const std::string& name) {
    // The first occurrence of the name is taken for the local header and the second for the
    // central one, so the name must not occur in readable form in the data before them.
    const size_t local = zip.find(name);
    const size_t central = zip.find(name, local + 1);
    ASSERT_NE(central, std::string::npos);
    // A local header has its checksum at byte 14 and its name at 30, which is 16 further on; a
    // central header has them at 16 and 46, which is 30. Changing one byte in both keeps the two
    // headers in agreement with each other but not with the data.
    for (const size_t at : {local - 16, central - 30}) zip[at] = static_cast<char>(zip[at] ^ 0x5a);
}

}  // namespace

// An entry whose bytes do not match their checksum is not read, whether it
// is the project document, a source or a DOCX file read ahead; a DOCX file
// that two sources name makes both texts.
TEST_F(RefiProjectLoaderTest, EntriesFailingTheirChecksumAreDropped) {
    // B has a plain text to fall back on and A has not. C1 and C3 name the same DOCX, while C2
    // names another entry that differs in case only.
    const std::string sources =
        "<Sources>"
        "<TextSource guid=\"" + guid(2, 1) + "\" name=\"A\" plainTextPath=\"internal://a.txt\"/>"
        "<TextSource guid=\"" + guid(2, 2) + "\" name=\"B\" richTextPath=\"internal://b.docx\" "
        "plainTextPath=\"internal://b.txt\"/>"
        "<TextSource guid=\"" + guid(2, 3) + "\" name=\"C1\" richTextPath=\"internal://c.docx\"/>"
        "<TextSource guid=\"" + guid(2, 4) + "\" name=\"C2\" richTextPath=\"internal://C.DOCX\"/>"
        "<TextSource guid=\"" + guid(2, 5) + "\" name=\"C3\" richTextPath=\"internal://c.docx\"/>"
        "</Sources>";
    const std::string qde = vntest::qdeDocument(sources);
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"project.qde", qde},
        {"sources/a.txt", "text A"},
        {"sources/b.docx", docxOf({L"rich B"})},
        {"sources/b.txt", "plain B"},
        {"sources/c.docx", docxOf({L"shared C"})},
        {"sources/C.DOCX", docxOf({L"upper C"})}};
    std::string zip = vntest::makeZip(entries);
    breakChecksum(zip, "sources/a.txt");
    breakChecksum(zip, "sources/b.docx");
    const auto path = dir.file("p.qdpx");
    vntest::writeFileBytes(path, zip);
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;
    // B gets no warning, since its plain text took the place of the damaged DOCX; only A is lost.
    EXPECT_EQ(warnings, std::vector<std::string>{"Could not import text: A"});
    std::vector<std::wstring> contents;
    for (const auto& text : DocumentRegistry::getAllTexts(loaded)) {
        contents.push_back(text->getTitle() + L":" + text->getContent());
    }
    // C2 shows that names differing in case are kept apart when both entries exist, and C3 that a
    // file already used for C1 can be used again.
    EXPECT_EQ(contents, (std::vector<std::wstring>{L"B:plain B", L"C1:shared C", L"C2:upper C", L"C3:shared C"}));

    // Starts again from sound entries, so that the project document is the only damaged one in
    // this part.
    std::string brokenDocument = vntest::makeZip(entries);
    breakChecksum(brokenDocument, "project.qde");
    vntest::writeFileBytes(path, brokenDocument);
    EXPECT_FALSE(load(path, loaded));
    EXPECT_EQ(error, "The project document in the archive is damaged.");
    // load() has put the second, failed project into the variable, so this does not look at the
    // texts from above.
    EXPECT_TRUE(DocumentRegistry::getAllTexts(loaded).empty());
}

// A project document whose bytes are not what its entry declares is damaged,
// and the load says so: a size that lies either way, a wrong checksum. An
// archive without one holds no project document.
TEST_F(RefiProjectLoaderTest, AProjectDocumentNotAsDeclaredIsDamaged) {
    const std::string qde = vntest::qdeDocument("");
    // Builds a sound archive and then changes only the declared size; the data and its checksum
    // stay as they were.
    const auto lying = [&](std::uint32_t size) {
        std::string zip = vntest::makeZip({{"project.qde", qde}});
        vntest::declareSize(zip, "project.qde", size);
        return zip;
    };
    std::string wrongChecksum = vntest::makeZip({{"project.qde", qde}});
    breakChecksum(wrongChecksum, "project.qde");
    const std::string damaged = "The project document in the archive is damaged.";
    // The message for the user goes further than the error and gives the reason. Both are compared
    // in full, so a change of wording has to be made here as well.
    const std::string told =
        "The project document in the archive is damaged: its size or checksum does not match its content.";
    // An empty user message is an expected value too: in the last case the loader has nothing to
    // add to the error.
    const struct {
        const char* what;
        std::string zip;
        std::string error;
        std::string userMessage;
    } cases[] = {
        {"declared smaller", lying(static_cast<std::uint32_t>(qde.size() / 2)), damaged, told},
        {"declared larger", lying(static_cast<std::uint32_t>(qde.size() + 100)), damaged, told},
        {"declared empty", lying(0), damaged, told},
        {"wrong checksum", wrongChecksum, damaged, told},
        {"no document", vntest::makeZip({{"other.qde", qde}}), "The archive holds no project document.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is written anew for each case, so nothing may be carried over from the
        // load before.
        const auto path = dir.file("p.qdpx");
        vntest::writeFileBytes(path, c.zip);
        boost::shared_ptr<Project> loaded;
        EXPECT_FALSE(load(path, loaded));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(userMessage, c.userMessage);
    }
}

// A project document of many megabytes is parsed while it unpacks; a parse
// that fails early fails with the validation message, a document whose
// bytes fail their checksum as damaged.
TEST_F(RefiProjectLoaderTest, LargeProjectDocumentsAreParsedWhileTheyUnpack) {
    std::string content;
    // Adds numbered lines until the text passes 3,145,728 bytes. The numbers make a missing or
    // doubled stretch visible in the count and in the last line.
    for (int i = 0; content.size() < (size_t{3} << 20); ++i) content += "Line " + std::to_string(i) + " of the text.\n";
    const std::string sources = "<Sources><TextSource guid=\"" + guid(2, 1) + "\" name=\"Long\"><PlainTextContent>" +
                                content + "</PlainTextContent></TextSource></Sources>";
    const auto path = archive("large.qdpx", vntest::qdeDocument(sources));
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;
    const auto texts = DocumentRegistry::getAllTexts(loaded);
    ASSERT_EQ(texts.size(), 1u);
    const auto lines = std::count(content.begin(), content.end(), '\n');
    // Each line feed ends a line, so there are as many paragraphs as line feeds; the one at the
    // very end does not open another, empty paragraph.
    EXPECT_EQ(texts.front()->getParagraphCount(), lines);
    const std::wstring last = L"Line " + std::to_wstring(lines - 1) + L" of the text.";
    EXPECT_EQ(texts.front()->getContent().rfind(L"Line 0 of the text.\u2029Line 1 ", 0), 0u);
    // The end is compared as well as the beginning, because a document read in pieces could lose
    // its last one.
    EXPECT_EQ(texts.front()->getContent().substr(texts.front()->getContent().size() - last.size()), last);

    // The unknown element stands before the long text, so parsing fails while most of the document
    // is still packed.
    const auto invalid = archive("invalid.qdpx", vntest::qdeDocument("<Unknown/>" + sources));
    EXPECT_FALSE(load(invalid, loaded));
    // Giving up early must not look like a damaged entry: the rest was not read, and the message
    // is still the one for validation.
    EXPECT_EQ(error, XmlLoader::VALIDATION_FAILED);

    // The document itself is valid here. Only the checksum, which can be judged when all bytes
    // have been read, tells that it is damaged.
    std::string broken = vntest::makeZip({{"project.qde", vntest::qdeDocument(sources)}});
    breakChecksum(broken, "project.qde");
    vntest::writeFileBytes(path, broken);
    EXPECT_FALSE(load(path, loaded));
    EXPECT_EQ(error, "The project document in the archive is damaged.");
    EXPECT_TRUE(DocumentRegistry::getAllTexts(loaded).empty());
}

// The archive may lie on another file system than the temporary folder, as
// with a temporary folder in memory: here the archive lies in memory
// (/dev/shm) and the temporary folder on disk.
TEST_F(RefiProjectLoaderTest, ArchiveOnAnotherFileSystem) {
    std::string pattern = "/dev/shm/vn-refi-XXXXXX";
    // mkdtemp() replaces the six X in the string itself, which therefore has to be changeable and
    // gives the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path elsewhere(pattern);
    struct stat archiveDir {};
    struct stat tempDir {};
    ASSERT_EQ(stat(elsewhere.c_str(), &archiveDir), 0);
    ASSERT_EQ(stat(tmp.path().c_str(), &tempDir), 0);
    // The test is about two file systems, so it reports a machine on which both folders lie on the
    // same one.
    EXPECT_NE(archiveDir.st_dev, tempDir.st_dev);
    const std::string sources = "<Sources><TextSource guid=\"" + guid(2, 1) +
                                "\" name=\"A\" plainTextPath=\"internal://a.txt\"/></Sources>";
    const auto path = elsewhere / "p.qdpx";
    vntest::writeFileBytes(path, vntest::makeZip({{"project.qde", vntest::qdeDocument(sources)}, {"sources/a.txt", "A"}}));
    boost::shared_ptr<Project> loaded;
    const bool ok = load(path, loaded);
    // Removed before the assertions, because no fixture member cleans up this folder if the test
    // ends early.
    fs::remove_all(elsewhere);
    ASSERT_TRUE(ok) << output;
    ASSERT_EQ(DocumentRegistry::getAllTexts(loaded).size(), 1u);
    EXPECT_EQ(DocumentRegistry::getAllTexts(loaded).front()->getContent(), L"A");
}

// A project document inside an archive is bounded like any other: an
// entity used to inflate it, or nesting past the bound, fail at once.
TEST_F(RefiProjectLoaderTest, HostileProjectDocumentsFailAtOnce) {
    // 9,999 references to 100,000 characters make 999,900,000 characters. They are used twice
    // below, in an attribute and in an element, so both places need the bound.
    const std::string uses = vntest::repeated("&big;", 9999);
    std::string document = vntest::qdeDocument(
        "<Sources><TextSource guid=\"" + guid(2, 1) + "\" name=\"" + uses + "\"><PlainTextContent>" + uses +
        "</PlainTextContent></TextSource></Sources>");
    // The document type has to stand between the XML declaration and the root element, and to
    // carry the name of the root.
    document.insert(document.find("<Project"), vntest::bigEntityDoctype("Project"));
    const auto path = archive("bomb.qdpx", document);
    boost::shared_ptr<Project> loaded;
    EXPECT_FALSE(load(path, loaded));
    // The bound is reported like a document that does not validate, not as a damaged entry.
    EXPECT_EQ(error, XmlLoader::VALIDATION_FAILED);
    EXPECT_TRUE(DocumentRegistry::getAllTexts(loaded).empty());
}

// A DOCX source whose entities would expand to a billion characters (an
// archive of a few hundred bytes) is refused at once, as the text importer
// refuses it: the text is left out with a warning, the rest is read.
TEST_F(RefiProjectLoaderTest, HostileDocxSourcesAreRefusedAtOnce) {
    // The bound has to hold for parts inside a DOCX as well, which is an archive within the
    // archive and goes through another reader than the project document.
    const std::string part =
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"" + std::string(100000, 'a') +
        "\">]><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p>"
        "<w:r><w:t>" + vntest::repeated("&a;", 9999) + "</w:t></w:r></w:p></w:body></w:document>";
    const std::string sources = "<Sources><TextSource guid=\"" + guid(2, 1) +
                                "\" name=\"Bomb\" richTextPath=\"internal://bomb.docx\"/><TextSource guid=\"" +
                                guid(2, 2) + "\" name=\"Fine\" plainTextPath=\"internal://fine.txt\"/></Sources>";
    const auto path = archive("bomb.qdpx", vntest::qdeDocument(sources),
                              {{"sources/bomb.docx", vntest::makeZip({{"word/document.xml", part}})},
                               {"sources/fine.txt", "fine"}});
    // Confirms that the file is tiny, so a limit on its packed size could not be what stops it.
    EXPECT_LT(fs::file_size(path), 2000u);
    boost::shared_ptr<Project> loaded;
    ASSERT_TRUE(load(path, loaded)) << output;
    // 1,048,576 bytes is the bound named in the message. Finding it proves that the text was
    // refused for its entities and not for some other flaw in the small DOCX.
    EXPECT_NE(output.find("Entity references of a DOCX part expand to more than 1048576 bytes"), std::string::npos)
        << output;
    EXPECT_EQ(warnings.size(), 1u);
    const auto texts = DocumentRegistry::getAllTexts(loaded);
    ASSERT_EQ(texts.size(), 1u);
    // The source behind the refused one is still read, so a single bad text does not end the load.
    EXPECT_EQ(texts.front()->getTitle(), L"Fine");
}

// A loader that made its project gives the project's command stack back
// after loading, whether the load worked or not.
TEST_F(RefiProjectLoaderTest, LoadsReleaseTheirCommandStacks) {
    // A project without any content is valid, so this load is expected to succeed.
    const auto good = archive("good.qdpx", vntest::qdeDocument(""));
    const auto bad = archive("bad.qdpx", vntest::qdeDocument("<Unknown/>"));
    for (const auto& path : {good, bad}) {
        boost::shared_ptr<Project> loaded;
        // One check serves both files: true for the good one, false for the one with an unknown
        // element.
        EXPECT_EQ(load(path, loaded), path == good);
        // Asked after the loader is gone. A stack left behind would stay registered for a project
        // that has not been opened for editing.
        EXPECT_EQ(CommandRegistry::getCommandStack(loaded), nullptr);
    }
}
