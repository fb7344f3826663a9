#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>
#include <vector>

#include "data/DataItem.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"

namespace {
// Runs the body in a fresh process, so that it sees the process-wide counters
// as they are at start-up.
#define IN_FRESH_PROCESS(body)                                   \
    do {                                                         \
        GTEST_FLAG_SET(death_test_style, "threadsafe");          \
        EXPECT_EXIT(body, ::testing::ExitedWithCode(0), "");     \
    } while (0)
}  // namespace

TEST(DataItem, IdsStartAtOneAndNullObjectsTakeIdsOnFirstUse) {
    IN_FRESH_PROCESS({
        int failures = 0;
        Document first;
        failures += first.getId() != 1;
        // The null memo is an item like any other: it takes the next id.
        failures += NullMemo::getShPtr()->getId() != 2;
        Document third;
        failures += third.getId() != 3;
        std::exit(failures);
    });
}

TEST(DataItem, FindByIdFindsExactlyTheLiveItems) {
    auto doc = boost::make_shared<Document>(std::wstring(L"abc"));
    const int id = doc->getId();
    EXPECT_EQ(DataItem::findById(id), static_cast<DataItem*>(doc.get()));
    doc.reset();
    EXPECT_EQ(DataItem::findById(id), nullptr);
    // The id is never handed out again.
    Document later;
    EXPECT_GT(later.getId(), id);
    EXPECT_EQ(DataItem::findById(-5), nullptr);
}

TEST(DataItem, FindByIdAcrossManyItemsTakenOutInAnyOrder) {
    // Several thousand items, so that their ids span more than a few
    // hundred; every second one goes, then the rest from the last.
    std::vector<std::unique_ptr<Document>> items;
    for (int i = 0; i < 5000; ++i) items.push_back(std::make_unique<Document>());
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item->getId());
    for (size_t i = 0; i < items.size(); i += 2) items[i].reset();
    for (size_t i = 0; i < items.size(); ++i)
        ASSERT_EQ(DataItem::findById(ids[i]), i % 2 == 0 ? nullptr : static_cast<DataItem*>(items[i].get())) << i;
    while (!items.empty()) {
        const int id = ids[items.size() - 1];
        items.pop_back();
        ASSERT_EQ(DataItem::findById(id), nullptr);
        if (!items.empty() && items.back())
            ASSERT_EQ(DataItem::findById(items.back()->getId()), static_cast<DataItem*>(items.back().get()));
    }
    // Ids beyond any handed out yet are no items.
    Document later;
    EXPECT_EQ(DataItem::findById(later.getId() + 100000), nullptr);
    EXPECT_EQ(DataItem::findById(0), nullptr);
    EXPECT_EQ(DataItem::findById(later.getId()), static_cast<DataItem*>(&later));
}

TEST(DataItem, CopiesAreNewItemsWithTheNullProject) {
    auto project = boost::make_shared<Project>(nullptr, nullptr);
    Text text(L"T", std::wstring(L"ab\u2029cd"), {0, 3}, NullMemo::getShPtr(), project);
    text.getStyles().addStyle(Range(0, 2), Style::BOLD);
    EXPECT_EQ(text.getProject(), project);

    Document copy(&text);
    EXPECT_NE(copy.getId(), text.getId());
    EXPECT_EQ(copy.getProject(), NullProject::getShPtr());
    EXPECT_EQ(copy.getContent(), text.getContent());

    boost::shared_ptr<Document> clone = text.clone();
    EXPECT_EQ(clone->getDocType(), 0);
    EXPECT_NE(clone->getId(), text.getId());
    EXPECT_EQ(clone->getProject(), NullProject::getShPtr());
    EXPECT_EQ(clone->getParaStarts(), (std::vector<int>{0, 3}));
    EXPECT_EQ(clone->getStyles().getStyleRanges(Style::BOLD), std::list<Range>{Range(0, 2)});
    EXPECT_EQ(clone->getInfoOnUpdate(), true);

    Document fresh;
    EXPECT_EQ(fresh.getProject(), NullProject::getShPtr());
}

TEST(DataItem, NullObjectsAreSharedAndNeverDeleted) {
    Document* nullDocument = NullDocument::getShPtr().get();
    {
        auto a = NullDocument::getShPtr();
        auto b = DocumentRegistry::getNullDocument();
        EXPECT_EQ(a, b);
        EXPECT_EQ(a.get(), &NullDocument::getInstance());
        // shared_from_this of the null object is the shared null pointer.
        EXPECT_EQ(NullDocument::getInstance().shared_from_this(), a);
    }
    // All copies released: the object is still there.
    EXPECT_EQ(NullDocument::getShPtr().get(), nullDocument);
    EXPECT_EQ(nullDocument->getContent(), L"NullDocument");
    EXPECT_EQ(nullDocument->getDocType(), 0);
    EXPECT_EQ(nullDocument->getParaStarts(), std::vector<int>{0});
    EXPECT_FALSE(nullDocument->isMemoable());
    EXPECT_EQ(nullDocument->getNullObject(), NullDocument::getShPtr());

    EXPECT_EQ(NullMemo::getShPtr(), DocumentRegistry::getNullMemo());
    EXPECT_EQ(NullMemo::getShPtr()->getDocType(), 2);
    EXPECT_TRUE(NullMemo::getShPtr()->getContent().empty());
    EXPECT_TRUE(NullMemo::getShPtr()->getOwner().expired());
    EXPECT_EQ(NullMemo::getShPtr()->getNullObject(), boost::shared_ptr<Document>(NullMemo::getShPtr()));
}
