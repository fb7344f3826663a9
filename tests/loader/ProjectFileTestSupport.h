/*
 * Builds projects in memory through the registries, for tests that save and load them. The fixture
 * puts an English catalogue in place before each test, creates a first project and clears every
 * recorded project at the end. Its builders enter an object and return it, so calls can be
 * chained: a code or text has to exist before a coding, comment, memo or group can refer to it.
 * Builders that take a project fall back on the current one.
 */
#pragma once
// Building projects for the project file tests; the dump of everything a
// project file stores is in support/RegistryDump.h.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Inits.h"
#include "LoaderTestSupport.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/StyleList.h"
#include "data/Text.h"
#include "support/RegistryDump.h"
#include "utils/Converter.h"

namespace vntest {

class ProjectFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The global pointer is saved before it is replaced, because TearDown has to put the same
        // one back.
        savedLanguage = languagePrefs;
        ownLanguage = std::make_unique<PreferenceManager>("lang");
        ownLanguage->SetPreferences(Inits::buildEnglishCatalogue());
        languagePrefs = ownLanguage.get();
        project = newProject();
    }
    void TearDown() override {
        // Runs over each entry, also projects that a test has already cleared or recorded twice,
        // so clearing has to bear repetition.
        for (auto& p : projects) ProjectRegistry::clearRegistries(p);
        // Put back while ownLanguage still exists; the global would otherwise point to a destroyed
        // object once the fixture is gone.
        languagePrefs = savedLanguage;
    }

    // Records the project for cleaning up but does not make it the current one; a test that wants
    // that assigns it to project.
    boost::shared_ptr<Project> newProject() {
        projects.push_back(ProjectRegistry::create());
        return projects.back();
    }

    // Builders; everything is entered without notification, as a loader does.
    boost::shared_ptr<Code> code(const std::wstring& name, boost::shared_ptr<Code> parent = nullptr,
                                 const boost::shared_ptr<Project>& in = nullptr) {
        const auto& p = in ? in : project;
        // A given parent decides where the code goes, and `in` is then not used. getRecent() has
        // to follow directly, before another code is created.
        CodeRegistry::create(parent ? parent : p->getRootCode(), name, -1, false);
        return CodeRegistry::getRecent();
    }
    boost::shared_ptr<Text> text(const std::wstring& title, const std::list<std::wstring>& paragraphs,
                                 const boost::shared_ptr<Project>& in = nullptr) {
        const auto& p = in ? in : project;
        auto t = DocumentRegistry::createText(title, paragraphs, p);
        DocumentRegistry::insert(t, -1, p, false);
        return t;
    }
    boost::shared_ptr<Memo> memo(const boost::shared_ptr<Memoable>& owner, const std::list<std::wstring>& paragraphs,
                                 const boost::shared_ptr<Project>& in = nullptr) {
        const auto& p = in ? in : project;
        auto m = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(owner), paragraphs);
        DocumentRegistry::insert(m, -1, p, false);
        owner->setMemo(m);
        return m;
    }
    boost::shared_ptr<Coding> coding(const boost::shared_ptr<Document>& doc, int start, int length,
                                     const boost::shared_ptr<Code>& c) {
        auto k = boost::make_shared<Coding>(doc, Range(start, length), c);
        PassageRegistry::insert(k, false);
        return k;
    }
    boost::shared_ptr<Comment> comment(const boost::shared_ptr<Text>& t, int start, int length,
                                       const std::list<std::wstring>& paragraphs,
                                       const boost::shared_ptr<Project>& in = nullptr) {
        // The comment starts with the null memo because its real memo needs the comment as owner.
        // With no paragraphs it keeps the null memo.
        auto c = PassageRegistry::create(boost::static_pointer_cast<Document>(t), Range(start, length),
                                         DocumentRegistry::getNullMemo());
        if (!paragraphs.empty()) memo(c, paragraphs, in);
        PassageRegistry::insert(c, false);
        return c;
    }
    boost::shared_ptr<Group> group(const std::wstring& name, const std::vector<boost::shared_ptr<Text>>& members,
                                   const boost::shared_ptr<Project>& in = nullptr) {
        auto g = GroupRegistry::create(name, in ? in : project, -1, false);
        // The group gets weak pointers in the order given; the project's registry has to keep the
        // texts alive.
        for (const auto& m : members) g->add(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(m)));
        return g;
    }

    boost::shared_ptr<Project> project;
    std::vector<boost::shared_ptr<Project>> projects;

private:
    PreferenceManager* savedLanguage = nullptr;
    std::unique_ptr<PreferenceManager> ownLanguage;
};

}  // namespace vntest
