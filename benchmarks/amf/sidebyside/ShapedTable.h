#pragma once
// The table the side-by-side benchmark decodes, in the shape of the client's real design tables: a typed root
// with one sealed member, a dense array of 20,000 typed rows of ten sealed members (names in bytewise order, as
// the other library sorts them):
//   atk, crit, def  doubles
//   attr            an anonymous dynamic object of six members "1".."6" holding doubles
//   desc            a text of 56 to 60 Chinese characters, unique to its row
//   id              "hero_00000", "hero_00001", ...
//   level, star     small integers
//   name            a name of 5 to 7 Chinese characters, unique to its row
//   tags            a dense array of four texts from a pool of 24
// Traits go inline once, then by reference: 420,002 values, 60,002 object-table entries and 60,043 texts in all
// (about 6 MB of AMF3).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/amf/Codec.h"

namespace vt::amf::bench {

constexpr size_t kShapedRows = 20000;
inline const char* const kShapedRootClass = "vt.bench.HeroTable";
inline const char* const kShapedRowClass = "vt.bench.HeroRow";

// What one row holds, built once and turned into each library's values.
struct ShapedRow {
    double atk, crit, def;
    double attr[6];
    std::string desc, id, name;
    int32_t level, star;
    std::string tags[4];
};

inline std::string shapedPoolText(size_t k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "skill_tag_%02zu", k);
    return buf;
}

inline ShapedRow shapedRow(size_t i) {
    static const char* const syllables[] = {"烈", "焰", "斩", "青", "龙", "白", "虎", "玄", "武", "朱", "雀", "天",
                                            "剑", "客", "云", "霄", "风", "雷", "破", "军", "星", "月", "影", "魂"};
    // The row's number in the first characters makes each text its row's own; the rest is drawn from a seed.
    uint64_t seed = 0x9e3779b97f4a7c15ull * (i + 1);
    auto pick = [&] {
        seed ^= seed >> 29;
        seed *= 0xbf58476d1ce4e5b9ull;
        return syllables[(seed >> 40) % 24];
    };
    auto digits = [&](std::string& s, size_t n) {
        for (size_t k = 0; k < 5; ++k, n /= 24) s += syllables[n % 24];
    };
    ShapedRow r;
    r.atk = 200 + static_cast<double>(i) * 0.75;
    r.crit = 0.05 + static_cast<double>(i % 10) * 0.01;
    r.def = 150.5 + static_cast<double>(i);
    for (size_t k = 0; k < 6; ++k) r.attr[k] = 1000 + static_cast<double>(i) * 1.5 + static_cast<double>(k) * 0.125;
    digits(r.desc, i);
    for (size_t k = 5, n = 56 + i % 5; k < n; ++k) r.desc += pick();
    char buf[32];
    std::snprintf(buf, sizeof buf, "hero_%05zu", i);
    r.id = buf;
    digits(r.name, i * 7 + 3);
    for (size_t k = 5, n = 5 + i % 3; k < n; ++k) r.name += pick();
    r.level = static_cast<int32_t>(i % 120);
    r.star = static_cast<int32_t>(i % 7);
    // The first six rows name the whole pool; later rows take four of it in an order no other row has (the
    // other library writes an array equal to one it wrote before as a reference, which ours does not).
    const size_t pick4[4] = {i % 24, i / 24 % 24, (i * 5 + 7) % 24, (i * 11 + 3) % 24};
    for (size_t k = 0; k < 4; ++k) r.tags[k] = shapedPoolText(i < 6 ? i * 4 + k : pick4[k]);
    return r;
}

inline Value shapedRowValue(const ShapedRow& r) {
    ObjectPtr attr = makeObject();
    attr->setDynamic(true);
    for (size_t k = 0; k < 6; ++k) attr->members.push_back({std::to_string(k + 1), Value(r.attr[k])});
    std::vector<Value> tags(std::begin(r.tags), std::end(r.tags));
    ObjectPtr row = makeObject(kShapedRowClass, {{"atk", r.atk},
                                                 {"attr", Value(attr)},
                                                 {"crit", r.crit},
                                                 {"def", r.def},
                                                 {"desc", r.desc},
                                                 {"id", r.id},
                                                 {"level", r.level},
                                                 {"name", r.name},
                                                 {"star", r.star},
                                                 {"tags", Value(makeArray(std::move(tags)))}});
    row->setDynamic(false);
    return Value(row);
}

inline const std::vector<uint8_t>& shapedTableBytes() {
    static const std::vector<uint8_t> b = [] {
        std::vector<Value> rows;
        rows.reserve(kShapedRows);
        for (size_t i = 0; i < kShapedRows; ++i) rows.push_back(shapedRowValue(shapedRow(i)));
        ObjectPtr root = makeObject(kShapedRootClass, {{"rows", Value(makeArray(std::move(rows)))}});
        root->setDynamic(false);
        return encode(Value(root));
    }();
    return b;
}

}  // namespace vt::amf::bench
