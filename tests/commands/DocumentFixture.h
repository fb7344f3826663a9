#pragma once
// A project with its command stack and helpers that dump the state of a
// document (content, paragraph starts, style runs, timestamps) for exact
// before/after comparisons around undo and redo.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <sstream>
#include <vector>
#include <string>

#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/GroupRegistryUpdater.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

namespace vntest {

inline std::wstring dumpStyles(const Document& document) {
    std::wostringstream out;
    for (Style style : StyleList::styleTypes) {
        out << static_cast<int>(style) << L':';
        for (const Range& r : document.getStyles().getStyleRanges(style))
            out << L'[' << r.getStart() << L',' << r.getEnd() << L')';
        out << L' ';
    }
    return out.str();
}

inline std::wstring dumpDocument(const Document& document) {
    std::wostringstream out;
    out << L'"' << document.getContent() << L"\" P";
    for (int p : document.getParaStarts()) out << L' ' << p;
    out << L" S " << dumpStyles(document);
    if (auto text = dynamic_cast<const Text*>(&document)) {
        out << L" T";
        for (const auto& [position, stamp] : text->getTimestamps()) out << L' ' << position << L'=' << stamp.getMillis();
    }
    return out.str();
}

// The memo's content when it is registered; "-" otherwise (an owner may keep
// the link to a memo whose creation was undone).
inline std::wstring dumpMemo(const boost::shared_ptr<Memo>& memo) {
    if (!memo || memo == NullMemo::getShPtr() || DocumentRegistry::getIndex(memo) < 0) return L"-";
    return L"{" + dumpDocument(*memo) + L"}";
}

// The registered codings and comments of a document, in position order.
inline std::wstring dumpPassages(const boost::shared_ptr<Document>& document) {
    std::wostringstream out;
    for (const auto& passage : PassageRegistry::getPassages(document)) {
        out << L" [" << passage->getStart() << L',' << passage->getEnd() << L')';
        if (auto coding = boost::dynamic_pointer_cast<Coding>(passage))
            out << L"C:" << coding->getCode()->getPath();
        else if (auto comment = boost::dynamic_pointer_cast<Comment>(passage))
            out << L"M:" << dumpMemo(comment->getMemo());
    }
    return out.str();
}

inline void dumpCode(std::wostringstream& out, const boost::shared_ptr<Code>& code, int depth) {
    out << std::wstring(depth * 2, L' ') << code->getName() << L' ' << code->getColourString() << L" memo "
        << dumpMemo(code->getMemo()) << L'\n';
    for (const auto& child : code->getChildren()) dumpCode(out, child, depth + 1);
}

// Everything a project holds: the code tree with colours and memos, the
// documents in order with content, paragraph starts, style runs, timestamps
// and passages, and the groups with their members and memos. Ids are left
// out: a redone merge may rebuild nested items as new objects.
inline std::wstring dumpProject(const boost::shared_ptr<Project>& project) {
    std::wostringstream out;
    out << L"codes\n";
    for (const auto& child : project->getRootCode()->getChildren()) dumpCode(out, child, 1);
    out << L"project memo " << dumpMemo(project->getMemoCode()->getMemo()) << L'\n';
    out << L"documents\n";
    for (const auto& document : DocumentRegistry::getAllDocuments(project)) {
        if (auto text = boost::dynamic_pointer_cast<Text>(document))
            out << L" text " << text->getTitle() << L" media " << text->getMediaFile() << L" memo "
                << dumpMemo(text->getMemo()) << L' ';
        else
            out << L" memo ";
        out << dumpDocument(*document) << dumpPassages(document) << L'\n';
    }
    out << L"groups\n";
    for (const auto& group : GroupRegistry::getAllGroups(project)) {
        // Members as a set: undoing a removal appends the member again.
        std::vector<std::wstring> titles;
        for (const auto& weak : group->getMember())
            if (auto text = boost::dynamic_pointer_cast<Text>(weak.lock())) titles.push_back(text->getTitle());
        std::sort(titles.begin(), titles.end());
        out << L" " << group->getName() << L" (";
        for (const auto& title : titles) out << title << L';';
        out << L") memo " << dumpMemo(group->getMemo()) << L'\n';
    }
    return out.str();
}

class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousTexts = languagePrefs;
        languagePrefs = new PreferenceManager("lang");
        preferenceMap texts;
        texts["TIMESTAMP_FORMAT_RECOGNIZED"] = "The timestamp format %s was recognized. Should this be used?";
        texts["ALL_MEMOS"] = "Memos";
        texts["ORIGINATES_FROM"] = "Originates from";
        languagePrefs->SetPreferences(texts);
        project = ProjectRegistry::create();
        Project::setActiveProject(project);
        GroupRegistryUpdater::getInstance();
    }
    void TearDown() override {
        ProjectRegistry::clearRegistries(project);
        CommandRegistry::removeCommandStack(project);
        Project::setActiveProject(nullptr);
        delete languagePrefs;
        languagePrefs = previousTexts;
    }
    boost::shared_ptr<Text> makeText(const std::wstring& content) {
        auto text = boost::make_shared<Text>(L"T", std::list<std::wstring>{content}, NullMemo::getShPtr(), project);
        return text;
    }
    // The texts a merge writes into what it copies and fuses.
    static void useMergeTexts() {
        preferenceMap texts;
        texts["ORIGINATES_FROM"] = "--- added from project [%s]\\n";
        texts["QUOTE_OPENSIGN"] = "\"";
        texts["QUOTE_CLOSESIGN"] = "\"";
        languagePrefs->SetPreferences(texts);
    }

    // A text entered at the end of the owner's list; paragraphs split at
    // U+2029.
    static boost::shared_ptr<Text> textIn(const boost::shared_ptr<Project>& owner, const std::wstring& title,
                                          const std::wstring& content) {
        std::list<std::wstring> paragraphs;
        std::wstring::size_type from = 0;
        for (;;) {
            const auto at = content.find(L'\u2029', from);
            paragraphs.push_back(content.substr(from, at == std::wstring::npos ? std::wstring::npos : at - from));
            if (at == std::wstring::npos) break;
            from = at + 1;
        }
        auto text = DocumentRegistry::createText(title, paragraphs, owner);
        DocumentRegistry::insert(text, -1, owner, false);
        return text;
    }
    boost::shared_ptr<Text> addText(const std::wstring& title, const std::wstring& content) {
        return textIn(project, title, content);
    }
    boost::shared_ptr<Code> addCode(const std::wstring& name, boost::shared_ptr<Code> parent = nullptr) {
        CodeRegistry::create(parent ? parent : project->getRootCode(), name, -1, false);
        return CodeRegistry::getRecent();
    }
    // A registered memo of the item with the content, in the item's project.
    static boost::shared_ptr<Memo> memoOf(const boost::shared_ptr<Memoable>& owner, const std::wstring& content) {
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(owner), content, std::vector<int>{0});
        owner->setMemo(memo);
        DocumentRegistry::insert(memo, -1, owner->getProject(), false);
        return memo;
    }
    boost::shared_ptr<Memo> addMemo(const boost::shared_ptr<Memoable>& owner, const std::wstring& content) {
        return memoOf(owner, content);
    }
    boost::shared_ptr<Coding> addCoding(const boost::shared_ptr<Document>& document, const Range& range,
                                        const boost::shared_ptr<Code>& code) {
        auto coding = PassageRegistry::create(document, range, code);
        PassageRegistry::insert(coding, false);
        return coding;
    }
    // A registered comment on the range with a memo of the text.
    static boost::shared_ptr<Comment> commentOn(const boost::shared_ptr<Document>& document, const Range& range,
                                                const std::wstring& memoText) {
        auto comment = PassageRegistry::create(document, range, NullMemo::getShPtr());
        memoOf(comment, memoText);
        PassageRegistry::insert(comment, false);
        return comment;
    }
    boost::shared_ptr<Comment> addComment(const boost::shared_ptr<Document>& document, const Range& range,
                                          const std::wstring& memoText) {
        return commentOn(document, range, memoText);
    }
    std::wstring dump() const { return dumpProject(project); }
    // Undoes and redoes twice, comparing the whole project each time.
    void checkUndoRedo(const std::wstring& before, const std::wstring& after) {
        for (int round = 0; round < 2; ++round) {
            undo();
            EXPECT_EQ(dump(), before) << "after undo " << round;
            redo();
            EXPECT_EQ(dump(), after) << "after redo " << round;
        }
    }
    void undo() { CommandRegistry::undo(project); }
    void redo() { CommandRegistry::redo(project); }

    boost::shared_ptr<Project> project;
    PreferenceManager* previousTexts = nullptr;
};

}  // namespace vntest
