#pragma once
// A map from objects' addresses to small values, in one array with open
// addressing: an entry takes no allocation of its own, and a lookup reads a
// slot or two of one array instead of a bucket and a node somewhere else on
// the heap. Registries that file every document of a large project by its
// address look them up and enter them this way.
//
// References to values stay valid until the next insertion or erasure.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Key, class Value>
class AddressMap {
public:
    std::size_t size() const { return used + (hasNull ? 1 : 0); }
    bool empty() const { return size() == 0; }

    Value* find(const Key* key) {
        if (key == nullptr) return hasNull ? &nullValue : nullptr;
        if (slots.empty()) return nullptr;
        Slot& slot = slots[slotOf(key)];
        return slot.key == key ? &slot.value : nullptr;
    }
    const Value* find(const Key* key) const { return const_cast<AddressMap*>(this)->find(key); }
    std::size_t count(const Key* key) const { return find(key) != nullptr ? 1 : 0; }
    // Asks memory for the slot a lookup of the key reads first, every line
    // of it. Changes nothing.
    void prefetch(const Key* key) const {
        if (key == nullptr || slots.empty()) return;
        const char* slot = reinterpret_cast<const char*>(&slots[homeOf(key)]);
        __builtin_prefetch(slot);
        if constexpr (sizeof(Slot) > 64) __builtin_prefetch(slot + sizeof(Slot) - 1);
    }

    // Room for this many keys without growing.
    void reserve(std::size_t keys) {
        std::size_t size = slots.empty() ? 16 : slots.size();
        while (size < keys * 2) size *= 2;
        if (size > slots.size()) grow(size);
    }

    // The key's value, entered value-initialised when missing.
    Value& operator[](const Key* key) {
        if (key == nullptr) {
            if (!hasNull) nullValue = Value();
            hasNull = true;
            return nullValue;
        }
        // At most half the slots in use.
        if ((used + 1) * 2 > slots.size()) grow(slots.empty() ? 16 : slots.size() * 2);
        Slot& slot = slots[slotOf(key)];
        if (slot.key != key) {
            slot.key = key;
            slot.value = Value();
            ++used;
        }
        return slot.value;
    }

    // False when the key was not there.
    bool erase(const Key* key) {
        if (key == nullptr) {
            const bool had = hasNull;
            hasNull = false;
            nullValue = Value();
            return had;
        }
        if (slots.empty()) return false;
        std::size_t hole = slotOf(key);
        if (slots[hole].key != key) return false;
        // The entries after the hole up to the next empty slot move back
        // into it where their own slot allows: no entry is ever left behind
        // an empty slot on its way from its slot.
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = (hole + 1) & mask; slots[at].key != nullptr; at = (at + 1) & mask) {
            const std::size_t home = homeOf(slots[at].key);
            // Movable when its home does not lie in (hole, at], cyclically.
            const bool movable = hole <= at ? (home <= hole || home > at) : (home <= hole && home > at);
            if (movable) {
                slots[hole] = std::move(slots[at]);
                hole = at;
            }
        }
        slots[hole] = Slot();
        --used;
        return true;
    }

    void clear() {
        slots.clear();
        used = 0;
        shift = 64;
        hasNull = false;
        nullValue = Value();
    }

private:
    struct Slot {
        const Key* key = nullptr;
        Value value{};
    };

    std::size_t homeOf(const Key* key) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9e3779b97f4a7c15ULL) >> shift);
    }
    // The key's slot, or the empty one where it would go.
    std::size_t slotOf(const Key* key) const {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = homeOf(key);
        while (slots[at].key != key && slots[at].key != nullptr) at = (at + 1) & mask;
        return at;
    }
    // `size`: a power of two, larger than now.
    void grow(std::size_t size) {
        std::vector<Slot> old = std::move(slots);
        slots.resize(size);
        shift = 64;
        for (std::size_t s = size; s > 1; s >>= 1) --shift;
        for (Slot& slot : old) {
            if (slot.key != nullptr) slots[slotOf(slot.key)] = std::move(slot);
        }
    }

    std::vector<Slot> slots;  // a power of two long, or empty
    std::size_t used = 0;
    int shift = 64;
    bool hasNull = false;
    Value nullValue{};
};
