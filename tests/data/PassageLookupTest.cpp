// The registry's lookup of a coding's registered pointer follows every way a
// coding is registered, recoded, moved to another document's entry or taken
// out.
#include <gtest/gtest.h>

#include "RegistryTestSupport.h"
#include "data/Coding.h"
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
