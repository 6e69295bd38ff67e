/*
 * Converts between hex text and bytes, and takes apart decoded value graphs so that their
 * reference counts can reach zero. The graph walk goes depth first, sharing one set of visited
 * addresses across the recursion, and empties each container only after its children have been
 * walked. The graph is therefore unusable afterwards, so check its contents before cutting it.
 */
#pragma once
// Helpers shared by the AMF3 tests.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/amf/Fields.h"
#include "platform/amf/Value.h"

namespace vt::amf::test {

inline std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    // Testing i + 1 also stops an empty string at once and drops an unpaired last digit: "0a2"
    // gives the single byte 0x0a.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::string toHex(const std::vector<uint8_t>& b) {
    static const char d[] = "0123456789abcdef";
    std::string s;
    for (uint8_t c : b) {
        // High half first, so 0xaf becomes "af" and fromHex reads it back.
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// Decoded graphs may refer back to themselves (reference cycles); tests cut them so nothing leaks.
// Typed instances get their members reset; `typed` may first walk records that hold further records.
inline void cutCycles(const Value& v, std::set<const void*>& seen,
                      const std::function<void(const TypedPtr&)>& typed = {}) {
    // True only on the first visit; marking a node before its children are walked is what ends the
    // recursion on a cycle.
    auto visit = [&](const void* p) { return seen.insert(p).second; };
    switch (v.type()) {
        case Type::Array: {
            auto a = v.asArray();
            if (!visit(a.get())) return;
            for (auto& e : a->dense) cutCycles(e, seen, typed);
            for (auto& [k, e] : a->assoc) cutCycles(e, seen, typed);
            // Clearing before the loops would lose the only path to cycles deeper down.
            a->dense.clear();
            a->assoc.clear();
            break;
        }
        case Type::Object: {
            auto o = v.asObject();
            if (!visit(o.get())) return;
            o->forEach([&](std::string_view, const Value& e) { cutCycles(e, seen, typed); });
            o->clearValues();
            break;
        }
        case Type::VectorObject: {
            auto o = v.asVectorObject();
            if (!visit(o.get())) return;
            for (auto& e : o->items) cutCycles(e, seen, typed);
            o->items.clear();
            break;
        }
        case Type::Dictionary: {
            auto d = v.asDictionary();
            if (!visit(d.get())) return;
            for (auto& [k, e] : d->entries) {
                cutCycles(k, seen, typed);
                cutCycles(e, seen, typed);
            }
            d->entries.clear();
            break;
        }
        case Type::Typed: {
            auto t = v.asTyped();
            if (!visit(t.get())) return;
            // Runs before the reset below, while the record's listed members still hold their
            // values; the walk itself descends only into dynamicMembers.
            if (typed) typed(t);
            for (auto& [k, e] : t->dynamicMembers) cutCycles(e, seen, typed);
            Fields f;
            t->fields(f);
            for (size_t i = 0; i < f.size(); ++i) f[i].reset(f[i].addr);
            t->dynamicMembers.clear();
            break;
        }
        default: break;
    }
}
inline void cutCycles(const Value& v, const std::function<void(const TypedPtr&)>& typed = {}) {
    std::set<const void*> seen;
    cutCycles(v, seen, typed);
}

}  // namespace vt::amf::test
