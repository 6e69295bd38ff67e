#pragma once
// The design table the amf benchmarks decode and encode: 20,000 typed records (about 6 MB of AMF3, shaped like
// the client's larger tables: an anonymous object of six doubles, four short strings, a Chinese name and a
// 60-character description per row).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"

namespace vt::amf::bench {

// Sent as an anonymous object.
struct Stats : Typed {
    double hp = 0, atk = 0, def = 0, spd = 0, crit = 0, dodge = 0;
    void fields(Fields& f) override {
        f("hp", hp);
        f("atk", atk);
        f("def", def);
        f("spd", spd);
        f("crit", crit);
        f("dodge", dodge);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

struct DesignRow : Typed {
    std::string id;
    std::string name;
    std::string desc;
    int32_t level = 0, star = 0, quality = 0, price = 0;
    double weight = 0;
    std::vector<std::string> tags;
    std::shared_ptr<Stats> stats;
    void fields(Fields& f) override {
        f("id", id);
        f("name", name);
        f("desc", desc);
        f("level", level);
        f("star", star);
        f("quality", quality);
        f("price", price);
        f("weight", weight);
        f("tags", tags);
        f("stats", stats);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

using Table = std::vector<std::shared_ptr<DesignRow>>;
constexpr size_t kRows = 20000;

inline Table makeTable() {
    registerClass<DesignRow>("vt.bench.DesignRow");
    static const char* const syllables[] = {"烈", "焰", "斩", "青", "龙", "白", "虎", "玄", "武", "朱", "雀", "天",
                                            "剑", "客", "云", "霄", "风", "雷", "破", "军", "星", "月", "影", "魂"};
    Table t;
    for (size_t i = 0; i < kRows; ++i) {
        auto r = std::make_shared<DesignRow>();
        char buf[64];
        std::snprintf(buf, sizeof buf, "equip_%06zu", i);
        r->id = buf;
        // Names and descriptions differ from row to row, as in real tables.
        uint64_t seed = 0x9e3779b97f4a7c15ull * (i + 1);
        auto pick = [&] {
            seed ^= seed >> 29;
            seed *= 0xbf58476d1ce4e5b9ull;
            return syllables[(seed >> 40) % 24];
        };
        for (size_t k = 0; k < 8; ++k) r->name += pick();
        for (size_t k = 0; k < 60; ++k) r->desc += pick();
        r->level = static_cast<int32_t>(i % 120);
        r->star = static_cast<int32_t>(i % 7);
        r->quality = static_cast<int32_t>(100000 + i);
        r->price = static_cast<int32_t>(i * 1000) - 5000000;
        r->weight = static_cast<double>(i) * 0.25;
        // Short strings, some repeating across rows (they travel as string references).
        std::snprintf(buf, sizeof buf, "icon_%05zu", i);
        r->tags.push_back(buf);
        std::snprintf(buf, sizeof buf, "type_%zu", i % 12);
        r->tags.push_back(buf);
        std::snprintf(buf, sizeof buf, "drop_%zu", i % 997);
        r->tags.push_back(buf);
        std::snprintf(buf, sizeof buf, "map_%04zu", i % 3000);
        r->tags.push_back(buf);
        r->stats = std::make_shared<Stats>();
        r->stats->hp = 1000 + static_cast<double>(i) * 1.5;
        r->stats->atk = 200 + static_cast<double>(i) * 0.75;
        r->stats->def = 150.5 + static_cast<double>(i);
        r->stats->spd = 3.125;
        r->stats->crit = 0.05 + static_cast<double>(i % 10) * 0.01;
        r->stats->dodge = 0.1 / static_cast<double>(i % 5 + 1);
        t.push_back(r);
    }
    return t;
}

inline const Table& table() {
    static const Table t = makeTable();
    return t;
}
inline const std::vector<uint8_t>& bytes() {
    static const std::vector<uint8_t> b = encodeAs(table());
    return b;
}
// The same bytes under an alias nobody registered: the rows read as generic objects.
inline const std::vector<uint8_t>& genericBytes() {
    static const std::vector<uint8_t> g = [] {
        std::vector<uint8_t> b = bytes();
        const std::string from = "vt.bench.DesignRow", to = "vt.bench.DesignRoW";
        auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
        std::copy(to.begin(), to.end(), it);
        return b;
    }();
    return g;
}

}  // namespace vt::amf::bench
