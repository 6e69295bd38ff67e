#include "app/text/StringTableChs.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vt {

namespace {
// Size spelled out: deducing it from over a thousand initialisers exceeds clang's nesting limit.
constexpr size_t kFieldCount = 0
#define VT_TEXT(key, text) +1
#include "app/text/StringTableChsTexts.inc"
#undef VT_TEXT
    ;
constexpr std::array<StringTableChs::Field, kFieldCount> kFields = {{
#define VT_TEXT(key, text) StringTableChs::Field{#key, &StringTableChs::key},
#include "app/text/StringTableChsTexts.inc"
#undef VT_TEXT
}};

// Open-addressed hash index of the keys (FNV-1a, linear probing), built once: a lookup hashes the key once and
// compares it in full about once, where a binary search would compare long shared prefixes a dozen times.
constexpr size_t kSlots = 4096;
static_assert(kSlots >= 2 * kFields.size(), "keep the index at most half full");
constexpr uint16_t kEmpty = 0xFFFF;

uint32_t hashKey(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

const std::array<uint16_t, kSlots>& keyIndex() {
    static const auto index = [] {
        std::array<uint16_t, kSlots> slots;
        slots.fill(kEmpty);
        for (size_t i = 0; i < kFields.size(); ++i) {
            size_t at = hashKey(kFields[i].name) & (kSlots - 1);
            while (slots[at] != kEmpty) at = (at + 1) & (kSlots - 1);
            slots[at] = static_cast<uint16_t>(i);
        }
        return slots;
    }();
    return index;
}

const std::array<StringTableChs::Field, kFields.size()>& sortedFields() {
    static const auto sorted = [] {
        auto s = kFields;
        std::sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        return s;
    }();
    return sorted;
}
}  // namespace

std::span<const StringTableChs::Field> StringTableChs::fieldList() { return kFields; }

std::span<const StringTableChs::Field> StringTableChs::fieldsByName() { return sortedFields(); }

const StringTableChs::Field* StringTableChs::findField(std::string_view name) {
    const auto& slots = keyIndex();
    for (size_t at = hashKey(name) & (kSlots - 1);; at = (at + 1) & (kSlots - 1)) {
        const uint16_t i = slots[at];
        if (i == kEmpty) return nullptr;
        if (kFields[i].name == name) return &kFields[i];
    }
}

}  // namespace vt
