#pragma once
// A hash map from a 64-bit key (a cell's column and row, a pair of codes, an
// item id) to a small value, held in one array: open addressing with linear
// probing, at most half full (or MaxLoadPercent), and removal by shifting
// the following entries back, so there are no tombstones. A full statistics
// calculation files hundreds of thousands of cells; a node-based map pays a
// heap block for each, and a walk over them misses the cache at every step.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace vn::statistics {

// A value type that sets one of its values aside to mark a free slot
// (`unused()`, never stored) saves the slot its flag.
template <class V>
concept MarksFreeSlots = requires(const V& v) {
    { V::unused() } -> std::same_as<V>;
    { v == v } -> std::convertible_to<bool>;
};

template <class V>
struct CellKeySlot {
    std::uint64_t key = 0;
    V value{};
    bool used = false;

    bool isUsed() const { return used; }
    void take(std::uint64_t k) {
        used = true;
        key = k;
        value = V();
    }
    void free() { used = false; }
};

// Packed: with a four-byte value a slot takes twelve bytes.
#pragma pack(push, 4)
template <MarksFreeSlots V>
struct CellKeySlot<V> {
    std::uint64_t key = 0;
    V value = V::unused();

    bool isUsed() const { return !(value == V::unused()); }
    void take(std::uint64_t k) {
        key = k;
        value = V();
    }
    void free() { value = V::unused(); }
};
#pragma pack(pop)

template <class V, unsigned MaxLoadPercent = 50>
class CellKeyMap {
    static_assert(MaxLoadPercent >= 10 && MaxLoadPercent <= 90);

public:
    std::size_t size() const { return count; }
    // The number of slots; the map grows before more than MaxLoadPercent of
    // them are used.
    std::size_t capacity() const { return slots.size(); }
    bool empty() const { return count == 0; }

    V* find(std::uint64_t key) {
        if (count == 0) return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (!slot.isUsed()) return nullptr;
            if (slot.key == key) return &slot.value;
        }
    }
    const V* find(std::uint64_t key) const { return const_cast<CellKeyMap*>(this)->find(key); }

    // The value at the key, value-initialised when the key is new; second
    // tells whether it is. The pointer holds until the next insertion.
    std::pair<V*, bool> emplace(std::uint64_t key) {
        if ((count + 1) * 100 > slots.size() * MaxLoadPercent) grow();
        for (std::size_t i = home(key);; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (!slot.isUsed()) {
                slot.take(key);
                ++count;
                return {&slot.value, true};
            }
            if (slot.key == key) return {&slot.value, false};
        }
    }
    V& operator[](std::uint64_t key) { return *emplace(key).first; }

    bool erase(std::uint64_t key) {
        if (count == 0) return false;
        std::size_t i = home(key);
        for (;; i = (i + 1) & mask) {
            if (!slots[i].isUsed()) return false;
            if (slots[i].key == key) break;
        }
        slots[i].free();
        --count;
        // Entries after the hole move back into it unless their home lies
        // cyclically after the hole, up to their place.
        for (std::size_t j = (i + 1) & mask; slots[j].isUsed(); j = (j + 1) & mask) {
            const std::size_t k = home(slots[j].key);
            const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (stays) continue;
            slots[i] = std::move(slots[j]);
            slots[j].free();
            i = j;
        }
        return true;
    }

    // Empties the map and keeps its room (for a scratch map used over and
    // over).
    void clear() {
        if (count == 0) return;
        if (const int byte = freeSlotByte(); byte >= 0)
            std::memset(static_cast<void*>(slots.data()), byte, slots.size() * sizeof(Slot));
        else
            for (Slot& slot : slots) slot.free();
        count = 0;
    }
    // Empties the map and gives its room back.
    void release() {
        slots = {};
        mask = 0;
        count = 0;
    }
    // Room for n keys without growing.
    void reserve(std::size_t n) {
        std::size_t wanted = 16;
        while (wanted * MaxLoadPercent < n * 100) wanted *= 2;
        if (wanted > slots.size()) rehash(wanted);
    }

    // Starts fetching the slot where the key's search begins, for a run of
    // insertions that knows its keys ahead.
    void prefetch(std::uint64_t key) const {
        if (!slots.empty()) __builtin_prefetch(&slots[home(key)], 1);
    }

    // Calls f(key, value) for every entry, in no particular order.
    template <class F>
    void forEach(F&& f) const {
        for (const Slot& slot : slots)
            if (slot.isUsed()) f(slot.key, slot.value);
    }

private:
    using Slot = CellKeySlot<V>;

    // The byte every byte of a free slot can be set to (the key of a free
    // slot does not matter), -1 when there is none: the map is then emptied
    // by filling its array.
    static int freeSlotByte() {
        if constexpr (!std::is_trivially_copyable_v<Slot>) {
            return -1;
        } else {
            Slot slot;
            slot.key = ~std::uint64_t(0);
            slot.free();
            unsigned char bytes[sizeof(Slot)];
            std::memcpy(bytes, &slot, sizeof(Slot));
            for (unsigned char byte : bytes)
                if (byte != bytes[0]) return -1;
            return bytes[0];
        }
    }

    // Keys that differ in their last four bits only have neighbouring
    // homes: the cells of one row (the column in the low half of the key)
    // filled in order land next to one another instead of all over the
    // array. The blocks of sixteen are spread by Fibonacci hashing, which
    // brings both halves of the key into the top bits.
    std::size_t home(std::uint64_t key) const {
        const std::uint64_t block = ((key >> 4) * 0x9E3779B97F4A7C15ull) >> shift;
        return static_cast<std::size_t>((block << 4) | (key & 15u)) & mask;
    }
    void grow() { rehash(slots.empty() ? 16 : slots.size() * 2); }
    void rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(slots);
        slots.assign(capacity, Slot());
        mask = capacity - 1;
        shift = 64;
        for (std::size_t c = capacity; c > 1; c /= 2) --shift;
        count = 0;
        for (Slot& slot : old)
            if (slot.isUsed()) *emplace(slot.key).first = std::move(slot.value);
    }

    std::vector<Slot> slots;
    std::size_t mask = 0;
    unsigned shift = 64;
    std::size_t count = 0;
};

}  // namespace vn::statistics
