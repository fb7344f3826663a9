#include "data/CodeRegistry.h"

#include "data/Memo.h"
#include "data/ObserverMap.h"
#include "data/Project.h"
#include "utils/Converter.h"

std::map<boost::shared_ptr<Project>, std::list<boost::shared_ptr<Code>>> CodeRegistry::registeredCodes;
std::map<CodeRegistryObserver*, bool> CodeRegistry::registeredObservers;
boost::shared_ptr<Code> CodeRegistry::recentCode;

boost::shared_ptr<Code> CodeRegistry::getCode(Code* code) {
    if (!code) return NullCode::getShPtr();
    const boost::shared_ptr<Project>& project = code->getProject();
    if (project) {
        const boost::shared_ptr<Code> memoCode = project->getMemoCode();
        if (memoCode && memoCode.get() == code) return memoCode;
    }
    auto entry = registeredCodes.find(project);
    if (entry == registeredCodes.end()) return {};
    for (const auto& c : entry->second)
        if (c.get() == code) return c;
    return {};
}

boost::shared_ptr<Code> CodeRegistry::getNullCode() {
    return NullCode::getShPtr();
}

void CodeRegistry::insert(const boost::shared_ptr<Code>& code) {
    registeredCodes[code->getProject()].push_back(code);
    recentCode = code;
}

void CodeRegistry::create(const boost::shared_ptr<Code>& parent, const std::wstring& name, int index, bool notify) {
    const boost::shared_ptr<Code> code = Code::create(name, parent);
    insert(code);
    parent->addChild(code, index);
    if (notify) {
        createNotification(code.get());
        updateNotification(parent.get(), Code::CHILDREN);
    }
}

void CodeRegistry::create(const std::wstring& name, const boost::shared_ptr<Project>& project, bool notify) {
    const boost::shared_ptr<Code> code = Code::create(name, project);
    insert(code);
    if (notify) createNotification(code.get());
}

void CodeRegistry::create(const std::string& name, const boost::shared_ptr<Project>& project, bool notify) {
    create(Converter::str2wstr(name), project, notify);
}

void CodeRegistry::remove(const boost::shared_ptr<Code>& codeArg) {
    // Held here: the argument may be the very list entry that is erased.
    const boost::shared_ptr<Code> code = codeArg;
    if (!code) return;
    auto entry = registeredCodes.find(code->getProject());
    if (entry == registeredCodes.end()) return;
    std::list<boost::shared_ptr<Code>>& codes = entry->second;
    auto it = codes.begin();
    while (it != codes.end() && it->get() != code.get()) ++it;
    if (it == codes.end()) return;

    if (boost::shared_ptr<Code> parent = code->getParent(0).lock()) {
        parent->eraseChild(code);
        updateNotification(parent.get(), Code::CHILDREN);
    }
    const int childCount = code->getChildCount();
    for (int i = 0; i < childCount; ++i) remove(code->getChild(0));

    beforeDeleteNotification(code.get());
    // Observers may have changed the list meanwhile: find the entry again.
    auto again = registeredCodes.find(code->getProject());
    if (again != registeredCodes.end()) {
        auto& list = again->second;
        for (auto i = list.begin(); i != list.end(); ++i) {
            if (i->get() == code.get()) {
                list.erase(i);
                break;
            }
        }
    }
    afterDeleteNotification(code.get());
}

void CodeRegistry::clear(const boost::shared_ptr<Project>& project) {
    const boost::shared_ptr<Code> root = project->getRootCode();
    if (root) {
        const int n = root->getChildCount();
        for (int i = 0; i < n; ++i) remove(root->getChild(n - 1 - i));
    }
    if (const boost::shared_ptr<Code> memoCode = project->getMemoCode()) memoCode->setMemo(NullMemo::getShPtr());
}

void CodeRegistry::bulkClear(const boost::shared_ptr<Project>& project) {
    registeredCodes.erase(project);
    if (recentCode && recentCode->getProject() == project) recentCode.reset();
    if (const boost::shared_ptr<Code> root = project->getRootCode()) root->clear();
    if (const boost::shared_ptr<Code> memoCode = project->getMemoCode()) memoCode->setMemo(NullMemo::getShPtr());
}

std::wstring CodeRegistry::testTitle(const std::wstring& title, const boost::shared_ptr<Code>& parent) {
    std::wstring candidate = title;
    const Code* nullCode = NullCode::getShPtr().get();
    int counter = 0;
    while (parent->getChild(candidate).get() != nullCode) {
        ++counter;
        candidate = title + L"_" + std::to_wstring(counter);
    }
    return candidate;
}

void CodeRegistry::enregisterObserver(CodeRegistryObserver& observer, bool activeProjectOnly) {
    vn::observers::enter(registeredObservers, observer, activeProjectOnly);
}

void CodeRegistry::deregisterObserver(CodeRegistryObserver& observer) {
    vn::observers::remove(registeredObservers, observer);
}

template <class Call>
void CodeRegistry::notify(Code* code, Call call) {
    const Project* project = code ? code->getProject().get() : nullptr;
    const bool isActive = project == Project::getActiveProject().get();
    vn::observers::forEach(
        registeredObservers, [isActive](bool activeOnly) { return !activeOnly || isActive; }, call);
}

void CodeRegistry::createNotification(Code* code) {
    notify(code, [code](CodeRegistryObserver* o) { o->afterCreateCode(code); });
}

void CodeRegistry::updateNotification(Code* code, Code::Property property) {
    notify(code, [code, property](CodeRegistryObserver* o) { o->afterUpdateCode(code, property); });
}

void CodeRegistry::beforeDeleteNotification(Code* code) {
    notify(code, [code](CodeRegistryObserver* o) { o->beforeDeleteCode(code); });
}

void CodeRegistry::afterDeleteNotification(Code* code) {
    notify(code, [code](CodeRegistryObserver* o) { o->afterDeleteCode(code); });
}
