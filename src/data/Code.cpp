/*
 * Implements the tree that codes form and the values derived from a code's place in it, such as
 * path, coordinate, depth and hash. Downward links are owning lists and upward links weak
 * pointers, and the two are set separately, so a caller that moves a code has to update both
 * sides. Upward walks end at the project's root code or at the null code, a shared object
 * recognised by its address. Where a method needs the owning pointer for a raw one, it asks the
 * code registry, so positions are meaningful only for registered codes.
 */
#include "data/Code.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "Constants.h"
#include "data/CodeRegistry.h"
#include "data/Memo.h"
#include "data/NullDeleter.h"
#include "data/Project.h"
#include "style/SharedStyle.h"
#include "utils/HashCode.h"
#include "utils/VisibleCharacters.h"

namespace {
const std::wstring::size_type PATH_RESERVE = 1000;
}  // namespace

Code::Code() : colour(CLR_CODE_DEFAULT) {}

Code::Code(const std::wstring& name) : name(name), parent(NullCode::getShPtr()), colour(CLR_CODE_DEFAULT) {}

Code::Code(const std::wstring& name, const boost::shared_ptr<Code>& parentCode)
    : name(name), parent(parentCode), colour(parentCode ? parentCode->getColour() : CLR_CODE_DEFAULT) {}

Code::~Code() {
    // A long chain of codes would otherwise be destroyed by nested
    // destructor calls, one stack frame set per level: the subtree is taken
    // apart here, each code that nobody else holds losing its children before
    // it goes.
    std::vector<boost::shared_ptr<Code>> pending(std::make_move_iterator(children.begin()),
                                                 std::make_move_iterator(children.end()));
    children.clear();
    while (!pending.empty()) {
        boost::shared_ptr<Code> code = std::move(pending.back());
        pending.pop_back();
        // A count of 1 means that only this local pointer holds the code, which dies at the end of
        // this pass with its children already moved out. A code held elsewhere keeps its subtree.
        if (code.use_count() == 1) {
            for (auto& child : code->children) pending.push_back(std::move(child));
            code->children.clear();
        }
    }
}

boost::shared_ptr<Code> Code::create(const std::wstring& name, const boost::shared_ptr<Project>& project) {
    auto code = boost::make_shared<Code>(name);
    code->setProject(project);
    return code;
}

boost::shared_ptr<Code> Code::create(const std::wstring& name, const boost::shared_ptr<Code>& parentCode) {
    auto code = boost::make_shared<Code>(name, parentCode);
    if (parentCode) code->setProject(parentCode->getProject());
    return code;
}

void Code::setName(const std::wstring& value) {
    name = value;
}

// A level of 1 gives the grandparent. When the chain ends early, the result is the last link
// reached, which is then empty or expired.
boost::weak_ptr<Code> Code::getParent(int levels) {
    if (levels <= 0) return parent;
    boost::shared_ptr<Code> p = parent.lock();
    if (!p) return parent;
    return p->getParent(levels - 1);
}

void Code::setParent(const boost::shared_ptr<Code>& parentCode) {
    parent = parentCode;
}

void Code::addChild(const boost::shared_ptr<Code>& child, int index) {
    child->setProject(getProject());
    // With three children, -1 and 3 both append, while 1 puts the child between the first and the
    // second.
    if (index < 0 || index >= getChildCount()) {
        children.push_back(child);
        return;
    }
    children.insert(std::next(children.begin(), index), child);
}

int Code::eraseChild(const boost::shared_ptr<Code>& child) {
    // Codes are removed last first when a whole level goes.
    if (!children.empty() && children.back().get() == child.get()) {
        children.pop_back();
        // The size after the pop is the index the child had: the last of three had index 2.
        return static_cast<int>(children.size());
    }
    int i = 0;
    for (auto it = children.begin(); it != children.end(); ++it, ++i) {
        if (it->get() == child.get()) {
            children.erase(it);
            return i;
        }
    }
    return -1;
}

int Code::getIndexOfChild(const boost::shared_ptr<Code>& child) {
    if (!child) return -1;
    int i = 0;
    for (const auto& c : children) {
        if (c.get() == child.get()) return i;
        ++i;
    }
    return -1;
}

boost::shared_ptr<Code> Code::getChild(int index) const {
    if (index < 0 || index >= getChildCount()) return NullCode::getShPtr();
    return *std::next(children.begin(), index);
}

boost::shared_ptr<Code> Code::getChild(const std::wstring& childName) const {
    for (const auto& c : children)
        if (c->name == childName) return c;
    return NullCode::getShPtr();
}

