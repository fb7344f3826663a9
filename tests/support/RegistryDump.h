/*
 * Turns a project into one wide string, so that two projects can be compared as text. dumpProject
 * walks the codes, the project memo, the texts and the groups in that order and leaves the details
 * to dumpMemo and dumpDocument. dumpMemo builds on dumpDocument, because a memo is a document with
 * styles and codings of its own. Only codings are sorted; the rest keeps the order in which the
 * calls return it, so a change of order there shows as a difference.
 */
#pragma once
// A dump of everything a project file stores (codes, texts with their styles,
// codings, comments and memos, groups), for comparing projects.
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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
#include "data/StyleList.h"
#include "data/Text.h"

namespace vntest {

// Everything of a document that the file keeps.
inline std::wstring dumpDocument(const boost::shared_ptr<Document>& doc) {
    std::wostringstream out;
    // The null memo is recognised by its address, not by its content.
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
    // Sorted as text, so the order in which the codings are returned does not count. 10+2 comes
    // before 9+1, which does no harm as long as both dumps sort alike.
    std::sort(codings.begin(), codings.end());
    out << L" codings:";
    for (const auto& c : codings) out << c << L";";
    return out.str();
}

// A memo, with the null memo and an empty memo alike.
inline std::wstring dumpMemo(const boost::shared_ptr<Memo>& memo) {
    // The null test comes first because the later ones dereference the memo. A memo without text
    // that still has a style or a coding is not empty and is dumped in full.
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
            // A member whose object is gone, or which is not a Text, gives a null pointer here and
            // is written as "?", so it still counts in the dump.
            auto t = boost::dynamic_pointer_cast<Text>(m.lock());
            out << L" " << (t ? t->getTitle() : L"?");
        }
        out << L" memo " << dumpMemo(g->getMemo()) << L"\n";
    }
    return out.str();
}

}  // namespace vntest
