#pragma once
// Building projects for the project file tests, and a dump of everything a
// project file stores, for comparing projects.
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
#include "utils/Converter.h"

namespace vntest {

class ProjectFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedLanguage = languagePrefs;
        ownLanguage = std::make_unique<PreferenceManager>("lang");
        ownLanguage->SetPreferences(Inits::buildEnglishCatalogue());
        languagePrefs = ownLanguage.get();
        project = newProject();
    }
    void TearDown() override {
        for (auto& p : projects) ProjectRegistry::clearRegistries(p);
        languagePrefs = savedLanguage;
    }

    boost::shared_ptr<Project> newProject() {
        projects.push_back(ProjectRegistry::create());
        return projects.back();
    }

    // Builders; everything is entered without notification, as a loader does.
    boost::shared_ptr<Code> code(const std::wstring& name, boost::shared_ptr<Code> parent = nullptr,
                                 const boost::shared_ptr<Project>& in = nullptr) {
        const auto& p = in ? in : project;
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
        auto c = PassageRegistry::create(boost::static_pointer_cast<Document>(t), Range(start, length),
                                         DocumentRegistry::getNullMemo());
        if (!paragraphs.empty()) memo(c, paragraphs, in);
        PassageRegistry::insert(c, false);
        return c;
    }
    boost::shared_ptr<Group> group(const std::wstring& name, const std::vector<boost::shared_ptr<Text>>& members,
                                   const boost::shared_ptr<Project>& in = nullptr) {
        auto g = GroupRegistry::create(name, in ? in : project, -1, false);
        for (const auto& m : members) g->add(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(m)));
        return g;
    }

    boost::shared_ptr<Project> project;
    std::vector<boost::shared_ptr<Project>> projects;

private:
    PreferenceManager* savedLanguage = nullptr;
    std::unique_ptr<PreferenceManager> ownLanguage;
};

// Everything of a document that the file keeps.
inline std::wstring dumpDocument(const boost::shared_ptr<Document>& doc) {
    std::wostringstream out;
    if (!doc || doc.get() == DocumentRegistry::getNullMemo().get()) return L"[no document]";
    out << L"[" << doc->getContent() << L"] starts";
    for (int s : doc->getParaStarts()) out << L" " << s;
    for (Style style : StyleList::styleTypes) {
        out << L" style" << static_cast<int>(style) << L":";
        for (const Range& r : doc->getStyles().getStyleRanges(style)) out << r.getStart() << L"+" << r.getLength() << L",";
    }
    std::vector<std::wstring> codings;
    for (const auto& c : PassageRegistry::getCodings(doc)) {
        std::wostringstream one;
        one << c->getStart() << L"+" << c->getLength() << L"=" << c->getCode()->getPath();
        codings.push_back(one.str());
    }
    std::sort(codings.begin(), codings.end());
    out << L" codings:";
    for (const auto& c : codings) out << c << L";";
    return out.str();
}

// A memo, with the null memo and an empty memo alike.
inline std::wstring dumpMemo(const boost::shared_ptr<Memo>& memo) {
    if (!memo || memo.get() == DocumentRegistry::getNullMemo().get() ||
        (memo->getContentLength() == 0 && memo->getStyles().isEmpty() && PassageRegistry::getCodings(memo).empty())) {
        return L"{}";
    }
    return L"{" + dumpDocument(memo) + L"}";
}

inline std::wstring dumpProject(const boost::shared_ptr<Project>& project) {
    std::wostringstream out;
    out << L"codes\n";
    for (const auto& c : project->getRootCode()->getDescendants()) {
        out << L"  " << c->getPath() << L" " << c->getColourString() << L" memo " << dumpMemo(c->getMemo()) << L"\n";
    }
    out << L"project memo " << dumpMemo(project->getMemoCode()->getMemo()) << L"\n";
    for (const auto& t : DocumentRegistry::getAllTexts(project)) {
        out << L"text " << t->getTitle() << L" media " << t->getMediaFile() << L"\n  "
            << dumpDocument(t) << L"\n  timestamps";
        for (const auto& [pos, ts] : t->getTimestamps()) out << L" " << pos << L"@" << ts.getMillis();
        out << L"\n  comments";
        for (const auto& c : PassageRegistry::getComments(boost::static_pointer_cast<Document>(t))) {
            out << L" " << c->getStart() << L"+" << c->getLength() << dumpMemo(c->getMemo());
        }
        out << L"\n  memo " << dumpMemo(t->getMemo()) << L"\n";
    }
    for (const auto& g : GroupRegistry::getAllGroups(project)) {
        out << L"group " << g->getName() << L":";
        for (const auto& m : g->getMember()) {
            auto t = boost::dynamic_pointer_cast<Text>(m.lock());
            out << L" " << (t ? t->getTitle() : L"?");
        }
        out << L" memo " << dumpMemo(g->getMemo()) << L"\n";
    }
    return out.str();
}

}  // namespace vntest