std::list<boost::shared_ptr<Code>> Code::getDescendants() const {
    // Depth first without recursion: trees may be as deep as they are large.
    std::list<boost::shared_ptr<Code>> result;
    using Iterator = std::list<boost::shared_ptr<Code>>::const_iterator;
    std::vector<std::pair<Iterator, Iterator>> stack{{children.begin(), children.end()}};
    while (!stack.empty()) {
        auto& [next, end] = stack.back();
        if (next == end) {
            stack.pop_back();
            continue;
        }
        // The iterator moves on before a level is pushed, because emplace_back may reallocate the
        // stack and leave next and end dangling. The code reference points into a children list
        // and stays valid.
        const boost::shared_ptr<Code>& code = *next++;
        result.push_back(code);
        if (!code->children.empty()) stack.emplace_back(code->children.begin(), code->children.end());
    }
    return result;
}

bool Code::hasChildren(const std::list<boost::weak_ptr<Code>>& codes) {
    for (const auto& w : codes) {
        boost::shared_ptr<Code> c = w.lock();
        if (c && c->hasChildren()) return true;
    }
    return false;
}

boost::shared_ptr<Code> Code::liveParentOrNull() const {
    boost::shared_ptr<Code> p = parent.lock();
    return p ? p : NullCode::getShPtr();
}

bool Code::isProjectRoot(const boost::shared_ptr<Code>& code) const {
    const boost::shared_ptr<Project>& project = getProject();
    return project && code.get() == project->getRootCode().get();
}

bool Code::isDescendantOf(Code* other) {
    const boost::shared_ptr<Code> registered = CodeRegistry::getCode(other);
    const boost::shared_ptr<Code> p = liveParentOrNull();
    // The null code is tested first and ends the climb, so it never counts as an ancestor. If the
    // registry does not know the other code, nothing matches, and the climb runs to the top and
    // yields false.
    if (p.get() == NullCode::getShPtr().get()) return false;
    if (registered && p.get() == registered.get()) return true;
    return p->isDescendantOf(other);
}

int Code::getDepth() const {
    int depth = 0;
    const Code* nullCode = NullCode::getShPtr().get();
    boost::shared_ptr<Code> p = parent.lock();
    while (p && p.get() != nullCode) {
        ++depth;
        p = p->parent.lock();
    }
    return depth;
}

int Code::getHeight() const {
    int height = 0;
    for (const auto& c : children) height = std::max(height, 1 + c->getHeight());
    return height;
}

void Code::clear() {
    // Every list of the subtree is emptied, without recursion.
    std::vector<boost::shared_ptr<Code>> pending(children.begin(), children.end());
    children.clear();
    while (!pending.empty()) {
        const boost::shared_ptr<Code> code = std::move(pending.back());
        pending.pop_back();
        // The children are copied to the work list before their own list is emptied, since that
        // list may hold the last pointer to them. Unlike the destructor, this also empties codes
        // that are held elsewhere.
        pending.insert(pending.end(), code->children.begin(), code->children.end());
        code->children.clear();
    }
}

void Code::setColour(const std::string& text) {
    wxColour parsed;
    parsed.Set(wxString::FromUTF8(text.c_str()));
    colour = parsed;
}

std::wstring Code::getColourString() const {
    if (!colour.IsOk()) return std::wstring();
    // "#RRGGBB", and the alpha after it when the colour is not opaque. Asked
    // for every code whenever a project is saved: no formatting library.
    static constexpr wchar_t HEX[] = L"0123456789ABCDEF";
    std::wstring s(1, L'#');
    const auto put = [&s](unsigned char channel) {
        // The high four bits give the first digit, the low four the second: 200 is 12 * 16 + 8 and
        // becomes C8.
        s += HEX[channel >> 4];
        s += HEX[channel & 0xf];
    };
    put(colour.Red());
    put(colour.Green());
    put(colour.Blue());
    if (colour.Alpha() < wxALPHA_OPAQUE) put(colour.Alpha());
    return s;
}

bool Code::allChildsHaveColour(const wxColour& c) const {
    for (const auto& child : children)
        if (child->colour != c || !child->allChildsHaveColour(c)) return false;
    return true;
}

bool Code::sameColorTree() const {
    return allChildsHaveColour(colour);
}

void Code::appendPath(std::wstring& out) {
    boost::shared_ptr<Code> p = parent.lock();
    // The root's name is left out: B under A under the root gives A, the separator and B.
    if (p && !isProjectRoot(p)) {
        p->appendPath(out);
        out += CODE_PATH_SEPARATOR;
    }
    out += name;
}

std::wstring Code::getPath() {
    std::wstring result;
    result.reserve(PATH_RESERVE);
    appendPath(result);
    return result;
}

