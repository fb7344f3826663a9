// The registry's lookup of a coding's registered pointer follows every way a
// coding is registered, recoded, moved to another document's entry or taken
// out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "RegistryTestSupport.h"
#include "data/Coding.h"
#include "data/PassageRegistryObserver.h"
#include "data/Text.h"

using vntest::ProjectFixture;

class PassageLookupTest : public ProjectFixture {};

TEST_F(PassageLookupTest, RegisteredCodingIsFoundUnderItsDocumentOnly) {
    auto first = addText(L"First", {L"Hello world"});
    auto second = addText(L"Second", {L"Another text"});
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto coding = PassageRegistry::create(first, Range(0, 5), a);
    auto other = PassageRegistry::create(first, Range(6, 5), a);
    PassageRegistry::insert(coding, false);
    PassageRegistry::insert(other, false);
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), coding);
    EXPECT_EQ(PassageRegistry::getPassage(other.get()), other);

    // A new code files it elsewhere; the lookup still finds it.
    coding->setCode(b);
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), coding);

    // Registered under the first text, it is not found once it names the
    // second (the entry it is listed in counts, as for the lists).
    coding->setDocument(second);
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), nullptr);
    // Recoded while it names the second text: its filing under the first
    // follows the code all the same.
    coding->setCode(a);
    coding->setDocument(first);
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), coding);
    EXPECT_EQ(PassageRegistry::getCodings(a), (std::list<boost::shared_ptr<Coding>>{coding, other}));
    EXPECT_EQ(PassageRegistry::getCodingCount(b), 0);

    EXPECT_TRUE(PassageRegistry::remove(coding));
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), nullptr);
    EXPECT_EQ(PassageRegistry::getCoding(other.get()), other);
    PassageRegistry::clear(project);
    EXPECT_EQ(PassageRegistry::getCoding(other.get()), nullptr);
}

// Clearing a project takes each document's codings as they stand when its
// turn comes: a coding an observer of the clearing registers under a
// document still to come is announced and goes, one it removes there is
// announced once only. Documents near the first and far behind it, as the
// clearing looks at a few documents ahead of the one it clears.
TEST_F(PassageLookupTest, ClearTakesEachDocumentAsItStandsWhenItsTurnComes) {
    const auto code = addCode(L"A");
    std::vector<boost::shared_ptr<Document>> documents;
    for (int i = 0; i < 40; ++i) documents.push_back(addText(L"T" + std::to_wstring(i), {L"some words here"}));
    // The order in which they are cleared.
    std::sort(documents.begin(), documents.end(), [](const auto& a, const auto& b) {
        return a->getCreationSerial() < b->getCreationSerial();
    });
    std::vector<boost::shared_ptr<Coding>> codings;
    for (const auto& document : documents)
        for (int start : {0, 5, 10}) {
            codings.push_back(PassageRegistry::create(document, Range(start, 3), code));
            PassageRegistry::insert(codings.back(), false);
        }

    struct Meddler : PassageRegistryObserver {
        std::map<Passage*, int> announced;
        std::function<void()> once;
        void beforeDeletePassage(Passage* passage) override {
            ++announced[passage];
            if (auto act = std::exchange(once, nullptr)) act();
        }
    } meddler;
    std::vector<boost::shared_ptr<Coding>> added;
    meddler.once = [&] {
        for (std::size_t at : {std::size_t{2}, std::size_t{30}}) PassageRegistry::remove(codings[at * 3 + 1]);
        for (std::size_t at : {std::size_t{4}, std::size_t{35}}) {
            added.push_back(PassageRegistry::create(documents[at], Range(1, 2), code));
            PassageRegistry::insert(added.back(), false);
        }
    };
    PassageRegistry::enregisterObserver(meddler, false);
    PassageRegistry::clear(project);
    PassageRegistry::deregisterObserver(meddler);

    for (const auto& coding : codings) EXPECT_EQ(meddler.announced[coding.get()], 1);
    for (const auto& coding : added) EXPECT_EQ(meddler.announced[coding.get()], 1);
    EXPECT_EQ(meddler.announced.size(), codings.size() + added.size());
    EXPECT_EQ(PassageRegistry::getCodingCount(code), 0);
    for (const auto& document : documents) EXPECT_TRUE(PassageRegistry::getCodings(document).empty());
}
