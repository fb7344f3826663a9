/*
 * Keeps a list of owning pointers per project and beside it an index from a code's address to its
 * place in that list, so a raw pointer can be turned back into the owning one without searching
 * the list. Insertion and removal must change both together. Creating and removing also keep the
 * parent's children list in step and can tell the observers, while bulkClear drops a project's
 * entries without sending those notices. The state is static, one registry for the whole program.
 */
#include "data/CodeRegistry.h"

#include "data/Memo.h"
#include "data/ObserverMap.h"
#include "data/Project.h"
#include "utils/Converter.h"

std::map<boost::shared_ptr<Project>, std::list<boost::shared_ptr<Code>>> CodeRegistry::registeredCodes;
// Each record holds the project and a list iterator, which stays valid while other entries come
// and go in a std::list.
std::unordered_map<const Code*, std::vector<CodeRegistry::Registration>> CodeRegistry::registrations;
std::map<CodeRegistryObserver*, bool> CodeRegistry::registeredObservers;
boost::shared_ptr<Code> CodeRegistry::recentCode;

// Null gives the null code, and the project's memo code is answered from the project because it is
// in no list. A code that is not registered gives an empty pointer, so callers have to allow for
// it.
boost::shared_ptr<Code> CodeRegistry::getCode(Code* code) {
    if (!code) return NullCode::getShPtr();
    const boost::shared_ptr<Project>& project = code->getProject();
    if (project) {
        const boost::shared_ptr<Code> memoCode = project->getMemoCode();
        if (memoCode && memoCode.get() == code) return memoCode;
    }
    const Registration* registration = findRegistration(code);
    return registration != nullptr ? *registration->entry : boost::shared_ptr<Code>();
}

const CodeRegistry::Registration* CodeRegistry::findRegistration(const Code* code) {
    auto found = registrations.find(code);
    if (found == registrations.end()) return nullptr;
    const Project* project = code->getProject().get();
    for (const Registration& registration : found->second) {
        if (registration.project == project) return &registration;
    }
    return nullptr;
}

void CodeRegistry::eraseRegistration(const Code* code) {
    auto found = registrations.find(code);
    if (found == registrations.end()) return;
    const Project* project = code->getProject().get();
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->project != project) continue;
        auto owner = registeredCodes.find(code->getProject());
        // The list entry goes before the record that holds the iterator to it. This may drop the
        // last pointer to the code, so the caller has to hold one.
        if (owner != registeredCodes.end()) owner->second.erase(it->entry);
        list.erase(it);
        break;
    }
    if (list.empty()) registrations.erase(found);
}

boost::shared_ptr<Code> CodeRegistry::getNullCode() {
    return NullCode::getShPtr();
}

void CodeRegistry::insert(const boost::shared_ptr<Code>& code) {
    // The project must be set on the code beforehand, as it picks the list and marks the record.
    CodeList& list = registeredCodes[code->getProject()];
    list.push_back(code);
    registrations[code.get()].push_back({code->getProject().get(), std::prev(list.end())});
    recentCode = code;
}

void CodeRegistry::create(const boost::shared_ptr<Code>& parent, const std::wstring& name, int index, bool notify) {
    const boost::shared_ptr<Code> code = Code::create(name, parent);
    insert(code);
    parent->addChild(code, index);
    // By now the code is both registered and among the parent's children, so observers can look up
    // its owner and position.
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
    if (!code || !beginRemove(code)) return;
    // The subtree goes depth first, each code after its children, without
    // recursion: a chain of codes may be as deep as it is long.
    struct Frame {
        boost::shared_ptr<Code> code;
        // Counted when the frame is pushed, which bounds the loop whatever observers do to the
        // children meanwhile.
        int childrenLeft;
    };
    std::vector<Frame> stack{{code, code->getChildCount()}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.childrenLeft > 0) {
            --frame.childrenLeft;
            // The first child each time, since beginRemove takes it out of the list. For A with
            // children B and D, and C under B, the deletions are announced as C, B, D, A.
            const boost::shared_ptr<Code> child = frame.code->getChild(0);
            // The push may move the stack's frames, so frame is not used after it.
            if (beginRemove(child)) stack.push_back({child, child->getChildCount()});
            continue;
        }
        const boost::shared_ptr<Code> done = std::move(frame.code);
        stack.pop_back();
        endRemove(done);
    }
}

bool CodeRegistry::beginRemove(const boost::shared_ptr<Code>& code) {
    // An unregistered code is refused before its parent is touched.
    if (findRegistration(code.get()) == nullptr) return false;
    if (boost::shared_ptr<Code> parent = code->getParent(0).lock()) {
        parent->eraseChild(code);
        updateNotification(parent.get(), Code::CHILDREN);
    }
    return true;
}

void CodeRegistry::endRemove(const boost::shared_ptr<Code>& code) {
    beforeDeleteNotification(code.get());
    // Observers may have changed the registrations meanwhile: look it up again.
    eraseRegistration(code.get());
    // The registry has let go of the code, but the caller's pointer keeps it alive for the
    // observers.
    afterDeleteNotification(code.get());
}

void CodeRegistry::clear(const boost::shared_ptr<Project>& project) {
    const boost::shared_ptr<Code> root = project->getRootCode();
    if (root) {
        // The last code first.
        const CodeList children = root->getChildren();
        // The loop runs over a copy because remove changes the root's own list.
        for (auto it = children.rbegin(); it != children.rend(); ++it) remove(*it);
    }
    if (const boost::shared_ptr<Code> memoCode = project->getMemoCode()) memoCode->setMemo(NullMemo::getShPtr());
}

void CodeRegistry::bulkClear(const boost::shared_ptr<Project>& project) {
    if (auto entry = registeredCodes.find(project); entry != registeredCodes.end()) {
        for (const auto& code : entry->second) {
            // The index is cleaned while the list still stands, as its records hold iterators into
            // that list, which the erase below makes invalid.
            auto found = registrations.find(code.get());
            if (found == registrations.end()) continue;
            auto& list = found->second;
            for (auto it = list.begin(); it != list.end();) {
                it = it->project == project.get() ? list.erase(it) : std::next(it);
            }
            if (list.empty()) registrations.erase(found);
        }
        registeredCodes.erase(entry);
    }
    // This pointer would otherwise keep one code of the cleared project alive.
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
        // The number goes on the original title: with A and A_1 taken, the result is A_2 and not
        // A_1_1.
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
    // Observers entered for the active project only are passed over when the code belongs to
    // another one.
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