std::wstring Code::getDirectory() {
    std::wstring result;
    result.reserve(PATH_RESERVE);
    boost::shared_ptr<Code> p = parent.lock();
    if (p && !isProjectRoot(p)) p->appendPath(result);
    return result;
}

std::wstring Code::getSnippedPath(int maxLength) {
    const int n = maxLength;
    const int nameLength = static_cast<int>(name.size());
    const int sepLength = static_cast<int>(CODE_PATH_SEPARATOR.size());
    const std::wstring ellipsis = ELLIPSIS.ToStdWstring();
    const int ellLength = static_cast<int>(ellipsis.size());
    if (n < nameLength) return VisibleCharacters::cutAtEnd(name, static_cast<size_t>(std::max(0, n)));
    // Below this length not even one character of the directory would fit beside ellipsis,
    // separator and name, so the name stands alone. The test also keeps the remainder computed
    // further down at 1 or more.
    if (n < sepLength + nameLength + ellLength + 1) return name;
    const std::wstring dir = getDirectory();
    const int dirLength = static_cast<int>(dir.size());
    if (n >= sepLength + dirLength + nameLength) {
        if (dir.empty()) return name;
        return dir + CODE_PATH_SEPARATOR + name;
    }
    // With a maximum of 20, a name of 5, a separator of 3 and an ellipsis of 1, there are 11
    // characters left for the directory: 11 + 1 + 3 + 5 = 20.
    const int keep = n - sepLength - nameLength - ellLength;
    // Cut between visible characters: the path may come out shorter than n.
    return VisibleCharacters::leading(dir, static_cast<size_t>(keep)) + ellipsis + CODE_PATH_SEPARATOR + name;
}

std::wstring Code::toString() {
    std::wostringstream out;
    out << name << L" (" << static_cast<const void*>(this) << L")";
    return out.str();
}

// Takes in the parent's hash and the position among the siblings, so the value depends on the tree
// as it stands: moving the code or an ancestor, or inserting an earlier sibling, can change it.
int Code::hashCode() {
    HashCode hash;
    hash.add(wxString(name));
    hash.add(getChildCount());
    const boost::shared_ptr<Code> p = liveParentOrNull();
    hash.add(p->hashCode());
    hash.add(p->getIndexOfChild(CodeRegistry::getCode(this)));
    return hash.getHashCode();
}

void Code::appendCoordinate(std::vector<int>& out) {
    boost::shared_ptr<Code> p = parent.lock();
    if (!p) return;
    // Ancestors append first, so the top level comes first: the second child of the first
    // top-level code gives 1, 2. A code missing from its parent's list gives 0, from index -1.
    if (!isProjectRoot(p)) p->appendCoordinate(out);
    out.push_back(1 + p->getIndexOfChild(CodeRegistry::getCode(this)));
}

std::vector<int> Code::getCoordinate() {
    std::vector<int> result;
    appendCoordinate(result);
    return result;
}

std::vector<int> Code::getReverseIdPath() {
    std::vector<int> result{getId()};
    boost::shared_ptr<Code> q = getParent(0).lock();
    while (q && !isProjectRoot(q)) {
        result.push_back(q->getId());
        q = q->getParent(0).lock();
    }
    return result;
}

// --- NullCode -------------------------------------------------------------

NullCode::NullCode() {
    // The field is set directly because setName does nothing in this class.
    name = L"NullCode";
    setColour(CLR_NO_CODE);
}

NullCode& NullCode::getInstance() {
    static NullCode instance;
    return instance;
}

boost::shared_ptr<Code> NullCode::getShPtr() {
    // The static pointer keeps the use count above zero, so the weak parent links made from it do
    // not expire while the program runs. The deleter is needed because the instance is a static
    // object, not one from the heap.
    static const boost::shared_ptr<Code> ptr(&getInstance(), NullDeleter());
    return ptr;
}

// The climb has to stop here: the null code's parent link is empty and resolves to the null code
// itself, so the inherited version would call itself without end.
int NullCode::hashCode() {
    HashCode hash;
    hash.add(wxString(name));
    return hash.getHashCode();
}

// --- AllMemoCode ----------------------------------------------------------

AllMemoCode::AllMemoCode() {
    setColour(CLR_NO_CODE);
}

int AllMemoCode::hashCode() {
    HashCode hash;
    hash.add(wxString(name));
    return hash.getHashCode();
}

// --- The project's codes --------------------------------------------------

std::list<boost::shared_ptr<Code>> Project::getCodes() {
    const boost::shared_ptr<Code> root = getRootCode();
    if (!root) return {};
    // Depth first, without the root code itself.
    return root->getDescendants();
}
