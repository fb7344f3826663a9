#pragma once
// Owner of the codes of every project: per project the list of every code
// below the root, in the order of entry (the tree order lives in the codes'
// children). Codes enter and leave a project only through here.
//
// Scope flag of an observer: true = told only of codes of the active project;
// false = told of the codes of every project.
#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Code.h"
#include "data/CodeRegistryObserver.h"

class Project;

class CodeRegistry {
public:
    CodeRegistry() = delete;

    // The registry's shared pointer for the code object: the null code for a
    // null pointer, the all-memos code for that code, otherwise the entry of
    // the code's project list; empty when the list does not hold it.
    static boost::shared_ptr<Code> getCode(Code* code);
    static boost::shared_ptr<Code> getNullCode();
    static boost::shared_ptr<Code> getRecent() { return recentCode; }
    static void setRecent(const boost::shared_ptr<Code>& code) { recentCode = code; }

    // Appends the code to its own project's list and makes it the recent
    // code; no duplicate check, no notification.
    static void insert(const boost::shared_ptr<Code>& code);
    // A code under the parent, entered into its children at the index (-1 =
    // at the end); with notify, afterCreateCode (code) and afterUpdateCode
    // (parent, CHILDREN). Read the new code with getRecent().
    static void create(const boost::shared_ptr<Code>& parent, const std::wstring& name, int index, bool notify);
    // A code of the project in no tree yet.
    static void create(const std::wstring& name, const boost::shared_ptr<Project>& project, bool notify);
    // The name in UTF-8.
    static void create(const std::string& name, const boost::shared_ptr<Project>& project, bool notify);
    // Removes the code with its whole subtree, children first.
    static void remove(const boost::shared_ptr<Code>& code);
    // Removes every code of the project with notifications and resets the
    // project memo.
    static void clear(const boost::shared_ptr<Project>& project);
    // Drops the project's codes at once, silently, and resets the project
    // memo.
    static void bulkClear(const boost::shared_ptr<Project>& project);
    // The title, or title_1, title_2, ...: the first that no direct child of
    // the parent bears.
    static std::wstring testTitle(const std::wstring& title, const boost::shared_ptr<Code>& parent);
    // After codes were appended to a parent whose first n children are its
    // earlier ones: each later child that has a namesake among the first n is
    // merged into it through a merge command (defined with the code
    // commands, CodeCommand.cpp).
    static void mergeAddedCodes(int n, const boost::shared_ptr<Code>& parent);

    static void enregisterObserver(CodeRegistryObserver& observer, bool activeProjectOnly);
    static void deregisterObserver(CodeRegistryObserver& observer);

    static void createNotification(Code* code);
    static void updateNotification(Code* code, Code::Property property);
    static void beforeDeleteNotification(Code* code);
    static void afterDeleteNotification(Code* code);

private:
    template <class Call>
    static void notify(Code* code, Call call);

    using CodeList = std::list<boost::shared_ptr<Code>>;
    // The entry of one registration: the project it was made under and its
    // place in that project's list.
    struct Registration {
        const Project* project;
        CodeList::iterator entry;
    };
    // The registration of the code under its current project, if any.
    static const Registration* findRegistration(const Code* code);
    static void eraseRegistration(const Code* code);
    // Starts removing one code: takes it from its parent; false when it is
    // not registered.
    static bool beginRemove(const boost::shared_ptr<Code>& code);
    static void endRemove(const boost::shared_ptr<Code>& code);

    static std::map<boost::shared_ptr<Project>, CodeList> registeredCodes;
    // Every registration of a code, in the order they were made, so that
    // look-ups and removal take constant time.
    static std::unordered_map<const Code*, std::vector<Registration>> registrations;
    static std::map<CodeRegistryObserver*, bool> registeredObservers;
    static boost::shared_ptr<Code> recentCode;
};
