#pragma once
// For GUI tests of rows, chips and pop-ups: the English interface texts, a
// fresh active project and helpers that enter codes, texts, groups and
// codings into its registries.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "PreferenceManager.h"
#include "support/GuiTestUtils.h"

namespace vntest {

class GuiProjectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousActive = Project::getActiveProject();
        project = ProjectRegistry::create();
        Project::setActiveProject(project);
    }
    void TearDown() override {
        ProjectRegistry::clearRegistries(project);
        Project::setActiveProject(previousActive);
    }

    boost::shared_ptr<Code> root() const { return project->getRootCode(); }
    boost::shared_ptr<Code> addCode(const std::wstring& name, boost::shared_ptr<Code> parent = nullptr) {
        CodeRegistry::create(parent ? parent : root(), name, -1, false);
        return CodeRegistry::getRecent();
    }
    boost::shared_ptr<Text> addText(const std::wstring& title, const std::wstring& content = std::wstring(80, L'x')) {
        auto text = DocumentRegistry::createText(title, {content}, project);
        DocumentRegistry::insert(text, -1, project, false);
        return text;
    }
    boost::shared_ptr<Group> addGroup(const std::wstring& name) {
        return GroupRegistry::create(name, project, -1, true);
    }
    // n one-character codings of the code in the text, apart from each other.
    void addCodings(const boost::shared_ptr<Code>& code, const boost::shared_ptr<Text>& text, int n) {
        for (int i = 0; i < n; ++i) addCoding(code, text, i * 2);
    }
    void addCoding(const boost::shared_ptr<Code>& code, const boost::shared_ptr<Text>& text, int at) {
        PassageRegistry::insert(PassageRegistry::create(text, Range(at, 1), code), false);
    }

    UiTextsAndPrefs texts;
    boost::shared_ptr<Project> project;
    boost::shared_ptr<Project> previousActive;
};

}  // namespace vntest
