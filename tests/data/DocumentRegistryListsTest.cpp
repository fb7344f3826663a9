/*
 * Exercises the document registry as an ordered list of texts and memos: creating, inserting,
 * moving, removing and clearing, with the lookups by title, index, successor and pointer that
 * depend on that order. A recorder registered for the length of each test turns notifications into
 * strings, so tests can compare which events fired and in what order. The later tests run long
 * series of edits against the registry and a simple reference side by side, either a plain vector
 * or a walk through the listed texts, and compare the two as they go. Those edits must be made to
 * both sides in step, or the comparison means nothing.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <random>
#include <vector>

#include "RegistryTestSupport.h"
#include "data/Memo.h"
#include "data/Passage.h"
#include "data/Text.h"

using vntest::narrow;
using vntest::ProjectFixture;

namespace {
// Writes each notification to the log as an event word and a name. For the two deletion events it
// also asks the registry whether the document is still listed, which pins down the moment of
// removal: one removal adds true, then false.
class DocumentRecorder : public DocumentRegistryObserver {
public:
    void afterCreateDocument(Document* d) override { log.push_back("create " + name(d)); }
    void beforeDeleteDocument(Document* d) override {
        log.push_back("beforeDelete " + name(d));
        listed.push_back(DocumentRegistry::getDocument(d) != nullptr);
    }
    void afterDeleteDocument(Document* d) override {
        log.push_back("afterDelete " + name(d));
        listed.push_back(DocumentRegistry::getDocument(d) != nullptr);
    }
    void afterMoveDocument(Document* d) override { log.push_back("move " + name(d)); }
    // A document that is no Text has no title to show here, so it appears as "memo".
    static std::string name(Document* d) {
        auto* text = dynamic_cast<Text*>(d);
        return text ? narrow(text->getTitle()) : "memo";
    }
    std::vector<std::string> log;
    std::vector<bool> listed;
};

// Flattens the registry's list into titles in registry order, so that a whole order can be
// compared in one check.
std::vector<std::wstring> titles(const boost::shared_ptr<Project>& project) {
    std::vector<std::wstring> result;
    for (const auto& d : DocumentRegistry::getAllDocuments(project)) {
        auto text = boost::dynamic_pointer_cast<Text>(d);
        result.push_back(text ? text->getTitle() : L"memo");
    }
    return result;
}
}  // namespace

class DocumentRegistryListsTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        // Registered after the base set-up and taken out before the base tear-down, so neither
        // phase reaches the log. Taking it out is needed in any case, since the recorder is a
        // member and dies with the fixture.
        DocumentRegistry::enregisterObserver(recorder, true);
    }
    void TearDown() override {
        DocumentRegistry::deregisterObserver(recorder);
        ProjectFixture::TearDown();
    }
    DocumentRecorder recorder;
};

TEST_F(DocumentRegistryListsTest, CreatingMakesUniqueTitlesButEntersNothing) {
    auto a = DocumentRegistry::createText(L"A", project);
    // A text counts as recent from its creation on, although it is not in the list yet.
    EXPECT_EQ(DocumentRegistry::getRecent(), a);
    EXPECT_EQ(DocumentRegistry::getRecentText(project), a);
    EXPECT_EQ(a->getProject(), project);
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    EXPECT_TRUE(recorder.log.empty());

    DocumentRegistry::insert(a, -1, project, false);
    addText(L"A_1");
    addText(L"A_3");
    // The first free suffix is used, not the one after the highest: A, A_1 and A_3 are listed, so
    // A_2 fills the gap.
    EXPECT_EQ(DocumentRegistry::testTitle(L"A", project), L"A_2");
    EXPECT_EQ(DocumentRegistry::testTitle(L"B", project), L"B");
    // Creating a text runs the wanted title through the same search. The result is not entered, so
    // A_2 stays free afterwards.
    EXPECT_EQ(DocumentRegistry::createText(std::string("A"), project)->getTitle(), L"A_2");
    // Titles are compared with case, so "a" does not clash with "A".
    EXPECT_EQ(DocumentRegistry::testTitle(L"a", project), L"a");

    auto withContent = DocumentRegistry::createText(L"C", {L"one", L"two"}, project);
    EXPECT_EQ(withContent->getContent(), L"one\u2029two");
    // This form takes content that already holds its separator, with the matching paragraph
    // starts: "x" and the separator fill 0 and 1, so "y" starts at 2.
    auto full = DocumentRegistry::createText(L"D", L"x\u2029y", {0, 2}, NullMemo::getShPtr(), project);
    EXPECT_EQ(full->getParaStarts(), (std::vector<int>{0, 2}));
    // A narrow title is read as UTF-8: the two bytes C3 A9 become the single character U+00E9.
    EXPECT_EQ(DocumentRegistry::createText(std::string("\xC3\xA9t\xC3\xA9"), {L"x"}, project)->getTitle(),
              L"\u00e9t\u00e9");

    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(a), {L"note"});
    EXPECT_EQ(DocumentRegistry::getRecent(), memo);
    // A memo becomes the recent document but leaves the project's recent text in place.
    EXPECT_NE(DocumentRegistry::getRecentText(project), nullptr);
    EXPECT_FALSE(a->hasMemo());  // the registry never links owner and memo
    EXPECT_EQ(memo->getOwner().lock(), boost::static_pointer_cast<Memoable>(a));
}

TEST_F(DocumentRegistryListsTest, InsertRemoveAndMove) {
    auto a = addText(L"A");
    auto b = addText(L"B");
    auto first = DocumentRegistry::createText(L"first", project);
    DocumentRegistry::insert(first, 0, project, true);
    auto last = DocumentRegistry::createText(L"last", project);
    // Three documents are listed by now (first, A, B), so index 3 is one past the last and the
    // text goes to the end.
    DocumentRegistry::insert(last, 3, project, true);
    EXPECT_EQ(titles(project), (std::vector<std::wstring>{L"first", L"A", L"B", L"last"}));
    // The creation event belongs to the insertion, not to createText, and is sent only when the
    // last argument asks for it.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"create first", "create last"}));

    recorder.log.clear();
    auto recent = DocumentRegistry::getRecent();
    // Inserting a listed document changes nothing: it keeps its place despite the index 0, the
    // recent document stays, and no event is sent although one was asked for.
    DocumentRegistry::insert(a, 0, project, true);  // listed already
    EXPECT_EQ(titles(project), (std::vector<std::wstring>{L"first", L"A", L"B", L"last"}));
    EXPECT_EQ(DocumentRegistry::getRecent(), recent);
    EXPECT_TRUE(recorder.log.empty());

    // With no successor given the document goes to the end: first, B, last, A. The next move then
    // puts last in front of first.
    DocumentRegistry::moveBefore(a, nullptr);
    DocumentRegistry::moveBefore(last, first);
    EXPECT_EQ(titles(project), (std::vector<std::wstring>{L"last", L"first", L"B", L"A"}));
    auto loose = DocumentRegistry::createText(L"loose", project);
    DocumentRegistry::moveBefore(loose, a);  // logged only
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"move A", "move last"}));

    recorder.log.clear();
    DocumentRegistry::remove(b);
    // The second removal finds nothing to remove and sends no events.
    DocumentRegistry::remove(b);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"beforeDelete B", "afterDelete B"}));
    EXPECT_EQ(recorder.listed, (std::vector<bool>{true, false}));
    EXPECT_EQ(DocumentRegistry::getDocument(b.get()), nullptr);
}

// Texts that come to bear one title: the lookup by title gives the first of
// them in the registry's order, through renames, moves and removals.
TEST_F(DocumentRegistryListsTest, TextByTitleIsTheFirstThatBearsIt) {
    auto a = addText(L"A");
    auto b = addText(L"B");
    auto c = addText(L"C");
    // A rename does not look for a free title, so two listed texts may both be called A; the
    // lookup must then go by list order.
    b->setTitle(L"A");
    EXPECT_EQ(DocumentRegistry::getText(project, L"A"), a);
    EXPECT_EQ(DocumentRegistry::getText(project, L"B"), nullptr);
    DocumentRegistry::moveBefore(b, a);
    EXPECT_EQ(DocumentRegistry::getText(project, L"A"), b);
    DocumentRegistry::remove(b);
    // With b gone, the title must fall back to the other text that bears it instead of being
    // forgotten.
    EXPECT_EQ(DocumentRegistry::getText(project, L"A"), a);
    a->setTitle(L"C");
    EXPECT_EQ(DocumentRegistry::getText(project, L"A"), nullptr);
    EXPECT_EQ(DocumentRegistry::getText(project, L"C"), a);
    // At this point a and c both bear the title C, in that order; moving c to the front makes it
    // the one found.
    DocumentRegistry::moveTo(c, 0);
    EXPECT_EQ(DocumentRegistry::getText(project, L"C"), c);
    EXPECT_EQ(DocumentRegistry::getIndex(c), 0);
    // An index past the end is cut to the last place, which is 1 with two documents listed.
    DocumentRegistry::moveTo(c, 99);
    EXPECT_EQ(DocumentRegistry::getIndex(c), 1);
    EXPECT_EQ(DocumentRegistry::getText(project, L"C"), a);
    // The text made as A is now called C and the other bearer of A was removed, so A is free
    // again, while C is taken and gets a suffix.
    EXPECT_EQ(DocumentRegistry::testTitle(L"A", project), L"A");
    EXPECT_EQ(DocumentRegistry::testTitle(L"C", project), L"C_1");
}

TEST_F(DocumentRegistryListsTest, Queries) {
    auto a = addText(L"A");
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(a));
    DocumentRegistry::insert(memo, -1, project, false);
    auto b = addText(L"B");
    auto outside = DocumentRegistry::createText(L"outside", project);

    EXPECT_EQ(DocumentRegistry::getDocument(a.get()), a);
    EXPECT_EQ(DocumentRegistry::getDocument(nullptr), nullptr);
    // The null memo is found through its pointer though it was never inserted here.
    EXPECT_EQ(DocumentRegistry::getDocument(NullMemo::getShPtr().get()), NullMemo::getShPtr());
    // The list is a, memo, b. The plain index of b counts the memo and gives 2; the text index
    // leaves it out and gives 1.
    EXPECT_EQ(DocumentRegistry::getIndex(b), 2);
    EXPECT_EQ(DocumentRegistry::getIndex(outside), -1);
    EXPECT_EQ(DocumentRegistry::getTextIndex(b), 1);
    // An unlisted text gets the number of listed texts, 2, and not -1 as with the plain index; a
    // null pointer gets 0.
    EXPECT_EQ(DocumentRegistry::getTextIndex(outside), 2);
    EXPECT_EQ(DocumentRegistry::getTextIndex(nullptr), 0);
    EXPECT_EQ(DocumentRegistry::getSuccessor(a), memo);
    EXPECT_EQ(DocumentRegistry::getSuccessor(b), nullptr);
    EXPECT_EQ(DocumentRegistry::getAllTexts(project), (std::list<boost::shared_ptr<Text>>{a, b}));
    EXPECT_EQ(DocumentRegistry::getAllMemos(project), std::list<boost::shared_ptr<Memo>>{memo});
    EXPECT_EQ(DocumentRegistry::getText(project, L"B"), b);
    EXPECT_EQ(DocumentRegistry::getText(project, L"b"), nullptr);

    auto c1 = addCode(L"c1");
    auto c2 = addCode(L"c2", c1);
    addCode(L"c3");
    // The memos are made in reverse on purpose: the result follows the codes, c1 before c2, not
    // the order of creation. They are never inserted, so they must be found through their codes,
    // and c3 without a memo adds nothing.
    auto m2 = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(c2));
    auto m1 = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(c1));
    c2->setMemo(m2);
    c1->setMemo(m1);
    EXPECT_EQ(DocumentRegistry::getAllCodeComments(project), (std::list<boost::shared_ptr<Memo>>{m1, m2}));
}

TEST_F(DocumentRegistryListsTest, ParagraphLists) {
    auto one = addText(L"one", {L"only"});
    auto list = DocumentRegistry::buildParagraphList(one);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->getRange(), Range(0, 4));
    EXPECT_EQ(list.front()->getDocument(), one);

    auto three = addText(L"three", {L"ab", L"", L"cde"});
    std::vector<Range> ranges;
    for (const auto& p : DocumentRegistry::buildParagraphList(three)) ranges.push_back(p->getRange());
    // Each range includes the separator that ends its paragraph, so the empty one has length 1;
    // the last has no separator and covers just its three characters.
    EXPECT_EQ(ranges, (std::vector<Range>{Range(0, 3), Range(3, 1), Range(4, 3)}));
}

TEST_F(DocumentRegistryListsTest, ClearNotifiesButBulkClearIsSilent) {
    addText(L"A");
    addText(L"B");
    DocumentRegistry::clear(project);
    // Documents go one at a time: both events for A are sent before the first one for B.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"beforeDelete A", "afterDelete A", "beforeDelete B",
                                                      "afterDelete B"}));
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    EXPECT_NE(DocumentRegistry::getRecentText(project), nullptr);  // clear keeps it

    recorder.log.clear();
    addText(L"C");
    // Unlike clear, this also forgets the recent document and the recent text.
    DocumentRegistry::bulkClear(project);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_TRUE(DocumentRegistry::getAllTexts(project).empty());
    EXPECT_EQ(DocumentRegistry::getRecentText(project), nullptr);
    EXPECT_EQ(DocumentRegistry::getRecent(), nullptr);
}

// Titles are looked up in an index the registry keeps while texts are
// entered, renamed, removed and cleared; in a random run of such changes it
// answers what a walk through the listed texts answers.
TEST_F(DocumentRegistryListsTest, TitleIndexFollowsEveryChange) {
    // The reference answer, worked out anew from the listed texts: the title itself if free, else
    // the title with _1, _2 and so on until one is free.
    const auto walk = [](const std::wstring& title, const boost::shared_ptr<Project>& in) {
        const auto texts = DocumentRegistry::getAllTexts(in);
        auto taken = [&](const std::wstring& candidate) {
            return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t->getTitle() == candidate; });
        };
        std::wstring candidate = title;
        for (int n = 1; taken(candidate); ++n) candidate = title + L"_" + std::to_wstring(n);
        return candidate;
    };
    // A_1 and A_2 are also used as plain titles, so they collide with suffixes made for A; "a"
    // checks that case stays distinct.
    const std::vector<std::wstring> names = {L"A", L"A_1", L"A_2", L"B", L"a"};
    // The fixed seed makes each run take the same steps, so a failure can be repeated.
    std::mt19937 random(7);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<boost::shared_ptr<Text>> unlisted;
    for (int step = 0; step < 3000; ++step) {
        const auto listed = DocumentRegistry::getAllTexts(project);
        const std::vector<boost::shared_ptr<Text>> texts(listed.begin(), listed.end());
        switch (pick(6)) {
            case 0:
            case 1: {
                // Made under its own title (no suffix), then entered.
                auto t = boost::make_shared<Text>(names[pick(names.size())], NullMemo::getShPtr(), project);
                DocumentRegistry::insert(t, -1, project, false);
                break;
            }
            case 2:
                if (!texts.empty()) texts[pick(texts.size())]->setTitle(names[pick(names.size())]);
                break;
            case 3:
                if (!texts.empty()) {
                    // Holds on to the text after its removal, so a later step can rename it or
                    // enter it again.
                    unlisted.push_back(texts[pick(texts.size())]);
                    DocumentRegistry::remove(unlisted.back());
                }
                break;
            case 4:
                // A text out of the registry changes without effect, then
                // may come back.
                if (!unlisted.empty()) {
                    auto t = unlisted[pick(unlisted.size())];
                    t->setTitle(names[pick(names.size())]);
                    // The text stays in the vector when it comes back, so a later pick may rename
                    // it while listed or insert it a second time; the index has to cope with both.
                    if (pick(2) == 0) DocumentRegistry::insert(t, 0, project, false);
                }
                break;
            default:
                // Clearing is kept rare, about once in 240 steps, so that the list has time to
                // grow between clearings.
                if (pick(40) == 0) {
                    if (pick(2) == 0) {
                        DocumentRegistry::clear(project);
                    } else {
                        DocumentRegistry::bulkClear(project);
                    }
                }
                break;
        }
        // Compared after every step and for every name, so a stale entry shows up at the change
        // that caused it.
        for (const auto& name : names) ASSERT_EQ(DocumentRegistry::testTitle(name, project), walk(name, project));
    }
}

TEST_F(DocumentRegistryListsTest, PlacesFollowEveryChangeOfTheList) {
    // What the registry holds, as a plain list, after random insertions at
    // any index, removals, moves and clearings.
    std::vector<boost::shared_ptr<Document>> expected;
    // Every document ever made, listed or not, so that steps and probes also hit ones that were
    // removed.
    std::vector<boost::shared_ptr<Document>> made;
    std::mt19937 random(11);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    const auto find = [&](const boost::shared_ptr<Document>& d) {
        return std::find(expected.begin(), expected.end(), d);
    };
    for (int step = 0; step < 4000; ++step) {
        const size_t action = pick(100);
        if (action < 40 || made.empty()) {
            boost::shared_ptr<Document> d;
            if (pick(2) == 0)
                d = boost::make_shared<Text>(L"T" + std::to_wstring(step), NullMemo::getShPtr(), project);
            else
                d = boost::make_shared<Memo>(boost::weak_ptr<Memoable>());
            made.push_back(d);
            // Runs from -1 to one past the size: with two documents listed, -1 to 3. Both
            // out-of-range ends are thus tried, and the model below appends for them.
            const int index = static_cast<int>(pick(expected.size() + 3)) - 1;
            DocumentRegistry::insert(d, index, project, false);
            if (index < 0 || index >= static_cast<int>(expected.size()))
                expected.push_back(d);
            else
                expected.insert(expected.begin() + index, d);
        } else if (action < 50) {
            // Entered again, listed already: stays where it is.
            auto d = made[pick(made.size())];
            const bool listed = find(d) != expected.end();
            DocumentRegistry::insert(d, 0, project, false);
            // Only a document that was not listed goes to the front; the state is read before the
            // insertion, as it is lost afterwards.
            if (!listed) expected.insert(expected.begin(), d);
        } else if (action < 70) {
            auto d = made[pick(made.size())];
            DocumentRegistry::remove(d);
            if (auto it = find(d); it != expected.end()) expected.erase(it);
        } else if (action < 95) {
            auto d = made[pick(made.size())];
            auto other = pick(4) == 0 ? boost::shared_ptr<Document>() : made[pick(made.size())];
            if (auto it = find(d); it != expected.end()) {
                DocumentRegistry::moveBefore(d, other);
                // The document is taken out before its new place is looked up, since erasing makes
                // iterators at or behind it invalid. If the other document is null, unlisted or
                // the same one, the lookup gives the end, and the registry is expected to move it
                // there too.
                expected.erase(it);
                auto place = other ? find(other) : expected.end();
                expected.insert(place, d);
            }
        } else if (action == 95) {
            if (pick(2) == 0)
                DocumentRegistry::clear(project);
            else
                DocumentRegistry::bulkClear(project);
            expected.clear();
        }
        if (pick(4) != 0) continue;
        const auto all = DocumentRegistry::getAllDocuments(project);
        ASSERT_EQ(std::vector<boost::shared_ptr<Document>>(all.begin(), all.end()), expected) << "step " << step;
        for (size_t probe = 0; probe < 5; ++probe) {
            auto d = made[pick(made.size())];
            auto it = find(d);
            // Unlisted documents are probed as well: they must give index -1 and no pointer, and
            // their successor is not asked for.
            const int index = it == expected.end() ? -1 : static_cast<int>(it - expected.begin());
            ASSERT_EQ(DocumentRegistry::getIndex(d), index) << "step " << step;
            ASSERT_EQ(DocumentRegistry::getDocument(d.get()), index < 0 ? nullptr : d) << "step " << step;
            if (index >= 0) {
                auto next = index + 1 < static_cast<int>(expected.size()) ? expected[index + 1] : nullptr;
                ASSERT_EQ(DocumentRegistry::getSuccessor(d), next) << "step " << step;
            }
        }
    }
}

// An undo takes back what a merge made from the back, a document in the
// middle at a time, while others come and go near the end; its redo puts the
// documents back at their places in turn. Order, indices and text indices
// stay those of a plain list throughout.
TEST_F(DocumentRegistryListsTest, RunsOfEditsInTheMiddleKeepOrderAndPlaces) {
    std::vector<boost::shared_ptr<Document>> expected;
    // Compares the whole order first, then each index. The running count of texts seen so far is
    // the text index expected for the next one.
    const auto check = [&](const char* stage) {
        const auto all = DocumentRegistry::getAllDocuments(project);
        ASSERT_EQ(std::vector<boost::shared_ptr<Document>>(all.begin(), all.end()), expected) << stage;
        int texts = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(DocumentRegistry::getIndex(expected[i]), static_cast<int>(i)) << stage << " at " << i;
            if (auto text = boost::dynamic_pointer_cast<Text>(expected[i])) {
                ASSERT_EQ(DocumentRegistry::getTextIndex(text), texts) << stage << " at " << i;
                ++texts;
            }
        }
    };
    const auto makeText = [&](int n) {
        return boost::make_shared<Text>(L"T" + std::to_wstring(n), NullMemo::getShPtr(), project);
    };
    const auto append = [&](const boost::shared_ptr<Document>& d) {
        DocumentRegistry::insert(d, -1, project, false);
        expected.push_back(d);
    };
    // Every third document is a memo, so the two kinds of index drift apart: the document at 3 has
    // text index 2.
    for (int n = 0; n < 300; ++n) {
        if (n % 3 == 2)
            append(boost::make_shared<Memo>(boost::weak_ptr<Memoable>()));
        else
            append(makeText(n));
    }
    check("made");

    // From the back, skipping some, with a document coming and going at the
    // end after each removal.
    std::vector<std::pair<int, boost::shared_ptr<Document>>> removed;
    // Visits 250, 248, 245 and so on by threes down to 41. Going downwards, no removal shifts a
    // position still to come.
    for (int at = 250; at >= 40; at -= 1 + at % 3) {
        // The position is noted as it was at the removal, and the shared pointer keeps the
        // document for putting it back.
        removed.emplace_back(at, expected[static_cast<std::size_t>(at)]);
        DocumentRegistry::remove(expected[static_cast<std::size_t>(at)]);
        expected.erase(expected.begin() + at);
        auto passing = makeText(1000 + at);
        append(passing);
        if (at % 2 == 0) {
            DocumentRegistry::remove(passing);
            expected.pop_back();
        } else if (at % 3 == 0) {
            // Just before the end.
            DocumentRegistry::remove(expected[expected.size() - 2]);
            expected.erase(expected.end() - 2);
        }
        if (at % 50 == 0) check("while removing");
    }
    check("removed");

    // Back at their places, front first, with appends in between.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        DocumentRegistry::insert(it->second, it->first, project, false);
        expected.insert(expected.begin() + it->first, it->second);
        if (it->first % 5 == 0) append(makeText(2000 + it->first));
        if (it->first % 7 == 0) {
            auto last = makeText(3000 + it->first);
            // An index one below the size puts the text just in front of the last document, which
            // the model mirrors with end() - 1.
            DocumentRegistry::insert(last, static_cast<int>(expected.size()) - 1, project, false);
            expected.insert(expected.end() - 1, last);
        }
        if (it->first % 40 == 0) check("while putting back");
    }
    check("put back");

    // Down to nothing from the front.
    while (!expected.empty()) {
        // Each removal at the front shifts every remaining index by one.
        DocumentRegistry::remove(expected.front());
        expected.erase(expected.begin());
        if (expected.size() % 97 == 0) check("while emptying");
    }
    check("emptied");
}
