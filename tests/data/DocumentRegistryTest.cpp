/*
 * Checks which observers hear of a document event, and what happens when observers leave during
 * delivery. The tests send notifications through DocumentRegistry's static calls, or edit a
 * document that sends its own, and compare the logs two observers kept. One is enrolled with true
 * and hears only of documents in the active project, the other with false and hears of both
 * projects. The fixture sets the active project and enrols both before each test, then undoes
 * this, since the registry is reached statically and outlives a fixture.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"

namespace {
// Writes a verb and the document's id for each call into a single log, so comparing two vectors
// checks the kind, target and order of the calls at once.
class RecordingObserver : public DocumentRegistryObserver {
public:
    std::vector<std::string> log;
    void afterCreateDocument(Document* d) override { log.push_back("create " + std::to_string(d->getId())); }
    void afterUpdateDocument(DocumentEvent e) override {
        log.push_back("update " + std::to_string(e.getDocument()->getId()));
    }
    void beforeDeleteDocument(Document* d) override { log.push_back("before " + std::to_string(d->getId())); }
    void afterDeleteDocument(Document* d) override { log.push_back("after " + std::to_string(d->getId())); }
    void afterMoveDocument(Document* d) override { log.push_back("move " + std::to_string(d->getId())); }
};

class DocumentRegistryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        active = boost::make_shared<Project>(nullptr, nullptr);
        other = boost::make_shared<Project>(nullptr, nullptr);
        Project::setActiveProject(active);
        DocumentRegistry::enregisterObserver(activeOnly, true);
        DocumentRegistry::enregisterObserver(everyProject, false);
    }
    void TearDown() override {
        DocumentRegistry::deregisterObserver(activeOnly);
        DocumentRegistry::deregisterObserver(everyProject);
        // Without this the active project would carry over into tests that run later in the same
        // process.
        Project::setActiveProject(nullptr);
    }
    boost::shared_ptr<Project> active, other;
    RecordingObserver activeOnly, everyProject;
};
}  // namespace

TEST_F(DocumentRegistryFixture, ScopeFollowsTheDocumentsProject) {
    auto text = boost::make_shared<Text>(L"A", NullMemo::getShPtr(), active);
    auto foreign = boost::make_shared<Text>(L"B", NullMemo::getShPtr(), other);
    // A memo belongs to its owner's project, whatever its own project says.
    auto memo = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(foreign));
    memo->setProject(active);

    DocumentRegistry::createNotification(text.get());
    DocumentRegistry::beforeDeleteNotification(foreign.get());
    DocumentRegistry::afterDeleteNotification(foreign.get());
    DocumentRegistry::afterMoveNotification(text.get());
    // Sends its own update. The memo's project is the active one, yet its owner lies in the other,
    // so only everyProject logs it.
    memo->appendText(L"x");

    const std::string t = std::to_string(text->getId());
    const std::string f = std::to_string(foreign->getId());
    const std::string m = std::to_string(memo->getId());
    EXPECT_EQ(activeOnly.log, (std::vector<std::string>{"create " + t, "move " + t}));
    EXPECT_EQ(everyProject.log,
              (std::vector<std::string>{"create " + t, "before " + f, "after " + f, "move " + t, "update " + m}));
}

TEST_F(DocumentRegistryFixture, UpdatesOfSilencedOrMissingDocumentsReachNobody) {
    auto text = boost::make_shared<Text>(L"A", NullMemo::getShPtr(), active);
    text->setInfoOnUpdate(false);
    // Called directly, not through an edit, so the switch must also hold for notifications that
    // bypass the document's methods.
    DocumentRegistry::updateNotification(DocumentEvent(text.get(), Range(0, 1), EditMode::CHANGE,
                                                       DocumentProperty::TITLE));
    DocumentRegistry::updateNotification(DocumentEvent(nullptr, Range(0, 1), EditMode::CHANGE,
                                                       DocumentProperty::TITLE));
    EXPECT_TRUE(activeOnly.log.empty());
    EXPECT_TRUE(everyProject.log.empty());
}

TEST_F(DocumentRegistryFixture, ObserversMayLeaveWhileBeingCalled) {
    // An observer that removes another one: the removed one is not called.
    struct Remover : DocumentRegistryObserver {
        DocumentRegistryObserver* victim = nullptr;
        int calls = 0;
        void afterMoveDocument(Document*) override {
            ++calls;
            if (victim) DocumentRegistry::deregisterObserver(*victim);
        }
    };
    Remover a, b;
    a.victim = &b;
    b.victim = &a;
    DocumentRegistry::enregisterObserver(a, false);
    DocumentRegistry::enregisterObserver(b, false);
    auto text = boost::make_shared<Text>(L"A", NullMemo::getShPtr(), active);
    DocumentRegistry::afterMoveNotification(text.get());
    // Whichever is called first removes the other, so the sum is 1 without fixing the order of
    // delivery.
    EXPECT_EQ(a.calls + b.calls, 1);
    // One of the two has already been removed by the other, so removing an absent observer has to
    // be harmless.
    DocumentRegistry::deregisterObserver(a);
    DocumentRegistry::deregisterObserver(b);
}
