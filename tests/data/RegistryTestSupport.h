#pragma once
// A fresh project per test, made active, with a small interface-text store,
// and an observer that records every registry notification it hears.
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

#include "PreferenceManager.h"
#include "support/TestUtils.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

namespace vntest {

inline std::string narrow(const std::wstring& s) {
    return wxString(s).ToStdString(wxConvUTF8);
}

// Interface texts with recognisable values.
inline preferenceMap testTexts() {
    preferenceMap texts;
    const char* keys[] = {"ALL_MEMOS",      "PARAGRAPH",        "TEXT_COMMENT",     "MEMO_FROM",
                          "OF_MEMO_FROM",   "GROUP_COMMENT",    "CODE_COMMENT",     "COMMENT_OF",
                          "COMMENT_OF_TEXT", "COMMENT_OF_CODE", "COMMENT_OF_GROUP", "QUOTE_OPENSIGN",
                          "QUOTE_CLOSESIGN"};
    const char* values[] = {"Memos",         "Paragraph",        "Text comment",     "Memo from",
                            "Of memo from",  "Group comment",    "Code comment",     "Comment of",
                            "Comment of text", "Comment of code", "Comment of group", "<<",
                            ">>"};
    for (size_t i = 0; i < sizeof(keys) / sizeof(keys[0]); ++i) texts[keys[i]] = values[i];
    return texts;
}

class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousTexts = languagePrefs;
        // A change of a text saves the store: into the test's own folder.
        languagePrefs = new PreferenceManager(wxString::FromUTF8(textsDir.file("lang").string()));
        languagePrefs->SetPreferences(testTexts());
        previousActive = Project::getActiveProject();
        project = ProjectRegistry::create();
        Project::setActiveProject(project);
    }
    void TearDown() override {
        ProjectRegistry::clearRegistries(project);
        Project::setActiveProject(previousActive);
        delete languagePrefs;
        languagePrefs = previousTexts;
    }

    boost::shared_ptr<Code> root() const { return project->getRootCode(); }
    // A code under the parent (the root when none), entered silently.
    boost::shared_ptr<Code> addCode(const std::wstring& name, boost::shared_ptr<Code> parent = nullptr) {
        CodeRegistry::create(parent ? parent : root(), name, -1, false);
        return CodeRegistry::getRecent();
    }
    // A text entered silently.
    boost::shared_ptr<Text> addText(const std::wstring& title, const std::list<std::wstring>& paragraphs = {}) {
        auto text = DocumentRegistry::createText(title, paragraphs, project);
        DocumentRegistry::insert(text, -1, project, false);
        return text;
    }

    TempDir textsDir;
    boost::shared_ptr<Project> project;
    boost::shared_ptr<Project> previousActive;
    PreferenceManager* previousTexts = nullptr;
};

}  // namespace vntest
