#pragma once
// The lines of a block's layout by their offset in the block: a table kept
// sorted by offset, with the lookups of a map. Most blocks of a long text are
// one line, so a table of one line holds it in place; longer ones keep their
// lines in one array on the heap. Lines are mostly added in offset order,
// which appends. While the lines are on the heap, the unused place of the
// single line holds the array's capacity and address.
//
// A line's rectangle has no width: its start or end is a point with the
// line's top and height.
#include <wx/gdicmn.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

// The place of a line's start or end: a rectangle of no width.
struct LineRect {
    int x = 0;
    int y = 0;
    int height = 0;

    LineRect() = default;
    // The rectangle's width is not kept.
    LineRect(const wxRect& rect) : x(rect.x), y(rect.y), height(rect.height) {}
    operator wxRect() const { return wxRect(x, y, 0, height); }
    int GetX() const { return x; }
    int GetY() const { return y; }
    int GetWidth() const { return 0; }
    int GetHeight() const { return height; }
    bool operator==(const LineRect& other) const = default;
};

class LineTable {
public:
    using value_type = std::pair<int, LineRect>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    LineTable() = default;
    LineTable(const LineTable& other) { assign(other); }
    LineTable(LineTable&& other) noexcept { take(other); }
    LineTable& operator=(const LineTable& other) {
        if (this != &other) {
            clear();
            assign(other);
        }
        return *this;
    }
    LineTable& operator=(LineTable&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~LineTable() { release(); }

    iterator begin() { return data(); }
    iterator end() { return data() + held(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + held(); }
    std::size_t size() const { return held(); }
    bool empty() const { return held() == 0; }
    // Keeps the heap array, if any, for the next layout.
    void clear() { setCount(0); }

    iterator lower_bound(int key) {
        return std::lower_bound(begin(), end(), key, [](const value_type& line, int k) { return line.first < k; });
    }
    const_iterator lower_bound(int key) const { return const_cast<LineTable*>(this)->lower_bound(key); }
    iterator upper_bound(int key) {
        return std::upper_bound(begin(), end(), key, [](int k, const value_type& line) { return k < line.first; });
    }
    const_iterator upper_bound(int key) const { return const_cast<LineTable*>(this)->upper_bound(key); }
    iterator find(int key) {
        const iterator it = lower_bound(key);
        return it != end() && it->first == key ? it : end();
    }
    const_iterator find(int key) const { return const_cast<LineTable*>(this)->find(key); }
    std::size_t count(int key) const { return find(key) != end() ? 1 : 0; }

    // As a map's emplace: a line at an offset already held is not replaced.
    std::pair<iterator, bool> emplace(int key, const LineRect& rect) {
        iterator at = end();
        if (held() > 0 && (at - 1)->first >= key) {
            at = lower_bound(key);
            if (at != end() && at->first == key) return {at, false};
        }
        const std::ptrdiff_t index = at - begin();
        grow(held() + 1);
        iterator slot = begin() + index;
        std::move_backward(slot, end(), end() + 1);
        *slot = value_type(key, rect);
        setCount(held() + 1);
        return {slot, true};
    }
    LineRect& operator[](int key) { return emplace(key, LineRect()).first->second; }
    // The lines from `from` to the end go; the iterator after them (the end).
    iterator erase(iterator from, iterator to) {
        const iterator last = std::move(to, end(), from);
        setCount(static_cast<std::size_t>(last - begin()));
        return from;
    }
    iterator erase(iterator at) { return erase(at, at + 1); }

    bool operator==(const LineTable& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    // The high bit of `used` tells that the lines are on the heap; the
    // array's address then stands in the place of the single line.
    static constexpr std::uint32_t ON_HEAP = 0x80000000u;
    bool onHeap() const { return (used & ON_HEAP) != 0; }
    std::size_t held() const { return used & ~ON_HEAP; }
    void setCount(std::size_t n) { used = (used & ON_HEAP) | static_cast<std::uint32_t>(n); }
    value_type* heap() const {
        if (!onHeap()) return nullptr;
        value_type* array = nullptr;
        std::memcpy(&array, &one.second, sizeof array);
        return array;
    }
    void setHeap(value_type* array, std::size_t capacity) {
        std::memcpy(&one.second, &array, sizeof array);
        one.first = static_cast<int>(capacity);
        used |= ON_HEAP;
    }
    value_type* data() { return onHeap() ? heap() : &one; }
    const value_type* data() const { return onHeap() ? heap() : &one; }
    void grow(std::size_t wanted) {
        const std::size_t room = onHeap() ? static_cast<std::size_t>(one.first) : 1;
        if (wanted <= room) return;
        const std::size_t next = std::max<std::size_t>(wanted, room * 2);
        auto* array = new value_type[next];
        std::copy(begin(), end(), array);
        delete[] heap();
        setHeap(array, next);
    }
    void assign(const LineTable& other) {
        grow(other.held());
        std::copy(other.begin(), other.end(), begin());
        setCount(other.held());
    }
    void take(LineTable& other) {
        one = other.one;
        used = other.used;
        other.used = 0;
        other.one = value_type(0, LineRect());
    }
    void release() {
        delete[] heap();
        used = 0;
        one = value_type(0, LineRect());
    }

    std::uint32_t used = 0;
    value_type one{0, LineRect()};
};
